#pragma once

#include <QPointer>
#include <QWidget>

namespace nelvo {

// A layer that covers one whole window above everything in it: dropdown menus, the account menu,
// sheets, modal layers, the search dialog. It keeps the window's size as the window is resized and
// stays on top when the window gains children; subclasses place their content in windowResized().
// The layers of a window stand in the order they opened, the newest on top.
class WindowOverlay : public QWidget {
    Q_OBJECT

public:
    explicit WindowOverlay(QWidget* window);

    QWidget* coveredWindow() const { return window_; }

    // Raises the layers of `window` in the order they opened, the newest on top, with the notices
    // that float above them over all.
    static void restack(QWidget* window);
    // The newest shown layer of `window` other than `except`, or none.
    static WindowOverlay* topLayer(QWidget* window, const QWidget* except = nullptr);

    // Gives the keyboard to the layer's content, as when it opened.
    virtual void takeFocus() { setFocus(Qt::OtherFocusReason); }

protected:
    // As the layer goes: the keyboard goes back to `focusedBefore`, where it was when the layer
    // opened, or, when that is gone or hidden, to the newest layer left beneath.
    void handBackFocus(QWidget* focusedBefore);
    // After the layer took the window's new size.
    virtual void windowResized() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    quint64 opened_;
};

}  // namespace nelvo
