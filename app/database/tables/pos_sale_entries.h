#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One row per sale completed on this device. sale_json holds the whole sale record and is what
// every reader rebuilds the sale from; the other columns are copies for filtering, ordering and
// counting. Amount columns are major units (minor / 100).
template <template <class> class F>
struct PosSaleColumns {
    static constexpr std::string_view getter = "posSaleEntries";
    static constexpr std::string_view primaryKey = "local_id";

    F<std::string> localId{};
    F<std::optional<std::string>> remoteSaleId{};
    F<std::optional<std::string>> remoteInvoiceId{};
    F<std::optional<std::string>> saleNumber{};
    F<std::string> localSaleNumber{};
    F<std::optional<std::string>> invoiceNumber{};
    F<std::optional<std::string>> localInvoiceNumber{};
    F<std::string> storeId{};
    F<std::optional<std::string>> branchId{};
    F<std::optional<std::string>> customerId{};
    F<std::optional<std::string>> customerName{};
    F<double> subtotal{};
    F<double> discountTotal{};
    F<double> taxTotal{};
    F<double> feeTotal{};
    F<double> grandTotal{};
    F<double> paidTotal{};
    F<double> changeTotal{};
    F<double> dueTotal{};
    F<double> customerBalanceApplied{};
    F<double> debtAmount{};
    F<std::string> status{};
    F<std::string> syncStatus{};
    F<std::string> syncSource{};
    F<std::string> saleJson{};
    F<std::optional<std::string>> remotePayloadJson{};
    F<DateTime> soldAt{};
    F<std::optional<DateTime>> syncedAt{};
    F<DateTime> createdAt{};

    static constexpr auto columns() {
        using S = PosSaleColumns;
        return std::tuple{
            column("local_id", &S::localId),
            column("remote_sale_id", &S::remoteSaleId),
            column("remote_invoice_id", &S::remoteInvoiceId),
            column("sale_number", &S::saleNumber),
            column("local_sale_number", &S::localSaleNumber),
            column("invoice_number", &S::invoiceNumber),
            column("local_invoice_number", &S::localInvoiceNumber),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("customer_id", &S::customerId),
            column("customer_name", &S::customerName),
            column("subtotal", &S::subtotal, 0.0),
            column("discount_total", &S::discountTotal, 0.0),
            column("tax_total", &S::taxTotal, 0.0),
            column("fee_total", &S::feeTotal, 0.0),
            column("grand_total", &S::grandTotal, 0.0),
            column("paid_total", &S::paidTotal, 0.0),
            column("change_total", &S::changeTotal, 0.0),
            column("due_total", &S::dueTotal, 0.0),
            column("customer_balance_applied", &S::customerBalanceApplied, 0.0),
            column("debt_amount", &S::debtAmount, 0.0),
            column("status", &S::status, "completed"),
            column("sync_status", &S::syncStatus, "pending_sync"),
            column("sync_source", &S::syncSource, "offline"),
            column("sale_json", &S::saleJson),
            column("remote_payload_json", &S::remotePayloadJson),
            column("sold_at", &S::soldAt),
            column("synced_at", &S::syncedAt),
            column("created_at", &S::createdAt),
        };
    }
    bool operator==(const PosSaleColumns&) const = default;
};

using PosSaleEntry = PosSaleColumns<RowField>;
using PosSaleEntriesCompanion = PosSaleColumns<CompanionField>;
extern template class Table<PosSaleEntry>;

// The sale sync statuses. A row only moves forward: "pending_sync" at checkout, then "synced" or
// "failed"; a row that left "pending_sync" is never rewritten.
inline constexpr std::string_view kSaleSyncPending = "pending_sync";
inline constexpr std::string_view kSaleSyncSynced = "synced";
inline constexpr std::string_view kSaleSyncFailed = "failed";

class PosSaleEntriesTable : public Table<PosSaleEntry> {
public:
    // Insert, or rewrite the stored row of the same local id while it is still "pending_sync".
    // Returns false when the stored row had already been settled ("synced" or "failed") and was
    // left as it was, so a late or repeated push can never move a sale back.
    bool upsert(SqlConnection& connection, const PosSaleEntriesCompanion& companion) const;
    bool upsert(SqlConnection& connection, const PosSaleEntry& row) const;
    // Sets the present columns of the selected rows that are still "pending_sync".
    std::int64_t update(SqlConnection& connection, const PosSaleEntriesCompanion& companion,
                        const Condition& where) const;
};

}  // namespace nelvo::db
