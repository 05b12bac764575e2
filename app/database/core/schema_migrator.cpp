/*
 * Brings a database file to the current schema version and fills in what it lacks. migrate creates
 * or upgrades inside one transaction, driven by the file's user_version; beforeOpen then sets the
 * connection up and adds missing tables and indexes whatever the version. Both take their parts
 * from the registry and app_schema. A part whose table is not registered is noted in skipped_ and
 * passed over, not treated as an error, and reportSkipped logs the notes at the end.
 */
#include "database/core/schema_migrator.h"

#include "core/logging/nelvo_logger.h"
#include "database/core/app_schema.h"
#include "database/core/sql_connection.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("AppDatabase");
    return instance;
}

bool columnExists(SqlConnection& connection, const std::string& table, const std::string& column) {
    return connection
               .queryValue<std::int64_t>("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?", table,
                                         column)
               .value_or(0) > 0;
}

bool tableExists(SqlConnection& connection, const std::string& table) {
    return connection
               .queryValue<std::int64_t>(
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", table)
               .value_or(0) > 0;
}

}  // namespace

SchemaMigrator::SchemaMigrator(const TableRegistry& registry) : registry_(registry) {}

// A stored version of 0 is what SQLite gives a new file and leads to create; other versions that
// differ from the current one lead to upgrade.
void SchemaMigrator::migrate(SqlConnection& connection) {
    const int stored = connection.userVersion();
    if (stored == app_schema::kVersion) {
        return;
    }
    skipped_.clear();
    // The version number is written in the same transaction as the schema, so a failure leaves the
    // old number with the old schema and the next open can start over.
    connection.transaction([&] {
        if (stored == 0) {
            create(connection);
        } else {
            upgrade(connection, stored);
        }
        // A file with a higher version than this build keeps its number; lowering it would make
        // steps it has already had run again.
        if (stored < app_schema::kVersion) {
            connection.setUserVersion(app_schema::kVersion);
        }
    });
    reportSkipped("database.schema_parts_not_registered", 0);
}

// Makes tables only. Index sets are left to ensureIndexes, which beforeOpen calls.
void SchemaMigrator::create(SqlConnection& connection) {
    for (const TableEntry* table : registry_.tablesInCreationOrder()) {
        connection.exec(table->createStatement);
    }
    for (const std::string& missing : registry_.unregisteredSchemaTables()) {
        skipped_.push_back("create " + missing);
    }
}

void SchemaMigrator::upgrade(SqlConnection& connection, int storedVersion) {
    // First, so that a column step finds its table even in a file that lost it.
    ensureTables(connection);
    std::vector<UpgradeStep> steps = app_schema::upgradeSteps();
    for (UpgradeStep& step : registry_.upgradeSteps()) {
        steps.push_back(std::move(step));
    }
    // Steps with the same threshold keep their order, those of app_schema before those of the
    // registry. From stored version 5, thresholds 4 and 5 are passed over and 6 and 7 run in turn.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const UpgradeStep& a, const UpgradeStep& b) { return a.threshold < b.threshold; });
    for (const UpgradeStep& step : steps) {
        if (step.threshold <= storedVersion) {
            continue;
        }
        for (const SchemaAction& action : step.actions) {
            apply(connection, step.threshold, action);
        }
    }
    ensureIndexes(connection);
}

void SchemaMigrator::apply(SqlConnection& connection, int threshold, const SchemaAction& action) {
    const std::string prefix = "step " + std::to_string(threshold) + ": ";
    switch (action.kind) {
        case SchemaAction::Kind::CreateTable: {
            const TableEntry* table = registry_.find(action.table);
            if (table == nullptr) {
                skipped_.push_back(prefix + "create " + action.table);
                return;
            }
            // ensureTables has run before the steps, so this statement has to tolerate a table
            // that is already there.
            connection.exec(table->createStatement);
            return;
        }
        case SchemaAction::Kind::AddColumn: {
            const TableEntry* table = registry_.find(action.table);
            const ColumnAddition* addition =
                table != nullptr ? table->findColumnAddition(action.column) : nullptr;
            if (addition == nullptr) {
                skipped_.push_back(prefix + "add " + action.table + "." + action.column);
                return;
            }
            // A table created by an earlier step of this same upgrade already has its current columns.
            if (!columnExists(connection, action.table, action.column)) {
                connection.exec(addition->statement);
            }
            return;
        }
        case SchemaAction::Kind::Statement:
            // The statement runs only if all the tables it needs are registered; otherwise
            // registered() has already noted it.
            if (registered(action.requiredTables(), prefix + action.sql)) {
                connection.exec(action.sql);
            }
            return;
        case SchemaAction::Kind::Custom:
            if (registered(action.requiredTables(), prefix + action.label)) {
                action.run(connection);
            }
            return;
    }
}

