/*
 * Works out the shop's country and currency from the tenant's "store_config" section, with the
 * signed-in store as a second source for the currency alone.
 */
#include "settings/domain/store_config_snapshot.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/value/hash_combine.h"

namespace nelvo {

namespace {

std::optional<std::string> trimmedMember(const Json& section, std::string_view key) {
    const Json* member = presentJsonMember(section, key);
    return member ? json_api::trimmedText(*member) : std::nullopt;
}

}  // namespace

StoreConfigSnapshot StoreConfigSnapshot::resolve(const std::optional<Json>& settingsSections,
                                                 const std::optional<AppSession>& session) {
    // Being static, the empty object outlives the reference bound below, and both branches there
    // are lvalues of one type, so the section is not copied.
    static const Json empty = Json::object();
    const Json* found = settingsSections ? findJsonMember(*settingsSections, "store_config") : nullptr;
    const Json& section = found && found->is_object() ? *found : empty;

    StoreConfigSnapshot snapshot;
    snapshot.country = trimmedMember(section, "country_code");
    snapshot.currency = trimmedMember(section, "currency_code");
    // With no configured currency a store trading in "MWK" gives "MWK". The country has no such
    // fallback and stays unset.
    if (!snapshot.currency && session && session->store) {
        snapshot.currency = session->store->currencyCode;
    }
    return snapshot;
}

std::string StoreConfigSnapshot::toString() const {
    return "StoreConfigSnapshot(country: " + country.value_or("null") +
           ", currency: " + currency.value_or("null") + ")";
}

std::size_t hashValue(const StoreConfigSnapshot& value) {
    return hashFields(value.country, value.currency);
}

}  // namespace nelvo
