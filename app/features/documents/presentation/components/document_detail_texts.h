#pragma once

#include "core/format/format_context.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>
#include <vector>

namespace nelvo {

// The line under a document's number: type, status and, when given, payment status.
QString documentDetailHeaderLine(const AppLocalizations& t, const CommercialDocumentRecord& record);

// One entry of the print history: its action's label and the actor, time and template.
struct DocumentPrintLogRow {
    QString title;
    QString subtitle;
    bool operator==(const DocumentPrintLogRow&) const = default;
};
// The first six print-log entries in their stored order.
std::vector<DocumentPrintLogRow> documentPrintLogRows(const AppLocalizations& t, const FormatContext& format,
                                                      const CommercialDocumentRecord& record);

// One value column of a line card and its optional caption.
struct DocumentLineColumn {
    QString value;
    std::optional<QString> caption;
    bool operator==(const DocumentLineColumn&) const = default;
};
struct DocumentLineTexts {
    QString item;
    QString itemDetail;  // variant, SKU and unit
    DocumentLineColumn first;
    DocumentLineColumn second;
    QString note;  // trimmed; empty when none
};
// The titles of the two value columns for a document type.
std::pair<QString, QString> documentLineColumnTitles(const AppLocalizations& t,
                                                     const std::string& documentType);
DocumentLineTexts documentLineTexts(const AppLocalizations& t, const FormatContext& format,
                                    const CommercialDocumentRecord& record, const DocumentLineRecord& line);

// Money of the record: the metadata's minor amount under `key` when it is an integer (exponent 0
// to 6, else 2), else `major`.
// "VAT 16.5%" in the user's figures, with "Tax included" beside it for a tax held in the prices;
// none for an untaxed line.
std::optional<QString> documentLineTaxText(const AppLocalizations& t, const FormatContext& format,
                                           const DocumentLineRecord& line);
QString formatDocumentAmount(const FormatContext& format, const CommercialDocumentRecord& record,
                             const char* key, double major);
QString formatLineAmount(const FormatContext& format, const DocumentLineRecord& line, const char* key,
                         double major);
// Any value read as a number (text too; anything else 0).
QString formatDocumentAmountFromPayload(const FormatContext& format, const Json& value);

}  // namespace nelvo
