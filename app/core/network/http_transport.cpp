/*
 * Performs one HTTP attempt on a Qt network manager and turns its outcome into a response or an
 * HttpFailure. Reads and writes are set up differently, then signals of the reply move a shared
 * watch through connecting, sending and receiving, each with its own time limit. When the reply
 * finishes, the coroutine checks for a time-out first, then for a usable answer, then for a
 * rejected certificate, and maps what remains from Qt's error code. That order matters because an
 * abort by the timer looks like a cancel to Qt.
 */
#include "core/network/http_transport.h"

#include "core/network/deleted_later.h"
#include "core/network/one_shot_body.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace nelvo {

namespace {

// The order of the enumerators is used: phases are compared with `<` to ignore signals of an
// earlier one.
enum class Phase { Connecting, Sending, Receiving };

// The time-outs of one attempt: which phase the request is in and the timer of that phase.
struct AttemptWatch {
    Phase phase = Phase::Connecting;
    // Set just before the timer aborts the reply, and read afterwards to tell a time-out from a
    // cancel.
    std::optional<HttpFailureKind> timedOut;
    bool certificateRejected = false;
};

bool isStatusError(QNetworkReply::NetworkError error) {
    // Qt reports answers of 4xx and 5xx as errors of these ranges; the answer itself is complete.
    const int code = static_cast<int>(error);
    // Its code, 205, lies in the 4xx range below, but it means that Qt could not resend a body,
    // not that the service answered.
    if (error == QNetworkReply::ContentReSendError) {
        return false;
    }
    // A 404 arrives as ContentNotFoundError (203) and a 503 as ServiceUnavailableError (403), so
    // both match. Qt reports a 400 as ProtocolInvalidOperationError, which lies outside both
    // ranges and is named separately.
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

// Fills `cause` only when it returns Unknown; for the other kinds the caller's empty cause stays.
// Time-outs of the watch and rejected certificates are handled before this is called.
HttpFailureKind kindOf(QNetworkReply::NetworkError error, HttpFailureCause& cause, const QString& text) {
    switch (error) {
        case QNetworkReply::TimeoutError:
            return HttpFailureKind::ConnectionTimeout;
        case QNetworkReply::OperationCanceledError:
            return HttpFailureKind::Cancel;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::UnknownProxyError:
        case QNetworkReply::ContentReSendError:
        case QNetworkReply::SslHandshakeFailedError:
            return HttpFailureKind::ConnectionError;
        case QNetworkReply::ProtocolUnknownError:
        case QNetworkReply::ProtocolFailure:
            cause = {HttpFailureCause::Type::HttpProtocol, text};
            return HttpFailureKind::Unknown;
        // The service points elsewhere on purpose: asking again gets the same answer.
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::InsecureRedirectError:
            cause = {HttpFailureCause::Type::Other, text};
            return HttpFailureKind::Unknown;
        case QNetworkReply::InternalServerError:
        default:
            cause = {HttpFailureCause::Type::Other, text};
            return HttpFailureKind::Unknown;
    }
}

// SendTimeout with 60000 ms gives "Sending the request took longer than 60000 ms and was aborted."
QString timeoutMessage(HttpFailureKind kind, std::chrono::milliseconds limit) {
    const QString what = kind == HttpFailureKind::ConnectionTimeout ? QStringLiteral("The connection")
                         : kind == HttpFailureKind::SendTimeout     ? QStringLiteral("Sending the request")
                                                                    : QStringLiteral("Receiving the answer");
    return QStringLiteral("%1 took longer than %2 ms and was aborted.").arg(what).arg(limit.count());
}

}  // namespace

QCoro::Task<HttpResponse> sendHttpAttempt(QNetworkAccessManager& manager, HttpRequest request,
                                          HttpTimeouts timeouts) {
    QNetworkRequest qrequest(request.url);
    for (const auto& [name, value] : request.headers) {
        qrequest.setRawHeader(name, value);
    }
    const bool write = !request.isIdempotent();
    // A limit set on the request replaces the client's receive limit for this attempt.
    const std::chrono::milliseconds receiveLimit = request.receiveTimeout.value_or(timeouts.receive);

    QNetworkReply* reply = nullptr;
    if (write) {
        // HTTP/2 has its own resend rules; HTTP/1.1 with an unbuffered body that cannot be rewound
        // is the one form in which Qt provably cannot send the write a second time.
        qrequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        qrequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::ManualRedirectPolicy);
        // Without buffering Qt cannot measure such a body itself, so the length is stated up
        // front; a write without a body states 0.
        qrequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        auto* body = new OneShotBody(request.body);
        reply = manager.sendCustomRequest(qrequest, request.method, body);
        // The reply reads from the body while sending, so the body must live as long as the reply
        // and is freed with it.
        body->setParent(reply);
    } else {
        qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                              QNetworkRequest::SameOriginRedirectPolicy);
        reply = request.hasBody ? manager.sendCustomRequest(qrequest, request.method, request.body)
                                : manager.sendCustomRequest(qrequest, request.method);
    }
    // Frees the reply from the event loop on every way out, including the throws below; its
    // children, the timer and a write's body, go with it.
    const DeletedLater<QNetworkReply> owner(reply);

    // Shared with the slots because the reply, and so its connections, can outlive this
    // coroutine's frame.
    auto watch = std::make_shared<AttemptWatch>();
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QPointer<QNetworkReply> guard(reply);
    auto enter = [watch, timer, timeouts, receiveLimit](Phase phase) {
        // Phases only move forward; a late progress signal of an earlier one changes nothing.
        if (watch->timedOut || phase < watch->phase) {
            return;
        }
        watch->phase = phase;
        // Starting a running timer restarts it, so progress within a phase renews the limit. With
        // 60 s for sending, an upload that moves every 10 s may run for many minutes, while one
        // that stalls for 60 s is aborted.
        timer->start(phase == Phase::Connecting ? timeouts.connect
                     : phase == Phase::Sending  ? timeouts.send
                                                : receiveLimit);
    };
    QObject::connect(timer, &QTimer::timeout, reply, [watch, guard] {
        // Recorded before abort(), which finishes the reply at once; the code after the wait must
        // already find the kind.
        watch->timedOut = watch->phase == Phase::Connecting ? HttpFailureKind::ConnectionTimeout
                          : watch->phase == Phase::Sending  ? HttpFailureKind::SendTimeout
                                                            : HttpFailureKind::ReceiveTimeout;
        if (guard) {
            guard->abort();
        }
    });
