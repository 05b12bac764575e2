#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/presentation/components/document_pdf_data.h"
#include "features/documents/presentation/components/document_pdf_texts.h"
#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace nelvo {

pdf::ElementPtr pdfTextBlock(const QString& content, pdf::TextStyle style = {},
                             pdf::TextAlign align = pdf::TextAlign::start);
pdf::ElementPtr buildDocumentItemsTable(const CommercialDocumentRecord& record,
                                        const std::vector<Json>& items, const PdfLanguage& language);

// The blocks of the page flow: the receipt layout for receipts, the commercial one otherwise.
std::vector<pdf::ElementPtr> buildDocumentPdfLayout(const DocumentPdfInputs& inputs);
// A4 with 24 pt margins on the light panel, right to left for Arabic.
QByteArray writeDocumentPdf(const DocumentPdfInputs& inputs, const pdf::FontFamilies& fonts,
                            pdf::LayoutDump* dump = nullptr);

}  // namespace nelvo
