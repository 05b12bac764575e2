#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"
#include "core/value/shared_value.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_discount.h"
#include "features/sale/domain/cart_modifier_selection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// One line of the open cart. `quantity` is in the line's unit (`unitCode`, a code of the snapshot's
// units). `unitPriceMinor` is what is charged per unit; `baseUnitPriceMinor` the catalogue price
// when the line was made, so an overridden price can be reset. `productSnapshot` is the product as
// it was when the line was made or last synchronised, shared by the copies of the line.
struct CartLine {
    static constexpr std::string_view kModelName = "CartLine";

    std::string id{};
    std::string productId{};
    std::string productName{};
    std::optional<std::string> sku{};
    std::optional<std::string> barcode{};
    std::optional<std::string> variantId{};
    std::optional<std::string> variantName{};
    std::optional<std::string> unitCode{};
    double quantity = 1;
    std::int64_t unitPriceMinor = 0;
    std::int64_t baseUnitPriceMinor = 0;
    std::vector<CartModifierSelection> modifiers{};
    std::optional<CartDiscount> discount{};
    std::optional<std::string> note{};
    SharedValue<PosProduct> productSnapshot{};

    // Equal for two lines that stand for the same article and may be merged: product, variant,
    // unit, the chosen modifiers (in any order, with their quantities) and the note (none counts as
    // empty). Quantity, prices, discount and snapshot do not enter it.
    std::string fingerprint() const;

    static CartLine fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartLine&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("productId", productId);
        visit("productName", productName);
        visit("sku", sku);
        visit("barcode", barcode);
        visit("variantId", variantId);
        visit("variantName", variantName);
        visit("unitCode", unitCode);
        visit("quantity", quantity);
        visit("unitPriceMinor", unitPriceMinor);
        visit("baseUnitPriceMinor", baseUnitPriceMinor);
        visit("modifiers", modifiers);
        visit("discount", discount);
        visit("note", note);
        visit("productSnapshot", productSnapshot);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartLine)
