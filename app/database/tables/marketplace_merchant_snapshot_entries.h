/*
 * Gives the merchant directory its row type, its companion type and a plain Table over them. Both
 * types come from the same template, and the column list in columns() is written against whichever
 * of the two is being instantiated. Names, visibility and the active flag are required fields,
 * while the descriptive details may be missing.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The merchant directory, one row per merchant profile.
template <template <class> class F>
struct MarketplaceMerchantSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceMerchantSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> displayName{};
    F<std::string> storeName{};
    // This and the next two fields are optional: a profile may lack them, and a filter on one has
    // to decide what to do with such rows.
    F<std::optional<std::string>> businessType{};
    F<std::optional<std::string>> city{};
    F<std::optional<std::string>> salesModel{};
    F<std::string> visibility{};
    // The {} is not the column's default; columns() names true for is_active.
    F<bool> isActive{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = MarketplaceMerchantSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("display_name", &S::displayName),
            column("store_name", &S::storeName),
            column("business_type", &S::businessType),
            column("city", &S::city),
            column("sales_model", &S::salesModel),
            column("visibility", &S::visibility, "public"),
            column("is_active", &S::isActive, true),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const MarketplaceMerchantSnapshotColumns&) const = default;
};

using MarketplaceMerchantSnapshotEntry = MarketplaceMerchantSnapshotColumns<RowField>;
using MarketplaceMerchantSnapshotEntriesCompanion = MarketplaceMerchantSnapshotColumns<CompanionField>;
using MarketplaceMerchantSnapshotEntriesTable = Table<MarketplaceMerchantSnapshotEntry>;
extern template class Table<MarketplaceMerchantSnapshotEntry>;

}  // namespace nelvo::db
