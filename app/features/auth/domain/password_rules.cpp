/*
 * Measures a password in code points rather than bytes, and compares its confirmation byte for
 * byte.
 */
#include "features/auth/domain/password_rules.h"

namespace nelvo::password_rules {

// For "é", stored as 0xC3 0xA9, the mask gives 0xC0 and then 0x80, so only the first byte counts:
// 1.
int characterCount(std::string_view password) {
    int count = 0;
    for (const char c : password) {
        // Continuation bytes belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool meetsMinimumLength(std::string_view password) {
    return characterCount(password) >= kMinimumLength;
}

bool confirmationMatches(std::string_view password, std::string_view confirmation) {
    return password == confirmation;
}

}  // namespace nelvo::password_rules
