/*
 * Drives LocalDatabaseEncryption through new keys, conversion of plaintext files, recovery of
 * interrupted swaps, and locked files. The fixture joins it to an in-memory key store, a temporary
 * folder and a fixed clock; tests stage files and a stored key, call prepare(), then look at the
 * files, the key and the logged events. prepare() gives the key, or nothing when this run stays
 * unencrypted, and throws when the file is locked. Its answers are remembered for the whole
 * process, so a test that wants the same path examined again has to forget them first.
 */
#include "database/core/local_database_encryption.h"
#include "database/core/database_files.h"
#include "database/core/local_database_exceptions.h"
#include "database/core/sql_connection.h"

#include "core/logging/nelvo_logger.h"
#include "fixed_clock.h"
#include "memory_key_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <regex>

namespace nelvo {
namespace {

using test::runTask;

// Both keys have the accepted form of 64 lower-case hex digits. They differ so that a file written
// under one cannot be opened with the other.
constexpr char kKey[] = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr char kOtherKey[] = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

// Searches everything in the log buffer, so a hit belongs to the current test only because SetUp
// empties the buffer first.
bool hasEvent(const char* event) {
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        if (entry.event == event) {
            return true;
        }
    }
    return false;
}

class LocalDatabaseEncryptionTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The buffer outlives a single test; without this, a failure event from an earlier test
        // would break the checks that expect none.
        log_buffer::clearForTests();
        keys_ = std::make_shared<test::MemoryKeyStore>();
        encryption_ = std::make_shared<LocalDatabaseEncryption>(
            "nelvo_pos_db", keys_, [this] { return path(); }, clock_);
    }

    // main() is the live file, copy() the encrypted export being built, and backup() the plaintext
    // original set aside during the swap. The suffixes must match those of the code under test, or
    // the checks for missing leftovers would pass without proving anything.
    QString main() const { return filePath("nelvo_pos_db.sqlite"); }
    QString copy() const { return main() + ".encrypting"; }
    QString backup() const { return main() + ".plaintext-backup"; }

    // Runs the task to its end; an exception from the preparation comes out of this call, which
    // the locked-file test relies on.
    std::optional<std::string> prepare() { return runTask(encryption_->prepare()); }
    // A restart of the process: the next preparation starts afresh.
    std::optional<std::string> prepareAfterRestart() {
        LocalDatabaseEncryption::forgetPreparations();
        return prepare();
    }

    // A plaintext file with two tables of 3 and 5 rows at `version`.
    static void writePlain(const QString& path, int version = 7) {
        SqlConnection db(path);
        // WAL mode is recorded in the file itself, so a conversion has to cope with a database
        // that brings -wal and -shm sidecars when it is opened.
        db.exec("PRAGMA journal_mode = WAL");
        // The space in the second name makes a conversion that forgets to quote table names fail.
        db.exec("CREATE TABLE a (v TEXT); CREATE TABLE \"b b\" (v INTEGER)");
        for (int i = 0; i < 3; ++i) {
            db.execute("INSERT INTO a VALUES (?)", "row " + std::to_string(i));
        }
        for (int i = 0; i < 5; ++i) {
            db.execute("INSERT INTO \"b b\" VALUES (?)", i);
        }
        db.setUserVersion(version);
    }

    // An encrypted export of a plaintext file, as an interrupted conversion leaves it.
    static void exportEncrypted(const QString& plain, const QString& encrypted, const std::string& key) {
        SqlConnection db(plain);
        const int version = db.userVersion();
        // With the x'...' form SQLCipher takes the 64 hex digits as the raw key instead of
        // deriving one from a passphrase.
        db.execute("ATTACH DATABASE ? AS encrypted KEY ?", encrypted, "x'" + key + "'");
        db.prepare("SELECT sqlcipher_export('encrypted')").step();
        // sqlcipher_export does not carry user_version over. Without this line the copy would
        // report 0 instead of 7.
        db.exec("PRAGMA encrypted.user_version = " + std::to_string(version));
        db.exec("DETACH DATABASE encrypted");
        // Leaving WAL mode folds the log into the plain file. It comes after the detach so that it
        // applies to that file alone.
        db.exec("PRAGMA journal_mode = DELETE");
    }

    // The key goes in before the first statement, so the new file is encrypted from its first
    // page. It has only table a, so contentsOf cannot be used on it.
    static void writeEncrypted(const QString& path, const std::string& key) {
        SqlConnection db(path);
        LocalDatabaseEncryption::applyLocalDatabaseKey(db, key);
        db.exec("CREATE TABLE a (v TEXT)");
        db.execute("INSERT INTO a VALUES (?)", "kept");
    }

    // Opens with the key and gives user_version and the row counts of a and "b b".
    static std::tuple<int, std::int64_t, std::int64_t> contentsOf(const QString& path,
                                                                  const std::string& key) {
        // Read-only, so that the check does not alter the file it judges. A wrong key makes this
        // throw instead of returning odd counts.
        SqlConnection db(path, SqlOpenMode::ReadOnly);
        LocalDatabaseEncryption::applyLocalDatabaseKey(db, key);
        return {db.userVersion(), db.queryValue<std::int64_t>("SELECT count(*) FROM a").value(),
                db.queryValue<std::int64_t>("SELECT count(*) FROM \"b b\"").value()};
    }

    // Fixed so that the name of a file moved aside can be predicted down to the millisecond.
    test::FixedClock clock_{test::FixedClock::TimePoint(std::chrono::milliseconds(1'765'432'100'123))};
    std::shared_ptr<test::MemoryKeyStore> keys_;
    std::shared_ptr<LocalDatabaseEncryption> encryption_;
};

