#pragma once

#include "core/time/clock.h"

#include <QDateTime>

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// An instant with microsecond precision and a flag telling whether it is read in UTC or in the
// device's local time zone. The stored and wire forms of times carry microseconds and that flag
// ("2025-03-01T09:30:00.123456Z", or without "Z" for local times), which QDateTime cannot
// round-trip.
class DateTime {
public:
    DateTime() = default;

    static DateTime fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc = false);
    static DateTime fromMillisecondsSinceEpoch(std::int64_t millis, bool isUtc = false);
    static DateTime fromTimePoint(Clock::TimePoint tp, bool isUtc = false);
    // Local time of `clock`.
    static DateTime now(const Clock& clock = SystemClock::shared());
    // Calendar fields read in UTC or in local time. Out-of-range fields carry over (month 13 is
    // January of the next year). Gives nothing for a local time that does not exist (a gap).
    static std::optional<DateTime> fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int millisecond = 0, int microsecond = 0,
                                              bool isUtc = false);

    // ISO-8601 text: a date YYYY-MM-DD (a year of four to six digits with an optional sign; the
    // hyphens may be left out), optionally "T" or " " and a time (hh, hh:mm, hh:mm:ss with an
    // optional fraction after "." or ","; the colons may be left out), then, after an optional blank,
    // "Z"/"z" or an offset (+hh, +hhmm, +hh:mm). With a zone designator the result is UTC, else
    // local. Fraction digits beyond microseconds are cut off; surrounding white space is ignored.
    // Anything else, and fields out of range, give nothing.
    static std::optional<DateTime> tryParse(std::string_view text);

    std::int64_t microsecondsSinceEpoch() const { return micros_; }
    std::int64_t millisecondsSinceEpoch() const;
    bool isUtc() const { return utc_; }
    DateTime toUtc() const { return DateTime(micros_, true); }
    DateTime toLocal() const { return DateTime(micros_, false); }

    int year() const { return fields().year; }
    int month() const { return fields().month; }
    int day() const { return fields().day; }
    int hour() const { return fields().hour; }
    int minute() const { return fields().minute; }
    int second() const { return fields().second; }
    int millisecond() const;
    int microsecond() const;

    // "YYYY-MM-DDTHH:MM:SS.mmm" plus "uuu" when the microseconds are not zero, plus "Z" in UTC.
    std::string toIso8601String() const;
    // The date filter form: the first ten characters of toIso8601String ("YYYY-MM-DD").
    std::string dateFilter() const;

    DateTime addMicroseconds(std::int64_t micros) const { return DateTime(micros_ + micros, utc_); }
    QDateTime toQDateTime() const;
    static DateTime fromQDateTime(const QDateTime& value);

    // Equal only when the instant and the UTC flag are both the same.
    bool operator==(const DateTime& other) const = default;
    // Ordered by instant alone.
    std::strong_ordering compareInstant(const DateTime& other) const { return micros_ <=> other.micros_; }
    bool isBefore(const DateTime& other) const { return micros_ < other.micros_; }
    bool isAfter(const DateTime& other) const { return micros_ > other.micros_; }

private:
    DateTime(std::int64_t micros, bool utc) : micros_(micros), utc_(utc) {}

    // fromFields through Qt's calendar and the C library's zone.
    static std::optional<DateTime> fromFieldsByCalendar(int year, int month, int day, int hour, int minute,
                                                        int second, int millisecond, int microsecond,
                                                        bool isUtc);

    struct Fields {
        int year, month, day, hour, minute, second;
    };
    Fields fields() const;

    std::int64_t micros_ = 0;
    bool utc_ = false;
};

}  // namespace nelvo

template <>
struct std::hash<nelvo::DateTime> {
    std::size_t operator()(const nelvo::DateTime& value) const noexcept {
        return std::hash<std::int64_t>{}(value.microsecondsSinceEpoch()) ^ (value.isUtc() ? 0x9e3779b9U : 0U);
    }
};
