#include "features/branches/data/branch_stock_totals_source.h"

#include "database/core/app_database.h"
#include "database/schema/table_change_notifier.h"

namespace nelvo {

BranchStockTotalsSource::BranchStockTotalsSource(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)), notifier_(std::make_unique<db::TableChangeNotifier>(*database_)) {}

BranchStockTotalsSource::~BranchStockTotalsSource() = default;

BranchStockTotalsSource::Totals BranchStockTotalsSource::readTotals(SqlConnection& connection,
                                                                    const std::string& storeId) {
    // The value lives only in the stored stock object; a text value counts as its number, any
    // other as 0, as the stock list reads it.
    SqlStatement statement = connection.prepare(
        "SELECT branch_id, "
        "TOTAL(CAST(json_extract(payload_json, '$.inventory_value') AS REAL)), "
        "TOTAL(on_hand_quantity), "
        "SUM(CASE WHEN status IN ('low', 'critical', 'out_of_stock') THEN 1 ELSE 0 END), "
        "COUNT(DISTINCT store_product_id) "
        "FROM inventory_snapshot_entries WHERE store_id = ?1 GROUP BY branch_id");
    statement.bind(1, storeId);
    Totals totals;
    while (statement.step()) {
        BranchStockTotals row;
        row.branchId = statement.columnText(0);
        row.inventoryValue = statement.columnDouble(1);
        row.onHandQuantity = statement.columnDouble(2);
        row.lowStockCount = statement.columnInt64(3);
        row.productCount = statement.columnInt64(4);
        totals.push_back(std::move(row));
    }
    return totals;
}

std::unique_ptr<BranchStockTotalsSource::Watch> BranchStockTotalsSource::watchTotals(
    std::string storeId, std::function<void(const Totals&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    auto query = [database = database_, storeId]() -> QCoro::Task<Totals> {
        QCoro::Task<Totals> reading =
            database->read([storeId](SqlConnection& connection) { return readTotals(connection, storeId); });
        co_return co_await std::move(reading);
    };
    return std::make_unique<Watch>(*notifier_, std::vector<std::string>{"inventory_snapshot_entries"},
                                   std::move(query), std::move(onData), std::move(onError));
}

}  // namespace nelvo
