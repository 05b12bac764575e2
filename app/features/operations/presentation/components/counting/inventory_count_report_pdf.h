#pragma once

#include "features/operations/domain/inventory_count_records.h"
#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QString>

namespace nelvo {

class AppLocalizations;

// A number rounded to two places with a point, no grouping: "0.25", "5.00".
QString twoDecimals(double value);
// A count state as the PDF writes it: every "_" a blank.
QString lineStateLabelForPdf(const std::string& countState);
// One metric box of the report PDF: the label above the value.
pdf::ElementPtr countReportPdfMetric(const QString& label, const QString& value);

// The report as an A4 PDF, left to right in every language; `fonts` are the document's families
// (the Arabic one first for Arabic). `dump`, when given, receives what was drawn.
QByteArray buildCountReportPdf(const InventoryCountReportRecord& report, const AppLocalizations& texts,
                               const pdf::FontFamilies& fonts, pdf::LayoutDump* dump = nullptr);

}  // namespace nelvo
