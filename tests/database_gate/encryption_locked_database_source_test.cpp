/*
 * Checks when an encrypted database file counts as locked and what a reset leaves behind. A test
 * makes a real encrypted file with the key from an in-memory store, then swaps or removes that key
 * and has a new source prepare. Whatever prepare throws goes back to the same source, which
 * decides whether it means locked. Preparations are remembered outside any single object, so they
 * are forgotten between steps; otherwise a later prepare could be answered by an earlier one.
 */
#include "database/gate/encryption_locked_database_source.h"

#include "database/core/local_database_encryption.h"
#include "database/core/sql_connection.h"
#include "database/memory_key_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace nelvo {
namespace {

class EncryptionLockedDatabaseSourceTest : public test::TempDirTest {
protected:
    void SetUp() override {
        test::TempDirTest::SetUp();
        LocalDatabaseEncryption::forgetPreparations();
    }
    void TearDown() override { LocalDatabaseEncryption::forgetPreparations(); }

    std::shared_ptr<EncryptionLockedDatabaseSource> sourceWith(std::shared_ptr<test::MemoryKeyStore> keys) {
        auto encryption = std::make_shared<LocalDatabaseEncryption>("nelvo_pos_db", keys,
                                                                    [folder = path()] { return folder; });
        // This callback empties the key store. It holds its own share of the store, so the store
        // lives as long as the source can call it.
        return std::make_shared<EncryptionLockedDatabaseSource>(encryption,
                                                                [keys] { keys->set(std::nullopt); });
    }

    // An encrypted file made with the key the store holds now, as the database would make it.
    void createEncryptedFile(test::MemoryKeyStore& keys) {
        // The caller owns the store; the empty deleter lets a shared_ptr point at it without
        // freeing it.
        auto encryption = std::make_shared<LocalDatabaseEncryption>(
            "nelvo_pos_db", std::shared_ptr<test::MemoryKeyStore>(&keys, [](auto*) {}),
            [folder = path()] { return folder; });
        const auto key = test::runTask(encryption->prepare());
        ASSERT_TRUE(key);
        SqlConnection connection(encryption->databasePath());
        // The key is applied before the first statement, so that the pages CREATE TABLE writes are
        // encrypted with it.
        LocalDatabaseEncryption::applyLocalDatabaseKey(connection, *key);
        connection.exec("CREATE TABLE t (v TEXT)");
        LocalDatabaseEncryption::forgetPreparations();
    }

    // False covers two outcomes: preparation succeeded, or it failed in a way the source does not
    // call locked.
    bool lockedAfterPrepare(LockedDatabaseSource& source) {
        try {
            test::runTask(source.prepare());
            return false;
        } catch (...) {
            return source.isLockedFailure(std::current_exception());
        }
    }
};

TEST_F(EncryptionLockedDatabaseSourceTest, AStoredKeyThatNoLongerOpensTheFileCountsAsLockedAndResets) {
    auto keys = std::make_shared<test::MemoryKeyStore>();
    createEncryptedFile(*keys);
    // With the key unchanged the source must not report locked, so the true below comes from the
    // swapped key.
    EXPECT_FALSE(lockedAfterPrepare(*sourceWith(keys)));

    // Another key in the store than the one the file was made with.
    keys->set(std::string(64, 'a'));
    LocalDatabaseEncryption::forgetPreparations();
    auto second = sourceWith(keys);
    EXPECT_TRUE(lockedAfterPrepare(*second));

    test::runTask(second->quarantineLockedDatabase());
    test::runTask(second->prepare());  // a fresh key for the new, empty database
    EXPECT_TRUE(keys->key());
    EXPECT_NE(keys->key(), std::string(64, 'a'));
    // Preparing made a key but opened no connection, so nothing is at the path yet, while the old
    // file sits beside it under its locked name.
    EXPECT_FALSE(QFile::exists(second->databasePath()));
    const QStringList aside = QDir(path()).entryList({"nelvo_pos_db.locked-*.sqlite"});
    EXPECT_EQ(aside.size(), 1);
}

TEST_F(EncryptionLockedDatabaseSourceTest, MissingKeyForAnEncryptedFileIsLocked) {
    auto keys = std::make_shared<test::MemoryKeyStore>();
    createEncryptedFile(*keys);
    // No key at all this time, rather than a wrong one.
    keys->set(std::nullopt);
    LocalDatabaseEncryption::forgetPreparations();
    EXPECT_TRUE(lockedAfterPrepare(*sourceWith(keys)));
}

}  // namespace
}  // namespace nelvo
