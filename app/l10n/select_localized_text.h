#pragma once

#include <QString>

#include "l10n/app_localizations.h"

namespace nelvo {

// The text for the catalogue's language among five literals. With useGeneratedMap, an English
// literal that the inline translation map knows gives the catalogue's own text instead, so that
// those texts follow the catalogue's translations in every language.
QString selectLocalizedText(const AppLocalizations& catalogue, const QString& arabic, const QString& english,
                            const QString& french, const QString& chichewa, const QString& portuguese,
                            bool useGeneratedMap = true);

}  // namespace nelvo
