/*
 * Provides the fiscal data of a store as families of future providers keyed by store id, and the
 * functions that drop cached results after a change. Each family passes a repository method to
 * fetchForStore, which reads the delay and the repository and starts fetchWithRetry. The
 * invalidate functions touch one store's entries, so other stores keep theirs.
 */
#include "features/fiscalization/data/fiscal_providers.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/fiscalization/data/fiscalization_repository.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace nelvo {
namespace {

// Counts the repeats after the first try, so a fetch that keeps failing is attempted 11 times.
constexpr int kMaxRepetitions = 10;
constexpr std::chrono::milliseconds kFirstWait{200};
constexpr std::chrono::milliseconds kLongestWait{6400};

// Repeats the fetch after a NelvoApiException; any other exception ends it at once. The waits run
// 200, 400, 800, 1600, 3200 and then 6400 ms five times, 38.2 seconds in all, before the last
// error is rethrown. The parameters are taken by value because the coroutine outlives the call
// that starts it.
template <class T>
QCoro::Task<T> fetchWithRetry(RetryDelay delay, std::function<QCoro::Task<T>(FiscalizationRepository&)> fetch,
                              std::shared_ptr<FiscalizationRepository> repository) {
    std::chrono::milliseconds wait = kFirstWait;
    for (int repetition = 0;; ++repetition) {
        try {
            QCoro::Task<T> fetching = fetch(*repository);
            co_return co_await std::move(fetching);
        } catch (const NelvoApiException&) {
            if (repetition >= kMaxRepetitions) {
                throw;
            }
        }
        // The wait stands outside the catch block because C++ does not allow co_await inside a
        // handler.
        QCoro::Task<void> waiting = delay(wait);
        co_await std::move(waiting);
        wait = std::min(wait * 2, kLongestWait);
    }
}

// Not a coroutine itself: ref is read before the retry task starts, so the reference is not held
// across a suspension. The lambda keeps its own copy of the store id, since each attempt needs it
// again.
template <class T>
QCoro::Task<T> fetchForStore(Ref& ref, QCoro::Task<T> (FiscalizationRepository::*operation)(std::string),
                             std::string storeId) {
    std::function<QCoro::Task<T>(FiscalizationRepository&)> fetch =
        [operation, storeId](FiscalizationRepository& repository) {
            return (repository.*operation)(storeId);
        };
    return fetchWithRetry<T>(ref.read(fiscalRetryDelayProvider), std::move(fetch),
                             ref.read(fiscalizationRepositoryProvider));
}

}  // namespace

const Provider<RetryDelay> fiscalRetryDelayProvider{"fiscalRetryDelayProvider",
                                                    [](Ref&) { return timerRetryDelay(); }};

const Family<FutureProvider<std::optional<FiscalTerminal>>, std::string> fiscalTerminalProvider{
    "fiscalTerminalProvider", [](Ref& ref, std::string storeId) {
        return fetchForStore(ref, &FiscalizationRepository::fetchTerminal, std::move(storeId));
    }};

const Family<FutureProvider<std::vector<FiscalTerminal>>, std::string> fiscalAllTerminalsProvider{
    "fiscalAllTerminalsProvider", [](Ref& ref, std::string storeId) {
        return fetchForStore(ref, &FiscalizationRepository::fetchAllTerminals, std::move(storeId));
    }};

const Family<FutureProvider<FiscalDashboardSummary>, std::string> fiscalDashboardSummaryProvider{
    "fiscalDashboardSummaryProvider", [](Ref& ref, std::string storeId) {
        return fetchForStore(ref, &FiscalizationRepository::fetchSummary, std::move(storeId));
    }};

const Family<FutureProvider<std::vector<FiscalReconciliationItem>>, std::string> fiscalReconciliationProvider{
    "fiscalReconciliationProvider", [](Ref& ref, std::string storeId) {
        return fetchForStore(ref, &FiscalizationRepository::fetchReconciliation, std::move(storeId));
    }};

const Family<FutureProvider<std::vector<std::string>>, std::string> fiscalAdjustmentReasonsProvider{
    "fiscalAdjustmentReasonsProvider", [](Ref& ref, std::string storeId) {
        return fetchForStore(ref, &FiscalizationRepository::fetchStockAdjustmentReasons, std::move(storeId));
    }};

// A new terminal can change both the store's terminal and its list, so both are fetched afresh.
void invalidateAfterTerminalActivation(ProviderContainer& container, const std::string& storeId) {
    container.invalidate(fiscalTerminalProvider(storeId));
    container.invalidate(fiscalAllTerminalsProvider(storeId));
}

void invalidateAfterPrimaryTerminalChange(ProviderContainer& container, const std::string& storeId) {
    container.invalidate(fiscalAllTerminalsProvider(storeId));
    container.invalidate(fiscalTerminalProvider(storeId));
}

// The summary is dropped together with the items, so the two do not disagree after a
// reconciliation.
void invalidateAfterReconciliation(ProviderContainer& container, const std::string& storeId) {
    container.invalidate(fiscalReconciliationProvider(storeId));
    container.invalidate(fiscalDashboardSummaryProvider(storeId));
}

// Drops the summary alone; the terminal entries and the reconciliation items stay cached.
void invalidateAfterTerminalSync(ProviderContainer& container, const std::string& storeId) {
    container.invalidate(fiscalDashboardSummaryProvider(storeId));
}

}  // namespace nelvo
