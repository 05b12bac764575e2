/*
 * Converts a merchant profile to editable texts with of() and back to the input of a save with
 * toInput(), which trims the typed texts and cuts the category text into a list.
 */
#include "features/marketplace/presentation/pages/marketplace_profile_form.h"

#include <QStringList>

namespace nelvo {
namespace {

// An absent value becomes an empty text, and toInput() hands it on as an empty string.
QString qtext(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

std::string plain(const QString& text) {
    return text.trimmed().toStdString();
}

}  // namespace

// Order and duplicates are kept. An empty text splits into one empty piece, which is dropped, so
// the result is an empty list.
std::vector<std::string> marketplaceSplitCategoryFocus(const QString& text) {
    std::vector<std::string> pieces;
    for (const QString& piece : text.split(u',')) {
        const QString kept = piece.trimmed();
        if (!kept.isEmpty()) {
            pieces.push_back(kept.toStdString());
        }
    }
    return pieces;
}

MarketplaceProfileForm MarketplaceProfileForm::of(const MarketplaceMerchantProfileRecord* profile) {
    MarketplaceProfileForm form;
    if (!profile) {
        return form;
    }
    form.displayName = QString::fromStdString(profile->displayName);
    form.shortDescription = qtext(profile->shortDescription);
    // Without a stored business type the default "retailer" stays; the sales model below keeps
    // "mixed" in the same way.
    form.businessType =
        profile->businessType ? QString::fromStdString(*profile->businessType) : form.businessType;
    QStringList focus;
    for (const std::string& entry : profile->categoryFocus) {
        focus << QString::fromStdString(entry);
    }
    // The separator matches the split on saving: {"tea", "sugar"} is shown as "tea, sugar" and
    // comes back as the same two entries.
    form.categoryFocus = focus.join(QStringLiteral(", "));
    form.city = qtext(profile->city);
    form.area = qtext(profile->area);
    form.locationText = qtext(profile->locationText);
    form.salesModel = profile->salesModel.value_or(form.salesModel);
    form.visibility = profile->visibility;
    form.showContactDetails = profile->showContactDetails;
    return form;
}

MarketplaceProfileInput MarketplaceProfileForm::toInput() const {
    MarketplaceProfileInput input;
    input.displayName = plain(displayName);
    input.shortDescription = plain(shortDescription);
    input.businessType = plain(businessType);
    input.categoryFocus = marketplaceSplitCategoryFocus(categoryFocus);
    input.city = plain(city);
    input.area = plain(area);
    input.locationText = plain(locationText);
    // These two are codes and not typed text, so they go out exactly as held, including a value
    // the pickers do not offer.
    input.salesModel = salesModel;
    input.visibility = visibility;
    input.showContactDetails = showContactDetails;
    // The form has no field for this, so each save sends true.
    input.isActive = true;
    return input;
}

}  // namespace nelvo
