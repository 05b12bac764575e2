#pragma once

#include <string_view>

namespace nelvo {

// The rules the account screens check before a password goes to the service. Passwords are never
// trimmed: what the user typed is what is checked and what is sent, so a password that passes here
// is exactly the one the service receives.
namespace password_rules {

inline constexpr int kMinimumLength = 12;

// Characters (code points) of the password as typed, in UTF-8.
int characterCount(std::string_view password);

// At least kMinimumLength characters as typed: blanks count like any other character.
bool meetsMinimumLength(std::string_view password);

// The confirmation equals the password exactly, blanks included.
bool confirmationMatches(std::string_view password, std::string_view confirmation);

}  // namespace password_rules

}  // namespace nelvo
