/*
 * Paints the supplier cards and turns clicks on them into signals. SupplierListView installs
 * SupplierCardDelegate, which asks the model for the row's record and the view for the number
 * format and the right to manage, all at paint time. The cards are drawn rather than built of
 * widgets, so a click is matched to the edit button by arithmetic: painting and hit testing both
 * go through cardRect() and editRect(), and a change of layout has to be made there to keep them
 * in step. A release on a card ends in either editRequested or supplierActivated, not both.
 */
#include "features/operations/presentation/pages/suppliers_page_list.h"

#include "core/format/number_format.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/pages/supplier_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <array>

namespace nelvo {
namespace {

// Padding inside a card, avatar diameter and edit button diameter. The avatar size is also the
// height of the card's first row, which the names and the button are placed against.
constexpr int kPad = 16;
constexpr int kAvatar = 40;
constexpr int kEditSize = 32;

// A weight of zero or less keeps the weight the text style brings; 700 makes the same style bold.
QFont styleFont(NelvoTextStyle style, int weight = -1) {
    const NelvoTheme& theme = NelvoTheme::current();
    QFont font = theme.textStyle(style).font(theme.fontFamily);
    if (weight > 0) {
        font.setWeight(QFont::Weight(weight));
    }
    return font;
}

// The row minus the gap at its bottom: a row 176 high holds a card of 164 and 12 of empty space.
QRectF cardRect(const QRect& row) {
    return QRectF(row).adjusted(0, 0, 0, -SupplierListView::kGap);
}

// The content box of a card and its first row's end edge controls: chevron, then edit button.
QRectF contentRect(const QRect& row) {
    return cardRect(row).adjusted(kPad, kPad, -kPad, -kPad);
}

// The button sits 4 inside a 20 wide strip kept for the chevron and is centred on the avatar's
// height, (40 - 32) / 2 = 4 below the content's top. With the content ending at x = 1000 left to
// right it spans 944 to 976; right to left the same distances are taken from the left edge.
QRectF editRect(const QRect& row, bool rtl) {
    const QRectF content = contentRect(row);
    const double chevron = 20;
    const double top = content.top() + (kAvatar - kEditSize) / 2.0;
    return rtl ? QRectF(content.left() + chevron + 4, top, kEditSize, kEditSize)
               : QRectF(content.right() - chevron - 4 - kEditSize, top, kEditSize, kEditSize);
}

// Draws a slanted shaft from lower left to upper right of the box's centre, two side strokes and a
// cap across the upper end. The offsets are fixed, so the pencil does not grow with the box, and
// it is not mirrored in a right-to-left layout.
void paintPencil(QPainter& p, const QRectF& box, const QColor& color) {
    p.save();
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = box.center();
    const QPointF tip(c.x() - 6, c.y() + 6);
    const QPointF back(c.x() + 5, c.y() - 5);
    p.drawLine(tip, back);
    p.drawLine(QPointF(tip.x() + 2.5, tip.y() + 0.5), QPointF(back.x() + 2, back.y() + 2));
    p.drawLine(QPointF(tip.x() - 0.5, tip.y() - 2.5), QPointF(back.x() - 2, back.y() - 2));
    p.drawLine(QPointF(back.x() - 2, back.y() - 2), QPointF(back.x() + 2, back.y() + 2));
    p.restore();
}

// Draws one supplier as a card from top to bottom: names row, contact line, stat chips.
class SupplierCardDelegate final : public QStyledItemDelegate {
public:
    // The view is the parent as well as the source of settings, so the delegate is deleted with it
    // and view_ does not outlive its target.
    explicit SupplierCardDelegate(SupplierListView* view) : QStyledItemDelegate(view), view_(view) {}

    // The same for every row, which is what lets the view set uniform item sizes. A card whose
    // height depended on its supplier would break that promise and the scroll positions with it.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {320, SupplierListView::kCardHeight + SupplierListView::kGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QPainter& p = *painter;
        // The painter is shared with the other rows, so pen, brush, font and the antialiasing hint
        // are put back by the restore() at the end.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        // The index must come straight from a SupplierListModel. With a proxy model between it and
        // the view, index.model() would be the proxy and this cast would be wrong.
        const auto* model = static_cast<const SupplierListModel*>(index.model());
        const SupplierRecord& supplier = model->supplier(index.row());
        const AppLocalizations& texts = localizationsOf(view_);
        const bool rtl = option.direction == Qt::RightToLeft;
        // Absolute: the painter would mirror a plain side again in a right-to-left view, so Latin
        // names and figures would stand on the wrong side.
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;

