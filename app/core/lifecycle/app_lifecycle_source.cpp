/*
 * Relays Qt's application state changes as lifecycle states and offers the relay through a
 * provider.
 */
#include "core/lifecycle/app_lifecycle_source.h"

#include <QGuiApplication>

namespace nelvo {

std::shared_ptr<AppLifecycleSource> AppLifecycleSource::forApplication() {
    auto source = std::make_shared<AppLifecycleSource>();
    if (qApp) {
        // The source is also the context object, so Qt drops the connection when it is destroyed
        // and the raw pointer is not used after that.
        QObject::connect(
            qApp, &QGuiApplication::applicationStateChanged, source.get(),
            [raw = source.get()](Qt::ApplicationState state) { raw->report(lifecycleStateFrom(state)); });
    }
    return source;
}

const Provider<std::shared_ptr<AppLifecycleSource>> appLifecycleSourceProvider{
    "appLifecycleSourceProvider", [](Ref&) { return AppLifecycleSource::forApplication(); }};

}  // namespace nelvo
