/*
 * Writes a date or a time of day in the form a locale prefers, using ICU patterns. Both entry
 * points resolve the formatting locale, take its pair of formatters from a per-thread cache and
 * hand over the value's own fields as if they were UTC. The store's zone plays no part here: the
 * text shows the fields as the value holds them.
 */
#include "core/format/compact_date_format.h"

#include "core/format/icu_support.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <memory>

namespace nelvo {
namespace {

// Reaching this many locales empties the whole map; later calls rebuild the formatters they need.
constexpr std::size_t kCacheLimit = 32;

// Formatters that read instants in UTC: the value's own fields are handed over as a UTC instant,
// so nothing is converted.
struct CompactFormats {
    std::unique_ptr<icu::SimpleDateFormat> date;
    std::unique_ptr<icu::SimpleDateFormat> time;
};

std::unique_ptr<icu::SimpleDateFormat> makeFormat(icu::DateTimePatternGenerator* generator,
                                                  const char16_t* skeleton, const char16_t* fallback,
                                                  const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern =
        generator ? generator->getBestPattern(skeleton, status) : icu::UnicodeString();
    // A missing generator, a failed lookup and an empty pattern all end in the fixed fallback, so
    // null is returned only when the formatter itself cannot be built.
    if (U_FAILURE(status) || pattern.isEmpty()) {
        pattern = fallback;
    }
    // ICU calls do nothing when handed a failed status, so an error left from the pattern lookup
    // would make the constructor fail too.
    status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    format->adoptTimeZone(icu::TimeZone::createTimeZone(u"UTC"));
    return format;
}

const CompactFormats& formatsFor(const std::string& localeName) {
    // One cache per thread, because a SimpleDateFormat must not be used by two threads at once.
    // The returned reference holds until a later call on the same thread clears the map.
    thread_local std::map<std::string, CompactFormats> cache;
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
        CompactFormats formats{makeFormat(generator.get(), u"yMd", u"y-MM-dd", locale),
                               makeFormat(generator.get(), u"jm", u"HH:mm", locale)};
        it = cache.emplace(localeName, std::move(formats)).first;
    }
    return it->second;
}

QString formatWith(const icu::SimpleDateFormat* format, const DateTime& value) {
    if (!format) {
        return QString();
    }
    // A local 09:30 on a device two hours ahead of UTC becomes 09:30 UTC and prints as 09:30; its
    // true instant would print as 07:30. That true instant is used only if the fields cannot be
    // rebuilt.
    const auto asUtc = DateTime::fromFields(value.year(), value.month(), value.day(), value.hour(),
                                            value.minute(), value.second(), value.millisecond(), 0, true);
    const UDate instant =
        static_cast<UDate>(asUtc ? asUtc->millisecondsSinceEpoch() : value.millisecondsSinceEpoch());
    icu::UnicodeString text;
    format->format(instant, text);
    return icu_support::toQString(text);
}

}  // namespace

QString formatCompactDate(const FormatContext& context, const DateTime& value) {
    return formatWith(formatsFor(nelvoFormattingLocale(context)).date.get(), value);
}

QString formatTimeOfDay(const FormatContext& context, const DateTime& value) {
    return formatWith(formatsFor(nelvoFormattingLocale(context)).time.get(), value);
}

}  // namespace nelvo
