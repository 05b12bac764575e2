#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "core/time/date_time.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/pos_cart.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nelvo {

// The identity of a sale completed on the device. A checkout preview has none.
struct SalePayloadIdentity {
    std::optional<std::string> clientReference{};
    std::optional<std::string> localSaleNumber{};
    std::optional<std::string> localInvoiceNumber{};
};

struct SalePayloadInputs {
    // The cart with its store and branch already resolved against the session.
    const PosCart& cart;
    std::optional<std::string> currencyCode{};
    std::string documentType{};
    std::span<const CartPayment> payments{};
    const AppSession* session = nullptr;
    std::span<const PosTaxProfile> taxProfiles{};
    // The totals after settlement, whatever the cart itself holds.
    const CartTotals& totals;
    SalePayloadIdentity identity{};
    DateTime soldAt{};
};

inline constexpr int kSalePayloadContractVersion = 1;

// The one JSON form in which a sale travels to the service (stored at checkout, pushed later,
// previewed before): fixed member order, amounts in major units (minor / 100 for every currency),
// percentages as held, members without a value left out at every depth.
Json buildSalePayload(const SalePayloadInputs& inputs);

// A copy of `object` without its null members, applied to nested objects and to objects inside
// lists; nulls inside lists, empty objects, lists and texts stay. Member order is kept.
Json compactMap(const Json& object);

// The "client_totals" member: the settled amounts in major units, the quantity sum and line count.
Json clientTotalsPayload(const CartTotals& totals);

}  // namespace nelvo
