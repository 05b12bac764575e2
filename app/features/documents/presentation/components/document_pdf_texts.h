#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/presentation/components/document_print_data.h"
#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

// "en", "ar", "fr", "pt" or "ny": trimmed, "-" read as "_", the part before the first "_" in lower
// case; anything else (an empty code, German, "_pt") gives "en".
QString normalizePdfLanguageCode(const QString& code);

// A text in the four languages besides English.
struct PdfTexts {
    QString ar;
    QString fr;
    QString pt;
    QString ny;
};

// The language of one document PDF with its message catalogue.
class PdfLanguage {
public:
    // Any code; normalised.
    explicit PdfLanguage(const QString& code);

    const QString& code() const { return code_; }
    bool isArabic() const { return code_ == QLatin1String("ar"); }
    const AppLocalizations& catalogue() const { return *catalogue_; }

    // An English literal in this language: "VAT 16%" and the PDF label table through the catalogue,
    // every other literal as it is.
    QString text(const QString& literal) const;
    // The literal in English, else the given text of this language.
    QString text(const QString& english, const PdfTexts& texts) const;

private:
    QString code_;
    std::shared_ptr<const AppLocalizations> catalogue_;
};

QString pdfDocumentStatusLabel(const QString& status, const PdfLanguage& language);
// The upper-cased type name for quotations and proformas, else the upper-cased status name.
QString documentWatermarkLabel(const AppLocalizations& catalogue, const CommercialDocumentRecord& record);
// Quotations, proforma invoices and cancelled or voided documents carry a watermark.
bool documentHasWatermark(const CommercialDocumentRecord& record);

QString documentTitleForSample(const CommercialDocumentRecord& record, const PdfLanguage& language);
QString documentDetailHeading(const CommercialDocumentRecord& record, const PdfLanguage& language);
QString documentCounterpartyHeading(const CommercialDocumentRecord& record, const PdfLanguage& language);
// The calendar days from a quotation's date to its validity date (negative when it ends before);
// none without both dates.
std::optional<qint64> documentValidityDays(const CommercialDocumentRecord& record);
// An invoice's facts end with its due date when it has one.
std::vector<DocumentFact> documentDetailFacts(const Json& actors, const Json& company,
                                              const CommercialDocumentRecord& record,
                                              const PdfLanguage& language, const Json& relationships);
QStringList documentCounterpartyLines(const CommercialDocumentRecord& record, const Json& counterparty);

// The suffix of a PDF's times: "CAT" for the central African zones, "UTC" for "UTC", none for
// any other zone.
std::optional<QString> pdfZoneAbbreviation(const QString& zoneName);
// "dd MMM yyyy, HH:mm" with time, "dd MMM yyyy" without, "-" for no moment. A valid IANA zone
// name shows the time in that zone, followed by its suffix (pdfZoneAbbreviation) when it has one;
// any other name shows the device's time without a suffix.
QString formatPdfMoment(const std::optional<DateTime>& moment, const PdfLanguage& language,
                        const QString& zoneName, bool withTime);

// Footer text, marketing line (or the powered-by line in its place), support line, powered-by line.
QStringList documentFooterLines(const Json& profile, const CommercialDocumentRecord& record,
                                const PdfLanguage& language, const Json& notes);

}  // namespace nelvo
