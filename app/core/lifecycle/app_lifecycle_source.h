#pragma once

#include "core/lifecycle/app_lifecycle_state.h"
#include "core/state/state.h"

#include <QObject>

#include <memory>

namespace nelvo {

// Where lifecycle changes come from. The application's own follows Qt's application state; tests
// put in one they drive by hand, since whether and when the platform reports the start's own
// activation differs between platforms.
class AppLifecycleSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Follows QGuiApplication::applicationStateChanged.
    static std::shared_ptr<AppLifecycleSource> forApplication();

    void report(AppLifecycleState state) { emit changed(state); }

signals:
    void changed(AppLifecycleState state);
};

extern const Provider<std::shared_ptr<AppLifecycleSource>> appLifecycleSourceProvider;

}  // namespace nelvo
