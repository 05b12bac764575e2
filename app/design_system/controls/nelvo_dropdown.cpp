/*
 * Paints a closed field and runs the menu that opens over its window. The state is shared through
 * open_, the intended state, progress_, how far the menu has come, and overlay_, which exists from
 * opening until the closing run ends. Opening builds the overlay and animates progress_ to 1;
 * closing animates it back to 0 and then removes the overlay. Each step passes through onProgress,
 * which updates the menu and repaints the field. A choice is reported first and closes the menu
 * afterwards.
 */
#include "design_system/controls/nelvo_dropdown.h"

#include "design_system/controls/dropdown_menu_sheet.h"
#include "design_system/controls/dropdown_overlay.h"
#include "design_system/controls/dropdown_placement.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace nelvo {

namespace {

constexpr int kFieldHeight = 56;
constexpr double kInset = 12;
constexpr double kRadius = 8;
constexpr double kIconSize = 16;
constexpr double kIconGap = 10;
constexpr double kChevronGap = 4;
constexpr double kChevronSize = 14;

}  // namespace

NelvoDropdown::NelvoDropdown(QWidget* parent) : QWidget(parent), ctrl_(new QVariantAnimation(this)) {
    setFixedHeight(kFieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    ctrl_->setDuration(160);
    connect(ctrl_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { onProgress(v.toDouble()); });
    // This also fires at the end of an opening run, so open_ decides whether the overlay goes.
    // Stopping a run midway does not emit it.
    connect(ctrl_, &QAbstractAnimation::finished, this, [this] {
        if (!open_) {
            removeOverlay();
        }
    });
}

NelvoDropdown::~NelvoDropdown() {
    // The overlay is built on the window, not on this field, so it has to be removed here
    // explicitly.
    ctrl_->stop();
    removeOverlay();
}

void NelvoDropdown::setLabel(const QString& label) {
    label_ = label;
    update();
}

void NelvoDropdown::setValue(const QVariant& value) {
    value_ = value;
    update();
}

void NelvoDropdown::setItems(const QList<NelvoDropdownItem>& items) {
    items_ = items;
    update();
}

void NelvoDropdown::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

// Searched afresh on each call rather than stored, so setValue and setItems may come in either
// order. A value that matches no item gives none, and the field then shows its label as a
// placeholder.
std::optional<int> NelvoDropdown::selectedIndex() const {
    for (int i = 0; i < items_.size(); ++i) {
        if (items_[i].value == value_) {
            return i;
        }
    }
    return std::nullopt;
}

DropdownMenuSheet* NelvoDropdown::menu() const {
    return overlay_ != nullptr ? overlay_->sheet() : nullptr;
}

void NelvoDropdown::open() {
    // A hidden or empty field gives the menu no place to attach to.
    if (open_ || !isVisible() || width() <= 0 || height() <= 0) {
        return;
    }
    // Stopping the old run and resetting progress_ before the new menu exists makes that menu
    // start from fully closed and run its whole 160 ms.
    ctrl_->stop();
    progress_ = 0;
    removeOverlay();  // a menu still closing goes at once
    QWidget* host = window();
    // The menu is laid out in window coordinates, so the field's corner is converted before the
    // direction and rectangle are worked out.
    const QPoint topLeft = mapTo(host, QPoint(0, 0));
    upward_ = DropdownPlacement::opensUpward(host->height(), topLeft.y(), height());

    auto* sheet = new DropdownMenuSheet(items_, selectedIndex(), nullptr);
    // The menu is not a child of the field and would not inherit its direction. It is set before
    // the rows are measured.
    sheet->setLayoutDirection(layoutDirection());
    const double menuHeight = DropdownPlacement::menuHeight(sheet->rowsHeight(width()));
    const QRectF menuRect = DropdownPlacement::menuRect(QRectF(topLeft, size()), menuHeight, upward_);
    overlay_ = new DropdownOverlay(host, sheet);
    sheet->setGeometry(menuRect.toAlignedRect());
    connect(sheet, &DropdownMenuSheet::rowChosen, this, &NelvoDropdown::choose);
    connect(overlay_, &DropdownOverlay::closeRequested, this, &NelvoDropdown::close);
    overlay_->show();
    overlay_->raise();
    // Keyboard focus moves to the overlay while the menu is open; close() brings it back to the
    // field.
    overlay_->setFocus(Qt::PopupFocusReason);

    open_ = true;
    animateTo(1.0);
    update();
}

void NelvoDropdown::close() {
    if (!open_) {
        return;
    }
    // Must be cleared before animateTo, because both the finished handler and the zero-length
    // branch there remove the overlay only when open_ is false.
    open_ = false;
    animateTo(0.0);
    setFocus(Qt::PopupFocusReason);
    update();
}

void NelvoDropdown::toggle() {
    if (open_) {
        close();
    } else {
        open();
    }
}

void NelvoDropdown::choose(int index) {
    // setItems may have shortened the list since the menu was built, so the row is checked against
    // the current items.
    if (index < 0 || index >= items_.size()) {
        return;
    }
    // A copy, because the callback may call setItems and replace the list this value lives in.
    const QVariant chosen = items_[index].value;
    // The callback runs before the signal, and both run even when the row is already the selected
    // one. value_ is left as it is.
    if (onChanged_) {
        onChanged_(chosen);
    }
    emit valueChosen(chosen);
    close();
}

void NelvoDropdown::animateTo(double target) {
    // From wherever the menu is now, at the pace of the full 160 ms run.
    ctrl_->stop();
    // Closing a menu that has only reached 0.25 takes 160 * 0.25 = 40 ms, so a quick open and
    // close keeps its speed.
    const int duration = qRound(160 * qAbs(target - progress_));
    // Too short a distance to animate. No run starts, so no finished signal comes and the clean-up
    // is done here.
    if (duration <= 0) {
        onProgress(target);
        if (!open_) {
            removeOverlay();
        }
        return;
    }
    ctrl_->setStartValue(progress_);
    ctrl_->setEndValue(target);
    ctrl_->setDuration(duration);
    ctrl_->start();
}

void NelvoDropdown::onProgress(double progress) {
    progress_ = progress;
    if (overlay_ != nullptr) {
        // The run itself is linear and the easing is applied here, so closing retraces the same
        // curve. At progress 0.5 the fade is 0.75 and the scale is 0.95 + 0.05 * 0.875, about
        // 0.994.
        const double fade = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress);
        const double scale = 0.95 + 0.05 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress);
        overlay_->sheet()->setAnimation(fade, scale, upward_);
        overlay_->setOpacity(fade);
    }
    update();
}

