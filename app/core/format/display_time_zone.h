#pragma once

#include <optional>
#include <string>

namespace nelvo {

// The zone the screens show the service's times in: the shop's, which the shell sets from the
// session as the screens' format follows it (an IANA name such as "Africa/Blantyre"). None, a blank
// name or one the zone data does not know: times are shown as they read.
void setDisplayTimeZone(std::optional<std::string> zone);
std::optional<std::string> displayTimeZone();

}  // namespace nelvo
