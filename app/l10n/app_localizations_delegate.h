#pragma once

#include <QFuture>

#include <memory>

#include "l10n/localizations_delegate.h"

namespace nelvo {

class AppLocalizations;

// Loads the message catalogue for a locale; reached as AppLocalizations::delegate.
class AppLocalizationsDelegate final : public LocalizationsDelegate {
public:
    constexpr AppLocalizationsDelegate() = default;

    // True exactly when the locale's language, after the deprecated code table, has a catalogue.
    bool isSupported(const AppLocale& locale) const override;
    // Already complete: the texts of the new language are there at once.
    QFuture<std::shared_ptr<const AppLocalizations>> load(const AppLocale& locale) const;
    // A rebuilt scope keeps the catalogue it holds for its locale.
    bool shouldReload(const LocalizationsDelegate& previous) const override;
};

}  // namespace nelvo
