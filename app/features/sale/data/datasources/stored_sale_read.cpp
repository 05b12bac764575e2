/*
 * Reads one sale by local id and decodes it, turning a row that fails to decode into a logged
 * warning and an empty result.
 */
#include "features/sale/data/datasources/stored_sale_read.h"

#include "core/logging/nelvo_logger.h"

namespace nelvo {

QCoro::Task<std::optional<PosSaleRecord>> readStoredSale(std::shared_ptr<SaleLocalStore> sales,
                                                         std::string localId) {
    // Held by the coroutine because the lambda borrows it by reference while the read is awaited.
    const std::shared_ptr<AppDatabase> database = sales->database();
    co_return co_await database->read([&](SqlConnection& connection) {
        std::optional<PosSaleRecord> sale;
        database->posSaleEntries().selectEach(
            connection, db::eq(&db::PosSaleEntry::localId, localId), {}, {}, [&](db::PosSaleEntry&& row) {
                // `sale` is assigned only once decoding has succeeded, so a failed row leaves it
                // empty.
                try {
                    sale = SaleLocalStore::saleFromRow(row);
                } catch (const std::exception& error) {
                    NelvoLogger("SaleLocalStore")
                        .warning("sale_undecodable", Json{{"localId", row.localId}}, errorText(error));
                }
            });
        return sale;
    });
}

}  // namespace nelvo
