#pragma once

#include <QObject>

class QWidget;

namespace nelvo {

// Keeps the mouse wheel from changing a value the user is not working on: a drop-down, spin box or
// slider without the keyboard focus passes wheel turns to what holds it, so a page that is being
// scrolled scrolls instead of switching a filter or a setting under the pointer. One instance for the
// whole process; it never unregisters.
class UnfocusedWheelGuard final : public QObject {
public:
    static UnfocusedWheelGuard& instance();

    // Watches every widget of the application from now on; later calls do nothing.
    void ensureRegistered();

    // Whether a wheel turn over `widget` would change a value it holds without the user having
    // chosen it first (it takes values from the wheel and has no focus).
    static bool turnsValueWithoutFocus(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UnfocusedWheelGuard() = default;
    bool registered_ = false;
};

}  // namespace nelvo
