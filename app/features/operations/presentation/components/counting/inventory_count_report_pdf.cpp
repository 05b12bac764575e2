/*
 * Builds the stock-take report as an A4 PDF and returns its bytes. The page is put together as a
 * list of blocks in reading order: title, subtitle, a row of metric boxes, a one-row statistics
 * table and the table of lines. The list then goes to writeFlowDocument in one call. Small helpers
 * make cells, rows and headings alike for both tables, while quantities, states and durations are
 * turned into text before they reach the layout. Total variance comes from the same function as in
 * the CSV, so both exports start from the same sum.
 */
#include "features/operations/presentation/components/counting/inventory_count_report_pdf.h"

#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_csv.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "l10n/app_localizations.h"
#include "services/pdf/pdf_document.h"

#include <QPageSize>

#include <cmath>

namespace nelvo {
namespace {

using namespace pdf;

const QColor kMuted = QColor::fromHslF(0, 0, 0.38);
const QColor kBorder = QColor::fromHslF(0, 0, 0.88);
// In points. A4 is about 595.28 wide, so two margins leave 481.9. The metric boxes need 4 * 116 +
// 3 * 5 = 479 of that, so a margin more than about 1.4 larger no longer leaves room for them.
constexpr double kMargin = 56.69;

ElementPtr cell(const QString& content, double size, bool bold) {
    TextOptions options;
    options.style.size = size;
    options.style.bold = bold;
    options.direction = Direction::leftToRight;
    return box(text(content, options), BoxStyle{4});
}

// Needs at least as many weights as cells, because flex[i] is read without a bounds check. Header
// and body rows of one table must get the same weights for their columns to line up. The direction
// is fixed, so the column order does not follow the language.
ElementPtr tableRow(const std::vector<QString>& cells, double size, bool bold,
                    const std::vector<double>& flex) {
    std::vector<RowChild> children;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        children.push_back({cell(cells[i], size, bold), flex[i]});
    }
    RowOptions options;
    options.direction = Direction::leftToRight;
    // The thin rule is part of the row itself, so header and body rows each bring their own line
    // underneath.
    return column({row(std::move(children), options), rule(0.5, kBorder, 0.5)});
}

ElementPtr heading(const QString& content) {
    TextOptions options;
    options.style.size = 12;
    options.style.bold = true;
    return text(content, options);
}

}  // namespace

