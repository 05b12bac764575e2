#pragma once

#include <exception>

namespace nelvo {

// Whether `error` holds an exception of type E (or of a type derived from it). A null pointer
// holds none.
template <class E>
bool holdsException(const std::exception_ptr& error) {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        // Any other failure is simply not an E.
    }
    return false;
}

}  // namespace nelvo
