/*
 * Loads the analytics figures, payment breakdown and exchange rates through one repository and
 * publishes them as provider state. The snapshot and breakdown watch their selection, so changing
 * it reruns build, while refresh reads the selection and publishes by hand. Each of the three
 * loading notifiers numbers its loads in generation_, raised by both build and refresh, and a
 * refresh whose number is no longer the newest drops its answer. Exchange rate edits wait for the
 * service first and then rework the list held at that moment.
 */
#include "features/analytics/presentation/controllers/analytics_controller.h"

#include "core/logging/nelvo_logger.h"

#include <exception>

namespace nelvo {

namespace {

// A failed read shows as "no figures"; the log keeps why.
void warnReadFailed(std::string_view event) {
    // Call this only inside a catch block, as current_exception is null elsewhere.
    static const NelvoLogger logger("AnalyticsController");
    logger.warning(event, nullptr, errorText(std::current_exception()));
}

}  // namespace

QCoro::Task<std::optional<AnalyticsSnapshot>> AnalyticsNotifier::build() {
    // Watching, not reading, is what makes a newly selected period run build again.
    const AnalyticsPeriod period = ref().watch(analyticsPeriodProvider);
    // A rebuild (a new period, an invalidation) outdates any refresh still under way.
    ++generation_;
    QCoro::Task<std::optional<AnalyticsSnapshot>> fetching = fetch(analyticsPeriodValue(period));
    co_return co_await std::move(fetching);
}

QCoro::Task<std::optional<AnalyticsSnapshot>> AnalyticsNotifier::fetch(std::string period) {
    // The await sits inside the try so that a failure arriving with the answer is caught as well
    // as one thrown while the call is made.
    try {
        const auto repository = ref().read(analyticsRepositoryProvider);
        QCoro::Task<AnalyticsSnapshot> fetching = repository->fetchSnapshot(std::move(period));
        co_return co_await std::move(fetching);
    } catch (...) {
        warnReadFailed("analytics_snapshot_read_failed");
        co_return std::nullopt;
    }
}

QCoro::Task<void> AnalyticsNotifier::refresh() {
    const AnalyticsPeriod period = ref().read(analyticsPeriodProvider);
    setState(state().reloading());
    // If this refresh takes 2 and a period change then raises the counter to 3, the late answer
    // finds 2 against 3 and is discarded.
    const int mine = ++generation_;
    QCoro::Task<std::optional<AnalyticsSnapshot>> fetching = fetch(analyticsPeriodValue(period));
    std::optional<AnalyticsSnapshot> snapshot = co_await std::move(fetching);
    // The notifier may have been unmounted or overtaken while suspended, so both are checked only
    // after the await.
    if (isMounted() && mine == generation_) {
        setState(AsyncValue<std::optional<AnalyticsSnapshot>>::data(std::move(snapshot)));
    }
}

void AnalyticsNotifier::setPeriod(AnalyticsPeriod period) {
    // Nothing is fetched here; the snapshot follows because build watches this provider.
    ref().notifier(analyticsPeriodProvider)->select(period);
}

PaymentPageFilter PaymentFilterNotifier::setPreset(PaymentFilterPreset preset) {
    // The new filter is derived from the current one, and the caller gets the same value that is
    // published.
    PaymentPageFilter next = state().withPreset(preset);
    setState(next);
    return next;
}

PaymentPageFilter PaymentFilterNotifier::setCustomRange(PaymentDayRange range) {
    PaymentPageFilter next = state().withCustomRange(range);
    setState(next);
    return next;
}

QCoro::Task<std::optional<PaymentBreakdown>> PaymentBreakdownNotifier::build() {
    const PaymentPageFilter filter = ref().watch(paymentPageFilterProvider);
    // Outdates a refresh still running for the previous filter.
    ++generation_;
    QCoro::Task<std::optional<PaymentBreakdown>> fetching = fetch(filter);
    co_return co_await std::move(fetching);
}

QCoro::Task<std::optional<PaymentBreakdown>> PaymentBreakdownNotifier::fetch(PaymentPageFilter filter) {
    try {
        const auto repository = ref().read(analyticsRepositoryProvider);
        // Without a range both dates stay empty and the preset goes out alone.
        std::optional<QDate> start;
        std::optional<QDate> end;
        if (filter.range) {
            start = filter.range->start;
            end = filter.range->end;
        }
        QCoro::Task<PaymentBreakdown> fetching =
            repository->fetchPaymentBreakdown(paymentFilterWireValue(filter.preset), start, end);
        co_return co_await std::move(fetching);
    } catch (...) {
        warnReadFailed("payment_breakdown_read_failed");
        co_return std::nullopt;
    }
}

QCoro::Task<void> PaymentBreakdownNotifier::refresh() {
    const PaymentPageFilter filter = ref().read(paymentPageFilterProvider);
    setState(state().reloading());
    const int mine = ++generation_;
    QCoro::Task<std::optional<PaymentBreakdown>> fetching = fetch(filter);
    std::optional<PaymentBreakdown> breakdown = co_await std::move(fetching);
    if (isMounted() && mine == generation_) {
        setState(AsyncValue<std::optional<PaymentBreakdown>>::data(std::move(breakdown)));
    }
}

std::shared_ptr<AnalyticsRepository> ExchangeRatesNotifier::repo() const {
    return ref().read(analyticsRepositoryProvider);
}

// Returns a copy to build the next list from. Unmounted, without a value yet, or when reading the
// state throws a logic_error, it is empty, so the edits need no checks of their own.
std::vector<ExchangeRateEntry> ExchangeRatesNotifier::currentList() const {
    if (!isMounted()) {
        return {};
    }
    try {
        const auto* list = state().valueOrNull();
        return list ? *list : std::vector<ExchangeRateEntry>{};
    } catch (const std::logic_error&) {
        return {};
    }
}

QCoro::Task<std::vector<ExchangeRateEntry>> ExchangeRatesNotifier::build() {
    ++generation_;
    try {
        QCoro::Task<std::vector<ExchangeRateEntry>> fetching = repo()->fetchExchangeRates();
        co_return co_await std::move(fetching);
    } catch (...) {
        // The failure is logged and swallowed here, so the first load ends as data, unlike in
        // refresh.
        warnReadFailed("exchange_rates_read_failed");
        co_return std::vector<ExchangeRateEntry>{};
    }
}

QCoro::Task<void> ExchangeRatesNotifier::refresh() {
    setState(state().reloading());
    const int mine = ++generation_;
    using Value = AsyncValue<std::vector<ExchangeRateEntry>>;
    // Success and failure are both kept in one value, so a failure too must pass the generation
    // check before it is shown.
    Value outcome = Value::loading();
    try {
        QCoro::Task<std::vector<ExchangeRateEntry>> fetching = repo()->fetchExchangeRates();
        outcome = Value::data(co_await std::move(fetching));
    } catch (...) {
        outcome = Value::error(std::current_exception());
    }
    if (isMounted() && mine == generation_) {
        // The state is read now, not before the await, so the previous value includes edits made
        // while the load ran.
        setState(outcome.withPrevious(state()));
    }
}

QCoro::Task<void> ExchangeRatesNotifier::createEntry(Json body) {
    QCoro::Task<ExchangeRateEntry> creating = repo()->createExchangeRate(std::move(body));
    // A failure leaves the coroutine here, before the list is touched.
    const ExchangeRateEntry created = co_await std::move(creating);
    std::vector<ExchangeRateEntry> next{created};
    // The list is read after the await to keep changes made meanwhile. With A as default and B
    // beside it, creating a default C gives C, A, B with only C flagged.
    for (const ExchangeRateEntry& entry : currentList()) {
        next.push_back(created.isDefault ? entry.copyWith(false) : entry);
    }
    setState(AsyncValue<std::vector<ExchangeRateEntry>>::data(std::move(next)));
}

QCoro::Task<void> ExchangeRatesNotifier::updateEntry(std::string id, Json body) {
    QCoro::Task<ExchangeRateEntry> updating = repo()->updateExchangeRate(id, std::move(body));
    const ExchangeRateEntry updated = co_await std::move(updating);
    std::vector<ExchangeRateEntry> next;
    for (const ExchangeRateEntry& entry : currentList()) {
        // Matching uses the id asked for, and an id not in the list adds nothing.
        if (entry.id == id) {
            next.push_back(updated);
        } else {
            // At most one default: the service moved the flag to the updated rate.
            next.push_back(updated.isDefault ? entry.copyWith(false) : entry);
        }
    }
    setState(AsyncValue<std::vector<ExchangeRateEntry>>::data(std::move(next)));
}

QCoro::Task<void> ExchangeRatesNotifier::deleteManyEntries(std::set<std::string> ids) {
    const auto repository = repo();
    // Fixes an order so that order[i] names the rate deleted by deletes[i].
    std::vector<std::string> order(ids.begin(), ids.end());
    std::vector<QCoro::Task<void>> deletes;
    deletes.reserve(order.size());
    for (const std::string& id : order) {
        // QCoro tasks start running when called, so the requests are under way before the first
        // one is awaited.
        deletes.push_back(repository->deleteExchangeRate(id));
    }
    std::set<std::string> gone;
    std::exception_ptr firstFailure;
    // One failure does not end the loop. If b fails among a, b and c, then a and c are still
    // recorded as gone and b's error is kept.
    for (std::size_t i = 0; i < deletes.size(); ++i) {
        try {
            co_await std::move(deletes[i]);
            gone.insert(order[i]);
        } catch (...) {
            if (!firstFailure) {
                firstFailure = std::current_exception();
            }
        }
    }
    // When nothing was deleted the state is left alone and no listener is notified.
    if (!gone.empty()) {
        std::vector<ExchangeRateEntry> next;
        for (const ExchangeRateEntry& entry : currentList()) {
            if (!gone.contains(entry.id)) {
                next.push_back(entry);
            }
        }
        setState(AsyncValue<std::vector<ExchangeRateEntry>>::data(std::move(next)));
    }
    // Rethrown last, because throwing earlier would leave deleted rates in the list.
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
}

QCoro::Task<void> ExchangeRatesNotifier::setDefaultEntry(std::string id) {
    QCoro::Task<ExchangeRateEntry> setting = repo()->setDefaultExchangeRate(id);
    // The answer's content is not used; awaiting it only ensures that a failure stops the flags
    // from changing.
    co_await std::move(setting);
    std::vector<ExchangeRateEntry> next;
    for (const ExchangeRateEntry& entry : currentList()) {
        // Each flag is set from the comparison, so the old default is cleared in the same pass
        // that marks the new one.
        next.push_back(entry.copyWith(entry.id == id));
    }
    setState(AsyncValue<std::vector<ExchangeRateEntry>>::data(std::move(next)));
}

QString providerArgumentText(const ProductAnalyticsKey& key) {
    // Gives, for example, "last_7_days,p1".
    return QString::fromStdString(key.period) + QLatin1Char(',') + QString::fromStdString(key.productId);
}

// These constants have external linkage because the header declares them extern; a namespace-scope
// const would otherwise be local to this unit.
const NotifierProvider<AnalyticsPeriodNotifier> analyticsPeriodProvider{"analyticsPeriodProvider"};
const AsyncNotifierProvider<AnalyticsNotifier> analyticsSnapshotProvider{"analyticsSnapshotProvider"};
const AsyncNotifierProvider<ExchangeRatesNotifier> exchangeRatesProvider{"exchangeRatesProvider"};
const NotifierProvider<PaymentFilterNotifier> paymentPageFilterProvider{"paymentPageFilterProvider"};
const AsyncNotifierProvider<PaymentBreakdownNotifier> paymentBreakdownProvider{"paymentBreakdownProvider"};

const FutureProvider<std::vector<OperationalAlert>> operationalAlertsProvider{
    "operationalAlertsProvider", [](Ref& ref) -> QCoro::Task<std::vector<OperationalAlert>> {
        // No catch here: an exception has to leave the coroutine to become the provider's error.
        const auto repository = ref.read(analyticsRepositoryProvider);
        QCoro::Task<std::vector<OperationalAlert>> fetching = repository->fetchAlerts();
        co_return co_await std::move(fetching);
    }};

const Family<FutureProvider<ProductAnalyticsSnapshot>, ProductAnalyticsKey> productAnalyticsProvider{
    "productAnalyticsProvider",
    [](Ref& ref, ProductAnalyticsKey key) -> QCoro::Task<ProductAnalyticsSnapshot> {
        // The key is taken by value, so its strings can be moved out. The repository takes the
        // product id first, the reverse of the key's member order.
        const auto repository = ref.read(analyticsRepositoryProvider);
        QCoro::Task<ProductAnalyticsSnapshot> fetching =
            repository->fetchProductAnalytics(std::move(key.productId), std::move(key.period));
        co_return co_await std::move(fetching);
    }};

}  // namespace nelvo
