/*
 * Offers a chip for each notification position and shows the chosen one as a pill inside a small
 * preview box. Clicks and outside calls both go through setPosition, which updates the chips and
 * the pill's text, then moves the pill; only a click also reports to onChanged_. The pill is
 * placed by hand, not by a layout, so its spot is worked out again on each resize.
 */
#include "features/notifications/presentation/widgets/position_selector.h"

#include "design_system/theme/nelvo_text_style.h"
#include "features/notifications/presentation/widgets/studio_controls.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

QString notificationPositionLabel(const AppLocalizations& texts, NotificationPosition position) {
    switch (position) {
        case NotificationPosition::topLeft:
            return texts.notificationsPositionTopLeft();
        case NotificationPosition::topCenter:
            return texts.notificationsPositionTopCenter();
        case NotificationPosition::topRight:
            return texts.notificationsPositionTopRight();
        case NotificationPosition::left:
            return texts.notificationsPositionLeft();
        case NotificationPosition::center:
            return texts.notificationsPositionCenter();
        case NotificationPosition::right:
            return texts.notificationsPositionRight();
        case NotificationPosition::bottomLeft:
            return texts.notificationsPositionBottomLeft();
        case NotificationPosition::bottomCenter:
            return texts.notificationsPositionBottomCenter();
        case NotificationPosition::bottomRight:
            return texts.notificationsPositionBottomRight();
        case NotificationPosition::top:
            return texts.notificationsPositionTopEdge();
        case NotificationPosition::bottom:
            // Leaves the switch for the return below, which also gives a value outside the
            // enumerators a label.
            break;
    }
    return texts.notificationsPositionBottomEdge();
}

// current_ is set before the closing setPosition(current), which therefore sees no change and puts
// the pill in place without animating. The pill is a child of the preview box, so its coordinates
// are relative to that box.
PositionSelector::PositionSelector(const QString& label, NotificationPosition current,
                                   std::function<void(NotificationPosition)> onChanged, QWidget* parent)
    : QWidget(parent),
      current_(current),
      onChanged_(std::move(onChanged)),
      preview_(new QWidget(this)),
      pill_(new QLabel(preview_)),
      move_(new QPropertyAnimation(pill_, "pos", this)) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QLabel(label, this);
    heading->setFont(nelvoFont(13, 700));
    column->addWidget(heading);
    preview_->setFixedHeight(110);
    preview_->setObjectName(QStringLiteral("PositionPreview"));
    preview_->setStyleSheet(QStringLiteral(
        "#PositionPreview { border: 1px solid rgba(127,127,127,0.35); border-radius: 12px; background: "
        "rgba(127,127,127,0.08); }"));
    pill_->setStyleSheet(QStringLiteral(
        "QLabel { background: #2563EB; color: white; border-radius: 10px; padding: 3px 10px; }"));
    pill_->setFont(nelvoFont(11, 700));
    column->addWidget(preview_);
    move_->setDuration(220);
    move_->setEasingCurve(QEasingCurve::OutCubic);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    int index = 0;
    for (NotificationPosition position : kAllNotificationPositions) {
        auto* chip = new QPushButton(notificationPositionLabel(texts, position), this);
        styleStudioChip(chip);
        // The selector updates itself before reporting, so the callback already finds the new
        // state. setPosition does not call onChanged_, so an owner can push a stored position back
        // in without starting a loop. Clicking the current chip still reports it.
        connect(chip, &QPushButton::clicked, this, [this, position] {
            setPosition(position);
            if (onChanged_) {
                onChanged_(position);
            }
        });
        chips_.append(chip);
        // Fills rows of four from the left: index 5 goes to row 1, column 1.
        grid->addWidget(chip, index / 4, index % 4);
        ++index;
    }
    column->addLayout(grid);
    setPosition(current);
}

QPushButton* PositionSelector::chip(NotificationPosition position) const {
    // Chips are appended in kAllNotificationPositions order but looked up by enum value, so that
    // list has to follow the enumerators' numeric order. setPosition relies on the same match. An
    // index out of range gives null.
    return chips_.value(static_cast<int>(position));
}

void PositionSelector::setPosition(NotificationPosition position) {
    // Compared before current_ is overwritten; afterwards the two would always be equal and the
    // pill would never animate.
    const bool changed = position != current_;
    current_ = position;
    for (int i = 0; i < chips_.size(); ++i) {
        chips_[i]->setChecked(i == static_cast<int>(position));
    }
    pill_->setText(notificationPositionLabel(localizationsOf(this), position));
    // The pill must take its new text's size before it is moved, because spotFor subtracts that
    // size from the free space.
    pill_->adjustSize();
    movePill(changed);
}

void PositionSelector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Jumps without animation, so the pill keeps to its spot while the window is being dragged
    // wider or narrower.
    movePill(false);
}

// Turns a position into the pill's top-left corner, as fractions of the free space inside an 8
// pixel margin. With a preview 300 wide and a pill 84 wide, w is 200, so a right-hand position
// gives x = 208 and the pill ends at 292, 8 short of the edge; a centred one gives x = 108. The
// edge positions top and bottom share their spots with topCenter and bottomCenter.
QPoint PositionSelector::spotFor(NotificationPosition position) const {
    const int w = preview_->width() - pill_->width() - 16;
    const int h = preview_->height() - pill_->height() - 16;
    double fx = 0.5;
    double fy = 0.5;
    switch (position) {
        case NotificationPosition::topLeft:
            fx = 0, fy = 0;
            break;
        case NotificationPosition::topCenter:
        case NotificationPosition::top:
            fy = 0;
            break;
        case NotificationPosition::topRight:
            fx = 1, fy = 0;
            break;
        case NotificationPosition::left:
            fx = 0;
            break;
        case NotificationPosition::center:
            break;
        case NotificationPosition::right:
            fx = 1;
            break;
        case NotificationPosition::bottomLeft:
            fx = 0, fy = 1;
            break;
        case NotificationPosition::bottomCenter:
        case NotificationPosition::bottom:
            fy = 1;
            break;
        case NotificationPosition::bottomRight:
            fx = 1, fy = 1;
            break;
    }
    // Mirrors the spot horizontally in right-to-left layouts; 0.5 stays 0.5, so centred positions
    // do not move. Only the drawing is mirrored, while current_ keeps its value.
    if (layoutDirection() == Qt::RightToLeft) {
        fx = 1 - fx;
    }
    return QPoint(8 + static_cast<int>(w * fx), 8 + static_cast<int>(h * fy));
}

void PositionSelector::movePill(bool animated) {
    const QPoint target = spotFor(current_);
    // Stopped in both cases: an animation still running would go on setting the position and undo
    // a direct move.
    move_->stop();
    if (!animated) {
        pill_->move(target);
        return;
    }
    // Starts from where the pill is now, so a second click during a move carries on from the
    // halfway point without a jump.
    move_->setStartValue(pill_->pos());
    move_->setEndValue(target);
    move_->start();
}

}  // namespace nelvo
