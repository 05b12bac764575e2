#pragma once

#include "core/network/nelvo_api_retry_interceptor.h"
#include "core/state/state.h"
#include "features/fiscalization/domain/fiscal_store_counts.h"
#include "features/fiscalization/domain/fiscal_terminal.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The store's fiscal standing for the screens, one member per store id. A fetch that fails with a
// NelvoApiException (the missing session included) is tried again, at most 10 times, after 200 ms
// and then twice the previous wait up to 6.4 s; the member stays loading meanwhile. An answer of
// the wrong shape is not tried again.
extern const Family<FutureProvider<std::optional<FiscalTerminal>>, std::string> fiscalTerminalProvider;
extern const Family<FutureProvider<std::vector<FiscalTerminal>>, std::string> fiscalAllTerminalsProvider;
extern const Family<FutureProvider<FiscalDashboardSummary>, std::string> fiscalDashboardSummaryProvider;
extern const Family<FutureProvider<std::vector<FiscalReconciliationItem>>, std::string>
    fiscalReconciliationProvider;
extern const Family<FutureProvider<std::vector<std::string>>, std::string> fiscalAdjustmentReasonsProvider;

// The wait between two tries of a fetch; tests record the waits instead.
extern const Provider<RetryDelay> fiscalRetryDelayProvider;

// The refreshes that follow the writes: call after the write succeeded.
void invalidateAfterTerminalActivation(ProviderContainer& container, const std::string& storeId);
void invalidateAfterPrimaryTerminalChange(ProviderContainer& container, const std::string& storeId);
void invalidateAfterReconciliation(ProviderContainer& container, const std::string& storeId);
void invalidateAfterTerminalSync(ProviderContainer& container, const std::string& storeId);

}  // namespace nelvo
