/*
 * Shows the debt page's customers as painted cards in a list and turns clicks on them into
 * signals. The model maps each row through a list of positions into one shared customer list. The
 * delegate asks debtCardView what to show and debtCardGeometry where, and the section painters
 * draw it; no widget exists per card. On mouse release the view computes the same geometry again
 * to learn which painted button was hit. Row heights come from cardHeight, so it, debtCardGeometry
 * and the painters have to agree.
 */
#include "features/customers/presentation/widgets/debt_customer_list_view.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_contact_text.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/customers/presentation/widgets/debt_card_view.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {

// Each entry of `positions` is a row and indexes into `list`. The two belong together and are
// swapped inside one reset, so that views don't read new positions against the old list.
void DebtCustomerListModel::setContent(std::shared_ptr<const DebtCustomerList> list,
                                       std::vector<std::uint32_t> positions) {
    beginResetModel();
    list_ = std::move(list);
    positions_ = std::move(positions);
    endResetModel();
}

int DebtCustomerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(positions_.size());
}

QVariant DebtCustomerListModel::data(const QModelIndex& index, int role) const {
    const PosCustomer* c = customer(index.row());
    // AccessibleTextRole gives the name to assistive tools, which cannot read a painted card.
    if (c && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        return QString::fromStdString(c->name);
    }
    return {};
}

// Null without a list or for a row out of range, including the -1 of an invalid index, which
// callers rely on. The pointer leads into the list the model holds, so don't keep it past the next
// setContent.
const PosCustomer* DebtCustomerListModel::customer(int row) const {
    if (!list_ || row < 0 || std::size_t(row) >= positions_.size()) {
        return nullptr;
    }
    return &list_->at(positions_[std::size_t(row)]);
}

bool DebtCustomerListModel::overdue(int row) const {
    return list_ && row >= 0 && std::size_t(row) < positions_.size() &&
           list_->overdue(positions_[std::size_t(row)]);
}

namespace {

constexpr int kPad = 14;
constexpr int kHeadHeight = 44;
constexpr int kTilesHeight = 56;
constexpr int kUtilHeight = 26;
constexpr int kDueHeight = 24;
constexpr int kPayHeight = 36;

// Sums the strips debtCardGeometry lays out, under the same conditions. The shortest card is 14 +
// 44 + 10 + 56 + 14 = 138 pixels; a credit limit, a due line and a pay button add 26, 24 and 44,
// which makes 232 at most.
int cardHeight(const PosCustomer& c, bool mayManage) {
    int h = kPad + kHeadHeight + 10 + kTilesHeight + kPad;
    if (c.creditLimitMinor > 0) {
        h += kUtilHeight;
    }
    if (c.debtDueDate || c.creditDays) {
        h += kDueHeight;
    }
    if (mayManage && c.debtBalanceMinor > 0) {
        h += kPayHeight + 8;
    }
    return h;
}

QRect span(const QRect& inner, int top, int height) {
    return QRect(inner.left(), top, inner.width(), height);
}

}  // namespace

// The one source of positions for both painting and hit testing, so the drawn buttons and the
// clickable areas can't drift apart. It works in the coordinates of `row`. A button that doesn't
// apply stays a null rectangle, which contains no point.
DebtCardGeometry debtCardGeometry(const QRect& row, const PosCustomer& c, bool mayManage, bool rtl) {
    DebtCardGeometry g;
    // Margins of 16 pixels at the sides and 6 above; the 6 below come from the 12 that sizeHint
    // adds.
    g.card = QRect(row.left() + 16, row.top() + 6, row.width() - 32, cardHeight(c, mayManage));
    const QRect inner = g.card.adjusted(kPad, kPad, -kPad, -kPad);
    if (mayManage) {
        g.menuButton = QRect(rtl ? inner.left() : inner.right() - 32, inner.top() + 6, 32, 32);
    }
    int y = inner.top() + kHeadHeight + 10;
    g.tilesTop = y;
    y += kTilesHeight;
    if (c.creditLimitMinor > 0) {
        g.utilTop = y + 6;
        y += kUtilHeight;
    }
    if (c.debtDueDate || c.creditDays) {
        g.dueTop = y + 4;
        y += kDueHeight;
    }
    if (mayManage && c.debtBalanceMinor > 0) {
        g.payButton = span(inner, y + 8, kPayHeight);
    }
    return g;
}