// Plaintext needs the whole 16-byte header with its closing zero. Anything else that is not empty
// counts as encrypted, even the 6 bytes of "SQLite".
TEST_F(LocalDatabaseEncryptionTest, FileStatesFollowTheFirstBytes) {
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;
        LocalDatabaseFileState state;
    };
    // The header case passes its length because the text holds a zero byte, where a plain C string
    // would end: 15 characters, the zero and 12 more make 28.
    const Case cases[] = {
        {"missing", std::nullopt, LocalDatabaseFileState::absent},
        {"empty", QByteArray(), LocalDatabaseFileState::absent},
        {"header", QByteArray("SQLite format 3\0rest of page", 28), LocalDatabaseFileState::plaintext},
        {"short", QByteArray("SQLite"), LocalDatabaseFileState::encrypted},
        {"header without zero", QByteArray("SQLite format 3 "), LocalDatabaseFileState::encrypted},
        {"random", QByteArray(4096, '\x5a'), LocalDatabaseFileState::encrypted},
    };
    for (const Case& c : cases) {
        const QString file = filePath(c.name);
        // No bytes means no file is written, which keeps the missing case apart from the empty one
        // although both count as absent.
        if (c.bytes) {
            writeFile(file, *c.bytes);
        }
        EXPECT_EQ(database_files::stateOf(file), c.state) << c.name;
    }
    EXPECT_EQ(localDatabaseFileStateName(LocalDatabaseFileState::plaintext),
              "LocalDatabaseFileState.plaintext");
}

TEST_F(LocalDatabaseEncryptionTest, NoFileAndNoKeyCreatesARandomKeyOnce) {
    const auto key = prepare();
    ASSERT_TRUE(key);
    EXPECT_TRUE(std::regex_match(*key, std::regex("^[0-9a-f]{64}$")));
    EXPECT_EQ(keys_->key(), key);
    EXPECT_EQ(encryption_->databasePath(), QDir(path()).filePath("nelvo_pos_db.sqlite"));

    // Once per path and process: the second call shares the first one's answer.
    const int reads = keys_->reads;
    EXPECT_EQ(prepare(), key);
    // An unchanged read count shows that the second answer was remembered and not fetched from the
    // store again.
    EXPECT_EQ(keys_->reads, reads);
    // A new process reuses the stored key.
    EXPECT_EQ(prepareAfterRestart(), key);

    const auto other = std::make_shared<test::MemoryKeyStore>();
    LocalDatabaseEncryption second("nelvo_pos_db", other, [this] { return filePath("elsewhere"); });
    // Another folder with its own empty store gets another key, so the key is neither a constant
    // nor shared between paths.
    EXPECT_NE(runTask(second.prepare()), key);
}

