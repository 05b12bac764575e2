/*
 * Shows a scrolling list whose rows are painted cards, with presses resolved by geometry instead
 * of child widgets. The model keeps a row count and a callback, and asks the callback for a card
 * whenever one is measured, painted or pressed. The height function and the geometry function
 * share the same constants and must change together, or the parts stop fitting their row. Painting
 * and hit testing both use that geometry, so a button reacts where it is drawn. A mouse release
 * goes through partAt() to press(), which emits the matching signal.
 */
#include "features/operations/presentation/components/operations_card_list.h"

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
constexpr int kTitleHeight = 22;
constexpr int kLineHeight = 20;
constexpr int kActionHeight = 34;
constexpr int kRemoveSize = 32;

// fromRgba keeps the alpha of the value, which the QColor constructor taking a QRgb would drop.
QColor rgb(QRgb value) {
    return QColor::fromRgba(value);
}

// `rect` mirrored inside `outer` for right-to-left layouts.
QRect visual(const QRect& rect, const QRect& outer, bool rightToLeft) {
    if (!rightToLeft) {
        return rect;
    }
    QRect mirrored = rect;
    // Keeps the distance to the opposite edge. With an outer span of 0 to 99, a rectangle from 0
    // to 19 moves to 80 to 99.
    mirrored.moveLeft(outer.left() + (outer.right() - rect.right()));
    return mirrored;
}

}  // namespace

// The reset makes the view discard what it knew of the old rows, so the count and the callback
// change together inside it. The callback is kept and called later, so whatever it captures must
// stay valid until it is replaced or the model is gone. A negative count becomes an empty list.
void OperationsCardModel::setSource(int count, CardSource source) {
    beginResetModel();
    count_ = std::max(0, count);
    source_ = std::move(source);
    endResetModel();
}

void OperationsCardModel::refreshCards() {
    // An empty list has no valid first or last index to report.
    if (count_ > 0) {
        emit dataChanged(index(0), index(count_ - 1));
    }
}

// A missing callback or a row out of range gives a default card, so callers need no check of their
// own.
OperationsCard OperationsCardModel::card(int row) const {
    return source_ && row >= 0 && row < count_ ? source_(row) : OperationsCard{};
}

int OperationsCardModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count_;
}

QVariant OperationsCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const OperationsCard shown = card(index.row());
        // A card titled A with lines x and y and trailing 5 reads "A | x • y | 5". Empty parts
        // keep their separators.
        return QStringList{shown.title, shown.lines.join(QStringLiteral(" \u2022 ")), shown.trailing}.join(
            QStringLiteral(" | "));
    }
    return {};
}

// Two lines without an action give 28 + 22 + 40 and the gap of 10, so 100. An action adds 44,
// making 144.
int operationsCardHeight(const OperationsCard& card) {
    int height = kPadding * 2 + kTitleHeight + int(card.lines.size()) * kLineHeight;
    if (!card.actionText.isEmpty()) {
        height += kGap + kActionHeight;
    }
    return height + kGap;
}

OperationsCardGeometry operationsCardGeometry(const OperationsCard& card, const QRect& row,
                                              bool rightToLeft) {
    OperationsCardGeometry geometry;
    // The gap between cards belongs to the row but not to the card, so a press there hits nothing.
    geometry.card = row.adjusted(0, 0, 0, -kGap);
    const QRect inner = geometry.card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (!card.actionText.isEmpty()) {
        const int width = std::max(120, QFontMetrics(QFont()).horizontalAdvance(card.actionText) + 48);
        // Anchored to the bottom; the + 1 is there because QRect::bottom() is the last row inside.
        // In a row of 144 starting at 0, the inner area ends at 119 and the button starts at 86,
        // which is 10 below two lines ending at 76.
        const QRect action(inner.left(), inner.bottom() - kActionHeight + 1, width, kActionHeight);
        geometry.action = visual(action, inner, rightToLeft);
    }
    if (card.deletable) {
        const QRect remove(inner.right() - kRemoveSize + 1, inner.top() + (inner.height() - kRemoveSize) / 2,
                           kRemoveSize, kRemoveSize);
        geometry.remove = visual(remove, inner, rightToLeft);
    }
    return geometry;
}

void OperationsCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The card comes from the model directly rather than through a role, so an index from another
    // model, such as a proxy, paints nothing.
    const auto* model = qobject_cast<const OperationsCardModel*>(index.model());
    if (!model) {
        return;
    }
    const OperationsCard card = model->card(index.row());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const bool rtl = option.direction == Qt::RightToLeft;
    const OperationsCardGeometry geometry = operationsCardGeometry(card, option.rect, rtl);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half pixel inset centres the one pixel border on whole pixels, which keeps its straight
    // edges sharp.
    shape.addRoundedRect(QRectF(geometry.card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->fillPath(shape, rgb(hovered ? tokens.surfaceAlt : tokens.surface));
    painter->setPen(QPen(rgb(tokens.border), 1));
    painter->drawPath(shape);

    QRect inner = geometry.card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The end edge: chevron, delete button and trailing value.
    int endRoom = 0;
    // endRoom sums the width taken at the end edge. A chevron and a delete button take 26 + 38 =
    // 64, and the trailing value is placed before them. Positions are worked out left to right and
    // mirrored afterwards.
    if (card.chevron) {
        const QRect chevron = visual(QRect(inner.right() - 17, inner.top() + 2, 18, 18), inner, rtl);
        const QIcon icon = nelvoIcon(rtl ? NelvoIconName::chevronLeft : NelvoIconName::chevronRight);
        icon.paint(painter, chevron);
        endRoom += 26;
    }
    if (!geometry.remove.isEmpty()) {
        nelvoIcon(NelvoIconName::close).paint(painter, geometry.remove.adjusted(6, 6, -6, -6));
        endRoom += kRemoveSize + 6;
    }
    QFont bold = option.font;
    bold.setWeight(QFont::DemiBold);
    if (!card.trailing.isEmpty()) {
        painter->setFont(bold);
        painter->setPen(rgb(tokens.textPrimary));
        const int width = QFontMetrics(bold).horizontalAdvance(card.trailing) + 4;
        const QRect trailing =
            visual(QRect(inner.right() - endRoom - width + 1, inner.top(), width, kTitleHeight), inner, rtl);
        painter->drawText(trailing, Qt::AlignVCenter | Qt::AlignHCenter, card.trailing);
        endRoom += width + 12;
    }
    // Title and pill.
    QRect text = inner.adjusted(0, 0, -endRoom, 0);
    // Mirroring moves the reserved room to the left side in a right-to-left view.
    text = visual(text, inner, rtl);
    painter->setFont(bold);
    painter->setPen(rgb(tokens.textPrimary));
    // Absolute: the painter already mirrors a relative alignment in a right-to-left view.
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
    QRect titleRect(text.left(), text.top(), text.width(), kTitleHeight);
    int pillWidth = 0;
    QFont small = option.font;
    small = scaledFont(small, 0.85);
    small.setWeight(QFont::Bold);
    if (!card.pillText.isEmpty()) {
        pillWidth = QFontMetrics(small).horizontalAdvance(card.pillText) + 20;
    }
    // The title gives way to the pill, which is not shortened. With 300 of width and a pill of 60,
    // the title is elided at 232.
    const QString title = QFontMetrics(bold).elidedText(card.title, Qt::ElideRight,
                                                        std::max(0, titleRect.width() - pillWidth - 8));
    painter->drawText(titleRect, start, title);
    if (pillWidth > 0) {
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        QRect pill(titleRect.left() + titleWidth + 8, titleRect.top() + 1, pillWidth, kTitleHeight - 2);
        if (rtl) {
            // In a right-to-left view the title starts at the right edge, so the pill is measured
            // back from there.
            pill.moveRight(titleRect.right() - titleWidth - 8);
        }
        QColor fill = card.pillColor;
        fill.setAlphaF(tokens.isDark ? 0.24 : 0.14);
        QPainterPath pillShape;
        pillShape.addRoundedRect(QRectF(pill), pill.height() / 2.0, pill.height() / 2.0);
        painter->fillPath(pillShape, fill);
        painter->setFont(small);
        painter->setPen(card.pillColor);
        painter->drawText(pill, Qt::AlignCenter, card.pillText);
    }
    // Lines.
    painter->setFont(option.font);
    painter->setPen(rgb(tokens.textSecondary));
    int y = titleRect.bottom() + 1;
    for (const QString& line : card.lines) {
        const QRect lineRect(text.left(), y, text.width(), kLineHeight);
        painter->drawText(lineRect, start,
                          QFontMetrics(option.font).elidedText(line, Qt::ElideRight, lineRect.width()));
        y += kLineHeight;
    }
    // Action.
    if (!geometry.action.isEmpty()) {
        QPainterPath button;
        button.addRoundedRect(QRectF(geometry.action).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        const QColor brand = rgb(tokens.brand);
        QColor fill = brand;
        // A busy button keeps its place but is fainter, and press() ignores it while the flag is
        // set.
        fill.setAlphaF(card.actionBusy ? 0.06 : 0.12);
        painter->fillPath(button, fill);
        painter->setPen(QPen(card.actionBusy ? rgb(tokens.border) : brand, 1));
        painter->drawPath(button);
        painter->setFont(bold);
        painter->setPen(card.actionBusy ? rgb(tokens.textMuted) : brand);
        painter->drawText(geometry.action, Qt::AlignCenter,
                          card.actionBusy ? card.actionText + QStringLiteral("\u2026") : card.actionText);
    }
    painter->restore();
}

QSize OperationsCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const OperationsCardModel*>(index.model());
    // The fallback height serves an index from another model, and the width of 400 serves a view
    // that has no width yet.
    const int height = model ? operationsCardHeight(model->card(index.row())) : 60;
    return QSize(option.rect.width() > 0 ? option.rect.width() : 400, height);
}

OperationsCardList::OperationsCardList(QWidget* parent)
    : QListView(parent), model_(new OperationsCardModel(this)) {
    setModel(model_);
    // The view does not take ownership of a delegate, so the parent is what frees it.
    setItemDelegate(new OperationsCardDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Heights depend on the number of lines and on the action, so one measured row cannot stand
    // for the others.
    setUniformItemSizes(false);
    // Cards are as wide as the view: laid out again whenever it changes width (a scroll bar shown).
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

OperationsCardList::Part OperationsCardList::partAt(const QPoint& point, int* row) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        return Part::none;
    }
    if (row) {
        *row = index.row();
    }
    const OperationsCard card = model_->card(index.row());
    const OperationsCardGeometry geometry =
        operationsCardGeometry(card, visualRect(index), layoutDirection() == Qt::RightToLeft);
    // The action and the delete button lie inside the card, so they are tested before it. Their
    // empty rectangles contain no point when the card lacks them. The row has been written by now,
    // even if the point turns out to be in the gap.
    if (geometry.action.contains(point)) {
        return Part::action;
    }
    if (geometry.remove.contains(point)) {
        return Part::remove;
    }
    return geometry.card.contains(point) ? Part::card : Part::none;
}

void OperationsCardList::press(int row, Part part) {
    // A click outside the rows arrives here with row -1 and stops.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    // The card is fetched afresh, so the busy and deletable flags are those at the time of the
    // press.
    const OperationsCard card = model_->card(row);
    switch (part) {
        case Part::action:
            if (!card.actionText.isEmpty() && !card.actionBusy) {
                emit actionPressed(row);
            }
            return;
        case Part::remove:
            if (card.deletable) {
                emit deletePressed(row);
            }
            return;
        case Part::card:
            emit cardActivated(row);
            return;
        case Part::none:
            return;
    }
}

void OperationsCardList::mouseReleaseEvent(QMouseEvent* event) {
    // The base class finishes its own handling before a signal is sent, since a receiver may
    // change the list. The release position decides the part, not the place where the button went
    // down.
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    int row = -1;
    const Part part = partAt(event->position().toPoint(), &row);
    press(row, part);
}

}  // namespace nelvo
