#pragma once

#include "core/json/json.h"
#include "features/products/products.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A number typed into a threshold or price field: empty text is no value; text that is no number,
// or a number below 0, is refused rather than sent as 0 or with its sign.
struct EditedStockNumber {
    std::optional<double> value{};
    bool refused = false;
};
EditedStockNumber readEditedStockNumber(std::string_view text);

// The five thresholds of one stock row; the preferred and maximum levels may be left out.
struct InventoryThresholdDraft {
    double reorderLevel = 0;
    double minimumLevel = 0;
    std::optional<double> preferredLevel{};
    double reorderQuantity = 0;
    std::optional<double> maximumLevel{};
    bool operator==(const InventoryThresholdDraft&) const = default;
};
// The fields in the order the dialog shows them.
enum class InventoryThresholdField {
    reorderLevel,
    minimumLevel,
    preferredLevel,
    reorderQuantity,
    maximumLevel
};
using InventoryThresholdTexts = std::array<std::string, 5>;
// The texts a row's thresholds open with: each number as its shortest text with a point ("5.0"),
// the optional levels empty when the row has none.
InventoryThresholdTexts inventoryThresholdTexts(const InventoryStockRecord& row);
// The draft of the typed texts (an empty required field is 0); none when any text is refused.
std::optional<InventoryThresholdDraft> inventoryThresholdDraft(const InventoryThresholdTexts& texts);
// The thresholds request: every key in order, absent levels as null.
Json inventoryThresholdBody(const InventoryThresholdDraft& draft);

// A store-wide selling price and an optional compare-at price, in minor units of exponent 2.
struct InventoryPriceDraft {
    std::int64_t priceMinor = 0;
    std::optional<std::int64_t> compareAtPriceMinor{};
    bool operator==(const InventoryPriceDraft&) const = default;
};
// The texts the product's prices open with, written with exactly two decimals ("12.50").
std::array<std::string, 2> inventoryPriceTexts(const PosProduct& product);
// The amount of a price text ("," read as "."): empty is no amount; none of `refused` when the text
// is no amount or is below 0.
struct EditedStockAmount {
    std::optional<std::int64_t> minor{};
    bool refused = false;
};
EditedStockAmount readEditedStockAmount(std::string_view text);
// The draft of the typed texts (an empty price is 0, an empty compare-at price none); none when
// either is refused.
std::optional<InventoryPriceDraft> inventoryPriceDraft(std::string_view priceText,
                                                       std::string_view compareAtText);
// The product's full update body with the draft's prices in major units (compare-at null when none).
Json inventoryPriceProductBody(const PosProduct& product, const InventoryPriceDraft& draft);

}  // namespace nelvo