// Without a backup beside it, a leftover copy is no swap to finish, so it goes even though a key
// is stored.
TEST_F(LocalDatabaseEncryptionTest, NoFileWithAKeyReusesItAndClearsALeftoverCopy) {
    keys_->set(std::string(kKey));
    writeFile(copy(), "half written");
    writeFile(copy() + "-journal", "x");
    writeFile(filePath("nelvo_pos_db.sqlite"), QByteArray());  // zero length counts as absent
    EXPECT_EQ(prepare(), kKey);
    EXPECT_FALSE(exists(copy()));
    EXPECT_FALSE(exists(copy() + "-journal"));
}

TEST_F(LocalDatabaseEncryptionTest, PlaintextFileIsConvertedKeepingVersionAndRows) {
    writePlain(main());
    const auto key = prepare();
    ASSERT_TRUE(key);
    EXPECT_EQ(database_files::stateOf(main()), LocalDatabaseFileState::encrypted);
    // The three numbers are user_version 7, 3 rows in a and 5 in "b b", as writePlain made them.
    EXPECT_EQ(contentsOf(main(), *key), std::make_tuple(7, 3, 5));
    // The backup and its sidecars hold readable rows, so a finished conversion may not leave them
    // on disk.
    for (const QString& leftover :
         {copy(), backup(), backup() + "-wal", backup() + "-shm", main() + "-wal"}) {
        EXPECT_FALSE(exists(leftover)) << leftover.toStdString();
    }
    EXPECT_FALSE(hasEvent("database.encryption_migration_failed"));
}

TEST_F(LocalDatabaseEncryptionTest, FailedConversionRunsUnencryptedThisTimeAndConvertsOnTheNextStart) {
    writePlain(main());
    // Something in the way of the encrypting copy that cannot be deleted as a file.
    QDir().mkpath(copy() + "/blocker");
    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_TRUE(hasEvent("database.encryption_migration_failed"));
    EXPECT_EQ(database_files::stateOf(main()), LocalDatabaseFileState::plaintext);
    // The key is stored even though the conversion failed, and the next start has to encrypt with
    // this same key instead of making a new one.
    const auto stored = keys_->key();
    ASSERT_TRUE(stored);

    QDir(copy()).removeRecursively();
    EXPECT_EQ(prepareAfterRestart(), stored);
    EXPECT_EQ(contentsOf(main(), *stored), std::make_tuple(7, 3, 5));
}

// A backup and a copy without a main file is the state between setting the plaintext aside and
// putting the copy in its place. The stored key opens the copy, so the swap goes forward, and the
// old main file's -wal must not end up beside the new one.
TEST_F(LocalDatabaseEncryptionTest, InterruptedSwapWithAVerifiedCopyIsFinished) {
    keys_->set(std::string(kKey));
    writePlain(backup());
    exportEncrypted(backup(), copy(), kKey);
    writeFile(main() + "-wal", "stale sidecar of the old main file");

    EXPECT_EQ(prepare(), kKey);
    EXPECT_EQ(contentsOf(main(), kKey), std::make_tuple(7, 3, 5));
    for (const QString& leftover : {copy(), backup(), backup() + "-wal", main() + "-wal"}) {
        EXPECT_FALSE(exists(leftover)) << leftover.toStdString();
    }
}

