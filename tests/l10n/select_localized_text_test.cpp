/*
 * Checks how an English literal in the code is turned into text for a locale. The literal is
 * looked up in a generated map whose values are catalogue getters; on a miss, or with the map
 * switched off, the caller's own literal for the language is used. The last test walks the whole
 * map and compares it with the English catalogue, so that the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <set>

#include "l10n/app_localizations.h"
#include "l10n/inline_translation_map.h"
#include "l10n/select_localized_text.h"

namespace nelvo {
namespace {

using namespace Qt::StringLiterals;

std::shared_ptr<const AppLocalizations> catalogue(const char* locale) {
    return lookupAppLocalizations(AppLocale::parse(QString::fromUtf8(locale)));
}

// Five literals that are easy to tell apart, with the given English one.
QString pick(const AppLocalizations& texts, const QString& english, bool useGeneratedMap = true) {
    return selectLocalizedText(texts, u"ar-literal"_s, english, u"fr-literal"_s, u"ny-literal"_s,
                               u"pt-literal"_s, useGeneratedMap);
}

TEST(SelectLocalizedText, AMappedEnglishLiteralGivesTheCatalogueTextInEveryLanguage) {
    for (const char* locale : {"ar", "en", "fr", "ny", "pt"}) {
        SCOPED_TRACE(locale);
        const auto texts = catalogue(locale);
        // The five literals passed by pick differ from the catalogue texts, so equality here shows
        // that the map was used and not the caller's fallback.
        EXPECT_EQ(pick(*texts, u"Settings"_s), texts->navSettings());
        EXPECT_EQ(pick(*texts, u"Low Stock"_s), texts->inventoryLowBadge());
        EXPECT_EQ(pick(*texts, u"العربية"_s), texts->arabicLanguage());
    }
    EXPECT_EQ(pick(*catalogue("ar"), u"Settings"_s), u"الإعدادات");
    // A map hit wins in English too, so the screen can show other words than the literal in the
    // code: "Invoices" becomes "Documents".
    EXPECT_EQ(pick(*catalogue("en"), u"Invoices"_s), u"Documents");
    EXPECT_EQ(pick(*catalogue("en"), u"Failed syncs"_s), u"Sync failed");
}

TEST(SelectLocalizedText, AMissOrTheMapSwitchedOffGivesTheCallersLiteralForTheLanguage) {
    struct Case {
        const char* locale;
        QString english;
        bool useGeneratedMap;
        QString expected;
    };
    // The match is exact, including case and blanks. English falls back to the literal that was
    // looked up, which is why its expected text repeats the input.
    for (const Case& c : {
             Case{"ar", u"Low stock "_s, true, u"ar-literal"_s},  // a trailing blank is another literal
             Case{"en", u"Low stock "_s, true, u"Low stock "_s},
             Case{"fr", u"settings"_s, true, u"fr-literal"_s},  // case counts
             Case{"ny", u"Open the till"_s, true, u"ny-literal"_s},
             Case{"pt", u"Open the till"_s, true, u"pt-literal"_s},
             Case{"pt_PT", u"Open the till"_s, true, u"pt-literal"_s},
             Case{"ar", u"Settings"_s, false, u"ar-literal"_s},
             Case{"en", u"Invoices"_s, false, u"Invoices"_s},
             Case{"fr", u"Settings"_s, false, u"fr-literal"_s},
         }) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.english.toStdString());
        EXPECT_EQ(pick(*catalogue(c.locale), c.english, c.useGeneratedMap), c.expected);
    }
}

TEST(SelectLocalizedText, AnUnderscoredLocaleNameChoosesByItsLanguage) {
    // Built directly, not through the lookup, so the region certainly stays in the locale name
    // when the fallback literal is chosen.
    EXPECT_EQ(pick(AppLocalizationsAr(u"ar_EG"_s), u"Open the till"_s), u"ar-literal");
    EXPECT_EQ(pick(AppLocalizationsPt(u"pt_BR"_s), u"Open the till"_s), u"pt-literal");
    EXPECT_EQ(pick(AppLocalizationsFr(u"fr_CA"_s), u"Open the till"_s), u"fr-literal");
}

TEST(InlineTranslationMap, EveryLiteralIsItsKeysEnglishTextBarTheKnownRewordings) {
    const std::set<QString> reworded{
        u"Discover trusted merchants, publish stock, and move validated B2B opportunities into internal checkout."_s,
        u"Failed syncs"_s, u"Invoices"_s, u"Variant SKU"_s};
    const auto english = catalogue("en");
    const auto& map = inlineTranslationMap();
    // A fixed count makes an added or lost entry show up even when its text agrees with the
    // catalogue.
    EXPECT_EQ(map.size(), 424);
    std::set<QString> rewordedFound;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString literal = it.key().toString();
        // Each map value is a pointer to a member function, called here on the English catalogue.
        const QString text = (english.get()->*(it.value()))();
        if (reworded.count(literal) != 0) {
            rewordedFound.insert(literal);
            EXPECT_NE(text, literal);
        } else {
            EXPECT_EQ(text, literal);
        }
    }
    // Also fails when a listed rewording has left the map, so the list cannot hold stale entries.
    EXPECT_EQ(rewordedFound, reworded);
}

}  // namespace
}  // namespace nelvo
