#pragma once

#include "core/json/json.h"
#include "features/products/products.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

inline constexpr char kDefaultInventoryAdjustmentReason[] = "manual_correction";

// The adjustment types the sheet offers, in order.
inline constexpr const char* kInventoryAdjustmentTypes[] = {"increase", "decrease", "opening_balance",
                                                            "correction"};

// What the adjustment sheet hands on: the quantity is in the chosen unit.
struct InventoryAdjustmentDraft {
    std::string adjustmentType = "increase";
    std::string reasonCode = kDefaultInventoryAdjustmentReason;
    double quantity = 0;
    std::optional<std::string> note{};
    std::optional<std::string> variantId{};
    std::optional<std::string> unitCode{};
    bool operator==(const InventoryAdjustmentDraft&) const = default;
};

// Types that take stock out, so that they may not take more than is available.
bool usesInventoryDecreaseGuard(std::string_view adjustmentType);

// The product with the figures of the stock row's product and branch laid over it; the product
// unchanged when the rows hold none of them; none without a product.
std::optional<PosProduct> resolveInventoryAdjustmentProduct(const std::vector<InventoryStockRecord>& rows,
                                                            const std::optional<PosProduct>& product,
                                                            const InventoryStockRecord& row);

// The variant and unit the sheet starts with for the row: the row's own when the product has
// them, else those the sale screen would pick.
std::optional<PosVariant> initialInventoryAdjustmentVariant(const PosProduct& product,
                                                            const InventoryStockRecord& row);
std::optional<PosUnit> initialInventoryAdjustmentUnit(const PosProduct& product,
                                                      const InventoryStockRecord& row);

// The choices shown: the active variants (enabled units) and the selected one, wherever it is.
std::vector<PosVariant> visibleInventoryAdjustmentVariants(const PosProduct& product,
                                                           const std::optional<PosVariant>& selected);
std::vector<PosUnit> visibleInventoryAdjustmentUnits(const PosProduct& product,
                                                     const std::optional<PosUnit>& selected);

// How much of the selected configuration may be taken out, in the selected unit (never below 0);
// none when the rows hold nothing of the row's product and branch.
std::optional<double> maxAdjustableInventoryQuantity(const PosProduct& product,
                                                     const std::vector<InventoryStockRecord>& rows,
                                                     const InventoryStockRecord& row,
                                                     const std::optional<PosVariant>& selectedVariant,
                                                     const std::optional<PosUnit>& selectedUnit);

// The unit the quantity is sent in: the selected unit, else the product's inventory unit, else
// its base unit, else the row's base unit.
std::optional<std::string> inventoryAdjustmentUnitCode(const std::optional<PosProduct>& product,
                                                       const std::optional<PosUnit>& selectedUnit,
                                                       const InventoryStockRecord& row);

// Why an apply is refused before anything is sent.
enum class InventoryAdjustmentRefusal { none, invalidQuantity, aboveLimit, outOfStock };
struct InventoryAdjustmentCheck {
    InventoryAdjustmentRefusal refusal = InventoryAdjustmentRefusal::none;
    double quantity = 0;
};
// The quantity of the raw text (0 when it is no number) and whether it may be sent: it must be
// above 0, and a decrease may not exceed a known limit (equal passes).
InventoryAdjustmentCheck checkInventoryAdjustment(std::string_view quantityText,
                                                  std::string_view adjustmentType,
                                                  std::optional<double> limit);

// The reason code sent: the trimmed text, or the default reason when it is blank.
std::string inventoryAdjustmentReasonCode(std::string_view reasonText);

// One line of the adjustment body: the product, the variant when given, the unit (else the row's
// base unit, else "piece"), the quantity, the row's average cost when above 0, the note when given.
Json inventoryAdjustmentLinePayload(const std::optional<std::string>& note, const InventoryStockRecord& row,
                                    const std::optional<std::string>& unitCode,
                                    const std::optional<std::string>& variantId, double quantity);
// The body of the adjustment of one row: store, branch, type, reason, note (null when none) and
// its one line.
Json inventoryAdjustmentRequestBody(const std::string& storeId, const InventoryStockRecord& row,
                                    const InventoryAdjustmentDraft& draft);

}  // namespace nelvo
