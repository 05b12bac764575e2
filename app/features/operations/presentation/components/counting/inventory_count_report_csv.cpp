/*
 * Writes a stock-take report as CSV text in one string, and supplies the total variance that the
 * PDF report prints as well. The summary row comes first, then one row per report line in the
 * report's order. Text cells go through csvTextField and numbers through csvNumber, while the
 * commas between them are placed by hand, so the order of the appends must match the header texts.
 */
#include "features/operations/presentation/components/counting/inventory_count_report_csv.h"

#include "core/text/csv_text.h"
#include "platform/files/safe_file_name.h"

#include <charconv>
#include <cmath>

namespace nelvo {

// Absolute values keep shortages and surpluses from cancelling out: -3 and +3 total 6, not 0. A
// report without lines gives 0.
double countReportTotalVariance(const InventoryCountReportRecord& report) {
    double total = 0;
    for (const InventoryCountLineRecord& line : report.lines) {
        total += std::abs(line.discrepancyQuantity);
    }
    return total;
}

namespace {

// Puts commas between the fields but none before the first or after the last, so the caller adds
// the comma that joins this group to its neighbours. The views are read during the call and not
// kept.
void addTexts(std::string& out, std::initializer_list<std::string_view> texts) {
    bool first = true;
    for (const std::string_view text : texts) {
        if (!first) {
            out.push_back(',');
        }
        first = false;
        out += csvTextField(text);
    }
}

}  // namespace

std::string countReportCsv(const InventoryCountReportRecord& report) {
    const InventoryCountSessionRecord& summary = report.summary;
    std::string out;
    // A size estimate to save reallocations, not a limit: ten lines reserve 1088 bytes, and longer
    // texts still make the string grow.
    out.reserve(128 + report.lines.size() * 96);
    out += "Session,Status,Branch,Expected,Counted,Variance,Accuracy\n";
    // The temporary string from value_or lives until this statement ends, so the view of it stays
    // valid throughout the call.
    addTexts(out, {summary.name, summary.status, summary.branchName.value_or(std::string())});
    for (const double number : {summary.expectedTotalQuantity, summary.countedTotalQuantity,
                                countReportTotalVariance(report), summary.accuracyPercentage}) {
        out.push_back(',');
        out += csvNumber(number);
    }
    // The first newline ends the summary row and the second makes the empty line between the two
    // blocks.
    out += "\n\nProduct,Variant,SKU,Barcode,Expected,Counted,Variance,State,Unit\n";
    // A named empty string lets the conditionals below refer to existing strings, so the views do
    // not point at short-lived copies.
    static const std::string none;
    for (const InventoryCountLineRecord& line : report.lines) {
        addTexts(out, {line.productName, line.variantName ? *line.variantName : none,
                       line.sku ? *line.sku : none, line.primaryBarcode ? *line.primaryBarcode : none});
        out.push_back(',');
        out += csvNumber(line.expectedQuantity);
        out.push_back(',');
        // An uncounted line leaves the cell empty but keeps both commas, which tells it from a
        // line counted as zero and holds the later columns in place.
        if (line.countedQuantity) {
            out += csvNumber(*line.countedQuantity);
        }
        out.push_back(',');
        out += csvNumber(line.discrepancyQuantity);
        out.push_back(',');
        addTexts(out, {line.countState, line.baseUnitCode ? *line.baseUnitCode : none});
        out.push_back('\n');
    }
    return out;
}

QString countReportFileBase(const std::string& filenameBase) {
    return safeFileName(QString::fromStdString(filenameBase), QStringLiteral("inventory-count-report"));
}

}  // namespace nelvo
