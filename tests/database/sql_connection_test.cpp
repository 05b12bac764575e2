/*
 * Exercises SqlConnection and its statements against real SQLite files: binding and reading
 * values, error reporting, nested transactions, the sync setting, change tracking and encryption.
 * Most tests use a fixture that opens a fresh file with one table, t, whose UNIQUE name column
 * serves as the easy way to make a write fail. unsyncedTransaction is covered here too, as it
 * works on the same connection. The encryption test stands apart because a key has to be set
 * before a file is first read or written.
 */
#include "database/core/sql_connection.h"
#include "database/core/unsynced_transaction.h"

#include "temp_dir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QFile>

#include <limits>
#include <optional>
#include <string>

namespace nelvo {
namespace {

// SQLCipher's raw key form: 64 hex digits inside x'...' are taken as the 32 key bytes directly,
// with no passphrase derivation.
constexpr char kRawKey[] = "x'2dd29ca851e7b56e4697b0e1f08507293d761a05ce4d1b628663f411a8086d99'";

class SqlConnectionTest : public test::TempDirTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before filePath is asked for a place for the file.
        TempDirTest::SetUp();
        db_.open(filePath("test.sqlite"));
        db_.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, price REAL, data BLOB)");
    }

    // Gives -1 when no value comes back, so a failed read cannot pass for an empty table.
    std::int64_t count() { return db_.queryValue<std::int64_t>("SELECT count(*) FROM t").value_or(-1); }

    SqlConnection db_;
};

TEST_F(SqlConnectionTest, ANewDatabaseAndItsWriteAheadFilesArePrivateToTheirOwner) {
    const QString file = filePath("private.sqlite");
    SqlConnection db(file);
    // In WAL mode the first write creates the -wal and -shm files. SQLite removes them when the
    // last connection closes, so they are examined while db is still open.
    db.exec("PRAGMA journal_mode=WAL; CREATE TABLE p (x); INSERT INTO p VALUES (1)");
    const QFileDevice::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    for (const QString& path : {file, file + "-wal", file + "-shm"}) {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        // On Unix, Qt reports the current user's rights in the User bits beside the Owner bits.
        // Masking these out leaves owner, group and others, and anything beyond owner read and
        // write fails.
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), owner)
            << path.toStdString();
    }
}

TEST_F(SqlConnectionTest, BindsEveryStorageClassAndReadsItBackByIndexAndName) {
    // The length is given because the first byte is zero; taken as a C string the blob would be
    // empty.
    const QByteArray blob("\x00\x01\xff", 3);
    SqlStatement insert = db_.prepare("INSERT INTO t (id, name, price, data) VALUES (?, ?, ?, ?)");
    // The largest 64-bit id would lose precision if it passed through a double, and the quote and
    // DROP TABLE in the name show that bound text is stored as data and never run as SQL.
    insert.bindAll(std::numeric_limits<std::int64_t>::max(),
                   std::string("caf\xc3\xa9 'quoted'; DROP TABLE t"), 2.5, blob);
    EXPECT_EQ(insert.run(), 1);
    EXPECT_EQ(db_.lastInsertRowId(), std::numeric_limits<std::int64_t>::max());

    // Named parameters are filled in order of appearance here, so 7 goes to :id. The empty
    // optional and nullptr both store NULL.
    db_.execute("INSERT INTO t (id, name, price, data) VALUES (:id, :name, :price, :data)", 7,
                QStringLiteral("n\u00e9"), std::optional<double>(), nullptr);

    // Ordering by id makes the second insert come back first, since 7 is below the 64-bit maximum.
    SqlStatement select = db_.prepare("SELECT id, name, price, data FROM t ORDER BY id");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.get<std::int64_t>("id"), 7);
    EXPECT_EQ(select.get<QString>("name"), QStringLiteral("n\u00e9"));
    EXPECT_EQ(select.get<std::optional<double>>("price"), std::nullopt);
    EXPECT_EQ(select.columnType(3), SqlType::Null);
    EXPECT_EQ(std::get<std::nullptr_t>(select.columnValue(3)), nullptr);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnInt64(0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(select.columnText(1), "caf\xc3\xa9 'quoted'; DROP TABLE t");
    EXPECT_DOUBLE_EQ(select.get<double>(2), 2.5);
    EXPECT_EQ(select.get<QByteArray>("data"), blob);
    EXPECT_FALSE(select.step());
}

TEST_F(SqlConnectionTest, StrictReadsNameTheColumnAndMissingNamesAreErrors) {
    db_.execute("INSERT INTO t (name) VALUES (?)", "a");
    SqlStatement select = db_.prepare("SELECT name, price FROM t");
    ASSERT_TRUE(select.step());
    try {
        // price was left out of the insert and is NULL. A plain double cannot express that, so the
        // read throws; std::optional<double> is the type for nullable columns.
        select.get<double>("price");
        FAIL() << "NULL read as a plain double";
    } catch (const SqlError& error) {
        EXPECT_NE(error.message().find("price"), std::string::npos);
    }
    EXPECT_THROW(select.get<std::string>("nope"), SqlError);
    // The query has two columns, so index 5 is out of range.
    EXPECT_THROW(select.get<std::string>(5), SqlError);
    SqlStatement named = db_.prepare("INSERT INTO t (name) VALUES (:name)");
    EXPECT_THROW(named.bind(":other", "x"), SqlError);
}

