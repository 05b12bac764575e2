/*
 * Defines the shop's own profile as a row, a companion and a plain Table. It is a type of its own,
 * not shared with the merchant directory, and has fewer columns: there is no store name, business
 * type, city or sales model among them.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The shop's own merchant profile as the service last sent it; at most one row.
template <template <class> class F>
struct MarketplaceProfileSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceProfileSnapshotEntries";
    // The key rules out a second row with the same id, not a second row with another id.
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> displayName{};
    F<std::string> visibility{};
    F<bool> isActive{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = MarketplaceProfileSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("display_name", &S::displayName),
            column("visibility", &S::visibility, "public"),
            column("is_active", &S::isActive, true),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    // Includes updatedAt, so a profile stored again with a new time compares as changed even when
    // its content is the same.
    bool operator==(const MarketplaceProfileSnapshotColumns&) const = default;
};

using MarketplaceProfileSnapshotEntry = MarketplaceProfileSnapshotColumns<RowField>;
using MarketplaceProfileSnapshotEntriesCompanion = MarketplaceProfileSnapshotColumns<CompanionField>;
using MarketplaceProfileSnapshotEntriesTable = Table<MarketplaceProfileSnapshotEntry>;
extern template class Table<MarketplaceProfileSnapshotEntry>;

}  // namespace nelvo::db
