/*
 * Checks that the linked SQLite really encrypts. One file is created under a raw key, its first
 * bytes are read from disk past SQLite, and it is reopened with the same key and with another.
 */
#include "temp_dir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace nelvo {
namespace {

constexpr char kRawKey[] = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";
constexpr char kOtherKey[] = "x'0000000000000000000000000000000000000000000000000000000000000001'";

class SqlcipherSmokeTest : public test::TempDirTest {
protected:
    sqlite3* open(const QString& path, const char* key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        exec(db, std::string("PRAGMA key = \"") + key + "\";");
        return db;
    }
    static int exec(sqlite3* db, const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    static std::string queryText(sqlite3* db, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // A null column, a missing row and a failed prepare all end as an empty string.
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return out;
    }
};

TEST_F(SqlcipherSmokeTest, RawKeyedFileIsEncryptedReopensAndRefusesAWrongKey) {
    const QString path = filePath("smoke.sqlite");
    sqlite3* db = open(path, kRawKey);
    // Position 0 is the only place this search may match: "4.5" gives 0, "3.4.1" gives npos.
    EXPECT_EQ(queryText(db, "PRAGMA cipher_version;").rfind("4.", 0), 0u);
    ASSERT_EQ(exec(db, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('hello');"), SQLITE_OK);
    sqlite3_close(db);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    db = open(path, kRawKey);
    EXPECT_EQ(queryText(db, "SELECT v FROM t;"), "hello");
    sqlite3_close(db);

    db = open(path, kOtherKey);
    // Counting sqlite_master forces the first page to be decrypted.
    EXPECT_EQ(exec(db, "SELECT count(*) FROM sqlite_master;"), SQLITE_NOTADB);
    sqlite3_close(db);
}

}  // namespace
}  // namespace nelvo
