#pragma once

#include "features/products/products.h"
#include "features/sale/domain/cart_modifier_selection.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nelvo {

// What the customization sheet starts from.
struct ProductCustomizationSeed {
    PosProduct product{};
    std::optional<std::string> branchId{};
    std::optional<PosVariant> initialVariant{};
    std::optional<PosUnit> initialUnit{};
    // None preselects the options marked default.
    std::optional<std::vector<CartModifierSelection>> initialModifiers{};
    double initialQuantity = 1;
    std::optional<std::string> initialNote{};
    std::optional<std::int64_t> initialUnitPriceOverrideMinor{};
    // The cart line being edited: it is left out of the stock count and may keep its quantity.
    std::optional<std::string> editingLineId{};
};

// What around the sheet may change while it is open.
struct ProductCustomizationEnvironment {
    CartPricingService pricing{};
    PosCart cart = PosCart::empty();
    std::string documentType = "sale";
    // The signed-in user may type a unit price for this document type.
    bool canOverridePrice = false;
    std::string contentLanguage = "en";
};

// The choices of one product being configured, and the rules that keep them complete and within
// stock. Pure: the sheet draws it and shows the warnings it answers.
class ProductCustomizationState {
public:
    enum class Toggle { Changed, SelectionLimitReached };

    struct RequiredSelectionsMissing {};
    struct OutOfStock {};
    struct QuantityMissing {};
    // The quantity was lowered to the current maximum; the cashier submits again.
    struct StockLimitReached {
        double maximum = 0;
    };
    // A typed unit price below zero.
    struct NegativePrice {};
    using SubmitOutcome = std::variant<ProductConfigurationChoice, RequiredSelectionsMissing, OutOfStock,
                                       QuantityMissing, StockLimitReached, NegativePrice>;

    ProductCustomizationState(ProductCustomizationSeed seed, ProductCustomizationEnvironment environment);

    void setEnvironment(ProductCustomizationEnvironment environment) {
        environment_ = std::move(environment);
    }
    const ProductCustomizationEnvironment& environment() const { return environment_; }
    const ProductCustomizationSeed& seed() const { return seed_; }
    const PosProduct& product() const { return seed_.product; }

    const std::optional<PosVariant>& selectedVariant() const { return variant_; }
    const std::optional<PosUnit>& selectedUnit() const { return unit_; }
    double quantity() const { return quantity_; }
    bool isSelected(const std::string& optionId) const { return options_.contains(optionId); }
    // 1 for an option that is not selected.
    double optionQuantity(const std::string& optionId) const;

    const PosBranchAvailability* branchAvailability() const;
    // None without a limit: documents that move no stock, and products that track none.
    std::optional<double> maxQuantity() const;
    std::optional<double> maxQuantity(const PosUnit* unit, const PosVariant* variant) const;
    double clampQuantity(double value) const;
    double clampQuantity(double value, const PosUnit* unit, const PosVariant* variant) const;
    bool canSubmit() const;

    std::vector<PosVariant> visibleVariants() const;
    std::vector<PosUnit> visibleUnits() const;
    std::vector<PosModifierOption> visibleOptions(const PosModifierGroup& group) const;

    void chooseVariant(const PosVariant& variant);
    void chooseUnit(const PosUnit& unit);
    void setQuantity(double quantity);
    Toggle toggleModifier(const PosModifierGroup& group, const PosModifierOption& option, bool selected);
    void setOptionQuantity(const std::string& optionId, double quantity);

    std::vector<CartModifierSelection> modifierSelections() const;
    std::int64_t lineUnitPriceMinor() const;
    // The typed price when it may be typed and reads as money, else the computed one.
    std::int64_t shownUnitPriceMinor(const QString& priceText) const;
    // The price field's first text: major units, two decimals after a point.
    QString initialPriceText() const;

    // Checks the choices in order and, when they hold, answers what goes to the caller.
    SubmitOutcome submit(const QString& priceText, const QString& noteText);

private:
    static std::optional<std::int64_t> parsePrice(const QString& text);
    bool matchesInitialInventorySelection(const PosUnit* unit, const PosVariant* variant) const;
    std::optional<std::string> effectiveUnitCode(const PosUnit* unit) const;

    ProductCustomizationSeed seed_;
    ProductCustomizationEnvironment environment_;
    std::optional<PosVariant> variant_;
    std::optional<PosUnit> unit_;
    std::map<std::string, double> options_;
    double quantity_ = 1;
};

}  // namespace nelvo
