#pragma once

#include <QString>

namespace nelvo {

// `value` with exactly `decimals` decimals (0 to 9), ties rounded away from zero on the decimal digits
// of the shortest text that reads back as `value`: 0.125 gives "0.13" and 1.005 gives "1.01", where
// printf gives "0.12" and "1.00". No grouping; a result of zero carries no minus sign; a value
// that is not finite counts as 0.
QString formatFixedDecimal(double value, int decimals);

}  // namespace nelvo
