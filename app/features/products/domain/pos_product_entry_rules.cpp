/*
 * Decides which variant and unit a product gets when it is added without asking, and whether the
 * cashier must be asked first. Both resolvers run the same selection, quickAddPick, and differ
 * only in how they match, filter and prefer items. The configuration check builds on the variant
 * resolver, so the two can't disagree about whether a variant is settled.
 */
#include "features/products/domain/pos_product_entry_rules.h"

#include <vector>

namespace nelvo {
namespace {

// A known item matched in the product's list, else the item itself; without one, the first
// preferred among the usable items, else the single usable item.
template <class T, class Same, class Usable, class Preferred>
std::optional<T> quickAddPick(const std::vector<T>& items, const std::optional<T>& known, Same same,
                              Usable usable, Preferred preferred) {
    // A known item skips the usable test, so an inactive variant or disabled unit passed in is
    // still returned.
    if (known) {
        for (const T& item : items) {
            if (same(item, *known)) {
                return item;
            }
        }
        return known;
    }
    const T* onlyUsable = nullptr;
    int usableCount = 0;
    for (const T& item : items) {
        if (!usable(item)) {
            continue;
        }
        // The first preferred item wins even when several are usable: enabled units B and C with
        // only C a sale unit give C. With neither preferred, the count reaches 2 and the result is
        // none.
        if (preferred(item)) {
            return item;
        }
        onlyUsable = &item;
        ++usableCount;
    }
    return usableCount == 1 ? std::optional<T>(*onlyUsable) : std::nullopt;
}

}  // namespace

std::optional<PosVariant> posResolvedVariantForQuickAdd(const PosProduct& product,
                                                        const std::optional<PosVariant>& variant) {
    return quickAddPick(
        product.variants, variant, [](const PosVariant& a, const PosVariant& b) { return a.id == b.id; },
        [](const PosVariant& v) { return v.isActive; }, [](const PosVariant& v) { return v.isDefault; });
}

std::optional<PosUnit> posResolvedUnitForQuickAdd(const PosProduct& product,
                                                  const std::optional<PosUnit>& unit) {
    return quickAddPick(
        product.units, unit, [](const PosUnit& a, const PosUnit& b) { return a.code == b.code; },
        [](const PosUnit& u) { return u.isEnabled; }, [](const PosUnit& u) { return u.isSaleUnit; });
}

bool posProductRequiresConfiguration(const PosProduct& product, const std::optional<PosVariant>& variant) {
    // A passed variant always resolves, leaving only the checks below to decide. Without one,
    // variants that are all inactive resolve to none and so require configuration.
    if (!product.variants.empty() && !posResolvedVariantForQuickAdd(product, variant)) {
        return true;
    }
    return !product.modifierGroups.empty() || product.isCustomizable;
}

}  // namespace nelvo
