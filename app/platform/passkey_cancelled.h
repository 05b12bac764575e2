#pragma once

#include <stdexcept>

namespace nelvo {

// What a passkey authenticator throws when the user dismisses the operating system's prompt. It
// is no failure to report: the user simply chose not to go on.
class PasskeyCancelled : public std::runtime_error {
public:
    PasskeyCancelled() : std::runtime_error("The passkey prompt was cancelled by the user.") {}
};

}  // namespace nelvo
