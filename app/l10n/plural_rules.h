#pragma once

#include <QStringView>
#include <QtGlobal>

namespace nelvo {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };
enum class PluralForm { Zero, One, Other };

// The CLDR plural category of a whole number under the rule of a catalogue language ("ar", "en",
// "fr", "pt"; "ny" and every other code put every number in Other). Only the language part of a
// locale name counts: "pt_PT" follows "pt".
PluralCategory pluralCategory(QStringView localeName, qint64 count);

// The form a plural message shows for a count: zero for 0 when the message has it, one for 1,
// otherwise the form of the count's category (two, few and many take other; a category whose
// form the message lacks takes other).
PluralForm choosePluralForm(QStringView localeName, qint64 count, bool hasZero, bool hasOne);

}  // namespace nelvo
