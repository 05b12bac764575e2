/*
 * Draws each product card by hand and works out the texts and rectangles it needs. paint takes the
 * product from the model index, lays the frame, cover and state pill at the top, lets the name,
 * category, brand and chip flow downwards, and sets stock and price upwards from the bottom edge.
 * cover keeps finished pictures, so repainting a card whose picture is kept needs no scaling.
 * menuRect is the one source of the menu button's place, and paint narrows the foot by it. QRect
 * edges are inclusive, hence the corrections by one pixel.
 */
#include "features/products/presentation/products_card_delegate.h"

#include "core/format/number_format.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/products_catalogue_filter.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/controllers/pos_thumbnail_source.h"
#include "features/products/presentation/product_card_price_label.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace nelvo {
namespace {

constexpr int kPad = 12;
constexpr int kMenuSide = 28;
constexpr double kCornerRadius = 14;

QColor colour(QRgb rgb) {
    return QColor::fromRgba(rgb);
}

QFont styled(const QFont& base, double size, int weight) {
    QFont font = base;
    font.setPixelSize(int(std::lround(size)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Draws `text` in at most `lines` lines within `rect`'s width from its top, the last one elided;
// returns the height used.
int drawLines(QPainter* painter, const QRect& rect, const QString& text, int lines, Qt::Alignment align) {
    const QFontMetrics metrics(painter->font());
    QTextLayout layout(text, painter->font());
    layout.beginLayout();
    int y = 0;
    int drawn = 0;
    QStringList out;
    while (drawn < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width has to be set before the line's length is read: only then does the layout
        // decide how many characters fit.
        line.setLineWidth(rect.width());
        out.append(text.mid(line.textStart(), line.textLength()));
        ++drawn;
    }
    layout.endLayout();
    if (!out.isEmpty()) {
        // Text left over after the last allowed line is joined back onto that line and elided as
        // one string, so the dots stand where the width runs out and not at a word break.
        const int consumed = int(out.join(QString()).size());
        if (consumed < text.size()) {
            out.last() =
                metrics.elidedText(out.last().trimmed() + text.mid(consumed), Qt::ElideRight, rect.width());
        }
    }
    for (const QString& line : out) {
        painter->drawText(QRect(rect.left(), rect.top() + y, rect.width(), metrics.height()),
                          int(align | Qt::AlignVCenter), line.trimmed());
        y += metrics.height();
    }
    return y;
}

void drawPill(QPainter* painter, const QRect& rect, QRgb background, QRgb foreground, const QString& text) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour(background));
    painter->drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
    painter->setPen(colour(foreground));
    painter->drawText(rect, Qt::AlignCenter, text);
}

}  // namespace

ProductsStockLabel productsStockLabel(const FormatContext& format, const QString& stockWord,
                                      double stockOnHand, double stockThresholdLow, bool trackInventory) {
    // Untracked stock has no number to judge, so it shows the infinity sign in the default colour.
    if (!trackInventory) {
        return {stockWord + QStringLiteral(": \u221E"), 0};
    }
    const QString text = stockWord + QStringLiteral(": ") + formatCompactNumber(format, stockOnHand);
    // NaN compares false with any threshold, so it leaves here with the default colour and does
    // not reach the tone.
    if (std::isnan(stockOnHand)) {
        return {text, 0};
    }
    switch (productsStockTone(stockOnHand, stockThresholdLow, true)) {
        case ProductsStockTone::out:
            return {text, kProductsStockOutColour};
        case ProductsStockTone::low:
            return {text, kProductsStockLowColour};
        case ProductsStockTone::normal:
            break;
    }
    return {text, 0};
}

ProductsCardDelegate::ProductsCardDelegate(Inputs inputs, PosThumbnailCache* thumbnails, QObject* parent)
    : QStyledItemDelegate(parent), inputs_(std::move(inputs)), thumbnails_(thumbnails) {}

QSize ProductsCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {240, kTileHeight};
}

