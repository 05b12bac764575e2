/*
 * Lays out, paints and hit-tests a scrolling list of cards whose rows share one height. The
 * delegate and the list each hold a copy of one MarketplaceCardShape, and row height and button
 * positions follow from it rather than from the single card. marketplaceCardButtonRects serves
 * both paint and buttonAt, so a press is tested against the rectangles that were drawn. A left
 * release goes from mouseReleaseEvent through buttonAt to press, which emits cardActivated or
 * buttonPressed.
 */
#include "features/marketplace/presentation/pages/marketplace_card_list.h"

#include "design_system/display/painted_start_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {
namespace {

constexpr int kGap = 10;
constexpr int kPadding = 14;
constexpr int kTitleHeight = 24;
constexpr int kLineHeight = 22;
constexpr int kChipHeight = 26;
constexpr int kBadgeHeight = 22;
constexpr int kButtonHeight = 32;
constexpr int kEndWidth = 160;
constexpr int kArrow = 20;

// The row includes the kGap strip under the card, so the bottom edge moves in by 24 and the other
// three by 14. A row 84 high leaves 46 for content: the title's 24 and one line of 22.
QRect innerOf(const QRect& row) {
    return row.adjusted(kPadding, kPadding, -kPadding, -kPadding - kGap);
}

// The width the card's end column takes: the total or the arrow, with a gap before it.
int endWidth(const MarketplaceCard& card, const QFont& font) {
    // The arrow wins over the total: with `forward` set, `endText` is neither measured nor
    // painted. The 12 is the gap before the column, so text 50 wide gives 62, text 300 wide is
    // capped at 172, and 0 means there is no column.
    if (card.forward) {
        return kArrow + 12;
    }
    if (card.endText.isEmpty()) {
        return 0;
    }
    // Measured in the weight that paint uses for the total; a lighter one would size the column
    // too small and elide the text.
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return std::min(kEndWidth, QFontMetrics(bold).horizontalAdvance(card.endText)) + 12;
}

// The widths in marketplaceCardButtonRects and the labels in paint both take this font, so that a
// label fits the button measured for it.
QFont buttonFont(const QFont& font) {
    QFont shown = font;
    shown.setWeight(QFont::DemiBold);
    return shown;
}

// Repeats the sums of marketplaceCardHeight down to the buttons, so a change to one needs the same
// change in the other. With one line, no chips and no badge line the buttons start 24 + 22 + 8 =
// 54 below the content's top.
int buttonsTop(const MarketplaceCardShape& shape, const QRect& inner) {
    return inner.top() + kTitleHeight + shape.lines * kLineHeight + (shape.chips ? 6 + kChipHeight : 0) +
           (shape.statusBelow ? 4 + kBadgeHeight : 0) + 8;
}

}  // namespace

// One line and nothing else gives 28 + 24 + 22 + 10 = 84, and buttons add 40 to make 124. Padding
// and kGap are counted here because innerOf takes them off again.
int marketplaceCardHeight(const MarketplaceCardShape& shape) {
    return kPadding * 2 + kTitleHeight + shape.lines * kLineHeight + (shape.chips ? 6 + kChipHeight : 0) +
           (shape.statusBelow ? 4 + kBadgeHeight : 0) + (shape.buttons ? 8 + kButtonHeight : 0) + kGap;
}

QString marketplaceDescribeCard(const MarketplaceCard& shown) {
    // Empty parts keep their separators: a card with only the title "A" and the end text "5" reads
    // "A |  |  | 5".
    QStringList parts{shown.title, shown.status};
    parts << shown.lines << shown.chips.join(QStringLiteral(", ")) << shown.endText;
    for (const MarketplaceCardButton& button : shown.buttons) {
        parts << button.label;
    }
    return parts.join(QStringLiteral(" | "));
}

QSize MarketplaceCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), marketplaceCardHeight(shape_)};
}

QList<QRect> marketplaceCardButtonRects(const MarketplaceCard& card, const MarketplaceCardShape& shape,
                                        const QRect& row, const QFont& font, bool rightToLeft) {
    QList<QRect> rects;
    const QRect inner = innerOf(row);
    const QFontMetrics metrics(buttonFont(font));
    // Positions are worked out from the left edge, and marketplaceVisual then places each one for
    // the reading direction. The list keeps the order of `card.buttons`, which paint and buttonAt
    // rely on when they use one index for both.
    int x = inner.left();
    const int top = buttonsTop(shape, inner);
    for (const MarketplaceCardButton& button : card.buttons) {
        // The 32 leaves 16 on each side of the centred label. A label 40 wide makes a button of
        // 72, and the next one starts 80 further on.
        const int width = metrics.horizontalAdvance(button.label) + 32;
        rects << marketplaceVisual(QRect(x, top, width, kButtonHeight), inner, rightToLeft);
        x += width + 8;
    }
    return rects;
}

void MarketplaceCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // The cards are reachable only through MarketplaceCardModel itself, so behind a proxy model
    // the cast gives null and nothing is painted. Returning before save() keeps save and restore
    // paired.
    const auto* model = dynamic_cast<const MarketplaceCardModel*>(index.model());
    if (!model) {
        return;
    }
    const MarketplaceCard card = model->card(index.row());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const bool rtl = option.direction == Qt::RightToLeft;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The frame stops kGap short of the row's bottom, which leaves the space between two cards.
    marketplacePaintCardFrame(painter, option.rect.adjusted(0, 0, 0, -kGap),
                              option.state.testFlag(QStyle::State_MouseOver), 14);

    const QRect inner = innerOf(option.rect);
    // The end column is taken off the width first; title, lines, chips and badge then share what
    // is left in `body`.
    const int end = endWidth(card, option.font);
    const QRect body(inner.left(), inner.top(), inner.width() - end, inner.height());
    // The painter of a right-to-left view mirrors the horizontal alignment itself.
    const Qt::Alignment start = Qt::AlignVCenter | Qt::AlignLeft;
    QFont badgeFont = option.font;
    badgeFont = scaledFont(badgeFont, 0.85);
    badgeFont.setWeight(QFont::Bold);
    const QFontMetrics badgeMetrics(badgeFont);
    const QColor statusColor = card.statusColor.value_or(marketplaceRgb(tokens.brand));
    // An empty status gives width 0, which switches off both places where the badge could be
    // painted and leaves the title the full width.
    const int badgeWidth = card.status.isEmpty() ? 0 : badgeMetrics.horizontalAdvance(card.status) + 20;

    // The title, with the badge at its end unless the badge has a line of its own.
    const bool badgeOnTitle = badgeWidth > 0 && !card.statusBelow;
    if (badgeOnTitle) {
        // QRect::right() is the last pixel inside the rectangle, so the + 1 makes the badge end
        // exactly on the body's edge.
        marketplacePaintStatusBadge(painter,
                                    marketplaceVisual(QRect(body.right() - badgeWidth + 1, body.top() + 1,
                                                            badgeWidth, kTitleHeight - 2),
                                                      inner, rtl),
                                    card.status, statusColor, badgeFont);
    }
    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    painter->setPen(marketplaceRgb(tokens.textPrimary));
    // The title gives way to the badge: in a body 300 wide, a badge of 60 leaves it 300 - 72 =
    // 228.
    const QRect title = marketplaceVisual(
        QRect(body.left(), body.top(), body.width() - (badgeOnTitle ? badgeWidth + 12 : 0), kTitleHeight),
        inner, rtl);
    paintTextAtReadingStart(*painter, title, start,
                            QFontMetrics(bold).elidedText(card.title, Qt::ElideRight, title.width()),
                            option.direction);

    int y = body.top() + kTitleHeight;
    painter->setFont(option.font);
    painter->setPen(marketplaceRgb(tokens.textSecondary));
    // The shape decides how many lines are painted, not the card: value() gives an empty string
    // for a missing line, and lines beyond the count are not shown.
    for (int i = 0; i < shape_.lines; ++i) {
        const QRect line = marketplaceVisual(QRect(body.left(), y, body.width(), kLineHeight), inner, rtl);
        paintTextAtReadingStart(
            *painter, line, start,
            QFontMetrics(option.font).elidedText(card.lines.value(i), Qt::ElideRight, line.width()),
            option.direction);
        y += kLineHeight;
    }
    // The room for chips is used up even when this card has none, so what follows sits at the same
    // height in every row.
    if (shape_.chips) {
        y += 6;
        marketplacePaintChips(painter, card.chips, scaledFont(option.font, 0.9),
                              QRect(body.left(), y, body.width(), kChipHeight), inner, rtl);
        y += kChipHeight;
    }
    // `y` needs no further step after the badge, since the buttons take their top from the shape.
    // A card with `statusBelow` therefore needs a shape that has it too, or no room is reserved
    // for the badge.
    if (badgeWidth > 0 && card.statusBelow) {
        y += 4;
        marketplacePaintStatusBadge(
            painter, marketplaceVisual(QRect(body.left(), y, badgeWidth, kBadgeHeight), inner, rtl),
            card.status, statusColor, badgeFont);
    }

    const QList<QRect> buttons = marketplaceCardButtonRects(card, shape_, option.rect, option.font, rtl);
    painter->setFont(buttonFont(option.font));
    for (int i = 0; i < buttons.size(); ++i) {
        const MarketplaceCardButton& button = card.buttons[i];
        // Moving the edges in by half a pixel centres the 1 px outline on whole pixels, so
        // antialiasing does not blur it.
        const QRectF shown = QRectF(buttons[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor brand = marketplaceRgb(tokens.brand);
        if (button.tonal) {
            QColor tint = brand;
            tint.setAlphaF(0.16);
            painter->setPen(Qt::NoPen);
            painter->setBrush(tint);
        } else {
            painter->setPen(QPen(marketplaceRgb(tokens.border), 1));
            painter->setBrush(Qt::NoBrush);
        }
        painter->drawRoundedRect(shown, shown.height() / 2, shown.height() / 2);
        // The pen has to be set again for the label, because the tonal branch has just turned it
        // off.
        painter->setPen(button.tonal ? brand : marketplaceRgb(tokens.textPrimary));
        painter->drawText(buttons[i], Qt::AlignCenter, button.label);
    }

    // The end column: the total, or the forward arrow (pointing to the reading direction's end).
    if (end > 0) {
        // The + 13 and - 12 undo the gap counted in endWidth: the column ends on the content's
        // right edge and starts 12 clear pixels after `body`.
        const QRect column = marketplaceVisual(
            QRect(inner.right() - end + 13, inner.top(), end - 12, inner.height()), inner, rtl);
        if (card.forward) {
            const QRect arrow(column.center().x() - kArrow / 2, column.center().y() - kArrow / 2, kArrow,
                              kArrow);
            // Mirrors the icon about its own centre. The transform stays on the painter until
            // restore(), so anything painted after the arrow would be mirrored as well.
            if (rtl) {
                painter->translate(arrow.center());
                painter->scale(-1, 1);
                painter->translate(-arrow.center());
            }
            nelvoIcon(NelvoIconName::arrowForward).paint(painter, arrow);
        } else {
            painter->setFont(bold);
            painter->setPen(marketplaceRgb(tokens.textPrimary));
            painter->drawText(column, Qt::AlignVCenter | Qt::AlignRight,
                              QFontMetrics(bold).elidedText(card.endText, Qt::ElideRight, column.width()));
        }
    }
    painter->restore();
}

MarketplaceCardList::MarketplaceCardList(MarketplaceCardShape shape, QWidget* parent)
    : QListView(parent), model_(new MarketplaceCardModel(this)), shape_(shape) {
    // Model and delegate are children of the list and go with it. The delegate's copy of the shape
    // must equal `shape_`, because buttonAt works out its rectangles from the latter.
    setModel(model_);
    setItemDelegate(new MarketplaceCardDelegate(shape, this));
    marketplaceStyleListView(this);
}

void MarketplaceCardList::setCards(int count, MarketplaceCardModel::CardSource source) {
    model_->setSource(count, std::move(source));
}

QString MarketplaceCardList::buttonAt(const QPoint& point, int* row) const {
    // `point` is in viewport coordinates, as visualRect and the mouse event are. With no card
    // under it, `*row` is left as the caller set it.
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        return {};
    }
    if (row) {
        *row = index.row();
    }
    const MarketplaceCard card = model_->card(index.row());
    // Font and direction must be those the delegate paints with, or the tested rectangles drift
    // away from the drawn buttons.
    const QList<QRect> rects = marketplaceCardButtonRects(card, shape_, visualRect(index), font(),
                                                          layoutDirection() == Qt::RightToLeft);
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(point)) {
            return card.buttons[i].id;
        }
    }
    return {};
}

void MarketplaceCardList::press(int row, const QString& button) {
    // The row may come from any caller, so it is checked before the model is asked for its card.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    if (button.isEmpty()) {
        emit cardActivated(row);
        return;
    }
    // An id that the card does not carry now is ignored, and the return makes a repeated id emit
    // only once.
    for (const MarketplaceCardButton& shown : model_->card(row).buttons) {
        if (shown.id == button) {
            emit buttonPressed(row, button);
            return;
        }
    }
}

void MarketplaceCardList::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Stays -1 when the release hits no card, which tells that case apart from a card hit outside
    // its buttons, where only the id is empty.
    int row = -1;
    const QString button = buttonAt(event->position().toPoint(), &row);
    if (row >= 0) {
        press(row, button);
    }
}

}  // namespace nelvo
