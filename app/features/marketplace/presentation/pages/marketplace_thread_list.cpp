/*
 * Paints the conversation rows and reports clicks on them. setThreads hands the model a row count
 * and a source; the delegate then asks the model for one row's content as it paints that row. The
 * main rectangles are worked out for left-to-right reading and passed through marketplaceVisual,
 * so one set of sums serves both directions. A click leaves as threadActivated with the row
 * number.
 */
#include "features/marketplace/presentation/pages/marketplace_thread_list.h"

#include "design_system/display/painted_start_text.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "shell/shell_icons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {
namespace {

// With the 10 pixel insets in paint, 68 leaves 48 for content: two halves of 24, holding title
// over preview and date over pill.
constexpr int kRowHeight = 68;
constexpr int kGap = 6;
constexpr int kIcon = 24;
constexpr int kBadge = 16;
constexpr int kEndWidth = 120;

// The shell icon drawn in one colour.
QPixmap tinted(const QString& name, const QColor& colour, int size, qreal ratio) {
    QPixmap pixmap = shellIcon(name).pixmap(QSize(size, size), ratio);
    QPainter painter(&pixmap);
    // SourceIn keeps the alpha already in the pixmap and replaces its colour, so the fill shows
    // only where the icon has pixels.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

}  // namespace

QString marketplaceDescribeThread(const MarketplaceThreadRow& shown) {
    QStringList parts{shown.title, shown.preview, shown.date};
    if (shown.closed) {
        parts << shown.closedText;
    }
    return parts.join(QStringLiteral(" | "));
}

QSize MarketplaceThreadDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight + kGap};
}

void MarketplaceThreadDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // An index from another kind of model, such as a proxy, gives null and the row stays blank.
    // The return comes before save(), so saves and restores stay paired.
    const auto* model = dynamic_cast<const MarketplaceThreadModel*>(index.model());
    if (!model) {
        return;
    }
    const MarketplaceThreadRow row = model->thread(index.row());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const bool rtl = option.direction == Qt::RightToLeft;
    const QColor accent = marketplaceRgb(tokens.brand);
    const QColor muted = marketplaceRgb(tokens.textMuted);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect frame = option.rect.adjusted(0, 0, 0, -kGap);
    marketplacePaintCardFrame(painter, frame, option.state.testFlag(QStyle::State_MouseOver), 12);
    const QRect inner = frame.adjusted(14, 10, -14, -10);
    // The painter of a right-to-left view mirrors the horizontal alignment itself.
    const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;
    const Qt::Alignment end = Qt::AlignVCenter | Qt::AlignRight;

    // The context icon, with the unread count on its upper end corner.
    const QRect icon =
        marketplaceVisual(QRect(inner.left(), inner.center().y() - kIcon / 2, kIcon, kIcon), inner, rtl);
    painter->drawPixmap(
        icon, tinted(row.icon, row.unread ? accent : muted, kIcon, painter->device()->devicePixelRatioF()));
    if (row.badge) {
        QFont badgeFont = option.font;
        badgeFont = scaledFont(badgeFont, 0.7);
        badgeFont.setWeight(QFont::Bold);
        // At least as wide as it is high, so short text sits in a circle; text 20 wide gives a
        // badge of 28.
        const int width = std::max(kBadge, QFontMetrics(badgeFont).horizontalAdvance(*row.badge) + 8);
        // Centred on the icon's end edge, which is the left one when reading right to left.
        const int x = rtl ? icon.left() - width / 2 : icon.right() - width / 2;
        const QRect badge(x, icon.top() - kBadge / 2, width, kBadge);
        painter->setPen(Qt::NoPen);
        painter->setBrush(marketplaceRgb(tokens.danger));
        painter->drawRoundedRect(QRectF(badge), kBadge / 2.0, kBadge / 2.0);
        painter->setFont(badgeFont);
        painter->setPen(Qt::white);
        // "9+" reads the same in either direction.
        painter->drawText(badge, Qt::AlignCenter | Qt::TextForceLeftToRight, *row.badge);
    }

    const int textLeft = inner.left() + kIcon + 16;
    // For an item 400 wide at x 0, inner runs from 14 to 385: the texts start at 54 and are 385 -
    // 120 - 12 - 54 = 199 wide, and the date column starts at 266.
    const QRect texts(textLeft, inner.top(), inner.right() - kEndWidth - 12 - textLeft, inner.height());
    QFont title = option.font;
    title.setWeight(row.unread ? QFont::Bold : QFont::Medium);
    painter->setFont(title);
    painter->setPen(marketplaceRgb(tokens.textPrimary));
    const QRect titleRect =
        marketplaceVisual(QRect(texts.left(), texts.top(), texts.width(), texts.height() / 2), inner, rtl);
    // Elided with the metrics of the font being painted, since a bold unread title is usually
    // wider than a medium one of the same text.
    paintTextAtReadingStart(*painter, titleRect, start,
                            QFontMetrics(title).elidedText(row.title, Qt::ElideRight, titleRect.width()),
                            option.direction);
    QFont preview = option.font;
    preview.setWeight(row.unread ? QFont::DemiBold : QFont::Normal);
    painter->setFont(preview);
    painter->setPen(marketplaceRgb(tokens.textSecondary));
    const QRect previewRect = marketplaceVisual(
        QRect(texts.left(), texts.top() + texts.height() / 2, texts.width(), texts.height() / 2), inner, rtl);
    paintTextAtReadingStart(
        *painter, previewRect, start,
        QFontMetrics(preview).elidedText(row.preview, Qt::ElideRight, previewRect.width()), option.direction);

    // The date, and under it the "Closed" pill, aligned to the end.
    const QRect column = marketplaceVisual(
        QRect(inner.right() - kEndWidth + 1, inner.top(), kEndWidth, inner.height()), inner, rtl);
    QFont small = option.font;
    small = scaledFont(small, 0.85);
    painter->setFont(small);
    painter->setPen(row.unread ? accent : muted);
    // An open conversation has nothing under its date, so the date is centred over the full
    // height; a closed one leaves the lower half to the pill.
    const QRect date(column.left(), column.top(), column.width(),
                     row.closed ? column.height() / 2 : column.height());
    painter->drawText(date, end, row.date);
    if (row.closed) {
        const QFontMetrics metrics(small);
        const int width = metrics.horizontalAdvance(row.closedText) + 16;
        // QRect::right() is left + width - 1, so the + 1 makes the pill end on the column's last
        // pixel.
        const int x = rtl ? column.left() : column.right() - width + 1;
        const QRect pill(x, column.top() + column.height() / 2 + 2, width, column.height() / 2 - 4);
        painter->setPen(QPen(marketplaceRgb(tokens.border), 1));
        painter->setBrush(marketplaceRgb(tokens.surfaceAlt));
        // Inset by half a pixel so the one pixel outline covers whole pixels instead of blurring
        // over two.
        painter->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), pill.height() / 2.0,
                                 pill.height() / 2.0);
        painter->setPen(marketplaceRgb(tokens.textSecondary));
        painter->drawText(pill, Qt::AlignCenter, row.closedText);
    }
    // The view paints its rows with one painter, so a pen, brush or font left set here would carry
    // over to the next row.
    painter->restore();
}

MarketplaceThreadList::MarketplaceThreadList(QWidget* parent)
    : QListView(parent), model_(new MarketplaceThreadModel(this)) {
    setModel(model_);
    // Neither setModel nor setItemDelegate takes ownership; both objects are children of the list
    // and are deleted with it.
    setItemDelegate(new MarketplaceThreadDelegate(this));
    marketplaceStyleListView(this);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit threadActivated(index.row()); });
}

void MarketplaceThreadList::setThreads(int count, MarketplaceThreadModel::RowSource source) {
    model_->setSource(count, std::move(source));
}

}  // namespace nelvo
