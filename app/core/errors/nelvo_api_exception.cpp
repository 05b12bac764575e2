/*
 * Gives REST errors their two text forms and lets callers look inside an exception_ptr. The long
 * form holds the message and field errors and is built once, in the constructor, for what(); the
 * short form leaves both out. The functions that take an exception_ptr rethrow it to learn its
 * type, and those that return text hand a std::exception to their overload for references. Null
 * and thrown values of foreign types have fixed results, so callers need no check of their own.
 */
#include "core/errors/nelvo_api_exception.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

namespace nelvo {

namespace {

QString durationText(std::chrono::milliseconds d) {
    // hours:minutes:seconds.microseconds, as durations print elsewhere in the system.
    const long long totalMicros = d.count() * 1000;
    // The sign is taken off first so that the remainders below stay positive. 90,500 ms is
    // 90,500,000 microseconds: 0 hours, 1 minute, 30 seconds and 500,000 left over, printed as
    // 0:01:30.500000.
    const bool negative = totalMicros < 0;
    long long micros = negative ? -totalMicros : totalMicros;
    const long long hours = micros / 3'600'000'000LL;
    micros %= 3'600'000'000LL;
    const long long minutes = micros / 60'000'000LL;
    micros %= 60'000'000LL;
    const long long seconds = micros / 1'000'000LL;
    micros %= 1'000'000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

// Gives for example {email: [taken, too long], name: [required]}.
QString errorsText(const FieldErrors& errors) {
    QStringList entries;
    for (const auto& [field, messages] : errors) {
        entries << field + QStringLiteral(": [") + messages.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

NelvoApiException::NelvoApiException(Details details) : d_(std::move(details)) {
    // Kept as a member because what() returns a pointer into it, which has to stay valid after the
    // call; building the text there could also throw inside a noexcept method.
    what_ = toString().toStdString();
}

std::optional<QString> NelvoApiException::firstFieldError() const {
    // front() on an empty container is undefined, and a field can come with an empty message list.
    // Only the first field is looked at, even when a later one has messages.
    if (d_.errors.empty() || d_.errors.front().second.isEmpty()) {
        return std::nullopt;
    }
    return d_.errors.front().second.front();
}

QString NelvoApiException::toString() const {
    const QString null = QStringLiteral("null");
    QString out =
        QStringLiteral("NelvoApiException(") + (d_.statusCode ? QString::number(*d_.statusCode) : null) +
        QStringLiteral(", ") + d_.code.value_or(null) + QStringLiteral(", transient=") +
        (d_.transient ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", retryAfter=") +
        (d_.retryAfter ? durationText(*d_.retryAfter) : null) + QStringLiteral(", ") + d_.message;
    if (!d_.errors.empty()) {
        out += QStringLiteral(", errors=") + errorsText(d_.errors);
    }
    return out + QLatin1Char(')');
}

QString NelvoApiException::safeSummary() const {
    QString out;
    if (d_.statusCode) {
        out = QStringLiteral("HTTP %1").arg(*d_.statusCode);
        if (d_.code) {
            out += QStringLiteral(" (") + *d_.code + QLatin1Char(')');
        }
    } else {
        out = d_.code.value_or(QStringLiteral("ERROR"));
    }
    if (d_.requestId) {
        out += QStringLiteral(" [request ") + *d_.requestId + QLatin1Char(']');
    }
    return out;
}

QString exceptionTypeName(const std::exception& error) {
    // typeid on a reference to a polymorphic type names the run-time type, so an error caught as
    // std::exception still gives its derived name.
    const char* mangled = typeid(error).name();
#if defined(__GNUC__)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it is released with free rather than delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) {
        return QString::fromUtf8(demangled.get());
    }
#endif
    return QString::fromUtf8(mangled);
}

QString exceptionTypeName(const std::exception_ptr& error) {
    if (!error) {
        return QStringLiteral("null");
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return exceptionTypeName(e);
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

QString nelvoSafeErrorSummary(const std::exception& error) {
    if (const auto* api = dynamic_cast<const NelvoApiException*>(&error)) {
        return api->safeSummary();
    }
    return exceptionTypeName(error);
}

QString nelvoSafeErrorSummary(const std::exception_ptr& error) {
    if (!error) {
        return QStringLiteral("null");
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return nelvoSafeErrorSummary(e);
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

std::optional<NelvoApiException> asNelvoApiException(const std::exception_ptr& error) {
    if (!error) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(error);
    } catch (const NelvoApiException& api) {
        return api;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace nelvo
