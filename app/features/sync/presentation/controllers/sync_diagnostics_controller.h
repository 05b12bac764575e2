#pragma once

#include "core/time/clock.h"
#include "features/sync/data/sync_diagnostics_loader.h"
#include "features/sync/presentation/controllers/sync_page_load.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace nelvo {

class ProviderContainer;

// The loader of the running application, over the container's database and service client.
std::shared_ptr<const SyncDiagnosticsLoader> syncDiagnosticsLoader(ProviderContainer& container);

// The diagnostics page's snapshot, gathered again on each reload (only the newest answer kept),
// and the plain-text report made of it.
class SyncDiagnosticsController final : public QObject {
    Q_OBJECT

public:
    SyncDiagnosticsController(std::shared_ptr<const SyncDiagnosticsLoader> loader,
                              const Clock& clock = SystemClock::shared(), QObject* parent = nullptr);

    const SyncPageLoad<SyncDiagnosticsSnapshot>& snapshot() const { return snapshot_; }
    void reload(std::optional<SyncStatusSnapshot> status, AppSettings settings,
                std::optional<AppSession> session);
    // The redacted report of the snapshot shown, stamped now; none before the first snapshot.
    std::optional<QString> report() const;

signals:
    void changed();

private:
    std::shared_ptr<const SyncDiagnosticsLoader> loader_;
    const Clock& clock_;
    SyncPageLoad<SyncDiagnosticsSnapshot> snapshot_;
};

}  // namespace nelvo
