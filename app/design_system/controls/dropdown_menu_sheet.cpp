/*
 * Lays out, paints and hit-tests a menu's rows in one widget, with no child widget per row. A
 * resize rebuilds the row rectangles from measured heights, and painting and hit testing both read
 * them through the same scroll shift, so the row drawn under the pointer is the row reported.
 * Measuring and painting share insets, fonts and text width, so a change to one side has to be
 * made on the other too. Choosing a row only emits its index; the selection held here stays as
 * constructed.
 */
#include "design_system/controls/dropdown_menu_sheet.h"

#include "design_system/controls/dropdown_placement.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace nelvo {

namespace {

constexpr double kRowInsetH = 12;
constexpr double kRowInsetV = 10;
constexpr double kCheckGap = 8;
constexpr double kCheckSize = 14;
constexpr double kDescriptionGap = 2;
constexpr double kRadius = 12;

QFont labelFont(bool selected) {
    return nelvoFont(13, selected ? 600 : 400);
}
QFont descriptionFont() {
    return nelvoFont(11, 400);
}

// What both insets and, on the selected row, the check mark leave for text: a row 200 wide gives
// 176, or 154 when selected. The floor of 20 keeps a width to wrap in when the sheet is very
// narrow.
double textWidth(double rowWidth, bool selected) {
    return qMax(20.0, rowWidth - 2 * kRowInsetH - (selected ? kCheckGap + kCheckSize : 0));
}

}  // namespace

DropdownMenuSheet::DropdownMenuSheet(QList<NelvoDropdownItem> items, std::optional<int> selected,
                                     QWidget* parent)
    : QWidget(parent), items_(std::move(items)), selected_(selected) {
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // not highlight rows.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

// The selected row is measured with its heavier font and narrower text, so its description may
// wrap onto more lines than it would unselected.
double DropdownMenuSheet::rowHeight(int index, double width) const {
    const NelvoDropdownItem& item = items_[index];
    const bool selected = selected_ == index;
    double h = 2 * kRowInsetV + QFontMetricsF(labelFont(selected)).height();
    if (!item.description.isEmpty()) {
        const QFontMetricsF fm(descriptionFont());
        // The height of 10000 is just ample room to wrap into; the bounds that come back give the
        // real height.
        const QRectF bounds = fm.boundingRect(QRectF(0, 0, textWidth(width, selected), 10000),
                                              Qt::TextWordWrap, item.description);
        h += kDescriptionGap + bounds.height();
    }
    return h;
}

// Measures the items afresh instead of reading rows_, so it also works before the sheet has been
// given a size.
double DropdownMenuSheet::rowsHeight(double width) const {
    double total = 0;
    for (int i = 0; i < items_.size(); ++i) {
        total += rowHeight(i, width);
    }
    return total;
}

void DropdownMenuSheet::layoutRows() {
    rows_.clear();
    double y = DropdownPlacement::kMenuVerticalPadding;
    for (int i = 0; i < items_.size(); ++i) {
        const double h = rowHeight(i, width());
        rows_ << QRectF(0, y, width(), h);
        y += h;
    }
    // A taller sheet lowers the largest offset, so an earlier scroll position may now lie past the
    // end. This must follow the loop because maxScroll reads the new rows.
    scroll_ = qBound(0.0, scroll_, maxScroll());
}

// The last row's bottom already includes the top padding, so only the bottom one is added: rows of
// 300 in a sheet of 240 give 306 + 6 - 240 = 72. Content that fits gives 0.
double DropdownMenuSheet::maxScroll() const {
    const double content =
        (rows_.isEmpty() ? 0 : rows_.last().bottom()) + DropdownPlacement::kMenuVerticalPadding;
    return qMax(0.0, content - height());
}

// In sheet coordinates, so it moves with scrolling. An index with no laid-out row gives an empty
// rectangle.
QRectF DropdownMenuSheet::rowRect(int index) const {
    if (index < 0 || index >= rows_.size()) {
        return {};
    }
    return rows_[index].translated(0, -scroll_);
}

// Two neighbouring rows share an edge, and a point on it goes to the upper one because the search
// stops at the first match.
std::optional<int> DropdownMenuSheet::rowAt(QPoint position) const {
    for (int i = 0; i < rows_.size(); ++i) {
        if (rowRect(i).contains(position)) {
            return i;
        }
    }
    return std::nullopt;
}

void DropdownMenuSheet::setAnimation(double opacity, double scale, bool fromBottom) {
    opacity_ = opacity;
    scale_ = scale;
    fromBottom_ = fromBottom;
    update();
}

void DropdownMenuSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutRows();
}

