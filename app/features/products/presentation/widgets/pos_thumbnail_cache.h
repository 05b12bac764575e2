#pragma once

#include "features/products/presentation/controllers/pos_thumbnail_source.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>

class QNetworkAccessManager;

namespace nelvo {

// Decoded product thumbnails for the sale page, bounded in count and in decoded size; network
// images load once and announce themselves with `ready`.
class PosThumbnailCache final : public QObject {
    Q_OBJECT
public:
    explicit PosThumbnailCache(QObject* parent = nullptr, int maxDecodedSide = kPosThumbnailMaxDecodedSide);

    // The image of `source`, or a null image while it loads or when it cannot be shown.
    QImage image(const PosThumbnailSource& source);
    // The image of `source` could not be read or decoded (a null image is then final).
    bool failed(const PosThumbnailSource& source) const;

    // The image `device` holds, scaled to just cover a `maxSide` square when it is larger; a null image when
    // it is no image or its stated size is beyond reason.
    static QImage decodeBounded(QIODevice* device, int maxSide = kPosThumbnailMaxDecodedSide);

signals:
    void ready();

private:
    int maxDecodedSide_;
    QCache<QString, QImage> images_{400};
    QSet<QString> loading_;
    QSet<QString> failed_;
    QNetworkAccessManager* network_ = nullptr;
};

}  // namespace nelvo
