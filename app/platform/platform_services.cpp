/*
 * Keeps the registered services in a map by kind, with a separate list for the order in which
 * kinds first appeared. Registering and clearing must change both together.
 */
#include "platform/platform_services.h"

#include <algorithm>

namespace nelvo {

PlatformServices& PlatformServices::instance() {
    static PlatformServices registry;
    return registry;
}

// The service must not be null. Registering a kind again replaces the service but keeps its first
// place in the order.
void PlatformServices::registerService(std::shared_ptr<PlatformService> service) {
    const PlatformServiceKind kind = service->kind();
    if (services_.find(kind) == services_.end()) {
        order_.push_back(kind);
    }
    services_[kind] = std::move(service);
}

void PlatformServices::clear() {
    services_.clear();
    order_.clear();
}

QStringList PlatformServices::registeredNames() const {
    QStringList names;
    for (PlatformServiceKind kind : order_) {
        names.push_back(platformServiceKindName(kind));
    }
    return names;
}

bool PlatformServices::isRegistered(PlatformServiceKind kind) const {
    return std::find(order_.begin(), order_.end(), kind) != order_.end();
}

}  // namespace nelvo
