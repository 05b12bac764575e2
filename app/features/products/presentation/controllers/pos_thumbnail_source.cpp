/*
 * Decides whether a product's image reference becomes a web address, a local file or a
 * placeholder. The address form is tried first, and a file is accepted only if its real path lies
 * under an allowed folder.
 */
#include "features/products/presentation/controllers/pos_thumbnail_source.h"

#include "core/network/server_media_url.h"

#include <QDir>
#include <QFileInfo>

namespace nelvo {

PosThumbnailSource resolvePosThumbnail(const std::optional<std::string>& reference,
                                       const QUrl& serviceBaseUrl, const QStringList& allowedFolders) {
    if (!reference) {
        return {};
    }
    const QString text = QString::fromStdString(*reference).trimmed();
    if (text.isEmpty()) {
        return {};
    }
    if (auto resolved = resolveServerMediaUrl(text, serviceBaseUrl)) {
        const QUrl url(*resolved);
        // A resolved reference with another scheme ends as a placeholder; it is not tried as a
        // file name.
        if (url.isValid() &&
            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))) {
            return {url, std::nullopt};
        }
        return {};
    }
    // UNC and drive-less network forms never reach the file system.
    if (text.startsWith(QLatin1String("\\\\")) || text.startsWith(QLatin1String("//")) ||
        (text.contains(QLatin1Char(':')) && !QDir::isAbsolutePath(text))) {
        return {};
    }
    for (const QString& folder : allowedFolders) {
        // canonicalFilePath follows links, removes ".." and is empty for a path that does not
        // exist.
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty()) {
            continue;
        }
        const QString candidate = QDir::isAbsolutePath(text) ? text : QDir(root).filePath(text);
        const QString canonical = QFileInfo(candidate).canonicalFilePath();
        // The added slash keeps sibling folders out: /app/media must not match
        // /app/media-old/a.png.
        if (!canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/'))) {
            return {std::nullopt, canonical};
        }
    }
    return {};
}

}  // namespace nelvo
