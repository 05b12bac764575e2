/*
 * Writes the records a checkout touches: the sale itself, a single product with its barcode index
 * rows, and a product's stock. The overloads that take a SqlConnection do the work and can be
 * combined inside a caller's own database job. The coroutine overloads wrap one such call in a job
 * of their own, on the serialized write queue for writes and through the database's read for
 * reads. Domain objects become rows through the shared companion builders, so both ways in store
 * the same columns.
 */
#include "database/schema/money_column.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"

#include <stdexcept>

namespace nelvo {

db::PosSaleEntriesCompanion PosLocalDataSource::_saleToCompanion(const PosSaleRecord& sale) const {
    // The clock is read once, so a sale without a soldAt gets exactly the same time there as in
    // createdAt.
    const DateTime written = now();
    using db::moneyColumnFromMinor;
    // saleJson holds the whole record, and _saleFromRow rebuilds a sale from that column alone.
    // The other columns serve queries, as readSales filters by storeId and sorts by soldAt, so
    // they must come from the same sale object or a list would disagree with the records in it.
    return db::PosSaleEntriesCompanion{
        .localId = sale.localId,
        .remoteSaleId = sale.remoteSaleId,
        .remoteInvoiceId = sale.remoteInvoiceId,
        .saleNumber = sale.saleNumber,
        .localSaleNumber = sale.localSaleNumber,
        .invoiceNumber = sale.invoiceNumber,
        .localInvoiceNumber = sale.localInvoiceNumber,
        .storeId = sale.storeId,
        .branchId = sale.branchId,
        .customerId = sale.customerId,
        .customerName = sale.customerName,
        .subtotal = moneyColumnFromMinor(sale.subtotalMinor),
        .discountTotal = moneyColumnFromMinor(sale.discountTotalMinor),
        .taxTotal = moneyColumnFromMinor(sale.taxTotalMinor),
        .feeTotal = moneyColumnFromMinor(sale.feeTotalMinor),
        .grandTotal = moneyColumnFromMinor(sale.grandTotalMinor),
        .paidTotal = moneyColumnFromMinor(sale.paidTotalMinor),
        .changeTotal = moneyColumnFromMinor(sale.changeTotalMinor),
        .dueTotal = moneyColumnFromMinor(sale.dueTotalMinor),
        .customerBalanceApplied = moneyColumnFromMinor(sale.customerBalanceAppliedMinor),
        .debtAmount = moneyColumnFromMinor(sale.debtAmountMinor),
        .status = sale.status,
        .syncStatus = sale.syncStatus,
        .syncSource = sale.syncSource,
        .saleJson = sale.toJson().dump(-1, ' ', false, Json::error_handler_t::replace),
        .remotePayloadJson = sale.remotePayload ? std::optional<std::string>(sale.remotePayload->json().dump(
                                                      -1, ' ', false, Json::error_handler_t::replace))
                                                : std::nullopt,
        .soldAt = sale.soldAt.value_or(written),
        .syncedAt = sale.syncedAt,
        .createdAt = written,
    };
}

void PosLocalDataSource::insertSale(SqlConnection& connection, const PosSaleRecord& sale) const {
    if (!database_->posSaleEntries().upsert(connection, _saleToCompanion(sale))) {
        // Quietly keeping the settled row would report a sale as stored that is not.
        throw std::runtime_error("The sale " + sale.localId +
                                 " was already settled and cannot be rewritten.");
    }
}

QCoro::Task<void> PosLocalDataSource::insertSale(PosSaleRecord sale) {
    // The lambda refers to `sale` in this coroutine's frame, which lives until the awaited write
    // has finished. The call inside has two arguments and so picks the synchronous overload, not
    // this one again.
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
    // Category, product and barcode rows change in one transaction, so a failure between the steps
    // cannot leave the product stored with its index rows already deleted.
    connection.transaction([&] {
        // The category is added only when its id has no row yet. An existing row is left alone, so
        // saving a product never overwrites the stored category with the copy the product carries.
        if (product.category && !product.category->id.empty() &&
            !database_->posCategoryEntries().findByKey(connection, product.category->id)) {
            database_->posCategoryEntries().insert(connection, _categoryToCompanion(*product.category));
        }
        database_->posProductEntries().upsert(connection, _productToCompanion(product));
        const auto& barcodes = database_->posBarcodeIndexEntries();
        // The old index rows go first because an upsert alone would leave those of codes the
        // product no longer has. A product that had codes A and B and now has only A would
        // otherwise still be indexed under B.
        barcodes.deleteWhere(connection, db::eq(&db::PosBarcodeIndexEntry::productId, product.id));
        const std::vector<db::PosBarcodeIndexEntriesCompanion> rows =
            _barcodeIndexCompanionsForProduct(product);
        if (!rows.empty()) {
            barcodes.upsertAll(connection, rows);
        }
    });
}

void PosLocalDataSource::updateProductStock(SqlConnection& connection, const PosProduct& product) const {
    // The full row is built only to take four columns from it, so stock is encoded just as
    // upsertProduct encodes it. Name, price and the other columns keep their stored values, but
    // the variants and branch settings are replaced whole: `product` must carry complete lists,
    // not just the entries whose stock moved.
    const db::PosProductEntriesCompanion full = _productToCompanion(product);
    const db::PosProductEntriesCompanion stock{.stockOnHand = full.stockOnHand,
                                               .variantsJson = full.variantsJson,
                                               .branchSettingsJson = full.branchSettingsJson,
                                               .updatedAt = full.updatedAt};
    database_->posProductEntries().update(connection, stock,
                                          db::Table<db::PosProductEntry>::keyCondition(product.id));
}

QCoro::Task<void> PosLocalDataSource::upsertProduct(PosProduct product) {
    co_await database_->serializedWrite(
        [&](SqlConnection& connection) { upsertProduct(connection, product); });
}

}  // namespace nelvo
