#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One line of an open cart, under the cart's storage id and a key stable across its saves, so a
// change of one line writes one row whatever the cart's length. `id` joins the cart's id and the
// line key (cartLineRowId); the lines of a cart read in `position` order.
template <template <class> class F>
struct PosCartLineColumns {
    static constexpr std::string_view getter = "posCartLineEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> cartId{};
    F<std::string> lineKey{};
    F<std::int64_t> position{};
    F<std::string> lineJson{};

    static constexpr auto columns() {
        using S = PosCartLineColumns;
        return std::tuple{
            column("id", &S::id),
            column("cart_id", &S::cartId),
            column("line_key", &S::lineKey),
            column("position", &S::position),
            column("line_json", &S::lineJson),
        };
    }
    bool operator==(const PosCartLineColumns&) const = default;
};

using PosCartLineEntry = PosCartLineColumns<RowField>;
using PosCartLineEntriesCompanion = PosCartLineColumns<CompanionField>;
using PosCartLineEntriesTable = Table<PosCartLineEntry>;
extern template class Table<PosCartLineEntry>;

// The row key of a line: "<length of the cart id>:<cart id>:<line key>", so no two pairs share one
// whatever characters the ids hold.
std::string cartLineRowId(std::string_view cartId, std::string_view lineKey);

}  // namespace nelvo::db
