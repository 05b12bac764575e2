#pragma once

#include <exception>
#include <stdexcept>

namespace nelvo {

// What a passkey authenticator throws when the user dismisses the operating system's prompt. It
// is no failure to report: the user simply chose not to go on.
class PasskeyCancelled : public std::runtime_error {
public:
    PasskeyCancelled() : std::runtime_error("The passkey prompt was cancelled by the user.") {}
};

inline bool isPasskeyCancellation(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const PasskeyCancelled&) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace nelvo