void SchemaMigrator::beforeOpen(SqlConnection& connection) {
    connection.exec("PRAGMA busy_timeout = 30000");
    // SQLite cannot switch to WAL inside a transaction, so this comes before ensureTables opens
    // one.
    connection.prepare("PRAGMA journal_mode = WAL").step();
    // Notes from migrate may still be in the list and were reported there; only those added from
    // here on belong to this report.
    const std::size_t before = skipped_.size();
    ensureTables(connection);
    ensureIndexes(connection);
    reportSkipped("database.index_sets_not_registered", before);
}

// Tables registered after a file reached its version (a family built later) are created by no
// step that file will still run; every open creates what the file lacks.
void SchemaMigrator::ensureTables(SqlConnection& connection) {
    std::vector<const TableEntry*> missing;
    for (const TableEntry* table : registry_.tablesInCreationOrder()) {
        if (!tableExists(connection, table->name)) {
            missing.push_back(table);
        }
    }
    if (missing.empty()) {
        return;
    }
    Json names = Json::array();
    // The missing tables appear together or not at all. During an upgrade this runs inside
    // migrate's transaction.
    connection.transaction([&] {
        for (const TableEntry* table : missing) {
            connection.exec(table->createStatement);
            names.push_back(table->name);
        }
    });
    logger().info("database.missing_tables_created", Json{{"tables", names}});
}

// Runs at each open, so the index statements must bear being repeated on a file that already has
// the indexes.
void SchemaMigrator::ensureIndexes(SqlConnection& connection) {
    std::vector<IndexSet> sets = app_schema::indexSets();
    sets.insert(sets.end(), registry_.indexSets().begin(), registry_.indexSets().end());
    for (const IndexSet& set : sets) {
        // The registry is asked first, so a set it cannot serve is noted once and the file is not
        // searched for its tables.
        if (!registered(set.tables, set.name) || !inFile(connection, set)) {
            continue;
        }
        for (const std::string& statement : set.statements) {
            connection.exec(statement);
        }
    }
}

// Gives true if all tables are registered; otherwise it adds one note naming those that are not,
// such as "step 7: create x (needs a b)".
bool SchemaMigrator::registered(const std::vector<std::string>& tables, const std::string& what) {
    std::vector<std::string> missing;
    for (const std::string& table : tables) {
        if (!registry_.contains(table)) {
            missing.push_back(table);
        }
    }
    if (missing.empty()) {
        return true;
    }
    std::string text = what + " (needs";
    for (const std::string& table : missing) {
        text += " " + table;
    }
    skipped_.push_back(text + ")");
    return false;
}

// A table can be registered and still be absent from this file; creating an index on it would fail
// the open, so the set is noted and skipped.
bool SchemaMigrator::inFile(SqlConnection& connection, const IndexSet& set) {
    std::string lacking;
    for (const std::string& table : set.tables) {
        if (!tableExists(connection, table)) {
            lacking += " " + table;
        }
    }
    if (lacking.empty()) {
        return true;
    }
    skipped_.push_back(set.name + " (file lacks" + lacking + ")");
    return false;
}

// Logs the notes from index `from` onwards; nothing new means no log line.
void SchemaMigrator::reportSkipped(const char* event, std::size_t from) {
    if (skipped_.size() <= from) {
        return;
    }
    Json parts = Json::array();
    for (std::size_t i = from; i < skipped_.size(); ++i) {
        parts.push_back(skipped_[i]);
    }
    // A build that lacks parts lacks them in every database it opens (a benchmark opens thousands):
    // the same report is worth one line per process.
    static std::mutex reportedMutex;
    static std::set<std::string> reported;
    {
        std::lock_guard lock(reportedMutex);
        // The event and the full list form the key, so a different list is still logged. The lock
        // ends before the logger is called.
        if (!reported.insert(std::string(event) + parts.dump()).second) {
            return;
        }
    }
    logger().warning(event, Json{{"parts", parts}});
}

}  // namespace nelvo
