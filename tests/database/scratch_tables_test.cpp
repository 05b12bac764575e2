/*
 * Fills a scratch table in a real database file, drops it through dropScratchTable and checks that
 * the pages were freed while the connection's secure_delete setting came back unchanged. Reads and
 * writes go through AppDatabase tasks, each finished by runTask before the next step.
 */
#include "database/staging/scratch_tables.h"

#include "database/core/app_database.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace nelvo {
namespace {

using test::runTask;

class ScratchTablesTest : public test::TempDirTest {};

// A scratch table's drop leaves its pages unwiped, and only its own: the connection goes on wiping
// what later writes free, as SQLCipher set it.
TEST_F(ScratchTablesTest, ADroppedScratchTableLeavesTheConnectionWipingAsBefore) {
    test::TestDatabaseFile file(path());
    const std::shared_ptr<AppDatabase> database = file.open();
    const auto wiping = [&] {
        return runTask(database->read([](SqlConnection& connection) {
            return connection.queryValue<std::int64_t>("PRAGMA secure_delete").value_or(-1);
        }));
    };
    const std::int64_t before = wiping();
    // Value 2 is SQLite's "fast" mode. Starting from it, a drop that left the mode switched could
    // not be told from one that restored it.
    ASSERT_NE(before, 2) << "the file already drops without wiping";
    runTask(database->serializedWrite([](SqlConnection& connection) {
        connection.exec("CREATE TABLE scratch_test_1 (v TEXT)");
        // 200 rows of 1000 characters, about 200 KB, spread the table over many pages.
        for (int i = 0; i < 200; ++i) {
            connection.exec("INSERT INTO scratch_test_1 VALUES (printf('%.*c', 1000, 'x'))");
        }
    }));

    const auto pagesFreed =
        runTask(database->serializedWriteWithoutTransaction([](SqlConnection& connection) {
            // The name is passed already quoted as an SQL identifier.
            db::dropScratchTable(connection, "\"scratch_test_1\"");
            // A table already gone is no failure.
            db::dropScratchTable(connection, "\"scratch_test_1\"");
            return connection.queryValue<std::int64_t>("PRAGMA freelist_count").value_or(0);
        }));

    // Dropped pages went to the free list, so the table really held data.
    EXPECT_GT(pagesFreed, 0);
    EXPECT_EQ(wiping(), before);
    EXPECT_EQ(
        runTask(database->read([](SqlConnection& connection) {
            return connection
                .queryValue<std::int64_t>("SELECT count(*) FROM sqlite_master WHERE name = 'scratch_test_1'")
                .value_or(-1);
        })),
        0);
}

}  // namespace
}  // namespace nelvo