#if QT_CONFIG(ssl)
    // Only notes the rejection. The errors are not ignored, so Qt ends the connection and the wait
    // below returns with an error.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [watch](const QList<QSslError>&) { watch->certificateRejected = true; });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [enter] { enter(Phase::Sending); });
#endif
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [enter](qint64 sent, qint64) {
        // A report of zero bytes does not show that the connection stands, so the connection limit
        // keeps running.
        if (sent > 0) {
            enter(Phase::Sending);
        }
    });
    // From here the receive limit also covers the wait for the first byte of the answer.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [enter] { enter(Phase::Receiving); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [enter] { enter(Phase::Receiving); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [enter](qint64, qint64) { enter(Phase::Receiving); });
    enter(Phase::Connecting);

    co_await reply;
    // The reply lives on until the event loop frees it, so its timer must not fire in the
    // meantime.
    timer->stop();

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Comes first because the abort leaves OperationCanceledError, which would otherwise be
    // reported as a cancel.
    if (watch->timedOut) {
        const HttpFailureKind kind = *watch->timedOut;
        const auto limit = kind == HttpFailureKind::ConnectionTimeout ? timeouts.connect
                           : kind == HttpFailureKind::SendTimeout     ? timeouts.send
                                                                      : receiveLimit;
        throw HttpFailure(kind, std::move(request), timeoutMessage(kind, limit));
    }
    // An error in the status ranges counts as an answer only if a status was really received. The
    // caller judges the status; a 500 is returned like a 200.
    if (error == QNetworkReply::NoError || (isStatusError(error) && statusAttribute.isValid())) {
        HttpResponse response;
        response.status = statusAttribute.toInt();
        for (const auto& pair : reply->rawHeaderPairs()) {
            response.headers.append(pair);
        }
        response.body = reply->readAll();
        co_return response;
    }
    // Must precede kindOf, which would report the failed handshake as a plain connection error.
    if (watch->certificateRejected) {
        throw HttpFailure(HttpFailureKind::BadCertificate, std::move(request), reply->errorString());
    }
    HttpFailureCause cause;
    const HttpFailureKind kind = kindOf(error, cause, reply->errorString());
    throw HttpFailure(kind, std::move(request), reply->errorString(), std::nullopt, std::move(cause));
}

}  // namespace nelvo
