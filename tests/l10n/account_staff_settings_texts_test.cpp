/*
 * Compares translated texts for the cash drawer, staff, account and settings with the exact
 * wording expected in five languages. Each test gets a catalogue by its locale code and calls
 * messages on it, either directly or through member pointers kept in a table. Rows with five texts
 * follow the order of kLanguages and are read with the same index, so the two have to change
 * together. Expected texts in narrow literals are read as UTF-8.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

namespace nelvo {
namespace {

using Text = QString (AppLocalizations::*)() const;

// The caller shares ownership of the result. In a chained call such as
// catalogue("en")->registrationStep(2, 3), the temporary pointer keeps the catalogue alive until
// the statement ends.
std::shared_ptr<const AppLocalizations> catalogue(const char* locale) {
    return lookupAppLocalizations(AppLocale::parse(QString::fromUtf8(locale)));
}

// The order is fixed by the tables below, whose texts are picked by the same index: 0 is Arabic, 4
// is Portuguese. A language added here needs a new column in each of those tables and a higher
// loop limit.
constexpr const char* kLanguages[] = {"ar", "en", "fr", "ny", "pt"};

// Different values are passed where order matters: registrationStep(2, 3) with its arguments
// swapped would read "Step 3 of 2". The Chichewa subtitle puts both counts after their nouns,
// where French puts them before.
TEST(AccountStaffSettingsTexts, ArgumentsStandWhereEachLanguagePutsThem) {
    struct Case {
        // Serves only to label a failure; the text beside it was already made by the catalogue
        // named in the same row.
        const char* locale;
        // Built while the table is being filled, which lets messages with different numbers and
        // types of arguments share one table.
        QString text;
        const char* expected;
    };
    for (const Case& c : {
             Case{"en", catalogue("en")->registrationStep(2, 3), "Step 2 of 3"},
             Case{"fr", catalogue("fr")->registrationStep(2, 3), "Étape 2 sur 3"},
             Case{"pt", catalogue("pt")->registrationStep(2, 3), "Passo 2 de 3"},
             Case{"en", catalogue("en")->settingsDefaultValue(100), "Default (100%)"},
             Case{"fr", catalogue("fr")->settingsLargerValue(125), "Plus grand (125%)"},
             // The member count is two plain texts, not plural forms: 0 and 2 both take "other",
             // which puts the number last in Chichewa only.
             Case{"ny", catalogue("ny")->staffMemberCountOther(2), "Ogwira ntchito 2"},
             Case{"fr", catalogue("fr")->staffMemberCountOther(2), "2 employés"},
             Case{"ny", catalogue("ny")->staffMemberCountOther(0), "Ogwira ntchito 0"},
             Case{"ar", catalogue("ar")->staffMemberCountOther(0), "0 موظف"},
             Case{"ny", catalogue("ny")->staffStaffrolesValuePermissions(12), "Zilolezo 12"},
             Case{"pt", catalogue("pt")->staffStaffrolesValueUsers(4), "4 utilizadores"},
             Case{"ar", catalogue("ar")->staffStaffrolesValueHasBeenDeleted(u"Caixa"_qs), "تم حذف Caixa."},
             Case{"fr", catalogue("fr")->staffStaffrolesValueHasBeenDeleted(u"Caisse"_qs),
                  "Caisse a été supprimé."},
             Case{"ny", catalogue("ny")->cashDrawerPendingSales(1),
                  "Malonda 1 a pa till iyi sanafike ku seva, choncho ndalama zoyembekezeka sizikhala "
                  "zokwanira. Mutsekebe?"},
             Case{"pt", catalogue("pt")->dataTransferApplied(0, 0, 0),
                  "Importação aplicada: 0 criados, 0 atualizados, 0 ignorados."},
             Case{"fr", catalogue("fr")->settingsSecurityCenterSubtitle(80, 2, 3),
                  "Score 80 / 2 appareils de confiance / 3 sessions actives"},
             Case{"ny", catalogue("ny")->settingsSecurityCenterSubtitle(80, 2, 3),
                  "Mulingo 80 / zipangizo zodalirika 2 / ma session ogwira ntchito 3"},
         }) {
        // All rows share the assertion below, so the trace tells which language failed.
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
    }
}

// An empty argument is replaced by nothing at all: quotes, separators and blanks around it stay,
// and the result is not trimmed. These checks would fail if a message or the catalogue cleaned up
// its ends.
TEST(AccountStaffSettingsTexts, EmptyArgumentsLeaveTheSurroundingTextWhole) {
    for (const char* locale : kLanguages) {
        SCOPED_TRACE(locale);
        const auto texts = catalogue(locale);
        // An empty search still shows the pair of quotes, side by side at the end.
        EXPECT_TRUE(texts->staffNoMatches(QString()).endsWith(u"\"\""_qs))
            << texts->staffNoMatches(QString()).toStdString();
        // A session without the opener's name starts with the blank before the middle dot.
        EXPECT_TRUE(texts->cashDrawerReviewLine(QString(), u"18:00"_qs).startsWith(u" · "_qs));
        // The other way round, a missing second argument still leaves the dot and both its blanks
        // after the name.
        EXPECT_TRUE(texts->cashDrawerReviewLine(u"Ama"_qs, QString()).startsWith(u"Ama · "_qs));
        // A branch without a name leaves the trailing blank of the text.
        EXPECT_TRUE(texts->branchesSwitched(QString()).endsWith(u' '));
        // These three patterns hold no words, so one expected text serves all five languages: 3
        // and 7 give "3/7" in each.
        EXPECT_EQ(texts->staffStaffwizardLimitedAccessValue(3, 7), u"3/7");
        EXPECT_EQ(texts->securityValueValue(u"Pixel"_qs, u"Android"_qs), u"Pixel / Android");
        EXPECT_EQ(texts->settingsPasskeysDevicesSubtitle(u"Till 2"_qs, u"Windows"_qs), u"Till 2 / Windows");
        // Only the start is compared, because the words after the prefix differ by language.
        EXPECT_TRUE(texts->settingsDoctypesettingsValuePrefixUpdated(u"INV"_qs).startsWith(u"INV"_qs));
        // This message takes no argument, yet its last blank belongs to the text in each language
        // and would be lost by trimming the catalogue.
        EXPECT_TRUE(texts->settingsCountryAndCurrencyForThisStore().endsWith(u' '));
    }
}

TEST(AccountStaffSettingsTexts, CountriesInEveryLanguage) {
    struct Case {
        // The pointer type fits only messages without parameters, which is why messages with
        // arguments are called directly elsewhere.
        Text message;
        const char* texts[5];  // ar, en, fr, ny, pt
    };
    // Equal neighbours are intended: Chichewa keeps the English name for the United Arab Emirates
    // and the French one for Côte d'Ivoire, but has its own form for Mozambique.
    for (const Case& c : {
             Case{&AppLocalizations::settingsMalawi, {"ملاوي", "Malawi", "Malawi", "Malawi", "Malawi"}},
             Case{&AppLocalizations::settingsMozambique,
                  {"موزمبيق", "Mozambique", "Mozambique", "Mozambiki", "Moçambique"}},
             Case{&AppLocalizations::settingsCoteDIvoire,
                  {"كوت ديفوار", "Cote d'Ivoire", "Côte d'Ivoire", "Côte d'Ivoire", "Costa do Marfim"}},
             Case{&AppLocalizations::settingsKenya, {"كينيا", "Kenya", "Kenya", "Kenya", "Quénia"}},
             Case{&AppLocalizations::settingsUnitedArabEmirates,
                  {"الإمارات العربية المتحدة", "United Arab Emirates", "Émirats arabes unis",
                   "United Arab Emirates", "Emirados Árabes Unidos"}},
             Case{&AppLocalizations::settingsZimbabwe,
                  {"زيمبابوي", "Zimbabwe", "Zimbabwe", "Zimbabwe", "Zimbabué"}},
         }) {
        // The index picks the language and its column together, so texts listed in another order
        // would show up as wrong translations.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(kLanguages[i]);
            // A shared_ptr has no operator for member pointers, so the raw pointer is taken first.
            // The temporary owner lives to the end of the whole statement, which covers the call.
            EXPECT_EQ((catalogue(kLanguages[i]).get()->*c.message)(), QString::fromUtf8(c.texts[i]));
        }
    }
}

// Checks the shape of each text rather than its wording: the code, an en dash with a blank on each
// side, then a name. That keeps the code readable at the start even in Arabic, where the name is
// in another script.
TEST(AccountStaffSettingsTexts, EveryCurrencyKeepsItsCodeBeforeTheSpacedDash) {
    struct Currency {
        const char* code;
        Text message;
    };
    // The list is kept by hand, so a new currency message is checked only once it has a row here.
    // The code is written out separately from the message, so a message that shows another
    // currency's code fails.
    const Currency currencies[] = {
        {"AED", &AppLocalizations::settingsAedUaeDirham},
        {"AOA", &AppLocalizations::settingsAoaAngolanKwanza},
        {"BHD", &AppLocalizations::settingsBhdBahrainiDinar},
        {"BRL", &AppLocalizations::settingsBrlBrazilianReal},
        {"CNY", &AppLocalizations::settingsCnyChineseYuan},
        {"DZD", &AppLocalizations::settingsDzdAlgerianDinar},
        {"EGP", &AppLocalizations::settingsEgpEgyptianPound},
        {"ETB", &AppLocalizations::settingsEtbEthiopianBirr},
        {"EUR", &AppLocalizations::settingsEurEuro},
        {"GBP", &AppLocalizations::settingsGbpBritishPound},
        {"GHS", &AppLocalizations::settingsGhsGhanaianCedi},
        {"INR", &AppLocalizations::settingsInrIndianRupee},
        {"IQD", &AppLocalizations::settingsIqdIraqiDinar},
        {"JOD", &AppLocalizations::settingsJodJordanianDinar},
        {"KES", &AppLocalizations::settingsKesKenyanShilling},
        {"KWD", &AppLocalizations::settingsKwdKuwaitiDinar},
        {"LBP", &AppLocalizations::settingsLbpLebanesePound},
        {"LYD", &AppLocalizations::settingsLydLibyanDinar},
        {"MAD", &AppLocalizations::settingsMadMoroccanDirham},
        {"MWK", &AppLocalizations::settingsMwkMalawianKwacha},
        {"MYR", &AppLocalizations::settingsMyrMalaysianRinggit},
        {"MZN", &AppLocalizations::settingsMznMozambicanMetical},
        {"NGN", &AppLocalizations::settingsNgnNigerianNaira},
        {"OMR", &AppLocalizations::settingsOmrOmaniRial},
        {"QAR", &AppLocalizations::settingsQarQatariRiyal},
        {"SAR", &AppLocalizations::settingsSarSaudiRiyal},
        {"SDG", &AppLocalizations::settingsSdgSudanesePound},
        {"SSP", &AppLocalizations::settingsSspSouthSudanesePound},
        {"TND", &AppLocalizations::settingsTndTunisianDinar},
        {"TRY", &AppLocalizations::settingsTryTurkishLira},
        {"TZS", &AppLocalizations::settingsTzsTanzanianShilling},
        {"UGX", &AppLocalizations::settingsUgxUgandanShilling},
        {"USD", &AppLocalizations::settingsUsdUsDollar},
        {"XAF", &AppLocalizations::settingsXafCfaFrancBeac},
        {"XOF", &AppLocalizations::settingsXofCfaFrancBceao},
        {"ZAR", &AppLocalizations::settingsZarSouthAfricanRand},
        {"ZMW", &AppLocalizations::settingsZmwZambianKwacha},
        {"ZWL", &AppLocalizations::settingsZwlZimbabweanDollar},
    };
    for (const char* locale : kLanguages) {
        // Held for the whole inner loop, because the calls below go through a bare pointer taken
        // from it.
        const auto texts = catalogue(locale);
        for (const Currency& currency : currencies) {
            // The loops make 38 times 5, that is 190 texts, so the trace needs both the language
            // and the code.
            SCOPED_TRACE(std::string(locale) + " " + currency.code);
            const QString text = (texts.get()->*currency.message)();
            // The code is plain ASCII, but the en dash lies outside Latin-1 and therefore comes
            // from a UTF-16 literal.
            const QString prefix = QString::fromLatin1(currency.code) + u" – "_qs;
            // Fatal, because cutting by the prefix length makes sense only if the prefix is there.
            // A failure ends the whole test, so later currencies and languages are then not
            // reported.
            ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
            // For EUR the prefix is six characters long, and what follows must hold more than
            // blanks.
            EXPECT_FALSE(text.mid(prefix.size()).trimmed().isEmpty());
        }
    }
    // The loop would also accept a name left in another language, so three full texts are compared
    // as samples.
    EXPECT_EQ(catalogue("ny")->settingsMwkMalawianKwacha(), u"MWK – Kwacha ya Malawi");
    EXPECT_EQ(catalogue("pt")->settingsMznMozambicanMetical(), u"MZN – Metical moçambicano");
    EXPECT_EQ(catalogue("ar")->settingsUsdUsDollar(), u"USD – دولار أمريكي");
}

// Pins wording character by character, including texts that read the same as English in another
// language, such as the Chichewa drawer title. Changing such a translation means changing its row
// here as well.
TEST(AccountStaffSettingsTexts, FixedTextsReadAsGivenInEveryLanguage) {
    struct Case {
        Text message;
        const char* texts[5];  // ar, en, fr, ny, pt
    };
    for (const Case& c : {
             Case{&AppLocalizations::cashDrawerTitle,
                  {"درج النقدية", "Cash drawer", "Tiroir-caisse", "Cash drawer", "Gaveta de caixa"}},
             Case{&AppLocalizations::customersDebtmanagementDebtManagement,
                  {"إدارة الديون", "Debt Management", "Gestion des dettes", "Kuyang'anira Ngongole",
                   "Gestão de dívidas"}},
             Case{&AppLocalizations::passwordLabel,
                  {"كلمة المرور", "Password", "Mot de passe", "Achinsinsi", "Palavra-passe"}},
             Case{&AppLocalizations::staffStaffrolesCreateRole,
                  {"إنشاء دور", "Create role", "Creer un role", "Pangani udindo", "Criar funcao"}},
             Case{&AppLocalizations::settingsLabel,
                  {"الإعدادات", "Settings", "Paramètres", "Zikhazikiko", "Definições"}},
             Case{&AppLocalizations::dataTransferTitle,
                  {"استيراد البيانات وتصديرها", "Import and export data", "Importer et exporter des données",
                   "Import and export data", "Importar e exportar dados"}},
             Case{&AppLocalizations::localDatabaseLockedTitle,
                  {"مفتاح بيانات هذا الجهاز مفقود", "This device's data key is missing",
                   "La clé des données de cet appareil est introuvable", "This device's data key is missing",
                   "A chave de dados deste dispositivo está em falta"}},
             // The product name and its initials are never translated.
             Case{&AppLocalizations::accountAvatarFallbackInitials, {"NP", "NP", "NP", "NP", "NP"}},
             Case{&AppLocalizations::securityReminderTitle,
                  {"Strengthen this Nelvo POS workspace", "Strengthen this Nelvo POS workspace",
                   "Strengthen this Nelvo POS workspace", "Strengthen this Nelvo POS workspace",
                   "Strengthen this Nelvo POS workspace"}},
         }) {
        // Same pairing of index and column as in the country test.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(kLanguages[i]);
            EXPECT_EQ((catalogue(kLanguages[i]).get()->*c.message)(), QString::fromUtf8(c.texts[i]));
        }
    }
}

}  // namespace
}  // namespace nelvo
