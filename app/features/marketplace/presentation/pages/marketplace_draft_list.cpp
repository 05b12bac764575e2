/*
 * Shows drafts as painted rows with an open and a remove button, and turns left releases on those
 * buttons into signals. setDrafts keeps the shared records and gives the string model one text per
 * draft, with title and subtitle split by a line break that the delegate takes apart again.
 * geometryOf supplies the button rectangles to both the delegate and buttonAt, so drawing and hit
 * test agree. A release runs through buttonAt to press, which checks the row against the records
 * before it emits.
 */
#include "features/marketplace/presentation/pages/marketplace_draft_list.h"

#include "design_system/display/painted_start_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace nelvo {
namespace {

constexpr int kRowHeight = 64;
constexpr int kGap = 8;
constexpr int kButton = 32;

// fromRgba keeps the alpha held in the value; the QColor constructor that takes a QRgb would drop
// it.
QColor rgb(QRgb value) {
    return QColor::fromRgba(value);
}

// The two buttons of a row, open first from the start edge's side of the pair.
struct DraftRowGeometry {
    QRect card;
    QRect open;
    QRect remove;
};

// Places `remove` at the card's outer end and `open` next to it towards the text, and swaps sides
// for right-to-left. In a row 72 high the card is 64, so the buttons start 16 below its top.
DraftRowGeometry geometryOf(const QRect& row, bool rtl) {
    DraftRowGeometry g;
    g.card = row.adjusted(0, 0, 0, -kGap);
    const int top = g.card.top() + (g.card.height() - kButton) / 2;
    if (rtl) {
        g.remove = QRect(g.card.left() + 12, top, kButton, kButton);
        g.open = QRect(g.remove.right() + 8, top, kButton, kButton);
    } else {
        // QRect::right() is the last pixel inside, hence the + 1. A card from 0 to 399 puts
        // `remove` at 356 to 387 with 12 px free after it, and `open` at 316 to 347 with 8 px
        // between them.
        g.remove = QRect(g.card.right() - 12 - kButton + 1, top, kButton, kButton);
        g.open = QRect(g.remove.left() - 8 - kButton, top, kButton, kButton);
    }
    return g;
}

// Adds no signals or slots and so needs no Q_OBJECT, which lets it stay private to this source
// file.
class DraftDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The height is the same for every index; setUniformItemSizes in the list depends on that.
        return {option.rect.width(), kRowHeight + kGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        const bool rtl = option.direction == Qt::RightToLeft;
        const DraftRowGeometry g = geometryOf(option.rect, rtl);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter->fillPath(shape, rgb(tokens.surface));
        painter->setPen(QPen(rgb(tokens.border), 1));
        painter->drawPath(shape);
        // The text takes what the buttons leave. With the card from 0 to 399, left-to-right text
        // starts at 16 and is 316 - 28 = 288 wide, ending 12 px before `open`.
        const QRect text = rtl ? QRect(g.open.right() + 12, g.card.top() + 10,
                                       g.card.right() - g.open.right() - 24, g.card.height() - 20)
                               : QRect(g.card.left() + 16, g.card.top() + 10,
                                       g.open.left() - g.card.left() - 28, g.card.height() - 20);
        QFont bold = option.font;
        bold.setWeight(QFont::DemiBold);
        // The split undoes the join made in setDrafts: part 0 is the title and part 1 the
        // subtitle. value() gives an empty string for a part that is not there.
        const QStringList parts = index.data().toString().split(u'\n');
        painter->setFont(bold);
        painter->setPen(rgb(tokens.textPrimary));
        const QRect title(text.left(), text.top(), text.width(), text.height() / 2);
        paintTextAtReadingStart(*painter, title, Qt::AlignVCenter,
                                QFontMetrics(bold).elidedText(parts.value(0), Qt::ElideRight, title.width()),
                                option.direction);
        painter->setFont(option.font);
        painter->setPen(rgb(tokens.textSecondary));
        paintTextAtReadingStart(*painter, QRect(text.left(), title.bottom(), text.width(), text.height() / 2),
                                Qt::AlignVCenter, parts.value(1), option.direction);
        nelvoIcon(NelvoIconName::arrowForward).paint(painter, g.open.adjusted(6, 6, -6, -6));
        nelvoIcon(NelvoIconName::close).paint(painter, g.remove.adjusted(6, 6, -6, -6));
        painter->restore();
    }
};

}  // namespace

MarketplaceDraftList::MarketplaceDraftList(QWidget* parent)
    : QListView(parent), model_(new QStringListModel(this)) {
    setObjectName(QStringLiteral("marketplaceDraftList"));
    setModel(model_);
    setItemDelegate(new DraftDelegate(this));
    // Lets the view measure one row and use the result for all, which holds only while sizeHint
    // ignores the index.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void MarketplaceDraftList::setDrafts(std::shared_ptr<const MarketplaceRowList<MarketplaceDraftRecord>> drafts,
                                     QStringList typeLabels) {
    // The records are replaced before the model is reset, so code that reacts to the reset and
    // calls draft() already meets the new ones. A null list gives no rows.
    drafts_ = std::move(drafts);
    QStringList rows;
    if (drafts_) {
        for (std::size_t i = 0; i < drafts_->size(); ++i) {
            // A label list shorter than the drafts is allowed; value() leaves those subtitles
            // empty.
            rows << QString::fromStdString((*drafts_)[i].title) + u'\n' + typeLabels.value(int(i));
        }
    }
    model_->setStringList(rows);
}

const MarketplaceDraftRecord* MarketplaceDraftList::draft(int row) const {
    // The sign is tested before the conversion to an unsigned type. The pointer leads into the
    // list held by `drafts_`, so it should not be kept across a call to setDrafts.
    return drafts_ && row >= 0 && std::size_t(row) < drafts_->size() ? &(*drafts_)[std::size_t(row)]
                                                                     : nullptr;
}

MarketplaceDraftList::Button MarketplaceDraftList::buttonAt(const QPoint& point, int* row) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        return Button::none;
    }
    // Written as soon as a row is hit, even when the point then misses both buttons.
    if (row) {
        *row = index.row();
    }
    const DraftRowGeometry g = geometryOf(visualRect(index), layoutDirection() == Qt::RightToLeft);
    if (g.open.contains(point)) {
        return Button::open;
    }
    if (g.remove.contains(point)) {
        return Button::remove;
    }
    return Button::none;
}

void MarketplaceDraftList::press(int row, Button button) {
    // Also catches the -1 that mouseReleaseEvent passes on when no row was hit. Button::none gets
    // past this check but matches neither branch, so nothing is emitted.
    if (!draft(row)) {
        return;
    }
    if (button == Button::open) {
        emit openPressed(row);
    } else if (button == Button::remove) {
        emit deletePressed(row);
    }
}

void MarketplaceDraftList::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the event first, so the view finishes its own mouse handling before a
    // signal can lead to new rows.
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    int row = -1;
    const Button button = buttonAt(event->position().toPoint(), &row);
    press(row, button);
}

}  // namespace nelvo
