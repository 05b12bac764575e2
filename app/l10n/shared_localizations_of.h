#pragma once

#include <memory>

class QObject;

namespace nelvo {

class AppLocalizations;

// The catalogue localizationsOf(context) gives, kept alive: for an object that keeps reading the
// texts it was built with, since a language switch frees the catalogue it replaces.
std::shared_ptr<const AppLocalizations> sharedLocalizationsOf(const QObject* context);

}  // namespace nelvo
