#pragma once

#include "features/home_widgets/domain/home_widget_sale_summary.h"

#include <string_view>

namespace nelvo {

// A stored sale's text to its summary, as `homeWidgetSaleSummaryFromJson` of the whole parsed
// sale reads it. Only the members the summary uses become JSON values: a day's sales are read on
// every refresh, and each carries a full product snapshot per line. Throws when the text is not a
// JSON object or a used member is of the wrong kind.
HomeWidgetSaleSummary readStoredHomeWidgetSale(std::string_view text);

}  // namespace nelvo
