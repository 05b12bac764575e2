/*
 * Works out which country, currency and time zone apply, from the store configuration and the
 * session.
 */
#include "settings/domain/active_store_scope.h"

#include "core/session/session_time_zone.h"

#include <string>

namespace nelvo {

namespace {

// Trims the code and treats a blank one as absent, so that blank text does not stop the search for
// a currency. " KES " has first 1 and last 3, giving the three characters "KES"; letter case is
// kept.
std::optional<std::string> present(const std::optional<std::string>& code) {
    if (!code) {
        return std::nullopt;
    }
    const auto first = code->find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = code->find_last_not_of(" \t\r\n");
    return code->substr(first, last - first + 1);
}

}  // namespace

NelvoStoreScope activeStoreScope(const StoreConfigSnapshot& config,
                                 const std::optional<AppSession>& session) {
    NelvoStoreScope scope;
    // The country has no fallback: without one in the configuration it stays empty.
    scope.countryCode = present(config.country);
    std::optional<std::string> currency = present(config.currency);
    if (!currency && session && session->store) {
        currency = present(session->store->currencyCode);
    }
    if (!currency && session && session->tenant) {
        currency = present(session->tenant->currency);
    }
    scope.currencyCode = currency.value_or("USD");
    scope.timeZone = sessionTimeZone(session);
    return scope;
}

}  // namespace nelvo
