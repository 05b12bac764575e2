/*
 * Writes a delta pull's categories and products as insert-or-update rows, so stored products and
 * categories the pull does not mention stay in place. Each batch is one serialized write job, and
 * an empty batch returns before queuing one. For products the job keeps a fixed order: embedded
 * categories, then product rows, then the barcode rows of each product in turn.
 */
#include "core/value/mapped.h"
#include "features/products/data/catalogue_local_store.h"

namespace nelvo {

void CatalogueLocalStore::_replaceBarcodeIndexForProduct(SqlConnection& connection,
                                                         const PosProduct& product) const {
    const auto& table = database_->posBarcodeIndexEntries();
    // Clearing by product id first drops barcodes the product no longer has: going from three rows
    // to one leaves one, and a product that gives no rows ends with none.
    table.deleteWhere(connection, db::eq(&db::PosBarcodeIndexEntry::productId, product.id));
    const std::vector<db::PosBarcodeIndexEntriesCompanion> rows = _barcodeIndexCompanionsForProduct(product);
    if (!rows.empty()) {
        table.insertAll(connection, rows);
    }
}

QCoro::Task<void> CatalogueLocalStore::upsertCategoriesDelta(std::vector<PosCategory> categories) {
    if (categories.empty()) {
        co_return;
    }
    const auto rows = mapped(categories, [this](const PosCategory& c) { return _categoryToCompanion(c); });
    co_await database_->serializedWrite([this, &rows](SqlConnection& connection) {
        database_->posCategoryEntries().upsertAll(connection, rows);
    });
}

QCoro::Task<void> CatalogueLocalStore::upsertProductsDelta(std::vector<PosProduct> products) {
    if (products.empty()) {
        co_return;
    }
    co_await database_->serializedWrite([this, &products](SqlConnection& connection) {
        std::vector<db::PosCategoryEntriesCompanion> categoryRows;
        for (const PosProduct& product : products) {
            if (product.category) {
                categoryRows.push_back(_categoryToCompanion(*product.category));
            }
        }
        if (!categoryRows.empty()) {
            database_->posCategoryEntries().upsertAll(connection, categoryRows);
        }
        std::vector<db::PosProductEntriesCompanion> productRows;
        productRows.reserve(products.size());
        // The stored costs are looked up before the upsert below, which would otherwise overwrite
        // the very cost a product with a withheld one has to keep.
        for (const PosProduct& product : _withCachedCost(connection, products)) {
            productRows.push_back(_productToCompanion(product));
        }
        database_->posProductEntries().upsertAll(connection, productRows);
        for (const PosProduct& product : products) {
            _replaceBarcodeIndexForProduct(connection, product);
        }
    });
}

}  // namespace nelvo
