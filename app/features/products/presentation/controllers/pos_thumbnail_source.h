#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string>

namespace nelvo {

// Where a product thumbnail is read from. A reference the service resolves to a URL loads from
// the network; any other reference names a file inside one of the application's own media or
// cache folders (relative to it), and is never read from anywhere else (another local folder, a
// network share).
struct PosThumbnailSource {
    std::optional<QUrl> url{};
    std::optional<QString> localFile{};
    bool isPlaceholder() const { return !url && !localFile; }
};

PosThumbnailSource resolvePosThumbnail(const std::optional<std::string>& reference,
                                       const QUrl& serviceBaseUrl, const QStringList& allowedFolders);

// Decoded thumbnails are never larger than this on either side.
constexpr int kPosThumbnailMaxDecodedSide = 256;

}  // namespace nelvo
