#pragma once

#include "core/format/format_context.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

namespace nelvo::test {

// The English catalogue, as a screen without a language of its own reads it.
inline const AppLocalizations& englishTexts() {
    return localizationsOf(nullptr);
}

// A US dollar store in the default figures: the shop most view tests read amounts in.
inline FormatContext usdFormat() {
    FormatContext format;
    format.storeScope = NelvoStoreScope{"USD", std::nullopt};
    return format;
}

}  // namespace nelvo::test
