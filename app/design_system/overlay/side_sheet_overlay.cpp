/*
 * Slides a sheet in over a dimmed window and out again with a single animation. Its value, the
 * fraction shown from 0 to 1, becomes a position in sheetGeometry(), which place() uses as well
 * when the window is resized. close() runs the same animation from 1 to 0, and its end then
 * deletes the layer and the sheet, its child.
 */
#include "design_system/overlay/side_sheet_overlay.h"

#include "design_system/overlay/window_cover.h"
#include "design_system/texts/design_system_texts.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace nelvo {

SideSheetOverlay::SideSheetOverlay(QWidget* window, QWidget* sheet, int maxWidth)
    : SideSheetOverlay(window, sheet, maxWidth, Motion{}) {}

// The focus is noted in the initialiser list, before takeFocus() moves it to the sheet.
SideSheetOverlay::SideSheetOverlay(QWidget* window, QWidget* sheet, int maxWidth, Motion motion)
    : WindowOverlay(window),
      sheet_(sheet),
      maxWidth_(maxWidth),
      motion_(motion),
      focusedBefore_(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("sideSheetOverlay"));
    // The scrim closes the sheet when pressed.
    setAccessibleName(DesignSystemTexts::forContext(window).commonClose);
    sheet_->setParent(this);
    sheet_->setAutoFillBackground(true);
    place();
    slide_.setDuration(motion_.durationMs);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    connect(&slide_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { sheet_->setGeometry(sheetGeometry(value.toDouble())); });
    connect(&slide_, &QVariantAnimation::finished, this, [this] {
        if (closing_) {
            deleteLater();
        }
    });
    show();
    raise();
    sheet_->show();
    slide_.start();
    if (!isCoveredByAnother(window, this)) {
        takeFocus();
    }
}

// In a window 1000 wide with a sheet of 400 and a travel of 1, a fraction of 0.25 gives an offset
// of 300 and x 900; at 1 the sheet rests at 600.
QRect SideSheetOverlay::sheetGeometry(double shownFraction) const {
    const int w = std::min(maxWidth_, width());
    const int offset = int((1.0 - shownFraction) * motion_.travel * w);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? -offset : width() - w + offset;
    return QRect(x, 0, w, height());
}

void SideSheetOverlay::place() {
    setGeometry(parentWidget()->rect());
    // A resize during the slide keeps the fraction reached, so the sheet does not jump to its end
    // position.
    sheet_->setGeometry(sheetGeometry(slide_.state() == QAbstractAnimation::Running
                                          ? slide_.currentValue().toDouble()
                                          : (closing_ ? 0.0 : 1.0)));
}

void SideSheetOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, motion_.barrierAlpha));
}

void SideSheetOverlay::mousePressEvent(QMouseEvent* event) {
    // An ignored press would travel on to the parent window.
    event->accept();
}

void SideSheetOverlay::close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    handBackFocus(focusedBefore_);
    // Stopping a slide midway emits no finished signal, so the layer lives on until the slide out
    // has ended.
    slide_.stop();
    slide_.setStartValue(1.0);
    slide_.setEndValue(0.0);
    slide_.start();
}

}  // namespace nelvo
