#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

class SqlConnection;

// A column that a later schema version added to an existing table.
struct ColumnAddition {
    std::string column;     // SQL name of the column
    std::string statement;  // "ALTER TABLE <table> ADD COLUMN <column definition>"
};

// One table as the schema creates it. The typed table layer produces these from its descriptors.
struct TableEntry {
    std::string name;             // SQL name, e.g. "sync_outbox_entries"
    std::string createStatement;  // the whole CREATE TABLE statement ("CREATE TABLE IF NOT EXISTS ...")
    std::vector<ColumnAddition> columnAdditions;

    const ColumnAddition* findColumnAddition(std::string_view column) const;
};

// One action of an upgrade step. Steps are data: they name tables and columns, and the database
// looks the statements up in the registry when it runs them.
struct SchemaAction {
    enum class Kind {
        CreateTable,  // run the table's createStatement
        AddColumn,    // run the table's ColumnAddition for `column`
        Statement,    // run `sql` as it stands (fixed text, no values)
        Custom,       // call `run`
    };

    Kind kind = Kind::Statement;
    std::string table;                        // CreateTable, AddColumn
    std::string column;                       // AddColumn
    std::string sql;                          // Statement
    std::function<void(SqlConnection&)> run;  // Custom
    std::string label;                        // Custom: what it does, for reports
    // Tables the action reads or writes besides `table`; the action is left out (and reported)
    // while one of them is not registered.
    std::vector<std::string> needsTables;

    static SchemaAction createTable(std::string table);
    static SchemaAction addColumn(std::string table, std::string column);
    static SchemaAction statement(std::string sql, std::vector<std::string> needsTables = {});
    static SchemaAction custom(std::string label, std::vector<std::string> needsTables,
                               std::function<void(SqlConnection&)> run);

    // Every registered table the action depends on.
    std::vector<std::string> requiredTables() const;
};

// Runs when the stored schema version is below `threshold`; steps run in ascending threshold.
struct UpgradeStep {
    int threshold = 0;
    std::vector<SchemaAction> actions;
};

// Indexes ensured after every upgrade and before every open ("CREATE INDEX IF NOT EXISTS ...").
struct IndexSet {
    std::string name;
    std::vector<std::string> tables;      // tables the statements index
    std::vector<std::string> statements;  // run in this order; a failing one fails the set
};

// What the table families contribute to the schema: their tables (created on a new file in the
// schema's table order), upgrade steps and index sets beyond the core's own.
class TableRegistry {
public:
    // Throws std::logic_error when a table of that name is already registered.
    void addTable(TableEntry table);
    // Steps with the same threshold as an earlier one run after it, in the order added.
    void addUpgradeStep(UpgradeStep step);
    void addIndexSet(IndexSet indexSet);

    const TableEntry* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // The schema's tables in creation order (appSchemaTableOrder), then any other registered
    // table in the order registered.
    std::vector<const TableEntry*> tablesInCreationOrder() const;
    // Sorted by threshold, stable.
    std::vector<UpgradeStep> upgradeSteps() const;
    const std::vector<IndexSet>& indexSets() const { return indexSets_; }

    // Tables of the schema's table list that no family has registered yet.
    std::vector<std::string> unregisteredSchemaTables() const;

    // The registry of the application, filled by TableFamilyRegistration objects at load time.
    static TableRegistry& global();

private:
    std::vector<TableEntry> tables_;
    std::vector<UpgradeStep> steps_;
    std::vector<IndexSet> indexSets_;
};

// Registers a table family into the global registry when the module loads:
//   static const TableFamilyRegistration registration{[](TableRegistry& r) { r.addTable(...); }};
class TableFamilyRegistration {
public:
    explicit TableFamilyRegistration(const std::function<void(TableRegistry&)>& registerFamily) {
        registerFamily(TableRegistry::global());
    }
};

}  // namespace nelvo
