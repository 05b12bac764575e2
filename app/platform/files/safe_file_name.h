#pragma once

#include <QString>

namespace nelvo {

// The one rule for every name the app gives a file it writes or offers to save (exports, PDFs,
// reports, shared documents). Names often come from outside (document numbers, report titles from
// the service), so: path separators, control characters, lone surrogates and characters Windows
// refuses become "_", leading and trailing dots and blanks go, the name is cut to
// `kMaxSafeFileNameLength` UTF-16 units without splitting a character, a name that is then a Windows
// device name ("CON", "com1.csv", "CON .txt") gets a "_" in front, and an empty result becomes
// `fallback`.
inline constexpr qsizetype kMaxSafeFileNameLength = 150;
QString safeFileName(const QString& name, const QString& fallback);

// `name` cut to at most `maxLength` UTF-16 units at a character (grapheme) boundary, so neither a
// surrogate pair nor a letter with its marks is cut in half.
QString cutAtCharacterBoundary(const QString& name, qsizetype maxLength);

// Whether Windows reserves `name` for a device whatever its extension: CON, PRN, AUX, NUL, COM0-9,
// LPT0-9 (also with superscript digits), CONIN$, CONOUT$, CLOCK$, in any letter case.
bool isReservedDeviceName(const QString& name);

}  // namespace nelvo
