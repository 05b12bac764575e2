#pragma once

#include "core/time/one_shot_timer.h"
#include "features/products/domain/catalog_product_snapshot.h"
#include "features/products/domain/external_product_lookup.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// Where a typed product name is looked up: the global catalogue and the outside product search.
struct ProductNameSearchPorts {
    std::function<QCoro::Task<std::vector<CatalogProductSnapshot>>(std::string query)> catalogue;
    std::function<QCoro::Task<std::vector<ExternalProductSuggestion>>(std::string query, int limit)> web;
};

ProductNameSearchPorts productNameSearchPorts(ProviderContainer* container);

// The hits under a new product's name field: both sources asked together once the name has been
// still for a moment, at most five hits each. Only the newest search's answers are shown; a name
// that became too short supersedes a running search as well.
class ProductNameSuggestions final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kQuietPeriod{400};
    static constexpr std::size_t kMaxHits = 5;
    static constexpr int kMinLength = 2;

    ProductNameSuggestions(ProductNameSearchPorts ports, OneShotTimerFactory timers,
                           QObject* parent = nullptr);
    ~ProductNameSuggestions() override;

    // The name, its text or its cursor changed: the search restarts its quiet period.
    void nameChanged(const std::string& name);
    // Empties both lists and forgets a pending search.
    void clear();
    // While set, name changes start nothing (the form fills the name itself).
    void setSuppressed(bool suppressed) { suppressed_ = suppressed; }

    const std::vector<CatalogProductSnapshot>& catalogueHits() const { return catalogue_; }
    const std::vector<ExternalProductSuggestion>& webHits() const { return web_; }
    bool searching() const { return searching_; }

signals:
    void changed();

private:
    void search();

    ProductNameSearchPorts ports_;
    std::unique_ptr<OneShotTimer> timer_;
    std::string name_;
    bool suppressed_ = false;
    bool searching_ = false;
    std::uint64_t sequence_ = 0;
    std::vector<CatalogProductSnapshot> catalogue_;
    std::vector<ExternalProductSuggestion> web_;
};

}  // namespace nelvo
