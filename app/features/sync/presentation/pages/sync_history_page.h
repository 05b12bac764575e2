#pragma once

#include "database/tables/sync_session_entries.h"
#include "features/sync/presentation/pages/sync_page_frame.h"

namespace nelvo {

class SyncHistoryController;

// The latest sync passes of this device ("/sync/history"), newest first: when, how they ended,
// what started them, how long they took and how much they moved.
class SyncHistoryPage final : public SyncPageFrame {
    Q_OBJECT

public:
    explicit SyncHistoryPage(ProviderContainer* container, QWidget* parent = nullptr);

private:
    void sourcesChanged() override;
    QWidget* buildContent() override;
    QWidget* sessionCard(const db::SyncSessionEntry& entry);

    SyncHistoryController* controller_;
};

}  // namespace nelvo
