#include "design_system/painting/card_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace nelvo {
namespace {

// The card as its look describes it, drawn straight from its path.
QImage drawnFromItsPath(QSize size, qreal ratio, const QRectF& box, const CardLook& look) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = look.border.alpha() > 0 ? look.borderWidth / 2 : 0;
    QPainterPath path;
    path.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), look.radius, look.radius);
    if (look.fill.alpha() > 0) {
        p.fillPath(path, look.fill);
    }
    if (look.bandFill.alpha() > 0 && look.bandHeight > 0) {
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(box.left(), box.top(), box.width(), look.bandHeight), look.bandFill);
        p.restore();
    }
    if (look.border.alpha() > 0) {
        p.setPen(QPen(look.border, look.borderWidth));
        p.drawPath(path);
    }
    return image;
}

QImage paintedCard(QSize size, qreal ratio, const QRectF& box, const CardLook& look, QPointF moved = {}) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(moved);
    paintCard(p, box.translated(-moved), look);
    return image;
}

// The largest difference of any colour channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return 256;
    }
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

// A row's card is kept drawn and copied: wherever it lands, in whatever look, each paint must give
// the pixels its own look gives, never those of a card kept from an earlier paint.
TEST(CardPainter, EveryPaintGivesThePixelsOfItsOwnLookWhereverItLands) {
    const QSize size(200, 120);
    const CardLook light{QColor(250, 250, 252), QColor(220, 220, 230), 14, 1};
    const CardLook dark{QColor(20, 24, 40), QColor(60, 64, 90), 14, 1};
    const CardLook hovered{QColor(250, 250, 252), QColor(60, 90, 250), 14, 1};
    const CardLook selected{QColor(235, 240, 255), QColor(220, 220, 230), 14, 1};
    const CardLook pill{QColor(220, 250, 230), Qt::transparent, 11, 0};
    const CardLook thick{QColor(250, 250, 252), QColor(220, 220, 230), 14, 2};
    const CardLook banded{QColor(250, 250, 252), QColor(220, 220, 230), 14, 1, QColor(230, 232, 240), 40};
    CardLook otherBandFill = banded;
    otherBandFill.bandFill = QColor(200, 60, 60);
    CardLook tallerBand = banded;
    tallerBand.bandHeight = 70;
    const struct {
        const char* name;
        qreal ratio;
        QRectF box;
        CardLook look;
        QPointF moved;
    } cases[] = {
        {"light", 1, {10, 10, 180, 90}, light, {}},
        {"the same size in the dark theme", 1, {10, 10, 180, 90}, dark, {}},
        {"the same size hovered", 1, {10, 10, 180, 90}, hovered, {}},
        {"the same border over another fill", 1, {10, 10, 180, 90}, selected, {}},
        {"elsewhere", 1, {3, 25, 180, 90}, light, {}},
        {"through a moved painter", 1, {10, 10, 180, 90}, light, {7, 4}},
        {"a pill without a border", 1, {20, 40, 90, 22}, pill, {}},
        {"a thicker border", 1, {10, 10, 180, 90}, thick, {}},
        {"with a band across its top", 1, {10, 10, 180, 90}, banded, {}},
        {"the same size with another band fill", 1, {10, 10, 180, 90}, otherBandFill, {}},
        {"the same size with a taller band", 1, {10, 10, 180, 90}, tallerBand, {}},
        {"a band at twice the pixels", 2, {10, 10, 180, 90}, banded, {}},
        {"at twice the pixels", 2, {10, 10, 180, 90}, light, {}},
        {"at twice the pixels in the dark theme", 2, {10, 10, 180, 90}, dark, {}},
        {"half a pixel off the grid", 1, {10.5, 10.5, 180, 90}, light, {}},
        {"through a half-pixel move", 1, {10, 10, 180, 90}, light, {0.5, 0}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (round ? " (kept)" : ""));
            const QImage expected = drawnFromItsPath(size, c.ratio, c.box, c.look);
            const QImage painted = paintedCard(size, c.ratio, c.box, c.look, c.moved);
            // A kept card was drawn over nothing and is then laid over the row: its edge pixels
            // round a level or two apart from a card drawn straight over the row.
            EXPECT_LE(largestDifference(painted, expected), 2);
        }
    }
}

}  // namespace
}  // namespace nelvo
