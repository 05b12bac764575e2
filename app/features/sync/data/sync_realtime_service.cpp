/*
 * Keeps one realtime connection matched to the current session and republishes its events and
 * state as signals. configureForSession derives a scope key, drops the old client, fetches the
 * config and checks the authorisation endpoint before connectClient builds a new client. From then
 * on the client's signals drive the status, and reaching the connected state triggers the channel
 * subscription. The status, scope key and config are shared by these steps, and the disposed flag
 * silences them at the end.
 */
#include "features/sync/data/sync_realtime_service.h"

#include "core/logging/nelvo_logger.h"
#include "core/network/nelvo_api_client.h"
#include "features/sync/data/sync_remote_data_source.h"
#include "features/sync/domain/realtime_auth_endpoint.h"
#include "features/sync/domain/realtime_scope_key.h"

#include <exception>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("SyncRealtimeService");
    return instance;
}

// An absent value becomes JSON null, so the log entry keeps its field.
Json optionalText(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

SyncRealtimeService::SyncRealtimeService(std::shared_ptr<SyncRemoteDataSource> remote,
                                         std::shared_ptr<NelvoApiClient> api, OneShotTimerFactory timers)
    : remote_(std::move(remote)), api_(std::move(api)), timers_(std::move(timers)) {}

// Setting the flag first keeps setStatus from emitting during destruction. After an earlier
// dispose there is no client left and this does nothing more.
SyncRealtimeService::~SyncRealtimeService() {
    disposed_ = true;
    disconnectInternal(true);
}

std::optional<std::string> SyncRealtimeService::channelName() const {
    return config_ ? config_->channelName : std::nullopt;
}

QCoro::Task<void> SyncRealtimeService::configureForSession(std::optional<AppSession> session) {
    if (disposed_) {
        co_return;
    }
    const std::string key = realtimeScopeKey(session);
    // The same scope is left alone while it is connected or connecting. After error, unavailable
    // or disconnected, a call with the same key goes on and tries afresh.
    if (key == scopeKey_ && (status_.status == SyncRealtimeConnectionStatus::connected ||
                             status_.status == SyncRealtimeConnectionStatus::connecting)) {
        co_return;
    }
    scopeKey_ = key;
    // The key just stored must survive, hence false; clearing it would make the next call for this
    // session look like a new scope.
    disconnectInternal(false);
    if (key.empty()) {
        config_.reset();
        setStatus(SyncRealtimeConnectionStatus::disconnected);
        co_return;
    }
    // The service may be destroyed while the config is fetched. The guard must be tested before
    // disposed_, because reading a member of a destroyed object is invalid.
    QPointer<SyncRealtimeService> self(this);
    std::optional<RealtimeSyncConfig> config = co_await remote_->getRealtimeConfig();
    if (!self || disposed_) {
        co_return;
    }
    // Stored even when unusable, so that channelName() can name the channel in the unavailable
    // status.
    config_ = config;
    // Later code dereferences authEndpoint and channelName without a test of its own and relies on
    // isUsable() for both.
    if (!config || !config->isUsable()) {
        setStatus(SyncRealtimeConnectionStatus::unavailable, channelName());
        co_return;
    }
    // The authorisation request carries the bearer token, so it goes nowhere but the service.
    const std::optional<QUrl> authEndpoint =
        resolveRealtimeAuthEndpoint(api_->httpClient()->baseUrl(), *config->authEndpoint);
    if (!authEndpoint) {
        logger().warning("realtime_auth_endpoint_refused", Json{{"channel", optionalText(channelName())}});
        setStatus(SyncRealtimeConnectionStatus::unavailable, channelName());
        co_return;
    }
    // The session is dereferenced on the strength of the non-empty key, so realtimeScopeKey has to
    // answer an empty key when there is no session.
    connectClient(*config, *authEndpoint, *session);
}

void SyncRealtimeService::connectClient(const RealtimeSyncConfig& config, const QUrl& authEndpoint,
                                        const AppSession& session) {
    setStatus(SyncRealtimeConnectionStatus::connecting, config.channelName);
    try {
        disconnectInternal(false);
        PusherClientOptions options;
        options.appKey = config.appKey.value_or("");
        options.host = config.host.value_or("");
        options.port = config.port.value_or(0);
        options.useTls = config.useTls;
        options.wsPath = config.wsPath;
        options.authEndpoint = authEndpoint;
        options.timers = timers_;
        const QByteArray token = QByteArray::fromStdString(session.token);
        const QByteArray tenant =
            session.tenant ? QByteArray::fromStdString(session.tenant->code) : QByteArray();
        // Held weakly, so the authorizer does not keep the API client alive; once that is gone,
        // the locale header is left out. The token and tenant code are fixed when the client is
        // built, while the locale is read on each call.
        std::weak_ptr<NelvoApiClient> api = api_;
        options.authorizer = [token, tenant, api] {
            HttpHeaders headers{{"Authorization", "Bearer " + token}};
            if (!tenant.isEmpty()) {
                headers.append({"X-Tenant-Code", tenant});
            }
            if (const auto client = api.lock()) {
                headers.append({"X-Locale", client->localeCode().toUtf8()});
            }
            return headers;
        };
        client_.reset(new PusherClient(std::move(options)));
        PusherClient* client = client_.get();
        // The handlers are attached before connectToServer, so that not even the first state
        // change is missed.
        connect(client, &PusherClient::stateChanged, this, &SyncRealtimeService::onClientState);
        connect(client, &PusherClient::errorOccurred, this, [this](const QString& error) {
            setStatus(SyncRealtimeConnectionStatus::error, channelName(), error.toStdString());
        });
        connect(client, &PusherClient::subscriptionFailed, this,
                [this](const QString& channel, const QString& error) {
                    // A failed subscription to another channel does not change the status.
                    if (channelName() && channel.toStdString() == *channelName()) {
                        setStatus(SyncRealtimeConnectionStatus::error, channelName(), error.toStdString());
                    }
                });
        connect(client, &PusherClient::eventReceived, this,
                [this](const QString& channel, const QString& event, const Json& data) {
                    // Compared with the config held when the event arrives. Events of other
                    // channels or names, such as the protocol's own, are dropped here.
                    if (disposed_ || !config_ || channel.toStdString() != config_->channelName.value_or("") ||
                        event.toStdString() != config_->eventName) {
                        return;
                    }
                    Q_EMIT eventReceived(RealtimeSyncEvent::fromJson(realtimeEventObject(data)));
                });
        client->connectToServer();
    } catch (const std::exception& e) {
        // The error status also lets a later configureForSession with the same key try again.
        setStatus(SyncRealtimeConnectionStatus::error, config.channelName, e.what());
    }
}

void SyncRealtimeService::onClientState(PusherConnectionState state) {
    switch (state) {
        case PusherConnectionState::connecting:
        // Reconnecting counts as connecting, so configureForSession leaves a client that is
        // recovering by itself in place.
        case PusherConnectionState::reconnecting:
            setStatus(SyncRealtimeConnectionStatus::connecting, channelName());
            return;
        case PusherConnectionState::connected:
            setStatus(SyncRealtimeConnectionStatus::connected, channelName());
            // Runs on each connected state, so a connection regained after a drop is subscribed
            // again.
            subscribe();
            return;
        case PusherConnectionState::disconnected:
            setStatus(SyncRealtimeConnectionStatus::disconnected, channelName());
            return;
        case PusherConnectionState::error:
            // The server's own words, reported just before, say more than the bare state.
            setStatus(SyncRealtimeConnectionStatus::error, channelName(),
                      status_.status == SyncRealtimeConnectionStatus::error ? status_.detail : std::nullopt);
            return;
    }
}

void SyncRealtimeService::subscribe() {
    // A private channel is authorised for a particular socket id, so without one there is nothing
    // to subscribe with.
    if (disposed_ || !client_ || !config_ || !config_->isUsable() || !client_->socketId()) {
        return;
    }
    // A new connection starts without subscriptions; a repeated one must not be doubled.
    const QString channel = QString::fromStdString(*config_->channelName);
    client_->unsubscribe(channel);
    client_->subscribePrivate(channel);
}

void SyncRealtimeService::disconnectInternal(bool resetKey) {
    if (client_) {
        // Cutting the signals first keeps the old client's closing state from overwriting the
        // status of the scope that replaces it.
        client_->disconnect(this);
        try {
            client_->disconnectFromServer();
        } catch (const std::exception& e) {
            // The exception stops here so that the client is still released and the destructor,
            // which also comes this way, does not throw it on.
            logger().warning("realtime_disconnect_failed", nullptr, e.what());
        }
        client_.reset();
    }
    if (resetKey) {
        scopeKey_.clear();
    }
}

void SyncRealtimeService::dispose() {
    if (disposed_) {
        return;
    }
    // Set before disconnecting; a second call returns above. No final statusChanged is sent, so
    // listeners must not wait for one.
    disposed_ = true;
    disconnectInternal(true);
}

void SyncRealtimeService::setStatus(SyncRealtimeConnectionStatus status, std::optional<std::string> channel,
                                    std::optional<std::string> detail) {
    // A missing channel keeps the previous name, so a disconnect after the config was reset still
    // names the last channel. A missing detail is not kept: it clears the old one.
    if (!channel) {
        channel = status_.channelName;
    }
    // Only a change of status is logged, but the snapshot and signal below follow each call. Two
    // errors in a row with different details give one log entry and two signals.
    if (status != status_.status) {
        const std::string event = "realtime_" + std::string(syncRealtimeConnectionStatusName(status));
        const Json data{{"channel", optionalText(channel)}, {"detail", optionalText(detail)}};
        switch (status) {
            case SyncRealtimeConnectionStatus::connected:
                logger().info(event, data);
                break;
            case SyncRealtimeConnectionStatus::error:
            case SyncRealtimeConnectionStatus::unavailable:
                logger().warning(event, data);
                break;
            case SyncRealtimeConnectionStatus::connecting:
            case SyncRealtimeConnectionStatus::disconnected:
                logger().debug(event, data);
                break;
        }
    }
    // Stored before the signal, so a slot that asks the service sees the new state. The moves come
    // last because the log entry above still reads both values.
    status_ = SyncRealtimeStatusSnapshot{status, std::move(channel), std::move(detail)};
    if (!disposed_) {
        Q_EMIT statusChanged(status_);
    }
}

}  // namespace nelvo
