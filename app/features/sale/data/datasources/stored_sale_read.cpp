#include "features/sale/data/datasources/stored_sale_read.h"

#include "core/logging/nelvo_logger.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

namespace nelvo {

QCoro::Task<std::optional<PosSaleRecord>> readStoredSale(std::shared_ptr<PosLocalDataSource> local,
                                                         std::string localId) {
    const std::shared_ptr<AppDatabase> database = local->database();
    co_return co_await database->read([&](SqlConnection& connection) {
        std::optional<PosSaleRecord> sale;
        database->posSaleEntries().selectEach(
            connection, db::eq(&db::PosSaleEntry::localId, localId), {}, {}, [&](db::PosSaleEntry&& row) {
                try {
                    sale = PosLocalDataSource::_saleFromRow(row);
                } catch (const std::exception& error) {
                    NelvoLogger("PosLocalDataSource")
                        .warning("sale_undecodable", Json{{"localId", row.localId}}, errorText(error));
                }
            });
        return sale;
    });
}

}  // namespace nelvo
