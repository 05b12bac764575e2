#pragma once

#include "core/json/json.h"

#include <QObject>
#include <QString>

#include <map>
#include <set>
#include <vector>

class QWebSocket;
class QWebSocketServer;

namespace nelvo::test {

class FakeService;

// The channel authorisation signature: the app key, ":", then the hex HMAC-SHA256 of
// "socket_id:channel_name" under the app secret.
QByteArray fakePusherSignature(const QString& appKey, const QString& secret, const QString& socketId,
                               const QString& channel);

// A Pusher-protocol endpoint on the fake service's realtime websocket server: it accepts
// "/app/<app key>", assigns socket ids, answers pings, checks private-channel signatures and lets
// tests trigger events and drop connections.
class FakePusherServer : public QObject {
    Q_OBJECT

public:
    static constexpr char kAppKey[] = "fake-app-key";
    static constexpr char kAppSecret[] = "fake-app-secret";

    explicit FakePusherServer(FakeService& service);
    ~FakePusherServer() override;

    quint16 port() const;
    // The settings "sync/realtime-config" answers for this endpoint; also stored in the fake
    // service's sync state.
    Json config(const std::string& channel, const std::string& authEndpoint = "broadcasting/auth") const;

    int connectionCount() const { return static_cast<int>(sockets_.size()); }
    int acceptedCount() const { return accepted_; }
    // Channels subscribed on any open connection.
    std::multiset<QString> subscriptions() const;
    // Every text frame received, in order.
    const std::vector<Json>& received() const { return received_; }

    // Sends an event to every connection subscribed to the channel; `data` goes as it is given (a
    // string stays JSON text on the wire, as the protocol sends it).
    void trigger(const QString& channel, const QString& event, const Json& data);
    // Closes every connection from the server's side.
    void dropAll();

Q_SIGNALS:
    void frameReceived();

private:
    void onConnection();
    void onFrame(QWebSocket* socket, const QString& text);
    static void send(QWebSocket* socket, const Json& frame);

    QWebSocketServer* server_;
    std::map<QWebSocket*, std::pair<QString, std::set<QString>>> sockets_;  // socket id, channels
    std::vector<Json> received_;
    int accepted_ = 0;
};

}  // namespace nelvo::test
