/*
 * Turns the JSON objects of purchase orders, purchase entries, purchase returns, stock transfers
 * and suppliers into rows for the local snapshot tables. The mappers touch no database and keep no
 * state: the write time comes from the caller, so one batch can share a single timestamp. A few
 * values are pulled out into columns of their own, while the serialized object keeps the rest. The
 * four store-bound mappers share one rule for the store id, and all five share one sync marker.
 */
#include "features/operations/data/operations_snapshot_rows.h"

#include "core/json/json_api_read.h"
#include "core/json/json_text.h"

namespace nelvo {
namespace {

using json_api::objectMember;
using json_api::optionalText;
using json_api::text;

const std::string kSynced = "synced";

// The object's own store_id wins over the caller's: with "s1" in the object and "s2" as the
// fallback, the row goes under "s1".
std::string storeOf(const Json& object, const std::string& fallback) {
    return text(object, "store_id", fallback);
}

}  // namespace

// The supplier's name sits one level down, in the nested supplier object, and is read as an
// optional value.
db::PurchaseOrderSnapshotEntriesCompanion purchaseOrderRow(const Json& object, const std::string& storeId,
                                                           const DateTime& now) {
    return {
        .id = text(object, "id"),
        .storeId = storeOf(object, storeId),
        .branchId = text(object, "branch_id"),
        .purchaseNumber = text(object, "purchase_number"),
        .status = text(object, "status"),
        .supplierName = optionalText(objectMember(object, "supplier"), "name"),
        .total = json_api::realOrZero(object, "total"),
        .orderedAt = json_api::date(object, "ordered_at"),
        .payloadJson = storedJsonText(object),
        .updatedAt = now,
        .syncStatus = kSynced,
    };
}

// The amount comes from grand_total and the date from issued_at, where an order uses total and
// ordered_at.
db::PurchaseEntrySnapshotEntriesCompanion purchaseEntryRow(const Json& object, const std::string& storeId,
                                                           const DateTime& now) {
    return {
        .id = text(object, "id"),
        .storeId = storeOf(object, storeId),
        .branchId = text(object, "branch_id"),
        .entryNumber = text(object, "entry_number"),
        .status = text(object, "status"),
        .supplierName = optionalText(objectMember(object, "supplier"), "name"),
        .grandTotal = json_api::realOrZero(object, "grand_total"),
        .issuedAt = json_api::date(object, "issued_at"),
        .payloadJson = storedJsonText(object),
        .updatedAt = now,
        .syncStatus = kSynced,
    };
}

// No amount or date gets a column here; what the object holds of them is kept in payloadJson
// alone.
db::PurchaseReturnSnapshotEntriesCompanion purchaseReturnRow(const Json& object, const std::string& storeId,
                                                             const DateTime& now) {
    return {
        .id = text(object, "id"),
        .storeId = storeOf(object, storeId),
        .branchId = text(object, "branch_id"),
        .returnNumber = text(object, "return_number"),
        .status = text(object, "status"),
        .supplierName = optionalText(objectMember(object, "supplier"), "name"),
        .payloadJson = storedJsonText(object),
        .updatedAt = now,
        .syncStatus = kSynced,
    };
}

// A transfer fills two branch columns instead of one, so finding a branch's transfers means
// looking at both ends.
db::StockTransferSnapshotEntriesCompanion stockTransferRow(const Json& object, const std::string& storeId,
                                                           const DateTime& now) {
    return {
        .id = text(object, "id"),
        .storeId = storeOf(object, storeId),
        .fromBranchId = text(object, "from_branch_id"),
        .toBranchId = text(object, "to_branch_id"),
        .transferNumber = text(object, "transfer_number"),
        .status = text(object, "status"),
        .payloadJson = storedJsonText(object),
        .updatedAt = now,
        .syncStatus = kSynced,
    };
}

// Takes no store id, because no store column is filled for a supplier.
db::SupplierSnapshotEntriesCompanion supplierRow(const Json& object, const DateTime& now) {
    return {
        .id = text(object, "id"),
        .name = text(object, "name"),
        .supplierCode = optionalText(object, "supplier_code"),
        .phone = optionalText(object, "phone"),
        .email = optionalText(object, "email"),
        .isActive = json_api::flagDefaultOn(object, "is_active"),
        .payloadJson = storedJsonText(object),
        .updatedAt = now,
        .syncStatus = kSynced,
    };
}

}  // namespace nelvo
