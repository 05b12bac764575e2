/*
 * Reads, saves and deletes single products in the local database. The overloads that take a
 * connection work inside a caller's own database access, while the coroutines queue the same work
 * through read or serializedWrite and wait for it.
 */
#include "features/products/data/catalogue_local_store.h"

namespace nelvo {

std::optional<PosProduct> CatalogueLocalStore::readProduct(SqlConnection& connection,
                                                           const std::string& id) const {
    const std::optional<db::PosProductEntry> row = database_->posProductEntries().findByKey(connection, id);
    return row ? std::optional<PosProduct>(_productFromRow(*row)) : std::nullopt;
}

QCoro::Task<std::optional<PosProduct>> CatalogueLocalStore::readProduct(std::string id) {
    QCoro::Task<std::optional<PosProduct>> reading =
        database_->read([&](SqlConnection& connection) { return readProduct(connection, id); });
    co_return co_await std::move(reading);
}

void CatalogueLocalStore::upsertProduct(SqlConnection& connection, const PosProduct& product) const {
    connection.transaction([&] {
        // A category is inserted only when no row has its id yet, so saving a product never
        // overwrites a stored category.
        if (product.category && !product.category->id.empty() &&
            !database_->posCategoryEntries().findByKey(connection, product.category->id)) {
            database_->posCategoryEntries().insert(connection, _categoryToCompanion(*product.category));
        }
        const std::vector<PosProduct> costed = _withCachedCost(connection, {product});
        database_->posProductEntries().upsert(connection, _productToCompanion(costed.front()));
        // In the same transaction as the row, so the barcodes and the product change together or
        // not at all.
        _replaceBarcodeIndexForProduct(connection, product);
    });
}

QCoro::Task<void> CatalogueLocalStore::upsertProduct(PosProduct product) {
    co_await database_->serializedWrite(
        [&](SqlConnection& connection) { upsertProduct(connection, product); });
}

QCoro::Task<void> CatalogueLocalStore::deleteProduct(std::string productId) {
    // An empty id returns before any write is queued.
    if (productId.empty()) {
        co_return;
    }
    co_await database_->serializedWrite([this, &productId](SqlConnection& connection) {
        connection.transaction([&] {
            // Both deletes share one transaction, so a failure cannot leave barcodes that lead to
            // a deleted product.
            database_->posBarcodeIndexEntries().deleteWhere(
                connection, db::eq(&db::PosBarcodeIndexEntry::productId, productId));
            database_->posProductEntries().deleteByKey(connection, productId);
        });
    });
}

}  // namespace nelvo