namespace {

// What every section of one card paints with.
struct CardPainter {
    // References, so a CardPainter must not outlive the paint call. The delegate fills the fields
    // by position, which ties their order to that initialiser.
    QPainter& p;
    const NelvoThemeTokens& tokens;
    QRect inner;
    bool rtl = false;
    Qt::Alignment start;
    Qt::Alignment end;
    QFont base;
    QFont bold;
    QFont small;

    QColor ink(const std::optional<DebtTone>& tone) const {
        return tone ? debtToneColor(*tone) : QColor::fromRgba(tokens.textPrimary);
    }
    QColor secondary() const { return QColor::fromRgba(tokens.textSecondary); }
};

// Avatar, name, status badge, code and phone.
void paintHead(CardPainter& cp, const DebtCardView& view, bool mayManage) {
    QPainter& p = cp.p;
    const QColor tone = debtToneColor(view.tone);
    const QRect& inner = cp.inner;
    const QRect avatar(cp.rtl ? inner.right() - 40 : inner.left(), inner.top() + 2, 40, 40);
    QColor avatarFill = tone;
    avatarFill.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(avatarFill);
    p.drawEllipse(avatar);
    p.setFont(cp.bold);
    p.setPen(tone);
    p.drawText(avatar, Qt::AlignCenter, view.initial);

    const int badgeWidth = QFontMetrics(cp.small).horizontalAdvance(view.badge) + 16;
    // The 32 pixel menu button plus 8 of space. The 52 on the other side is the 40 pixel avatar
    // plus 12.
    const int menuSpace = mayManage ? 40 : 0;
    const QRect text = inner.adjusted(cp.rtl ? menuSpace : 52, 0, cp.rtl ? -52 : -menuSpace, 0);
    // The badge's width is reserved first and the name gets the rest, but at least 40: 300 pixels
    // of text with a 76 pixel badge leave 216.
    const int nameWidth = std::max(40, text.width() - badgeWidth - 8);
    p.setFont(cp.bold);
    p.setPen(QColor::fromRgba(cp.tokens.textPrimary));
    const QString name = QFontMetrics(cp.bold).elidedText(view.name, Qt::ElideRight, nameWidth);
    // The badge follows the name as drawn, not the space set aside for it: a 120 pixel name puts
    // the badge 128 pixels in.
    const int drawnName = QFontMetrics(cp.bold).horizontalAdvance(name);
    const QRect nameRect(cp.rtl ? text.right() - nameWidth : text.left(), text.top(), nameWidth, 22);
    p.drawText(nameRect, cp.start, name);
    const QRect badgeRect(
        cp.rtl ? nameRect.right() - drawnName - 8 - badgeWidth : nameRect.left() + drawnName + 8,
        text.top() + 1, badgeWidth, 20);
    QColor badgeFill = tone;
    badgeFill.setAlphaF(0.14);
    QPainterPath badgePath;
    badgePath.addRoundedRect(badgeRect, 10, 10);
    p.fillPath(badgePath, badgeFill);
    p.setFont(cp.small);
    p.setPen(tone);
    p.drawText(badgeRect, Qt::AlignCenter, view.badge);

    p.setFont(cp.base);
    p.setPen(cp.secondary());
    p.drawText(QRect(text.left(), text.top() + 22, text.width(), 20), cp.start,
               QFontMetrics(cp.base).elidedText(view.codeAndPhone, Qt::ElideRight, text.width()));
}

// The menu's three dots.
void paintMenuDots(CardPainter& cp, const QRect& button) {
    cp.p.setPen(Qt::NoPen);
    cp.p.setBrush(cp.secondary());
    const QPoint centre = button.center();
    for (int i = -1; i <= 1; ++i) {
        cp.p.drawEllipse(QPoint(centre.x(), centre.y() + i * 6), 2, 2);
    }
}

// Debt, prepaid and net balance tiles.
void paintTiles(CardPainter& cp, const DebtCardView& view, int top) {
    QPainter& p = cp.p;
    // Two 8 pixel gaps come off before the split: 316 pixels inside give three tiles of 100 at
    // offsets 0, 108 and 216. A remainder of the division stays empty at the end.
    const int tileWidth = (cp.inner.width() - 16) / 3;
    for (int i = 0; i < 3; ++i) {
        const DebtCardView::Tile& tile = view.tiles[std::size_t(i)];
        const int offset = i * (tileWidth + 8);
        const QRect box(cp.rtl ? cp.inner.right() - offset - tileWidth : cp.inner.left() + offset, top,
                        tileWidth, kTilesHeight);
        QPainterPath path;
        path.addRoundedRect(box, 10, 10);
        p.fillPath(path, QColor::fromRgba(cp.tokens.surfaceAlt));
        p.setFont(cp.small);
        p.setPen(cp.secondary());
        p.drawText(box.adjusted(10, 6, -10, -30), cp.start, tile.label);
        p.setFont(cp.bold);
        p.setPen(cp.ink(tile.tone));
        p.drawText(box.adjusted(10, 24, -10, -6), cp.start,
                   QFontMetrics(cp.bold).elidedText(tile.value, Qt::ElideRight, box.width() - 20));
    }
}

// How much of the credit limit is used: a bar and its percentage.
void paintUtilization(CardPainter& cp, const DebtCardView::Utilization& u, int top) {
    QPainter& p = cp.p;
    const QColor ink = debtToneColor(u.tone);
    const int labelWidth = 48;
    const QRect& inner = cp.inner;
    const QRect track(cp.rtl ? inner.left() + labelWidth : inner.left(), top + 6, inner.width() - labelWidth,
                      8);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, 4, 4);
    p.fillPath(trackPath, QColor::fromRgba(cp.tokens.surfaceAlt));
    // `fraction` has to lie within 0 to 1, as nothing here limits it: 0.5 of a 252 pixel track
    // fills 126.
    const int filled = int(track.width() * u.fraction);
    QPainterPath fill;
    fill.addRoundedRect(QRect(cp.rtl ? track.right() - filled : track.left(), track.top(), filled, 8), 4, 4);
    p.fillPath(fill, ink);
    p.setFont(cp.small);
    p.setPen(ink);
    p.drawText(QRect(cp.rtl ? inner.left() : inner.right() - labelWidth, top, labelWidth, 20), cp.end,
               u.percent);
}

