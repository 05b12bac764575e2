/*
 * Describes the customer table in one struct template, which yields the row type, the companion
 * type for writes and the table class. Each customer is held twice over: as separate columns that
 * SQL can filter and sort by, and as the full model in one JSON column.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The device's copy of each store's customers; money in major units (minor / 100), the whole
// customer model as camelCase JSON in payload_json.
template <template <class> class F>
struct PosCustomerColumns {
    static constexpr std::string_view getter = "posCustomerEntries";
    // The customer id alone is the key, so storeId doesn't help to tell two rows apart.
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::optional<std::string>> branchId{};
    F<std::string> customerCode{};
    F<std::optional<std::string>> referenceCode{};
    F<std::string> name{};
    F<std::optional<std::string>> phone{};
    F<std::optional<std::string>> email{};
    // The amounts are doubles in major units: 12345 minor units are stored as 123.45. Code that
    // needs exact sums has to go back to minor units, rounding rather than truncating, because
    // most such fractions have no exact binary form.
    F<double> creditLimit{};
    F<double> prepaidBalance{};
    F<double> debtBalance{};
    F<double> netBalance{};
    F<double> currentBalance{};
    // Null means no number of days is stored, which is different from a stored 0.
    F<std::optional<std::int64_t>> creditDays{};
    F<std::optional<DateTime>> debtDueDate{};
    F<bool> isActive{};
    F<std::optional<std::string>> notes{};
    F<std::optional<std::string>> preferredLocale{};
    F<std::optional<std::string>> preferredCurrency{};
    // Repeats what the separate columns hold, so a write that changes a name or balance has to set
    // both to keep them in agreement.
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = PosCustomerColumns;
        // Entries without a third argument, such as store_id, customer_code, name and updated_at,
        // carry no default here.
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("customer_code", &S::customerCode),
            column("reference_code", &S::referenceCode),
            column("name", &S::name),
            column("phone", &S::phone),
            column("email", &S::email),
            column("credit_limit", &S::creditLimit, 0.0),
            column("prepaid_balance", &S::prepaidBalance, 0.0),
            column("debt_balance", &S::debtBalance, 0.0),
            column("net_balance", &S::netBalance, 0.0),
            column("current_balance", &S::currentBalance, 0.0),
            column("credit_days", &S::creditDays),
            column("debt_due_date", &S::debtDueDate),
            column("is_active", &S::isActive, true),
            column("notes", &S::notes),
            column("preferred_locale", &S::preferredLocale),
            column("preferred_currency", &S::preferredCurrency),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    // Doubles are compared exactly, so balances that differ only by a rounding error make two rows
    // unequal.
    bool operator==(const PosCustomerColumns&) const = default;
};

using PosCustomerEntry = PosCustomerColumns<RowField>;
using PosCustomerEntriesCompanion = PosCustomerColumns<CompanionField>;
using PosCustomerEntriesTable = Table<PosCustomerEntry>;
extern template class Table<PosCustomerEntry>;

}  // namespace nelvo::db
