#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace nelvo {

// An absolute URL for a media path from the service: absolute URLs stay (those on "localhost" or
// "127.0.0.1" move to the service's origin), "//host/x" takes the service's scheme, "/x" and the
// storage paths ("products/...", "demo/...", "storage/...") go under the service's origin. Blank
// text and anything else give nothing.
std::optional<QString> resolveServerMediaUrl(const std::optional<QString>& value, const QUrl& baseUrl);

}  // namespace nelvo