        // Half a pixel inwards puts the centre of the one pixel border on pixel centres, so
        // antialiasing does not smear it over two rows of pixels.
        const QRectF card = cardRect(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool hovered = option.state & QStyle::State_MouseOver;
        p.setPen(QPen(QColor::fromRgba(tokens.border), 1));
        p.setBrush(QColor::fromRgba(hovered ? tokens.surfaceMuted : tokens.surface));
        p.drawRoundedRect(card, 16, 16);
        const QRectF content = contentRect(option.rect);

        // Avatar.
        const QRectF avatar(rtl ? content.right() - kAvatar : content.left(), content.top(), kAvatar,
                            kAvatar);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(tokens.brandSoft));
        p.drawEllipse(avatar);
        p.setPen(QColor::fromRgba(tokens.brand));
        p.setFont(styleFont(NelvoTextStyle::titleMedium, 700));
        p.drawText(avatar, Qt::AlignCenter, supplierAvatarText(supplier.name));

        // Chevron at the end edge.
        p.setPen(QPen(QColor::fromRgba(tokens.textMuted), 1.6));
        const double cx = rtl ? content.left() + 6 : content.right() - 6;
        const double cy = avatar.center().y();
        // The arms open away from the end edge: left to right they start 4 to the left of the
        // point, right to left 4 to its right.
        const double d = rtl ? 4 : -4;
        p.drawLine(QPointF(cx + d, cy - 6), QPointF(cx, cy));
        p.drawLine(QPointF(cx, cy), QPointF(cx + d, cy + 6));
        // The running limit of the names: each control drawn at the end edge moves it inwards.
        // With the content ending at 1000 it starts at 972, becomes 936 after the edit button (944
        // - 8), and 868 after a badge 60 wide (936 - 60 - 8).
        double endEdge = rtl ? content.left() + 28 : content.right() - 28;
        if (view_->canManage()) {
            const QRectF edit = editRect(option.rect, rtl);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(tokens.surfaceMuted));
            p.drawEllipse(edit);
            paintPencil(p, edit, QColor::fromRgba(tokens.textSecondary));
            endEdge = rtl ? edit.right() + 8 : edit.left() - 8;
        }
        if (!supplier.isActive) {
            const QFont font = styleFont(NelvoTextStyle::labelSmall, 700);
            const QString label = texts.commonInactive();
            // The width follows the translated label, with 10 of padding on either side.
            const double w = QFontMetricsF(font).horizontalAdvance(label) + 20;
            const QRectF badge(rtl ? endEdge : endEdge - w, avatar.center().y() - 12, w, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(tokens.dangerSoft));
            p.drawRoundedRect(badge, 12, 12);
            p.setPen(QColor::fromRgba(tokens.danger));
            p.setFont(font);
            p.drawText(badge, Qt::AlignCenter, label);
            endEdge = rtl ? badge.right() + 8 : badge.left() - 8;
        }
        const double namesStart = rtl ? avatar.left() - 12 : avatar.right() + 12;
        // The names get what is left between the avatar and endEdge, so this has to come after the
        // button and the badge have claimed their room.
        const QRectF names = rtl ? QRectF(endEdge, content.top(), namesStart - endEdge, kAvatar)
                                 : QRectF(namesStart, content.top(), endEdge - namesStart, kAvatar);
        // A company name that is present but empty counts as none; the supplier's name is then
        // centred over the whole 40 instead of taking the upper 22 with the company in the 18
        // below.
        const bool company = supplier.companyName && !supplier.companyName->empty();
        const QFont nameFont = styleFont(NelvoTextStyle::titleSmall, 700);
        p.setFont(nameFont);
        p.setPen(QColor::fromRgba(tokens.textPrimary));
        const QRectF nameRect = company ? QRectF(names.left(), names.top(), names.width(), 22) : names;
        p.drawText(nameRect, start | Qt::AlignVCenter,
                   QFontMetricsF(nameFont).elidedText(QString::fromStdString(supplier.name), Qt::ElideRight,
                                                      nameRect.width()));
        if (company) {
            const QFont small = styleFont(NelvoTextStyle::bodySmall);
            p.setFont(small);
            p.setPen(QColor::fromRgba(tokens.textMuted));
            p.drawText(QRectF(names.left(), names.top() + 22, names.width(), 18), start | Qt::AlignVCenter,
                       QFontMetricsF(small).elidedText(QString::fromStdString(*supplier.companyName),
                                                       Qt::ElideRight, names.width()));
        }

        // Contact line.
        const QFont small = styleFont(NelvoTextStyle::bodySmall);
        p.setFont(small);
        p.setPen(QColor::fromRgba(tokens.textSecondary));
        // Starts 8 below the avatar and runs the full content width, since the end edge controls
        // belong to the first row only.
        const QRectF contacts(content.left(), content.top() + kAvatar + 8, content.width(), 20);
        p.drawText(contacts, start | Qt::AlignVCenter,
                   QFontMetricsF(small).elidedText(
                       supplierContactParts(supplier).join(QStringLiteral("   \u00b7   ")), Qt::ElideRight,
                       contacts.width()));

