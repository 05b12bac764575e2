/*
 * Draws the customer list as cards of one fixed height and reports which row was clicked. The
 * model keeps a shared index plus a list of positions in it, so a row number is turned into a
 * position first and then into the customer's record. The delegate skips the generic data roles
 * and asks the model for the record directly while painting. The view ties the two together, fixes
 * the row height and turns clicks into row numbers.
 */
#include "features/customers/presentation/widgets/customer_list_view.h"

#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_contact_text.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QPainter>

namespace nelvo {

void CustomerListModel::setContent(std::shared_ptr<const CustomerPageIndex> index,
                                   std::vector<std::uint32_t> positions) {
    // Index and positions are swapped inside one reset, so a view can't read new positions against
    // the old index. Row numbers held from before the call may then mean other customers.
    beginResetModel();
    index_ = std::move(index);
    positions_ = std::move(positions);
    endResetModel();
}

int CustomerListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(positions_.size());
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const {
    const CustomerDirectoryEntry* e = entry(index.row());
    if (!e) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QString::fromStdString(e->name);
    }
    return {};
}

const CustomerDirectoryEntry* CustomerListModel::entry(int row) const {
    // Covers a model with no content yet and the row -1 of an invalid model index. Only the row is
    // checked here; the stored position goes to the index as it is, so positions must belong to
    // the index they were set with.
    if (!index_ || row < 0 || std::size_t(row) >= positions_.size()) {
        return nullptr;
    }
    return &index_->at(positions_[std::size_t(row)]);
}

const CustomerPageExtra* CustomerListModel::extra(int row) const {
    // These are the same checks as in entry(), so a row that has an entry also gets a non-null
    // extra.
    if (!index_ || row < 0 || std::size_t(row) >= positions_.size()) {
        return nullptr;
    }
    return &index_->extra(positions_[std::size_t(row)]);
}

namespace {

// A rounded chip with its text; returns its width.
int paintChip(QPainter& p, int x, int y, const QString& text, const QColor& fill, const QColor& ink,
              bool rightToLeft) {
    const QFontMetrics metrics(p.font());
    const int width = metrics.horizontalAdvance(text) + 16;
    // In right-to-left layouts x is the chip's right edge and the chip grows leftwards from it.
    const QRect rect(rightToLeft ? x - width : x, y, width, 22);
    paintCard(p, rect, CardLook{fill, Qt::transparent, 11, 0});
    p.setPen(ink);
    p.drawText(rect, Qt::AlignCenter, text);
    return width;
}

}  // namespace

void CustomerCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The cast gives null for any other model class, a proxy included, and then the row stays
    // blank.
    const auto* model = qobject_cast<const CustomerListModel*>(index.model());
    const CustomerDirectoryEntry* e = model ? model->entry(index.row()) : nullptr;
    if (!e) {
        return;
    }
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const AppLocalizations& t = localizationsOf(option.widget);
    const bool rtl = option.direction == Qt::RightToLeft;
    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(16, 4, -16, -4);
    const bool hovered = option.state & QStyle::State_MouseOver;
    paintCustomersCard(p, card, hovered ? QColor::fromRgba(tokens.brand) : QColor());

    // Avatar at the start edge.
    const int avatarSize = 40;
    const QRect avatar(rtl ? card.right() - 14 - avatarSize : card.left() + 14, card.top() + 14, avatarSize,
                       avatarSize);
    paintCard(p, avatar, CardLook{QColor::fromRgba(tokens.brandSoft), Qt::transparent, avatarSize / 2.0, 0});
    QFont font = option.font;
    font.setBold(true);
    font = scaledFont(font, 1.1);
    p.setFont(font);
    p.setPen(QColor::fromRgba(tokens.brand));
    p.drawText(avatar, Qt::AlignCenter, customerInitial(e->name));

    // 68 pixels: 14 of margin, the 40 of the avatar and a gap of 14.
    const int textStart = avatarSize + 28;
    const int chevronSpace = 36;
    const QRect textArea =
        card.adjusted(rtl ? chevronSpace : textStart, 12, rtl ? -textStart : -chevronSpace, -10);
    // AlignAbsolute stops Qt from mirroring left and right again, as the side is already chosen
    // here.
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
    p.setPen(QColor::fromRgba(tokens.textPrimary));
    font = option.font;
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics nameMetrics(font);
    p.drawText(QRect(textArea.left(), textArea.top(), textArea.width(), 22), align,
               nameMetrics.elidedText(QString::fromStdString(e->name), Qt::ElideRight, textArea.width()));
    font.setBold(false);
    p.setFont(font);
    const QString line = customerCodeAndPhoneLine(e->customerCode, e->phone);
    p.setPen(QColor::fromRgba(tokens.textSecondary));
    p.drawText(QRect(textArea.left(), textArea.top() + 22, textArea.width(), 20), align,
               QFontMetrics(font).elidedText(line, Qt::ElideRight, textArea.width()));

    QFont chipFont = option.font;
    chipFont = scaledFont(chipFont, 0.9);
    p.setFont(chipFont);
    int x = rtl ? textArea.right() : textArea.left();
    // The chips start 58 pixels below the card's top (12 + 46) and end at 80, inside its 88 pixels
    // (96 less 4 above and below).
    const int y = textArea.top() + 46;
    const auto chip = [&](const QString& label, std::int64_t minor, QRgb fill, QRgb ink) {
        const int w = paintChip(p, x, y, label + QStringLiteral(": ") + customersMoney(format_, minor),
                                QColor::fromRgba(fill), QColor::fromRgba(ink), rtl);
        // Moves x past the chip and a 6 pixel gap: a 50 pixel label makes a 66 pixel chip, so the
        // next starts 72 further on.
        x += rtl ? -(w + 6) : (w + 6);
    };
    chip(t.checkoutPrepaid(), e->prepaidBalanceMinor, tokens.successSoft, tokens.success);
    if (wide_) {
        chip(t.customersDebt(), e->debtBalanceMinor, tokens.dangerSoft, tokens.danger);
        // extra() needs no null check, since entry() already succeeded for this row.
        chip(t.customersLimit(), model->extra(index.row())->creditLimitMinor, tokens.surfaceAlt,
             tokens.textSecondary);
    }

    // The chevron points along the reading direction.
    const QRect chevron(rtl ? card.left() + 8 : card.right() - 28, card.center().y() - 10, 20, 20);
    const QIcon icon = nelvoIcon(rtl ? NelvoIconName::chevronLeft : NelvoIconName::chevronRight);
    icon.paint(&p, chevron);
    p.restore();
}

QSize CustomerCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Must match the height given to setRowHeight() in the view's constructor, or cards and row
    // places would disagree.
    return QSize(option.rect.width(), kCustomerCardHeight);
}

CustomerListView::CustomerListView(QWidget* parent)
    : UniformRowListView(parent), delegate_(new CustomerCardDelegate(this)) {
    setObjectName(QStringLiteral("customersList"));
    // The view doesn't take ownership of a delegate; this one is freed as the view's child.
    setItemDelegate(delegate_);
    setRowHeight(kCustomerCardHeight);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit customerActivated(index.row()); });
}

}  // namespace nelvo
