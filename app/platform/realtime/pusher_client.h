#pragma once

#include "core/json/json.h"
#include "core/network/http_request.h"
#include "core/time/one_shot_timer.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QNetworkAccessManager;
class QWebSocket;

namespace nelvo {

enum class PusherConnectionState { connecting, reconnecting, connected, disconnected, error };

struct PusherClientOptions {
    std::string appKey;
    std::string host;
    int port = 0;
    bool useTls = false;
    // Empty: "/app/<app key>".
    std::optional<std::string> wsPath{};
    // Absolute; the channel authorisation is POSTed here.
    QUrl authEndpoint;
    // Headers added to every channel authorisation request (credentials, locale).
    std::function<HttpHeaders()> authorizer;
    OneShotTimerFactory timers = makeQtOneShotTimer;
    std::chrono::milliseconds reconnectBaseDelay{1000};
    std::chrono::milliseconds reconnectMaxDelay{30000};
    // How long to wait for "pusher:pong" after our own ping before the connection counts as lost.
    std::chrono::milliseconds pongTimeout{30000};
};

// A client of the Pusher Channels protocol over one websocket. It reconnects by itself after a loss
// (back-off doubling from the base delay, reset once connected) until `disconnect`. Subscriptions
// belong to one connection: the server forgets them when the socket goes, so the owner subscribes
// again whenever the state turns connected.
class PusherClient : public QObject {
    Q_OBJECT

public:
    // Throws std::invalid_argument for an empty host or app key, or a port outside 1-65535.
    explicit PusherClient(PusherClientOptions options, QObject* parent = nullptr);
    ~PusherClient() override;

    // "ws[s]://host:port/path".
    const QUrl& url() const { return url_; }
    PusherConnectionState state() const { return state_; }
    // The id the server assigned to the current connection; none while not connected.
    const std::optional<QString>& socketId() const { return socketId_; }

    void connectToServer();
    // Closes the socket and stops reconnecting.
    void disconnectFromServer();

    // Authorises the private channel for the current socket id and subscribes to it. Outcome:
    // subscribed() or subscriptionFailed().
    void subscribePrivate(const QString& channel);
    void unsubscribe(const QString& channel);

Q_SIGNALS:
    void stateChanged(nelvo::PusherConnectionState state);
    // `data` is what the server sent: usually JSON text, sometimes an object.
    void eventReceived(const QString& channel, const QString& event, const nelvo::Json& data);
    void subscribed(const QString& channel);
    void subscriptionFailed(const QString& channel, const QString& error);
    // A protocol error the server reported ("pusher:error"); the connection state tells the rest.
    void errorOccurred(const QString& error);

private:
    void setState(PusherConnectionState state);
    void openSocket();
    void onTextMessage(const QString& text);
    void onSocketClosed();
    void scheduleReconnect(std::optional<std::chrono::milliseconds> delay = std::nullopt);
    void restartActivityTimer();
    void send(const Json& message);
    void sendSubscribe(const QString& channel, const QString& auth, const Json& channelData);

    PusherClientOptions options_;
    QUrl url_;
    PusherConnectionState state_ = PusherConnectionState::disconnected;
    std::optional<QString> socketId_;
    std::unique_ptr<QWebSocket> socket_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<OneShotTimer> reconnectTimer_;
    std::unique_ptr<OneShotTimer> activityTimer_;
    std::unique_ptr<OneShotTimer> pongTimer_;
    std::chrono::milliseconds activityTimeout_{120000};
    int failedAttempts_ = 0;
    bool wanted_ = false;
    std::set<QString> pendingAuth_;
};

}  // namespace nelvo