// Asks showsMenu on each call, so a change of rights shows at the next paint. In a tile of 240 by
// 312 at the origin, the button's top is 311 - 12 - 28 + 1 = 272 and its left 239 - 12 - 28 + 5 =
// 204, which leaves 8 pixels to the right edge; right to left it starts at 8 and leaves the same
// gap.
QRect ProductsCardDelegate::menuRect(const QRect& tile, Qt::LayoutDirection direction) const {
    if (!inputs_.showsMenu || !inputs_.showsMenu()) {
        return {};
    }
    const int top = tile.bottom() - kPad - kMenuSide + 1;
    const int left =
        direction == Qt::RightToLeft ? tile.left() + kPad - 4 : tile.right() - kPad - kMenuSide + 5;
    return {left, top, kMenuSide, kMenuSide};
}

QString ProductsCardDelegate::priceText(const PosProduct& product) const {
    return productShelfPriceLabel(inputs_.format, product);
}

QString ProductsCardDelegate::stockText(const PosProduct& product) const {
    const QString word = inputs_.text ? inputs_.text("productsStock") : QStringLiteral("Stock");
    return productsStockLabel(inputs_.format, word, product.stockOnHand, product.stockThresholdLow,
                              product.trackInventory)
        .text;
}

// Returns a null pixmap without a thumbnail cache, for a placeholder source or while the image is
// null, and paint then draws the picture glyph. The size is in logical pixels; ratio turns it into
// device pixels.
QPixmap ProductsCardDelegate::cover(const PosProduct& product, QSize size, qreal ratio) const {
    if (!thumbnails_) {
        return {};
    }
    const PosThumbnailSource source =
        resolvePosThumbnail(productsCardImage(product), inputs_.serviceBaseUrl, inputs_.mediaFolders);
    if (source.isPlaceholder()) {
        return {};
    }
    // The ratio is part of the key so that a window moved to a screen of another scale gets its
    // own picture. The height is not, as paint passes kImageHeight for every card.
    const QString key = (source.url ? source.url->toString() : *source.localFile) + QLatin1Char('@') +
                        QString::number(size.width()) + QLatin1Char('x') + QString::number(ratio);
    if (QPixmap* cached = covers_.object(key)) {
        return *cached;
    }
    const QImage image = thumbnails_->image(source);
    // A null image is not kept in covers_, so the next paint asks the thumbnails again.
    if (image.isNull()) {
        return {};
    }
    // Fills the area and cuts the overhang evenly. For 240 by 132 at ratio 2 the side is 480 by
    // 264; a square picture of 1000 becomes 480 by 480 and loses 108 rows at the top and 108 at
    // the bottom.
    const QSize side = size * ratio;
    const QImage scaled = image.scaled(side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage cropped = scaled.copy(
        QRect(QPoint((scaled.width() - side.width()) / 2, (scaled.height() - side.height()) / 2), side));
    // Kept with the card's top corners cut round, so a paint copies it without clipping.
    QPixmap pixmap(side);
    pixmap.fill(Qt::transparent);
    // From here the pixmap is painted in logical units, so the corner radius and the target
    // rectangle need no scaling.
    pixmap.setDevicePixelRatio(ratio);
    {
        // This painter lives in its own block because it must end before the pixmap is copied into
        // the cache.
        QPainter onto(&pixmap);
        onto.setRenderHint(QPainter::Antialiasing);
        QPainterPath corners;
        // Reaches about 28 pixels below the picture, so the lower round corners fall outside it
        // and its bottom edge stays straight.
        corners.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() + 2 * kCornerRadius),
                               kCornerRadius, kCornerRadius);
        onto.setClipPath(corners);
        onto.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), cropped);
    }
    // The cache owns the new copy and may drop it later, so callers get a pixmap by value and no
    // pointer into covers_. Each entry costs one, which keeps at most 200 covers.
    covers_.insert(key, new QPixmap(pixmap));
    return pixmap;
}

