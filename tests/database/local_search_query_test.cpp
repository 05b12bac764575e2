/*
 * Checks the search over the local tables on an encrypted database file: what it matches, how it
 * treats typed text, and which index it uses. SetUp opens the database with a known key and writes
 * five products in two stores; names() then runs the product search in a read and keeps the first
 * column. The last test asks SQLite for the query plans of the product, customer and sale searches
 * instead of their rows.
 */
#include "database/search/local_search_query.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/core/sql_connection.h"
#include "database/schema/app_database_base.h"

#include "memory_key_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace nelvo::db {
namespace {

using test::runTask;

constexpr char kKey[] = "6a0e0f2b9c33d1e4a5b6c7d8e9f0a1b2c3d4e5f60718293a4b5c6d7e8f901234";

// The global search's reads of the local tables, on a real database file.
class LocalSearchQueryTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        options_.encryption = std::make_shared<LocalDatabaseEncryption>(
            "nelvo_pos_db", std::make_shared<test::MemoryKeyStore>(std::string(kKey)),
            [this] { return path(); });
        AppDatabaseBase::registerTables(registry_);
        // The options keep a pointer to registry_. As a member declared before db_, it is
        // destroyed after the database that uses it.
        options_.registry = &registry_;
        db_ = std::make_unique<AppDatabase>(options_);
        runTask(db_->serializedWrite([&](SqlConnection& c) {
            const auto add = [&](const std::string& id, const std::string& store, const std::string& name,
                                 std::optional<std::string> sku) {
                tables_.posProductEntries().insert(
                    c, PosProductEntriesCompanion{.id = id,
                                                  .storeId = store,
                                                  .name = name,
                                                  .sku = sku,
                                                  .updatedAt = DateTime::fromMillisecondsSinceEpoch(0)});
            };
            add("p1", "s1", "Sugar 1kg", "SUG-1");
            add("p2", "s1", "Brown sugar", std::nullopt);
            add("p3", "s1", "Salt", "SLT-9");
            add("p4", "s2", "Sugar of another store", "SUG-2");
            // Percent sign, semicolon and quote all mean something in SQL or LIKE, so this row
            // shows whether typed text is taken literally.
            add("p5", "s1", "50% off; DROP TABLE", "X'1");
        }));
    }
    // Keeps the rows in the order the search gave them, which the tests compare; a missing name
    // becomes an empty string.
    std::vector<QString> names(const QString& query, int limit = 60, const std::string& store = "s1") {
        const auto rows = runTask(db_->read([&](SqlConnection& c) {
            return searchLocalTable(c, localProductSearchTable(), store, query, limit);
        }));
        std::vector<QString> out;
        for (const auto& row : rows) {
            out.push_back(row.at(0).value_or(QString()));
        }
        return out;
    }

    AppDatabaseOptions options_;
    TableRegistry registry_;
    AppDatabaseBase tables_;
    std::unique_ptr<AppDatabase> db_;
};

// Store s1 holds four of the five rows. "sugar" finds p1 and p2 there but not p4, which belongs to
// s2. "kg salt" finds nothing, though split into words it would fit both "Sugar 1kg" and "Salt".
TEST_F(LocalSearchQueryTest, MatchesNameOrSkuInAnyCaseWithinTheStore) {
    EXPECT_EQ(names("sugar"), (std::vector<QString>{"Brown sugar", "Sugar 1kg"})) << "in search-text order";
    EXPECT_EQ(names("SUG-1"), (std::vector<QString>{"Sugar 1kg"})) << "the SKU counts";
    EXPECT_EQ(names("sugar", 60, "s2"), (std::vector<QString>{"Sugar of another store"}));
    EXPECT_EQ(names("", 2).size(), 2u) << "an empty text lists the first rows up to the limit";
    EXPECT_EQ(names("kg salt"), std::vector<QString>{}) << "one substring, no word splitting";
}

TEST_F(LocalSearchQueryTest, TypedTextIsAValueNeverSql) {
    EXPECT_EQ(names("50% off; drop"), (std::vector<QString>{"50% off; DROP TABLE"}));
    EXPECT_EQ(names("x'1"), (std::vector<QString>{"50% off; DROP TABLE"}));
    // As a wildcard it would bring back all four rows of s1; only p5 contains the character
    // itself.
    EXPECT_EQ(names("%"), (std::vector<QString>{"50% off; DROP TABLE"})) << "% is a plain character";
    EXPECT_EQ(names("").size(), 4u) << "the table is still there";
}

TEST_F(LocalSearchQueryTest, EachKeystrokeReadsOnlyTheSearchIndex) {
    // A plan that reads the table itself would decode every product row on every keystroke.
    for (const LocalSearchTable* table :
         {&localProductSearchTable(), &localCustomerSearchTable(), &localSaleSearchTable()}) {
        const auto plan = runTask(db_->read([table](SqlConnection& c) {
            // EXPLAIN QUERY PLAN describes the statement without running it, so the customer and
            // sale tables need no rows.
            const std::string sql = "EXPLAIN QUERY PLAN " + table->searchStatement();
            SqlStatement statement = c.prepare(sql);
            // Store, search text and row limit, in the order of the statement's placeholders.
            statement.bindAll(std::string("s1"), std::string("su"), std::int64_t(60));
            std::string detail;
            while (statement.step()) {
                // The fourth column of each plan row is the readable description, the text
                // searched below.
                detail += statement.columnText(3) + "\n";
            }
            return detail;
        }));
        // A covering index holds every column the query needs, so the table's own rows are not
        // read.
        EXPECT_NE(plan.find(std::string("USING COVERING INDEX ") + std::string(table->index)),
                  std::string::npos)
            << plan;
        // SQLite names a temporary b-tree when it has to sort; its absence means that the rows
        // already leave the index in the wanted order.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << "no sort per keystroke:\n" << plan;
    }
}

}  // namespace
}  // namespace nelvo::db