        // Three equal stat chips.
        const double chipTop = contacts.bottom() + 10;
        const double gap = 8;
        const double chipW = (content.width() - 2 * gap) / 3;
        const std::array<QString, 3> labels{texts.suppliersLinkedProducts(), texts.suppliersBalance(),
                                            texts.marketplaceOrders()};
        const std::array<QString, 3> values{QString::number(qulonglong(supplier.productLinks.size())),
                                            formatMoney(view_->format(), supplier.balance),
                                            QString::number(qlonglong(supplier.purchaseOrdersCount))};
        const QFont valueFont = styleFont(NelvoTextStyle::titleSmall, 700);
        const QFont labelFont = styleFont(NelvoTextStyle::labelSmall);
        for (int i = 0; i < 3; ++i) {
            // A content width of 316 gives chips of (316 - 16) / 3 = 100. Left to right they start
            // at 0, 108 and 216; right to left the first chip takes 216 and the order runs
            // backwards.
            const double left =
                rtl ? content.right() - (i + 1) * chipW - i * gap : content.left() + i * (chipW + gap);
            const QRectF chip(left, chipTop, chipW, content.bottom() - chipTop);
            p.setPen(QPen(QColor::fromRgba(tokens.border), 1));
            p.setBrush(QColor::fromRgba(tokens.surfaceAlt));
            p.drawRoundedRect(chip, 12, 12);
            const QRectF inner = chip.adjusted(10, 6, -10, -6);
            // Only the balance chip, index 1, turns to the warning colour, and only above zero; a
            // zero or negative balance keeps the plain text colour.
            const bool owed = i == 1 && supplier.balance > 0;
            p.setFont(valueFont);
            p.setPen(QColor::fromRgba(owed ? tokens.warning : tokens.textPrimary));
            // Value and label share the inner 42 without overlapping: the value has 42 / 2 + 2 =
            // 23 from the top, and the label begins there with the other 19.
            p.drawText(QRectF(inner.left(), inner.top(), inner.width(), inner.height() / 2 + 2),
                       start | Qt::AlignVCenter,
                       QFontMetricsF(valueFont).elidedText(values[i], Qt::ElideRight, inner.width()));
            p.setFont(labelFont);
            p.setPen(QColor::fromRgba(tokens.textMuted));
            p.drawText(QRectF(inner.left(), inner.center().y() + 2, inner.width(), inner.height() / 2 - 2),
                       start | Qt::AlignVCenter,
                       QFontMetricsF(labelFont).elidedText(labels[i], Qt::ElideRight, inner.width()));
        }
        p.restore();
    }

private:
    SupplierListView* view_;
};

}  // namespace

// A full reset, so selection or persistent indexes into the old list do not carry over. References
// handed out by supplier() die here as well, because the old records are replaced.
void SupplierListModel::setSuppliers(std::vector<SupplierRecord> suppliers) {
    beginResetModel();
    suppliers_ = std::move(suppliers);
    endResetModel();
}

// A valid parent is a row, and rows have no children in a flat list.
int SupplierListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(suppliers_.size());
}

// Serves only the name, as plain and as accessible text; the painted card takes the whole record
// through supplier() instead.
QVariant SupplierListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(suppliers_.size())) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QString::fromStdString(suppliers_[std::size_t(index.row())].name);
    }
    return {};
}

SupplierListView::SupplierListView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("suppliersList"));
    setItemDelegate(new SupplierCardDelegate(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    // Cards are opened through the signals of mouseReleaseEvent(), so no selected row is kept or
    // painted.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Moves without a pressed button are reported too, as paint() gives the card under the mouse
    // another surface.
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

// Balances are formatted while painting, so a repaint is enough and the model need not change.
void SupplierListView::setFormat(const FormatContext& format) {
    format_ = format;
    viewport()->update();
}

void SupplierListView::setCanManage(bool canManage) {
    if (canManage_ != canManage) {
        canManage_ = canManage;
        viewport()->update();
    }
}

// Gives an empty rectangle when there is no button: no right to manage, no model, or a row out of
// range. An empty rectangle contains no point, so callers can test it directly. Fractions are
// rounded outwards, so the result covers the whole drawn circle.
QRect SupplierListView::editButtonRect(int row) const {
    if (!canManage_ || !model() || row < 0 || row >= model()->rowCount()) {
        return {};
    }
    return editRect(visualRect(model()->index(row, 0)), layoutDirection() == Qt::RightToLeft).toAlignedRect();
}

void SupplierListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // indexAt() also finds a row for the gap under its card. In a first row starting at 0, a click
    // at 170 is inside the row of 176 but below the card's 164, and does nothing.
    if (!index.isValid() || !cardRect(visualRect(index)).contains(at)) {
        return;
    }
    // Tested before the card, since the button lies on it; the return keeps an edit click from
    // opening the detail too.
    if (editButtonRect(index.row()).contains(at)) {
        emit editRequested(index.row());
        return;
    }
    emit supplierActivated(index.row());
}

}  // namespace nelvo
