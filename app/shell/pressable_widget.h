#pragma once

#include <QWidget>

namespace nelvo {

// A painted control that reacts to the pointer: it knows whether the pointer is over it and emits
// clicked() for a left-button release inside it while enabled.
class PressableWidget : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    bool isHovered() const { return hovered_; }

signals:
    void clicked();
    void entered();
    void left();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

}  // namespace nelvo
