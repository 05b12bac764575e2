#pragma once

#include "l10n/app_locale.h"

namespace nelvo {

// One kind of localised resource that a localisation scope loads for its locale (the message
// catalogue, the toolkit's own texts). Each concrete delegate adds a load operation for its type.
class LocalizationsDelegate {
public:
    constexpr LocalizationsDelegate() = default;
    virtual ~LocalizationsDelegate() = default;

    virtual bool isSupported(const AppLocale& locale) const = 0;
    // Whether a scope rebuilt with this delegate in place of `previous` must load its resource again.
    virtual bool shouldReload(const LocalizationsDelegate& previous) const = 0;

protected:
    LocalizationsDelegate(const LocalizationsDelegate&) = default;
    LocalizationsDelegate& operator=(const LocalizationsDelegate&) = default;
};

}  // namespace nelvo
