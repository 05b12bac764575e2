#pragma once

#include <QString>

#include <optional>

namespace nelvo {

// An amount typed into the cash drawer's fields: blanks anywhere are dropped; with a comma and no
// point the commas are decimal commas; with both, the rightmost of them is the decimal separator
// and the other one groups thousands ("1.234,50" and "1,234.50" are both 1234.5). None for text
// that is not a plain decimal number, for a negative amount and for anything not finite.
std::optional<double> parseCashAmount(const QString& text);

}  // namespace nelvo
