/*
 * Turns an optional merchant profile into finished display texts, with a fallback for the name,
 * the description and each chip when there is no profile.
 */
#include "features/marketplace/presentation/pages/marketplace_profile_card_view.h"

#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "l10n/app_localizations.h"

namespace nelvo {

MarketplaceProfileCardView marketplaceProfileCardView(
    const AppLocalizations& texts, const std::optional<MarketplaceMerchantProfileRecord>& profile) {
    const auto qtext = [](const std::string& text) { return QString::fromStdString(text); };
    const QString dash = QStringLiteral("-");
    MarketplaceProfileCardView view;
    view.name = profile ? qtext(profile->displayName) : texts.marketplaceProfileTitle();
    view.description = dash;
    if (profile) {
        // The location steps in only when no short description is stored; one that is present is
        // used as it is.
        view.description =
            profile->shortDescription ? qtext(*profile->shortDescription) : qtext(profile->locationLabel());
    }
    const std::string location = profile ? profile->locationLabel() : std::string();
    // The business type is put through the sales model labels too, so its fallback "retailer" is
    // looked up there like the "mixed" beside it.
    view.chips = {
        marketplaceSalesModelLabel(texts, profile ? profile->businessType.value_or("retailer") : "retailer"),
        marketplaceSalesModelLabel(texts, profile ? profile->salesModel.value_or("mixed") : "mixed"),
        marketplaceVisibilityLabel(texts, profile ? profile->visibility : "public"),
        location.empty() ? dash : qtext(location)};
    return view;
}

}  // namespace nelvo
