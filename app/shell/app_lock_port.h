#pragma once

#include "core/lifecycle/app_lifecycle_state.h"
#include "core/state/provider.h"

#include <memory>

class QImage;
class QWidget;

namespace nelvo {

// What the shell hands to the local app lock: lifecycle changes, pointer presses (the idle clock
// runs from the last one) and, while the lock is on, the widget that covers every page. Until the
// lock's screens are attached, the cover is a plain surface that still keeps the user out.
class AppLockPort {
public:
    virtual ~AppLockPort() = default;
    virtual void handleLifecycleState(AppLifecycleState state) { (void)state; }
    virtual void markInteraction() {}
    // `beneath`: a picture of what the cover goes over, for a lock screen that shows it blurred.
    virtual QWidget* createLockOverlay(const QImage& beneath);
};

extern const Provider<std::shared_ptr<AppLockPort>> appLockPortProvider;

}  // namespace nelvo
