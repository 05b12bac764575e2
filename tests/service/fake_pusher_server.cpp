/*
 * Plays the server side of a push protocol for tests, over the websocket listener that the fake
 * service owns. A new socket passes the path check, gets an id and an entry in sockets_, and from
 * then on its text frames go to onFrame, which edits the channel set in that entry. trigger and
 * subscriptions read the same map, and the disconnected handler takes the entry out again. The
 * service must outlive this object, because the listener is its child.
 */
#include "fake_pusher_server.h"

#include "fake_service.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QWebSocket>
#include <QWebSocketServer>

namespace nelvo::test {

QByteArray fakePusherSignature(const QString& appKey, const QString& secret, const QString& socketId,
                               const QString& channel) {
    // The socket id is part of the signed text, so a signature made for one connection does not
    // fit another. The result is the key, a colon and 64 hex digits.
    const QByteArray mac = QMessageAuthenticationCode::hash((socketId + u':' + channel).toUtf8(),
                                                            secret.toUtf8(), QCryptographicHash::Sha256);
    return appKey.toUtf8() + ':' + mac.toHex();
}

FakePusherServer::FakePusherServer(FakeService& service) : server_(service.realtimeServer()) {
    connect(server_, &QWebSocketServer::newConnection, this, &FakePusherServer::onConnection);
}

FakePusherServer::~FakePusherServer() {
    for (auto& [socket, _] : sockets_) {
        // Cut the signal first: abort can emit disconnected, whose handler would erase this entry
        // from the map while the loop is walking it.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

quint16 FakePusherServer::port() const {
    return server_->serverPort();
}

Json FakePusherServer::config(const std::string& channel, const std::string& authEndpoint) const {
    return Json{{"enabled", true},
                {"driver", "pusher"},
                {"app_key", kAppKey},
                {"host", "127.0.0.1"},
                {"port", port()},
                {"use_tls", false},
                {"auth_endpoint", authEndpoint},
                {"channel_name", channel},
                {"event_name", "sync.changed"}};
}

// A channel counts once per connection that holds it, so two clients on one channel give it twice,
// while a repeated subscribe on one connection adds nothing.
std::multiset<QString> FakePusherServer::subscriptions() const {
    std::multiset<QString> out;
    for (const auto& [_, entry] : sockets_) {
        out.insert(entry.second.begin(), entry.second.end());
    }
    return out;
}

void FakePusherServer::send(QWebSocket* socket, const Json& frame) {
    socket->sendTextMessage(QString::fromStdString(frame.dump()));
}

void FakePusherServer::onConnection() {
    static int nextId = 1000;
    while (QWebSocket* socket = server_->nextPendingConnection()) {
        // A wrong path is refused before the socket gets an entry, so it shows up in neither
        // connectionCount nor acceptedCount.
        if (socket->requestUrl().path() != QStringLiteral("/app/") + QLatin1String(kAppKey)) {
            send(socket, Json{{"event", "pusher:error"},
                              {"data", {{"message", "Application does not exist"}, {"code", 4001}}}});
            socket->close(static_cast<QWebSocketProtocol::CloseCode>(4001));
            socket->deleteLater();
            continue;
        }
        // The counter is static, so ids do not repeat between servers in one process. The first
        // connection gets 1001 and the id "1001.7007".
        ++nextId;
        const QString id = QStringLiteral("%1.%2").arg(nextId).arg(nextId * 7);
        sockets_[socket] = {id, {}};
        ++accepted_;
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { onFrame(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            sockets_.erase(socket);
            socket->deleteLater();
        });
        const Json details{{"socket_id", id.toStdString()}, {"activity_timeout", 120}};
        // The details go out as a string holding JSON text, not as a nested object, so the client
        // has to parse twice.
        send(socket, Json{{"event", "pusher:connection_established"}, {"data", details.dump()}});
    }
}

void FakePusherServer::onFrame(QWebSocket* socket, const QString& text) {
    // With exceptions off, malformed text parses to a discarded value. It is still recorded in
    // received_, then the object check below ends the handling without a reply or a signal.
    const Json frame = Json::parse(text.toStdString(), nullptr, false);
    received_.push_back(frame);
    const auto entry = sockets_.find(socket);
    if (!frame.is_object() || entry == sockets_.end()) {
        return;
    }
    const std::string event = frame.value("event", "");
    const Json data = frame.value("data", Json::object());
    if (event == "pusher:ping") {
        send(socket, Json{{"event", "pusher:pong"}, {"data", Json::object()}});
    } else if (event == "pusher:subscribe") {
        const QString channel = QString::fromStdString(data.value("channel", ""));
        const QByteArray auth = QByteArray::fromStdString(data.value("auth", ""));
        if (auth == fakePusherSignature(QLatin1String(kAppKey), QLatin1String(kAppSecret),
                                        entry->second.first, channel)) {
            entry->second.second.insert(channel);
            send(socket, Json{{"event", "pusher_internal:subscription_succeeded"},
                              {"channel", channel.toStdString()},
                              {"data", "{}"}});
        } else {
            send(socket,
                 Json{{"event", "pusher:subscription_error"},
                      {"channel", channel.toStdString()},
                      {"data",
                       Json{{"type", "AuthError"}, {"error", "Invalid signature"}, {"status", 401}}.dump()}});
        }
    } else if (event == "pusher:unsubscribe") {
        entry->second.second.erase(QString::fromStdString(data.value("channel", "")));
    }
    // Emitted after the frame has taken effect, so a listener already sees the new subscriptions.
    Q_EMIT frameReceived();
}

void FakePusherServer::trigger(const QString& channel, const QString& event, const Json& data) {
    for (const auto& [socket, entry] : sockets_) {
        if (entry.second.contains(channel)) {
            send(socket,
                 Json{{"event", event.toStdString()}, {"channel", channel.toStdString()}, {"data", data}});
        }
    }
}

void FakePusherServer::dropAll() {
    // The sockets are copied out first because closing one can lead to its disconnected handler,
    // which erases from sockets_.
    std::vector<QWebSocket*> open;
    for (const auto& [socket, _] : sockets_) {
        open.push_back(socket);
    }
    for (QWebSocket* socket : open) {
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
    }
}

}  // namespace nelvo::test