QString twoDecimals(double value) {
    // Rounding before formatting makes tiny negatives detectable: -0.004 becomes negative zero,
    // which equals 0 and is replaced by plain 0.0, so it prints "0.00" and not "-0.00". 12.346
    // becomes 1234.6, then 1235, and prints "12.35".
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

// Takes no translations, unlike lineStateLabel: "shortage" prints as that word in every language,
// in line with the literal "State" heading of its column.
QString lineStateLabelForPdf(const std::string& countState) {
    return underscoresAsBlanks(countState);
}

ElementPtr countReportPdfMetric(const QString& label, const QString& value) {
    TextOptions labelOptions;
    labelOptions.style.size = 9;
    TextOptions valueOptions;
    valueOptions.style.size = 12;
    valueOptions.style.bold = true;
    BoxStyle frame;
    frame.padding = 10;
    frame.borderWidth = 0.5;
    frame.borderColor = kBorder;
    frame.radius = 8;
    // The width is fixed from outside the frame, so the padding of 10 on both sides comes out of
    // the 116 and leaves about 96 for the text. Changing it affects the fit of the metrics row.
    return fixedWidth(box(column({text(label, labelOptions), gap(4), text(value, valueOptions)}), frame),
                      116);
}

// Expects a finished report and changes nothing in it. With no lines the last table still appears,
// with its header alone. The dump pointer is handed to the writer unchanged.
QByteArray buildCountReportPdf(const InventoryCountReportRecord& report, const AppLocalizations& t,
                               const FontFamilies& fonts, LayoutDump* dump) {
    const InventoryCountSessionRecord& summary = report.summary;
    std::vector<ElementPtr> blocks;
    TextOptions title;
    title.style.size = 20;
    title.style.bold = true;
    blocks.push_back(text(QString::fromStdString(summary.name), title));
    blocks.push_back(gap(8));
    TextOptions subtitle;
    subtitle.style.size = 10;
    subtitle.style.color = kMuted;
    blocks.push_back(text(QString::fromStdString(summary.sessionNumber) + QStringLiteral(" · ") +
                              QString::fromStdString(summary.branchName.value_or(std::string())),
                          subtitle));
    blocks.push_back(gap(16));

    // Four boxes of 116 fit the 481.9 points inside the margins with 5 between them.
    RowOptions metricsRow;
    metricsRow.gap = 5;
    metricsRow.direction = Direction::leftToRight;
    // The boxes bring their own width through fixedWidth, so each has 0 where tableRow passes a
    // column weight.
    blocks.push_back(row(
        {{countReportPdfMetric(t.inventoryCountAccuracy(),
                               twoDecimals(summary.accuracyPercentage) + QLatin1Char('%')),
          0},
         {countReportPdfMetric(t.inventoryCountDiscrepancies(), QString::number(summary.discrepancyLines)),
          0},
         {countReportPdfMetric(t.inventoryCountVariance(), twoDecimals(countReportTotalVariance(report))), 0},
         {countReportPdfMetric(t.inventoryCountScanRate(),
                               twoDecimals(report.scanEventsPerMinute) + QStringLiteral(" / min")),
          0}},
        metricsRow));
    blocks.push_back(gap(18));

    blocks.push_back(heading(t.inventoryCountSessionStats()));
    blocks.push_back(gap(8));
    // One weight per cell of the statistics rows; a further column needs an entry here, in the
    // header and in the value row.
    const std::vector<double> statsFlex{1, 1, 1, 1};
    TableParts stats;
    stats.header = tableRow({t.inventoryCountExpected(), t.inventoryCountCounted(),
                             t.inventoryCountDiscrepancies(), t.inventoryCountDuration()},
                            10, true, statsFlex);
    // Discrepancies are a number of lines and print whole, while the quantities get two decimals.
    // The duration is in seconds, so 5400 reads "1h 30m".
    stats.rows.push_back(
        tableRow({twoDecimals(summary.expectedTotalQuantity), twoDecimals(summary.countedTotalQuantity),
                  QString::number(summary.discrepancyLines), formatDuration(summary.durationSeconds)},
                 10, false, statsFlex));
    stats.frame = BoxStyle{0, std::nullopt, 0.5, kBorder, 4};
    blocks.push_back(table(std::move(stats)));
    blocks.push_back(gap(18));

    blocks.push_back(heading(t.inventoryCountLinesReportTitle()));
    blocks.push_back(gap(8));
    // Six weights for six columns, used by the header and by the rows in the loop. The two text
    // columns get the largest ones, since names and codes run longer than quantities.
    const std::vector<double> linesFlex{3, 2.4, 1.3, 1.3, 1.3, 1.4};
    TableParts lines;
    lines.header = tableRow({t.documentPdfItem(), t.documentPdfVariantSku(), t.inventoryCountExpected(),
                             t.inventoryCountCounted(), t.inventoryCountVariance(), QStringLiteral("State")},
                            9, true, linesFlex);
    // Rows follow the report's own order with nothing filtered out. A line without a count prints
    // "0.00" here, where the CSV leaves the cell empty, so in the PDF it is the state column that
    // sets it apart from a counted zero.
    for (const InventoryCountLineRecord& line : report.lines) {
        lines.rows.push_back(
            tableRow({QString::fromStdString(line.productName),
                      joinPresent({line.variantName, line.sku}, QStringLiteral(" / ")),
                      twoDecimals(line.expectedQuantity), twoDecimals(line.countedQuantity.value_or(0)),
                      twoDecimals(line.discrepancyQuantity), lineStateLabelForPdf(line.countState)},
                     9, false, linesFlex));
    }
    lines.frame = BoxStyle{0, std::nullopt, 0.5, kBorder, 4};
    blocks.push_back(table(std::move(lines)));

    // The session name serves twice, as the heading on the page and as the name given in the
    // document options. The margin here is the one the metrics row was sized for.
    DocumentOptions options{{QPageSize(QPageSize::A4), kMargin},
                            fonts,
                            Direction::leftToRight,
                            QString::fromStdString(summary.name)};
    options.dump = dump;
    return writeFlowDocument(options, blocks);
}

}  // namespace nelvo
