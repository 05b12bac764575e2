/*
 * Draws past sales as list cards that open and close, and lets the user choose the days to list.
 * The card delegate looks up its record by row, and one set of height constants feeds its row
 * height, painting and hit areas, so a change to one must reach the others. How far a card is open
 * comes from the transitions object, or from the expanded set when there is none; clicks leave as
 * signals carrying the row. The range sheet keeps its choice in a picker: user actions change the
 * picker, then refresh() copies its state back to the widgets. The sheet ends in accept or reject.
 */
#include "features/sale/presentation/pages/pos_page_history_widgets.h"
#include "core/format/charged_money.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/color_mix.h"
#include "design_system/theme/nelvo_theme.h"
#include "core/money/scale_minor.h"
#include "features/sale/presentation/pages/history_card_transitions.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace nelvo {
namespace {

// Free space between two cards. geometry() takes half of it off the top and half off the bottom of
// the item, so a closed item of 52 + 12 + 6 = 70 px holds a card of 64 px, which is exactly the
// header band.
constexpr int kGap = 6;
constexpr int kPad = 12;
constexpr int kHeaderHeight = 52;
// Height of one product line. paint() steps by it, while buttonRects() and openPartHeight()
// multiply it by the line count, so the lines must all stay equally tall.
constexpr int kLineHeight = 40;
constexpr int kTotalHeight = 30;
// The whole band for the buttons. The buttons themselves are 4 px shorter and start 4 px down,
// which keeps them off the total row.
constexpr int kButtonsHeight = 40;

QString money(const FormatContext& format, std::int64_t minor) {
    return formatSaleMinor(format, minor);
}

// The alpha argument replaces the alpha packed in the colour, so a call without it gives an opaque
// colour.
QColor rgba(QRgb rgb, double alpha = 1.0) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(alpha));
    return c;
}

// Reads the bytes as UTF-8, so the record's strings must be in that encoding.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Draws straight onto the card, since no button widget exists there. It leaves its own pen set on
// the painter and takes the font as it finds it, so the caller must set both around it.
void drawButton(QPainter& p, const QRect& r, const QString& label, bool filled, bool enabled) {
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    QPainterPath path;
    // The inset of half a pixel puts the 1 px outline on the middle of the pixels and keeps it
    // inside the rectangle.
    path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const double alpha = enabled ? 1.0 : 0.4;
    if (filled) {
        p.fillPath(path, rgba(colors.primary, alpha));
        p.setPen(rgba(colors.onPrimary, alpha));
    } else {
        p.setPen(QPen(rgba(colors.outline, alpha), 1));
        p.drawPath(path);
        p.setPen(rgba(colors.primary, alpha));
    }
    p.drawText(r, Qt::AlignCenter, label);
}

}  // namespace

// Width of the number pill when it shares the first line with the time. With a header of 300 and a
// time of 60 the room is 200: a number of 150 gets 166, one of 260 is held to 200 and has to be
// elided. In a very narrow header the minimum wins, even over the room left.
int historyCardNumberPillWidth(int headerWidth, int numberWidth, int timeWidth, int minimumPill) {
    // The pill's padding, the gap before the time and the room of the arrow at the end.
    const int room = headerWidth - timeWidth - 8 - 32;
    return qMax(minimumPill, qMin(numberWidth + 16, room));
}

// Takes the first number that is there: the invoice number, then the local invoice number, then
// the local sale number. An empty string counts as missing for the first two; the last is returned
// even when empty.
QString saleDisplayNumber(const PosSaleRecord& sale) {
    if (sale.invoiceNumber && !sale.invoiceNumber->empty()) {
        return text(*sale.invoiceNumber);
    }
    if (sale.localInvoiceNumber && !sale.localInvoiceNumber->empty()) {
        return text(*sale.localInvoiceNumber);
    }
    return text(sale.localSaleNumber);
}

// The formatter wants a point in time, so the day goes in as its local midnight.
QString formatHistoryDate(const FormatContext& format, const QDate& day) {
    return formatCompactDate(format, DateTime::fromQDateTime(historyLocalMidnight(day)));
}

