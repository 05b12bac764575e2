/*
 * Checks how a locale finds its catalogue and how the catalogues put counts, numbers and texts
 * into their messages. A parsed locale goes either to the strict lookup, which throws for an
 * unsupported language, or to the resolver, which falls back to a supported one. The later tests
 * call messages on the catalogue found and compare the complete text, so plural choice, number
 * format and argument order are all fixed here.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>

#include "core/errors/framework_error.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/locale_resolution.h"

namespace nelvo {
namespace {

// Takes the strict path: a locale in an unsupported language throws FrameworkError out of this
// helper. The tables that use it can therefore hold only supported languages, though with a
// country or script if wanted.
std::shared_ptr<const AppLocalizations> catalogue(const char* locale) {
    return lookupAppLocalizations(AppLocale::parse(QString::fromUtf8(locale)));
}

TEST(AppLocalizationsLookup, MatchesTheLanguageCodeWhateverTheCountry) {
    struct Case {
        const char* locale;
        const char* localeName;
    };
    // Country and script play no part in the match: pt_BR and pt_Latn_MZ both end at "pt". The row
    // fr-CA shows that the parser takes a hyphen as well as an underscore.
    for (const Case& c :
         {Case{"ar", "ar"}, Case{"ar_EG", "ar"}, Case{"en_GB", "en"}, Case{"fr-CA", "fr"},
          Case{"ny_MW", "ny"}, Case{"pt_PT", "pt"}, Case{"pt_BR", "pt"}, Case{"pt_Latn_MZ", "pt"}}) {
        SCOPED_TRACE(c.locale);
        const auto found = catalogue(c.locale);
        EXPECT_EQ(found->localeName, QString::fromUtf8(c.localeName));
    }
    // The name is only a string in the object, so the concrete class is checked too. The temporary
    // shared pointer lives until the end of the statement, so the cast pointer is still valid when
    // compared.
    EXPECT_NE(dynamic_cast<const AppLocalizationsPt*>(catalogue("pt_BR").get()), nullptr);
    EXPECT_NE(dynamic_cast<const AppLocalizationsAr*>(catalogue("ar_SA").get()), nullptr);
}

TEST(AppLocalizationsLookup, RefusesUnsupportedAndDeprecatedCodesWithTheLocaleInTheMessage) {
    // The codes iw and in are the old ones for Hebrew and Indonesian. They are not turned into
    // their newer forms: the message has to quote the locale just as it was written, such as
    // "iw_IL".
    for (const char* locale : {"iw", "in", "iw_IL", "de_DE", "he"}) {
        SCOPED_TRACE(locale);
        const AppLocale parsed = AppLocale::parse(QString::fromUtf8(locale));
        // The two answers have to agree: where the delegate says no, the lookup throws.
        EXPECT_FALSE(AppLocalizations::delegate.isSupported(parsed));
        try {
            (void)lookupAppLocalizations(parsed);
            // Reached only if the lookup returns; without this line a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const FrameworkError& error) {
            const std::string expected =
                std::string("AppLocalizations.delegate failed to load unsupported locale \"") + locale +
                "\".";
            // Only the beginning is compared, so the message may go on after the quoted locale. A
            // message shorter than expected is simply cut less and fails the comparison.
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        }
    }
}

TEST(AppLocalizationsLookup, DelegateLoadsAtOnceAndNeverReloads) {
    const AppLocale french = AppLocale::parse(u"fr_FR");
    EXPECT_TRUE(AppLocalizations::delegate.isSupported(french));
    auto future = AppLocalizations::delegate.load(french);
    // No event loop runs in between, so loading must be complete when the call returns. The check
    // is fatal because the result is read next.
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result()->localeName, u"fr");
    EXPECT_FALSE(AppLocalizations::delegate.shouldReload(AppLocalizations::delegate));
    // Compared by address: the first entry has to be this very object, not another delegate of the
    // same type.
    EXPECT_EQ(AppLocalizations::localizationsDelegates().front(), &AppLocalizations::delegate);
}

TEST(AppLocalizationsLookup, SupportedLocalesKeepTheirOrder) {
    QStringList codes;
    for (const AppLocale& locale : AppLocalizations::supportedLocales()) {
        codes << locale.toString();
    }
    // The first entry, Arabic, is also what the resolver answers when it is given no locale.
    EXPECT_EQ(codes, QStringList({"ar", "en", "fr", "ny", "pt"}));
}

TEST(AppLocalizationsLookup, ResolvesWantedLocalesToSupportedOnes) {
    // There are two different fallbacks. No locale, or an empty one, gives Arabic, while a locale
    // in an unsupported language gives English.
    EXPECT_EQ(resolveSupportedLocale(std::nullopt).toString(), u"ar");
    EXPECT_EQ(resolveSupportedLocale(AppLocale{}).toString(), u"ar");
    EXPECT_EQ(resolveSupportedLocale(AppLocale::parse(u"de_DE")).toString(), u"en");
    EXPECT_EQ(resolveSupportedLocale(AppLocale::parse(u"pt_BR")).toString(), u"pt");
    // The strict lookup throws for this code; the resolver quietly answers English.
    EXPECT_EQ(resolveSupportedLocale(AppLocale::parse(u"iw")).toString(), u"en");
    // This call never meets the strict lookup's error for German: it falls back like the resolver
    // and returns the English catalogue.
    EXPECT_EQ(platformAppLocalizations(AppLocale::parse(u"de_AT"))->localeName, u"en");
    EXPECT_EQ(platformAppLocalizations(AppLocale::parse(u"ny_MW"))->localeName, u"ny");
}

// The form depends on the language as well as the number. For 0, English uses its plural, "0
// results". Arabic writes 1 as words without a digit, and 2 shares its form with 0. In Chichewa
// the noun is the same for 1 and 25.
TEST(AppLocalizationsPlural, ResultCountInEveryLanguage) {
    struct Case {
        const char* locale;
        qint64 count;
        const char* text;
    };
    for (const Case& c : {
             Case{"en", 1, "1 result"},
             Case{"en", 25, "25 results"},
             Case{"en", 0, "0 results"},
             Case{"ny", 1, "1 zotsatira"},
             Case{"ny", 25, "25 zotsatira"},
             Case{"ar", 1, "نتيجة واحدة"},
             Case{"ar", 2, "2 نتائج"},
             Case{"ar", 0, "0 نتائج"},
             Case{"fr", 1, "1 resultat"},
             Case{"fr", 2, "2 resultats"},
             Case{"pt", 1, "1 resultado"},
             Case{"pt", 25, "25 resultados"},
             // French and Portuguese take the one form for 0: it shows the count, not a literal 1.
             Case{"fr", 0, "0 resultat"},
             Case{"pt_PT", 0, "0 resultado"},
         }) {
        // A language appears with several counts, so the trace needs both to name one row.
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
        EXPECT_EQ(catalogue(c.locale)->shellSearchmodalResultCount(c.count), QString::fromUtf8(c.text));
    }
}

// Some messages have a text of their own for zero: invoicesPrints gives "Never printed" for 0,
// "Printed once" for 1 and "12 prints" for 12. syncAttemptCount has none, so 0 follows the
// language's rule: "0 attempts" in English, but the singular "0 tentative" in French.
TEST(AppLocalizationsPlural, ZeroOneAndOtherForms) {
    struct Case {
        const char* locale;
        qint64 count;
        // The messages in this table take just one count, which lets them share this pointer type.
        QString (AppLocalizations::*message)(qint64) const;
        const char* text;
    };
    // The Chichewa image button uses chithunzi for 0 and 1 and zithunzi from 2 on, and leaves the
    // number out for 0. The French row with a million shows that counts are printed without group
    // separators.
    for (const Case& c : {
             Case{"en", 0, &AppLocalizations::syncAttemptCount, "0 attempts"},
             Case{"ny", 0, &AppLocalizations::syncAttemptCount, "Kuyesa 0"},
             Case{"ny", 1, &AppLocalizations::syncAttemptCount, "Kuyesa 1"},
             Case{"fr", 0, &AppLocalizations::syncAttemptCount, "0 tentative"},
             Case{"ar", 0, &AppLocalizations::syncAttemptCount, "0 محاولات"},
             Case{"ar", 1, &AppLocalizations::syncAttemptCount, "محاولة واحدة"},
             Case{"ar", 2, &AppLocalizations::syncAttemptCount, "2 محاولات"},
             Case{"en", 0, &AppLocalizations::invoicesPrints, "Never printed"},
             Case{"fr", 0, &AppLocalizations::invoicesPrints, "Jamais imprimé"},
             Case{"ar", 0, &AppLocalizations::invoicesPrints, "لم تُطبع"},
             Case{"en", 1, &AppLocalizations::invoicesPrints, "Printed once"},
             Case{"pt", 1, &AppLocalizations::invoicesPrints, "Impresso uma vez"},
             Case{"ar", 3, &AppLocalizations::invoicesPrints, "طُبعت 3 مرات"},
             Case{"en", 12, &AppLocalizations::invoicesPrints, "12 prints"},
             Case{"en", 37, &AppLocalizations::invoicesPrints, "37 prints"},
             Case{"fr", 2, &AppLocalizations::invoicesPrints, "Imprimé 2 fois"},
             Case{"ar", 11, &AppLocalizations::invoicesPrints, "طُبعت 11 مرات"},
             Case{"en", 0, &AppLocalizations::productMediaSearchAddSelected, "Add image"},
             Case{"en", 1, &AppLocalizations::productMediaSearchAddSelected, "Add 1 image"},
             Case{"en", 7, &AppLocalizations::productMediaSearchAddSelected, "Add 7 images"},
             Case{"ny", 1, &AppLocalizations::productMediaSearchAddSelected, "Onjezani chithunzi 1"},
             Case{"ny", 2, &AppLocalizations::productMediaSearchAddSelected, "Onjezani zithunzi 2"},
             Case{"ny", 4, &AppLocalizations::productMediaSearchAddSelected, "Onjezani zithunzi 4"},
             Case{"ny", 0, &AppLocalizations::productMediaSearchAddSelected, "Onjezani chithunzi"},
             Case{"ny", 1, &AppLocalizations::operationsInventoryVariantCount, "1 mitundu"},
             Case{"ny", 3, &AppLocalizations::productsTaxprofilesProfileCount, "Ma profile a 3"},
             Case{"pt", 0, &AppLocalizations::productsTaxprofilesProfileCount, "0 perfil"},
             Case{"fr", 1000000, &AppLocalizations::syncStatePendingSubtitle,
                  "1000000 modifications sont en attente de synchronisation"},
         }) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
        EXPECT_EQ((catalogue(c.locale).get()->*c.message)(c.count), QString::fromUtf8(c.text));
    }
}

TEST(AppLocalizationsArguments, PrintEachKindAsItIs) {
    const auto en = catalogue("en");
    // A whole value keeps one decimal: 5 prints as 5.0 and 100 as 100.0, whereas 0.25 gets no
    // extra zeros.
    EXPECT_EQ(en->validatorMaxValue(5), u"Maximum value is 5.0");
    EXPECT_EQ(en->validatorMaxValue(100), u"Maximum value is 100.0");
    EXPECT_EQ(en->validatorMinValue(0.25), u"Minimum value is 0.25");
    // The sum is not exactly 0.3 in binary floating point, and the text shows all the digits
    // needed to tell the two apart instead of rounding.
    EXPECT_EQ(en->validatorMinValue(0.1 + 0.2), u"Minimum value is 0.30000000000000004");
    // Lengths and pixel counts are whole numbers: no decimal part, no group separator in 1500, and
    // a plain minus sign for -3.
    EXPECT_EQ(en->validatorMaxLength(1500), u"Must be at most 1500 characters");
    EXPECT_EQ(en->commonPixelValue(12), u"12 px");
    EXPECT_EQ(en->commonPixelValue(-3), u"-3 px");
    EXPECT_EQ(en->validatorMinLength(2), u"Must be at least 2 characters");
    EXPECT_EQ(en->shellSearchmodalNoResultsForValue(QString()), u"No results for \"\"");
    // A text argument is shown as given, even when it looks like catalogue syntax.
    EXPECT_EQ(en->shellSearchmodalNoResultsForValue(u"{1} 50%"_qs), u"No results for \"{1} 50%\"");
}

TEST(AppLocalizationsArguments, SeveralArgumentsStandInTheirOrder) {
    const auto en = catalogue("en");
    EXPECT_EQ(en->syncDiagnosticsFiscalCounts(1, 2, 3),
              u"1 waiting, 2 rejected, 3 to check with the tax authority");
    EXPECT_EQ(en->registrationStep(2, 3), u"Step 2 of 3");
    // All four values differ, so swapping two of them would change the text. The amounts arrive as
    // finished strings and are not formatted again.
    EXPECT_EQ(en->operationsPurchasesExchangeRateAudit(u"USD"_qs, u"MWK"_qs, u"1700"_qs, u"17000"_qs),
              u"USD → MWK @ 1700 = 17000");
    EXPECT_EQ(catalogue("fr")->notificationsTypeDurationLabel(u"Info"_qs), u"Durée Info");
    EXPECT_EQ(catalogue("ar")->homeWidgetRelativeMinutesAgo(5), u"منذ 5 د");
    EXPECT_EQ(catalogue("ny")->staffMemberCountOther(3), u"Ogwira ntchito 3");
}

TEST(AppLocalizationsTexts, ShellTextsInEveryLanguage) {
    struct Case {
        const char* locale;
        QString (AppLocalizations::*message)() const;
        const char* text;
    };
    // The application title is translated in Arabic but stays "Nelvo POS" in Portuguese, and
    // shellSecurity reads the same as English in Chichewa; both are expected as they stand.
    for (const Case& c : {
             Case{"en", &AppLocalizations::shellBack, "Back"},
             Case{"fr", &AppLocalizations::shellBack, "Retour"},
             Case{"ar", &AppLocalizations::commonSave, "حفظ"},
             Case{"ny", &AppLocalizations::commonCancel, "Lekani"},
             Case{"pt", &AppLocalizations::shellSignOut, "Terminar sessão"},
             Case{"ar", &AppLocalizations::appTitle, "نيلفو نقطة البيع"},
             Case{"pt", &AppLocalizations::appTitle, "Nelvo POS"},
             Case{"fr", &AppLocalizations::shortcutsCheatSheetTitle, "Raccourcis clavier Nelvo POS"},
             Case{"ny", &AppLocalizations::shellSecurity, "Security"},
             Case{"en", &AppLocalizations::shellOfflineMode, "No network connection — working offline"},
         }) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ((catalogue(c.locale).get()->*c.message)(), QString::fromUtf8(c.text));
    }
}

}  // namespace
}  // namespace nelvo
