#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include "l10n/app_localizations.h"

namespace nelvo {

// A message of the catalogue without arguments; applied to a catalogue it gives the message's text
// in that catalogue's language.
using CatalogueTextAccessor = QString (AppLocalizations::*)() const;

// The English literals that some screens carry, each mapped to the catalogue message that
// translates it. Lookup is exact: case, blanks and punctuation count. Built on first use.
const QHash<QStringView, CatalogueTextAccessor>& inlineTranslationMap();

}  // namespace nelvo
