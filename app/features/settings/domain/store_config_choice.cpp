/*
 * Reads a store's country and currency from the tenant settings and builds the section that saves
 * them. Both codes are checked against the fixed lists here, so a choice that was read holds only
 * codes the lists contain.
 */
#include "features/settings/domain/store_config_choice.h"

#include "features/settings/domain/tenant_settings_sections.h"

#include <algorithm>

namespace nelvo {

// The size is part of the type and repeated in the header, so both change with the list. A size
// larger than the list would leave empty entries, and an empty code would then pass the check.
const std::array<std::string_view, 42> kStoreCountryCodes{
    "DZ", "AO", "BH", "BR", "CM", "CN", "CD", "CI", "EG", "ET", "FR", "DE", "GH", "IN",
    "IQ", "JO", "KE", "KW", "LB", "LY", "MW", "MY", "MA", "MZ", "NG", "OM", "PT", "QA",
    "SA", "SN", "ZA", "SS", "SD", "TZ", "TN", "TR", "UG", "AE", "GB", "US", "ZM", "ZW"};

const std::array<std::string_view, 38> kStoreCurrencyCodes{
    "DZD", "AOA", "BHD", "BRL", "XAF", "XOF", "CNY", "EGP", "ETB", "EUR", "GHS", "INR", "IQD",
    "JOD", "KES", "KWD", "LBP", "LYD", "MWK", "MYR", "MAD", "MZN", "NGN", "OMR", "QAR", "SAR",
    "SDG", "SSP", "ZAR", "TZS", "TND", "TRY", "UGX", "AED", "GBP", "USD", "ZMW", "ZWL"};

bool isStoreCountryCode(std::string_view code) {
    return std::find(kStoreCountryCodes.begin(), kStoreCountryCodes.end(), code) != kStoreCountryCodes.end();
}

bool isStoreCurrencyCode(std::string_view code) {
    return std::find(kStoreCurrencyCodes.begin(), kStoreCurrencyCodes.end(), code) !=
           kStoreCurrencyCodes.end();
}

namespace {

// A key that is missing or holds something other than a string gives none, so a stored number
// cannot raise a type error.
std::optional<std::string> textOf(const Json& section, const char* key) {
    const auto it = section.find(key);
    if (it == section.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace

StoreConfigChoice readStoreConfigChoice(const std::optional<Json>& sections,
                                        const std::optional<std::string>& sessionStoreCurrency) {
    const Json section = tenantSettingsSection(sections, "store_config");
    std::optional<std::string> country = textOf(section, "country_code");
    std::optional<std::string> currency = textOf(section, "currency_code");
    // The fallback comes before the check, so the session's currency is checked too. A stored
    // "mwk" is dropped below and is not replaced by a session currency of "MWK".
    if (!currency) {
        currency = sessionStoreCurrency;
    }
    if (country && !isStoreCountryCode(*country)) {
        country.reset();
    }
    if (currency && !isStoreCurrencyCode(*currency)) {
        currency.reset();
    }
    return {std::move(country), std::move(currency)};
}

Json storeConfigSectionFor(const StoreConfigChoice& choice) {
    // Starts as an object, so with nothing chosen the result is {} and not null.
    Json section = Json::object();
    if (choice.country) {
        section["country_code"] = *choice.country;
    }
    if (choice.currency) {
        section["currency_code"] = *choice.currency;
    }
    return section;
}

}  // namespace nelvo
