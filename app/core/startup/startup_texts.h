#pragma once

#include "core/startup/splash_screen.h"
#include "database/gate/locked_database_texts.h"

namespace nelvo {

class AppLocalizations;

// The start-up screens run before any localisation scope exists; they read the catalogue of the
// platform's language directly.
SplashTexts splashTextsFrom(const AppLocalizations& texts);
LockedDatabaseTexts lockedDatabaseTextsFrom(const AppLocalizations& texts);

}  // namespace nelvo
