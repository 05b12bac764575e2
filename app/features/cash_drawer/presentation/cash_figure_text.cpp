/*
 * Formats drawer amounts with ICU and pairs the text with a tone that follows the sign. cashFigure
 * takes its digits from cashMoneyText, so plain amounts and figure lines share one pattern.
 */
#include "features/cash_drawer/presentation/cash_figure_text.h"

#include "core/format/icu_support.h"

#include <unicode/numberformatter.h>

#include <map>
#include <memory>

namespace nelvo {

QString cashMoneyText(double amount, const std::string& formattingLocale) {
    using icu::number::NumberFormatter;
    using icu::number::Precision;
    // One formatter is built per locale and kept for the life of the thread; a map per thread
    // needs no lock.
    thread_local std::map<std::string, icu::number::LocalizedNumberFormatter> cache;
    auto found = cache.find(formattingLocale);
    if (found == cache.end()) {
        found = cache
                    .emplace(formattingLocale,
                             NumberFormatter::withLocale(icu_support::localeOf(formattingLocale))
                                 .precision(Precision::fixedFraction(2))
                                 .roundingMode(UNUM_ROUND_HALFUP)
                                 .grouping(UNUM_GROUPING_AUTO))
                    .first;
    }
    // ICU carries an earlier failure along in status, so one check after both calls is enough. The
    // fallback has no grouping: 1234.5 reads "1234.50".
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = found->second.formatDouble(amount, status).toString(status);
    if (U_FAILURE(status)) {
        return QString::number(amount, 'f', 2);
    }
    return icu_support::toQString(text);
}

CashFigure cashFigure(std::optional<double> value, bool isSigned, const std::string& formattingLocale) {
    if (!value) {
        return {QString(QChar(0x2014)), CashFigureTone::normal};
    }
    QString text = cashMoneyText(*value, formattingLocale);
    CashFigureTone tone = CashFigureTone::normal;
    // Zero matches neither branch and stays unsigned and normal.
    if (isSigned && *value > 0) {
        text.prepend(u'+');
        tone = CashFigureTone::positive;
    } else if (isSigned && *value < 0) {
        tone = CashFigureTone::negative;
    }
    return {text, tone};
}

}  // namespace nelvo
