/*
 * Collects table definitions, upgrade steps and index sets, and hands them out in the order in
 * which they are to be applied. Registration only stores data; no SQL runs here. Lookups by name
 * are linear scans that return pointers into the registry's own storage, so a later addTable() can
 * invalidate them.
 */
#include "database/core/table_registry.h"

#include "database/core/app_schema_tables.h"

#include <algorithm>
#include <stdexcept>

namespace nelvo {

const ColumnAddition* TableEntry::findColumnAddition(std::string_view column) const {
    for (const ColumnAddition& addition : columnAdditions) {
        if (addition.column == column) {
            return &addition;
        }
    }
    return nullptr;
}

SchemaAction SchemaAction::createTable(std::string table) {
    SchemaAction action;
    action.kind = Kind::CreateTable;
    action.table = std::move(table);
    return action;
}

SchemaAction SchemaAction::addColumn(std::string table, std::string column) {
    SchemaAction action;
    action.kind = Kind::AddColumn;
    action.table = std::move(table);
    action.column = std::move(column);
    return action;
}

// `table` stays empty here, so requiredTables() reports just what the caller lists in
// `needsTables`.
SchemaAction SchemaAction::statement(std::string sql, std::vector<std::string> needsTables) {
    SchemaAction action;
    action.kind = Kind::Statement;
    action.sql = std::move(sql);
    action.needsTables = std::move(needsTables);
    return action;
}

SchemaAction SchemaAction::custom(std::string label, std::vector<std::string> needsTables,
                                  std::function<void(SqlConnection&)> run) {
    SchemaAction action;
    action.kind = Kind::Custom;
    action.label = std::move(label);
    action.needsTables = std::move(needsTables);
    action.run = std::move(run);
    return action;
}

// The action's own table comes first, then `needsTables`. Duplicates are kept: a table named in
// both places appears twice.
std::vector<std::string> SchemaAction::requiredTables() const {
    std::vector<std::string> tables;
    if (!table.empty()) {
        tables.push_back(table);
    }
    tables.insert(tables.end(), needsTables.begin(), needsTables.end());
    return tables;
}

void TableRegistry::addTable(TableEntry table) {
    // Names must be unique because find() stops at the first match, which would hide a second
    // entry.
    if (find(table.name) != nullptr) {
        throw std::logic_error("table " + table.name + " is registered twice");
    }
    tables_.push_back(std::move(table));
}

void TableRegistry::addUpgradeStep(UpgradeStep step) {
    steps_.push_back(std::move(step));
}

void TableRegistry::addIndexSet(IndexSet indexSet) {
    indexSets_.push_back(std::move(indexSet));
}

const TableEntry* TableRegistry::find(std::string_view name) const {
    for (const TableEntry& table : tables_) {
        if (table.name == name) {
            return &table;
        }
    }
    return nullptr;
}

std::vector<const TableEntry*> TableRegistry::tablesInCreationOrder() const {
    std::vector<const TableEntry*> ordered;
    ordered.reserve(tables_.size());
    const auto& order = appSchemaTableOrder();
    // Names without a registered table are skipped. With the order a, b and the tables c, b
    // registered, this pass gives b and the next one appends c.
    for (const std::string& name : order) {
        if (const TableEntry* table = find(name)) {
            ordered.push_back(table);
        }
    }
    for (const TableEntry& table : tables_) {
        if (std::find(order.begin(), order.end(), table.name) == order.end()) {
            ordered.push_back(&table);
        }
    }
    return ordered;
}

std::vector<UpgradeStep> TableRegistry::upgradeSteps() const {
    std::vector<UpgradeStep> steps = steps_;
    // The sort works on a copy and must be stable, so that steps sharing a threshold keep the
    // order they were added in. Thresholds 5, 3, 5 come out as 3, first 5, second 5.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const UpgradeStep& a, const UpgradeStep& b) { return a.threshold < b.threshold; });
    return steps;
}

std::vector<std::string> TableRegistry::unregisteredSchemaTables() const {
    std::vector<std::string> missing;
    for (const std::string& name : appSchemaTableOrder()) {
        if (find(name) == nullptr) {
            missing.push_back(name);
        }
    }
    return missing;
}

TableRegistry& TableRegistry::global() {
    // Built on the first call, so registration objects in other source files can use it during
    // static initialization, whatever order those files are initialized in.
    static TableRegistry registry;
    return registry;
}

}  // namespace nelvo
