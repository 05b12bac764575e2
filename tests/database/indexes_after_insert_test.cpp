#include "database/staging/indexes_after_insert.h"

#include "database/core/sql_statement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo {
namespace {

// A table with a text key, a plain, an expression and a partial index, as the catalogue's tables
// have them.
SqlConnection tableWithIndexes() {
    SqlConnection connection(QStringLiteral(":memory:"));
    connection.exec(
        "CREATE TABLE items (id TEXT NOT NULL, store TEXT NOT NULL, name TEXT, PRIMARY KEY (id))");
    connection.exec("CREATE INDEX items_store_name ON items (store, name, id)");
    connection.exec("CREATE INDEX items_lower ON items (store, lower(name))");
    connection.exec("CREATE INDEX items_unnamed ON items (store) WHERE name IS NULL");
    return connection;
}

std::vector<std::string> indexesOf(SqlConnection& connection) {
    std::vector<std::string> indexes;
    SqlStatement list = connection.prepare(
        "SELECT name || ': ' || coalesce(sql, '(key)') FROM sqlite_master WHERE type = 'index' ORDER BY "
        "name");
    while (list.step()) {
        indexes.push_back(list.columnText(0));
    }
    return indexes;
}

void insertItems(SqlConnection& connection, int count) {
    SqlStatement insert = connection.prepare("INSERT INTO items VALUES (?, 'store-1', ?)");
    for (int i = 0; i < count; ++i) {
        // Names in no order the indexes follow; every tenth without a name.
        const std::string name = "Item " + std::to_string((i * 7919) % count);
        insert.bindAll("id-" + std::to_string(i), i % 10 == 0 ? std::optional<std::string>() : name);
        insert.run();
        insert.reset();
    }
}

TEST(IndexesAfterInsertTest, AnEmptyTableGetsItsIndexesBackAsTheyWereWithEveryRowInThem) {
    SqlConnection connection = tableWithIndexes();
    const std::vector<std::string> before = indexesOf(connection);

    connection.begin();
    db::IndexesAfterInsert indexes(connection, "items");
    EXPECT_EQ(indexes.dropped(), 3u);
    EXPECT_EQ(indexesOf(connection), std::vector<std::string>{"sqlite_autoindex_items_1: (key)"});
    insertItems(connection, 3000);
    indexes.makeAgain();
    indexes.makeAgain();
    connection.commit();

    EXPECT_EQ(indexesOf(connection), before);
    EXPECT_EQ(connection.queryValue<std::string>("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(
        connection.queryValue<std::int64_t>(
            "SELECT count(*) FROM items INDEXED BY items_unnamed WHERE store = 'store-1' AND name IS NULL"),
        300);
    EXPECT_EQ(connection.queryValue<std::string>("SELECT id FROM items INDEXED BY items_lower WHERE store = "
                                                 "'store-1' AND lower(name) = 'item 1919'"),
              "id-1");
}

TEST(IndexesAfterInsertTest, ATableThatHoldsRowsKeepsItsIndexes) {
    SqlConnection connection = tableWithIndexes();
    insertItems(connection, 1);
    const std::vector<std::string> before = indexesOf(connection);
    connection.begin();
    db::IndexesAfterInsert indexes(connection, "items");
    EXPECT_EQ(indexes.dropped(), 0u);
    EXPECT_EQ(indexesOf(connection), before);
    connection.rollback();
}

// Between the drop and the make, nothing is committed: a write that stops there gives the indexes
// back with its rollback, and outside a transaction nothing is dropped at all.
TEST(IndexesAfterInsertTest, AWriteStoppedBeforeTheIndexesAreMadeAgainLosesNone) {
    SqlConnection connection = tableWithIndexes();
    const std::vector<std::string> before = indexesOf(connection);

    connection.begin();
    {
        db::IndexesAfterInsert indexes(connection, "items");
        insertItems(connection, 50);
    }
    connection.rollback();
    EXPECT_EQ(indexesOf(connection), before);

    EXPECT_THROW(db::IndexesAfterInsert(connection, "items"), std::logic_error);
    EXPECT_EQ(indexesOf(connection), before);
}

// A unique index made after the rows refuses them as the index kept up row by row would have.
TEST(IndexesAfterInsertTest, RowsThatBreakAUniqueIndexFailItsMaking) {
    SqlConnection connection = tableWithIndexes();
    connection.exec("CREATE UNIQUE INDEX items_unique_name ON items (store, name)");
    connection.begin();
    db::IndexesAfterInsert indexes(connection, "items");
    connection.exec("INSERT INTO items VALUES ('a', 'store-1', 'Tea'), ('b', 'store-1', 'Tea')");
    EXPECT_ANY_THROW(indexes.makeAgain());
    connection.rollback();
    EXPECT_EQ(connection.queryValue<std::int64_t>("SELECT count(*) FROM items"), 0);
}

}  // namespace
}  // namespace nelvo
