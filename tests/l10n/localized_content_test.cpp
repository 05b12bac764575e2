/*
 * Checks how a map of texts by language is reduced to one string, how loose JSON becomes such a
 * map, and how a widget supplies the language. The first two tests use the helpers directly with
 * hand-made input. The last one reads the language from the controller attached to the page, so a
 * locale change reaches the next lookup.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "l10n/locale_controller.h"
#include "l10n/localized_content.h"

namespace nelvo {
namespace {

struct FakeProduct {
    QString name;
    ContentMap localizedName;
};

TEST(LocalizedContent, PicksTheLanguageThenEnglishThenTheName) {
    const ContentMap both{{"en", "Bread"}, {"fr", "  Pain  "}};
    const ContentMap blankFrench{{"fr", "   "}, {"en", " Bread "}};
    const ContentMap blankOnly{{"fr", "   "}};
    const ContentMap upper{{"FR", "Pain"}};
    struct Case {
        const ContentMap* map;
        const char* code;
        const char* text;
    };
    // Language codes are cut to their language and lower-cased, so "FR-ca" finds "fr". Map keys
    // are matched as they stand: "FR" is not found for "fr". Text from the map comes back trimmed,
    // a blank entry counts as absent, and the fallback name keeps its blanks.
    for (const Case& c : {Case{&both, "fr", "Pain"}, Case{&both, "fr_CA", "Pain"},
                          Case{&both, "FR-ca", "Pain"}, Case{&both, "pt", "Bread"},
                          Case{&blankFrench, "fr", "Bread"}, Case{&blankOnly, "fr", " plain name "},
                          Case{&upper, "fr", " plain name "}, Case{&both, "en", "Bread"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(localizedContentText(*c.map, u" plain name "_qs, QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.text));
    }
    EXPECT_EQ(localizedContentText(ContentMap{}, QString(), u"fr"), QString());
}

TEST(LocalizedContent, NormalisesLooseJson) {
    EXPECT_TRUE(localizedContentMap(Json("text")).empty());
    EXPECT_TRUE(localizedContentMap(Json::array({"fr"})).empty());
    EXPECT_TRUE(localizedContentMap(Json()).empty());
    const ContentMap map =
        localizedContentMap(Json::parse(R"({"fr": null, "pt": "  ", "ar": 12, "en": " Tea "})"));
    // Null and blank entries are dropped and the number 12 becomes text. " Tea " keeps its blanks
    // here because trimming belongs to the later lookup.
    EXPECT_EQ(map, (ContentMap{{"ar", "12"}, {"en", " Tea "}}));
    EXPECT_TRUE(localizedDescriptionFromAttributes(Json::parse(R"({"color": "red"})")).empty());
    EXPECT_EQ(localizedDescriptionFromAttributes(Json::parse(R"({"localized_description": {"fr": "Doux"}})")),
              (ContentMap{{"fr", "Doux"}}));
}

TEST(LocalizedContent, DisplayNameFollowsTheScreensOfTheContext) {
    LocaleController scope(AppLocale::parse(u"fr_FR"));
    QWidget page;
    scope.attachTo(&page);
    const FakeProduct product{"Bread", {{"en", "Bread loaf"}, {"fr", " Pain "}}};
    EXPECT_EQ(contentLocaleCode(&page), u"fr");
    EXPECT_EQ(displayName(product, &page), u"Pain");
    scope.setUserLocale(AppLocale::parse(u"ny"));
    EXPECT_EQ(displayName(product, &page), u"Bread loaf");
}

}  // namespace
}  // namespace nelvo
