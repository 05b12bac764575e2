#pragma once

#include "core/format/number_separators.h"

#include <QString>

#include <optional>

namespace nelvo {

// An amount typed into the cash drawer's fields, read with the marks of the screens' language as
// every number field reads (readTypedNumber). None for text that is not a number, for a negative
// amount and for anything not finite.
std::optional<double> parseCashAmount(const QString& text, const NumberSeparators& separators);

}  // namespace nelvo
