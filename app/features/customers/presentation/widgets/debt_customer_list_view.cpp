#include "features/customers/presentation/widgets/debt_customer_list_view.h"

#include "core/format/date_time_format.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_contact_text.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {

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
    if (c && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        return QString::fromStdString(c->name);
    }
    return {};
}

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

DebtCardGeometry debtCardGeometry(const QRect& row, const PosCustomer& c, bool mayManage, bool rtl) {
    DebtCardGeometry g;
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

void DebtCustomerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const auto* model = qobject_cast<const DebtCustomerListModel*>(index.model());
    const PosCustomer* c = model ? model->customer(index.row()) : nullptr;
    if (!c) {
        return;
    }
    const bool overdue = model->overdue(index.row());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const AppLocalizations& t = localizationsOf(option.widget);
    const bool rtl = option.direction == Qt::RightToLeft;
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
    const Qt::Alignment end = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    const DebtCardGeometry g = debtCardGeometry(option.rect, *c, mayManage_, rtl);
    const QColor danger = debtToneColor(DebtTone::danger);
    const QColor success = debtToneColor(DebtTone::success);
    const QColor warning = debtToneColor(DebtTone::warning);
    const QColor tone = overdue ? danger : (c->debtBalanceMinor <= 0 ? success : warning);

    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    paintCustomersCard(p, g.card, overdue ? danger : QColor(), overdue ? 1.5 : 1.0);
    const QRect inner = g.card.adjusted(kPad, kPad, -kPad, -kPad);

    // Avatar, name, status badge, code and phone.
    const QRect avatar(rtl ? inner.right() - 40 : inner.left(), inner.top() + 2, 40, 40);
    QColor avatarFill = tone;
    avatarFill.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(avatarFill);
    p.drawEllipse(avatar);
    QFont bold = option.font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(tone);
    p.drawText(avatar, Qt::AlignCenter, customerInitial(c->name));

    const QString badge =
        overdue ? t.customersDebtmanagementOverdue()
                : (c->debtBalanceMinor > 0 ? t.customersDebtmanagementInDebt2() : t.commonClear());
    QFont small = option.font;
    small = scaledFont(small, 0.85);
    small.setBold(true);
    const int badgeWidth = QFontMetrics(small).horizontalAdvance(badge) + 16;
    const int menuSpace = mayManage_ ? 40 : 0;
    const QRect text = inner.adjusted(rtl ? menuSpace : 52, 0, rtl ? -52 : -menuSpace, 0);
    const int nameWidth = std::max(40, text.width() - badgeWidth - 8);
    p.setFont(bold);
    p.setPen(QColor::fromRgba(tokens.textPrimary));
    const QString name =
        QFontMetrics(bold).elidedText(QString::fromStdString(c->name), Qt::ElideRight, nameWidth);
    const int drawnName = QFontMetrics(bold).horizontalAdvance(name);
    const QRect nameRect(rtl ? text.right() - nameWidth : text.left(), text.top(), nameWidth, 22);
    p.drawText(nameRect, start, name);
    const QRect badgeRect(
        rtl ? nameRect.right() - drawnName - 8 - badgeWidth : nameRect.left() + drawnName + 8, text.top() + 1,
        badgeWidth, 20);
    QColor badgeFill = tone;
    badgeFill.setAlphaF(0.14);
    QPainterPath badgePath;
    badgePath.addRoundedRect(badgeRect, 10, 10);
    p.fillPath(badgePath, badgeFill);
    p.setFont(small);
    p.setPen(tone);
    p.drawText(badgeRect, Qt::AlignCenter, badge);

    const QString line = customerCodeAndPhoneLine(c->customerCode, c->phone, u"  \u00b7  ");
    p.setFont(option.font);
    p.setPen(QColor::fromRgba(tokens.textSecondary));
    p.drawText(QRect(text.left(), text.top() + 22, text.width(), 20), start,
               QFontMetrics(option.font).elidedText(line, Qt::ElideRight, text.width()));

    if (mayManage_) {
        // The menu's three dots.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(tokens.textSecondary));
        const QPoint centre = g.menuButton.center();
        for (int i = -1; i <= 1; ++i) {
            p.drawEllipse(QPoint(centre.x(), centre.y() + i * 6), 2, 2);
        }
    }

    // Debt, prepaid and net balance tiles.
    const int tileWidth = (inner.width() - 16) / 3;
    const std::int64_t net = c->netBalanceMinor;
    const QString netText =
        (net < 0 ? QStringLiteral("-") : QString()) + customersMoney(format_, net < 0 ? -net : net);
    struct Tile {
        QString label;
        QString value;
        QColor ink;
    };
    const QColor neutral = QColor::fromRgba(tokens.textPrimary);
    const std::array<Tile, 3> tiles{
        Tile{t.customersDebt(), customersMoney(format_, c->debtBalanceMinor),
             c->debtBalanceMinor > 0 ? danger : neutral},
        Tile{t.checkoutPrepaid(), customersMoney(format_, c->prepaidBalanceMinor),
             c->prepaidBalanceMinor > 0 ? success : neutral},
        Tile{t.customersNetBalance(), netText, net < 0 ? danger : (net > 0 ? success : neutral)}};
    for (int i = 0; i < 3; ++i) {
        const int offset = i * (tileWidth + 8);
        const QRect tile(rtl ? inner.right() - offset - tileWidth : inner.left() + offset, g.tilesTop,
                         tileWidth, kTilesHeight);
        QPainterPath path;
        path.addRoundedRect(tile, 10, 10);
        p.fillPath(path, QColor::fromRgba(tokens.surfaceAlt));
        p.setFont(small);
        p.setPen(QColor::fromRgba(tokens.textSecondary));
        p.drawText(tile.adjusted(10, 6, -10, -30), start, tiles[std::size_t(i)].label);
        p.setFont(bold);
        p.setPen(tiles[std::size_t(i)].ink);
        p.drawText(
            tile.adjusted(10, 24, -10, -6), start,
            QFontMetrics(bold).elidedText(tiles[std::size_t(i)].value, Qt::ElideRight, tile.width() - 20));
    }

    if (g.utilTop >= 0) {
        const double u = debtCardUtilization(*c);
        const QColor ink = debtToneColor(debtUtilizationTone(u));
        const QString percent = QString::fromStdString(debtUtilizationPercentText(u));
        const int labelWidth = 48;
        const QRect track(rtl ? inner.left() + labelWidth : inner.left(), g.utilTop + 6,
                          inner.width() - labelWidth, 8);
        QPainterPath trackPath;
        trackPath.addRoundedRect(track, 4, 4);
        p.fillPath(trackPath, QColor::fromRgba(tokens.surfaceAlt));
        const int filled = int(track.width() * u);
        QPainterPath fill;
        fill.addRoundedRect(QRect(rtl ? track.right() - filled : track.left(), track.top(), filled, 8), 4, 4);
        p.fillPath(fill, ink);
        p.setFont(small);
        p.setPen(ink);
        p.drawText(QRect(rtl ? inner.left() : inner.right() - labelWidth, g.utilTop, labelWidth, 20), end,
                   percent);
    }

    if (g.dueTop >= 0) {
        const QRect row(inner.left(), g.dueTop, inner.width(), 20);
        if (c->debtDueDate) {
            QString due = formatDateTime(format_, c->debtDueDate, false);
            QFont font = option.font;
            font.setBold(overdue);
            p.setFont(font);
            p.setPen(overdue ? danger : QColor::fromRgba(tokens.textSecondary));
            const QRect icon(rtl ? row.right() - 16 : row.left(), row.top() + 2, 16, 16);
            nelvoIcon(NelvoIconName::calendar).paint(&p, icon);
            const QRect dueRect = row.adjusted(rtl ? 0 : 22, 0, rtl ? -22 : 0, 0);
            p.drawText(dueRect, start, due);
            if (overdue) {
                const int w = QFontMetrics(font).horizontalAdvance(due) + 8;
                p.setFont(small);
                p.drawText(dueRect.adjusted(rtl ? 0 : w, 0, rtl ? -w : 0, 0), start,
                           t.customersDebtmanagementOverdue2());
            }
        }
        if (c->creditDays) {
            p.setFont(option.font);
            p.setPen(QColor::fromRgba(tokens.textSecondary));
            p.drawText(row, end, t.customersDebtmanagementValueDCredit(*c->creditDays));
        }
    }

    if (!g.payButton.isNull()) {
        QPainterPath button;
        button.addRoundedRect(QRectF(g.payButton).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.setPen(QPen(success, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(button);
        p.setFont(bold);
        p.drawText(g.payButton, Qt::AlignCenter, t.customersDebtmanagementRecordPayment2());
    }
    p.restore();
}

QSize DebtCustomerCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const DebtCustomerListModel*>(index.model());
    const PosCustomer* c = model ? model->customer(index.row()) : nullptr;
    return QSize(option.rect.width(), c ? cardHeight(*c, mayManage_) + 12 : 0);
}

DebtCustomerListView::DebtCustomerListView(QWidget* parent)
    : QListView(parent), delegate_(new DebtCustomerCardDelegate(this)) {
    setObjectName(QStringLiteral("debtCustomerList"));
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The cards differ in height: laid out a batch at a time, so a new order of 50,000 customers
    // paints its first screen at once and the rest follows between events.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void DebtCustomerListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const auto* list = qobject_cast<const DebtCustomerListModel*>(model());
    const PosCustomer* c = list ? list->customer(index.row()) : nullptr;
    if (!c || event->button() != Qt::LeftButton) {
        return;
    }
    const DebtCardGeometry g =
        debtCardGeometry(visualRect(index), *c, delegate_->mayManage(), layoutDirection() == Qt::RightToLeft);
    const QPoint at = event->position().toPoint();
    if (g.menuButton.contains(at)) {
        emit menuRequested(index.row(), viewport()->mapToGlobal(g.menuButton.bottomLeft()));
    } else if (g.payButton.contains(at)) {
        emit paymentRequested(index.row());
    }
}

}  // namespace nelvo
