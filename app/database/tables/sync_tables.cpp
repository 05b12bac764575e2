/*
 * Builds the CREATE TABLE statements of the sync tables and offers them for registration. Each
 * public table function passes its column list and key to table(), which joins the text that
 * definition() gives for each column. registerTables() adds the four results to a registry, and a
 * static registration object hands that function over at load. The column lists repeat what the
 * row templates of these tables declare, so names, nullability and defaults must match there.
 */
#include "database/tables/sync_tables.h"

#include <string>
#include <vector>

namespace nelvo::sync_tables {

namespace {

// One column as the table statement writes it: quoted name, type, nullability, default.
struct Column {
    const char* name;
    const char* type;
    bool nullable;
    // SQL text pasted in as it stands, so text values carry their own single quotes: "'pending'"
    // but "2". Null means no DEFAULT clause.
    const char* defaultLiteral = nullptr;
};

// For example, {"priority", kInteger, false, "2"} becomes "priority" INTEGER NOT NULL DEFAULT 2.
// The quotes let a column share a word with SQL, as trigger does.
std::string definition(const Column& column) {
    std::string text =
        std::string("\"") + column.name + "\" " + column.type + (column.nullable ? " NULL" : " NOT NULL");
    if (column.defaultLiteral != nullptr) {
        text += std::string(" DEFAULT ") + column.defaultLiteral;
    }
    return text;
}

TableEntry table(const char* name, const std::vector<Column>& columns, const char* key) {
    // IF NOT EXISTS leaves a table that is already there untouched, so editing a column list does
    // not alter existing databases.
    std::string statement = std::string("CREATE TABLE IF NOT EXISTS \"") + name + "\" (";
    for (const Column& column : columns) {
        // Each column can end in a comma because the PRIMARY KEY clause always follows.
        statement += definition(column) + ", ";
    }
    statement += std::string("PRIMARY KEY (\"") + key + "\"));";
    return TableEntry{name, statement, {}};
}

constexpr char kText[] = "TEXT";
constexpr char kInteger[] = "INTEGER";

// Built during static initialisation, so it takes effect only in a program that links this file
// in.
const TableFamilyRegistration registration{&registerTables};

}  // namespace

// Nullable columns here are the optional members of SyncOutboxColumns; reading a null into a plain
// member would have no value to give.
TableEntry outboxTable() {
    return table(kOutbox,
                 {
                     {"id", kText, false},
                     {"business_id", kText, true},
                     {"branch_id", kText, true},
                     {"device_id", kText, true},
                     {"aggregate_type", kText, false},
                     {"aggregate_id", kText, false},
                     {"event_type", kText, false},
                     {"operation", kText, false},
                     {"payload_json", kText, false},
                     {"payload_hash", kText, true},
                     {"priority", kInteger, false, "2"},
                     {"status", kText, false, "'pending'"},
                     {"attempt_count", kInteger, false, "0"},
                     {"max_attempts", kInteger, false, "8"},
                     {"created_at", kInteger, false},
                     {"available_at", kInteger, false},
                     {"started_at", kInteger, true},
                     {"completed_at", kInteger, true},
                     {"failed_at", kInteger, true},
                     {"last_error_code", kText, true},
                     {"last_error_message", kText, true},
                     {"idempotency_key", kText, false},
                     {"correlation_id", kText, true},
                     {"batch_id", kText, true},
                     {"local_version", kInteger, false, "1"},
                     {"server_version", kInteger, true},
                     {"metadata_json", kText, false, "'{}'"},
                 },
                 "id");
}

// finished_at and error_message are nullable, so a row can be written when the pass starts.
TableEntry sessionTable() {
    return table(kSessions,
                 {
                     {"id", kText, false},
                     {"started_at", kInteger, false},
                     {"finished_at", kInteger, true},
                     {"trigger", kText, false},
                     {"mode", kText, false},
                     {"result", kText, false, "'running'"},
                     {"uploaded_count", kInteger, false, "0"},
                     {"downloaded_count", kInteger, false, "0"},
                     {"failed_count", kInteger, false, "0"},
                     {"conflict_count", kInteger, false, "0"},
                     {"bytes_sent", kInteger, false, "0"},
                     {"bytes_received", kInteger, false, "0"},
                     {"error_message", kText, true},
                 },
                 "id");
}

// No column has a default or allows null, so an insert must give all five values.
TableEntry failureTable() {
    return table(kFailures,
                 {
                     {"id", kText, false},
                     {"resource", kText, false},
                     {"reason", kText, false},
                     {"payload_json", kText, false},
                     {"failed_at", kInteger, false},
                 },
                 "id");
}

// Keyed by resource instead of an id, so a resource has at most one cursor. A null time allows a
// row that has no cursor time.
TableEntry cursorTable() {
    return table(kCursors,
                 {
                     {"resource", kText, false},
                     {"last_synced_at", kInteger, true},
                     {"metadata_json", kText, false, "'{}'"},
                 },
                 "resource");
}

void registerTables(TableRegistry& registry) {
    registry.addTable(outboxTable());
    registry.addTable(sessionTable());
    registry.addTable(failureTable());
    registry.addTable(cursorTable());
}

}  // namespace nelvo::sync_tables
