#pragma once

#include "core/time/clock.h"
#include "features/sync/presentation/pages/sync_page_frame.h"

#include <functional>

namespace nelvo {

// The sync centre ("/sync"): the sync state in plain words, the pending and failed counts, a
// reassurance while offline, the manual sync button and the way to the other sync pages (advanced
// settings only for those who may change the store's configuration).
class SyncCenterPage final : public SyncPageFrame {
    Q_OBJECT

public:
    SyncCenterPage(ProviderContainer* container, std::function<void(const QString&)> navigate,
                   const Clock& clock = SystemClock::shared(), QWidget* parent = nullptr);

private:
    QWidget* buildContent() override;
    QWidget* activityPanel(const SyncStatusSnapshot& snapshot, const AppSettings& settings);
    QWidget* navigationCards(const SyncStatusSnapshot& snapshot, bool canManageSettings);

    std::function<void(const QString&)> navigate_;
    const Clock& clock_;
};

}  // namespace nelvo
