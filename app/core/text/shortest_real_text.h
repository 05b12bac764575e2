#pragma once

#include <QString>

namespace nelvo {

// The shortest decimal text that reads back as the same double, always with a decimal point and at
// least one digit after it ("5.0", "0.25", "-0.0"), never in exponent notation, never with locale
// digits or grouping. Not-a-number prints "NaN", infinities "Infinity" and "-Infinity".
QString shortestRealText(double value);

}  // namespace nelvo
