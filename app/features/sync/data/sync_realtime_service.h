#pragma once

#include "core/session/app_session.h"
#include "core/time/one_shot_timer.h"
#include "features/sync/domain/realtime_sync_config.h"
#include "features/sync/domain/realtime_sync_event.h"
#include "features/sync/domain/sync_realtime_status.h"
#include "platform/realtime/pusher_client.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class NelvoApiClient;
class SyncRemoteDataSource;

// Keeps one realtime connection for the signed-in store: fetches the channel settings, connects a
// Pusher client, subscribes to the private channel on every connection and turns events of the
// configured name into RealtimeSyncEvents. Statuses and events are signals; after dispose() neither
// is emitted again.
class SyncRealtimeService : public QObject {
    Q_OBJECT

public:
    SyncRealtimeService(std::shared_ptr<SyncRemoteDataSource> remote, std::shared_ptr<NelvoApiClient> api,
                        OneShotTimerFactory timers = makeQtOneShotTimer);
    ~SyncRealtimeService() override;

    // Connects, reconnects or disconnects to match the session; returns once the attempt has
    // started or was refused. A failure of the settings request reaches the caller.
    QCoro::Task<void> configureForSession(std::optional<AppSession> session);
    void dispose();

    const SyncRealtimeStatusSnapshot& status() const { return status_; }
    const std::optional<RealtimeSyncConfig>& config() const { return config_; }
    // The client of the current connection, if any.
    PusherClient* client() const { return client_.get(); }

Q_SIGNALS:
    void eventReceived(const nelvo::RealtimeSyncEvent& event);
    // One for every status update, also when the status stays the same.
    void statusChanged(const nelvo::SyncRealtimeStatusSnapshot& status);

private:
    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };

    void connectClient(const RealtimeSyncConfig& config, const QUrl& authEndpoint, const AppSession& session);
    void onClientState(PusherConnectionState state);
    void subscribe();
    void disconnectInternal(bool resetKey);
    void setStatus(SyncRealtimeConnectionStatus status, std::optional<std::string> channel = std::nullopt,
                   std::optional<std::string> detail = std::nullopt);
    std::optional<std::string> channelName() const;

    std::shared_ptr<SyncRemoteDataSource> remote_;
    std::shared_ptr<NelvoApiClient> api_;
    OneShotTimerFactory timers_;
    SyncRealtimeStatusSnapshot status_;
    std::optional<RealtimeSyncConfig> config_;
    std::unique_ptr<PusherClient, DeleteLater> client_;
    std::string scopeKey_;
    bool disposed_ = false;
};

}  // namespace nelvo
