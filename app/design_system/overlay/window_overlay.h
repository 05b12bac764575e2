#pragma once

#include <QPointer>
#include <QWidget>

namespace nelvo {

// A layer that covers one whole window above everything in it: dropdown menus, the account menu,
// sheets, modal layers, the search dialog. It keeps the window's size as the window is resized and
// stays on top when the window gains children; subclasses place their content in windowResized().
class WindowOverlay : public QWidget {
    Q_OBJECT

public:
    explicit WindowOverlay(QWidget* window);

    QWidget* coveredWindow() const { return window_; }

protected:
    // After the layer took the window's new size.
    virtual void windowResized() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

}  // namespace nelvo