// A range of a single day prints one date rather than the same date twice.
QString formatHistoryDateRange(const FormatContext& format, const HistoryDayRange& range) {
    if (range.first == range.last) {
        return formatHistoryDate(format, range.first);
    }
    return formatHistoryDate(format, range.first) + QStringLiteral(" - ") +
           formatHistoryDate(format, range.last);
}

// ---- card delegate

SaleHistoryCardDelegate::SaleHistoryCardDelegate(std::function<const PosSaleRecord*(int row)> saleAt,
                                                 const QSet<QString>* expanded,
                                                 const HistoryCardTransitions* transitions,
                                                 FormatContext format, QObject* parent)
    : QStyledItemDelegate(parent),
      saleAt_(std::move(saleAt)),
      expanded_(expanded),
      transitions_(transitions),
      format_(std::move(format)) {}

// The set is borrowed through a pointer, so it must outlive the delegate, and changes made to it
// count from the next call. Without a set no card is expanded.
bool SaleHistoryCardDelegate::isExpanded(const PosSaleRecord& sale) const {
    return expanded_ && expanded_->contains(text(sale.localId));
}

// How much of the open part is in view, from 0 to 1; it sets the row height. Without transitions a
// card jumps between the two ends.
double SaleHistoryCardDelegate::openShare(const PosSaleRecord& sale) const {
    return transitions_ ? transitions_->frame(text(sale.localId)).size : (isExpanded(sale) ? 1.0 : 0.0);
}

// Kept apart from the size share because the transitions give the border its own progress, as they
// do the arrow.
double SaleHistoryCardDelegate::decorationShare(const PosSaleRecord& sale) const {
    return transitions_ ? transitions_->frame(text(sale.localId)).decoration : (isExpanded(sale) ? 1.0 : 0.0);
}

double SaleHistoryCardDelegate::arrowShare(const PosSaleRecord& sale) const {
    return transitions_ ? transitions_->frame(text(sale.localId)).arrow : (isExpanded(sale) ? 1.0 : 0.0);
}

// Places both buttons as on a fully open card, whatever the card's height is now. The pair is
// always restore first, preview second; right to left swaps their places, not their order in the
// pair.
std::pair<QRect, QRect> SaleHistoryCardDelegate::buttonRects(const Geometry& g, const PosSaleRecord& sale,
                                                             bool rightToLeft) {
    // bottom() of a QRect is its last row of pixels, hence the + 1. With three lines the buttons
    // start 64 + 120 + 30 + 4 = 218 px below the card's top.
    const int top =
        g.header.bottom() + 1 + int(sale.cartSnapshot.lines.size()) * kLineHeight + kTotalHeight + 4;
    // Two side paddings and a gap of 8 px come off before halving: a card of 360 gives (360 - 24 -
    // 8) / 2 = 164 for each button.
    const int width = (g.card.width() - 2 * kPad - 8) / 2;
    const QRect first(g.card.left() + kPad, top, width, kButtonsHeight - 4);
    // right() is the last column of the first button, so + 9 leaves 8 px free between the two.
    const QRect second(first.right() + 9, top, width, kButtonsHeight - 4);
    return rightToLeft ? std::pair{second, first} : std::pair{first, second};
}

int SaleHistoryCardDelegate::openPartHeight(const PosSaleRecord& sale) {
    return int(sale.cartSnapshot.lines.size()) * kLineHeight + kTotalHeight + kButtonsHeight + kPad;
}

// The areas that painting and clicks have in common. The button rectangles stay null until the
// card may take clicks, and a null rectangle contains no point, so hitAt() needs no check of its
// own for a closed card.
SaleHistoryCardDelegate::Geometry SaleHistoryCardDelegate::geometry(const QRect& item,
                                                                    const PosSaleRecord& sale,
                                                                    bool rightToLeft) const {
    Geometry g;
    g.card = item.adjusted(0, kGap / 2, 0, -kGap / 2);
    g.header = QRect(g.card.left(), g.card.top(), g.card.width(), kHeaderHeight + kPad);
    // The buttons answer only on an open card, and only once they are fully in view.
    if (isExpanded(sale) && openShare(sale) >= 1.0) {
        std::tie(g.restore, g.preview) = buttonRects(g, sale, rightToLeft);
    }
    return g;
}

