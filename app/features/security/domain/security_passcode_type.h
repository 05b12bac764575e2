#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The kind of local passcode a user chose for this device.
enum class SecurityPasscodeType { none, pin4, pin6, alphanumeric };

// The stored name ("none", "pin4", "pin6", "alphanumeric").
std::string_view securityPasscodeTypeStorageName(SecurityPasscodeType type);
// The stored value read back: trimmed and lower-cased; any unknown name is `none`, which leaves the
// passcode unconfigured rather than failing the whole record.
SecurityPasscodeType securityPasscodeTypeFromStorage(std::string_view stored);
// 4 or 6 digits for the PIN kinds; none for the others.
std::optional<int> securityPasscodePinLength(SecurityPasscodeType type);

}  // namespace nelvo
