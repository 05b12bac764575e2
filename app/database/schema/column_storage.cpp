/*
 * Reads stored SQLite values back into field types and converts date-times to whole seconds and
 * back. Reads go by the type a value arrives with, so numbers kept as text still convert, while
 * NULL, blobs and unparsable text throw std::invalid_argument. The boolean and date-time reads in
 * the header go through the integer read, so a change there reaches all three.
 */
#include "database/schema/column_storage.h"

#include "core/json/json_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace nelvo::db {

namespace {

// The whole text must be a number: from_chars skips no leading space and takes no plus sign, and
// the ptr check rejects trailing characters, so "12 " and "" both give nullopt.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseReal(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::int64_t truncateReal(double value) {
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // NaN makes both comparisons false, hence the isfinite test. The bounds are uneven because
    // -2^63 fits the integer while 2^63 does not; casting a value outside them would be undefined.
    if (!std::isfinite(value) || value >= limit || value < -limit) {
        throw std::invalid_argument("real value out of the integer range");
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::int64_t dateTimeToStoredSeconds(const DateTime& value, StoredSecondsRounding rounding) {
    if (rounding == StoredSecondsRounding::towardZero) {
        return value.millisecondsSinceEpoch() / 1000;
    }
    const std::int64_t micros = value.microsecondsSinceEpoch();
    const std::int64_t seconds = micros / 1'000'000;
    // Division truncates toward zero, so a negative remainder means the quotient is one second too
    // late: -1,500,000 gives -1 and becomes -2, while -2,000,000 leaves no remainder and stays -2.
    return micros % 1'000'000 < 0 ? seconds - 1 : seconds;
}

DateTime dateTimeFromStoredSeconds(std::int64_t seconds) {
    // A damaged or foreign row can hold any integer; one beyond the microseconds a DateTime holds
    // would overflow the conversion.
    constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / 1'000'000;
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) {
        throw std::invalid_argument("stored time " + std::to_string(seconds) + " is out of range");
    }
    return DateTime::fromMillisecondsSinceEpoch(seconds * 1000, false);
}

// Quotes inside a text are not doubled here, unlike in quoteText, so the result is not SQL.
std::string sqlValueText(const SqlValue& value) {
    if (std::holds_alternative<std::int64_t>(value)) {
        return std::to_string(std::get<std::int64_t>(value));
    }
    if (std::holds_alternative<double>(value)) {
        return formatDouble(std::get<double>(value));
    }
    if (std::holds_alternative<std::string>(value)) {
        return "'" + std::get<std::string>(value) + "'";
    }
    if (std::holds_alternative<QByteArray>(value)) {
        return "blob of " + std::to_string(std::get<QByteArray>(value).size()) + " bytes";
    }
    return "NULL";
}

std::string ColumnStorage<std::string>::fromSql(const SqlValue& stored) {
    if (const auto* text = std::get_if<std::string>(&stored)) {
        return *text;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&stored)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&stored)) {
        return formatDouble(*real);
    }
    throw std::invalid_argument(isSqlNull(stored) ? "NULL is not a text" : "a blob is not a text");
}

std::int64_t ColumnStorage<std::int64_t>::fromSql(const SqlValue& stored) {
    if (const auto* integer = std::get_if<std::int64_t>(&stored)) {
        return *integer;
    }
    if (const auto* real = std::get_if<double>(&stored)) {
        return truncateReal(*real);
    }
    if (const auto* text = std::get_if<std::string>(&stored)) {
        // The exact parse comes first because a double cannot hold every integer above 2^53:
        // 9007199254740993 would come back as 9007199254740992. Text such as "12.9" stops at the
        // point, then parses as a real and truncates to 12.
        if (auto integer = parseInteger(*text)) {
            return *integer;
        }
        if (auto real = parseReal(*text)) {
            return truncateReal(*real);
        }
        throw std::invalid_argument("text '" + *text + "' is not a number");
    }
    throw std::invalid_argument(isSqlNull(stored) ? "NULL is not a number" : "a blob is not a number");
}

double ColumnStorage<double>::fromSql(const SqlValue& stored) {
    if (const auto* real = std::get_if<double>(&stored)) {
        return *real;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&stored)) {
        // Beyond 2^53 in magnitude the integer may round to a neighbouring double.
        return static_cast<double>(*integer);
    }
    if (const auto* text = std::get_if<std::string>(&stored)) {
        if (auto real = parseReal(*text)) {
            return *real;
        }
        throw std::invalid_argument("text '" + *text + "' is not a number");
    }
    throw std::invalid_argument(isSqlNull(stored) ? "NULL is not a number" : "a blob is not a number");
}

}  // namespace nelvo::db
