/*
 * Finds the marks a locale writes numbers with and groups digit strings with them. The marks come
 * from ICU once per locale name and are then served from a map shared by all threads under a lock.
 */
#include "core/format/number_separators.h"

#include "core/format/icu_support.h"

#include <unicode/dcfmtsym.h>

#include <mutex>
#include <unordered_map>

namespace nelvo {

namespace {

NumberSeparators readSeparators(const std::string& formattingLocale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu_support::localeOf(formattingLocale), status);
    if (U_FAILURE(status)) {
        return NumberSeparators::latin();
    }
    NumberSeparators s{
        icu_support::toQString(symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)),
        icu_support::toQString(symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol))};
    // Typed text could not be split into whole part and fraction if both marks were the same, so
    // an unusable pair is replaced as a whole, never by halves.
    if (s.group.isEmpty() || s.decimal.isEmpty() || s.group == s.decimal) {
        return NumberSeparators::latin();
    }
    return s;
}

}  // namespace

NumberSeparators NumberSeparators::forFormattingLocale(const std::string& formattingLocale) {
    // Number fields ask on every keystroke; the symbols of a locale never change while running.
    static std::mutex mutex;
    static std::unordered_map<std::string, NumberSeparators> known;
    // Held through lookup, insertion and the copy that is returned, so callers never touch the
    // shared map.
    const std::scoped_lock lock(mutex);
    auto found = known.find(formattingLocale);
    if (found == known.end()) {
        found = known.emplace(formattingLocale, readSeparators(formattingLocale)).first;
    }
    return found->second;
}

QString groupDigits(const QString& digits, const QString& separator) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A mark goes before a digit when the digits left, itself included, are a multiple of
        // three. "1234567" has n = 7, so marks fall before i = 1 and i = 4: "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) {
            out += separator;
        }
        out += digits[i];
    }
    return out;
}

}  // namespace nelvo
