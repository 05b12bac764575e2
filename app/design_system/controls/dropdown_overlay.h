#pragma once

#include "design_system/overlay/window_overlay.h"

namespace nelvo {

class DropdownMenuSheet;

// A transparent layer over the whole window while a dropdown's menu is open: it holds the menu,
// paints the menu's shadows, and asks to close when pressed anywhere outside the menu or when
// Escape is pressed.
class DropdownOverlay final : public WindowOverlay {
    Q_OBJECT

public:
    DropdownOverlay(QWidget* window, DropdownMenuSheet* sheet);

    DropdownMenuSheet* sheet() const { return sheet_; }
    void setOpacity(double opacity);

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DropdownMenuSheet* sheet_;
    double opacity_ = 1;
};

}  // namespace nelvo
