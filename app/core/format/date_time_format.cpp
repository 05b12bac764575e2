/*
 * Turns date-time values into the texts screens show, in the formatting locale and on the shop's
 * clock. Each entry point first maps the value to a shifted instant whose UTC fields are the ones
 * to display, then passes it to ICU formatters fixed to UTC. The shift comes from the store's zone
 * for UTC values and from the value's own fields otherwise. Formatters and zones are both kept in
 * bounded per-thread caches, so no locking is needed.
 */
#include "core/format/date_time_format.h"
#include "core/format/month_day_time_format.h"

#include "core/format/icu_support.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QTimeZone>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

namespace {

// Bounds the formatter cache and the zone cache separately; either one is emptied whole when it is
// full.
constexpr std::size_t kCacheLimit = 32;

// The patterns of one locale, with formatters that read instants in UTC: the value's own fields
// are handed over as a UTC instant, so nothing is converted.
struct LocaleDateFormats {
    std::unique_ptr<icu::SimpleDateFormat> date;
    // Built from "Hm", so the clock is 24-hour in each locale, unlike timeOfDay, whose "jm"
    // follows the locale's habit.
    std::unique_ptr<icu::SimpleDateFormat> time;
    std::unique_ptr<icu::SimpleDateFormat> timeWithSeconds;
    std::unique_ptr<icu::SimpleDateFormat> compactDate;
    std::unique_ptr<icu::SimpleDateFormat> timeOfDay;
    std::unique_ptr<icu::SimpleDateFormat> monthDay;
};

std::unique_ptr<icu::SimpleDateFormat> makeFormat(icu::DateTimePatternGenerator* generator,
                                                  const char16_t* skeleton, const char16_t* fallback,
                                                  const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern =
        generator ? generator->getBestPattern(skeleton, status) : icu::UnicodeString();
    // The generator may be null, and a lookup may fail or find nothing; the fixed pattern then
    // stands in, so the text stays readable though not localised.
    if (U_FAILURE(status) || pattern.isEmpty()) {
        pattern = fallback;
    }
    // Cleared because ICU constructors give up at once on a status that already holds an error.
    status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // The formatter takes ownership of the zone. Without this line it would use the device's
    // default zone and move the already shifted instant a second time.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    return format;
}

const LocaleDateFormats& formatsFor(const std::string& localeName) {
    // SimpleDateFormat is not safe to share between threads, hence a map for each. A reference
    // from here is good only until the next call on the same thread, which may clear the map.
    thread_local std::map<std::string, LocaleDateFormats> cache;
    auto it = cache.find(localeName);
    if (it == cache.end()) {
        if (cache.size() >= kCacheLimit) {
            cache.clear();
        }
        const icu::Locale locale = icu_support::localeOf(localeName);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            generator.reset();
        }
        // Filled by position, so the order must match the struct's fields. All six have the same
        // type: a swapped pair would still compile and show the wrong form.
        LocaleDateFormats formats{makeFormat(generator.get(), u"yMMMd", u"y-MM-dd", locale),
                                  makeFormat(generator.get(), u"Hm", u"HH:mm", locale),
                                  makeFormat(generator.get(), u"Hms", u"HH:mm:ss", locale),
                                  makeFormat(generator.get(), u"yMd", u"y-MM-dd", locale),
                                  makeFormat(generator.get(), u"jm", u"HH:mm", locale),
                                  makeFormat(generator.get(), u"MMMd", u"MM-dd", locale)};
        it = cache.emplace(localeName, std::move(formats)).first;
    }
    return it->second;
}

// A formatter that could not be built gives empty text instead of a crash.
QString formatWith(const icu::SimpleDateFormat* format, UDate instant) {
    if (!format) {
        return QString();
    }
    icu::UnicodeString text;
    format->format(instant, text);
    return icu_support::toQString(text);
}

// The wall-clock reading of the value, re-expressed as a UTC instant.
UDate wallClockInstant(const DateTime& value) {
    const auto asUtc = DateTime::fromFields(value.year(), value.month(), value.day(), value.hour(),
                                            value.minute(), value.second(), value.millisecond(), 0, true);
    return static_cast<UDate>(asUtc ? asUtc->millisecondsSinceEpoch() : value.millisecondsSinceEpoch());
}

