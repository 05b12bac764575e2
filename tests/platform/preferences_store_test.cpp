/*
 * Checks that preferences reach the disk and that a failed write is reported to the caller. The
 * file-backed store is always read back through a second store on the same file, because the first
 * could answer from memory; the in-memory store only has to keep and forget values.
 */
#include "platform/preferences_store.h"

#include "temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class PreferencesStoreTest : public test::TempDirTest {};

TEST_F(PreferencesStoreTest, ValuesSurviveANewStoreOnTheSameFile) {
    const QString file = filePath("prefs.ini");
    {
        // The scope ends this store before the next one opens the file. The values are awkward on
        // purpose: a comma separates list items in an INI file, and a slash in a key separates
        // groups in QSettings.
        QSettingsPreferencesStore store(file);
        store.setString("nelvo_pos.settings", R"({"themeMode":"dark"})");
        store.setStringList("nelvo_pos.recent_searches.t1.u1", {"milk", "bread, white"});
        store.setString("odd/key", "x");
    }
    QSettingsPreferencesStore again(file);
    EXPECT_EQ(again.getString("nelvo_pos.settings"), R"({"themeMode":"dark"})");
    EXPECT_EQ(again.getStringList("nelvo_pos.recent_searches.t1.u1"), (QStringList{"milk", "bread, white"}));
    EXPECT_EQ(again.getString("odd/key"), "x");
    // A missing key gives an empty result, not an empty string.
    EXPECT_FALSE(again.getString("missing"));
    again.remove("nelvo_pos.settings");
    EXPECT_FALSE(again.contains("nelvo_pos.settings"));
}

TEST_F(PreferencesStoreTest, AWriteThatCannotBeStoredThrowsAndALaterGoodWriteSucceeds) {
    // A file where the store's folder should be: no user, root included, can create the folder.
    const QString blocker = filePath("blocked");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Opening a store on an impossible path does not throw; the problem shows at the first write.
    QSettingsPreferencesStore store(blocker + "/prefs.ini");
    EXPECT_THROW(store.setString("nelvo_pos.printing_settings", "{}"), PreferencesWriteError);
    EXPECT_THROW(store.setStringList("nelvo_pos.recent_searches.t1.u1", {"milk"}), PreferencesWriteError);

    // The same store object is used again once the folder exists, so an earlier failure must not
    // stick to it.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkpath(blocker));
    EXPECT_NO_THROW(store.setString("nelvo_pos.printing_settings", "{}"));
    // A fresh store has to find the value in the file, which shows that the write went further
    // than memory.
    EXPECT_EQ(QSettingsPreferencesStore(blocker + "/prefs.ini").getString("nelvo_pos.printing_settings"),
              "{}");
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
