#pragma once

#include <QCache>
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace nelvo {

// How a card's surface casts its two shadows: a dark one below it and a glow around it.
struct NotificationShadowLook {
    double radius = 16;
    double shadowOpacity = 0;
    QRgb glow = 0;
    double glowOpacity = 0;
};

// Blurred rounded-rectangle shadows, rendered once per size, corner, blur and colour and kept, so a
// card that fades or slides repaints by copying pixmaps only.
class NotificationShadowCache {
public:
    struct Shadow {
        QPixmap pixmap;
        // Where the pixmap's top-left lies from the rectangle's top-left (negative: outside it).
        QPoint offset;
    };

    // blur is the shadow's blur radius (its Gaussian sigma is about 0.58 of it); spread grows the
    // rectangle on every side before it is blurred.
    const Shadow& shadow(QSize size, double radius, double spread, double blur, QColor color);
    int renderCount() const { return renders_; }

    // The farthest a shadow of this cache reaches past its card: blur 30 with spread 1, or blur 22
    // moved 10 down.
    static constexpr int kReach = 72;

private:
    QCache<QString, Shadow> kept_{16 * 1024 * 1024};
    Shadow empty_;
    int renders_ = 0;
};

// Paints both shadows of a card whose surface fills `card` (painter coordinates) scaled about its
// centre by `scale`, at `opacity`. A scaled card reuses the shadow of its full size.
void paintNotificationShadows(QPainter& painter, const QRectF& card, double scale,
                              const NotificationShadowLook& look, double opacity,
                              NotificationShadowCache& cache);

}  // namespace nelvo
