#pragma once

#include "core/locale/nelvo_locale.h"

#include <optional>
#include <string>

namespace nelvo {

struct FormatContext;

// The active store's currency, country and clock, carried from the application shell down to the
// code that formats amounts and times (the shell fills the currency from the store configuration,
// else the tenant's currency, else "USD", and the zone from the session).
struct NelvoStoreScope {
    std::string currencyCode{};
    std::optional<std::string> countryCode{};
    // The IANA zone the shop keeps its times in ("Africa/Blantyre"): the service's UTC times are
    // shown on this clock. None, a blank name or one the zone data does not know: as they read.
    std::optional<std::string> timeZone{};

    // Whether the places that format with the previous scope must refresh: the currency code, the
    // country code or the zone changed.
    bool updateShouldNotify(const NelvoStoreScope& previous) const {
        return currencyCode != previous.currencyCode || countryCode != previous.countryCode ||
               timeZone != previous.timeZone;
    }
    bool operator==(const NelvoStoreScope&) const = default;

    // The scope of a formatting context, or nullptr when it has none.
    static const NelvoStoreScope* maybeOf(const FormatContext& context);
};

// What the formatters need to know of the place they format for: the locale in effect there (the
// application's language) and the nearest store scope, if any.
struct FormatContext {
    NelvoLocale locale{"en"};
    std::optional<NelvoStoreScope> storeScope{};

    bool operator==(const FormatContext&) const = default;
};

inline const NelvoStoreScope* NelvoStoreScope::maybeOf(const FormatContext& context) {
    return context.storeScope ? &*context.storeScope : nullptr;
}

// The locale name that numbers and dates are formatted in at `context`: Chichewa gives "en".
inline std::string nelvoFormattingLocale(const FormatContext& context) {
    return resolveNelvoFormattingLocale(context.locale);
}

}  // namespace nelvo
