/*
 * Feeds the tax profile provider into the global search, with one function giving the text a query
 * is matched against and another the two strings of a result.
 */
#include "features/products/presentation/tax_profile_search_source.h"

#include "features/sale/sale.h"
#include "features/shell/shell.h"

namespace nelvo {

// decltype keeps a const on the provider's declaration; remove_cv_t strips it for the template
// argument.
std::shared_ptr<GlobalSearchRecordSource> taxProfileSearchSource(ProviderContainer& container) {
    using Source = ProviderListSearchSource<std::remove_cv_t<decltype(taxProfilesProvider)>>;
    return std::make_shared<Source>(
        SearchRecordKind::taxProfile, container, taxProfilesProvider,
        [](const PosTaxProfile& profile) {
            return QString::fromStdString(profile.name) + u' ' + QString::fromStdString(profile.code);
        },
        [](const PosTaxProfile& profile) -> SearchRecordFields {
            return {QString::fromStdString(profile.name), QString::fromStdString(profile.code)};
        });
}

}  // namespace nelvo
