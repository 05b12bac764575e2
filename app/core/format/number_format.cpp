#include "core/format/number_format.h"

#include "core/format/icu_support.h"
#include "core/money/currency_tables.h"

#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace nelvo {

namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

constexpr int kMaxFractionDigits = 15;
// Formatters are costly to build and cheap to reuse; screens format the same few shapes again and
// again. Bounded so that odd currency codes cannot grow it without end.
constexpr std::size_t kCacheLimit = 128;

template <class Key>
class FormatterCache {
public:
    template <class Make>
    const LocalizedNumberFormatter& get(const Key& key, Make&& make) {
        auto it = formatters_.find(key);
        if (it == formatters_.end()) {
            if (formatters_.size() >= kCacheLimit) {
                formatters_.clear();
            }
            it = formatters_.emplace(key, make()).first;
        }
        return it->second;
    }

private:
    std::map<Key, LocalizedNumberFormatter> formatters_;
};

QString format(const LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status)) {
        return QString::number(value);
    }
    return icu_support::toQString(text);
}

// The currency symbol carries its own blank ("MWK "), and a locale whose pattern puts a space
// between symbol and number adds a second one ("MWK  2.912,50"); a symbol after the number leaves
// its blank at the end. One blank between them (the pattern's no-break one), none at the ends.
QString tidiedMoneySpacing(QString text) {
    const auto blank = [](QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F); };
    QString tidied;
    tidied.reserve(text.size());
    for (QChar c : text) {
        if (blank(c) && tidied.isEmpty()) {
            continue;
        }
        if (blank(c) && blank(tidied.back())) {
            // A no-break blank wins, so code and number never part at a line end.
            if (c != u' ') {
                tidied.back() = c;
            }
            continue;
        }
        tidied.append(c);
    }
    while (!tidied.isEmpty() && blank(tidied.back())) {
        tidied.chop(1);
    }
    return tidied;
}

bool isIsoShaped(const std::string& code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

LocalizedNumberFormatter makeMoneyFormatter(const std::string& localeName, const std::string& code,
                                            int digits) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu_support::localeOf(localeName);
    icu::DecimalFormatSymbols symbols(locale, status);
    const icu::UnicodeString codeText = icu::UnicodeString::fromUTF8(code);
    symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, codeText + u" ");
    symbols.setSymbol(icu::DecimalFormatSymbols::kIntlCurrencySymbol, codeText);
    // The unit only selects the currency pattern; the symbol above is what is shown. Codes that ICU
    // cannot take as a unit are formatted under the "no currency" code.
    icu::UnicodeString unitCode = icu::UnicodeString::fromUTF8(isIsoShaped(code) ? code : "XXX");
    UErrorCode unitStatus = U_ZERO_ERROR;
    icu::CurrencyUnit unit(unitCode.getTerminatedBuffer(), unitStatus);
    if (U_FAILURE(unitStatus)) {
        unitStatus = U_ZERO_ERROR;
        unit = icu::CurrencyUnit(u"XXX", unitStatus);
    }
    return NumberFormatter::withLocale(locale)
        .unit(unit)
        .symbols(symbols)
        .precision(Precision::fixedFraction(digits))
        .roundingMode(UNUM_ROUND_HALFUP);
}

}  // namespace

QString formatMoney(const FormatContext& context, double amount, const MoneyFormatOptions& options) {
    std::string currency = "USD";
    if (options.currencyCode) {
        currency = *options.currencyCode;
    } else if (const NelvoStoreScope* scope = NelvoStoreScope::maybeOf(context)) {
        currency = scope->currencyCode;
    }
    const int digits =
        std::clamp(options.decimalDigits.value_or(currencyDecimalDigits(currency)), 0, kMaxFractionDigits);
    const std::string localeName = nelvoFormattingLocale(context);
    thread_local FormatterCache<std::tuple<std::string, std::string, int>> cache;
    const auto& formatter = cache.get(std::make_tuple(localeName, currency, digits),
                                      [&] { return makeMoneyFormatter(localeName, currency, digits); });
    return tidiedMoneySpacing(format(formatter, amount));
}

QString formatQuantity(const FormatContext& context, double quantity) {
    const int maxDigits = std::fmod(quantity, 1.0) == 0.0 ? 0 : 2;
    const std::string localeName = nelvoFormattingLocale(context);
    thread_local FormatterCache<std::pair<std::string, int>> cache;
    const auto& formatter = cache.get(std::make_pair(localeName, maxDigits), [&] {
        return NumberFormatter::withLocale(icu_support::localeOf(localeName))
            .precision(Precision::maxFraction(maxDigits))
            .roundingMode(UNUM_ROUND_HALFUP);
    });
    return format(formatter, quantity);
}

QString formatCompactNumber(const FormatContext& context, double value) {
    const std::string localeName = nelvoFormattingLocale(context);
    thread_local FormatterCache<std::string> cache;
    const auto& formatter = cache.get(localeName, [&] {
        return NumberFormatter::withLocale(icu_support::localeOf(localeName))
            .notation(icu::number::Notation::compactShort())
            .roundingMode(UNUM_ROUND_HALFUP);
    });
    return format(formatter, value);
}

}  // namespace nelvo
