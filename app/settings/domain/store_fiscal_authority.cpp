/*
 * Decides from a store's country code, or failing that its currency, whether Malawi's tax rules
 * apply.
 */
#include "settings/domain/store_fiscal_authority.h"

#include <QString>

namespace nelvo {

namespace {

bool sameCode(const std::string& code, QLatin1StringView wanted) {
    return QString::fromStdString(code).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool underMalawiRevenueAuthority(const NelvoStoreScope& store) {
    // A known country settles it: "ZM" with currency "MWK" gives false.
    if (store.countryCode && !store.countryCode->empty()) {
        return sameCode(*store.countryCode, QLatin1StringView("MW"));
    }
    return sameCode(store.currencyCode, QLatin1StringView("MWK"));
}

}  // namespace nelvo
