#pragma once

#include "core/state/state.h"
#include "features/analytics/domain/exchange_rate_entry.h"
#include "features/analytics/domain/product_analytics.h"

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The service's analytics answers, read with the stored session (none fails with
// NelvoApiException "No authenticated session is available.").
class AnalyticsRemoteDataSource {
public:
    AnalyticsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                              std::shared_ptr<AuthLocalDataSource> auth);
    virtual ~AnalyticsRemoteDataSource() = default;

    // GET "/analytics/products/{id}" with "period"; its "data" object (missing: empty; any other
    // kind fails the call).
    virtual QCoro::Task<ProductAnalyticsSnapshot> fetchProductAnalytics(std::string productId,
                                                                        std::string period);
    // GET "/exchange-rates" with "per_page" 50: the first page only, in the service's order.
    virtual QCoro::Task<std::vector<ExchangeRateEntry>> fetchExchangeRates();

private:
    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

class AnalyticsRepository {
public:
    explicit AnalyticsRepository(std::shared_ptr<AnalyticsRemoteDataSource> remote)
        : remote_(std::move(remote)) {}
    QCoro::Task<ProductAnalyticsSnapshot> fetchProductAnalytics(std::string productId, std::string period);
    QCoro::Task<std::vector<ExchangeRateEntry>> fetchExchangeRates();

private:
    std::shared_ptr<AnalyticsRemoteDataSource> remote_;
};

// What a product analytics member is keyed by: the period's service value and the product id.
struct ProductAnalyticsKey {
    std::string period{};
    std::string productId{};
    bool operator==(const ProductAnalyticsKey&) const = default;
};
QString providerArgumentText(const ProductAnalyticsKey& key);

extern const Provider<std::shared_ptr<AnalyticsRepository>> analyticsRepositoryProvider;
// One product's analytics over one period. Kept for as long as the container lives (nothing
// invalidates it); a failed fetch is tried again by the container's retry policy.
extern const Family<FutureProvider<ProductAnalyticsSnapshot>, ProductAnalyticsKey> productAnalyticsProvider;
// The tenant's exchange rates. A failed load gives an empty list rather than a failure: readers
// that prefill a rate treat "none known" and "could not load" alike.
extern const FutureProvider<std::vector<ExchangeRateEntry>> exchangeRatesProvider;

}  // namespace nelvo