// The header counts over the full card width, including the padding around its text. A click on a
// disabled Preview is no hit at all.
SaleHistoryCardDelegate::Hit SaleHistoryCardDelegate::hitAt(const QRect& item, const PosSaleRecord& sale,
                                                            const QPoint& point, bool rightToLeft) const {
    const Geometry g = geometry(item, sale, rightToLeft);
    if (g.header.contains(point)) {
        return Hit::header;
    }
    if (g.restore.contains(point)) {
        return Hit::restore;
    }
    if (g.preview.contains(point) && previewEnabled_) {
        return Hit::preview;
    }
    return Hit::none;
}

// The height follows the open share, so the view has to lay out its rows again while a card moves.
// With three lines, half open, it is 70 + 101 = 171 px. A row without a record keeps the closed
// height.
QSize SaleHistoryCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const PosSaleRecord* sale = saleAt_ ? saleAt_(index.row()) : nullptr;
    int height = kHeaderHeight + kPad + kGap;
    if (sale) {
        height += int(std::lround(openShare(*sale) * openPartHeight(*sale)));
    }
    // An option without a width yet gets 320 px in its place.
    return {option.rect.width() > 0 ? option.rect.width() : 320, height};
}

void SaleHistoryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const PosSaleRecord* sale = saleAt_ ? saleAt_(index.row()) : nullptr;
    if (!sale) {
        return;
    }
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoColorScheme& colors = theme.colorScheme;
    const AppLocalizations& l10n = localizationsOf(option.widget);
    const double open = openShare(*sale);
    const double decoration = decorationShare(*sale);
    const bool rtl = option.direction == Qt::RightToLeft;
    const Geometry g = geometry(option.rect, *sale, rtl);
    // The rectangles are placed for the direction already, so the painter must not mirror again.
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::AlignAbsolute;
    const Qt::Alignment end = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::AlignAbsolute;

    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The inset of 0.75 is half of the widest border, 1.5 px, so the stroke never leaves the card.
    card.addRoundedRect(QRectF(g.card).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    p.fillPath(card, rgba(colors.surfaceContainerLow));
    // The border goes from 1 to 1.5 px as the decoration share goes from 0 to 1, with its colour
    // mixed by the same share.
    p.setPen(QPen(mixColors(colors.outlineVariant, colors.primary, decoration), 1.0 + 0.5 * decoration));
    p.drawPath(card);
    // While the card opens or closes, its open part shows only as far as the card reaches.
    p.setClipPath(card);

    const QRect inner = g.card.adjusted(kPad, kPad, -kPad, -kPad);
    QFont base = option.font;
    QFont bold = base;
    bold.setBold(true);
    const QFontMetrics fm(base);
    const QFontMetrics bm(bold);

    // First line: number pill, time, arrow.
    // In a narrow pane a long number gives way, cut in its middle, so the time stays whole.
    const QString time = sale->soldAt ? formatSaleTime(sale->soldAt->toQDateTime()) : QString();
    const int pillWidth = historyCardNumberPillWidth(
        inner.width(), bm.horizontalAdvance(saleDisplayNumber(*sale)), fm.horizontalAdvance(time), 48);
    // Gives back the 16 px of padding that historyCardNumberPillWidth() added. The bold metrics
    // must serve both the measuring and the cutting, as the pill is drawn in bold.
    const QString number = bm.elidedText(saleDisplayNumber(*sale), Qt::ElideMiddle, pillWidth - 16);
    QRect pill(inner.left(), inner.top(), pillWidth, 22);
    // moveRight() shifts the pill without changing its width, whereas setRight() would stretch it.
    if (rtl) {
        pill.moveRight(inner.right());
    }
    QPainterPath pillPath;
    pillPath.addRoundedRect(QRectF(pill), 11, 11);
    p.fillPath(pillPath, rgba(colors.primaryContainer));
    p.setFont(bold);
    p.setPen(rgba(colors.onPrimaryContainer));
    p.drawText(pill, Qt::AlignCenter, number);
    p.setFont(base);
    p.setPen(rgba(colors.onSurface, 0.7));
    // In both directions the time starts 8 px from the pill and stops 4 px before the arrow's 20
    // px box.
    const QRect timeRect = rtl ? QRect(inner.left() + 24, inner.top(), pill.left() - inner.left() - 32, 22)
                               : QRect(pill.right() + 8, inner.top(), inner.right() - pill.right() - 32, 22);
    if (!time.isEmpty()) {
        p.drawText(timeRect, start, time);
    }
    p.setPen(rgba(colors.onSurface));
    {
        // The arrow turns half a turn as the card opens.
        const QRect arrow(rtl ? inner.left() : inner.right() - 20, inner.top(), 20, 22);
        // The origin moves to the middle of the arrow first, so that it turns on the spot. The
        // inner save and restore keep the rotation off everything drawn afterwards.
        p.save();
        p.translate(QRectF(arrow).center());
        p.rotate(180.0 * arrowShare(*sale));
        p.drawText(QRectF(-10, -11, 20, 22), Qt::AlignCenter, QStringLiteral("\u25BE"));
        p.restore();
    }

    // Second line: customer, line count, total.
    const QRect second(inner.left(), inner.top() + 28, inner.width(), 22);
    const QString total = money(format_, sale->grandTotalMinor);
    const QString count =
        QString::number(sale->cartSnapshot.lines.size()) + QLatin1Char(' ') + l10n.posItems();
    // Each text is measured in the font it is drawn with, the total in bold and the count in the
    // base font, because the places of the count and the customer name follow from these widths.
    const int totalWidth = bm.horizontalAdvance(total) + 4;
    const int countWidth = fm.horizontalAdvance(count) + 12;
    p.setFont(bold);
    p.drawText(second, end, total);
    p.setFont(base);
    p.setPen(rgba(colors.onSurface, 0.7));
    QRect countRect = second.adjusted(0, 0, 0, 0);
    if (rtl) {
        countRect.setLeft(second.left() + totalWidth);
        countRect.setWidth(countWidth);
    } else {
        // setLeft() keeps the right edge and so changes the width, which is why the width is set
        // after it. With an inner width of 300, a total of 60 and a count of 50, the count covers
        // 189 to 238.
        countRect.setLeft(second.right() - totalWidth - countWidth);
        countRect.setWidth(countWidth);
    }
    p.drawText(countRect, Qt::AlignCenter, count);
    // The customer name gets what the total and the count leave over, and is cut at its end when
    // that is too little.
    const QString customer = sale->customerName ? text(*sale->customerName) : QString();
    if (!customer.isEmpty()) {
        QRect nameRect = second;
        if (rtl) {
            nameRect.setLeft(countRect.right() + 4);
        } else {
            nameRect.setRight(countRect.left() - 4);
        }
        p.setPen(rgba(colors.onSurface));
        p.drawText(nameRect, start, fm.elidedText(customer, Qt::ElideRight, nameRect.width()));
    }

    // The open part is laid out at its final place and size from the first frame on; the clip path
    // hides what the card has not reached yet. A closed card skips this work.
    if (open > 0) {
        int top = g.header.bottom() + 1;
        for (const CartLine& line : sale->cartSnapshot.lines) {
            const QRect row(inner.left(), top, inner.width(), kLineHeight);
            // The amount is worked out here from unit price and quantity, whereas the total row
            // prints the total stored with the sale. Nothing here adds the lines up.
            const QString amount = money(format_, scaleMinor(line.unitPriceMinor, line.quantity));
            const QString qty = QStringLiteral("\u00D7") + formatQuantity(format_, line.quantity);
            const int amountWidth = fm.horizontalAdvance(amount) + 8;
            const int qtyWidth = fm.horizontalAdvance(qty) + 12;
            // The name ends before the quantity and amount, by their measured widths plus 20 px;
            // the three spaces that join those two come out of that reserve.
            QRect nameRect = row;
            if (rtl) {
                nameRect.setLeft(row.left() + amountWidth + qtyWidth);
            } else {
                nameRect.setRight(row.right() - amountWidth - qtyWidth);
            }
            p.setPen(rgba(colors.onSurface));
            const QString name = QStringLiteral("\u2022 ") + text(line.productName);
            // With a variant the name moves to the upper 20 px of the row and the variant takes
            // the lower 20; without one the name is centred over the full 40. A variant that is
            // present but empty counts as none.
            const bool hasVariant = line.variantName && !line.variantName->empty();
            p.drawText(nameRect.adjusted(0, 0, 0, hasVariant ? -kLineHeight / 2 : 0), start,
                       fm.elidedText(name, Qt::ElideRight, nameRect.width()));
            if (hasVariant) {
                p.setPen(rgba(colors.onSurface, 0.6));
                p.drawText(nameRect.adjusted(12, kLineHeight / 2, 0, 0), start,
                           fm.elidedText(text(*line.variantName), Qt::ElideRight, nameRect.width() - 12));
            }
            p.setPen(rgba(colors.onSurface, 0.7));
            p.drawText(row, end, qty + QStringLiteral("   ") + amount);
            top += kLineHeight;
        }
        const QRect totalRow(inner.left(), top, inner.width(), kTotalHeight);
        p.setPen(QPen(rgba(colors.outlineVariant), 1));
        p.drawLine(totalRow.topLeft(), totalRow.topRight());
        p.setFont(bold);
        p.setPen(rgba(colors.onSurface));
        p.drawText(totalRow, start, l10n.documentPdfGrandTotal());
        p.drawText(totalRow, end, total);
        p.setFont(base);
        // Asks buttonRects() directly, because the rectangles in g are null until the card is
        // fully open. This way the buttons come into view with the card before they answer clicks.
        const auto [restore, preview] = buttonRects(g, *sale, rtl);
        drawButton(p, restore, l10n.commonRestore(), true, true);
        drawButton(p, preview, l10n.commonPreview(), false, previewEnabled_);
    }
    p.restore();
}

