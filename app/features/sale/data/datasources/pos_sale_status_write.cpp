#include "features/sale/data/datasources/pos_sale_status_write.h"

namespace nelvo {

QCoro::Task<void> recordServiceSaleStatus(std::shared_ptr<AppDatabase> database, std::string remoteSaleId,
                                          std::string status) {
    co_await database->serializedWrite([&remoteSaleId, &status](SqlConnection& connection) {
        // Only the status moves: the row's sync columns are the push's, and a settled sale is never
        // rewritten whole (the table's own writes refuse it).
        connection.noteTableChanged("pos_sale_entries");
        connection.execute(
            "UPDATE pos_sale_entries SET status = ?, sale_json = json_set(sale_json, '$.status', ?) "
            "WHERE remote_sale_id = ? AND status <> ?",
            status, status, remoteSaleId, status);
    });
}

}  // namespace nelvo
