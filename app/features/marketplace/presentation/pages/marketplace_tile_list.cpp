/*
 * Paints the tiles of listings and requests and fixes how tall they are. marketplaceTileHeight
 * gives the height to both the size hint and a compact list's total, while paint walks down the
 * same constants. The delegate and the list must therefore agree on withPrice, which the
 * constructor ensures by giving both the same value. Content comes from the model when a row is
 * painted, and a click leaves as tileActivated with the row number.
 */
#include "features/marketplace/presentation/pages/marketplace_tile_list.h"

#include "design_system/display/painted_start_text.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {
namespace {

constexpr int kGap = 10;
constexpr int kPadding = 14;
constexpr int kTitleHeight = 24;
constexpr int kLineHeight = 22;
constexpr int kChipHeight = 26;
constexpr int kPriceHeight = 24;

}  // namespace

QString marketplaceDescribeTile(const MarketplaceTile& shown) {
    QStringList parts{shown.title, shown.status, shown.line, shown.chips.join(QStringLiteral(", "))};
    if (shown.price) {
        parts << *shown.price;
    }
    return parts.join(QStringLiteral(" | "));
}

int marketplaceTileHeight(bool withPrice) {
    // Without a price this is 28 + 24 + 4 + 22 + 6 + 26 + 10 = 120 pixels; a price adds 6 + 24 for
    // 150. A step added in paint has to be added here too, or it runs past the card.
    return kPadding * 2 + kTitleHeight + 4 + kLineHeight + 6 + kChipHeight +
           (withPrice ? 6 + kPriceHeight : 0) + kGap;
}

QSize MarketplaceTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), marketplaceTileHeight(withPrice_)};
}

void MarketplaceTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto* model = dynamic_cast<const MarketplaceTileModel*>(index.model());
    if (!model) {
        return;
    }
    const MarketplaceTile tile = model->tile(index.row());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const bool rtl = option.direction == Qt::RightToLeft;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
    marketplacePaintCardFrame(painter, card, option.state.testFlag(QStyle::State_MouseOver), 14);
    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The painter of a right-to-left view mirrors the horizontal alignment itself.
    const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;

    // The status badge at the end of the title line.
    QFont badgeFont = option.font;
    badgeFont = scaledFont(badgeFont, 0.85);
    badgeFont.setWeight(QFont::Bold);
    const QFontMetrics badgeMetrics(badgeFont);
    // Measured before the title, which gets what the badge leaves: with an inner width of 372 and
    // a status text 60 wide, the badge takes 80 and the title 372 - 80 - 12 = 280.
    const int badgeWidth = badgeMetrics.horizontalAdvance(tile.status) + 20;
    const QRect badge = marketplaceVisual(
        QRect(inner.right() - badgeWidth + 1, inner.top() + 1, badgeWidth, kTitleHeight - 2), inner, rtl);
    const QColor statusColor = tile.statusColor.value_or(marketplaceRgb(tokens.brand));
    marketplacePaintStatusBadge(painter, badge, tile.status, statusColor, badgeFont);

    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    painter->setPen(marketplaceRgb(tokens.textPrimary));
    const QRect title = marketplaceVisual(
        QRect(inner.left(), inner.top(), inner.width() - badgeWidth - 12, kTitleHeight), inner, rtl);
    paintTextAtReadingStart(*painter, title, start,
                            QFontMetrics(bold).elidedText(tile.title, Qt::ElideRight, title.width()),
                            option.direction);

    int y = inner.top() + kTitleHeight + 4;
    painter->setFont(option.font);
    painter->setPen(marketplaceRgb(tokens.textSecondary));
    // A rectangle over the full inner width is its own mirror image, so the line and the price
    // need no marketplaceVisual.
    const QRect line(inner.left(), y, inner.width(), kLineHeight);
    paintTextAtReadingStart(*painter, line, start,
                            QFontMetrics(option.font).elidedText(tile.line, Qt::ElideRight, line.width()),
                            option.direction);
    y += kLineHeight + 6;

    marketplacePaintChips(painter, tile.chips, scaledFont(option.font, 0.9),
                          QRect(inner.left(), y, inner.width(), kChipHeight), inner, rtl);
    y += kChipHeight + 6;

    // This asks the tile, not withPrice_, so a list built without prices must get tiles without
    // one, as its height reserves no room. Here y is 88 below inner.top(), and the 24 pixel price
    // ends exactly at the inner height of 112.
    if (tile.price) {
        // The line above switched to the plain font and the secondary colour, so both are set
        // again.
        painter->setFont(bold);
        painter->setPen(marketplaceRgb(tokens.textPrimary));
        paintTextAtReadingStart(*painter, QRect(inner.left(), y, inner.width(), kPriceHeight), start,
                                *tile.price, option.direction);
    }
    painter->restore();
}

MarketplaceTileList::MarketplaceTileList(bool withPrice, bool compact, QWidget* parent)
    : QListView(parent), model_(new MarketplaceTileModel(this)), withPrice_(withPrice), compact_(compact) {
    setModel(model_);
    setItemDelegate(new MarketplaceTileDelegate(withPrice, this));
    marketplaceStyleListView(this);
    if (compact_) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The vertical policy is Fixed because setTiles dictates the height; a layout may stretch
        // the list only sideways.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit tileActivated(index.row()); });
}

void MarketplaceTileList::setTiles(int count, MarketplaceTileModel::TileSource source) {
    model_->setSource(count, std::move(source));
    if (compact_) {
        // Three priced tiles give 450 pixels; a count of zero or below gives a height of 0.
        setFixedHeight(std::max(0, count) * marketplaceTileHeight(withPrice_));
    }
}

}  // namespace nelvo
