/*
 * Pins down two steps of plural handling with tables of cases: the grammatical category a language
 * gives a count, and the text form taken once it is known which optional forms a message has. The
 * second step can differ from the first, since an exact 0 or 1 may take its own form whatever the
 * category says.
 */
#include <gtest/gtest.h>

#include <QString>

#include <limits>

#include "l10n/plural_rules.h"

namespace nelvo {
namespace {

TEST(PluralRules, CategoriesOfEachLanguage) {
    struct Case {
        const char16_t* locale;
        qint64 count;
        PluralCategory category;
    };
    using C = PluralCategory;
    // Arabic goes by the last two digits for few and many: 103 leaves 3 and is few, 111 leaves 11
    // and is many. Two holds for 2 itself, so 102 is other. The sign is ignored, and the smallest
    // qint64 is included because its absolute value does not fit in a qint64. Languages without a
    // rule of their own, such as "de" here, give other even for 1.
    for (const Case& c : {
             Case{u"ar", 0, C::Zero},
             Case{u"ar", 1, C::One},
             Case{u"ar", 2, C::Two},
             Case{u"ar", 3, C::Few},
             Case{u"ar", 10, C::Few},
             Case{u"ar", 11, C::Many},
             Case{u"ar", 99, C::Many},
             Case{u"ar", 100, C::Other},
             Case{u"ar", 102, C::Other},
             Case{u"ar", 103, C::Few},
             Case{u"ar_EG", 111, C::Many},
             Case{u"en", 1, C::One},
             Case{u"en", -1, C::One},
             Case{u"en", 0, C::Other},
             Case{u"en", 21, C::Other},
             Case{u"fr", 0, C::One},
             Case{u"fr", 1, C::One},
             Case{u"fr", 2, C::Other},
             Case{u"fr", 1000000, C::Many},
             Case{u"pt_PT", 0, C::One},
             Case{u"pt", 2000000, C::Many},
             Case{u"pt", 1000001, C::Other},
             Case{u"ny", 1, C::Other},
             Case{u"ny", 0, C::Other},
             Case{u"de", 1, C::Other},
             Case{u"ar", std::numeric_limits<qint64>::min(), C::Few},  // |n| % 100 == 8,
         }) {
        SCOPED_TRACE(QString::fromUtf16(c.locale).toStdString() + " " + std::to_string(c.count));
        EXPECT_EQ(pluralCategory(QStringView(c.locale), c.count), c.category);
    }
}

TEST(PluralRules, FormChoice) {
    struct Case {
        const char16_t* locale;
        qint64 count;
        bool hasZero;
        bool hasOne;
        PluralForm form;
    };
    using F = PluralForm;
    // There are forms for zero, one and other, so Arabic 2 and 5 end in other although their
    // categories are two and few. French 0 takes the one form through its category when no zero
    // form exists.
    for (const Case& c : {
             Case{u"en", 0, true, true, F::Zero},  // a zero form wins for 0 in every language
             Case{u"fr", 0, true, true, F::Zero},
             Case{u"en", 0, false, true, F::Other},
             Case{u"ar", 0, false, true, F::Other},  // category zero without a zero form
             Case{u"fr", 0, false, true, F::One},
             Case{u"ny", 1, false, true, F::One},  // 1 takes the one form even without a rule
             Case{u"ar", 2, true, true, F::Other},
             Case{u"ar", 5, true, true, F::Other},
             Case{u"en", 1, false, false, F::Other},
             Case{u"fr", 1000000, false, true, F::Other},
         }) {
        // Names the failing row, as all rows share one assertion.
        SCOPED_TRACE(QString::fromUtf16(c.locale).toStdString() + " " + std::to_string(c.count));
        EXPECT_EQ(choosePluralForm(QStringView(c.locale), c.count, c.hasZero, c.hasOne), c.form);
    }
}

}  // namespace
}  // namespace nelvo
