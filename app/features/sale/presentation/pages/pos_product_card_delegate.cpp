/*
 * Paints one product tile of the sale grid: a cached background, the cover image, then name, brand
 * or category, price and stock, and a badge when the product needs configuration. The paint method
 * drives it all and takes its pixmaps from three helpers that draw on a cache miss and copy
 * afterwards. Backgrounds and badges share one map, while finished covers have their own cache;
 * const methods fill both. An index without a product gets only the background, in its loading
 * form.
 */
#include "features/sale/presentation/pages/pos_product_card_delegate.h"

#include "core/format/number_format.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/products/presentation/product_card_price_label.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/products/products.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/localized_content.h"

#include <QPainter>
#include <QPainterPath>

namespace nelvo {

namespace {

// Logical pixels; the cached pixmaps multiply them by the device pixel ratio.
constexpr int kThumb = 64;
constexpr int kPad = 10;

// Used for the cached background, whose card starts at 0,0, and for the live paint, whose card is
// the item's rectangle. Both must use it, or the cover would miss the placeholder drawn beneath. A
// card 180 wide at x 0 has its centre at 89, so the thumbnail starts at 57.
QRect thumbRect(const QRect& card) {
    return {card.center().x() - kThumb / 2, card.top() + kPad, kThumb, kThumb};
}

}  // namespace

PosProductCardDelegate::PosProductCardDelegate(Inputs inputs, PosThumbnailCache* thumbnails, QObject* parent)
    : QStyledItemDelegate(parent), inputs_(std::move(inputs)), thumbnails_(thumbnails) {}

// Every tile has the same size, whatever the option or index.
QSize PosProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return tileSize_;
}

QString PosProductCardDelegate::priceText(const PosProduct& product) const {
    return productSalePriceLabel(inputs_.format, product);
}

// A product whose inventory is not tracked shows the infinity sign instead of a quantity. When no
// branch function is set, the stock is asked for without a branch.
QString PosProductCardDelegate::stockText(const PosProduct& product, const QObject* context) const {
    const QString figure =
        product.trackInventory
            ? formatQuantity(inputs_.format,
                             effectiveProductStockOnHand(
                                 product, inputs_.activeBranchId ? inputs_.activeBranchId() : std::nullopt))
            : QStringLiteral("∞");
    return localizationsOf(context).productsStock() + QStringLiteral(": ") + figure;
}

