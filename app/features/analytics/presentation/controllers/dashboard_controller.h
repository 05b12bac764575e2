#pragma once

#include <QCoroTask>
#include <QObject>

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace nelvo {

class ProviderContainer;

// The dashboard's asks of the sync engine and the snapshot: the header's refresh, the banner's
// retry and dismissal, and the queue counts the banner reads.
class DashboardController final : public QObject {
    Q_OBJECT
public:
    // Without a container every ask does nothing.
    explicit DashboardController(ProviderContainer* container, QObject* parent = nullptr);

    // The refreshes the page itself asked for that still run: the skeleton shows until they end. A
    // re-fetch the sync engine caused keeps the figures on screen.
    int pageFetches() const { return pageFetches_; }
    // The sync queue's pending and failed jobs; none before the first status.
    std::pair<std::int64_t, std::int64_t> syncCounts() const;
    // A manual sync, then a fresh snapshot; a failure reaches the caller.
    QCoro::Task<void> refresh();
    // A sync pass for the banner's retry; the figures follow when the pass invalidates them.
    void retrySync(std::function<void(std::exception_ptr)> onError);
    // Tells the sync repository the banner was dismissed at these counts; a failure is only
    // logged, the banner stays hidden whatever the service says.
    void reportBannerDismissed(std::int64_t failed, std::int64_t pending);

private:
    ProviderContainer* container_;
    int pageFetches_ = 0;
};

}  // namespace nelvo
