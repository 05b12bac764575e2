#include "database/search/sale_counts_sql.h"

namespace nelvo::db {
namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

std::vector<std::string> keyNames(const SaleCountsTable& c) {
    std::vector<std::string> names;
    for (const SaleCountsTable::Column& key : c.keys) {
        names.push_back(key.name);
    }
    return names;
}

std::vector<std::string> keyValues(const SaleCountsTable& c, const std::string& row) {
    std::vector<std::string> values;
    for (const SaleCountsTable::Column& key : c.keys) {
        values.push_back(key.value(row));
    }
    return values;
}

// The columns a count row is written with, in the table's order.
std::string countColumns(const SaleCountsTable& c) {
    return "(" + joined(keyNames(c), ", ") + ", sale_count" + (c.sum ? ", " + c.sum->name : "") + ")";
}

std::string addRow(const SaleCountsTable& c, const std::string& row) {
    std::string text = "INSERT INTO " + c.table + " " + countColumns(c) + " VALUES (" +
                       joined(keyValues(c, row), ", ") + ", 1" + (c.sum ? ", " + c.sum->value(row) : "") +
                       ") ON CONFLICT (" + joined(keyNames(c), ", ") +
                       ") DO UPDATE SET sale_count = sale_count + 1";
    if (c.sum) {
        text += ", " + c.sum->name + " = " + c.sum->name + " + excluded." + c.sum->name;
    }
    return text + ";";
}

std::string takeRow(const SaleCountsTable& c, const std::string& row) {
    // Each value in parentheses: `=` binds as tightly as `IS NOT NULL` in SQLite.
    std::vector<std::string> matches;
    for (const SaleCountsTable::Column& key : c.keys) {
        matches.push_back(key.name + " = (" + key.value(row) + ")");
    }
    const std::string where = " WHERE " + joined(matches, " AND ");
    std::string text = "UPDATE " + c.table + " SET sale_count = sale_count - 1";
    if (c.sum) {
        text += ", " + c.sum->name + " = " + c.sum->name + " - (" + c.sum->value(row) + ")";
    }
    return text + where + "; DELETE FROM " + c.table + where + " AND sale_count <= 0;";
}

}  // namespace

IndexSet saleCountsIndexSet(const SaleCountsTable& c) {
    const std::string triggersMissing =
        " WHERE NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'trg_" + c.table +
        "_insert')";
    IndexSet set{c.setName, {"pos_sale_entries"}, {}};
    set.statements.push_back("CREATE TABLE IF NOT EXISTS " + c.table + " (" + c.columnDefinitions +
                             ", sale_count INTEGER NOT NULL" +
                             (c.sum ? ", " + c.sum->name + " INTEGER NOT NULL" : "") + ", PRIMARY KEY (" +
                             joined(keyNames(c), ", ") + ")) WITHOUT ROWID");
    // The insert trigger is made last: while it is missing the counts are made again, so an open
    // cut off part-way leaves no half-counted table behind.
    set.statements.push_back("DELETE FROM " + c.table + triggersMissing);
    // Run at every open. Gated by a WHERE NOT EXISTS, SQLite tested it on each row of a scan, so
    // every open read every sale to insert nothing. A rowid bound that is NULL while the triggers
    // are there ends a rowid scan before its first row (NOT INDEXED keeps the planner on the rowid;
    // the count reads every row anyway).
    std::vector<std::string> groups;
    for (std::size_t i = 1; i <= c.keys.size(); ++i) {
        groups.push_back(std::to_string(i));
    }
    set.statements.push_back("INSERT INTO " + c.table + " " + countColumns(c) + " SELECT " +
                             joined(keyValues(c, "s"), ", ") + ", COUNT(*)" +
                             (c.sum ? ", SUM(" + c.sum->value("s") + ")" : "") +
                             " FROM pos_sale_entries AS s NOT INDEXED WHERE s.rowid <= (SELECT "
                             "9223372036854775807" +
                             triggersMissing + ") GROUP BY " + joined(groups, ", "));
    std::vector<std::string> changed;
    for (const std::string& column : c.watchedColumns) {
        changed.push_back("OLD." + column + " IS NOT NEW." + column);
    }
    set.statements.push_back("CREATE TRIGGER IF NOT EXISTS trg_" + c.table +
                             "_delete AFTER DELETE ON pos_sale_entries BEGIN " + takeRow(c, "OLD") + " END");
    set.statements.push_back("CREATE TRIGGER IF NOT EXISTS trg_" + c.table + "_update AFTER UPDATE OF " +
                             joined(c.watchedColumns, ", ") + " ON pos_sale_entries WHEN " +
                             joined(changed, " OR ") + " BEGIN " + takeRow(c, "OLD") + " " +
                             addRow(c, "NEW") + " END");
    set.statements.push_back("CREATE TRIGGER IF NOT EXISTS trg_" + c.table +
                             "_insert AFTER INSERT ON pos_sale_entries BEGIN " + addRow(c, "NEW") + " END");
    return set;
}

}  // namespace nelvo::db