// With no stored key, or with one that does not open the copy, the copy proves nothing. The
// plaintext backup is then the source, and its rows must turn up in a newly converted main file.
TEST_F(LocalDatabaseEncryptionTest, InterruptedSwapThatCannotBeVerifiedIsRolledBackAndRedone) {
    struct Case {
        const char* name;
        std::optional<std::string> storedKey;
        std::string copyKey;
    };
    for (const Case& c :
         {Case{"no key", std::nullopt, kKey}, Case{"copy under another key", kKey, kOtherKey}}) {
        SCOPED_TRACE(c.name);
        for (const QString& file : QDir(path()).entryList(QDir::Files)) {
            QFile::remove(filePath(file));
        }
        // Both cases use the same path; without this the second would get the first one's
        // remembered answer and its files would not be looked at.
        LocalDatabaseEncryption::forgetPreparations();
        keys_->set(c.storedKey);
        writePlain(backup());
        exportEncrypted(backup(), copy(), c.copyKey);
        writeFile(backup() + "-shm", "sidecar of the backup");

        const auto key = prepare();
        ASSERT_TRUE(key);
        EXPECT_EQ(contentsOf(main(), *key), std::make_tuple(7, 3, 5));
        for (const QString& leftover : {copy(), backup(), backup() + "-shm", main() + "-shm"}) {
            EXPECT_FALSE(exists(leftover)) << leftover.toStdString();
        }
    }
}

