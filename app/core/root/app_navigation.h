#pragma once

#include "core/errors/nelvo_exception_handler.h"
#include "core/state/provider.h"

#include <QString>

#include <functional>
#include <memory>

namespace nelvo {

// Lets code that holds no widget (the central error handler) send the user somewhere. The root
// application attaches its router; until then, and after it is gone, a request goes nowhere.
class AppNavigator {
public:
    using Go = std::function<void(const QString& location)>;

    void attach(Go go) { go_ = std::move(go); }
    void detach() { go_ = nullptr; }
    void go(const QString& location) const {
        if (go_) {
            go_(location);
        }
    }

private:
    Go go_;
};

extern const Provider<std::shared_ptr<AppNavigator>> appNavigatorProvider;

// The central handling of errors a screen could not deal with itself: logs, shows an error
// notification and, when the service refused the session, signs out on this device before leading
// to "/login". The application root defines it (root/nelvo_exception_handler_provider.cpp).
extern const Provider<std::shared_ptr<NelvoExceptionHandler>> nelvoExceptionHandlerProvider;

}  // namespace nelvo
