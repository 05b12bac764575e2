/*
 * Gives failure kinds their log names and builds the exception that carries a failed request with
 * its context.
 */
#include "core/network/http_failure.h"

namespace nelvo {

QString httpFailureKindName(HttpFailureKind kind) {
    switch (kind) {
        case HttpFailureKind::ConnectionTimeout:
            return QStringLiteral("connectionTimeout");
        case HttpFailureKind::SendTimeout:
            return QStringLiteral("sendTimeout");
        case HttpFailureKind::ReceiveTimeout:
            return QStringLiteral("receiveTimeout");
        case HttpFailureKind::BadCertificate:
            return QStringLiteral("badCertificate");
        case HttpFailureKind::BadResponse:
            return QStringLiteral("badResponse");
        case HttpFailureKind::Cancel:
            return QStringLiteral("cancel");
        case HttpFailureKind::ConnectionError:
            return QStringLiteral("connectionError");
        case HttpFailureKind::Unknown:
            return QStringLiteral("unknown");
    }
    // Reached only by a value outside the enumerators, since every one of them returns inside the
    // switch.
    return QStringLiteral("unknown");
}

// The base class is initialised before the members, so `message` is converted for what() before it
// is moved into `message_`. Reading it after that move would leave what() without its text.
HttpFailure::HttpFailure(HttpFailureKind kind, HttpRequest request, QString message,
                         std::optional<HttpResponse> response, HttpFailureCause cause)
    : std::runtime_error(message.toStdString()),
      kind_(kind),
      request_(std::move(request)),
      message_(std::move(message)),
      response_(std::move(response)),
      cause_(std::move(cause)) {}

}  // namespace nelvo
