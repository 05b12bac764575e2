#pragma once

#include <QObject>

#include <memory>

namespace nelvo {

class ProviderContainer;
class ShortcutsRuntimeController;

// Holds the application's shortcuts suspended for as long as it lives: whatever covers the
// application (the lock, the sign-out, the camera scanner) keeps one as a child, so no shortcut of
// the screens beneath fires while it is up. Holders count; shortcuts come back when the last goes.
class ShortcutSuspension final : public QObject {
    Q_OBJECT

public:
    ShortcutSuspension(ProviderContainer* container, QObject* owner);
    ~ShortcutSuspension() override;

private:
    std::weak_ptr<ShortcutsRuntimeController> runtime_;
    bool held_ = false;
};

}  // namespace nelvo
