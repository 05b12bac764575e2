#pragma once

#include "database/schema/table.h"

#include <optional>

namespace nelvo::db {

// A daily expense summary per store and branch for the home screen's expense card. Nothing in this
// build writes the table, so its read finds no row. business_date is the local midnight that
// starts the day; amounts are major units.
template <template <class> class F>
struct ExpenseSnapshotColumns {
    static constexpr std::string_view getter = "expenseSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::optional<std::string>> branchId{};
    F<DateTime> businessDate{};
    F<double> totalExpenses{};
    F<std::optional<std::string>> topCategory{};
    F<double> topCategoryAmount{};
    F<std::optional<double>> remainingCashEstimate{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = ExpenseSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("business_date", &S::businessDate),
            column("total_expenses", &S::totalExpenses, 0.0),
            column("top_category", &S::topCategory),
            column("top_category_amount", &S::topCategoryAmount, 0.0),
            column("remaining_cash_estimate", &S::remainingCashEstimate),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const ExpenseSnapshotColumns&) const = default;
};

using ExpenseSnapshotEntry = ExpenseSnapshotColumns<RowField>;
extern template class Table<ExpenseSnapshotEntry>;

class ExpenseSnapshotEntriesTable : public Table<ExpenseSnapshotEntry> {
public:
    // The local midnight that starts the day of `now`.
    static DateTime businessDateOf(const DateTime& now);

    // The newest row of the store for the day of `now` (a row of the same day stamped at any other
    // time than its midnight does not match), of the active branch only when one is active.
    std::optional<ExpenseSnapshotEntry> todayOfStore(SqlConnection& connection, const std::string& storeId,
                                                     const std::optional<std::string>& branchId,
                                                     const DateTime& now) const;
};

}  // namespace nelvo::db
