/*
 * Builds the home-widget payload, hands it to the snapshot store and folds bursts of requests into
 * few builds. refreshIfAuthenticated either starts drain or leaves its session in queued_, then
 * waits on buildFinished. Meanwhile drain runs refresh for one session after another until nothing
 * is queued. The counters started_ and finished_ tell a waiter when the build it needs is over.
 */
#include "features/home_widgets/data/home_widget_repository.h"

#include "core/logging/nelvo_logger.h"
#include "features/home_widgets/data/home_widget_local_data_source.h"

#include <QCoroSignal>

namespace nelvo {

HomeWidgetRepository::HomeWidgetRepository(std::shared_ptr<HomeWidgetLocalDataSource> local,
                                           std::shared_ptr<const HomeWidgetSnapshotService> snapshots,
                                           OfflineReader isOffline)
    : local_(std::move(local)), snapshots_(std::move(snapshots)), isOffline_(std::move(isOffline)) {}

QCoro::Task<NelvoHomeWidgetsPayload> HomeWidgetRepository::refresh(AppSession session) {
    // An empty reader counts as online, since calling an empty std::function would throw.
    const bool offline = isOffline_ ? isOffline_() : false;
    QCoro::Task<NelvoHomeWidgetsPayload> building = local_->buildPayload(offline, std::move(session));
    NelvoHomeWidgetsPayload payload = co_await std::move(building);
    snapshots_->saveAndReload(payload);
    co_return payload;
}

QCoro::Task<void> HomeWidgetRepository::refreshIfAuthenticated(std::optional<AppSession> session) {
    if (!session) {
        co_return;
    }
    const auto self = shared_from_this();
    int awaited = 0;
    if (running_) {
        // The build under way may have read the tables before this change: one more follows it.
        queued_ = std::move(session);
        // With build 1 running, started_ is 1, so two requests both await build 2, which runs with
        // the session of the later one.
        awaited = started_ + 1;
    } else {
        awaited = started_ + 1;
        drain(std::move(*session));
    }
    // The signal also fires for earlier builds, so the count is checked again after each one.
    while (self->finished_ < awaited) {
        co_await qCoro(self.get(), &HomeWidgetRepository::buildFinished);
    }
}

QCoro::Task<void> HomeWidgetRepository::drain(AppSession session) {
    static const NelvoLogger logger("home_widgets");
    // The caller drops this task without awaiting it, so the coroutine itself keeps the repository
    // alive until its last build ends.
    const auto self = shared_from_this();
    self->running_ = true;
    std::optional<AppSession> next = std::move(session);
    while (next) {
        ++self->started_;
        AppSession current = std::move(*next);
        next.reset();
        try {
            QCoro::Task<NelvoHomeWidgetsPayload> building = self->refresh(std::move(current));
            co_await std::move(building);
        } catch (...) {
            logger.warning("home_widget_refresh_failed", nullptr, errorText(std::current_exception()));
        }
        // Taken before the signal goes out: running_ stays true while another build is due, so a
        // request made by a listener queues instead of starting a second drain.
        if (self->queued_) {
            next = std::move(self->queued_);
            self->queued_.reset();
        }
        ++self->finished_;
        if (!next) {
            self->running_ = false;
        }
        Q_EMIT self->buildFinished();
    }
}

std::optional<NelvoHomeWidgetsPayload> HomeWidgetRepository::readCachedPayload() const {
    return snapshots_->readCachedPayload();
}

}  // namespace nelvo
