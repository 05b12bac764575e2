#pragma once

#include "core/locale/nelvo_locale.h"

#include <optional>
#include <string>

namespace nelvo {

struct FormatContext;

// The active store's currency and country, carried from the application shell down to the code
// that formats amounts (the shell fills it from the store configuration, else the tenant's
// currency, else "USD").
struct NelvoStoreScope {
    std::string currencyCode{};
    std::optional<std::string> countryCode{};

    // Whether the places that format with the previous scope must refresh: the currency code
    // changed, or, with the same currency, the country code changed.
    bool updateShouldNotify(const NelvoStoreScope& previous) const {
        return currencyCode != previous.currencyCode || countryCode != previous.countryCode;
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
