/*
 * Binds values to consecutive parameters from firstIndex on, so an update's condition values
 * follow its column values.
 */
#include "database/schema/table.h"

namespace nelvo::db::detail {

void bindParams(SqlStatement& statement, const std::vector<SqlValue>& params, int firstIndex) {
    int index = firstIndex;
    for (const SqlValue& value : params) {
        statement.bindValue(index++, value);
    }
}

}  // namespace nelvo::db::detail
