#pragma once

#include <QObject>

namespace nelvo {

// Closes open tooltips whenever a window is resized or moves to another screen: a tooltip placed for the
// old geometry would otherwise float over the wrong place, or off screen, until the pointer moves.
// One instance for the whole process; it never unregisters.
class TooltipResizeGuard final : public QObject {
public:
    static TooltipResizeGuard& instance();

    // Watches every window of the application from now on; later calls do nothing.
    void ensureRegistered();
    bool isRegistered() const { return registered_; }

    // A window's metrics changed.
    void didChangeMetrics();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TooltipResizeGuard() = default;
    bool registered_ = false;
};

}  // namespace nelvo
