#pragma once

#include "features/sync/domain/sync_queue_summary.h"
#include "features/sync/presentation/pages/sync_page_frame.h"

#include <string>

namespace nelvo {

class SyncPendingController;

// The work still waiting for the service ("/sync/pending"), one card per kind, largest first; a
// card opens onto its oldest 50 rows. Everything is read again after each change of the sync
// status.
class SyncPendingPage final : public SyncPageFrame {
    Q_OBJECT

public:
    explicit SyncPendingPage(ProviderContainer* container, QWidget* parent = nullptr);

    void setExpanded(const std::string& domain, bool expanded);

private:
    void sourcesChanged() override;
    QWidget* buildContent() override;
    QWidget* groupCard(const SyncQueueDomainSummary& group);
    QWidget* itemsOf(const std::string& domain);

    SyncPendingController* controller_;
};

}  // namespace nelvo
