#include "platform/realtime/pusher_client.h"

#include "core/json/json_text.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWebSocket>

#include <algorithm>
#include <stdexcept>

namespace nelvo {

namespace {

using std::chrono::milliseconds;

QUrl socketUrl(const PusherClientOptions& options) {
    QString path;
    if (options.wsPath && !options.wsPath->empty()) {
        path = QString::fromStdString(*options.wsPath);
        if (!path.startsWith(u'/')) {
            path.prepend(u'/');
        }
    } else {
        path = QStringLiteral("/app/") + QString::fromStdString(options.appKey);
    }
    QUrl url;
    url.setScheme(options.useTls ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(QString::fromStdString(options.host));
    url.setPort(options.port);
    url.setPath(path);
    return url;
}

// Protocol messages carry their data as JSON text; some servers send an object instead.
Json dataObject(const Json& data) {
    if (data.is_string()) {
        const std::string& text = data.get_ref<const std::string&>();
        std::optional<Json> parsed = tryParseJson(text);
        return parsed ? std::move(*parsed) : Json::object();
    }
    return data;
}

QString text(const Json& value, const char* key) {
    if (value.is_object()) {
        const auto it = value.find(key);
        if (it != value.end() && it->is_string()) {
            return QString::fromStdString(it->get<std::string>());
        }
    }
    return {};
}

}  // namespace

PusherClient::PusherClient(PusherClientOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    if (options_.host.empty()) {
        throw std::invalid_argument("The realtime host is empty.");
    }
    if (options_.port < 1 || options_.port > 65535) {
        throw std::invalid_argument("The realtime port must lie between 1 and 65535.");
    }
    if (options_.appKey.empty()) {
        throw std::invalid_argument("The realtime app key is empty.");
    }
    url_ = socketUrl(options_);
    network_ = std::make_unique<QNetworkAccessManager>();
    reconnectTimer_ = options_.timers();
    activityTimer_ = options_.timers();
    pongTimer_ = options_.timers();
}

PusherClient::~PusherClient() {
    wanted_ = false;
    // Aborted authorisation replies finish while the members go; none may reach this object.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) {
        reply->disconnect(this);
        reply->abort();
    }
    // The socket and the manager go from the event loop: a listener may destroy this client inside
    // a signal of the socket or of one of the manager's replies, which are still emitting then.
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_.release()->deleteLater();
    }
    network_.release()->deleteLater();
}

void PusherClient::setState(PusherConnectionState state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    Q_EMIT stateChanged(state);
}

void PusherClient::connectToServer() {
    if (wanted_) {
        return;
    }
    wanted_ = true;
    failedAttempts_ = 0;
    setState(PusherConnectionState::connecting);
    openSocket();
}

void PusherClient::disconnectFromServer() {
    wanted_ = false;
    reconnectTimer_->cancel();
    activityTimer_->cancel();
    pongTimer_->cancel();
    socketId_.reset();
    pendingAuth_.clear();
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
        socket_.release()->deleteLater();
    }
    setState(PusherConnectionState::disconnected);
}

void PusherClient::openSocket() {
    socket_ = std::make_unique<QWebSocket>();
    QWebSocket* socket = socket_.get();
    connect(socket, &QWebSocket::textMessageReceived, this, &PusherClient::onTextMessage);
    connect(socket, &QWebSocket::disconnected, this, &PusherClient::onSocketClosed);
    // A socket that never connected may report only the error; treat it as closed once the
    // socket has settled, unless its disconnected() already did.
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                QMetaObject::invokeMethod(
                    this,
                    [this, socket] {
                        if (socket_.get() == socket && socket->state() == QAbstractSocket::UnconnectedState) {
                            onSocketClosed();
                        }
                    },
                    Qt::QueuedConnection);
            });
    socket->open(url_);
}

void PusherClient::onSocketClosed() {
    activityTimer_->cancel();
    pongTimer_->cancel();
    socketId_.reset();
    pendingAuth_.clear();
    const int closeCode = socket_ ? static_cast<int>(socket_->closeCode()) : 0;
    if (socket_) {
        socket_->disconnect(this);
        socket_.release()->deleteLater();
    }
    if (!wanted_) {
        return;
    }
    // 4000-4099: the server will refuse any retry (wrong key, TLS required); 4200-4299: come back
    // at once; anything else: back off.
    if (closeCode >= 4000 && closeCode < 4100) {
        wanted_ = false;
        setState(PusherConnectionState::error);
        return;
    }
    scheduleReconnect(closeCode >= 4200 && closeCode < 4300 ? std::optional(milliseconds(0)) : std::nullopt);
}

void PusherClient::scheduleReconnect(std::optional<milliseconds> delay) {
    setState(PusherConnectionState::reconnecting);
    if (!delay) {
        const int exponent = std::min(failedAttempts_, 16);
        delay = std::min(milliseconds(options_.reconnectBaseDelay * (1LL << exponent)),
                         options_.reconnectMaxDelay);
    }
    ++failedAttempts_;
    reconnectTimer_->start(*delay, [this] {
        if (wanted_ && !socket_) {
            openSocket();
        }
    });
}

