#include "design_system/painting/card_painter.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QThread>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace nelvo {

namespace {

// Cards of a list row are kept drawn; larger panels are drawn each time rather than crowd the
// cache out.
constexpr double kMostCachedPixels = 400'000;

bool isWhole(double value) {
    return std::abs(value - std::round(value)) < 1e-9;
}

void drawCard(QPainter& painter, const QRectF& box, const CardLook& look) {
    const bool outlined = look.border.alpha() > 0 && look.borderWidth > 0;
    const double inset = outlined ? look.borderWidth / 2.0 : 0.0;
    const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
    if (shape.isEmpty()) {
        return;
    }
    QPainterPath path;
    path.addRoundedRect(shape, look.radius, look.radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.fill.alpha() > 0) {
        painter.fillPath(path, look.fill);
    }
    if (look.bandFill.alpha() > 0 && look.bandHeight > 0) {
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), look.bandHeight), look.bandFill);
        painter.restore();
    }
    if (outlined) {
        painter.setPen(QPen(look.border, look.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

// The drawn card is the same pixels wherever it lands only when it lands on whole device pixels,
// at a whole scale, drawn over what is there as it is.
bool cardCanBeKept(const QPainter& painter, const QRectF& box, double pixelRatio) {
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || !isWhole(t.m11()) || t.m11() != t.m22() || t.m11() <= 0 ||
        !isWhole(t.dx()) || !isWhole(t.dy()) || t.m11() != pixelRatio) {
        return false;
    }
    // Pixmaps, and the cache that keeps them, belong to the GUI thread.
    const bool onGuiThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    return onGuiThread && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && isWhole(box.x()) &&
           isWhole(box.y()) && isWhole(box.width()) && isWhole(box.height()) &&
           box.width() * box.height() * pixelRatio * pixelRatio <= kMostCachedPixels;
}

// The key is the look's numbers as they are, in 16-bit units after a prefix: formatting nine
// numbers into text cost a row more than copying its kept card.
QString cardKey(const QSize& size, const CardLook& look, double pixelRatio) {
    static constexpr char16_t kPrefix[] = u"nelvo-card:";
    constexpr std::size_t kPrefixUnits = std::size(kPrefix) - 1;
    // Two units for each size and colour, four for each of the four doubles.
    std::array<QChar, kPrefixUnits + 2 * 2 + 3 * 2 + 4 * 4> key{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kPrefixUnits; ++i) {
        key[at++] = QChar(kPrefix[i]);
    }
    const auto put = [&](std::uint64_t bits, int units) {
        for (int i = 0; i < units; ++i) {
            key[at++] = QChar(char16_t(bits >> (16 * i)));
        }
    };
    put(std::uint32_t(size.width()), 2);
    put(std::uint32_t(size.height()), 2);
    put(std::bit_cast<std::uint64_t>(pixelRatio), 4);
    put(look.fill.rgba(), 2);
    put(look.border.rgba(), 2);
    put(std::bit_cast<std::uint64_t>(look.radius), 4);
    put(std::bit_cast<std::uint64_t>(look.borderWidth), 4);
    put(look.bandFill.rgba(), 2);
    put(std::bit_cast<std::uint64_t>(look.bandHeight), 4);
    return QString(key.data(), qsizetype(at));
}

}  // namespace

void paintCard(QPainter& painter, const QRectF& box, const CardLook& look) {
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (box.isEmpty() || !cardCanBeKept(painter, box, pixelRatio)) {
        drawCard(painter, box, look);
        return;
    }
    // A row's card drawn as a path costs tens of microseconds (and, for a tall one, a hand-over to
    // the raster engine's thread pool); the kept drawing is one copy.
    const QSize size = box.size().toSize();
    const QString key = cardKey(size, look, pixelRatio);
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(QSize(qRound(size.width() * pixelRatio), qRound(size.height() * pixelRatio)));
        drawn.setDevicePixelRatio(pixelRatio);
        drawn.fill(Qt::transparent);
        {
            QPainter onto(&drawn);
            drawCard(onto, QRectF(QPointF(0, 0), QSizeF(size)), look);
        }
        QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(box.topLeft().toPoint(), drawn);
}

}  // namespace nelvo
