#pragma once

#include "design_system/overlay/window_overlay.h"

#include <QVariantAnimation>

namespace nelvo {

// The dimmed layer over the whole window that holds one side sheet at its end edge, stacked with
// the window's other layers. A tap on the dimmed part leaves the sheet open; the sheet closes only
// by its own controls.
class SideSheetOverlay final : public WindowOverlay {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 260;
    // How the layer looks and moves: the barrier's opacity (0 to 255), the slide's length, and how
    // far the sheet travels, as a share of its width (1 slides it in from outside the window).
    struct Motion {
        int barrierAlpha = 138;
        int durationMs = kSlideMs;
        double travel = 1.0;
    };
    SideSheetOverlay(QWidget* window, QWidget* sheet, int maxWidth);
    SideSheetOverlay(QWidget* window, QWidget* sheet, int maxWidth, Motion motion);
    QWidget* sheet() const { return sheet_; }
    // Slides the sheet out and deletes the layer; the keyboard goes back to where it was.
    void close();
    void takeFocus() override { sheet_->setFocus(Qt::OtherFocusReason); }

protected:
    void windowResized() override { place(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect sheetGeometry(double shownFraction) const;
    void place();

    QWidget* sheet_;
    int maxWidth_;
    Motion motion_;
    QVariantAnimation slide_;
    QPointer<QWidget> focusedBefore_;
    bool closing_ = false;
};

}  // namespace nelvo
