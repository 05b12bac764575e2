#pragma once

#include <QUrl>

#include <optional>
#include <string>

namespace nelvo {

// Where the channel authorisation may be asked for: a relative endpoint resolved on the API base,
// or an absolute one on the API's own origin (scheme, host and port). Anything else gives nothing,
// because the authorisation request carries the session's bearer token.
std::optional<QUrl> resolveRealtimeAuthEndpoint(const QUrl& apiBase, const std::string& endpoint);

}  // namespace nelvo
