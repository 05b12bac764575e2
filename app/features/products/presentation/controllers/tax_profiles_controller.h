#pragma once

#include "core/state/state.h"
#include "features/products/domain/pos_tax_profile.h"

#include <QCoroTask>

#include <functional>
#include <string>
#include <vector>

class QObject;

namespace nelvo {

class ProviderContainer;

// What the tax profiles page reads and changes: the active store's profiles, the user's right to
// manage them, and the service calls behind each card's actions. A change only reaches the
// service; the page reloads the list once it succeeded, and a failure reaches the caller.
class TaxProfilesController {
public:
    explicit TaxProfilesController(ProviderContainer* container) : container_(container) {}

    // Calls `changed` whenever the profiles, the session or the active store change, for as long
    // as `owner` lives.
    void watch(QObject* owner, std::function<void()> changed) const;
    AsyncValue<std::vector<PosTaxProfile>> profiles() const;
    bool mayManage() const;
    std::string storeId() const;
    void reload() const;

    QCoro::Task<void> setDefault(PosTaxProfile profile) const;
    QCoro::Task<void> toggleActive(PosTaxProfile profile) const;
    QCoro::Task<void> remove(PosTaxProfile profile) const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
