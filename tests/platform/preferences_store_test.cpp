#include "platform/preferences_store.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class PreferencesStoreTest : public test::TempDirTest {};

TEST_F(PreferencesStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
    const QString file = filePath("prefs.ini");
    {
        QSettingsPreferencesStore store(file);
        store.setString("nelvo_pos.settings", R"({"themeMode":"dark"})");
        store.setStringList("nelvo_pos.recent_searches.t1.u1", {"milk", "bread, white"});
        store.setString("odd/key", "x");
    }
    QSettingsPreferencesStore again(file);
    EXPECT_EQ(again.getString("nelvo_pos.settings"), R"({"themeMode":"dark"})");
    EXPECT_EQ(again.getStringList("nelvo_pos.recent_searches.t1.u1"), (QStringList{"milk", "bread, white"}));
    EXPECT_EQ(again.getString("odd/key"), "x");
    EXPECT_FALSE(again.getString("missing"));
    again.remove("nelvo_pos.settings");
    EXPECT_FALSE(again.contains("nelvo_pos.settings"));
}

TEST(InMemoryPreferencesStore, StoresAndRemoves) {
    InMemoryPreferencesStore store;
    store.setString("a", "1");
    EXPECT_EQ(store.getString("a"), "1");
    store.remove("a");
    EXPECT_FALSE(store.contains("a"));
}

}  // namespace
}  // namespace nelvo
