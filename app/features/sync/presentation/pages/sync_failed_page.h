#pragma once

#include "features/sync/domain/sync_outbox_item.h"
#include "features/sync/presentation/pages/sync_page_frame.h"

#include <vector>

namespace nelvo {

// The sales that failed for good ("/sync/failed"), newest failure first, each with its error and
// a way to queue it again or copy its id for support. A requeue starts no pass: the rows go with
// the controller's next one.
class SyncFailedPage final : public SyncPageFrame {
    Q_OBJECT

public:
    explicit SyncFailedPage(ProviderContainer* container, QWidget* parent = nullptr);

    void retry(const std::string& id);
    void retryAll();

private:
    void sourcesChanged() override;
    QWidget* buildContent() override;
    QWidget* itemCard(const SyncOutboxItem& item);
    void requeued(const QString& message);
    void requeueFailed(const std::exception_ptr& error);

    SyncPageLoad<std::vector<SyncOutboxItem>> failed_;
};

}  // namespace nelvo
