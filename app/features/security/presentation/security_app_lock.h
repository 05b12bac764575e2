#pragma once

#include "shell/app_lock_port.h"

namespace nelvo {

class ProviderContainer;

// The shell's lock port served by the security controller: lifecycle changes and pointer presses
// reach it, and the cover it makes is the lock screen.
class SecurityAppLockPort final : public AppLockPort {
public:
    explicit SecurityAppLockPort(ProviderContainer& container) : container_(&container) {}

    void handleLifecycleState(AppLifecycleState state) override;
    void markInteraction() override;
    QWidget* createLockOverlay(const QImage& beneath) override;

private:
    ProviderContainer* container_;
};

// Puts the app lock behind the shell's lock port of this application's container.
void attachAppLock(ProviderContainer& container);

}  // namespace nelvo
