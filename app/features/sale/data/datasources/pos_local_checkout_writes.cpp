/*
 * Stores sales and products in the local database. Most operations come in two forms: one works on
 * a connection the caller already holds, so it can join a larger write, and a coroutine of the
 * same name obtains the connection and calls the first. A sale is converted to a row stamped with
 * the current time and must really be stored, or the call throws.
 */
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

#include <stdexcept>

namespace nelvo {

db::PosSaleEntriesCompanion PosLocalDataSource::_saleToCompanion(const PosSaleRecord& sale) const {
    return saleToCompanion(sale, now());
}

void PosLocalDataSource::insertSaleRow(SqlConnection& connection,
                                       const db::PosSaleEntriesCompanion& row) const {
    if (!database_->posSaleEntries().upsert(connection, row)) {
        // Quietly keeping the settled row would report a sale as stored that is not.
        throw std::runtime_error("The sale " + row.localId.value() +
                                 " was already settled and cannot be rewritten.");
    }
}

void PosLocalDataSource::insertSale(SqlConnection& connection, const PosSaleRecord& sale) const {
    insertSaleRow(connection, _saleToCompanion(sale));
}

QCoro::Task<void> PosLocalDataSource::insertSale(PosSaleRecord sale) {
    // A refused row throws inside the callback, and awaiting the write here is what lets that
    // failure reach the caller.
    co_await database_->serializedWrite([&](SqlConnection& connection) { insertSale(connection, sale); });
}

std::optional<PosProduct> PosLocalDataSource::readProduct(SqlConnection& connection,
                                                          const std::string& id) const {
    const std::optional<db::PosProductEntry> row = database_->posProductEntries().findByKey(connection, id);
    return row ? std::optional<PosProduct>(_productFromRow(*row)) : std::nullopt;
}

QCoro::Task<std::optional<PosProduct>> PosLocalDataSource::readProduct(std::string id) {
    QCoro::Task<std::optional<PosProduct>> reading =
        database_->read([&](SqlConnection& connection) { return readProduct(connection, id); });
    co_return co_await std::move(reading);
}

void PosLocalDataSource::upsertProduct(SqlConnection& connection, const PosProduct& product) const {
    // Category, product row and barcode index belong together, so they are written in one
    // transaction.
    connection.transaction([&] {
        // The category is inserted only when its id is not stored yet. An existing one is left
        // alone, since the product carries just its own copy of it; a category with an empty id is
        // skipped.
        if (product.category && !product.category->id.empty() &&
            !database_->posCategoryEntries().findByKey(connection, product.category->id)) {
            database_->posCategoryEntries().insert(connection, _categoryToCompanion(*product.category));
        }
        // _withCachedCost works on a list, so the product goes in as a list of one and front()
        // takes it back out. The barcode index is built from the product as it was passed in.
        const std::vector<PosProduct> costed = _withCachedCost(connection, {product});
        database_->posProductEntries().upsert(connection, _productToCompanion(costed.front()));
        _replaceBarcodeIndexForProduct(connection, product);
    });
}

QCoro::Task<void> PosLocalDataSource::upsertProduct(PosProduct product) {
    co_await database_->serializedWrite(
        [&](SqlConnection& connection) { upsertProduct(connection, product); });
}

}  // namespace nelvo
