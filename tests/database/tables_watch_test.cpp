/*
 * Checks that a live row count is emitted once at subscription and again when its own table is
 * committed to, but not for another table. Each test writes through a table object, hands the
 * connection's changed tables to the notifier, then runs the event loop, and the watch's callback
 * appends what it counted to a shared list. That order matters: without the publish the notifier
 * hears nothing, and without the event loop a new count may still be pending when the list is
 * compared.
 */
#include "database/core/sql_connection.h"
#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_product_entries.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace nelvo::db {
namespace {

class TableWatchTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        db_.open(filePath("watch.sqlite"));
        db_.exec(products_.schema().createTableSql());
        db_.exec(categories_.schema().createTableSql());
        // Turned on after both tables are created, so tracking covers the rows a test writes
        // rather than the set-up.
        db_.setChangeTracking(true);
    }
    // What the database does when a write unit commits.
    void committed() { notifier_.publishCommitted(db_.takeChangedTables()); }

    void insertProduct(const std::string& id) {
        products_.insert(
            db_,
            PosProductEntriesCompanion{
                .id = id, .storeId = "s1", .name = id, .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)});
    }
    void insertCategory(const std::string& id) {
        categories_.insert(db_,
                           PosCategoryEntriesCompanion{
                               .id = id, .name = id, .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)});
    }
    static void settle() {
        // Several passes, because an event handled in one pass can post more work for the next.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    std::unique_ptr<QueryWatch<std::int64_t>> watchProductCount() {
        // Query and callback both capture this, so the watch must not outlive the fixture. The
        // tests hold it in a local, which goes first.
        return std::make_unique<QueryWatch<std::int64_t>>(
            notifier_, std::vector<std::string>{"pos_product_entries"},
            [this]() -> QCoro::Task<std::int64_t> { co_return products_.count(db_); },
            [this](const std::int64_t& count) { emitted_.push_back(count); });
    }

    SqlConnection db_;
    TableChangeNotifier notifier_;
    PosProductEntriesTable products_;
    PosCategoryEntriesTable categories_;
    std::vector<std::int64_t> emitted_;
};

TEST_F(TableWatchTest, EmitsAtSubscriptionAndAfterWritesToItsTableOnly) {
    const auto watch = watchProductCount();
    settle();
    EXPECT_EQ(emitted_, std::vector<std::int64_t>{0});

    insertProduct("p1");
    committed();
    settle();
    EXPECT_EQ(emitted_, (std::vector<std::int64_t>{0, 1}));

    insertCategory("c1");
    committed();
    settle();
    EXPECT_EQ(emitted_, (std::vector<std::int64_t>{0, 1}));

    // The last emission follows the last commit.
    insertProduct("p2");
    committed();
    insertProduct("p3");
    committed();
    settle();
    // Two commits without a settle between them may give one emission or two, so just the last
    // value is checked.
    EXPECT_EQ(emitted_.back(), 3);

    // A delete of every row is seen too, though SQLite reports no row for it.
    products_.deleteWhere(db_, {});
    committed();
    settle();
    EXPECT_EQ(emitted_.back(), 0);
}

TEST_F(TableWatchTest, ADestroyedWatchEmitsNoMore) {
    auto watch = watchProductCount();
    settle();
    // Gone before the commit, so the list must keep only the 0 from subscription.
    watch.reset();
    insertProduct("p1");
    committed();
    settle();
    EXPECT_EQ(emitted_, std::vector<std::int64_t>{0});
}

}  // namespace
}  // namespace nelvo::db
