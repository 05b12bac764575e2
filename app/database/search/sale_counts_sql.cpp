#include "database/search/sale_counts_sql.h"

#include <stdexcept>

namespace nelvo::db {
namespace {

constexpr const char* kKeyColumns[SaleCountsTable::kMaxKeys] = {"key_1", "key_2", "key_3", "key_4"};

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

std::string kindOf(const SaleCountsTable& c) {
    return std::to_string(static_cast<int>(c.kind));
}

// The shared table's key columns, in its key's order.
std::vector<std::string> keyColumns() {
    std::vector<std::string> names{"store_id", "kind"};
    names.insert(names.end(), std::begin(kKeyColumns), std::end(kKeyColumns));
    return names;
}

// A sale row's values for the shared table's key columns: the kind's keys, the unused ones 0.
std::vector<std::string> keyValues(const SaleCountsTable& c, const std::string& row) {
    std::vector<std::string> values{c.store.value(row), kindOf(c)};
    for (std::size_t i = 0; i < SaleCountsTable::kMaxKeys; ++i) {
        values.push_back(i < c.keys.size() ? c.keys[i].value(row) : "0");
    }
    return values;
}

std::string sumOf(const SaleCountsTable& c, const std::string& row) {
    return c.sum ? c.sum->value(row) : "0";
}

std::string addRow(const SaleCountsTable& c, const std::string& row) {
    return std::string("INSERT INTO ") + kSaleCountsTable + " (" + joined(keyColumns(), ", ") +
           ", sale_count, total) VALUES (" + joined(keyValues(c, row), ", ") + ", 1, " + sumOf(c, row) +
           ") ON CONFLICT (" + joined(keyColumns(), ", ") +
           ") DO UPDATE SET sale_count = sale_count + 1, total = total + excluded.total;";
}

std::string takeRow(const SaleCountsTable& c, const std::string& row) {
    // Each value in parentheses: `=` binds as tightly as `IS NOT NULL` in SQLite.
    std::vector<std::string> matches;
    const std::vector<std::string> columns = keyColumns();
    const std::vector<std::string> values = keyValues(c, row);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        matches.push_back(columns[i] + " = (" + values[i] + ")");
    }
    const std::string where = " WHERE " + joined(matches, " AND ");
    return std::string("UPDATE ") + kSaleCountsTable + " SET sale_count = sale_count - 1, total = total - (" +
           sumOf(c, row) + ")" + where + "; DELETE FROM " + kSaleCountsTable + where +
           " AND sale_count <= 0;";
}

}  // namespace

IndexSet saleCountsIndexSet(const SaleCountsTable& c) {
    if (c.keys.size() > SaleCountsTable::kMaxKeys) {
        throw std::logic_error(c.setName + ": more keys than the sale counts hold");
    }
    const std::string trigger = "trg_" + c.view;
    const std::string triggersMissing =
        " WHERE NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = '" + trigger +
        "_insert')";
    IndexSet set{c.setName, {"pos_sale_entries"}, {}};
    // Untyped keys: each kind stores its own values as they are (texts, whole numbers).
    set.statements.push_back(
        std::string("CREATE TABLE IF NOT EXISTS ") + kSaleCountsTable +
        " (store_id TEXT NOT NULL, kind INTEGER NOT NULL, key_1 NOT NULL, key_2 NOT NULL, "
        "key_3 NOT NULL, key_4 NOT NULL, sale_count INTEGER NOT NULL, total INTEGER NOT "
        "NULL, PRIMARY KEY (" +
        joined(keyColumns(), ", ") + ")) WITHOUT ROWID");
    for (const char* event : {"_insert", "_update", "_delete"}) {
        set.statements.push_back("DROP TRIGGER IF EXISTS trg_" + c.legacyTable + event);
    }
    set.statements.push_back("DROP TABLE IF EXISTS " + c.legacyTable);
    std::vector<std::string> shown{"store_id"};
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        shown.push_back(std::string(kKeyColumns[i]) + " AS " + c.keys[i].name);
    }
    shown.push_back("sale_count");
    if (c.sum) {
        shown.push_back("total AS " + c.sum->name);
    }
    set.statements.push_back("CREATE VIEW IF NOT EXISTS " + c.view + " AS SELECT " + joined(shown, ", ") +
                             " FROM " + kSaleCountsTable + " WHERE kind = " + kindOf(c));
    // The insert trigger is made last: while it is missing the counts are made again, so an open
    // cut off part-way leaves no half-counted kind behind.
    set.statements.push_back(std::string("DELETE FROM ") + kSaleCountsTable + " WHERE kind = " + kindOf(c) +
                             " AND EXISTS (SELECT 1" + triggersMissing + ")");
    // Run at every open. Gated by a WHERE NOT EXISTS, SQLite tested it on each row of a scan, so
    // every open read every sale to insert nothing. A rowid bound that is NULL while the triggers
    // are there ends a rowid scan before its first row (NOT INDEXED keeps the planner on the rowid;
    // the count reads every row anyway).
    std::vector<std::string> groups;
    for (std::size_t i = 1; i <= 2 + SaleCountsTable::kMaxKeys; ++i) {
        groups.push_back(std::to_string(i));
    }
    set.statements.push_back(std::string("INSERT INTO ") + kSaleCountsTable + " (" +
                             joined(keyColumns(), ", ") + ", sale_count, total) SELECT " +
                             joined(keyValues(c, "s"), ", ") + ", COUNT(*), " +
                             (c.sum ? "SUM(" + c.sum->value("s") + ")" : std::string("0")) +
                             " FROM pos_sale_entries AS s NOT INDEXED WHERE s.rowid <= (SELECT "
                             "9223372036854775807" +
                             triggersMissing + ") GROUP BY " + joined(groups, ", "));
    std::vector<std::string> changed;
    for (const std::string& column : c.watchedColumns) {
        changed.push_back("OLD." + column + " IS NOT NEW." + column);
    }
    set.statements.push_back("CREATE TRIGGER IF NOT EXISTS " + trigger +
                             "_delete AFTER DELETE ON pos_sale_entries BEGIN " + takeRow(c, "OLD") + " END");
    set.statements.push_back("CREATE TRIGGER IF NOT EXISTS " + trigger + "_update AFTER UPDATE OF " +
                             joined(c.watchedColumns, ", ") + " ON pos_sale_entries WHEN " +
                             joined(changed, " OR ") + " BEGIN " + takeRow(c, "OLD") + " " +
                             addRow(c, "NEW") + " END");
    set.statements.push_back("CREATE TRIGGER IF NOT EXISTS " + trigger +
                             "_insert AFTER INSERT ON pos_sale_entries BEGIN " + addRow(c, "NEW") + " END");
    return set;
}

}  // namespace nelvo::db
