#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/analytics/domain/analytics_models.h"
#include "features/analytics/domain/exchange_rate_entry.h"
#include "features/analytics/domain/payment_breakdown.h"
#include "features/analytics/domain/product_analytics.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The service's analytics, alerts and exchange rates, read live with the stored session: every
// call reads it afresh, and none (or an empty token) fails with NelvoApiException "No
// authenticated session is available." before any request. Nothing is kept on the device.
class AnalyticsRemoteDataSource {
public:
    AnalyticsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                              std::shared_ptr<AuthLocalDataSource> auth);
    virtual ~AnalyticsRemoteDataSource() = default;

    // The five dashboard reads, started together; "period" goes only on the sales and purchasing
    // overviews. Once all have settled, the first failure (of a request or of the decoding) fails
    // the whole snapshot.
    virtual QCoro::Task<AnalyticsSnapshot> fetchSnapshot(std::string period);
    // GET "/analytics/payment-breakdown" with "period" always, and "start_date" / "end_date"
    // (YYYY-MM-DD) only when given; the end is the exclusive day after the range. Its "data" object
    // (missing: all zeros; any other kind fails the call).
    virtual QCoro::Task<PaymentBreakdown> fetchPaymentBreakdown(std::string period,
                                                                std::optional<QDate> start,
                                                                std::optional<QDate> end);
    // GET "/alerts" with "status" active and "per_page" 30: the first page only.
    virtual QCoro::Task<std::vector<OperationalAlert>> fetchAlerts();
    // GET "/analytics/products/{id}" with "period"; its "data" object (missing: empty; any other
    // kind fails the call). An empty id fails before any request.
    virtual QCoro::Task<ProductAnalyticsSnapshot> fetchProductAnalytics(std::string productId,
                                                                        std::string period);
    // GET "/exchange-rates" with "per_page" 50: the first page only, in the service's order.
    virtual QCoro::Task<std::vector<ExchangeRateEntry>> fetchExchangeRates();
    // The created or updated rate from the answer's "data"; an answer without it is a failure.
    virtual QCoro::Task<ExchangeRateEntry> createExchangeRate(Json body);
    virtual QCoro::Task<ExchangeRateEntry> updateExchangeRate(std::string id, Json body);
    virtual QCoro::Task<void> deleteExchangeRate(std::string id);
    virtual QCoro::Task<ExchangeRateEntry> setDefaultExchangeRate(std::string id);

private:
    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

// Forwards every operation unchanged; the seam tests and screens replace.
class AnalyticsRepository {
public:
    explicit AnalyticsRepository(std::shared_ptr<AnalyticsRemoteDataSource> remote)
        : remote_(std::move(remote)) {}
    virtual ~AnalyticsRepository() = default;

    QCoro::Task<AnalyticsSnapshot> fetchSnapshot(std::string period);
    QCoro::Task<PaymentBreakdown> fetchPaymentBreakdown(std::string period, std::optional<QDate> start,
                                                        std::optional<QDate> end);
    QCoro::Task<std::vector<OperationalAlert>> fetchAlerts();
    QCoro::Task<ProductAnalyticsSnapshot> fetchProductAnalytics(std::string productId, std::string period);
    QCoro::Task<std::vector<ExchangeRateEntry>> fetchExchangeRates();
    QCoro::Task<ExchangeRateEntry> createExchangeRate(Json body);
    QCoro::Task<ExchangeRateEntry> updateExchangeRate(std::string id, Json body);
    QCoro::Task<void> deleteExchangeRate(std::string id);
    QCoro::Task<ExchangeRateEntry> setDefaultExchangeRate(std::string id);

private:
    std::shared_ptr<AnalyticsRemoteDataSource> remote_;
};

extern const Provider<std::shared_ptr<AnalyticsRemoteDataSource>> analyticsRemoteDataSourceProvider;
extern const Provider<std::shared_ptr<AnalyticsRepository>> analyticsRepositoryProvider;

}  // namespace nelvo
