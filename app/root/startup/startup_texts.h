#pragma once

#include "database/gate/locked_database_texts.h"
#include "root/startup/splash_screen.h"

namespace nelvo {

class AppLocalizations;

// The start-up screens run before any localisation scope exists; they read the catalogue of the
// platform's language directly.
SplashTexts splashTextsFrom(const AppLocalizations& texts);
LockedDatabaseTexts lockedDatabaseTextsFrom(const AppLocalizations& texts);

}  // namespace nelvo
