#include "features/branches/data/branch_stock_totals_source.h"

#include "database/core/app_database.h"
#include "database/schema/table_change_notifier.h"

namespace nelvo {

BranchStockTotalsSource::BranchStockTotalsSource(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)), notifier_(std::make_unique<db::TableChangeNotifier>(*database_)) {}

BranchStockTotalsSource::~BranchStockTotalsSource() = default;

const char* BranchStockTotalsSource::totalsQuery() {
    // The rows come from idx_inventory_snapshot_branch_totals in its order (the expressions are
    // the index's own, so the stored stock objects are never read). The value lives only in the
    // stored stock object; a text value counts as its number, any other as 0.
    return "SELECT branch_id, store_product_id, (status IN ('low', 'critical', 'out_of_stock')), "
           "on_hand_quantity, CAST(json_extract(payload_json, '$.inventory_value') AS REAL) "
           "FROM inventory_snapshot_entries WHERE store_id = ?1 ORDER BY branch_id, store_product_id";
}

BranchStockTotalsSource::Totals BranchStockTotalsSource::readTotals(SqlConnection& connection,
                                                                    const std::string& storeId) {
    // The distinct products are counted as the product id changes within a branch, in the one
    // pass, where COUNT(DISTINCT) would build a temporary tree of every row.
    SqlStatement statement = connection.prepare(totalsQuery());
    statement.bind(1, storeId);
    Totals totals;
    std::string product;
    while (statement.step()) {
        std::string branch = statement.columnText(0);
        if (totals.empty() || totals.back().branchId != branch) {
            totals.push_back(BranchStockTotals{.branchId = std::move(branch)});
            product.clear();
        }
        BranchStockTotals& row = totals.back();
        std::string rowProduct = statement.columnText(1);
        if (row.productCount == 0 || rowProduct != product) {
            ++row.productCount;
            product = std::move(rowProduct);
        }
        row.lowStockCount += statement.columnInt64(2);
        row.onHandQuantity += statement.columnDouble(3);
        row.inventoryValue += statement.columnDouble(4);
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
