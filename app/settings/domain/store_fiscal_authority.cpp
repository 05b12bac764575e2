#include "settings/domain/store_fiscal_authority.h"

#include <QString>

namespace nelvo {

namespace {

bool sameCode(const std::string& code, QLatin1StringView wanted) {
    return QString::fromStdString(code).compare(wanted, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool underMalawiRevenueAuthority(const StoreConfigSnapshot& config) {
    if (config.country) {
        return sameCode(*config.country, QLatin1StringView("MW"));
    }
    return !config.currency || sameCode(*config.currency, QLatin1StringView("MWK"));
}

}  // namespace nelvo
