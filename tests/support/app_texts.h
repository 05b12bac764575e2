#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

namespace nelvo::test {

// The application's texts in `language` ("en", "pt", "ar", ...), kept for the whole run.
inline const AppLocalizations& appTexts(const char* language) {
    static std::map<std::string, std::shared_ptr<const AppLocalizations>> loaded;
    std::shared_ptr<const AppLocalizations>& texts = loaded[language];
    if (!texts) {
        texts = lookupAppLocalizations(AppLocale::parse(QString::fromLatin1(language)));
    }
    return *texts;
}

}  // namespace nelvo::test
