#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// The one list of names whose values are secrets wherever they appear: members of logged data,
// query parameters and header names. Case, "_", "-", "." and blanks are ignored, and a name that
// ends in a listed one counts too ("session_token", "X-Api-Key", "current_password"), so ids and
// codes beside them ("token_id", "error_code") stay readable. A bracketed query name
// ("filter[password]") is secret when any of its parts is.
bool isSecretName(std::string_view name);

// `text` with the value of every query parameter ("?name=value" or "&name=value") whose name is
// secret replaced by "[REDACTED]". Percent-encoded names are read decoded.
std::string redactQuerySecrets(std::string_view text);

inline constexpr std::string_view kRedacted = "[REDACTED]";

}  // namespace nelvo