TEST_F(SqlConnectionTest, ErrorsCarryTheCodeAndMessageOfSqlite) {
    db_.execute("INSERT INTO t (name) VALUES (?)", "dup");
    try {
        db_.execute("INSERT INTO t (name) VALUES (?)", "dup");
        FAIL() << "duplicate accepted";
    } catch (const SqlError& error) {
        // code() is the primary result and extendedCode() the detailed one. SQLite keeps the
        // primary code in the low byte: 2067 for the unique violation is 8 * 256 + 19, and 19 is
        // SQLITE_CONSTRAINT.
        EXPECT_EQ(error.code(), SQLITE_CONSTRAINT);
        EXPECT_EQ(error.extendedCode(), SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_EQ(error.message(), "UNIQUE constraint failed: t.name");
        EXPECT_FALSE(isLockedDatabaseError(error));
    }
    EXPECT_THROW(db_.prepare("SELECT * FROM missing"), SqlError);
    // One statement per prepare: a second one would run unbound and unseen.
    EXPECT_THROW(db_.prepare("SELECT 1; DELETE FROM t"), SqlError);
    // A closing semicolon and blanks do not count as a second statement.
    EXPECT_NO_THROW(db_.prepare("SELECT 1;  "));
    // One row remains: the duplicate was refused and the DELETE above never ran.
    EXPECT_EQ(count(), 1);
}

TEST_F(SqlConnectionTest, LockedTextIsRecognisedInAnyCase) {
    EXPECT_TRUE(isLockedDatabaseError(SqlError(SQLITE_BUSY, "database is locked")));
    EXPECT_TRUE(isLockedDatabaseError(std::runtime_error("DATABASE IS LOCKED while writing")));
    // A different SQLite message, for a lock on a table within the connection or shared cache;
    // matching just "is locked" would wrongly accept it.
    EXPECT_FALSE(isLockedDatabaseError(std::runtime_error("database table is locked")));
}

TEST_F(SqlConnectionTest, ReusedStatementTextStartsWithClearedBindings) {
    {
        // The inner scope ends this statement before the same text is prepared again, which gives
        // the connection the chance to reuse it.
        SqlStatement insert = db_.prepare("INSERT INTO t (name, price) VALUES (?, ?)");
        insert.bindAll("a", 1.0);
        insert.run();
    }
    SqlStatement again = db_.prepare("INSERT INTO t (name, price) VALUES (?, ?)");
    again.bind(1, "b");
    again.run();
    // Only name was bound the second time. sqlite3_reset keeps earlier bindings, so without
    // clearing them row b would have the price 1.0 of row a.
    EXPECT_EQ(db_.queryValue<double>("SELECT price FROM t WHERE name = ?", "b"), std::nullopt);
}

TEST_F(SqlConnectionTest, TransactionsCommitRollBackAndNestAsSavepoints) {
    db_.transaction([&] { db_.execute("INSERT INTO t (name) VALUES (?)", "kept"); });
    // An exception from the action rolls the transaction back and then reaches the caller
    // unchanged.
    EXPECT_THROW(db_.transaction([&] {
        db_.execute("INSERT INTO t (name) VALUES (?)", "undone");
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(count(), 1);

    const int result = db_.transaction([&] {
        db_.execute("INSERT INTO t (name) VALUES (?)", "outer");
        try {
            // A transaction inside another becomes a savepoint. The duplicate "outer" undoes just
            // this inner part, including the "inner" row; the catch stops the error from also
            // rolling back the outer transaction.
            db_.transaction([&] {
                db_.execute("INSERT INTO t (name) VALUES (?)", "inner");
                db_.execute("INSERT INTO t (name) VALUES (?)", "outer");  // unique violation
            });
        } catch (const SqlError&) {
        }
        EXPECT_TRUE(db_.inTransaction());
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(db_.inTransaction());
    // The two rows are "kept" and "outer".
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(db_.queryValue<std::int64_t>("SELECT count(*) FROM t WHERE name = 'inner'"), 0);
}

// The copy-like writes commit without a sync of their own; whatever the action does, the writes
// after it are synced as before.
TEST_F(SqlConnectionTest, AnUnsyncedTransactionPutsTheSyncSettingBackWhateverItsActionDoes) {
    db_.exec("PRAGMA journal_mode = WAL");
    const auto setting = [&] { return db_.queryValue<std::int64_t>("PRAGMA synchronous").value_or(-1); };
    const std::int64_t synced = setting();
    // The setting must start above 1 (NORMAL), at FULL or EXTRA; otherwise lowering it to 1 would
    // leave nothing to observe.
    ASSERT_GT(synced, 1);
    std::int64_t inside = -1;
    EXPECT_EQ(unsyncedTransaction(db_,
                                  [&] {
                                      inside = setting();
                                      db_.execute("INSERT INTO t (name) VALUES (?)", "kept");
                                      return 7;
                                  }),
              7);
    // With synchronous at 1 in WAL mode, a commit does not sync the log. SQLite refuses to change
    // this setting inside a transaction, so it has to be lowered before the transaction begins and
    // put back after it ends.
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(setting(), synced);
    // "kept" is already stored, so the second insert violates UNIQUE and takes "undone" with it.
    // The count below therefore stays at 1, and the setting is restored on this path too.
    EXPECT_THROW(unsyncedTransaction(db_,
                                     [&] {
                                         db_.execute("INSERT INTO t (name) VALUES (?)", "undone");
                                         db_.execute("INSERT INTO t (name) VALUES (?)", "kept");
                                     }),
                 SqlError);
    EXPECT_EQ(setting(), synced);
    EXPECT_FALSE(db_.inTransaction());
    EXPECT_EQ(count(), 1);

    db_.exec("PRAGMA journal_mode = DELETE");
    // With a rollback journal the setting is left alone during the action, so inside holds the
    // original value again and not the 1 from before.
    unsyncedTransaction(db_, [&] { inside = setting(); });
    EXPECT_EQ(inside, synced);
}

TEST_F(SqlConnectionTest, UserVersionAndChangeTracking) {
    db_.setUserVersion(13);
    EXPECT_EQ(db_.userVersion(), 13);

    db_.exec("CREATE TABLE u (v TEXT)");
    // Switched on after table u is created, so only the writes below are collected.
    db_.setChangeTracking(true);
    db_.execute("INSERT INTO t (name) VALUES (?)", "a");
    db_.execute("INSERT INTO u (v) VALUES (?)", "a");
    db_.execute("UPDATE t SET price = 1");
    // Table t was written twice but is listed once. Taking the list also empties it, which the
    // last expectation confirms.
    EXPECT_EQ(db_.takeChangedTables(), (std::vector<std::string>{"t", "u"}));
    db_.execute("DELETE FROM u");  // SQLite's truncation reports no rows
    // SQLite calls no update hook for a DELETE without WHERE that it handles by truncation, so the
    // caller has to report the table itself.
    db_.noteTableChanged("u");
    EXPECT_EQ(db_.takeChangedTables(), (std::vector<std::string>{"u"}));
    EXPECT_TRUE(db_.takeChangedTables().empty());
}

TEST_F(SqlConnectionTest, StatementsOutlivingTheConnectionAreHarmless) {
    // Prepared before close() and destroyed at the end of the test, so its cleanup runs when the
    // connection is already closed.
    SqlStatement select = db_.prepare("SELECT count(*) FROM t");
    db_.close();
    EXPECT_FALSE(db_.isOpen());
    EXPECT_THROW(db_.prepare("SELECT 1"), SqlError);
}

TEST(SqlConnectionKeyTest, RawKeyEncryptsAndWrongKeyIsRefused) {
    // Declared first and so destroyed last, after the connections and the file below have closed.
    QTemporaryDir dir;
    const QString path = dir.filePath("enc.sqlite");
    {
        SqlConnection db(path);
        // The key comes before the first statement, as SQLCipher needs it to read or create the
        // first page.
        db.key(kRawKey);
        db.exec("CREATE TABLE t (v TEXT)");
        db.execute("INSERT INTO t VALUES (?)", "secret");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted database begins with this text, so its absence shows the header was not
    // written in plain form.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    SqlConnection right(path);
    right.key(kRawKey);
    EXPECT_EQ(right.queryValue<std::string>("SELECT v FROM t"), "secret");

    SqlConnection wrong(path);
    // Setting a well-formed but wrong key succeeds; SQLCipher notices only when the first page is
    // read, hence the query inside the try.
    wrong.key("x'0000000000000000000000000000000000000000000000000000000000000001'");
    try {
        wrong.queryValue<std::int64_t>("SELECT count(*) FROM sqlite_master");
        FAIL() << "wrong key opened the file";
    } catch (const SqlError& error) {
        EXPECT_EQ(error.code(), SQLITE_NOTADB);
    }

    SqlConnection other(dir.filePath("other.sqlite"));
    try {
        // Four digits are too short for a raw key, so key() itself refuses it without waiting for
        // a read.
        other.key("x'2dd2'");
        FAIL() << "short key accepted";
    } catch (const SqlError& error) {
        // The error text must not repeat the key, since messages may end up in logs.
        EXPECT_EQ(std::string(error.what()).find("2dd2"), std::string::npos);
    }
}

}  // namespace
}  // namespace nelvo
