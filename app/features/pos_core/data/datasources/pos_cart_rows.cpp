/*
 * Turns an open cart into its database row and back. On the way out the nested parts are encoded
 * to JSON text, the lines through a CartLinesTextCache and the others through the helpers here; on
 * the way in the same columns are parsed and handed to the domain types' fromJson. The optional
 * customer and discount columns stay without a value when the cart has none, so absence needs no
 * special JSON. Text that does not parse, or a list column of another shape, ends in a
 * JsonDecodeError carrying the field's name.
 */
#include "features/pos_core/data/datasources/pos_cart_rows.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"

#include <string>

namespace nelvo {
namespace {

template <class T>
Json listJson(const std::vector<T>& items) {
    Json out = Json::array();
    for (const T& item : items) {
        out.push_back(item.toJson());
    }
    return out;
}

std::string text(const Json& value) {
    // Malformed UTF-8 in a name must not keep a cart from being stored.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json parsed(const std::string& column, std::string_view name) {
    std::optional<Json> value = tryParseJson(column);
    if (!value) {
        throw JsonDecodeError(std::string(name), "does not hold JSON text");
    }
    return std::move(*value);
}

// The shape is checked before the loop because iterating a JSON object would visit its member
// values and pass them on as items. An exception from one item's fromJson leaves the function, so
// a cart never comes back with some of its lines missing.
template <class T>
std::vector<T> listFrom(const std::string& column, std::string_view name) {
    const Json list = parsed(column, name);
    if (!list.is_array()) {
        throw JsonDecodeError(std::string(name), "must be a list");
    }
    std::vector<T> out;
    out.reserve(list.size());
    for (const Json& item : list) {
        out.push_back(T::fromJson(item));
    }
    return out;
}

}  // namespace

db::PosCartEntriesCompanion cartToCompanion(const PosCart& cart, const DateTime& now,
                                            CartLinesTextCache* linesText) {
    // Without a caller's cache a temporary one does the encoding; it starts empty, so no line's
    // text can be reused.
    return db::PosCartEntriesCompanion{
        .id = cart.id,
        .storeId = cart.storeId,
        .branchId = cart.branchId,
        .customerId = cart.customer ? std::optional<std::string>(cart.customer->id) : std::nullopt,
        .customerJson =
            cart.customer ? std::optional<std::string>(text(cart.customer->toJson())) : std::nullopt,
        .linesJson =
            linesText ? linesText->linesJson(cart.lines) : CartLinesTextCache().linesJson(cart.lines),
        .orderDiscountJson = cart.orderDiscount
                                 ? std::optional<std::string>(text(cart.orderDiscount->toJson()))
                                 : std::nullopt,
        .feesJson = text(listJson(cart.fees)),
        .note = cart.note,
        .totalsJson = text(cart.totals.value_or(CartTotals{}).toJson()),
        .updatedAt = cart.updatedAt.value_or(now),
    };
}

PosCart cartFromEntry(const db::PosCartEntry& row) {
    PosCart cart;
    cart.id = row.id;
    cart.storeId = row.storeId;
    cart.branchId = row.branchId;
    if (row.customerJson) {
        cart.customer = PosCustomer::fromJson(parsed(*row.customerJson, "customerJson"));
    }
    cart.lines = listFrom<CartLine>(row.linesJson, "linesJson");
    if (row.orderDiscountJson) {
        cart.orderDiscount = CartDiscount::fromJson(parsed(*row.orderDiscountJson, "orderDiscountJson"));
    }
    cart.fees = listFrom<CartFee>(row.feesJson, "feesJson");
    cart.note = row.note;
    const Json totals = parsed(row.totalsJson, "totalsJson");
    // A stored "{}" gives zero totals without asking CartTotals::fromJson for members. Either way
    // totals end up set, so a cart stored without totals returns with zero ones, not with none.
    cart.totals = totals.is_object() && totals.empty() ? CartTotals{} : CartTotals::fromJson(totals);
    cart.updatedAt = row.updatedAt;
    return cart;
}

}  // namespace nelvo
