#pragma once

#include "database/schema/schema_names.h"
#include "database/schema/table_schema.h"

#include <string>

namespace nelvo::db {

// A column as one table instance refers to it: qualified by the instance's alias when it has one,
// else by the table's SQL name.
class ColumnDescriptor {
public:
    ColumnDescriptor(const ColumnSchema& schema, std::string tableName)
        : schema_(&schema), tableName_(std::move(tableName)) {}

    const ColumnSchema& schema() const { return *schema_; }
    const std::string& sqlName() const { return schema_->sqlName; }
    const std::string& fieldName() const { return schema_->fieldName; }
    const std::string& tableName() const { return tableName_; }
    ValueKind kind() const { return schema_->kind; }
    bool nullable() const { return schema_->nullable; }
    const std::optional<std::string>& defaultSql() const { return schema_->defaultSql; }
    const std::optional<std::string>& check() const { return schema_->check; }
    // "table"."column"
    std::string qualifiedSql() const {
        return quoteIdentifier(tableName_) + "." + quoteIdentifier(sqlName());
    }

private:
    const ColumnSchema* schema_;
    std::string tableName_;
};

}  // namespace nelvo::db
