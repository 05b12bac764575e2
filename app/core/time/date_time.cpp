/*
 * Holds a moment as microseconds since 1970 with a flag for reading it in UTC or local time, and
 * converts it to and from calendar fields, text and QDateTime. UTC dates in years 1 to 9999 use
 * plain day arithmetic; other dates and local times go through Qt, the local ones by way of
 * per-thread stores of recent results. Parsing ends in fromFields and printing starts from
 * fields(), so both follow these paths. Division rounds down throughout, which keeps moments
 * before 1970 right.
 */
#include "core/time/date_time.h"

#include "core/time/recent_local_conversions.h"

#include <QTimeZone>

#include <array>
#include <cctype>
#include <cstdio>
#include <limits>

namespace nelvo {

namespace {

constexpr std::int64_t kMicrosPerMilli = 1000;
constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// C++ division rounds towards zero: -1 / 1000 is 0, while this gives -1, and floorMod then gives
// 999. For a positive divisor the remainder is thus never negative.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// A tiny cursor over the text being parsed.
struct Cursor {
    std::string_view text;
    // Copying the cursor copies just a view and this position, so a caller can try one reading and
    // go back to its own copy.
    std::size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    // The NUL at the end lets take() fail there for the characters the parser asks for, without a
    // check of its own.
    char peek() const { return atEnd() ? '\0' : text[pos]; }
    bool take(char c) {
        if (peek() == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Exactly `count` digits.
    std::optional<int> digits(int count) {
        // On failure the position stays put, so callers can test for optional parts and carry on
        // from the same place.
        if (pos + static_cast<std::size_t>(count) > text.size()) {
            return std::nullopt;
        }
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[pos + static_cast<std::size_t>(i)];
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        pos += static_cast<std::size_t>(count);
        return value;
    }
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back. Counted in 400-year eras of
// 146,097 days with the year starting in March, so that the leap day falls at the end of a year.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // January and February count as the last months of the year before.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719,468 is the day number of 1970-01-01 counted from 0000-03-01. For that date the era is 4
    // and the day of the era 135,080: 584,388 + 135,080 - 719,468 = 0.
    return era * 146'097 + dayOfEra - 719'468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(std::int64_t days) {
    const std::int64_t shifted = days + 719'468;
    const std::int64_t era = floorDiv(shifted, 146'097);
    const std::int64_t dayOfEra = shifted - era * 146'097;
    // Takes out the leap days so that 365 divides evenly into years. The last term matters on the
    // era's final day, 146,096, which would otherwise give year 400 instead of 399.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverse of the month formula in daysFromCivil: day 60 gives month 1, April, and then 60 - 31
    // + 1 = 30, so 30 April.
    const int shiftedMonth = static_cast<int>((5 * dayOfYear + 2) / 153);
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return CivilDate{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// UTC readings of years 1 to 9999 are plain arithmetic; going through QDateTime cost a refresh
// of the catalogue a good part of its decode. Outside that span QDateTime's own calendar (which
// has no year 0) decides, as it always did.
constexpr std::int64_t kFirstArithmeticDay = -719'162;  // 0001-01-01
constexpr std::int64_t kLastArithmeticDay = 2'932'896;  // 9999-12-31

bool arithmeticSpan(std::int64_t days) {
    return days >= kFirstArithmeticDay && days <= kLastArithmeticDay;
}

}  // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc) {
    return DateTime(micros, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t millis, bool isUtc) {
    // The product must fit 64 bits, which holds for about 292,000 years either side of 1970.
    return DateTime(millis * kMicrosPerMilli, isUtc);
}

DateTime DateTime::fromTimePoint(Clock::TimePoint tp, bool isUtc) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count();
    return DateTime(micros, isUtc);
}

DateTime DateTime::now(const Clock& clock) {
    // The moment comes from the clock; false only means that its fields read as local time.
    return fromTimePoint(clock.now(), false);
}

std::optional<DateTime> DateTime::fromFields(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond, int microsecond, bool isUtc) {
    // A month outside 1 to 12 is left to the calendar path, which carries it into the year. The
    // other fields may lie outside their usual ranges here too.
    if (isUtc && month >= 1 && month <= 12 && year >= 1 && year <= 9999) {
        const std::int64_t subSecond =
            static_cast<std::int64_t>(millisecond) * kMicrosPerMilli + static_cast<std::int64_t>(microsecond);
        const std::int64_t seconds =
            static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 +
            static_cast<std::int64_t>(second) + floorDiv(subSecond, kMicrosPerSecond);
        // Counting from the first of the month lets any day carry over. Hour 0 with minute -30
        // makes -1800 seconds: one day back and 84,600 seconds into it, 23:30.
        const std::int64_t days = daysFromCivil(year, month, 1) + (day - 1) + floorDiv(seconds, 86400);
        // Carrying can push a date out of the span although its year was inside; the calendar path
        // then decides.
        if (arithmeticSpan(days)) {
            return DateTime((days * 86400 + floorMod(seconds, 86400)) * kMicrosPerSecond +
                                floorMod(subSecond, kMicrosPerSecond),
                            true);
        }
    }
    if (!isUtc) {
        // The key holds all eight fields because each affects the result. Every thread has its own
        // store, so no lock is needed.
        thread_local RecentLocalConversions<std::array<int, 8>, std::optional<DateTime>> recent;
        return recent.get({year, month, day, hour, minute, second, millisecond, microsecond}, [&] {
            return fromFieldsByCalendar(year, month, day, hour, minute, second, millisecond, microsecond,
                                        false);
        });
    }
    return fromFieldsByCalendar(year, month, day, hour, minute, second, millisecond, microsecond, true);
}

std::optional<DateTime> DateTime::fromFieldsByCalendar(int year, int month, int day, int hour, int minute,
                                                       int second, int millisecond, int microsecond,
                                                       bool isUtc) {
    // Normalise the month first so QDate can take it; the rest carries over through arithmetic.
    const int monthIndex = month - 1;
    // Month 0 has index -1, which gives December of the year before; month 13 gives January of the
    // next.
    const int carryYears = static_cast<int>(floorDiv(monthIndex, 12));
    const int normMonth = static_cast<int>(floorMod(monthIndex, 12)) + 1;
    const QDate firstOfMonth(year + carryYears, normMonth, 1);
    // QDate has no year 0, so that year is refused here.
    if (!firstOfMonth.isValid()) {
        return std::nullopt;
    }
    const QDate date = firstOfMonth.addDays(day - 1);
    const std::int64_t subSecondMicros =
        static_cast<std::int64_t>(millisecond) * kMicrosPerMilli + static_cast<std::int64_t>(microsecond);
    const std::int64_t daySeconds =
        static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 +
        static_cast<std::int64_t>(second) + floorDiv(subSecondMicros, kMicrosPerSecond);
    const std::int64_t extraDays = floorDiv(daySeconds, 86400);
    // Lies between 0 and 86,399, so adding it to midnight cannot wrap round the clock.
    const std::int64_t secondsOfDay = floorMod(daySeconds, 86400);
    const QDate finalDate = date.addDays(extraDays);
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(secondsOfDay));
    const QDateTime qdt(finalDate, time, isUtc ? Qt::UTC : Qt::LocalTime);
    if (!qdt.isValid()) {
        return std::nullopt;
    }
    if (!isUtc && (qdt.date() != finalDate || qdt.time() != time)) {
        return std::nullopt;  // the local time falls into a clock change gap
    }
    // QDateTime spans far more years than microseconds in 64 bits do (about 292,000 either side of
    // 1970): a six-digit year must be refused, not wrapped.
    constexpr std::int64_t kMaxMillis = std::numeric_limits<std::int64_t>::max() / kMicrosPerMilli - 1;
    const std::int64_t millis = qdt.toMSecsSinceEpoch();
    if (millis > kMaxMillis || millis < -kMaxMillis) {
        return std::nullopt;
    }
    // The QDateTime was built from whole seconds, so the part of a second is added back here, at
    // full microsecond precision.
    return DateTime(millis * kMicrosPerMilli + floorMod(subSecondMicros, kMicrosPerSecond), isUtc);
}

namespace {

// Parses everything after the year, whose digits the caller has taken.
std::optional<DateTime> parseAfterYear(Cursor c, int year) {
    // The first hyphen decides about the second: "2024-01-31" and "20240131" pass, "2024-0131"
    // does not.
    const bool dashed = c.take('-');
    const auto month = c.digits(2);
    if (!month || (dashed && !c.take('-'))) {
        return std::nullopt;
    }
    const auto day = c.digits(2);
    if (!day) {
        return std::nullopt;
    }
    int hour = 0, minute = 0, second = 0;
    std::int64_t fractionMicros = 0;
    bool hasZone = false;
    int offsetMinutes = 0;
    if (c.take('T') || c.take(' ')) {
        const auto h = c.digits(2);
        if (!h) {
            return std::nullopt;
        }
        hour = *h;
        // A colon taken here must be followed by minutes: "12" is a full time, "12:" is refused.
        // The same holds for seconds and for the offset's minutes.
        const bool colon = c.take(':');
        if (auto m = c.digits(2)) {
            minute = *m;
            const bool colon2 = c.take(':');
            if (auto s = c.digits(2)) {
                second = *s;
                if (c.take('.') || c.take(',')) {
                    int count = 0;
                    std::int64_t scale = 100000;
                    // Digits after the sixth are read but dropped, without rounding: ".5" gives
                    // 500,000 and ".1234567" gives 123,456.
                    while (std::isdigit(static_cast<unsigned char>(c.peek()))) {
                        if (count < 6) {
                            fractionMicros += (c.peek() - '0') * scale;
                            scale /= 10;
                        }
                        ++count;
                        ++c.pos;
                    }
                    if (count == 0) {
                        return std::nullopt;
                    }
                }
            } else if (colon2) {
                return std::nullopt;
            }
        } else if (colon) {
            return std::nullopt;
        }
        // A blank may stand before the zone. If no zone follows, the position goes back, and the
        // check for the end refuses the blank.
        const std::size_t beforeZone = c.pos;
        c.take(' ');
        if (c.take('Z') || c.take('z')) {
            hasZone = true;
        } else if (c.peek() == '+' || c.peek() == '-') {
            const int offsetSign = c.peek() == '-' ? -1 : 1;
            ++c.pos;
            const auto oh = c.digits(2);
            if (!oh) {
                return std::nullopt;
            }
            int om = 0;
            const bool offsetColon = c.take(':');
            if (auto m = c.digits(2)) {
                om = *m;
            } else if (offsetColon) {
                return std::nullopt;
            }
            hasZone = true;
            // "+05:30" gives 330 and "-08" gives -480.
            offsetMinutes = offsetSign * (*oh * 60 + om);
        } else {
            c.pos = beforeZone;
        }
    }
    if (!c.atEnd()) {
        return std::nullopt;
    }
    // Hour 24 is let through and carries into the next day. Day 31 passes in every month and
    // carries too, so 2024-02-31 reads as 2 March.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || hour > 24 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // The offset is subtracted to reach UTC: 10:00+02:00 passes minute -120 and becomes 08:00. The
    // offset itself is not kept, and a text without a zone is read as local time.
    return DateTime::fromFields(year, *month, *day, hour, minute - (hasZone ? offsetMinutes : 0), second, 0,
                                static_cast<int>(fractionMicros), hasZone);
}

}  // namespace

std::optional<DateTime> DateTime::tryParse(std::string_view input) {
    std::size_t start = 0;
    std::size_t end = input.size();
    while (start < end && std::isspace(static_cast<unsigned char>(input[start]))) {
        ++start;
    }
    while (end > start && std::isspace(static_cast<unsigned char>(input[end - 1]))) {
        --end;
    }
    Cursor c{input.substr(start, end - start)};
    int sign = 1;
    if (c.peek() == '+' || c.peek() == '-') {
        sign = c.peek() == '-' ? -1 : 1;
        ++c.pos;
    }
    // Without hyphens the year's length is known only from what follows: try the longest first.
    for (int yearDigits = 6; yearDigits >= 4; --yearDigits) {
        Cursor attempt = c;
        const auto year = attempt.digits(yearDigits);
        if (!year) {
            continue;
        }
        // For "20240131", six digits leave "31" and five leave "131", both too short for month and
        // day; four give 2024, 01, 31. In "2024-01-31" the hyphen rules out the longer years at
        // once.
        if (auto parsed = parseAfterYear(attempt, sign * *year)) {
            return parsed;
        }
    }
    return std::nullopt;
}

std::int64_t DateTime::millisecondsSinceEpoch() const {
    // Rounds down like the parts below: one microsecond before 1970 is millisecond -1 with
    // microsecond() 999.
    return floorDiv(micros_, kMicrosPerMilli);
}

int DateTime::millisecond() const {
    // The thousandths of the second, 0 to 999; microsecond() gives the three digits after them.
    return static_cast<int>(floorMod(micros_, kMicrosPerSecond) / kMicrosPerMilli);
}

int DateTime::microsecond() const {
    return static_cast<int>(floorMod(micros_, kMicrosPerMilli));
}

DateTime::Fields DateTime::fields() const {
    if (utc_) {
        const std::int64_t seconds = floorDiv(micros_, kMicrosPerSecond);
        const std::int64_t days = floorDiv(seconds, 86400);
        // The same span as in fromFields, so a UTC value is taken apart by the calendar that built
        // it.
        if (arithmeticSpan(days)) {
            const CivilDate date = civilFromDays(days);
            const int ofDay = static_cast<int>(floorMod(seconds, 86400));
            return Fields{
                static_cast<int>(date.year), date.month, date.day, ofDay / 3600, ofDay / 60 % 60, ofDay % 60};
        }
    }
    const auto byCalendar = [this] {
        const QDateTime qdt = toQDateTime();
        const QDate d = qdt.date();
        const QTime t = qdt.time();
        return Fields{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    };
    if (utc_) {
        return byCalendar();
    }
    // The fields do not depend on the part of a second.
    thread_local RecentLocalConversions<std::int64_t, Fields> recent;
    // Rounding down puts half a second before 1970 into second -1, the same second the QDateTime
    // shows.
    return recent.get(floorDiv(micros_, kMicrosPerSecond), byCalendar);
}

QDateTime DateTime::toQDateTime() const {
    // QDateTime holds milliseconds, so the microseconds below them are lost on this way.
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), utc_ ? Qt::UTC : Qt::LocalTime);
}

DateTime DateTime::fromQDateTime(const QDateTime& value) {
    // A value in another zone or with a fixed offset keeps its moment but reads as local time from
    // here on.
    const bool utc = value.timeSpec() == Qt::UTC ||
                     (value.timeSpec() == Qt::TimeZone && value.timeZone() == QTimeZone::utc());
    return DateTime(value.toMSecsSinceEpoch() * kMicrosPerMilli, utc);
}

std::string DateTime::toIso8601String() const {
    const Fields f = fields();
    char yearText[16];
    // Other years get a sign and six digits, -44 as "-000044", which tryParse reads back because
    // it tries six digits first.
    if (f.year >= 0 && f.year <= 9999) {
        std::snprintf(yearText, sizeof(yearText), "%04d", f.year);
    } else {
        std::snprintf(yearText, sizeof(yearText), "%c%06d", f.year < 0 ? '-' : '+',
                      f.year < 0 ? -f.year : f.year);
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%s-%02d-%02dT%02d:%02d:%02d.%03d", yearText, f.month, f.day, f.hour,
                  f.minute, f.second, millisecond());
    std::string out(text);
    // Microseconds are added only when there are some: 5 ms and 7 µs print as ".005007", 5 ms
    // alone as ".005".
    if (const int us = microsecond(); us != 0) {
        char micro[8];
        std::snprintf(micro, sizeof(micro), "%03d", us);
        out += micro;
    }
    // Local time carries no suffix, and tryParse reads such a text as local time again.
    if (utc_) {
        out += 'Z';
    }
    return out;
}

std::string DateTime::dateFilter() const {
    // For years 0 to 9999 the first ten characters are the date, as local or UTC according to the
    // value's own flag.
    return toIso8601String().substr(0, 10);
}

}  // namespace nelvo
