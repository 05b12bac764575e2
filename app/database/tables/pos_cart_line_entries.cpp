/*
 * Compiles the cart line table class and builds the row ids of its lines.
 */
#include "database/tables/pos_cart_line_entries.h"

namespace nelvo::db {

template class Table<PosCartLineEntry>;

std::string cartLineRowId(std::string_view cartId, std::string_view lineKey) {
    // The length fixes where the cart id ends: "a:b" with "c" gives "3:a:b:c", while "a" with
    // "b:c" gives "1:a:b:c".
    std::string id = std::to_string(cartId.size());
    // The extra 2 is for the two colons.
    id.reserve(id.size() + cartId.size() + lineKey.size() + 2);
    id.push_back(':');
    id.append(cartId);
    id.push_back(':');
    id.append(lineKey);
    return id;
}

}  // namespace nelvo::db
