#include "features/sale/presentation/widgets/pos_catalogue_placeholders.h"

#include "features/sale/presentation/controllers/pos_card_flip.h"
#include "features/sale/presentation/controllers/pos_grid_tiles.h"

#include <QPainter>

#include <utility>

namespace nelvo {

PosProductLoadingGrid::PosProductLoadingGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("productLoadingGrid"));
}

void PosProductLoadingGrid::paintEvent(QPaintEvent*) {
    constexpr int kTileHeight = PosGridTiles::kTileHeight;
    constexpr int kTileSpacing = PosGridTiles::kTileSpacing;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The theme is judged by the window colour's lightness, giving faint white blocks on dark and
    // faint black ones on light.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor block = dark ? QColor(255, 255, 255, 22) : QColor(0, 0, 0, 16);
    const PosGridTiles tiles = PosGridTiles::forWidth(width());
    const int columns = tiles.columns;
    const int tile = tiles.tileWidth;
    for (int i = 0; i < cards_; ++i) {
        // With 4 columns, card 5 lands in column 1 of row 1. The column count must be at least 1,
        // as it is a divisor.
        const QRect r((i % columns) * (tile + kTileSpacing), (i / columns) * (kTileHeight + kTileSpacing),
                      tile, kTileHeight);
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset centres the 1 pixel outline on whole pixels, inside the tile.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(block);
        p.drawRoundedRect(QRect(r.center().x() - 32, r.top() + 10, 64, 64), 12, 12);
        for (int line = 0; line < 4; ++line) {
            // Odd lines are three quarters as long: a tile 180 wide gets bars of 160 and 120 in
            // turn.
            p.drawRoundedRect(
                QRect(r.left() + 10, r.top() + 88 + line * 24, (r.width() - 20) * (4 - line % 2) / 4, 12), 4,
                4);
        }
    }
}

void PosCardFlipOverlay::setFaces(QPixmap front, QPixmap back) {
    front_ = std::move(front);
    back_ = std::move(back);
    update();
}

void PosCardFlipOverlay::setTurn(double f) {
    turn_ = f;
    update();
}

void PosCardFlipOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(PosCardFlip::transform(turn_, size()));
    // The face and the transform must come from the same turn, or the wrong side would show.
    p.drawPixmap(rect(), PosCardFlip::showsBack(turn_) ? back_ : front_);
}

}  // namespace nelvo
