#pragma once

#include "platform/platform_service.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace nelvo {

// The process-wide registry the host fills before the module starts. Features look their services
// up by kind and type; a kind that was never registered, or registered as unavailable, answers null
// from `find` and throws from `get`.
class PlatformServices {
public:
    static PlatformServices& instance();

    void registerService(std::shared_ptr<PlatformService> service);
    void clear();

    // Names in the order the services were registered.
    QStringList registeredNames() const;
    bool isRegistered(PlatformServiceKind kind) const;

    template <class T>
    T* find(PlatformServiceKind kind) const {
        auto it = services_.find(kind);
        if (it == services_.end() || !it->second->isAvailable()) {
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.get());
    }

    template <class T>
    T& get(PlatformServiceKind kind) const {
        if (T* service = find<T>(kind)) {
            return *service;
        }
        throw PlatformServiceUnavailable(platformServiceKindName(kind));
    }

private:
    std::map<PlatformServiceKind, std::shared_ptr<PlatformService>> services_;
    std::vector<PlatformServiceKind> order_;
};

}  // namespace nelvo
