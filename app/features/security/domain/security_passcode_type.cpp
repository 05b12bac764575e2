/*
 * Converts passcode kinds to their stored names and back, and gives the PIN kinds their length.
 * Writing and reading must use the same names: a kind added to only one side would read back as
 * none.
 */
#include "features/security/domain/security_passcode_type.h"

#include <algorithm>
#include <cctype>

namespace nelvo {

std::string_view securityPasscodeTypeStorageName(SecurityPasscodeType type) {
    switch (type) {
        case SecurityPasscodeType::pin4:
            return "pin4";
        case SecurityPasscodeType::pin6:
            return "pin6";
        case SecurityPasscodeType::alphanumeric:
            return "alphanumeric";
        case SecurityPasscodeType::none:
            break;
    }
    return "none";
}

SecurityPasscodeType securityPasscodeTypeFromStorage(std::string_view stored) {
    // std::isspace is undefined for negative values, so each char is passed as unsigned.
    auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!stored.empty() && isBlank(static_cast<unsigned char>(stored.front()))) {
        stored.remove_prefix(1);
    }
    while (!stored.empty() && isBlank(static_cast<unsigned char>(stored.back()))) {
        stored.remove_suffix(1);
    }
    // A view cannot be changed in place, so lower-casing needs a copy. A stored " PIN6 " becomes
    // "pin6" here and matches below.
    std::string lower(stored);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "pin4") {
        return SecurityPasscodeType::pin4;
    }
    if (lower == "pin6") {
        return SecurityPasscodeType::pin6;
    }
    if (lower == "alphanumeric") {
        return SecurityPasscodeType::alphanumeric;
    }
    return SecurityPasscodeType::none;
}

std::optional<int> securityPasscodePinLength(SecurityPasscodeType type) {
    switch (type) {
        case SecurityPasscodeType::pin4:
            return 4;
        case SecurityPasscodeType::pin6:
            return 6;
        // Callers must handle the empty result, whereas SecurityPasscodeEntryFlow::pinLength falls
        // back to 4.
        default:
            return std::nullopt;
    }
}

}  // namespace nelvo
