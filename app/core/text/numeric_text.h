#pragma once

#include <optional>
#include <string_view>

namespace nelvo {

// Reads a decimal number written as text: surrounding (Unicode) white space is ignored; then an
// optional sign, digits with an optional "." and fraction (digits on at least one side of the point)
// and an optional exponent ("e" or "E", optional sign, digits). A comma is not a decimal point, and
// words such as "NaN" or "Infinity" are not numbers. Gives nothing for any other text. A number too
// large for a double reads as an infinity and one too small as zero, as a double literal would.
// Independent of the C locale.
std::optional<double> parseNumericText(std::string_view text);

// The same as a finite value only: texts that overflow a double give nothing.
std::optional<double> parseFiniteNumericText(std::string_view text);

}  // namespace nelvo
