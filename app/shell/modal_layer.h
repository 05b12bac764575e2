#pragma once

#include "design_system/overlay/window_overlay.h"

#include <QPointer>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace nelvo {

// A layer over a whole window that holds one content widget and keeps the user out of everything
// else in the application while it is up: presses, keys and wheel turns meant for any other widget
// (of this window or of a dialog) are dropped, and a click on the layer dismisses nothing. It
// fades in; deleting it removes it at once.
class ModalLayer final : public WindowOverlay {
    Q_OBJECT

public:
    // Takes ownership of `content`. `name` is the layer's object name, `label` its accessible name.
    ModalLayer(QWidget* window, QWidget* content, const QString& name, const QString& label, int fadeInMs);
    ~ModalLayer() override;

    QWidget* content() const { return content_; }
    bool isFadingIn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isInside(const QObject* object) const;

    QWidget* content_;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QVariantAnimation* fadeAnimation_ = nullptr;
};

}  // namespace nelvo
