/*
 * Describes the category table in one struct template, from which the row type, the companion type
 * and the table class are made. The column list ties each SQL name to a member and, for some, to a
 * default value.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The device's copy of the service's product categories of each store; a category without store
// belongs to every store.
template <template <class> class F>
struct PosCategoryColumns {
    static constexpr std::string_view getter = "posCategoryEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::optional<std::string>> storeId{};
    // Holds another category's id as plain text; nothing in this description ties it to an
    // existing row.
    F<std::optional<std::string>> parentId{};
    F<std::string> name{};
    F<std::string> localizedNameJson{};
    F<std::optional<std::string>> slug{};
    // Not unique: categories left at the default 0 tie, so this value alone doesn't settle their
    // order.
    F<std::int64_t> sortOrder{};
    F<DateTime> updatedAt{};
    // Defaults to "synced" in columns(), since these rows are copies of what the service holds.
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = PosCategoryColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("parent_id", &S::parentId),
            column("name", &S::name),
            column("localized_name_json", &S::localizedNameJson, "{}"),
            column("slug", &S::slug),
            column("sort_order", &S::sortOrder, 0),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const PosCategoryColumns&) const = default;
};

using PosCategoryEntry = PosCategoryColumns<RowField>;
using PosCategoryEntriesCompanion = PosCategoryColumns<CompanionField>;
using PosCategoryEntriesTable = Table<PosCategoryEntry>;
extern template class Table<PosCategoryEntry>;

}  // namespace nelvo::db
