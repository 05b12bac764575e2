#pragma once

#include "core/network/http_request.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace nelvo {

// How a request failed at the HTTP client.
enum class HttpFailureKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse,  // an answer with a status outside 200-299; carries the reply
    Cancel,
    ConnectionError,
    Unknown,  // carries its cause
};

// "connectionTimeout", "sendTimeout", "receiveTimeout", "badCertificate", "badResponse", "cancel",
// "connectionError", "unknown": the failure's type in log lines.
QString httpFailureKindName(HttpFailureKind kind);

// What lies under an unknown failure.
struct HttpFailureCause {
    enum class Type {
        None,
        Socket,        // the socket layer failed
        Tls,           // the TLS layer failed (other than a rejected certificate)
        HttpProtocol,  // the answer broke the HTTP protocol
        Other,         // anything else, such as a JSON reply that does not parse
    };
    Type type = Type::None;
    QString text;
};

// A failure of the HTTP client: the request that failed, a message and, for bad responses, the
// reply.
class HttpFailure : public std::runtime_error {
public:
    HttpFailure(HttpFailureKind kind, HttpRequest request, QString message,
                std::optional<HttpResponse> response = std::nullopt, HttpFailureCause cause = {});

    HttpFailureKind kind() const { return kind_; }
    const HttpRequest& request() const { return request_; }
    const QString& message() const { return message_; }
    const std::optional<HttpResponse>& response() const { return response_; }
    const HttpFailureCause& cause() const { return cause_; }

private:
    HttpFailureKind kind_;
    HttpRequest request_;
    QString message_;
    std::optional<HttpResponse> response_;
    HttpFailureCause cause_;
};

}  // namespace nelvo
