/*
 * Paints one product tile of the catalogue grid by hand: a card, a thumbnail, the name, brand or
 * category, price, stock and a corner badge. paint() takes the product pointer from the model
 * index and works downwards with a running y, so each row's position depends on the heights added
 * before it. An index without a product gets a grey skeleton instead. The price and stock strings
 * come from two helpers that read the same inputs as paint(). The painter state saved on entry has
 * to be restored on both ways out.
 */
#include "features/pos_core/presentation/pages/pos_product_card_delegate.h"

#include "core/format/number_format.h"
#include "features/pos_core/domain/pos_advanced_filters.h"
#include "features/pos_core/domain/pos_product_card_text.h"
#include "features/pos_core/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/pos_core/presentation/widgets/pos_thumbnail_cache.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/localized_content.h"

#include <QPainter>
#include <QPainterPath>

namespace nelvo {

namespace {

// The side of the square thumbnail; the crop of the scaled image and the size of the placeholder
// glyph follow from it.
constexpr int kThumb = 64;
constexpr int kPad = 10;

}  // namespace

PosProductCardDelegate::PosProductCardDelegate(Inputs inputs, PosThumbnailCache* thumbnails, QObject* parent)
    : QStyledItemDelegate(parent), inputs_(std::move(inputs)), thumbnails_(thumbnails) {}

// Ignores the index, so the tile does not grow with its content and paint() has to elide long text
// to fit.
QSize PosProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return tileSize_;
}

// Amounts are in hundredths: 1250 is formatted as 12.50. The prefix appears when posCardPrice sets
// its from flag.
QString PosProductCardDelegate::priceText(const PosProduct& product) const {
    const PosCardPrice price = posCardPrice(product);
    const QString money =
        formatMoney(inputs_.format, static_cast<double>(price.amountMinor) / 100.0, {.decimalDigits = 2});
    return price.from ? QStringLiteral("from ") + money : money;
}

// A product without inventory tracking shows the infinity sign. Otherwise the figure is the stock
// for the active branch, with nullopt passed on when no branch callback was supplied.
QString PosProductCardDelegate::stockText(const PosProduct& product, const QObject* context) const {
    const QString figure =
        product.trackInventory
            ? formatQuantity(inputs_.format,
                             effectiveProductStockOnHand(
                                 product, inputs_.activeBranchId ? inputs_.activeBranchId() : std::nullopt))
            : QStringLiteral("∞");
    return localizationsOf(context).productsStock() + QStringLiteral(": ") + figure;
}

void PosProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The view's own palette: an item option's may carry an unthemed base colour.
    const QPalette& palette = option.widget ? option.widget->palette() : option.palette;
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does not
    // spread it over two pixels.
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setPen(QPen(palette.color(QPalette::Mid), 1));
    painter->setBrush(hovered ? palette.color(QPalette::AlternateBase) : palette.color(QPalette::Window));
    painter->drawRoundedRect(card, 12, 12);

    // The role carries an untyped pointer, so the cast holds only while the model stores a
    // PosProduct pointer there; null selects the skeleton.
    const auto* product =
        static_cast<const PosProduct*>(index.data(PosCatalogueGridModel::kProductRole).value<const void*>());
    // Translucent white on a dark window and translucent black on a light one, so the skeleton
    // shows against either.
    const QColor block = dark ? QColor(255, 255, 255, 24) : QColor(0, 0, 0, 18);
    const QRect thumb(option.rect.center().x() - kThumb / 2, option.rect.top() + kPad, kThumb, kThumb);
    QPainterPath clip;
    clip.addRoundedRect(thumb, 12, 12);
    const int textLeft = option.rect.left() + kPad;
    const int textWidth = option.rect.width() - 2 * kPad;
    if (!product) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(block);
        painter->drawPath(clip);
        // Four bars stand in for the text, alternating full and three-quarter width: with a
        // textWidth of 160 they are 160, 120, 160 and 120 wide.
        for (int i = 0; i < 4; ++i) {
            painter->drawRoundedRect(
                QRect(textLeft, thumb.bottom() + 14 + i * 24, textWidth * (4 - i % 2) / 4, 12), 4, 4);
        }
        painter->restore();
        return;
    }
    const auto branch = inputs_.activeBranchId ? inputs_.activeBranchId() : std::nullopt;
    const PosThumbnailSource source =
        resolvePosThumbnail(posThumbnailReference(*product), inputs_.serviceBaseUrl, inputs_.mediaFolders);
    // With no cache, or a null image from it, the placeholder glyph is drawn instead.
    const QImage image = thumbnails_ ? thumbnails_->image(source) : QImage();
    // This inner save confines the rounded clip to the picture; without its restore the text below
    // would be clipped away.
    painter->save();
    painter->setClipPath(clip);
    if (image.isNull()) {
        painter->fillRect(thumb, palette.color(QPalette::Button));
        painter->setPen(QPen(palette.color(QPalette::Mid), 2));
        const int glyph = static_cast<int>(kThumb * 0.45);
        const QRect g(thumb.center().x() - glyph / 2, thumb.center().y() - glyph / 2, glyph, glyph);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(g, 3, 3);
        painter->drawLine(g.left() + 3, g.bottom() - 3, g.center().x(), g.center().y() + 2);
        painter->drawLine(g.center().x(), g.center().y() + 2, g.right() - 3, g.bottom() - 5);
    } else {
        // Scales until the image covers the square, then cuts the middle out: a 200x100 image
        // becomes 128x64 and is drawn from x offset 32.
        const QImage cover =
            image.scaled(thumb.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter->drawImage(
            thumb, cover,
            QRect(QPoint((cover.width() - kThumb) / 2, (cover.height() - kThumb) / 2), thumb.size()));
    }
    painter->restore();

    const QObject* context = option.widget;
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics metrics(option.font);
    int y = thumb.bottom() + 10;
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Text));
    // Two lines are reserved even for a short name, so the rows below sit at the same height on
    // each tile of equal size and font.
    const QRect nameRect(textLeft, y, textWidth, boldMetrics.lineSpacing() * 2);
    const QString name =
        QString::fromStdString(posLocalizedName(*product, contentLocaleCode(context).toStdString()));
    // Two lines at most, the second elided.
    QString wrapped = name;
    // Steps back from the end, one space at a time, until the part before the cut fits the first
    // line. The rest loses its leading space and is elided on the second line.
    if (boldMetrics.horizontalAdvance(name) > textWidth) {
        int cut = name.size();
        while (cut > 0 && boldMetrics.horizontalAdvance(name.left(cut)) > textWidth) {
            cut = name.lastIndexOf(QLatin1Char(' '), cut - 1);
        }
        // No usable space was found, as in one long word, so the name is split in the middle.
        if (cut <= 0) {
            cut = name.size() / 2;
        }
        wrapped = name.left(cut) + QLatin1Char('\n') +
                  boldMetrics.elidedText(name.mid(cut).trimmed(), Qt::ElideRight, textWidth);
    }
    painter->drawText(nameRect, Qt::AlignLeading | Qt::AlignTop, wrapped);
    y += boldMetrics.lineSpacing() * 2 + 2;

    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    // The brand comes first, then the localized category; an empty brand counts as none. The dash
    // keeps the row from being blank.
    QString subtitle = QStringLiteral("-");
    if (product->brandName && !product->brandName->empty()) {
        subtitle = QString::fromStdString(*product->brandName);
    } else if (product->category) {
        subtitle = QString::fromStdString(
            posLocalizedName(*product->category, contentLocaleCode(context).toStdString()));
    }
    painter->drawText(QRect(textLeft, y, textWidth, metrics.lineSpacing()), Qt::AlignLeading,
                      metrics.elidedText(subtitle, Qt::ElideRight, textWidth));
    y += metrics.lineSpacing() + 4;

    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(QRect(textLeft, y, textWidth, boldMetrics.lineSpacing()), Qt::AlignLeading,
                      boldMetrics.elidedText(priceText(*product), Qt::ElideRight, textWidth));
    y += boldMetrics.lineSpacing() + 2;

    painter->setFont(option.font);
    // The tone is judged for the active branch, as the stock figure is, so colour and number
    // describe the same stock.
    switch (posStockTone(*product, branch)) {
        case PosStockTone::out:
            painter->setPen(QColor::fromRgba(kPosStockOutColour));
            break;
        case PosStockTone::low:
            painter->setPen(QColor::fromRgba(kPosStockLowColour));
            break;
        case PosStockTone::normal:
            painter->setPen(palette.color(QPalette::PlaceholderText));
            break;
    }
    painter->drawText(QRect(textLeft, y, textWidth, metrics.lineSpacing()), Qt::AlignLeading,
                      metrics.elidedText(stockText(*product, context), Qt::ElideRight, textWidth));

    if (posProductNeedsConfiguration(*product)) {
        // The badge sits in the top corner at the end of the reading direction, so it moves to the
        // left in right-to-left layouts.
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect badge(rtl ? option.rect.left() + 8 : option.rect.right() - 8 - 22, option.rect.top() + 8,
                          22, 22);
        painter->setPen(Qt::NoPen);
        QColor container = palette.color(QPalette::Highlight);
        container.setAlpha(40);
        painter->setBrush(container);
        painter->drawRoundedRect(badge, 6, 6);
        painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(badge.center() + QPoint(1, 1), 5, 5);
        // Each turn draws two opposite teeth, so four turns of 45 degrees give the gear eight.
        // Saving and restoring inside the loop stops the translation and rotation from adding up.
        for (int i = 0; i < 4; ++i) {
            painter->save();
            painter->translate(badge.center() + QPoint(1, 1));
            painter->rotate(45.0 * i);
            painter->drawLine(-8, 0, -6, 0);
            painter->drawLine(6, 0, 8, 0);
            painter->restore();
        }
    }
    painter->restore();
}

}  // namespace nelvo
