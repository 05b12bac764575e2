#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The lines of the documents whose details were stored, one row per line; line ids are unique over
// every document. payload_json holds the whole line; quantities are decimal text, amounts integer
// minor units.
template <template <class> class F>
struct DocumentLinesLocalColumns {
    static constexpr std::string_view getter = "documentLinesLocalEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::string> documentLocalId{};
    F<std::optional<std::string>> serverId{};
    F<std::string> documentType{};
    F<std::string> status{};
    F<std::string> syncStatus{};
    F<std::int64_t> versionNo{};
    F<std::optional<std::string>> deviceId{};
    F<std::optional<std::string>> branchId{};
    F<std::int64_t> position{};
    F<std::string> lineType{};
    F<std::optional<std::string>> productId{};
    F<std::optional<std::string>> variantId{};
    F<std::optional<std::string>> unitCode{};
    F<std::string> quantityText{};
    F<std::string> deliveredQuantityText{};
    F<std::int64_t> unitPriceMinor{};
    F<std::int64_t> discountMinor{};
    F<std::int64_t> taxMinor{};
    F<std::int64_t> lineTotalMinor{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> payloadJson{};

    static constexpr auto columns() {
        using S = DocumentLinesLocalColumns;
        return std::tuple{
            column("id", &S::id),
            column("document_local_id", &S::documentLocalId),
            column("server_id", &S::serverId),
            column("document_type", &S::documentType),
            column("status", &S::status),
            column("sync_status", &S::syncStatus, "synced"),
            column("version_no", &S::versionNo, 0),
            column("device_id", &S::deviceId),
            column("branch_id", &S::branchId),
            column("position", &S::position, 0),
            column("line_type", &S::lineType, "product"),
            column("product_id", &S::productId),
            column("variant_id", &S::variantId),
            column("unit_code", &S::unitCode),
            column("quantity_text", &S::quantityText, "0"),
            column("delivered_quantity_text", &S::deliveredQuantityText, "0"),
            column("unit_price_minor", &S::unitPriceMinor, 0),
            column("discount_minor", &S::discountMinor, 0),
            column("tax_minor", &S::taxMinor, 0),
            column("line_total_minor", &S::lineTotalMinor, 0),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("payload_json", &S::payloadJson, "{}"),
        };
    }
    bool operator==(const DocumentLinesLocalColumns&) const = default;
};

using DocumentLinesLocalEntry = DocumentLinesLocalColumns<RowField>;
using DocumentLinesLocalEntriesCompanion = DocumentLinesLocalColumns<CompanionField>;
using DocumentLinesLocalEntriesTable = Table<DocumentLinesLocalEntry>;
extern template class Table<DocumentLinesLocalEntry>;

}  // namespace nelvo::db