// The zone of the context's store, when it names one the zone data knows. Zones are looked up once
// a thread; a screen showing two shops side by side asks for both.
std::optional<QTimeZone> storeZone(const FormatContext& context) {
    const NelvoStoreScope* scope = NelvoStoreScope::maybeOf(context);
    // No scope, no zone and a name of only spaces or tabs all count as having no zone.
    if (!scope || !scope->timeZone || scope->timeZone->find_first_not_of(" \t") == std::string::npos) {
        return std::nullopt;
    }
    thread_local std::map<std::string, std::optional<QTimeZone>> zones;
    auto it = zones.find(*scope->timeZone);
    if (it == zones.end()) {
        if (zones.size() >= kCacheLimit) {
            zones.clear();
        }
        // An unknown name is stored as an empty entry, so it too is looked up once while the cache
        // keeps it.
        const QTimeZone zone(QByteArray::fromStdString(*scope->timeZone));
        it = zones.emplace(*scope->timeZone, zone.isValid() ? std::optional<QTimeZone>(zone) : std::nullopt)
                 .first;
    }
    return it->second;
}

// What the screens show of the value: an instant the service gave in UTC as the shop's clock read
// it, when the store's zone is known; any other value as it reads (a local time is the device's own
// clock, in the shop).
UDate shownInstant(const FormatContext& context, const DateTime& value) {
    if (value.isUtc()) {
        if (const std::optional<QTimeZone> zone = storeZone(context)) {
            const qint64 ms = value.millisecondsSinceEpoch();
            // The offset, in seconds, is the one in force at that instant, so daylight saving is
            // respected. With 7200, an instant of 23:00 UTC on March 1 gains 7,200,000 ms and
            // reads 01:00 on March 2: the date moves along with the time.
            const int offset = zone->offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
            return static_cast<UDate>(ms + qint64(offset) * 1000);
        }
    }
    // Local values come here, and so do UTC values without a known zone, which then show their UTC
    // fields.
    return wallClockInstant(value);
}

enum class TimePart { none, minutes, seconds };

QString formatReading(const FormatContext& context, const std::optional<DateTime>& value, TimePart time) {
    if (!value) {
        return QStringLiteral("-");
    }
    // Date and time are both written from this one instant, so they cannot fall on different sides
    // of midnight.
    const UDate instant = shownInstant(context, *value);
    // Held by reference: nothing below calls formatsFor again, so the cache cannot be cleared
    // while it is in use.
    const LocaleDateFormats& formats = formatsFor(nelvoFormattingLocale(context));
    QString text = formatWith(formats.date.get(), instant);
    if (time != TimePart::none) {
        text += QLatin1Char(' ');
        text += formatWith(time == TimePart::seconds ? formats.timeWithSeconds.get() : formats.time.get(),
                           instant);
    }
    return text;
}

}  // namespace

QString formatDateTime(const FormatContext& context, const std::optional<DateTime>& value, bool includeTime) {
    return formatReading(context, value, includeTime ? TimePart::minutes : TimePart::none);
}

QString formatDateTimeWithSeconds(const FormatContext& context, const std::optional<DateTime>& value) {
    return formatReading(context, value, TimePart::seconds);
}

QString formatCompactDate(const FormatContext& context, const DateTime& value) {
    return formatWith(formatsFor(nelvoFormattingLocale(context)).compactDate.get(),
                      shownInstant(context, value));
}

QString formatHourMinute(const FormatContext& context, const DateTime& value) {
    return formatWith(formatsFor(nelvoFormattingLocale(context)).time.get(), shownInstant(context, value));
}

QString formatTimeOfDay(const FormatContext& context, const DateTime& value) {
    return formatWith(formatsFor(nelvoFormattingLocale(context)).timeOfDay.get(),
                      shownInstant(context, value));
}

QString formatMonthDayTime(const FormatContext& context, const DateTime& value) {
    // Shifted once for both parts, so the day and the time agree.
    const UDate instant = shownInstant(context, value);
    const LocaleDateFormats& formats = formatsFor(nelvoFormattingLocale(context));
    return formatWith(formats.monthDay.get(), instant) + QLatin1Char(' ') +
           formatWith(formats.time.get(), instant);
}

}  // namespace nelvo
