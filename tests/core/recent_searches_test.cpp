/*
 * Checks the list of recent searches, kept newest first, and the suggestions marked from it. Each
 * saving case starts from a given list, saves one text and compares the whole list afterwards.
 * Saving follows the Sameness given at construction, while removing and marking compare the exact
 * text even when saving ignores case.
 */
#include "core/search/recent_searches.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using Sameness = RecentSearches::Sameness;

TEST(RecentSearchesTest, SavingTrimsMovesTheSameEntryToTheFrontAndKeepsEight) {
    // These entries fill the list: saving "i" pushes out the last one, "h", while saving "H"
    // without regard to case takes the place of "h" and loses nothing else.
    const QStringList eight{"a", "b", "c", "d", "e", "f", "g", "h"};
    const struct {
        Sameness sameness;
        QStringList before;
        QString saved;
        QStringList after;
    } cases[] = {
        {Sameness::exact, {"Bread", "milk"}, " milk ", {"milk", "Bread"}},
        {Sameness::exact, {"Bread", "milk"}, "MILK", {"MILK", "Bread", "milk"}},
        {Sameness::ignoringCase, {"Bread", "milk"}, " MILK ", {"MILK", "Bread"}},
        {Sameness::exact, {"Bread"}, "   ", {"Bread"}},
        {Sameness::exact, {}, " sugar ", {"sugar"}},
        {Sameness::exact, eight, "i", {"i", "a", "b", "c", "d", "e", "f", "g"}},
        {Sameness::ignoringCase, eight, "H", {"H", "a", "b", "c", "d", "e", "f", "g"}},
    };
    for (const auto& c : cases) {
        RecentSearches recent(c.sameness, c.before);
        recent.save(c.saved);
        EXPECT_EQ(recent.entries(), c.after) << c.saved.toStdString();
    }
}

TEST(RecentSearchesTest, RemovingComparesExactlyAndSuggestionsMarkTheRecentOnes) {
    RecentSearches recent(Sameness::ignoringCase, {"Milk", "Bread"});
    recent.remove("milk");
    EXPECT_EQ(recent.entries(), QStringList({"Milk", "Bread"}));
    recent.remove("Milk");
    EXPECT_EQ(recent.entries(), QStringList({"Bread"}));

    // Only "Bread" is still held at this point, so "bread" stays an ordinary search.
    EXPECT_EQ(searchSuggestions({"Bread", "bread", "Butter"}, recent),
              (std::vector<SearchSuggestion>{{"Bread", SearchSuggestion::Kind::recent},
                                             {"bread", SearchSuggestion::Kind::search},
                                             {"Butter", SearchSuggestion::Kind::search}}));
    recent.clear();
    EXPECT_TRUE(recent.entries().isEmpty());
}

}  // namespace
}  // namespace nelvo
