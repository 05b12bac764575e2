/*
 * Writes a status from the service into the stored sales with that remote id, inside one
 * serialized write; no matching row means no change.
 */
#include "features/pos_core/data/datasources/pos_sale_status_write.h"

#include "features/pos_core/data/datasources/pos_sale_rows.h"

namespace nelvo {

QCoro::Task<void> recordServiceSaleStatus(std::shared_ptr<AppDatabase> database, std::string remoteSaleId,
                                          std::string status) {
    co_await database->serializedWrite([&database, &remoteSaleId, &status](SqlConnection& connection) {
        const auto& table = database->posSaleEntries();
        for (const db::PosSaleEntry& row :
             table.select(connection, db::eq(&db::PosSaleEntry::remoteSaleId, remoteSaleId))) {
            // The whole record is rebuilt and written back so that the status column and the
            // status inside saleJson change together.
            PosSaleRecord sale = saleFromEntry(row);
            if (sale.status == status) {
                continue;
            }
            sale.status = status;
            // The row keeps its own creation time.
            table.upsert(connection, saleToCompanion(sale, row.createdAt));
        }
    });
}

}  // namespace nelvo