void DropdownMenuSheet::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<int> row = rowAt(event->position().toPoint());
    if (row != hovered_) {
        hovered_ = row;
        update();
    }
}

void DropdownMenuSheet::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_.reset();
    update();
}

void DropdownMenuSheet::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The row under the release counts, wherever the button went down; a release on the padding
    // reports nothing.
    if (const std::optional<int> row = rowAt(event->position().toPoint())) {
        emit rowChosen(*row);
    }
}

void DropdownMenuSheet::wheelEvent(QWheelEvent* event) {
    const double before = scroll_;
    // A usual wheel notch of 120 units moves the rows 40 pixels. Turning the wheel up gives a
    // positive delta and so a smaller offset.
    scroll_ = qBound(0.0, scroll_ - event->angleDelta().y() / 3.0, maxScroll());
    if (scroll_ != before) {
        update();
    }
    // Accepted even at either end of the list, so the wheel does not go on to scroll a parent
    // widget.
    event->accept();
}

void DropdownMenuSheet::paintEvent(QPaintEvent* /*event*/) {
    const NelvoTheme& theme = NelvoTheme::current();
    const NelvoThemeTokens& t = theme.tokens;
    const bool dark = t.isDark;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const QPointF origin(width() / 2.0, fromBottom_ ? height() : 0);
    // Moving to the origin, scaling and moving back keeps that edge's centre fixed while the rest
    // grows away from it.
    p.translate(origin);
    p.scale(scale_, scale_);
    p.translate(-origin);

    // The half-pixel inset puts the centre of the one-pixel border in the middle of a pixel, which
    // keeps it sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, toQColor(dark ? nelvo_colors::kDarkFieldFill : nelvo_colors::kWhite));
    // Keeps the square row fills inside the rounded corners.
    p.setClipPath(shape);

    for (int i = 0; i < rows_.size(); ++i) {
        const QRectF row = rowRect(i);
        if (row.bottom() < 0 || row.top() > height()) {
            continue;
        }
        const bool selected = selected_ == i;
        const bool hovered = hovered_ == i;
        // Selection wins over hover, so the selected row looks the same under the pointer.
        if (selected) {
            p.fillRect(row, toQColor(withOpacity(t.brand, dark ? 0.14 : 0.08)));
        } else if (hovered) {
            p.fillRect(row, toQColor(dark ? withOpacity(nelvo_colors::kWhite, 0.04)
                                          : withOpacity(nelvo_colors::kLightRowHover, 0.6)));
        }
        const NelvoDropdownItem& item = items_[i];
        const double tw = textWidth(width(), selected);
        const QFont lf = labelFont(selected);
        const QFontMetricsF lfm(lf);
        // Positions are worked out left to right and flipped here. In a sheet 200 wide, selected
        // text from 12 to 166 lands at 34 to 188, and the check from 174 to 188 lands at 12 to 26.
        auto mirror = [&](QRectF r) {
            return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
        };
        // AlignAbsolute stops Qt from swapping left and right itself, which would undo the choice
        // made here.
        const Qt::Alignment align = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
        QRectF labelRect(kRowInsetH, row.top() + kRowInsetV, tw, lfm.height());
        p.setFont(lf);
        p.setPen(toQColor(selected ? t.brand : t.textPrimary));
        p.drawText(mirror(labelRect), align | Qt::AlignVCenter,
                   lfm.elidedText(item.label, Qt::ElideRight, tw));
        if (!item.description.isEmpty()) {
            const QRectF descRect(kRowInsetH, labelRect.bottom() + kDescriptionGap, tw,
                                  row.bottom() - kRowInsetV - labelRect.bottom() - kDescriptionGap);
            p.setFont(descriptionFont());
            p.setPen(toQColor(t.textMuted));
            p.drawText(mirror(descRect), align | Qt::AlignTop | Qt::TextWordWrap, item.description);
        }
        if (selected) {
            const QRectF check(width() - kRowInsetH - kCheckSize, row.center().y() - kCheckSize / 2,
                               kCheckSize, kCheckSize);
            paintIcon(p, nelvoIcon(NelvoIconName::check), mirror(check), toQColor(t.brand));
        }
    }
    // Half of the border's width lies outside the path and would be cut off by the clip.
    p.setClipping(false);
    p.setPen(QPen(toQColor(t.border), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

}  // namespace nelvo
