/*
 * Paints the shadows around a menu sheet and turns an outside press or Escape into a close
 * request. It closes nothing itself; whoever receives the signal has to. Its opacity covers the
 * shadows alone, so the sheet's own opacity has to be set alongside it for both to fade together.
 */
#include "design_system/controls/dropdown_overlay.h"

#include "design_system/controls/dropdown_menu_sheet.h"
#include "design_system/painting/soft_shadow.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace nelvo {

DropdownOverlay::DropdownOverlay(QWidget* window, DropdownMenuSheet* sheet)
    : WindowOverlay(window), sheet_(sheet) {
    setAttribute(Qt::WA_NoSystemBackground);
    // Escape arrives only while this layer or a child passing its keys up has keyboard focus.
    setFocusPolicy(Qt::StrongFocus);
    // The layer now owns the sheet, and the sheet's geometry is in the layer's coordinates, as the
    // shadow painting needs.
    sheet_->setParent(this);
}

void DropdownOverlay::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void DropdownOverlay::paintEvent(QPaintEvent* /*event*/) {
    const bool dark = NelvoTheme::current().tokens.isDark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const QRectF box = sheet_->geometry();
    paintBoxShadow(p, box, 12,
                   {toQColor(withOpacity(nelvo_colors::kBlack, dark ? 0.5 : 0.12)), 24, QPointF(0, 8), -4});
    paintBoxShadow(p, box, 12,
                   {toQColor(withOpacity(nelvo_colors::kBlack, dark ? 0.2 : 0.05)), 6, QPointF(0, 2), 0});
}

void DropdownOverlay::mousePressEvent(QMouseEvent* event) {
    // Presses on the menu reach the menu; this layer only sees the ones outside it.
    event->accept();
    emit closeRequested();
}

void DropdownOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace nelvo
