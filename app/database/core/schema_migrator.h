#pragma once

#include "database/core/table_registry.h"

#include <string>
#include <vector>

namespace nelvo {

class SqlConnection;

// Brings a file to the application's schema: creates a new one (every registered table in the
// schema's order), upgrades an older one (the core's steps and the families' steps by threshold,
// then the index sets), and runs what every open needs (busy timeout, WAL, index sets).
//
// Steps and index sets name tables; one that names a table no family has registered yet is left
// out and listed in skipped(), and logged, so a partly built schema stays visible. Every open
// creates the registered tables the file lacks, whatever its version; an index set whose table the
// file still lacks is left out and listed too, rather than failing the open.
class SchemaMigrator {
public:
    explicit SchemaMigrator(const TableRegistry& registry);

    // Create or upgrade, as the stored user_version asks, in one transaction: a crash or an error
    // leaves the file as it was. A file newer than this build keeps its version.
    void migrate(SqlConnection& connection);
    // On every open, after migrate.
    void beforeOpen(SqlConnection& connection);

    // What was left out because its tables are not registered, in the order met.
    const std::vector<std::string>& skipped() const { return skipped_; }

private:
    void create(SqlConnection& connection);
    void upgrade(SqlConnection& connection, int storedVersion);
    void apply(SqlConnection& connection, int threshold, const SchemaAction& action);
    void ensureTables(SqlConnection& connection);
    void ensureIndexes(SqlConnection& connection);
    bool inFile(SqlConnection& connection, const IndexSet& set);
    bool registered(const std::vector<std::string>& tables, const std::string& what);
    void reportSkipped(const char* event, std::size_t from);

    const TableRegistry& registry_;
    std::vector<std::string> skipped_;
};

}  // namespace nelvo
