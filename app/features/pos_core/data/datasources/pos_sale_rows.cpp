/*
 * Turns a sale record into the values of its database row. The amounts go from minor units into
 * money columns, and the whole record is stored once more as JSON text beside the columns, so a
 * changed sale has to be written through saleToCompanion again for the two to agree.
 */
#include "features/pos_core/data/datasources/pos_sale_rows.h"

#include "database/schema/money_column.h"
#include "features/pos_core/data/datasources/compact_record_json.h"

namespace nelvo {
namespace {

// A name typed with a broken byte sequence must not keep the sale from being stored.
std::string storedJsonText(const Json& json) {
    // -1 writes the text on one line and false keeps non-ASCII characters as they are. The replace
    // handler puts U+FFFD where a byte sequence is broken; the default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json compactRecord(Json record) {
    dropNullRecordMembers(record);
    return record;
}

}  // namespace

// `now` becomes the row's creation time and stands in for a missing soldAt. Only saleJson loses
// its null members; the remote payload is stored with them, and stays null when the sale has none.
db::PosSaleEntriesCompanion saleToCompanion(const PosSaleRecord& s, const DateTime& now) {
    return db::PosSaleEntriesCompanion{
        .localId = s.localId,
        .remoteSaleId = s.remoteSaleId,
        .remoteInvoiceId = s.remoteInvoiceId,
        .saleNumber = s.saleNumber,
        .localSaleNumber = s.localSaleNumber,
        .invoiceNumber = s.invoiceNumber,
        .localInvoiceNumber = s.localInvoiceNumber,
        .storeId = s.storeId,
        .branchId = s.branchId,
        .customerId = s.customerId,
        .customerName = s.customerName,
        .subtotal = db::moneyColumnFromMinor(s.subtotalMinor),
        .discountTotal = db::moneyColumnFromMinor(s.discountTotalMinor),
        .taxTotal = db::moneyColumnFromMinor(s.taxTotalMinor),
        .feeTotal = db::moneyColumnFromMinor(s.feeTotalMinor),
        .grandTotal = db::moneyColumnFromMinor(s.grandTotalMinor),
        .paidTotal = db::moneyColumnFromMinor(s.paidTotalMinor),
        .changeTotal = db::moneyColumnFromMinor(s.changeTotalMinor),
        .dueTotal = db::moneyColumnFromMinor(s.dueTotalMinor),
        .customerBalanceApplied = db::moneyColumnFromMinor(s.customerBalanceAppliedMinor),
        .debtAmount = db::moneyColumnFromMinor(s.debtAmountMinor),
        .status = s.status,
        .syncStatus = s.syncStatus,
        .syncSource = s.syncSource,
        .saleJson = storedJsonText(compactRecord(s.toJson())),
        .remotePayloadJson = s.remotePayload
                                 ? std::optional<std::string>(storedJsonText(s.remotePayload->json()))
                                 : std::nullopt,
        .soldAt = s.soldAt.value_or(now),
        .syncedAt = s.syncedAt,
        .createdAt = now,
    };
}

}  // namespace nelvo
