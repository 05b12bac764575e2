/*
 * Builds soft shadows as pixmaps and draws them under a notification card.
 * paintNotificationShadows asks the cache for a dark shadow and a glow; on a miss the cache paints
 * a rounded rectangle into an alpha mask, blurs it, tints it and keeps the pixmap with its offset.
 * Opacity, scale and position are applied only while drawing, so they are not in the cache key and
 * an animated card keeps hitting the same entries. A returned reference points into the cache and
 * may be evicted by a later request, so each shadow is drawn before the next is asked for.
 */
#include "features/notifications/presentation/notification_shadow.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nelvo {

namespace {

constexpr int kShadowDrop = 10;
constexpr double kShadowBlur = 22;
constexpr double kGlowSpread = 1;
constexpr double kGlowBlur = 30;

// Blur 22 gives a sigma of about 13.2 and blur 30 about 17.8; a blur of 0 or less gives 0.
double sigmaFor(double blur) {
    return blur > 0 ? blur * 0.57735 + 0.5 : 0;
}

// One box pass along rows (step 1) or columns (step = line length), values outside taken as 0.
void boxPass(std::vector<int>& data, int lines, int length, int lineStride, int step, int radius) {
    // The results are written back in place, so the untouched values are copied first; later sums
    // would otherwise read pixels that are already blurred.
    std::vector<int> line(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        int* first = data.data() + static_cast<std::ptrdiff_t>(l) * lineStride;
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = first[static_cast<std::ptrdiff_t>(i) * step];
        }
        // The sum starts with the first radius values; the loop adds the value at i + radius
        // before each write, so pixel 0 averages indices 0 to radius. The divisor stays the full
        // window at the edges, which makes outside pixels count as 0.
        int sum = 0;
        for (int i = 0; i < std::min(radius, length); ++i) {
            sum += line[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < length; ++i) {
            const int enter = i + radius;
            const int leave = i - radius - 1;
            if (enter < length) {
                sum += line[static_cast<std::size_t>(enter)];
            }
            if (leave >= 0) {
                sum -= line[static_cast<std::size_t>(leave)];
            }
            first[static_cast<std::ptrdiff_t>(i) * step] = (sum + window / 2) / window;
        }
    }
}

// Three box blurs come within a few per cent of a Gaussian of the same sigma.
QImage blurredAlpha(const QImage& mask, double sigma) {
    const int w = mask.width();
    const int h = mask.height();
    std::vector<int> data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // QImage aligns scan lines to 32 bits while data is packed at w values a row, so the copy
        // goes row by row.
        const uchar* row = mask.constScanLine(y);
        std::copy(row, row + w, data.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    // This is the box width whose three passes add up to the wanted variance. Sigma 13.2 gives
    // about 26.4, so a radius of 13 and a window of 27 pixels; below a width of 2 the radius is 0
    // and the mask stays unblurred.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    const int radius = std::max(0, static_cast<int>(std::floor(ideal / 2)));
    if (radius > 0) {
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(data, h, w, w, 1, radius);
            boxPass(data, w, h, 1, w, radius);
        }
    }
    QImage out(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            row[x] = static_cast<uchar>(std::clamp(data[static_cast<std::size_t>(y) * w + x], 0, 255));
        }
    }
    return out;
}

}  // namespace

const NotificationShadowCache::Shadow& NotificationShadowCache::shadow(QSize size, double radius,
                                                                       double spread, double blur,
                                                                       QColor color) {
    if (size.isEmpty() || color.alpha() == 0) {
        return empty_;
    }
    const QString key = QStringLiteral("%1x%2 r%3 s%4 b%5 %6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(spread)
                            .arg(blur)
                            .arg(color.rgba());
    if (const Shadow* kept = kept_.object(key)) {
        return *kept;
    }
    ++renders_;
    const double sigma = sigmaFor(blur);
    // The margin must hold the whole blur, or the shadow ends in a hard edge. For blur 22 it is 40
    // pixels against a reach of 3 × 13 = 39; for blur 30 with spread 1 it is 55 against 3 × 17 + 1
    // = 52.
    const int pad = static_cast<int>(std::ceil(3 * sigma + spread));
    QImage mask(size.width() + 2 * pad, size.height() + 2 * pad, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner block ends the painter before the mask is read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QRectF body =
            QRectF(pad, pad, size.width(), size.height()).adjusted(-spread, -spread, spread, spread);
        p.drawRoundedRect(body, radius + spread, radius + spread);
    }
    const QImage alpha = blurredAlpha(mask, sigma);
    QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(color);
    {
        QPainter p(&tinted);
        // DestinationIn multiplies the flat tint by the blurred mask, so a translucent colour
        // keeps its own alpha as a factor.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, alpha);
    }
    auto* made = new Shadow{QPixmap::fromImage(tinted), QPoint(-pad, -pad)};
    const qsizetype cost = static_cast<qsizetype>(tinted.sizeInBytes());
    // The cache takes ownership and deletes the object at once when its cost in bytes exceeds the
    // limit, so made must not be used after this; the entry is looked up again instead.
    kept_.insert(key, made, cost);
    if (const Shadow* kept = kept_.object(key)) {
        return *kept;
    }
    // Larger than the whole cache: drawn this once.
    empty_ = Shadow{QPixmap::fromImage(tinted), QPoint(-pad, -pad)};
    return empty_;
}

void paintNotificationShadows(QPainter& painter, const QRectF& card, double scale,
                              const NotificationShadowLook& look, double opacity,
                              NotificationShadowCache& cache) {
    if (opacity <= 0 || card.isEmpty() || !std::isfinite(scale) || scale <= 0) {
        return;
    }
    // The size is rounded to whole pixels, while the origin keeps its fraction so that a sliding
    // card's shadow moves smoothly.
    const QSize size = card.size().toSize();
    const double radius = std::isfinite(look.radius) ? std::clamp(look.radius, 0.0, 64.0) : 16;
    const QPointF origin = card.topLeft();
    painter.save();
    if (scale != 1) {
        painter.translate(card.center());
        painter.scale(scale, scale);
        painter.translate(-card.center());
    }
    auto draw = [&](const NotificationShadowCache::Shadow& s, QPointF at, double strength) {
        if (s.pixmap.isNull() || strength <= 0) {
            return;
        }
        painter.setOpacity(opacity * std::min(strength, 1.0));
        painter.drawPixmap(at + QPointF(s.offset), s.pixmap);
    };
    if (std::isfinite(look.shadowOpacity) && look.shadowOpacity > 0) {
        draw(cache.shadow(size, radius, 0, kShadowBlur, Qt::black), origin + QPointF(0, kShadowDrop),
             look.shadowOpacity);
    }
    if (std::isfinite(look.glowOpacity) && look.glowOpacity > 0) {
        // The glow's own alpha stays in its colour; the intensity comes on top.
        draw(cache.shadow(size, radius, kGlowSpread, kGlowBlur, QColor::fromRgba(look.glow)), origin,
             look.glowOpacity);
    }
    painter.restore();
}

}  // namespace nelvo