void PusherClient::restartActivityTimer() {
    pongTimer_->cancel();
    activityTimer_->start(activityTimeout_, [this] {
        send(Json{{"event", "pusher:ping"}, {"data", Json::object()}});
        pongTimer_->start(options_.pongTimeout, [this] {
            // No answer to our ping: the connection is dead even if the socket has not noticed.
            if (socket_) {
                socket_->abort();
            }
        });
    });
}

void PusherClient::send(const Json& message) {
    if (socket_) {
        socket_->sendTextMessage(QString::fromStdString(message.dump()));
    }
}

void PusherClient::onTextMessage(const QString& message) {
    restartActivityTimer();
    const Json frame = tryParseJson(message.toStdString()).value_or(Json(nullptr));
    if (!frame.is_object()) {
        return;
    }
    const QString event = text(frame, "event");
    const Json data = frame.contains("data") ? frame["data"] : Json(nullptr);
    if (event == u"pusher:connection_established") {
        const Json details = dataObject(data);
        const QString id = text(details, "socket_id");
        if (id.isEmpty()) {
            return;
        }
        if (details.is_object() && details.contains("activity_timeout") &&
            details["activity_timeout"].is_number_integer()) {
            const auto seconds = details["activity_timeout"].get<std::int64_t>();
            if (seconds > 0) {
                activityTimeout_ = milliseconds(std::min<std::int64_t>(seconds, 3600) * 1000);
                restartActivityTimer();
            }
        }
        socketId_ = id;
        failedAttempts_ = 0;
        setState(PusherConnectionState::connected);
    } else if (event == u"pusher:ping") {
        send(Json{{"event", "pusher:pong"}, {"data", Json::object()}});
    } else if (event == u"pusher:pong") {
        // The activity timer was restarted above; nothing else to do.
    } else if (event == u"pusher:error") {
        const Json details = dataObject(data);
        const QString text_ = text(details, "message");
        Q_EMIT errorOccurred(text_.isEmpty() ? QStringLiteral("The realtime server reported an error.")
                                             : text_);
    } else if (event == u"pusher_internal:subscription_succeeded") {
        Q_EMIT subscribed(text(frame, "channel"));
    } else if (event == u"pusher:subscription_error") {
        const QString channel = text(frame, "channel");
        const Json details = dataObject(data);
        const QString error = text(details, "error");
        Q_EMIT subscriptionFailed(channel,
                                  error.isEmpty() ? QStringLiteral("The subscription was refused.") : error);
    } else if (!event.startsWith(u"pusher:") && !event.startsWith(u"pusher_internal:")) {
        Q_EMIT eventReceived(text(frame, "channel"), event, data);
    }
}

void PusherClient::subscribePrivate(const QString& channel) {
    if (!socketId_) {
        Q_EMIT subscriptionFailed(channel, QStringLiteral("The realtime connection is not established."));
        return;
    }
    QNetworkRequest request(options_.authEndpoint);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    if (options_.authorizer) {
        for (const auto& [name, value] : options_.authorizer()) {
            request.setRawHeader(name, value);
        }
    }
    const QString socketId = *socketId_;
    const Json body{{"socket_id", socketId.toStdString()}, {"channel_name", channel.toStdString()}};
    pendingAuth_.insert(channel);
    QNetworkReply* reply = network_->post(request, QByteArray::fromStdString(body.dump()));
    connect(reply, &QNetworkReply::finished, this, [this, reply, channel, socketId] {
        reply->deleteLater();
        // An answer for an earlier connection or a channel given up meanwhile is of no use.
        if (!pendingAuth_.erase(channel) || socketId_ != socketId) {
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) {
            Q_EMIT subscriptionFailed(
                channel,
                status == 0 ? reply->errorString()
                            : QStringLiteral("The channel authorisation was refused (HTTP %1).").arg(status));
            return;
        }
        const QByteArray body = reply->readAll();
        const Json answer = tryParseJson(std::string_view(body.constData(), std::size_t(body.size())))
                                .value_or(Json(nullptr));
        const QString auth = text(answer, "auth");
        if (auth.isEmpty()) {
            Q_EMIT subscriptionFailed(channel,
                                      QStringLiteral("The channel authorisation carried no signature."));
            return;
        }
        sendSubscribe(channel, auth,
                      answer.contains("channel_data") ? answer["channel_data"] : Json(nullptr));
    });
}

void PusherClient::sendSubscribe(const QString& channel, const QString& auth, const Json& channelData) {
    Json data{{"channel", channel.toStdString()}, {"auth", auth.toStdString()}};
    if (channelData.is_string()) {
        data["channel_data"] = channelData;
    }
    send(Json{{"event", "pusher:subscribe"}, {"data", data}});
}

void PusherClient::unsubscribe(const QString& channel) {
    pendingAuth_.erase(channel);
    if (socketId_) {
        send(Json{{"event", "pusher:unsubscribe"}, {"data", {{"channel", channel.toStdString()}}}});
    }
}

}  // namespace nelvo
