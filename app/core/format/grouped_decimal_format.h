#pragma once

#include "core/format/format_context.h"

#include <QString>

namespace nelvo {

// Grouped, with at most `maxFractionDigits` decimals and no trailing zeros ("#,##0.######" for 6:
// 1300 -> "1,300", 0.000769 -> "0.000769"), in the formatting locale.
QString formatGroupedDecimal(const FormatContext& context, double value, int maxFractionDigits);

}  // namespace nelvo