// Runs in two stages: frame and image area for every card, then the contents for a card whose
// product is loaded. Both ways out restore the painter, which the view goes on using for the next
// card.
void ProductsCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoThemeTokens& tokens = theme.tokens;
    const NelvoColorScheme& scheme = theme.colorScheme;
    const auto* product =
        static_cast<const PosProduct*>(index.data(PosCatalogueGridModel::kProductRole).value<const void*>());
    const QRect tile = option.rect;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const Qt::LayoutDirection direction = option.direction;
    // AlignAbsolute keeps Qt from mirroring the side a second time when the painter runs right to
    // left.
    const Qt::Alignment start =
        (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The frame and the image area are the same for every card of the grid: one kept drawing.
    CardLook frame;
    frame.fill = colour(tokens.surface);
    frame.border = colour(hovered ? scheme.primary : tokens.border);
    frame.radius = kCornerRadius;
    frame.bandFill = colour(scheme.surfaceContainerHighest);
    frame.bandHeight = kImageHeight;
    paintCard(*painter, QRectF(tile), frame);

    const QRect image(tile.left(), tile.top(), tile.width(), kImageHeight);
    painter->setPen(Qt::NoPen);
    if (!product) {
        // Still loading: the placeholder blocks only.
        painter->setBrush(colour(scheme.surfaceContainerHighest));
        painter->drawRoundedRect(QRect(tile.left() + kPad, image.bottom() + 14, tile.width() * 2 / 3, 14), 6,
                                 6);
        painter->drawRoundedRect(QRect(tile.left() + kPad, image.bottom() + 38, tile.width() / 2, 12), 6, 6);
        painter->restore();
        return;
    }
    const QPixmap picture = cover(*product, image.size(), ratio);
    if (!picture.isNull()) {
        painter->drawPixmap(image.topLeft(), picture);
    } else {
        // The image placeholder: a framed picture glyph.
        painter->setPen(QPen(colour(scheme.outline), 2));
        painter->setBrush(Qt::NoBrush);
        const QRect glyph(image.center().x() - 16, image.center().y() - 12, 32, 24);
        painter->drawRoundedRect(glyph, 4, 4);
        painter->drawLine(glyph.left() + 5, glyph.bottom() - 5, glyph.left() + 13, glyph.top() + 10);
        painter->drawLine(glyph.left() + 13, glyph.top() + 10, glyph.right() - 5, glyph.bottom() - 5);
    }

    const QString activeText = inputs_.text
                                   ? inputs_.text(product->isActive ? "productsActive" : "productsInactive")
                                   : QString(product->isActive ? "Active" : "Inactive");
    painter->setFont(styled(option.font, 11, 600));
    const int pillWidth = QFontMetrics(painter->font()).horizontalAdvance(activeText) + 18;
    // With a 60-wide pill in a 240-wide tile this gives 239 - 10 - 60 + 1 = 170, so the pill ends
    // at 229 with 10 pixels to spare; right to left the gap is on the left.
    const QRect pill(direction == Qt::RightToLeft ? tile.left() + 10 : tile.right() - 10 - pillWidth + 1,
                     tile.top() + 10, pillWidth, 22);
    QColor pillColour = colour(product->isActive ? 0xFF22C55E : 0xFFEF4444);
    pillColour.setAlphaF(0.88f);
    // The alpha travels inside the rgba value, and drawPill keeps it because colour reads it back
    // with fromRgba.
    drawPill(painter, pill, pillColour.rgba(), 0xFFFFFFFF, activeText);

    int y = image.bottom() + 10;
    const int width = tile.width() - 2 * kPad;
    painter->setPen(colour(tokens.textPrimary));
    painter->setFont(styled(option.font, 15, 700));
    y += drawLines(painter, QRect(tile.left() + kPad, y, width, 0), QString::fromStdString(product->name), 2,
                   start);
    painter->setFont(styled(option.font, 12, 400));
    // Kept for the foot as well: the stock line returns to this same font and is measured with
    // these metrics.
    const QFontMetrics small(painter->font());
    if (product->category) {
        painter->setPen(colour(tokens.textSecondary));
        painter->drawText(
            QRect(tile.left() + kPad, y, width, small.height()), int(start | Qt::AlignVCenter),
            small.elidedText(QString::fromStdString(product->category->name), Qt::ElideRight, width));
        y += small.height();
    }
    if (product->brandName) {
        painter->setPen(colour(tokens.textMuted));
        painter->drawText(
            QRect(tile.left() + kPad, y, width, small.height()), int(start | Qt::AlignVCenter),
            small.elidedText(QString::fromStdString(*product->brandName), Qt::ElideRight, width));
        y += small.height();
    }
    y += 4;
    QString chip;
    // Variants win over the SKU; a product with neither draws no chip.
    if (!product->variants.empty()) {
        chip = QString::number(product->variants.size()) + QStringLiteral(" variants");
    } else if (product->sku) {
        chip = QString::fromStdString(*product->sku);
    }
    if (!chip.isEmpty()) {
        painter->setFont(styled(option.font, 11, 500));
        const QFontMetrics chipMetrics(painter->font());
        // Eight pixels of air on each side, but no wider than the text column; a longer SKU is
        // elided below.
        const int chipWidth = std::min(width, chipMetrics.horizontalAdvance(chip) + 16);
        const QRect chipRect(
            direction == Qt::RightToLeft ? tile.right() - kPad - chipWidth + 1 : tile.left() + kPad, y,
            chipWidth, 20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(
            colour(product->variants.empty() ? scheme.surfaceContainerHighest : scheme.secondaryContainer));
        painter->drawRoundedRect(chipRect, 6, 6);
        painter->setPen(
            colour(product->variants.empty() ? tokens.textSecondary : scheme.onSecondaryContainer));
        // "2 variants" and SKUs are Latin in every language; laid out right to left the count
        // would trail the word.
        const Qt::LayoutDirection kept = painter->layoutDirection();
        painter->setLayoutDirection(Qt::LeftToRight);
        painter->drawText(chipRect, Qt::AlignCenter,
                          chipMetrics.elidedText(chip, Qt::ElideRight, chipWidth - 8));
        painter->setLayoutDirection(kept);
    }

    // The foot: price above stock, the menu button at the row's end.
    const QRect menu = menuRect(tile, direction);
    // With the menu in a 240-wide tile the foot is 216 - 32 = 184 wide. Right to left it starts at
    // 44 and so ends at the same 12-pixel margin, clear of the button.
    const int footWidth = width - (menu.isNull() ? 0 : kMenuSide + 4);
    const int footLeft = direction == Qt::RightToLeft && !menu.isNull() ? tile.left() + kPad + kMenuSide + 4
                                                                        : tile.left() + kPad;
    painter->setFont(styled(option.font, 12, 400));
    const QString stockWord = inputs_.text ? inputs_.text("productsStock") : QStringLiteral("Stock");
    const ProductsStockLabel stock = productsStockLabel(inputs_.format, stockWord, product->stockOnHand,
                                                        product->stockThresholdLow, product->trackInventory);
    // Counted up from the bottom edge and not from y, so price and stock sit at the same height
    // whatever the name, brand or chip above take up.
    const int stockTop = tile.bottom() - kPad - small.height() + 1;
    painter->setPen(colour(stock.colour != 0 ? stock.colour : tokens.textSecondary));
    painter->drawText(QRect(footLeft, stockTop, footWidth, small.height()), int(start | Qt::AlignVCenter),
                      small.elidedText(stock.text, Qt::ElideRight, footWidth));
    painter->setFont(styled(option.font, 15, 700));
    const QFontMetrics priceMetrics(painter->font());
    painter->setPen(colour(tokens.textPrimary));
    painter->drawText(QRect(footLeft, stockTop - priceMetrics.height(), footWidth, priceMetrics.height()),
                      int(start | Qt::AlignVCenter),
                      priceMetrics.elidedText(priceText(*product), Qt::ElideRight, footWidth));
    if (!menu.isNull()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour(scheme.surfaceContainerLow));
        painter->drawEllipse(menu);
        painter->setBrush(colour(tokens.textSecondary));
        for (int dot = -1; dot <= 1; ++dot) {
            painter->drawEllipse(QPointF(menu.center().x() + 0.5, menu.center().y() + 0.5 + dot * 6), 1.8,
                                 1.8);
        }
    }
    painter->restore();
}

}  // namespace nelvo
