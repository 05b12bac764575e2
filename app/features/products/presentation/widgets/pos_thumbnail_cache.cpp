/*
 * Answers a thumbnail from memory, or else decodes a local file at once or starts a download and
 * returns null until that ends. The URL or path text keys the decoded images, the downloads under
 * way and the failures alike. Callers ask again after `ready`; a key once marked failed is not
 * tried again by this object.
 */
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace nelvo {

namespace {

// A thumbnail answer larger than this is not an image worth decoding.
constexpr qint64 kMaxDownloadBytes = 4 * 1024 * 1024;

}  // namespace

PosThumbnailCache::PosThumbnailCache(QObject* parent, int maxDecodedSide)
    : QObject(parent), maxDecodedSide_(maxDecodedSide) {}

bool PosThumbnailCache::failed(const PosThumbnailSource& source) const {
    if (source.isPlaceholder()) {
        return false;
    }
    return failed_.contains(source.url ? source.url->toString() : *source.localFile);
}

QImage PosThumbnailCache::decodeBounded(QIODevice* device, int maxSide) {
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The stated size is checked before any pixels are decoded, so an oversized image costs no
    // large allocation. A format that reports no size is refused too.
    if (!size.isValid() || size.width() > 16384 || size.height() > 16384) {
        return {};
    }
    if (size.width() > maxSide || size.height() > maxSide) {
        // The shorter side lands on `maxSide`: 4000x2000 with 200 becomes 400x200.
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatioByExpanding));
    }
    return reader.read();
}

QImage PosThumbnailCache::image(const PosThumbnailSource& source) {
    if (source.isPlaceholder()) {
        return {};
    }
    const QString key = source.url ? source.url->toString() : *source.localFile;
    if (QImage* cached = images_.object(key)) {
        return *cached;
    }
    // An image evicted from the cache is in neither set, so it loads again.
    if (failed_.contains(key) || loading_.contains(key)) {
        return {};
    }
    if (source.localFile) {
        QFile file(*source.localFile);
        QImage decoded = file.open(QIODevice::ReadOnly) ? decodeBounded(&file, maxDecodedSide_) : QImage();
        if (decoded.isNull()) {
            failed_.insert(key);
            return {};
        }
        images_.insert(key, new QImage(decoded));
        return decoded;
    }
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
    }
    loading_.insert(key);
    QNetworkReply* reply = network_->get(QNetworkRequest(*source.url));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Aborting also emits `finished`, with an error set, so the handler below marks the key
        // failed.
        if (received > kMaxDownloadBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] {
        reply->deleteLater();
        loading_.remove(key);
        QImage decoded;
        if (reply->error() == QNetworkReply::NoError) {
            QByteArray bytes = reply->readAll();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            decoded = decodeBounded(&buffer, maxDecodedSide_);
        }
        if (decoded.isNull()) {
            failed_.insert(key);
            return;
        }
        // Stored before `ready`, so a slot that calls `image` straight away finds it.
        images_.insert(key, new QImage(std::move(decoded)));
        emit ready();
    });
    return {};
}

}  // namespace nelvo
