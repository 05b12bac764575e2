/*
 * Turns a failure of the HTTP client into the exception type of REST calls. Failures are sorted
 * first: time-outs and other connection faults return early with a fixed code and no status, so
 * only the rest have their response body read. The body goes through small helpers that give empty
 * results for missing or oddly typed parts, and an empty message or code is then chosen by status
 * where one fits. The clock serves only to turn a retry date into a waiting time.
 */
#include "core/errors/api_exception_mapping.h"

#include "core/errors/network_error_checks.h"
#include "core/json/json_text.h"
#include "core/time/date_time.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace nelvo {

namespace {

QString trimmedText(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    return QString::fromStdString(jsonValueText(value)).trimmed();
}

Json bodyObject(const HttpFailure& failure) {
    if (failure.response() && failure.response()->data.is_object()) {
        return failure.response()->data;
    }
    // An empty object stands in for a missing or non-object body, because value() throws on any
    // other JSON type.
    return Json::object();
}

std::optional<QString> requestIdOf(const HttpFailure& failure) {
    // The id in the answer wins; the one sent with the request is the fallback, so a call that got
    // no answer can still be traced.
    if (failure.response() && hasHeader(failure.response()->headers, "x-request-id")) {
        return QString::fromUtf8(headerValue(failure.response()->headers, "x-request-id"));
    }
    if (hasHeader(failure.request().headers, "X-Request-Id")) {
        return QString::fromUtf8(headerValue(failure.request().headers, "X-Request-Id"));
    }
    return std::nullopt;
}

FieldErrors fieldErrorsOf(const Json& body) {
    FieldErrors out;
    const auto it = body.find("errors");
    if (it == body.end() || !it->is_object()) {
        return out;
    }
    for (const auto& [field, messages] : it->items()) {
        // A field whose value is not a list is skipped: {"email": ["taken"], "age": "bad"} gives
        // one entry, for email. An empty list still makes an entry, without messages.
        if (!messages.is_array()) {
            continue;
        }
        QStringList texts;
        for (const Json& message : messages) {
            texts << QString::fromStdString(jsonValueText(message));
        }
        out.emplace_back(QString::fromStdString(field), texts);
    }
    return out;
}

std::optional<QDateTime> parseHttpDate(const QString& text) {
    // IMF-fixdate, the form senders must use: "Sun, 06 Nov 1994 08:49:37 GMT".
    QDateTime parsed = QLocale::c().toDateTime(text, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    // The format matches GMT as plain text, so the value was parsed as local time. Setting the
    // zone keeps the clock reading and changes the instant it stands for; without it the wait
    // would be off by the machine's UTC offset.
    parsed.setTimeZone(QTimeZone::utc());
    return parsed;
}

}  // namespace

std::optional<std::chrono::milliseconds> parseRetryAfter(const std::optional<QString>& value,
                                                         const Clock& clock) {
    if (!value) {
        return std::nullopt;
    }
    const QString text = value->trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool whole = false;
    const qlonglong seconds = text.toLongLong(&whole);
    if (whole) {
        // "120" gives two minutes, "-5" gives zero and "7200" is cut to one hour. The cut applies
        // to this form only; a date further ahead keeps its full distance.
        return std::chrono::seconds(std::clamp<qlonglong>(seconds, 0, 3600));
    }
    std::optional<qint64> untilMs;
    if (auto iso = DateTime::tryParse(text.toStdString())) {
        untilMs = iso->millisecondsSinceEpoch();
    } else if (auto http = parseHttpDate(text)) {
        untilMs = http->toMSecsSinceEpoch();
    }
    if (!untilMs) {
        return std::nullopt;
    }
    const qint64 nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
    return std::chrono::milliseconds(std::max<qint64>(0, *untilMs - nowMs));
}

NelvoApiException toNelvoApiException(const HttpFailure& failure, const Clock& clock) {
    NelvoApiException::Details d;
    d.requestId = requestIdOf(failure);
    const HttpFailureKind kind = failure.kind();
    // Tested before isRetryableConnectionError, which also accepts these three kinds and would
    // label them connection_error.
    if (kind == HttpFailureKind::ConnectionTimeout || kind == HttpFailureKind::SendTimeout ||
        kind == HttpFailureKind::ReceiveTimeout) {
        d.code = QStringLiteral("connection_timeout");
        d.transient = true;
        return NelvoApiException(std::move(d));
    }
    if (isRetryableConnectionError(failure)) {
        d.code = QStringLiteral("connection_error");
        d.transient = true;
        return NelvoApiException(std::move(d));
    }
    if (failure.response()) {
        d.statusCode = failure.response()->status;
    }
    // Zero stands for no status and fails each status test below.
    const int status = d.statusCode.value_or(0);
    const Json body = bodyObject(failure);
    d.errors = fieldErrorsOf(body);

    const QString message = trimmedText(body.value("message", Json(nullptr)));
    if (!message.isEmpty()) {
        d.message = message;
    } else if (status >= 500) {
        d.message = QStringLiteral("The server could not complete the request.");
    } else {
        d.message = failure.message().trimmed();
    }

    const QString code = trimmedText(body.value("error_code", Json(nullptr)));
    if (!code.isEmpty()) {
        d.code = code;
    } else if (status >= 500) {
        d.code = QStringLiteral("INTERNAL_SERVER_ERROR");
    } else if (status == 404) {
        d.code = QStringLiteral("NOT_FOUND");
    } else if (kind == HttpFailureKind::BadResponse && status == 422) {
        d.code = QStringLiteral("VALIDATION_FAILED");
    }

    d.transient = status >= 500 || status == 429;
    if (failure.response() && hasHeader(failure.response()->headers, "retry-after")) {
        d.retryAfter = parseRetryAfter(
            QString::fromUtf8(headerValue(failure.response()->headers, "retry-after")), clock);
    }
    return NelvoApiException(std::move(d));
}

}  // namespace nelvo
