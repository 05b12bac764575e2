#pragma once

#include <QString>
#include <QStringView>

namespace nelvo {

// The preferred value of a deprecated language subtag of the IANA Language Subtag Registry
// ("iw" -> "he", "in" -> "id", "mo" -> "ro", ...); any other code is returned unchanged.
QString canonicalLanguageCode(QStringView code);

// The number of deprecated codes the table knows.
int deprecatedLanguageCodeCount();

}  // namespace nelvo
