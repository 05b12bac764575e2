#pragma once

#include "design_system/overlay/window_overlay.h"

namespace nelvo {

// A modal bottom sheet inside its window: the window is dimmed, the sheet rises from the bottom
// edge, as wide as the window up to `maxWidth`, as tall as its content asks up to nine tenths of
// the window. A press on the dimmed part or Escape dismisses it. Layers opened from the sheet (a
// full-screen picker) take the sheet as their window, so they cover it and the page.
class OperationsBottomSheet final : public WindowOverlay {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    OperationsBottomSheet(QWidget* window, QWidget* content, int maxWidth = 760);

    QWidget* content() const { return content_; }
    // Places the sheet again, after its content asked for another height.
    void place();
    // Emits closed() once and deletes the layer.
    void close();
    // While false, Escape and a press on the dimmed part leave the sheet open (its content is
    // sending something that must not be abandoned); close() still closes it.
    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    bool isDismissible() const { return dismissible_; }

signals:
    void closed();

protected:
    void windowResized() override { place(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* content_;
    int maxWidth_;
    bool closing_ = false;
    bool dismissible_ = true;
};

// What a layer opened from `widget` covers: the bottom sheet holding it, so that the new layer lies
// over that sheet as well, else the widget's window.
QWidget* operationsLayerHost(QWidget* widget);

}  // namespace nelvo
