/*
 * Converts a sale record to its database row and back. On the way out the record is split: most
 * members become JSON text, the cart lines are written in their reduced stored form, and the
 * remote payload goes to a separate column. On the way in the JSON text alone rebuilds the record,
 * with the payload joined to it again; the plain columns are not read back.
 */
#include "features/sale/data/datasources/pos_sale_rows.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"
#include "database/schema/money_column.h"
#include "core/json/compact_record_json.h"
#include "features/sale/data/datasources/stored_cart_line.h"

namespace nelvo {
namespace {

// Text that does not parse and valid JSON of another kind, such as an array, fail alike; the
// column name in the error tells which of the two JSON columns was at fault.
Json objectColumn(const std::string& text, std::string_view column) {
    std::optional<Json> value = tryParseJson(text);
    if (!value || !value->is_object()) {
        throw JsonDecodeError(std::string(column), "expected an object");
    }
    return std::move(*value);
}

// The payload has a column of its own; the record's lines keep only the product fields a sale
// reads again.
Json storedSaleJson(const PosSaleRecord& sale) {
    // The predicate names what to leave out. The cart is skipped here because it is rebuilt below,
    // first without its lines and then with each line in stored form; serialising it here as well
    // would be wasted work.
    Json record = compactRecordJson(sale, [](const char* name) {
        const std::string_view member(name);
        return member != "remotePayload" && member != "cartSnapshot";
    });
    Json cart = compactRecordJson(sale.cartSnapshot,
                                  [](const char* name) { return std::string_view(name) != "lines"; });
    Json lines = Json::array();
    for (const CartLine& line : sale.cartSnapshot.lines) {
        lines.push_back(storedCartLineJson(line));
    }
    cart["lines"] = std::move(lines);
    record["cartSnapshot"] = std::move(cart);
    return record;
}

}  // namespace

// Amounts go from minor to major units, so a grandTotalMinor of 1250 is stored as 12.5. Both the
// JSON and the columns come from the same record, so a change to a sale must be made on the record
// before this call.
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
        .saleJson = storedJsonText(storedSaleJson(s)),
        .remotePayloadJson = s.remotePayload
                                 ? std::optional<std::string>(storedJsonText(s.remotePayload->json()))
                                 : std::nullopt,
        .soldAt = s.soldAt.value_or(now),
        .syncedAt = s.syncedAt,
        .createdAt = now,
    };
}

PosSaleRecord saleFromEntry(const db::PosSaleEntry& row) {
    Json record = objectColumn(row.saleJson, "sale_json");
    // A payload key already in the sale's JSON wins, even when its value is null, and the column
    // is then not parsed. With neither present the record is decoded without a payload.
    if (!record.contains("remotePayload") && row.remotePayloadJson) {
        record["remotePayload"] = objectColumn(*row.remotePayloadJson, "remote_payload_json");
    }
    return PosSaleRecord::fromJson(record);
}

}  // namespace nelvo
