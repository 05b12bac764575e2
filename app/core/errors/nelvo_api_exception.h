#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

// Field validation errors in the order the service sent them.
using FieldErrors = std::vector<std::pair<QString, QStringList>>;

// The one error type of REST calls.
class NelvoApiException : public std::exception {
public:
    struct Details {
        std::optional<QString> requestId;
        QString message;
        std::optional<QString> code;
        std::optional<int> statusCode;  // absent when no answer came
        FieldErrors errors;
        bool transient = false;  // trying again later may help
        std::optional<std::chrono::milliseconds> retryAfter;
    };

    explicit NelvoApiException(Details details);

    const std::optional<QString>& requestId() const { return d_.requestId; }
    const QString& message() const { return d_.message; }
    const std::optional<QString>& code() const { return d_.code; }
    const std::optional<int>& statusCode() const { return d_.statusCode; }
    const FieldErrors& errors() const { return d_.errors; }
    bool isTransient() const { return d_.transient; }
    const std::optional<std::chrono::milliseconds>& retryAfter() const { return d_.retryAfter; }

    // The first message of the first field, when there is one.
    std::optional<QString> firstFieldError() const;

    // "NelvoApiException(404, NOT_FOUND, transient=false, retryAfter=null, message[, errors={...}])"
    QString toString() const;
    // Never holds the message: "HTTP 404 (NOT_FOUND) [request id]", "connection_timeout", "ERROR".
    QString safeSummary() const;

    const char* what() const noexcept override { return what_.c_str(); }

private:
    Details d_;
    std::string what_;
};

// The error as a NelvoApiException, when it is one (none for a null error or any other type).
std::optional<NelvoApiException> asNelvoApiException(const std::exception_ptr& error);

// For logs and sync failure records: the safe summary of a NelvoApiException, the name of the
// type of any other error (never its message).
QString nelvoSafeErrorSummary(const std::exception_ptr& error);
QString nelvoSafeErrorSummary(const std::exception& error);

// The readable name of an exception's run-time type ("std::runtime_error").
QString exceptionTypeName(const std::exception& error);
QString exceptionTypeName(const std::exception_ptr& error);

}  // namespace nelvo
