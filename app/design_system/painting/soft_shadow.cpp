/*
 * Paints blurred box shadows. A rounded box is drawn in black inside a clear margin, its alpha is
 * blurred three times, and the result is tinted and drawn at the shadow's offset. Blurred masks
 * are shared through a static cache whose key leaves out colour and offset, so shadows differing
 * in those alone reuse one mask. QCache does no locking, so painting must stay on one thread at a
 * time.
 */
#include "design_system/painting/soft_shadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace nelvo {

namespace {

// One horizontal and one vertical box blur pass over the alpha channel.
void boxBlurAlpha(QImage& image, int radius) {
    if (radius < 1) {
        return;
    }
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(static_cast<std::size_t>(qMax(w, h)));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto at = [&](int i) -> uchar* {
                // ARGB32 lies in memory as blue, green, red, alpha on little-endian machines, so +
                // 3 reaches the alpha byte.
                return horizontal ? image.scanLine(o) + i * 4 + 3 : image.scanLine(i) + o * 4 + 3;
            };
            // Copied first because the loop below overwrites pixels that later windows still have
            // to read.
            for (int i = 0; i < inner; ++i) {
                line[static_cast<std::size_t>(i)] = *at(i);
            }
            int sum = 0;
            const int window = 2 * radius + 1;
            // Samples outside the image count as clear, yet the divisor stays the full window.
            for (int i = -radius; i <= radius; ++i) {
                sum += (i >= 0 && i < inner) ? line[static_cast<std::size_t>(i)] : 0;
            }
            for (int i = 0; i < inner; ++i) {
                *at(i) = static_cast<uchar>(sum / window);
                const int add = i + radius + 1;
                const int drop = i - radius;
                // Slides the window without summing it again: at radius 2, going from 3 to 4 adds
                // sample 6 and drops sample 1.
                sum += (add < inner ? line[static_cast<std::size_t>(add)] : 0) -
                       (drop >= 0 ? line[static_cast<std::size_t>(drop)] : 0);
            }
        }
    };
    pass(true);
    pass(false);
}

QImage shadowMask(QSize boxSize, double cornerRadius, double sigma, qreal dpr) {
    // Room for the blur to fade out: sigma 6 at ratio 2 gives 36 pixels a side. There r is 11, and
    // three passes spread 33.
    const int pad = qCeil(3 * sigma * dpr);
    const QSize pixels(qCeil(boxSize.width() * dpr) + 2 * pad, qCeil(boxSize.height() * dpr) + 2 * pad);
    // Alpha only matters; ARGB32 keeps every channel equal to the coverage so the last step can
    // paint any colour through it.
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(pad, pad, boxSize.width() * dpr, boxSize.height() * dpr),
                            cornerRadius * dpr, cornerRadius * dpr);
        p.fillPath(path, Qt::black);
    }
    // Three box blurs come close to a Gaussian. A sigma of 0 gives radius 0 and leaves the edge
    // sharp.
    const int r = qMax(0, qRound(sigma * dpr * 0.9));
    for (int i = 0; i < 3; ++i) {
        boxBlurAlpha(image, r);
    }
    return image;
}

}  // namespace

double boxShadowExtent(const BoxShadow& shadow) {
    const double sigma = shadow.blurRadius / 2.0;
    // One figure serves all four sides: blur 12, spread 2 and offset (0, 4) give 18 + 2 + 4 = 24.
    return 3 * sigma + std::abs(shadow.spread) +
           qMax(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
}

void paintBoxShadow(QPainter& painter, const QRectF& box, double cornerRadius, const BoxShadow& shadow) {
    if (shadow.color.alpha() == 0 || box.isEmpty()) {
        return;
    }
    const QRectF grown = box.adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    const double sigma = shadow.blurRadius / 2.0;
    const qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size(qMax(1, qCeil(grown.width())), qMax(1, qCeil(grown.height())));
    static QCache<QString, QImage> cache(32);
    const QString key = QStringLiteral("%1x%2/%3/%4/%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(cornerRadius + shadow.spread)
                            .arg(sigma)
                            .arg(dpr);
    QImage* mask = cache.object(key);
    if (mask == nullptr) {
        // The cache owns the mask and may delete it on a later insert, so the pointer must not
        // outlive this call.
        mask = new QImage(shadowMask(size, qMax(0.0, cornerRadius + shadow.spread), sigma, dpr));
        cache.insert(key, mask);
    }
    QImage colored(mask->size(), QImage::Format_ARGB32_Premultiplied);
    colored.fill(Qt::transparent);
    {
        QPainter p(&colored);
        p.drawImage(0, 0, *mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(colored.rect(), shadow.color);
    }
    colored.setDevicePixelRatio(dpr);
    // Must match the margin in shadowMask, here in logical units, or the shadow shifts against its
    // box.
    const double pad = qCeil(3 * sigma * dpr) / dpr;
    painter.drawImage(grown.topLeft() + shadow.offset - QPointF(pad, pad), colored);
}

}  // namespace nelvo
