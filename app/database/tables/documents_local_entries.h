#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One row per commercial document known on this device. payload_json holds the whole record and is
// what every reader rebuilds the document from; the other columns are copies for filtering, ordering
// and look-ups. Amounts are integer minor units (major times 100, halves away from zero).
template <template <class> class F>
struct DocumentsLocalColumns {
    static constexpr std::string_view getter = "documentsLocalEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::optional<std::string>> serverId{};
    F<std::string> storeId{};
    F<std::optional<std::string>> customerId{};
    F<std::string> documentType{};
    F<std::string> status{};
    F<std::string> syncStatus{};
    F<std::int64_t> versionNo{};
    F<std::optional<std::string>> deviceId{};
    F<std::optional<std::string>> branchId{};
    F<std::optional<DateTime>> documentDate{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> currencyCode{};
    F<std::optional<std::string>> documentNumberLocal{};
    F<std::optional<std::string>> documentNumberServer{};
    F<std::optional<std::string>> title{};
    F<std::optional<std::string>> referenceNumber{};
    F<std::optional<std::string>> externalReference{};
    F<std::int64_t> subtotalMinor{};
    F<std::int64_t> discountTotalMinor{};
    F<std::int64_t> taxTotalMinor{};
    F<std::int64_t> totalMinor{};
    F<std::int64_t> amountPaidMinor{};
    F<std::int64_t> remainingBalanceMinor{};
    F<std::string> payloadJson{};

    static constexpr auto columns() {
        using S = DocumentsLocalColumns;
        return std::tuple{
            column("id", &S::id),
            column("server_id", &S::serverId),
            column("store_id", &S::storeId),
            column("customer_id", &S::customerId),
            column("document_type", &S::documentType),
            column("status", &S::status),
            column("sync_status", &S::syncStatus, "synced"),
            column("version_no", &S::versionNo, 0),
            column("device_id", &S::deviceId),
            column("branch_id", &S::branchId),
            column("document_date", &S::documentDate),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("currency_code", &S::currencyCode, "USD"),
            column("document_number_local", &S::documentNumberLocal),
            column("document_number_server", &S::documentNumberServer),
            column("title", &S::title),
            column("reference_number", &S::referenceNumber),
            column("external_reference", &S::externalReference),
            column("subtotal_minor", &S::subtotalMinor, 0),
            column("discount_total_minor", &S::discountTotalMinor, 0),
            column("tax_total_minor", &S::taxTotalMinor, 0),
            column("total_minor", &S::totalMinor, 0),
            column("amount_paid_minor", &S::amountPaidMinor, 0),
            column("remaining_balance_minor", &S::remainingBalanceMinor, 0),
            column("payload_json", &S::payloadJson, "{}"),
        };
    }
    bool operator==(const DocumentsLocalColumns&) const = default;
};

using DocumentsLocalEntry = DocumentsLocalColumns<RowField>;
using DocumentsLocalEntriesCompanion = DocumentsLocalColumns<CompanionField>;
using DocumentsLocalEntriesTable = Table<DocumentsLocalEntry>;
extern template class Table<DocumentsLocalEntry>;

}  // namespace nelvo::db
