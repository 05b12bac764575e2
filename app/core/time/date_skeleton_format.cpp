/*
 * Formats a date with ICU: the language tag becomes a locale, the pattern generator turns the
 * skeleton into that locale's pattern, and a formatter applies it. A tag ICU cannot read falls
 * back to English, and a failure in the later checked steps to the ISO date.
 */
#include "core/time/date_skeleton_format.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace nelvo {

namespace {

QString fromIcu(const icu::UnicodeString& text) {
    // Both string types hold UTF-16, so the buffer is copied unit by unit with its explicit
    // length.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

}  // namespace

QString formatDateBySkeleton(const QDate& date, const QString& skeleton, const QString& languageTag) {
    if (!date.isValid()) {
        return {};
    }
    QString tag = languageTag;
    // The separator is part of the test so that longer codes such as "nyn" are not caught.
    if (tag == QLatin1String("ny") || tag.startsWith(QLatin1String("ny-")) ||
        tag.startsWith(QLatin1String("ny_"))) {
        tag = QStringLiteral("en");
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    if (U_FAILURE(status)) {
        locale = icu::Locale::getEnglish();
    }
    // Dates are Gregorian whatever calendar the region prefers.
    status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    // ICU calls do nothing when handed a failed status, so it is cleared; failing to set the
    // calendar does not stop the formatting.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator) {
        return date.toString(Qt::ISODate);
    }
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status)) {
        return date.toString(Qt::ISODate);
    }
    // The date is formatted as a calendar date: noon UTC in a UTC calendar, so no zone moves it.
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) {
        return date.toString(Qt::ISODate);
    }
    // The formatter takes ownership of the zone. In a default zone of UTC+13, noon UTC would
    // already be the next day.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime noon(date, QTime(12, 0), Qt::UTC);
    icu::UnicodeString out;
    format.format(static_cast<UDate>(noon.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

}  // namespace nelvo
