#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/presentation/components/document_pdf_texts.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace nelvo {

// What a document PDF reads from the record and its print data: the inputs, the amounts, the
// items' columns and figures, and the summary's rows.

inline const QColor kDocumentPdfAccent{0x25, 0x1B, 0x82};
inline const QColor kDocumentPdfCardFill{0xE2, 0xE8, 0xF0};

// Everything a document PDF shows, resolved before layout.
struct DocumentPdfInputs {
    CommercialDocumentRecord record;
    PdfLanguage language{QStringLiteral("en")};
    Json profile = Json::object();  // resolveDocumentBrandingProfile
    Json actors = Json::object();
    Json company = Json::object();
    Json counterparty = Json::object();
    Json notes = Json::object();
    Json relationships = Json::object();
    Json thermal = Json::object();
    Json totals = Json::object();
    Json fiscal = Json::object();
    std::vector<Json> items;
    std::vector<Json> payments;
    std::optional<DateTime> moment{};
    bool withTime = true;  // the commercial layout's moment; the receipt's always has its time
    QString timeZone;
    std::optional<QImage> logo{};
};

// Reads the record's print data into the inputs: sections, moment, with-time flag.
DocumentPdfInputs documentPdfInputs(const CommercialDocumentRecord& record, const QString& languageCode);

// "USD 1250.00": the upper-cased code, a blank, two decimals. A negative amount keeps its minus
// sign in front of the code; `deduction` prints the amount as taken off ("-USD 12.50" for 12.5).
QString formatPdfCurrency(const CommercialDocumentRecord& record, double amount, bool deduction = false);
// The totals entry read as a number when the key is present (whatever its value), else `fallback`.
double resolvePayloadAmount(const Json& totals, const char* key, double fallback);
QString pdfPaymentMethodLabel(const QString& code, const PdfLanguage& language);

// The print data's items, or the record's lines as item maps when that list is empty.
std::vector<Json> resolveDocumentItems(const CommercialDocumentRecord& record,
                                       const std::vector<Json>& items);
double itemQuantity(const Json& item);
double itemDeliveredQuantity(const Json& item);
QString itemDescription(const Json& item);
QString itemVariant(const Json& item);
QString itemNote(const Json& item);

struct LedgerColumn {
    QString header;
    double share = 1;
    bool end = false;
};
std::vector<LedgerColumn> documentItemColumns(const CommercialDocumentRecord& record,
                                              const PdfLanguage& language);

// The tax of the lines at one rate, added on top of their prices or included in them.
struct DocumentTaxGroup {
    double rate = 0.0;
    bool inclusive = false;
    double tax = 0.0;
};

// The record's taxed lines by rate and kind, in the order the rates first appear.
std::vector<DocumentTaxGroup> documentTaxGroups(const CommercialDocumentRecord& record);
// "VAT 16.5%" in the PDF's language, followed by "(included)" for a tax held in the prices.
QString pdfTaxGroupLabel(const DocumentTaxGroup& group, const PdfLanguage& language);

// The label and printed amount of each summary row, in order: one tax row per rate when the lines
// carry more than one.
std::vector<std::pair<QString, QString>> documentSummaryRows(const CommercialDocumentRecord& record,
                                                             const PdfLanguage& language, const Json& totals);

}  // namespace nelvo
