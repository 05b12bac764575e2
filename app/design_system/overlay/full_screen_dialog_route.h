#pragma once

#include "design_system/overlay/window_overlay.h"

#include <QVariantAnimation>

class QGraphicsOpacityEffect;

namespace nelvo {

// A page shown over a whole window as a full-screen dialog: by default it fades in while rising from
// a little below its place, and fades out the same way before it goes. A still dialog is in place at
// once and goes at once, over a barrier of black that a press does not close.
class FullScreenDialogRoute final : public WindowOverlay {
    Q_OBJECT

public:
    static constexpr int kOpenMs = 240;
    static constexpr int kCloseMs = 200;
    // How far below its place the page starts, as a share of its height.
    static constexpr double kRiseFraction = 0.04;

    struct Still {
        double barrierOpacity = 0;
    };

    // Takes ownership of `page` and starts opening.
    FullScreenDialogRoute(QWidget* window, QWidget* page);
    FullScreenDialogRoute(QWidget* window, QWidget* page, Still still);

    double barrierOpacity() const { return barrierOpacity_; }

    QWidget* page() const { return page_; }
    // 0 hidden, 1 fully shown.
    double shownFraction() const { return shown_; }
    bool isClosing() const { return closing_; }
    // Plays the closing transition, then emits closed() and deletes itself.
    void close();

    void takeFocus() override { page_->setFocus(Qt::OtherFocusReason); }

signals:
    void closed();

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void apply(double shown);

    QWidget* page_;
    QPointer<QWidget> focusedBefore_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QVariantAnimation transition_;
    double shown_ = 0;
    bool closing_ = false;
    bool still_ = false;
    double barrierOpacity_ = 0;
};

}  // namespace nelvo
