/*
 * Chooses a tax profile by falling through from the most specific source to the least, and hands
 * back a copy, so the result stays valid after the span's storage is gone.
 */
#include "features/products/domain/tax_profile_resolution.h"

namespace nelvo {

std::optional<PosTaxProfile> resolveDefaultTaxProfile(std::span<const PosTaxProfile> profiles,
                                                      std::optional<std::string_view> storeId) {
    const bool hasStore = storeId && !storeId->empty();
    const PosTaxProfile* storeless = nullptr;
    for (const PosTaxProfile& profile : profiles) {
        if (!profile.isActive || !profile.isDefault) {
            continue;
        }
        if (hasStore && profile.storeId == *storeId) {
            return profile;
        }
        // Only remembered, not returned: a default of the store itself may still come later in the
        // span and has to win over this one.
        if (storeless == nullptr && (!profile.storeId || profile.storeId->empty())) {
            storeless = &profile;
        }
    }
    return storeless ? std::optional<PosTaxProfile>(*storeless) : std::nullopt;
}

std::optional<PosTaxProfile> resolveEffectiveTaxProfile(const PosProduct& product,
                                                        std::span<const PosTaxProfile> profiles) {
    if (product.taxProfile) {
        return product.taxProfile;
    }
    // An id that matches none of the profiles falls through to the default below instead of ending
    // the search.
    if (product.taxProfileId && !product.taxProfileId->empty()) {
        for (const PosTaxProfile& profile : profiles) {
            if (profile.id == *product.taxProfileId) {
                return profile;
            }
        }
    }
    return resolveDefaultTaxProfile(profiles, product.storeId);
}

}  // namespace nelvo
