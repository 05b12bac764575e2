/*
 * Chooses which of a message's zero, one and other forms fits a count. choosePluralForm() first
 * settles the exact counts 0 and 1, then asks pluralCategory() for the language's rule and folds
 * the categories without a form of their own into Other. The language is the part of the locale
 * name before the first separator and is compared in lower case.
 */
#include "l10n/plural_rules.h"

#include <cstdint>

namespace nelvo {

namespace {

QStringView languagePart(QStringView localeName) {
    for (qsizetype i = 0; i < localeName.size(); ++i) {
        if (localeName[i] == u'_' || localeName[i] == u'-') {
            return localeName.left(i);
        }
    }
    return localeName;
}

// CLDR rules work on the absolute value; this form is safe for the most negative count too.
std::uint64_t magnitude(qint64 count) {
    // For -3 the cast gives 2^64 - 3, and subtracting that from zero wraps round to 3.
    return count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count)
                     : static_cast<std::uint64_t>(count);
}

}  // namespace

PluralCategory pluralCategory(QStringView localeName, qint64 count) {
    const QStringView language = languagePart(localeName);
    const std::uint64_t n = magnitude(count);
    if (language == u"ar") {
        if (n == 0) {
            return PluralCategory::Zero;
        }
        if (n == 1) {
            return PluralCategory::One;
        }
        if (n == 2) {
            return PluralCategory::Two;
        }
        // Only the last two digits count from here on: 103 is Few, 111 is Many, and 100 to 102
        // fall through to Other.
        const std::uint64_t lastTwo = n % 100;
        if (lastTwo >= 3 && lastTwo <= 10) {
            return PluralCategory::Few;
        }
        if (lastTwo >= 11) {
            return PluralCategory::Many;
        }
        return PluralCategory::Other;
    }
    if (language == u"en") {
        return n == 1 ? PluralCategory::One : PluralCategory::Other;
    }
    if (language == u"fr" || language == u"pt") {
        if (n <= 1) {
            return PluralCategory::One;
        }
        // Zero is also divisible by a million, but the test above has already made it One.
        if (n % 1'000'000 == 0) {
            return PluralCategory::Many;
        }
        return PluralCategory::Other;
    }
    return PluralCategory::Other;
}

PluralForm choosePluralForm(QStringView localeName, qint64 count, bool hasZero, bool hasOne) {
    // Without a zero form, 0 goes on to the language's rule: French then takes the one form,
    // English the other form.
    if (count == 0 && hasZero) {
        return PluralForm::Zero;
    }
    // Exactly 1 never reaches the language's rule; -1 does, and is One in English by its absolute
    // value.
    if (count == 1) {
        return hasOne ? PluralForm::One : PluralForm::Other;
    }
    switch (pluralCategory(localeName, count)) {
        case PluralCategory::Zero:
            return hasZero ? PluralForm::Zero : PluralForm::Other;
        case PluralCategory::One:
            return hasOne ? PluralForm::One : PluralForm::Other;
        case PluralCategory::Two:
        case PluralCategory::Few:
        case PluralCategory::Many:
        case PluralCategory::Other:
            break;
    }
    return PluralForm::Other;
}

}  // namespace nelvo
