#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/customers/customers.h"
#include "features/sale/domain/cart_discount.h"
#include "features/sale/domain/cart_fee.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/cart_vat5_certificate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The open cart of the sale screen. A live cart's `id` is the storage id of its signed-in scope.
// The cart controller replaces the whole value on every change; equality lets it skip storing a
// cart that did not change. `buyerAuthorizationCode` and `vat5Certificate` come from the
// checkout's fiscal steps and do not enter pricing.
struct PosCart {
    static constexpr std::string_view kModelName = "PosCart";

    std::string id{};
    std::optional<std::string> storeId{};
    std::optional<std::string> branchId{};
    std::optional<PosCustomer> customer{};
    std::optional<CartDiscount> orderDiscount{};
    std::vector<CartFee> fees{};
    std::optional<std::string> note{};
    std::optional<CartVat5Certificate> vat5Certificate{};
    std::optional<std::string> buyerAuthorizationCode{};
    std::optional<CartTotals> totals{};
    std::optional<DateTime> updatedAt{};
    // Declared last, so equality compares it last: a cart stored after a change differs from the
    // one shown by its time and totals, and two hundred lines' product snapshots compared to learn
    // that were most of the work of an add.
    std::vector<CartLine> lines{};

    // A cart without lines or fees, updated now (`clock`'s local time).
    static PosCart empty(std::string id = "active-cart", const Clock& clock = SystemClock::shared());

    static PosCart fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosCart&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("branchId", branchId);
        visit("customer", customer);
        visit("lines", lines);
        visit("orderDiscount", orderDiscount);
        visit("fees", fees);
        visit("note", note);
        visit("vat5Certificate", vat5Certificate);
        visit("buyerAuthorizationCode", buyerAuthorizationCode);
        visit("totals", totals);
        visit("updatedAt", updatedAt);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosCart)