void NelvoDropdown::removeOverlay() {
    // Later, not at once: the removal may start inside the menu's own event handler (a row press).
    if (overlay_ != nullptr) {
        // Hidden now so it vanishes from the screen at once. Clearing the pointer lets open()
        // build a new menu while the old one still waits to be deleted.
        overlay_->hide();
        overlay_->deleteLater();
        overlay_.clear();
    }
}

QSize NelvoDropdown::sizeHint() const {
    return QSize(240, kFieldHeight);
}

QSize NelvoDropdown::minimumSizeHint() const {
    return QSize(96, kFieldHeight);
}

void NelvoDropdown::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the field before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        toggle();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void NelvoDropdown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            toggle();
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void NelvoDropdown::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovered_ = true;
    update();
}

void NelvoDropdown::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_ = false;
    update();
}

void NelvoDropdown::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const double borderWidth = open_ ? 1.5 : 1.0;
    const QRgb borderColor = open_ ? t.brand : (hovered_ ? t.borderStrong : t.border);
    // Moved in by half the pen width, since a stroke is centred on its path and its outer half
    // would otherwise be cut off at the widget's edge.
    const QRectF box =
        QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    const QRgb fill =
        t.isDark ? withOpacity(nelvo_colors::kDarkFieldFill, hovered_ ? 0.8 : 0.6) : nelvo_colors::kWhite;
    p.fillPath(shape, toQColor(fill));
    p.setPen(QPen(toQColor(borderColor), borderWidth));
    p.drawPath(shape);
    if (hasFocus() && !open_) {
        p.setPen(QPen(toQColor(withOpacity(t.brand, 0.5)), 1.5));
        p.drawPath(shape);
    }

    // Everything is laid out left to right and flipped here. In a 240-wide field an icon from 12
    // to 28 moves to 212 to 228.
    auto mirror = [&](QRectF r) {
        return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    // AlignAbsolute stops Qt from swapping left and right a second time in a right-to-left layout.
    const Qt::Alignment start = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    const QColor accent = toQColor(open_ ? t.brand : t.textSecondary);
    double x = kInset;
    if (!icon_.isNull()) {
        paintIcon(p, icon_, mirror(QRectF(x, (height() - kIconSize) / 2, kIconSize, kIconSize)), accent);
        x += kIconSize + kIconGap;
    }
    // At a width of 240 the text ends at 240 - 12 - 14 - 4 = 210. With an icon it starts at 12 +
    // 16 + 10 = 38, leaving 172 pixels.
    const double textRight = width() - kInset - kChevronSize - kChevronGap;
    const double textWidth = qMax(0.0, textRight - x);
    const std::optional<int> selected = selectedIndex();
    if (!selected) {
        const QFont font = nelvoFont(13, 400);
        p.setFont(font);
        p.setPen(toQColor(t.textSecondary));
        p.drawText(mirror(QRectF(x, 0, textWidth, height())), start | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(label_, Qt::ElideRight, textWidth));
    } else if (label_.isEmpty()) {
        // Without a label there is no line above the value to make room for.
        const QFont valueFont = nelvoFont(13, 500);
        p.setFont(valueFont);
        p.setPen(toQColor(t.textPrimary));
        p.drawText(mirror(QRectF(x, 0, textWidth, height())), start | Qt::AlignVCenter,
                   QFontMetricsF(valueFont).elidedText(items_[*selected].label, Qt::ElideRight, textWidth));
    } else {
        const QFont small = nelvoFont(10, 500);
        const QFont valueFont = nelvoFont(13, 500);
        const double smallHeight = 10;  // line height 1.0
        const double valueHeight = QFontMetricsF(valueFont).height();
        const double top = (height() - smallHeight - 3 - valueHeight) / 2;
        p.setFont(small);
        p.setPen(accent);
        // The rectangle is 2 pixels taller at each end than the 10-pixel line, giving the glyphs
        // room without moving their centre.
        p.drawText(mirror(QRectF(x, top - 2, textWidth, smallHeight + 4)), start | Qt::AlignVCenter,
                   QFontMetricsF(small).elidedText(label_, Qt::ElideRight, textWidth));
        p.setFont(valueFont);
        p.setPen(toQColor(t.textPrimary));
        p.drawText(mirror(QRectF(x, top + smallHeight + 3, textWidth, valueHeight)), start | Qt::AlignVCenter,
                   QFontMetricsF(valueFont).elidedText(items_[*selected].label, Qt::ElideRight, textWidth));
    }

    // The chevron turns half a turn as the menu opens.
    const QRectF chevron = mirror(
        QRectF(width() - kInset - kChevronSize, (height() - kChevronSize) / 2, kChevronSize, kChevronSize));
    p.save();
    // The origin moves to the chevron's centre so that it turns in place. Halfway through the run
    // the eased angle is already 157.5 degrees.
    p.translate(chevron.center());
    p.rotate(180.0 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress_));
    paintIcon(p, nelvoIcon(NelvoIconName::chevronDown),
              QRectF(-kChevronSize / 2, -kChevronSize / 2, kChevronSize, kChevronSize), accent);
    p.restore();
}

}  // namespace nelvo