// The due date (and whether it passed) at the start, the credit days at the end.
void paintDue(CardPainter& cp, const DebtCardView& view, int top) {
    QPainter& p = cp.p;
    const QColor danger = debtToneColor(DebtTone::danger);
    const QRect row(cp.inner.left(), top, cp.inner.width(), 20);
    if (view.due) {
        QFont font = cp.base;
        font.setBold(view.overdue);
        p.setFont(font);
        p.setPen(view.overdue ? danger : cp.secondary());
        const QRect icon(cp.rtl ? row.right() - 16 : row.left(), row.top() + 2, 16, 16);
        nelvoIcon(NelvoIconName::calendar).paint(&p, icon);
        const QRect dueRect = row.adjusted(cp.rtl ? 0 : 22, 0, cp.rtl ? -22 : 0, 0);
        p.drawText(dueRect, cp.start, *view.due);
        if (view.overdueNote) {
            // Measured with the font the date was drawn in, since bold text is wider and the note
            // could otherwise run into it. The note keeps the danger pen set above, because
            // debtCardView sets it only for overdue customers.
            const int w = QFontMetrics(font).horizontalAdvance(*view.due) + 8;
            p.setFont(cp.small);
            p.drawText(dueRect.adjusted(cp.rtl ? 0 : w, 0, cp.rtl ? -w : 0, 0), cp.start, *view.overdueNote);
        }
    }
    if (view.creditDays) {
        p.setFont(cp.base);
        p.setPen(cp.secondary());
        p.drawText(row, cp.end, *view.creditDays);
    }
}

void paintPayButton(CardPainter& cp, const QString& label, const QRect& button) {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    cp.p.setPen(QPen(debtToneColor(DebtTone::success), 1.2));
    // The menu dots leave a brush set, and drawPath would fill the outline with it. The label
    // below reuses the outline's pen colour.
    cp.p.setBrush(Qt::NoBrush);
    cp.p.drawPath(outline);
    cp.p.setFont(cp.bold);
    cp.p.drawText(button, Qt::AlignCenter, label);
}

}  // namespace

void DebtCustomerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const auto* model = qobject_cast<const DebtCustomerListModel*>(index.model());
    // Another model type or a bad row gives null: nothing is painted here, and sizeHint answers
    // with height 0.
    const PosCustomer* c = model ? model->customer(index.row()) : nullptr;
    if (!c) {
        return;
    }
    const bool overdue = model->overdue(index.row());
    const DebtCardView view = debtCardView(localizationsOf(option.widget), format_, *c, overdue);
    const bool rtl = option.direction == Qt::RightToLeft;
    const DebtCardGeometry g = debtCardGeometry(option.rect, *c, mayManage_, rtl);

    // The view uses the same painter for the next row, so the pen, brush, font and hints changed
    // below have to be put back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor danger = debtToneColor(DebtTone::danger);
    paintCustomersCard(*painter, g.card, overdue ? danger : QColor(), overdue ? 1.5 : 1.0);
    CardPainter cp{*painter,
                   NelvoTheme::current().tokens,
                   g.card.adjusted(kPad, kPad, -kPad, -kPad),
                   rtl,
                   (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute,
                   (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                   option.font,
                   option.font,
                   scaledFont(option.font, 0.85)};
    // Both fonts start as copies of the item's font. The strips measure text with them as well as
    // draw, so they must be final before the first strip.
    cp.bold.setBold(true);
    cp.small.setBold(true);

    paintHead(cp, view, mayManage_);
    if (mayManage_) {
        paintMenuDots(cp, g.menuButton);
    }
    paintTiles(cp, view, g.tilesTop);
    if (g.utilTop >= 0 && view.utilization) {
        paintUtilization(cp, *view.utilization, g.utilTop);
    }
    if (g.dueTop >= 0) {
        paintDue(cp, view, g.dueTop);
    }
    if (!g.payButton.isNull()) {
        paintPayButton(cp, view.payLabel, g.payButton);
    }
    painter->restore();
}

QSize DebtCustomerCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const DebtCustomerListModel*>(index.model());
    const PosCustomer* c = model ? model->customer(index.row()) : nullptr;
    // The 12 covers the margins above and below the card, so the shortest card takes a 150 pixel
    // row. The height also depends on mayManage_, through the pay button.
    return QSize(option.rect.width(), c ? cardHeight(*c, mayManage_) + 12 : 0);
}

DebtCustomerListView::DebtCustomerListView(QWidget* parent)
    : QListView(parent), delegate_(new DebtCustomerCardDelegate(this)) {
    setObjectName(QStringLiteral("debtCustomerList"));
    // setItemDelegate does not take ownership; the delegate is deleted as a child of this view.
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    // Scrolling per item would jump by a whole card, 138 pixels or more.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The cards differ in height: laid out a batch at a time, so a new order of 50,000 customers
    // paints its first screen at once and the rest follows between events.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

// The buttons are only painted, so clicks are resolved here, after the base class has handled the
// event. A release outside the rows gives an invalid index, whose row -1 the model answers with
// null.
void DebtCustomerListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const auto* list = qobject_cast<const DebtCustomerListModel*>(model());
    const PosCustomer* c = list ? list->customer(index.row()) : nullptr;
    if (!c || event->button() != Qt::LeftButton) {
        return;
    }
    // visualRect is the rectangle the delegate paints the row in; with the same flag and direction
    // the areas match what is on screen.
    const DebtCardGeometry g =
        debtCardGeometry(visualRect(index), *c, delegate_->mayManage(), layoutDirection() == Qt::RightToLeft);
    const QPoint at = event->position().toPoint();
    if (g.menuButton.contains(at)) {
        // The geometry is in viewport coordinates, so the viewport and not the list maps the
        // menu's corner to the screen.
        emit menuRequested(index.row(), viewport()->mapToGlobal(g.menuButton.bottomLeft()));
    } else if (g.payButton.contains(at)) {
        emit paymentRequested(index.row());
    }
}

}  // namespace nelvo
