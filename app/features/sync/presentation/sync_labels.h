#pragma once

#include "core/time/date_time.h"
#include "features/sync/domain/sync_circuit_breaker.h"
#include "features/sync/domain/sync_diagnostics_snapshot.h"
#include "features/sync/domain/sync_display_state.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

class AppLocalizations;

// The words the sync pages put on stored values. Texts outside the known sets are shown as stored,
// so a value written by a newer build still reads as something.
QString syncModeLabel(const AppLocalizations& texts, const std::string& mode);
QString syncSessionModeLabel(const AppLocalizations& texts, const std::string& mode);
QString syncTriggerLabel(const AppLocalizations& texts, const std::string& trigger);
QString syncDomainLabel(const AppLocalizations& texts, const std::string& domain);
QString syncCircuitLabel(const AppLocalizations& texts, SyncCircuitState state);
// The sentence under the sync centre's state title.
QString syncStateSubtitle(const AppLocalizations& texts, SyncDisplayState state, std::int64_t pending);
QString syncOfflineMessage(const AppLocalizations& texts, std::int64_t pending);
// "Last synced: " and the time, or "Not synced yet".
QString syncLastSyncedLabel(const AppLocalizations& texts, const std::optional<DateTime>& at);
// The server row of the diagnostics: "—" without a probe.
QString syncServerLabel(const AppLocalizations& texts, const std::optional<ApiHealth>& health);

// Date and hours:minutes in the language's formatting locale, local time.
QString syncDateTimeText(const AppLocalizations& texts, const DateTime& at);
// The same with seconds.
QString syncDateTimeWithSecondsText(const AppLocalizations& texts, const DateTime& at);
// "2025-03-01 09:30:05.000" in local time, microseconds added when there are any.
QString syncPauseEndText(const DateTime& until);

}  // namespace nelvo
