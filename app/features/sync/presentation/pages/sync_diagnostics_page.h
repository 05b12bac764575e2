#pragma once

#include "core/time/clock.h"
#include "features/sync/data/sync_diagnostics_loader.h"
#include "features/sync/presentation/pages/sync_page_frame.h"

#include <memory>

namespace nelvo {

class SyncDiagnosticsController;

// The technical facts of this device's sync for support ("/sync/diagnostics"): device, engine
// state, service health, fiscal counts and delta cursors, and a button that copies them as a
// redacted plain-text report.
class SyncDiagnosticsPage final : public SyncPageFrame {
    Q_OBJECT

public:
    SyncDiagnosticsPage(ProviderContainer* container, std::shared_ptr<const SyncDiagnosticsLoader> loader,
                        const Clock& clock = SystemClock::shared(), QWidget* parent = nullptr);

    // The loader of the running application, over the container's database and service client.
    static std::shared_ptr<const SyncDiagnosticsLoader> loaderFor(ProviderContainer& container);

    bool hasSnapshot() const;
    void copyReport();

private:
    void sourcesChanged() override;
    QWidget* buildContent() override;

    SyncDiagnosticsController* controller_;
};

}  // namespace nelvo
