/*
 * Tests the recent search terms at three levels: the pure list functions, the controller that
 * shows and stores the list for the current user, and the data source that reads a stored list
 * back. The controller tests share one in-memory preferences store with the provider container, so
 * they can seed a list before the controller loads and inspect what it wrote afterwards. The
 * storage key depends on who is signed in, so the session has to be restored before the list is
 * loaded.
 */
#include "features/auth/auth_fixture.h"

#include "core/providers/foundation_providers.h"
#include "core/session/user_preference_key.h"
#include "core/state/state.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/shell/data/search_local_data_source.h"
#include "features/shell/domain/recent_search_terms.h"
#include "features/shell/presentation/recent_searches_controller.h"
#include "platform/preferences_store.h"

#include "eventually.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The list holds at most eight terms, newest first. Adding "i" to eight terms pushes out "h",
// while adding "H" first removes "h" and so loses nothing else. A blank term leaves the list as it
// was.
TEST(RecentSearchTermsTest, AddingTrimsMovesToTheFrontAndDropsOtherCases) {
    const struct {
        QStringList before;
        QString term;
        QStringList after;
    } cases[] = {
        {{"Bread", "milk"}, " MILK ", {"MILK", "Bread"}},
        {{"Bread"}, "   ", {"Bread"}},
        {{}, " sugar ", {"sugar"}},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, "i", {"i", "a", "b", "c", "d", "e", "f", "g"}},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, "H", {"H", "a", "b", "c", "d", "e", "f", "g"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withRecentSearch(c.before, c.term), c.after) << c.term.toStdString();
    }
    EXPECT_EQ(withoutRecentSearch({"Milk", "Bread"}, "milk"), QStringList({"Milk", "Bread"}))
        << "removal keeps letter case";
    EXPECT_EQ(withoutRecentSearch({"Milk", "Bread"}, "Milk"), QStringList({"Bread"}));
}

// The controller over a real session controller: signed out, then the seeded owner at the fake
// service.
class RecentSearchesControllerTest : public test::AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        // The override goes in before a test reads the controller, so that the controller is built
        // on this store. The fixture keeps its own shared pointer to it for seeding and checking.
        container().overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(prefs));
    }
    // Runs the provider's future to its end, so a test that calls this first works on a loaded
    // list.
    QStringList loaded() { return test::runTask(container().future(recentSearchesControllerProvider)); }

    std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
};

TEST_F(RecentSearchesControllerTest, BeforeSignInTheListIsTheAnonymousOne) {
    restore();
    prefs->setStringList("nelvo_pos.recent_searches.local.anonymous", {"Bread", "milk"});
    EXPECT_EQ(loaded(), QStringList({"Bread", "milk"}));
    container().notifier(recentSearchesControllerProvider)->add(" MILK ");
    EXPECT_EQ(*container().read(recentSearchesControllerProvider).valueOrNull(),
              QStringList({"MILK", "Bread"}))
        << "shown at once";
    EXPECT_EQ(prefs->getStringList("nelvo_pos.recent_searches.local.anonymous"),
              QStringList({"MILK", "Bread"}));
}

TEST_F(RecentSearchesControllerTest, EachUserKeepsTheirOwnList) {
    // The owner's session is stored before the restore, which picks it up. The key is then derived
    // from that session and must differ from the anonymous one, or the two lists would mix.
    const AppSession owner = storeSignedInSession();
    restore();
    const QString key = "nelvo_pos.recent_searches." + userPreferenceKey(owner);
    ASSERT_NE(key, "nelvo_pos.recent_searches.local.anonymous");
    prefs->setStringList("nelvo_pos.recent_searches.local.anonymous", {"someone else"});
    EXPECT_TRUE(loaded().isEmpty());
    auto recent = container().notifier(recentSearchesControllerProvider);
    recent->add("Sugar");
    recent->add("Rice");
    // Removal compares letter case, so "sugar" does not take out "Sugar" and both terms stay
    // stored.
    recent->remove("sugar");
    EXPECT_EQ(prefs->getStringList(key), QStringList({"Rice", "Sugar"}));

    test::runTask(controller()->logout());
    // Logging out makes the controller load the anonymous list again. The value may be absent
    // while that runs, so the expression falls back to an empty list instead of dereferencing
    // nothing.
    EXPECT_EVENTUALLY_EQ(container().read(recentSearchesControllerProvider).valueOrNull()
                             ? *container().read(recentSearchesControllerProvider).valueOrNull()
                             : QStringList{},
                         QStringList({"someone else"}));
    EXPECT_EQ(prefs->getStringList(key), QStringList({"Rice", "Sugar"})) << "the owner's list stays stored";
}

TEST(SearchLocalDataSourceTest, AStoredListIsReadBackWithinItsLimits) {
    auto store = std::make_shared<InMemoryPreferencesStore>();
    SearchLocalDataSource source(store);
    EXPECT_TRUE(source.read("local.anonymous").isEmpty());
    store->setStringList(SearchLocalDataSource::prefsKey("k"),
                         {"a", " ", "b", "c", "d", "e", "f", "g", "h", "i"});
    // Blank entries are dropped before the cut to eight: of ten stored entries nine remain, and
    // "i" falls off. Cutting first would have left seven.
    EXPECT_EQ(source.read("k"), QStringList({"a", "b", "c", "d", "e", "f", "g", "h"}));
}

}  // namespace
}  // namespace nelvo
