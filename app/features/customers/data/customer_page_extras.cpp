/*
 * Maps each customer id of one store to its credit limit and tax number in a single pass over the
 * query's rows. The work runs inside the database's read job.
 */
#include "features/customers/data/customer_page_extras.h"

#include "database/core/app_database.h"
#include "database/core/sql_statement.h"
#include "database/schema/money_column.h"

#include <QString>

namespace nelvo {

QCoro::Task<CustomerPageExtras> readCustomerPageExtras(std::shared_ptr<AppDatabase> database,
                                                       std::string storeId) {
    // Capturing storeId by reference works because it lives in this coroutine's frame, which stays
    // until the awaited read is done.
    co_return co_await database->read([&](SqlConnection& connection) {
        // CASE keeps json_extract away from a payload that is not JSON: it would fail the read.
        SqlStatement statement = connection.prepare(
            "SELECT id, credit_limit, CASE WHEN json_valid(payload_json) THEN "
            "json_extract(payload_json, '$.metadata.tin') END FROM pos_customer_entries WHERE store_id = ?1");
        statement.bind(1, storeId);
        CustomerPageExtras extras;
        while (statement.step()) {
            CustomerPageExtra extra;
            extra.creditLimitMinor = db::moneyMinorFromColumn(statement.columnDouble(1));
            // Null here means the payload is not JSON or holds no tin; the customer still gets an
            // entry, with its limit alone.
            if (!statement.isNull(2)) {
                const QString tin = QString::fromStdString(statement.columnText(2)).trimmed();
                if (!tin.isEmpty()) {
                    extra.tin = tin.toStdString();
                }
            }
            extras.emplace(statement.columnText(0), std::move(extra));
        }
        return extras;
    });
}

}  // namespace nelvo
