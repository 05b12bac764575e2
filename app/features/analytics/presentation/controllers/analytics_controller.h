#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/analytics/data/analytics_remote_data_source.h"
#include "features/analytics/domain/analytics_models.h"
#include "features/analytics/domain/exchange_rate_entry.h"
#include "features/analytics/domain/payment_breakdown.h"
#include "features/analytics/domain/product_analytics.h"

#include <QCoroTask>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

// The period the dashboard and the reports page share; memory only, 30 days at first.
class AnalyticsPeriodNotifier final : public Notifier<AnalyticsPeriod> {
public:
    AnalyticsPeriod build() override { return AnalyticsPeriod::last30Days; }
    void select(AnalyticsPeriod period) { setState(period); }
};

// The dashboard snapshot of the selected period, or none when it could not be fetched (never an
// error state). Fetches overlap freely; only the newest one publishes, so a slow answer for a
// period the user has left never replaces the figures of the one now chosen.
class AnalyticsNotifier final : public AsyncNotifier<std::optional<AnalyticsSnapshot>> {
public:
    QCoro::Task<std::optional<AnalyticsSnapshot>> build() override;
    // Loading with the previous snapshot, then the new one (or none).
    QCoro::Task<void> refresh();
    void setPeriod(AnalyticsPeriod period);

private:
    QCoro::Task<std::optional<AnalyticsSnapshot>> fetch(std::string period);
    int generation_ = 0;
};

// The payments page's period; the last one chosen stays while the container lives.
class PaymentFilterNotifier final : public Notifier<PaymentPageFilter> {
public:
    PaymentPageFilter build() override { return {}; }
    PaymentPageFilter setPreset(PaymentFilterPreset preset);
    PaymentPageFilter setCustomRange(PaymentDayRange range);
};

// The payment breakdown of the chosen period, or none when it could not be fetched (never an
// error state). A change of the period fetches again; only the newest fetch publishes.
class PaymentBreakdownNotifier final : public AsyncNotifier<std::optional<PaymentBreakdown>> {
public:
    QCoro::Task<std::optional<PaymentBreakdown>> build() override;
    // Loading with the previous breakdown, then the outcome for the current period.
    QCoro::Task<void> refresh();

private:
    QCoro::Task<std::optional<PaymentBreakdown>> fetch(PaymentPageFilter filter);
    int generation_ = 0;
};

// The tenant's exchange rates (the service's first page) with the local changes of the four
// operations applied to the list current when each answer arrives. A failed first load gives an
// empty list; only refresh can leave a failure. Only the newest load publishes.
class ExchangeRatesNotifier final : public AsyncNotifier<std::vector<ExchangeRateEntry>> {
public:
    QCoro::Task<std::vector<ExchangeRateEntry>> build() override;
    QCoro::Task<void> refresh();
    // The new rate goes first; a new default clears the others' flags.
    QCoro::Task<void> createEntry(Json body);
    // Replaced in its place; when the answer is the default, the others' flags are cleared.
    QCoro::Task<void> updateEntry(std::string id, Json body);
    // All deletes at once; the rates that went are dropped even when another failed, and then the
    // first failure is rethrown.
    QCoro::Task<void> deleteManyEntries(std::set<std::string> ids);
    QCoro::Task<void> setDefaultEntry(std::string id);

private:
    std::vector<ExchangeRateEntry> currentList() const;
    std::shared_ptr<AnalyticsRepository> repo() const;
    int generation_ = 0;
};

// What a product analytics member is keyed by: the period's service value and the product id.
struct ProductAnalyticsKey {
    std::string period{};
    std::string productId{};
    bool operator==(const ProductAnalyticsKey&) const = default;
};
QString providerArgumentText(const ProductAnalyticsKey& key);

extern const NotifierProvider<AnalyticsPeriodNotifier> analyticsPeriodProvider;
extern const AsyncNotifierProvider<AnalyticsNotifier> analyticsSnapshotProvider;
extern const AsyncNotifierProvider<ExchangeRatesNotifier> exchangeRatesProvider;
extern const NotifierProvider<PaymentFilterNotifier> paymentPageFilterProvider;
extern const AsyncNotifierProvider<PaymentBreakdownNotifier> paymentBreakdownProvider;
// The tenant's active alerts (the first 30). A failure stays a failure, so the page can say it
// could not load them instead of claiming there are none.
extern const FutureProvider<std::vector<OperationalAlert>> operationalAlertsProvider;
// One product's analytics over one period, fetched once per key for as long as the container
// lives; a failure reaches the reader as the member's error.
extern const Family<FutureProvider<ProductAnalyticsSnapshot>, ProductAnalyticsKey> productAnalyticsProvider;

}  // namespace nelvo
