#pragma once

#include "core/json/json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The countries and currencies a store can be configured with, in the order they are offered.
extern const std::array<std::string_view, 42> kStoreCountryCodes;
extern const std::array<std::string_view, 38> kStoreCurrencyCodes;

bool isStoreCountryCode(std::string_view code);
bool isStoreCurrencyCode(std::string_view code);

// The country and currency of the "store_config" settings section as the service holds them.
struct StoreConfigChoice {
    std::optional<std::string> country{};
    std::optional<std::string> currency{};
    bool operator==(const StoreConfigChoice&) const = default;
};

// The section's codes; the currency falls back to the session store's. A code that is not exactly
// one of the offered ones (compared as stored: "mw" or "MW " is none) reads as none.
StoreConfigChoice readStoreConfigChoice(const std::optional<Json>& sections,
                                        const std::optional<std::string>& sessionStoreCurrency);

// The section to save: only the codes that are chosen.
Json storeConfigSectionFor(const StoreConfigChoice& choice);

}  // namespace nelvo
