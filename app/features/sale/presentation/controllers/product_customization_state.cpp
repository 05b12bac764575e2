/*
 * Holds the cashier's choices for one product and keeps them consistent until they are submitted.
 * The constructor picks the starting variant, unit, modifiers and quantity; later changes of
 * variant, unit or quantity fit the quantity to the stock again. The stock limit comes from
 * `maxQuantity`, on which clamping, `canSubmit` and `submit` all rest, and prices come from the
 * pricing service for the current selection. `submit` ends the path with either a reason for
 * refusing or a finished choice.
 */
#include "features/sale/presentation/controllers/product_customization_state.h"

#include "core/format/typed_number.h"

#include "core/money/money_minor.h"
#include "features/products/products.h"
#include "features/sale/domain/checkout_document_type.h"

#include <algorithm>

namespace nelvo {
namespace {

// Prefers the product's own entry with the same key over the given copy. When the product no
// longer lists it, the given one is kept, so the result is never empty.
template <typename Item, typename Key>
std::optional<Item> sameOrGiven(const std::vector<Item>& items, const Item& given, Key key) {
    const auto match =
        std::find_if(items.begin(), items.end(), [&](const Item& i) { return key(i) == key(given); });
    return match != items.end() ? *match : given;
}

// Falls back to the first entry when none is preferred, and is empty only for an empty list.
template <typename Item, typename Preferred>
std::optional<Item> preferredOrFirst(const std::vector<Item>& items, Preferred preferred) {
    const auto match = std::find_if(items.begin(), items.end(), preferred);
    if (match != items.end()) {
        return *match;
    }
    return items.empty() ? std::nullopt : std::optional<Item>(items.front());
}

}  // namespace

ProductCustomizationState::ProductCustomizationState(ProductCustomizationSeed seed,
                                                     ProductCustomizationEnvironment environment)
    : seed_(std::move(seed)), environment_(std::move(environment)) {
    // Refers to the member, because the `seed` parameter has already been moved from.
    const PosProduct& p = seed_.product;
    variant_ = seed_.initialVariant
                   ? sameOrGiven(p.variants, *seed_.initialVariant, [](const PosVariant& v) { return v.id; })
                   : preferredOrFirst(p.variants, [](const PosVariant& v) { return v.isDefault; });
    unit_ = seed_.initialUnit
                ? sameOrGiven(p.units, *seed_.initialUnit, [](const PosUnit& u) { return u.code; })
                : preferredOrFirst(p.units, [](const PosUnit& u) { return u.isSaleUnit; });
    // A given list replaces the defaults even when it is empty, so a line saved without modifiers
    // does not get the default ones back.
    if (seed_.initialModifiers) {
        for (const CartModifierSelection& s : *seed_.initialModifiers) {
            if (s.quantity > 0) {
                options_[s.optionId] = s.quantity;
            }
        }
    } else {
        for (const PosModifierGroup& group : p.modifierGroups) {
            for (const PosModifierOption& option : group.options) {
                if (option.isDefault) {
                    options_[option.id] = 1;
                }
            }
        }
    }
    // Must come last, since clamping reads the variant and unit set above. A start of 0 or less
    // counts as 1; a start of 5 with 3 available becomes 3, and with none available 0.
    quantity_ = clampQuantity(seed_.initialQuantity > 0 ? seed_.initialQuantity : 1);
}

// Also answers 1 for an option that is not selected, so the result does not tell whether it is.
double ProductCustomizationState::optionQuantity(const std::string& optionId) const {
    const auto found = options_.find(optionId);
    return found != options_.end() ? found->second : 1;
}

// The pointer leads into the seed held by this object and must not outlive it. Null means either
// that no branch is set or that the product has no settings for it.
const PosBranchAvailability* ProductCustomizationState::branchAvailability() const {
    if (!seed_.branchId) {
        return nullptr;
    }
    for (const PosBranchAvailability& entry : seed_.product.branchSettings) {
        if (entry.branchId == *seed_.branchId) {
            return &entry;
        }
    }
    return nullptr;
}

// Without a chosen unit the sale unit's code applies, then the base unit's; the result is empty
// when the product has neither.
std::optional<std::string> ProductCustomizationState::effectiveUnitCode(const PosUnit* unit) const {
    if (unit) {
        return unit->code;
    }
    return seed_.product.saleUnitCode ? seed_.product.saleUnitCode : seed_.product.baseUnitCode;
}

// Compares effective unit codes, not the units themselves. A line opened without a unit therefore
// still matches after the product's sale unit is chosen explicitly.
bool ProductCustomizationState::matchesInitialInventorySelection(const PosUnit* unit,
                                                                 const PosVariant* variant) const {
    const std::optional<std::string> initialVariantId =
        seed_.initialVariant ? std::optional<std::string>(seed_.initialVariant->id) : std::nullopt;
    const std::optional<std::string> variantId =
        variant ? std::optional<std::string>(variant->id) : std::nullopt;
    const PosUnit* initialUnit = seed_.initialUnit ? &*seed_.initialUnit : nullptr;
    return initialVariantId == variantId && effectiveUnitCode(initialUnit) == effectiveUnitCode(unit);
}

std::optional<double> ProductCustomizationState::maxQuantity() const {
    return maxQuantity(unit_ ? &*unit_ : nullptr, variant_ ? &*variant_ : nullptr);
}

std::optional<double> ProductCustomizationState::maxQuantity(const PosUnit* unit,
                                                             const PosVariant* variant) const {
    // No value means no limit, which is the case for documents that leave the stock alone.
    if (!checkoutDocumentTypeAffectsStock(environment_.documentType)) {
        return std::nullopt;
    }
    StockScope scope;
    scope.branch = branchAvailability();
    scope.unit = unit;
    scope.variant = variant;
    // Names the edited line as the one to leave out, since its quantity is the one being chosen
    // anew.
    scope.excludeLineId = seed_.editingLineId;
    const std::optional<double> available =
        environment_.pricing.maxAvailableQuantity(environment_.cart, seed_.product, scope);
    if (!available) {
        return std::nullopt;
    }
    // An edited line may keep the quantity it had even if less is available now: opened with 5 and
    // 3 available, the limit stays 5. With another variant or unit the limit is 3, because the old
    // quantity belonged to a different selection.
    if (seed_.editingLineId && matchesInitialInventorySelection(unit, variant)) {
        return std::max(seed_.initialQuantity, *available);
    }
    return available;
}

double ProductCustomizationState::clampQuantity(double value) const {
    return clampQuantity(value, unit_ ? &*unit_ : nullptr, variant_ ? &*variant_ : nullptr);
}

double ProductCustomizationState::clampQuantity(double value, const PosUnit* unit,
                                                const PosVariant* variant) const {
    const std::optional<double> max = maxQuantity(unit, variant);
    if (!max) {
        return std::max(0.0, value);
    }
    // Has to come before the clamp, whose behaviour is undefined when the upper bound is below the
    // lower one, as with a limit of -2.
    if (*max <= 0) {
        return 0;
    }
    return std::clamp(value, 0.0, *max);
}

// Looks at stock only; required modifiers and the price are checked in `submit`.
bool ProductCustomizationState::canSubmit() const {
    const std::optional<double> max = maxQuantity();
    return !max || *max > 0;
}

std::vector<PosVariant> ProductCustomizationState::visibleVariants() const {
    std::vector<PosVariant> visible;
    bool selectedSeen = false;
    for (const PosVariant& v : seed_.product.variants) {
        // The selected variant stays listed even when inactive, so the current choice can be seen.
        const bool selected = variant_ && v.id == variant_->id;
        selectedSeen = selectedSeen || selected;
        if (v.isActive || selected) {
            visible.push_back(v);
        }
    }
    // Covers a variant the constructor kept although the product no longer lists it.
    if (variant_ && !selectedSeen) {
        visible.push_back(*variant_);
    }
    return visible;
}

std::vector<PosUnit> ProductCustomizationState::visibleUnits() const {
    std::vector<PosUnit> visible;
    bool selectedSeen = false;
    for (const PosUnit& u : seed_.product.units) {
        // Units follow the same rule as variants, matched by code: a disabled one stays while it
        // is selected.
        const bool selected = unit_ && u.code == unit_->code;
        selectedSeen = selectedSeen || selected;
        if (u.isEnabled || selected) {
            visible.push_back(u);
        }
    }
    if (unit_ && !selectedSeen) {
        visible.push_back(*unit_);
    }
    return visible;
}

std::vector<PosModifierOption> ProductCustomizationState::visibleOptions(
    const PosModifierGroup& group) const {
    std::vector<PosModifierOption> visible;
    // An inactive option remains visible while selected, so the cashier can still take it off.
    std::copy_if(group.options.begin(), group.options.end(), std::back_inserter(visible),
                 [this](const PosModifierOption& o) { return o.isActive || isSelected(o.id); });
    return visible;
}

void ProductCustomizationState::chooseVariant(const PosVariant& variant) {
    // Passes the new variant in, because the one-argument clamp would still measure against the
    // old one. A reduction stays: 8 cut to 3 for this variant remains 3 after switching back.
    const double clamped = clampQuantity(quantity_, unit_ ? &*unit_ : nullptr, &variant);
    variant_ = variant;
    quantity_ = clamped;
}

void ProductCustomizationState::chooseUnit(const PosUnit& unit) {
    // Measured against the new unit together with the current variant, before the unit is stored.
    const double clamped = clampQuantity(quantity_, &unit, variant_ ? &*variant_ : nullptr);
    unit_ = unit;
    quantity_ = clamped;
}

void ProductCustomizationState::setQuantity(double quantity) {
    quantity_ = clampQuantity(quantity);
}

ProductCustomizationState::Toggle ProductCustomizationState::toggleModifier(const PosModifierGroup& group,
                                                                            const PosModifierOption& option,
                                                                            bool selected) {
    // Taking an option off is always allowed here, even below the group's minimum; `submit`
    // enforces that.
    if (!selected) {
        options_.erase(option.id);
        return Toggle::Changed;
    }
    // Works on a copy, so a refused choice leaves the current selection as it was.
    std::map<std::string, double> next = options_;
    // In a group that allows one choice, the new option replaces the old one, so the limit check
    // below does not refuse the switch.
    if (group.maxSelect == 1) {
        for (const PosModifierOption& other : group.options) {
            if (other.id != option.id) {
                next.erase(other.id);
            }
        }
    }
    // An option that is already selected is not counted against the limit again. With a limit of 2
    // and two others chosen, a third is refused.
    if (group.maxSelect && !next.contains(option.id)) {
        const auto count = std::count_if(group.options.begin(), group.options.end(),
                                         [&](const PosModifierOption& o) { return next.contains(o.id); });
        if (count >= *group.maxSelect) {
            return Toggle::SelectionLimitReached;
        }
    }
    next[option.id] = 1;
    options_ = std::move(next);
    return Toggle::Changed;
}

// Ignores options that are not selected and quantities below 1; an option is removed by toggling
// it off.
void ProductCustomizationState::setOptionQuantity(const std::string& optionId, double quantity) {
    if (options_.contains(optionId) && quantity >= 1) {
        options_[optionId] = quantity;
    }
}

std::vector<CartModifierSelection> ProductCustomizationState::modifierSelections() const {
    std::vector<CartModifierSelection> selections;
    // Walks the product's groups rather than the stored map, so selections come out in the
    // product's order, and a stored option the product no longer lists is left out.
    for (const PosModifierGroup& group : seed_.product.modifierGroups) {
        for (const PosModifierOption& option : group.options) {
            const auto found = options_.find(option.id);
            if (found == options_.end() || !(found->second > 0)) {
                continue;
            }
            CartModifierSelection s;
            s.groupId = group.id;
            s.groupName = contentDisplayName(group, environment_.contentLanguage);
            s.optionId = option.id;
            s.optionName = contentDisplayName(option, environment_.contentLanguage);
            s.quantity = found->second;
            s.priceAdjustmentMinor = option.priceAdjustmentMinor;
            s.affectsInventory = option.affectsInventory;
            selections.push_back(std::move(s));
        }
    }
    return selections;
}

std::int64_t ProductCustomizationState::lineUnitPriceMinor() const {
    const std::vector<CartModifierSelection> selections = modifierSelections();
    return environment_.pricing.lineUnitPriceMinor(seed_.product, branchAvailability(), selections,
                                                   unit_ ? &*unit_ : nullptr,
                                                   variant_ ? &*variant_ : nullptr);
}

std::optional<std::int64_t> ProductCustomizationState::parsePrice(const QString& text) {
    const std::optional<MoneyMinor> parsed = readPlainMoney(text);
    return parsed ? std::optional<std::int64_t>(parsed->amountMinor()) : std::nullopt;
}

// Typed text counts only when the price may be overridden; otherwise, or when the text does not
// parse, the calculated price is shown.
std::int64_t ProductCustomizationState::shownUnitPriceMinor(const QString& priceText) const {
    if (environment_.canOverridePrice) {
        if (const std::optional<std::int64_t> typed = parsePrice(priceText)) {
            return *typed;
        }
    }
    return lineUnitPriceMinor();
}

QString ProductCustomizationState::initialPriceText() const {
    const std::int64_t minor = seed_.initialUnitPriceOverrideMinor.value_or(lineUnitPriceMinor());
    return QString::fromStdString(MoneyMinor(minor, 2).toDecimalString());
}

ProductCustomizationState::SubmitOutcome ProductCustomizationState::submit(const QString& priceText,
                                                                           const QString& noteText) {
    for (const PosModifierGroup& group : seed_.product.modifierGroups) {
        // A minimum of 2 needs two options; a minimum of 0 needs one if the group is required,
        // else none.
        const int needed = group.minSelect > 0 ? group.minSelect : (group.isRequired ? 1 : 0);
        const auto chosen = std::count_if(group.options.begin(), group.options.end(),
                                          [this](const PosModifierOption& o) { return isSelected(o.id); });
        if (chosen < needed) {
            return RequiredSelectionsMissing{};
        }
    }
    const std::optional<double> max = maxQuantity();
    const double clamped = clampQuantity(quantity_);
    // Checked before the missing quantity, because no stock also clamps the quantity to 0 and
    // would be reported as that instead.
    if (max && *max <= 0) {
        return OutOfStock{};
    }
    // Zero is refused for a new line but accepted when an existing line is edited.
    if (clamped <= 0 && !seed_.editingLineId) {
        return QuantityMissing{};
    }
    // Lowers the quantity and still refuses, so the cashier sees the new figure before confirming.
    // With 5 asked and 3 available, this reports 3, and submitting again under the same limit
    // passes this check.
    if (max && clamped < quantity_) {
        quantity_ = clamped;
        return StockLimitReached{*max};
    }
    ProductConfigurationChoice choice;
    // Without the right to override, the price text is ignored and the choice carries no override.
    // With it the choice always carries one, the calculated price standing in when nothing valid
    // was typed.
    if (environment_.canOverridePrice) {
        const std::optional<std::int64_t> typed = parsePrice(priceText);
        if (typed && *typed < 0) {
            return NegativePrice{};
        }
        choice.unitPriceOverrideMinor = typed.value_or(lineUnitPriceMinor());
    }
    const QString note = noteText.trimmed();
    // A note of blanks only is left unset instead of being stored as empty text.
    if (!note.isEmpty()) {
        choice.note = note.toStdString();
    }
    choice.variant = variant_;
    choice.unit = unit_;
    choice.modifiers = modifierSelections();
    // By now this equals the wanted quantity unless that was negative, since a cut by the stock
    // limit has already returned above.
    choice.quantity = clamped;
    return choice;
}

}  // namespace nelvo
