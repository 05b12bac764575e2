#pragma once

#include "core/text/csv_text.h"
#include "features/operations/domain/inventory_count_records.h"

#include <QString>

#include <string>
#include <string_view>

namespace nelvo {

// The sum of the absolute variances of the report's lines.
double countReportTotalVariance(const InventoryCountReportRecord& report);

// The report as CSV for spreadsheets: a summary block, an empty line and the lines; UTF-8 without
// a byte-order mark, every line ended by "\n".
std::string countReportCsv(const InventoryCountReportRecord& report);

// The service's file name base made safe to offer as a file name (safeFileName's rule);
// "inventory-count-report" when nothing usable is left.
QString countReportFileBase(const std::string& filenameBase);

}  // namespace nelvo
