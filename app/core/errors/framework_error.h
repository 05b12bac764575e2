#pragma once

#include <stdexcept>
#include <string>

namespace nelvo {

// A fault of the program itself rather than of its input or environment: a generated table asked
// for something it does not hold, a component used outside the set-up it needs.
class FrameworkError : public std::logic_error {
public:
    explicit FrameworkError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace nelvo