TEST_F(LocalDatabaseEncryptionTest, EncryptedFileWithItsKeyDropsLeftovers) {
    keys_->set(std::string(kKey));
    writeEncrypted(main(), kKey);
    writeFile(copy(), "old copy");
    // The 16 header bytes make it read as plaintext, and 70,016 bytes in all is more than one
    // 65,536-byte chunk of secureDelete.
    writeFile(backup(), QByteArray("SQLite format 3\0", 16) + QByteArray(70'000, 'p'));
    writeFile(backup() + "-wal", "plaintext pages");
    EXPECT_EQ(prepare(), kKey);
    for (const QString& leftover : {copy(), backup(), backup() + "-wal"}) {
        EXPECT_FALSE(exists(leftover)) << leftover.toStdString();
    }
}

TEST_F(LocalDatabaseEncryptionTest, EncryptedFileWithoutItsKeyIsLockedUntilMovedAside) {
    writeEncrypted(main(), kKey);
    writeFile(main() + "-wal", "wal");
    const std::string expected =
        "LocalDatabaseLockedException: the local database at " + main().toStdString() +
        " is encrypted but its key is missing from this device. The file has been kept. "
        "Sales not yet synced can only be recovered with the original key; otherwise move "
        "it aside and re-sync from the server.";
    // Asked twice because a refusal must not be remembered as an answer: the second call has to
    // throw the same text.
    for (int call = 0; call < 2; ++call) {
        try {
            prepare();
            FAIL() << "a locked file was prepared";
        } catch (const LocalDatabaseLockedException& error) {
            EXPECT_EQ(error.what(), expected);
            EXPECT_EQ(error.path(), main());
        }
    }
    EXPECT_TRUE(hasEvent("database.key_missing_for_encrypted_file"));
    // No new key may be stored for a file it cannot open. A stored key would also make
    // quarantineLockedDatabase refuse, as it takes the file for unlocked.
    EXPECT_FALSE(keys_->key());

    const QString moved = runTask(encryption_->quarantineLockedDatabase());
    EXPECT_EQ(moved, filePath("nelvo_pos_db.locked-1765432100123.sqlite"));
    EXPECT_TRUE(exists(moved));
    // The log moves along with its database, since it may hold committed sales that the main file
    // does not have yet.
    EXPECT_TRUE(exists(moved + "-wal"));
    EXPECT_FALSE(exists(main()));
    EXPECT_TRUE(hasEvent("database.locked_file_moved_aside"));

    // The same process starts over on a fresh file with a fresh key.
    const auto key = prepare();
    // No forgetPreparations is needed here: once the file is moved aside, the same process can
    // prepare again.
    ASSERT_TRUE(key);
    EXPECT_EQ(keys_->key(), key);
}

// Moving aside needs an encrypted file and a missing key. Each half breaks one of the two
// conditions, and the file has to stay where it is.
TEST_F(LocalDatabaseEncryptionTest, OnlyALockedFileCanBeMovedAside) {
    writePlain(main());
    try {
        runTask(encryption_->quarantineLockedDatabase());
        FAIL();
    } catch (const LocalDatabaseStateError& error) {
        EXPECT_STREQ(error.what(), "Only an encrypted database can be moved aside.");
    }
    QFile::remove(main());
    writeEncrypted(main(), kKey);
    keys_->set(std::string(kKey));
    try {
        runTask(encryption_->quarantineLockedDatabase());
        FAIL();
    } catch (const LocalDatabaseStateError& error) {
        EXPECT_STREQ(error.what(), "The key is present; the database is not locked.");
    }
    EXPECT_TRUE(exists(main()));
}

TEST_F(LocalDatabaseEncryptionTest, KeysAreRejectedWithClearTexts) {
    SqlConnection db(filePath("k.sqlite"));
    // In turn: 63 digits, 64 upper-case letters, 65 digits, and a key already wrapped in x'...'.
    // The last must be refused because callers pass bare digits.
    for (const std::string& bad : {std::string(kKey).substr(1), std::string(64, 'A'), std::string(kKey) + "0",
                                   std::string("x'") + std::string(kKey).substr(4) + "'"}) {
        try {
            LocalDatabaseEncryption::applyLocalDatabaseKey(db, bad);
            FAIL() << bad;
        } catch (const LocalDatabaseKeyRejectedException& error) {
            EXPECT_STREQ(error.what(), "LocalDatabaseKeyRejectedException: Malformed database key.");
        }
    }

    // The store accepts the write without an error and loses the key, so only reading it back
    // shows the loss. Encrypting with such a key would lock the file at the next start.
    keys_->dropWrites = true;
    try {
        prepare();
        FAIL();
    } catch (const LocalDatabaseKeyRejectedException& error) {
        EXPECT_EQ(error.message(), "The database key could not be stored on this device.");
    }
}

TEST_F(LocalDatabaseEncryptionTest, SecureDeleteOverwritesInChunksThenRemoves) {
    const QString file = filePath("secret");
    writeFile(file, QByteArray(200'000, 's'));
    std::vector<qint64> chunks;
    database_files::secureDelete(file, [&](qint64 size) { chunks.push_back(size); });
    // Three full chunks cover 196,608 of the 200,000 bytes, which leaves 3,392 for the last.
    EXPECT_EQ(chunks, (std::vector<qint64>{65'536, 65'536, 65'536, 3'392}));
    EXPECT_FALSE(exists(file));
}

TEST_F(LocalDatabaseEncryptionTest, OpeningWithTheKeyWaitsForAnotherConnectionsWriteInsteadOfFailing) {
    const QString path = filePath("busy.sqlite");
    writeEncrypted(path, kKey);
    SqlConnection writer(path);
    LocalDatabaseEncryption::applyLocalDatabaseKey(writer, kKey);
    writer.exec("BEGIN EXCLUSIVE");
    writer.execute("INSERT INTO a VALUES (?)", "in flight");
    // The writer connection passes to this thread: the test does not touch it again until join, so
    // two threads never use it at once.
    std::thread finisher([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        writer.exec("COMMIT");
    });

    SqlConnection reader(path, SqlOpenMode::ReadOnly);
    EXPECT_NO_THROW(LocalDatabaseEncryption::applyLocalDatabaseKey(reader, kKey));
    // Joining before the count makes sure the commit is through: the "kept" row and the "in
    // flight" row give 2.
    finisher.join();
    EXPECT_EQ(reader.queryValue<std::int64_t>("SELECT count(*) FROM a").value(), 2);
}

}  // namespace
}  // namespace nelvo
