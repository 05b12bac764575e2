#pragma once

#include "core/session/app_session.h"
#include "features/home_widgets/domain/home_widget_models.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

class HomeWidgetLocalDataSource;

// The operating system's store of home-widget payloads. Desktop systems have none: nothing is
// saved, nothing is read back and no widget ever launches the application.
class HomeWidgetSnapshotService {
public:
    void saveAndReload(const NelvoHomeWidgetsPayload&) const {}
    std::optional<NelvoHomeWidgetsPayload> readCachedPayload() const { return std::nullopt; }
    std::optional<QString> initiallyLaunchedFromWidget() const { return std::nullopt; }
};

// Rebuilds the home-widget payload when something it summarises may have changed.
class HomeWidgetRepository final : public QObject, public std::enable_shared_from_this<HomeWidgetRepository> {
    Q_OBJECT

public:
    using OfflineReader = std::function<bool()>;

    HomeWidgetRepository(std::shared_ptr<HomeWidgetLocalDataSource> local,
                         std::shared_ptr<const HomeWidgetSnapshotService> snapshots, OfflineReader isOffline);

    // Builds the payload of the session and hands it to the widget store; a failing build is
    // thrown to the caller.
    QCoro::Task<NelvoHomeWidgetsPayload> refresh(AppSession session);
    // With a session, waits for a build that starts after this call; without one, does nothing.
    // Requests that arrive during a build share the one build that follows it. A failing build is
    // logged and never thrown.
    QCoro::Task<void> refreshIfAuthenticated(std::optional<AppSession> session);
    std::optional<NelvoHomeWidgetsPayload> readCachedPayload() const;

    // Builds started so far; a test reads how many requests became builds.
    int buildCount() const { return started_; }

Q_SIGNALS:
    void buildFinished();

private:
    QCoro::Task<void> drain(AppSession session);

    std::shared_ptr<HomeWidgetLocalDataSource> local_;
    std::shared_ptr<const HomeWidgetSnapshotService> snapshots_;
    OfflineReader isOffline_;
    bool running_ = false;
    int started_ = 0;
    int finished_ = 0;
    std::optional<AppSession> queued_;
};

}  // namespace nelvo
