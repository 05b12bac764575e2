#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The persisted state of each open cart under its storage id; lines, customer, discount, fees and
// totals as JSON text of the sale models, money in integer minor units inside them.
template <template <class> class F>
struct PosCartColumns {
    static constexpr std::string_view getter = "posCartEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::optional<std::string>> storeId{};
    F<std::optional<std::string>> branchId{};
    F<std::optional<std::string>> customerId{};
    F<std::optional<std::string>> customerJson{};
    F<std::string> linesJson{};
    F<std::optional<std::string>> orderDiscountJson{};
    F<std::string> feesJson{};
    F<std::optional<std::string>> note{};
    F<std::string> totalsJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = PosCartColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("customer_id", &S::customerId),
            column("customer_json", &S::customerJson),
            column("lines_json", &S::linesJson, "[]"),
            column("order_discount_json", &S::orderDiscountJson),
            column("fees_json", &S::feesJson, "[]"),
            column("note", &S::note),
            column("totals_json", &S::totalsJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const PosCartColumns&) const = default;
};

using PosCartEntry = PosCartColumns<RowField>;
using PosCartEntriesCompanion = PosCartColumns<CompanionField>;
using PosCartEntriesTable = Table<PosCartEntry>;
extern template class Table<PosCartEntry>;

}  // namespace nelvo::db
