#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

namespace nelvo {

// Fetches a store logo by URL for a printed document.
using NetworkImageLoader = std::function<QCoro::Task<std::optional<QImage>>(QString url)>;

struct NetworkLogoLimits {
    std::chrono::milliseconds timeout{8000};
    qint64 maxBytes = 2 * 1024 * 1024;
};

// The picture at an http or https URL (trimmed), answered with status 200, within the time and size
// limits; nothing otherwise. Any other scheme (file:, qrc:, data: ...) gives nothing: the URL comes
// from store settings and must not read local files. Sent without cookies or credentials.
QCoro::Task<std::optional<QImage>> loadNetworkLogo(QString url, NetworkLogoLimits limits = {});

// `loader` behind a cache of the last `capacity` logos it fetched, by trimmed URL; a URL that gave
// nothing is asked again next time. One cache per returned loader.
NetworkImageLoader cachedNetworkLogoLoader(NetworkImageLoader loader, std::size_t capacity = 8);

}  // namespace nelvo
