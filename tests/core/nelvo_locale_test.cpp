/*
 * Pins the path from a system locale name to the locales the application uses. A name is parsed
 * into language, script and region, matched against the supported languages, and the result then
 * picks the locale for formatting and the one for toolkit texts. Deprecated language and country
 * codes count as their current forms along that path, so both spellings lead to the same place.
 */
#include "core/locale/nelvo_locale.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(NelvoLocale, ParsesCommonLocaleNames) {
    struct Case {
        const char* name;
        NelvoLocale locale;
    };
    // Underscores and hyphens separate alike, and each part gets its usual case: "zh_hant_TW"
    // gives zh, Hant, TW. An encoding after the point, a modifier after the at sign and a trailing
    // variant are dropped, so "sr_RS@latin" has no script. A region may be three digits, as in
    // 419.
    const Case cases[] = {
        {"fr", {"fr", "", ""}},
        {"fr_CA", {"fr", "", "CA"}},
        {"fr-ca", {"fr", "", "CA"}},
        {"pt-Latn-BR", {"pt", "Latn", "BR"}},
        {"zh_hant_TW", {"zh", "Hant", "TW"}},
        {"pt_BR.UTF-8", {"pt", "", "BR"}},
        {"sr_RS@latin", {"sr", "", "RS"}},
        {"es-419", {"es", "", "419"}},
        {"EN", {"en", "", ""}},
        {"en-US-POSIX", {"en", "", "US"}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NelvoLocale::parse(c.name), c.locale) << c.name;
    }
}

TEST(NelvoLocale, CanonicalCodes) {
    // The last pair or two of each list are current codes, which must come back unchanged.
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{{"iw", "he"},
                                                                                   {"in", "id"},
                                                                                   {"ji", "yi"},
                                                                                   {"jw", "jv"},
                                                                                   {"mo", "ro"},
                                                                                   {"en", "en"},
                                                                                   {"ny", "ny"}}) {
        EXPECT_EQ(canonicalLanguageCode(from), to) << from;
    }
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{{"BU", "MM"},
                                                                                   {"DD", "DE"},
                                                                                   {"FX", "FR"},
                                                                                   {"TP", "TL"},
                                                                                   {"YD", "YE"},
                                                                                   {"ZR", "CD"},
                                                                                   {"MW", "MW"}}) {
        EXPECT_EQ(canonicalCountryCode(from), to) << from;
    }
    // Tags are written with the current codes, and an empty script leaves no gap: "iw_IL" becomes
    // "he-IL".
    EXPECT_EQ(NelvoLocale::parse("iw_IL").toLanguageTag(), "he-IL");
    EXPECT_EQ(NelvoLocale::parse("fr_FX").toLanguageTag(), "fr-FR");
}

TEST(NelvoLocale, ResolvesTheApplicationLocale) {
    struct Case {
        std::optional<const char*> preferred;
        const char* resolved;
    };
    // Having no preference and having one that is not supported are different cases: the first
    // gives "ar", the second "en". An empty name is a preference too and so gives "en". Script and
    // region do not hinder a match on the language: "pt-Latn-BR" gives "pt".
    const Case cases[] = {
        {std::nullopt, "ar"}, {"fr_CA", "fr"},      {"de_DE", "en"}, {"ny", "ny"}, {"ny_MW", "ny"},
        {"iw", "en"},         {"pt-Latn-BR", "pt"}, {"ar_EG", "ar"}, {"", "en"},   {"C", "en"},
    };
    std::vector<std::string> supported;
    for (const NelvoLocale& locale : nelvoSupportedLocales()) {
        supported.push_back(locale.toLanguageTag());
    }
    EXPECT_EQ(supported, (std::vector<std::string>{"ar", "en", "fr", "ny", "pt"}));
    for (const Case& c : cases) {
        // Keeps a missing preference missing; parsing an empty name in its place would turn the
        // expected "ar" into "en".
        const auto preferred = c.preferred ? std::optional(NelvoLocale::parse(*c.preferred)) : std::nullopt;
        EXPECT_EQ(resolveNelvoLocale(preferred), NelvoLocale{c.resolved}) << c.preferred.value_or("<none>");
    }
    // Deprecated codes among the supported ones match their canonical form too.
    const NelvoLocale hebrew[] = {NelvoLocale{"iw"}};
    // What comes back is the entry of the supported list, in its own spelling "iw", and not the
    // "he" that was asked for.
    EXPECT_EQ(resolveNelvoLocale(NelvoLocale{"he"}, hebrew), NelvoLocale{"iw"});
}

TEST(NelvoLocale, FormattingLocale) {
    struct Case {
        NelvoLocale locale;
        const char* formatting;
    };
    // Chichewa formats as plain English, and its region goes too: ny with MW gives "en". The other
    // locales keep their script and region, written with current codes, so en with ZR gives
    // "en-CD".
    const Case cases[] = {
        {{"ny"}, "en"},
        {{"ny", "", "MW"}, "en"},
        {{"fr"}, "fr"},
        {{"pt"}, "pt"},
        {{"pt", "Latn", "BR"}, "pt-Latn-BR"},
        {{"fr", "", "CA"}, "fr-CA"},
        {{"iw"}, "he"},
        {{"en", "", "ZR"}, "en-CD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveNelvoFormattingLocale(c.locale), c.formatting) << c.locale;
    }
    // System French (Canada) runs the application in "fr", which formats as "fr".
    EXPECT_EQ(resolveNelvoFormattingLocale(resolveNelvoLocale(NelvoLocale::parse("fr_CA"))), "fr");
}

TEST(NelvoLocale, ToolkitTextsForChichewaAreEnglish) {
    // Only the locale for toolkit texts is swapped; the application itself still resolves "ny" to
    // "ny", as tested above.
    EXPECT_EQ(nelvoToolkitTextsLocale(NelvoLocale{"ny"}), NelvoLocale{"en"});
    EXPECT_EQ(nelvoToolkitTextsLocale(NelvoLocale{"fr"}), NelvoLocale{"fr"});
    EXPECT_EQ(nelvoToolkitTextsLocale(NelvoLocale{"ar"}), NelvoLocale{"ar"});
}

}  // namespace
}  // namespace nelvo
