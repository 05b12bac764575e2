#pragma once

#include <QObject>

#include <memory>

namespace nelvo {

class ProviderContainer;
class ShortcutsRuntimeController;

// Holds the application's shortcuts suspended while its owner is up: whatever covers the
// application or takes the keys for itself (the lock, the sign-out, the camera scanner, the
// passcode dialog, the shortcut recorder) keeps one as a child, so no shortcut of the screens
// beneath fires meanwhile. An owner that is a widget holds it while shown and lets go when hidden
// or destroyed; any other owner for as long as it lives. Holders count; shortcuts come back when
// the last lets go.
class ShortcutSuspension final : public QObject {
    Q_OBJECT

public:
    ShortcutSuspension(ProviderContainer* container, QObject* owner);
    ShortcutSuspension(const std::shared_ptr<ShortcutsRuntimeController>& runtime, QObject* owner);
    ~ShortcutSuspension() override;

    bool isHeld() const { return held_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* owner);
    void hold();
    void release();

    std::weak_ptr<ShortcutsRuntimeController> runtime_;
    bool held_ = false;
};

}  // namespace nelvo
