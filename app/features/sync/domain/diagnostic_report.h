#pragma once

#include "core/time/date_time.h"
#include "features/sync/domain/sync_diagnostics_snapshot.h"

#include <QString>

namespace nelvo {

// The plain-text report support asks for, generated at `now`. Free texts (store, branch, last
// error) pass redactDiagnosticText; times are written in UTC. Ends with a newline.
QString buildDiagnosticReport(const SyncDiagnosticsSnapshot& snapshot, const DateTime& now);

}  // namespace nelvo
