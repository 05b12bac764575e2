#pragma once

#include "database/schema/table.h"

#include <optional>

namespace nelvo::db {

// A cash-register summary per store and branch for the home screen's register card. Nothing in
// this build writes the table: it exists so the summary reads find their place, and they find no
// row. Amounts are major units; "open" is the only open status.
template <template <class> class F>
struct RegisterSnapshotColumns {
    static constexpr std::string_view getter = "registerSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::optional<std::string>> branchId{};
    F<std::string> status{};
    F<double> cashInDrawer{};
    F<double> cashTotal{};
    F<double> cardTotal{};
    F<double> mobileMoneyTotal{};
    F<std::optional<DateTime>> lastShiftClosedAt{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = RegisterSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("status", &S::status, "unknown"),
            column("cash_in_drawer", &S::cashInDrawer, 0.0),
            column("cash_total", &S::cashTotal, 0.0),
            column("card_total", &S::cardTotal, 0.0),
            column("mobile_money_total", &S::mobileMoneyTotal, 0.0),
            column("last_shift_closed_at", &S::lastShiftClosedAt),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const RegisterSnapshotColumns&) const = default;
};

using RegisterSnapshotEntry = RegisterSnapshotColumns<RowField>;
extern template class Table<RegisterSnapshotEntry>;

class RegisterSnapshotEntriesTable : public Table<RegisterSnapshotEntry> {
public:
    // The newest row of the store, of the active branch only when one is active (a branch id of
    // none or empty text takes every branch of the store).
    std::optional<RegisterSnapshotEntry> latestOfStore(SqlConnection& connection, const std::string& storeId,
                                                       const std::optional<std::string>& branchId) const;
};

}  // namespace nelvo::db
