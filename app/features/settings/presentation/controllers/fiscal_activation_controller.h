#pragma once

#include <QCoroTask>

#include <string>

namespace nelvo {

class ProviderContainer;

// What the terminal activation dialog runs: the activation of a terminal of the store with the
// tax authority's code, and the fiscal data read again once it succeeded. A failure reaches the
// caller.
class FiscalActivationController {
public:
    FiscalActivationController(ProviderContainer& container, std::string storeId)
        : container_(&container), storeId_(std::move(storeId)) {}

    // `addNewTill` adds a till beside the store's terminal instead of activating its first.
    QCoro::Task<void> activate(std::string code, bool addNewTill, std::string environment,
                               std::string label) const;

private:
    ProviderContainer* container_;
    std::string storeId_;
};

}  // namespace nelvo
