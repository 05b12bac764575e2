#pragma once

#include "features/products/products.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class PeriodicTicker;
class ProviderContainer;

// What the stock-take workspace reads and asks the service through.
struct CountingPorts {
    std::function<std::unique_ptr<PeriodicTicker>()> ticker;
    // Reads the dashboard, alerts, adjustments and sessions again.
    std::function<QCoro::Task<void>()> refresh;
    // The store's products that carry a category, for the create sheet's category chips.
    std::function<QCoro::Task<std::vector<PosProduct>>(std::string storeId)> categoryCarriers;
    std::function<void(std::exception_ptr)> reportError;
};

// The workspace's ticker factory, operations actions, sale repository and central error handler.
CountingPorts countingPorts(ProviderContainer* container);

// The loads behind the stock-take workspace: the poll while it is shown and the categories read
// before the create sheet opens.
class InventoryCountingController final : public QObject {
    Q_OBJECT
public:
    explicit InventoryCountingController(CountingPorts ports, QObject* parent = nullptr);
    ~InventoryCountingController() override;

    bool polling() const { return polling_; }
    // Refreshes every `interval` while `shown` holds; a second start changes nothing.
    void startPolling(std::chrono::milliseconds interval, std::function<bool()> shown);
    void stopPolling();

    bool preparingCreate() const { return preparingCreate_; }
    // Reads the store's category carriers, then calls `ready` with them (none after a failed read,
    // which is reported). False, and nothing happens, while an earlier read still runs.
    bool prepareCreateSession(std::string storeId, std::function<void(std::vector<PosProduct>)> ready);

private:
    void tick();

    CountingPorts ports_;
    std::unique_ptr<PeriodicTicker> ticker_;
    std::function<bool()> shown_;
    bool polling_ = false;
    bool preparingCreate_ = false;
};

}  // namespace nelvo