// The key holds everything the drawing depends on: size, palette, hover, loaded state and pixel
// ratio. A new input to the drawing has to join the key, or stale pixmaps would be returned.
QPixmap PosProductCardDelegate::chrome(QSize size, const QPalette& palette, bool hovered, bool loaded,
                                       qreal ratio) const {
    const QString key = QStringLiteral("%1x%2/%3/%4/%5/%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(palette.cacheKey())
                            .arg(hovered)
                            .arg(loaded)
                            .arg(ratio);
    if (const auto found = chromes_.find(key); found != chromes_.end())
        return found->second;
    // Each new tile size adds entries, so the map is emptied on a miss once it holds more than 16,
    // badges included. Pixmaps handed out earlier stay valid, being copies.
    if (chromes_.size() > 16)
        chromes_.clear();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    const QRect rect(QPoint(0, 0), size);
    p.setPen(QPen(palette.color(QPalette::Mid), 1));
    p.setBrush(hovered ? palette.color(QPalette::AlternateBase) : palette.color(QPalette::Window));
    // The half-pixel inset puts the one-pixel outline on pixel centres, inside the pixmap, so it
    // is neither blurred nor cut off at ratio 1.
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRect thumb = thumbRect(rect);
    const int textLeft = kPad;
    const int textWidth = rect.width() - 2 * kPad;
    if (!loaded) {
        const QColor block = dark ? QColor(255, 255, 255, 24) : QColor(0, 0, 0, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(block);
        p.drawRoundedRect(thumb, 12, 12);
        // Four bars stand in for the text, alternating between full and three-quarter width. The
        // thumbnail ends at y 73, so they start at 87, 111, 135 and 159.
        for (int i = 0; i < 4; ++i) {
            p.drawRoundedRect(QRect(textLeft, thumb.bottom() + 14 + i * 24, textWidth * (4 - i % 2) / 4, 12),
                              4, 4);
        }
        return chromes_.emplace(key, pixmap).first->second;
    }
    // The image placeholder, under any thumbnail that covers it.
    p.setPen(Qt::NoPen);
    p.setBrush(palette.color(QPalette::Button));
    p.drawRoundedRect(thumb, 12, 12);
    p.setPen(QPen(palette.color(QPalette::Mid), 2));
    const int glyph = static_cast<int>(kThumb * 0.45);
    const QRect g(thumb.center().x() - glyph / 2, thumb.center().y() - glyph / 2, glyph, glyph);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(g, 3, 3);
    p.drawLine(g.left() + 3, g.bottom() - 3, g.center().x(), g.center().y() + 2);
    p.drawLine(g.center().x(), g.center().y() + 2, g.right() - 3, g.bottom() - 5);
    return chromes_.emplace(key, pixmap).first->second;
}

// Needs no size or hover in its key, as the badge is always 22 by 22. The prefix keeps it apart
// from the background keys in the same map.
QPixmap PosProductCardDelegate::badge(const QPalette& palette, qreal ratio) const {
    const QString key = QStringLiteral("badge/%1/%2").arg(palette.cacheKey()).arg(ratio);
    if (const auto found = chromes_.find(key); found != chromes_.end())
        return found->second;
    QPixmap pixmap(QSize(22, 22) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect rect(0, 0, 22, 22);
    p.setPen(Qt::NoPen);
    QColor container = palette.color(QPalette::Highlight);
    container.setAlpha(40);
    p.setBrush(container);
    p.drawRoundedRect(rect, 6, 6);
    p.setPen(QPen(palette.color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(rect.center() + QPoint(1, 1), 5, 5);
    // Each turn of 45 degrees draws two opposite rays, so four turns give eight. The centre of a
    // 22-pixel QRect is 10,10 in integers; adding 1,1 gives the true middle.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(rect.center() + QPoint(1, 1));
        p.rotate(45.0 * i);
        p.drawLine(-8, 0, -6, 0);
        p.drawLine(6, 0, 8, 0);
        p.restore();
    }
    return chromes_.emplace(key, pixmap).first->second;
}

QPixmap PosProductCardDelegate::thumbnail(const PosThumbnailSource& source, qreal ratio) const {
    if (!thumbnails_ || source.isPlaceholder())
        return {};
    // Relies on a source that is no placeholder having a local file whenever it has no URL. The
    // ratio is in the key because the cover is stored in device pixels.
    const QString key =
        (source.url ? source.url->toString() : *source.localFile) + QLatin1Char('@') + QString::number(ratio);
    if (QPixmap* cached = covers_.object(key))
        return *cached;
    const QImage image = thumbnails_->image(source);
    // A missing image is not cached, so the next paint asks again and picks it up once it is
    // there.
    if (image.isNull())
        return {};
    // Scaled and rounded once; a paint only copies it.
    const QSize side = QSize(kThumb, kThumb) * ratio;
    // Expanding fills the square and the overhang is cropped evenly. A 640 by 320 image at ratio 1
    // becomes 128 by 64, and the middle 64 columns from x 32 are drawn.
    const QImage cover = image.scaled(side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap rounded(side);
    rounded.fill(Qt::transparent);
    QPainter p(&rounded);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(side)), 12 * ratio, 12 * ratio);
    p.setClipPath(clip);
    p.drawImage(
        QPoint(0, 0), cover,
        QRect(QPoint((cover.width() - side.width()) / 2, (cover.height() - side.height()) / 2), side));
    // The drawing above is in device pixels, which is why the radius is multiplied by the ratio;
    // the pixmap gets its ratio only after the painter has ended.
    p.end();
    rounded.setDevicePixelRatio(ratio);
    covers_.insert(key, new QPixmap(rounded));
    return rounded;
}

void PosProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The view's own palette: an item option's may carry an unthemed base colour.
    const QPalette& palette = option.widget ? option.widget->palette() : option.palette;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const bool hovered = option.state & QStyle::State_MouseOver;
    // The model passes the product as an untyped pointer, so the role must hold exactly a
    // PosProduct. Null means no product yet and selects the loading background.
    const auto* product =
        static_cast<const PosProduct*>(index.data(PosCatalogueGridModel::kProductRole).value<const void*>());
    painter->save();
    painter->drawPixmap(option.rect.topLeft(), chrome(option.rect.size(), palette, hovered, product, ratio));
    if (!product) {
        painter->restore();
        return;
    }
    const QRect thumb = thumbRect(option.rect);
    const int textLeft = option.rect.left() + kPad;
    const int textWidth = option.rect.width() - 2 * kPad;
    const auto branch = inputs_.activeBranchId ? inputs_.activeBranchId() : std::nullopt;
    const QPixmap cover = thumbnail(
        resolvePosThumbnail(posThumbnailReference(*product), inputs_.serviceBaseUrl, inputs_.mediaFolders),
        ratio);
    if (!cover.isNull())
        painter->drawPixmap(thumb.topLeft(), cover);

    const QObject* context = option.widget;
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics metrics(option.font);
    // From here y runs down the card. With a top of 0 and line spacings of 16, the name starts at
    // 83, the subtitle at 117, the price at 137 and the stock at 155.
    int y = thumb.bottom() + 10;
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Text));
    const QRect nameRect(textLeft, y, textWidth, boldMetrics.lineSpacing() * 2);
    const QString name = displayName(*product, context);
    // Two lines at most, the second elided.
    QString wrapped = name;
    if (boldMetrics.horizontalAdvance(name) > textWidth) {
        int cut = name.size();
        // Steps back one space at a time until the first part fits. If "Green tea" is the longest
        // fit in "Green tea large box", the cut goes 19, 15, 9. The check for cut above 0 matters,
        // as lastIndexOf counts a negative start from the end.
        while (cut > 0 && boldMetrics.horizontalAdvance(name.left(cut)) > textWidth) {
            cut = name.lastIndexOf(QLatin1Char(' '), cut - 1);
        }
        // No usable space was found, so the name is split in the middle.
        if (cut <= 0) {
            cut = name.size() / 2;
        }
        wrapped = name.left(cut) + QLatin1Char('\n') +
                  boldMetrics.elidedText(name.mid(cut).trimmed(), Qt::ElideRight, textWidth);
    }
    painter->drawText(nameRect, Qt::AlignLeading | Qt::AlignTop, wrapped);
    // Two lines are reserved even for a short name, so the rows below line up across tiles.
    y += boldMetrics.lineSpacing() * 2 + 2;

    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    QString subtitle = QStringLiteral("-");
    // The brand comes first, then the category; an empty brand counts as none.
    if (product->brandName && !product->brandName->empty()) {
        subtitle = QString::fromStdString(*product->brandName);
    } else if (product->category) {
        subtitle = displayName(*product->category, context);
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
        // Pixmap positions are not mirrored by the painter, so the leading or trailing corner is
        // chosen by hand.
        const bool rtl = option.direction == Qt::RightToLeft;
        painter->drawPixmap(rtl ? option.rect.left() + 8 : option.rect.right() - 8 - 22,
                            option.rect.top() + 8, badge(palette, ratio));
    }
    painter->restore();
}

}  // namespace nelvo
