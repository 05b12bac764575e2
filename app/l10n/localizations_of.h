#pragma once

class QObject;

namespace nelvo {

class AppLocalizations;

// The catalogue of the localisation scope nearest to `context`, else the application's, else the
// English one: for widgets built before they are placed in a window, and for code that runs before
// any scope is installed.
const AppLocalizations& localizationsOf(const QObject* context);

}  // namespace nelvo