// Acts when the left button is released, testing the point against the same geometry that paint()
// used. Returning true marks the event as handled; a release that hits nothing gives false.
bool SaleHistoryCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const PosSaleRecord* sale = saleAt_ ? saleAt_(index.row()) : nullptr;
    if (!sale || mouse->button() != Qt::LeftButton) {
        return false;
    }
    switch (hitAt(option.rect, *sale, mouse->position().toPoint(), option.direction == Qt::RightToLeft)) {
        case Hit::header:
            emit toggled(index.row());
            return true;
        case Hit::restore:
            emit restoreClicked(index.row());
            return true;
        case Hit::preview:
            emit previewClicked(index.row());
            return true;
        case Hit::none:
            break;
    }
    return false;
}

// ---- range sheet

HistoryDateRangeSheet::HistoryDateRangeSheet(HistoryDayRange initial, QDate firstSelectable,
                                             QDate lastSelectable, QDate today, FormatContext format,
                                             QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle({20, 12, 20, 16}, 10), parent),
      picker_(initial),
      first_(firstSelectable),
      last_(lastSelectable),
      today_(today),
      format_(std::move(format)) {
    // The object names here and below are a means for outside code to find these widgets, so
    // renaming one can break such a lookup.
    setObjectName(QStringLiteral("historyDateRangeSheet"));
    const AppLocalizations& l10n = localizationsOf(parent ? parent : this);
    setWindowTitle(l10n.posCorePosSelectCustomRange());
    QVBoxLayout* layout = column();

    auto* header = new QHBoxLayout;
    auto* badge = new QLabel(this);
    badge->setPixmap(nelvoIcon(NelvoIconName::calendar).pixmap(28, 28));
    header->addWidget(badge);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(l10n.posCorePosSelectCustomRange(), this);
    title->setStyleSheet(QStringLiteral("font-size:17px;font-weight:bold;"));
    auto* subtitle = new QLabel(l10n.posCorePosChooseAProfessionalReportingWindowForCartHistoryAnd(), this);
    subtitle->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("historyRangeClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(l10n.commonClose());
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* selected = new QFrame(this);
    selected->setObjectName(QStringLiteral("historySelectedRange"));
    selected->setFrameShape(QFrame::StyledPanel);
    auto* selectedLayout = new QVBoxLayout(selected);
    selectedLayout->addWidget(new QLabel(l10n.posCorePosSelectedRange(), selected));
    rangeText_ = new QLabel(selected);
    rangeText_->setObjectName(QStringLiteral("historyRangeText"));
    rangeText_->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;"));
    selectedLayout->addWidget(rangeText_);
    layout->addWidget(selected);

    layout->addWidget(new QLabel(l10n.posCorePosQuickPresets(), this));
    // The chips take another row when a language's labels do not fit in one.
    auto* chipHolder = new QWidget(this);
    chipHolder->setObjectName(QStringLiteral("historyPresets"));
    auto* chips = new WrapLayout(chipHolder, 8, 8);
    for (HistoryQuickRangePreset preset : kHistoryQuickRangePresets) {
        QString label;
        switch (preset) {
            case HistoryQuickRangePreset::today:
                label = l10n.posFilterToday();
                break;
            case HistoryQuickRangePreset::last7Days:
                label = l10n.posCorePosLast7Days();
                break;
            case HistoryQuickRangePreset::last30Days:
                label = l10n.posCorePosLast30Days();
                break;
            case HistoryQuickRangePreset::thisMonth:
                label = l10n.posCorePosThisMonth();
                break;
            case HistoryQuickRangePreset::thisYear:
                label = l10n.posCorePosThisYear();
                break;
        }
        auto* chip = new QPushButton(label, chipHolder);
        chip->setCheckable(true);
        chip->setObjectName(QStringLiteral("historyPreset%1").arg(int(preset)));
        // The button flips its own checked state on a click, but choosePreset() ends in refresh(),
        // which sets it again from the picker. A click on the chosen chip therefore does not leave
        // it unchecked by itself.
        connect(chip, &QPushButton::clicked, this, [this, preset] { choosePreset(preset); });
        chips->addWidget(chip);
        // Kept so that refresh() can ask the picker about each preset and check the matching chip.
        presets_.emplace_back(preset, chip);
    }
    layout->addWidget(chipHolder);

    cards_ = new QBoxLayout(QBoxLayout::LeftToRight);
    cards_->setSpacing(10);
    startCard_ = new QPushButton(this);
    startCard_->setObjectName(QStringLiteral("historyStartCard"));
    startCard_->setCheckable(true);
    connect(startCard_, &QPushButton::clicked, this, &HistoryDateRangeSheet::pickStart);
    endCard_ = new QPushButton(this);
    endCard_->setObjectName(QStringLiteral("historyEndCard"));
    endCard_->setCheckable(true);
    connect(endCard_, &QPushButton::clicked, this, &HistoryDateRangeSheet::pickEnd);
    cards_->addWidget(startCard_, 1);
    cards_->addWidget(endCard_, 1);
    layout->addLayout(cards_);

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("historyCalendar"));
    calendar_->setDateRange(first_, last_);
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(calendar_, &QCalendarWidget::clicked, this, &HistoryDateRangeSheet::tapDay);
    // The tint covers just the days around the month in view, so another month needs a new pass.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int, int) { refresh(); });
    layout->addWidget(calendar_, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* cancel = new QPushButton(l10n.commonCancel(), this);
    cancel->setObjectName(QStringLiteral("historyRangeCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* apply = new QPushButton(l10n.posCorePosApplyRange(), this);
    apply->setObjectName(QStringLiteral("historyRangeApply"));
    apply->setDefault(true);
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(cancel);
    footer->addWidget(apply);
    layout->addLayout(footer);
    // Fills in the texts, checks and tint for the initial range. It must come last, since
    // refresh() uses the labels, cards, chips and calendar made above.
    refresh();
}

// Drops days outside the selectable range before they reach the picker, also when the call does
// not come from the calendar. Which end of the range a day sets is for the picker to decide.
void HistoryDateRangeSheet::tapDay(const QDate& day) {
    if (!day.isValid() || day < first_ || day > last_) {
        return;
    }
    picker_.tap(day);
    refresh();
}

void HistoryDateRangeSheet::choosePreset(HistoryQuickRangePreset preset) {
    picker_.applyPreset(preset, today_);
    refresh();
}

// Changes no date by itself here; the picker holds which end is being chosen, and refresh() moves
// the checked card and the marked day to it.
void HistoryDateRangeSheet::pickStart() {
    picker_.pickStart();
    refresh();
}

void HistoryDateRangeSheet::pickEnd() {
    picker_.pickEnd();
    refresh();
}

void HistoryDateRangeSheet::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Below a width of 430 px the start and end cards stand one above the other, otherwise side by
    // side.
    cards_->setDirection(width() < 430 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Starts a possible drag to dismiss, for a left press within the handle area at the top. Clearing
// first means a press elsewhere cannot inherit an earlier starting point.
void HistoryDateRangeSheet::mousePressEvent(QMouseEvent* event) {
    dragFrom_.reset();
    if (event->button() == Qt::LeftButton && event->position().y() < kDragHandleAreaPx) {
        // Screen coordinates, so the distance stays right even if the sheet itself moves before
        // the release.
        dragFrom_ = event->globalPosition().toPoint();
    }
    QDialog::mousePressEvent(event);
}

void HistoryDateRangeSheet::mouseReleaseEvent(QMouseEvent* event) {
    // Takes the starting point and clears it in one step, so one press can dismiss the sheet at
    // most once. Only downward movement counts: upwards the difference is negative and never
    // passes the limit.
    const std::optional<QPoint> from = std::exchange(dragFrom_, std::nullopt);
    if (from && event->globalPosition().toPoint().y() - from->y() > kDismissDragPx) {
        reject();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

// The one place where the picker's state reaches the widgets; every handler that changes the
// picker ends here. Running it again without a change is harmless, as it sets everything anew.
void HistoryDateRangeSheet::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    const HistoryDayRange range = picker_.range();
    rangeText_->setText(formatHistoryDateRange(format_, range));
    startCard_->setText(l10n.posCorePosStartDate() + QLatin1Char('\n') +
                        formatHistoryDate(format_, range.first));
    endCard_->setText(l10n.posCorePosEndDate() + QLatin1Char('\n') + formatHistoryDate(format_, range.last));
    startCard_->setChecked(!picker_.pickingEnd());
    endCard_->setChecked(picker_.pickingEnd());
    for (const auto& [preset, chip] : presets_) {
        chip->setChecked(picker_.isPresetSelected(preset, today_));
    }
    // The shared style fills every button; the ones not chosen are drawn outlined.
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    // name() gives the colour as #rrggbb without alpha, which is the form the style sheet takes
    // here.
    const QString outlined =
        QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;}")
            .arg(rgba(colors.primary).name(), rgba(colors.outlineVariant).name());
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Being checkable is what sets the chips and the two cards apart from Cancel and Apply,
        // which keep the shared style. An empty style sheet returns a chosen button to that style.
        if (button->isCheckable()) {
            button->setStyleSheet(button->isChecked() ? QString() : outlined);
        }
    }
    const QDate marked = picker_.pickingEnd() ? range.last : range.first;
    // Selecting a day can turn the calendar to another month, and currentPageChanged is connected
    // to this method. Without the blocker refresh() would call itself.
    const QSignalBlocker blocker(calendar_);
    calendar_->setSelectedDate(marked);
    // The days of the range shown on the month page get a tint.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    // The null date in the call above cleared the formats of all days; otherwise days of the
    // former range would keep their tint.
    QTextCharFormat inRange;
    inRange.setBackground(rgba(NelvoTheme::current().colorScheme.primaryContainer));
    // Read after the day was selected, because that may have changed the month shown.
    const QDate pageFirst(calendar_->yearShown(), calendar_->monthShown(), 1);
    // Limits the work to the days a month page can show, including those of the neighbouring
    // months. The window runs from 7 days before the 1st to 45 after it, so a range of a whole
    // year takes at most 53 steps, not 365.
    for (QDate day = std::max(range.first, pageFirst.addDays(-7));
         day <= range.last && day <= pageFirst.addDays(45); day = day.addDays(1)) {
        calendar_->setDateTextFormat(day, inRange);
    }
}

}  // namespace nelvo
