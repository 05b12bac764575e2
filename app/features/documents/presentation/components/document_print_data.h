#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "settings/domain/store_document_customization.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace nelvo {

// The readers of a document's print data (its "print_payload"), the branding profile derived from
// it, and the print-log payload. None of them fails on malformed data: wrong shapes read as empty,
// texts of any type by their text form, unreadable numbers as 0.

struct DocumentFact {
    QString label;
    QString value;
    bool operator==(const DocumentFact&) const = default;
};

// An object as it is; anything else an empty object.
Json pdfMap(const Json& value);
// A list with each element read by pdfMap; anything else an empty list.
std::vector<Json> pdfMapList(const Json& value);
// The section `key` of the record's print data, read by pdfMap.
Json printSection(const CommercialDocumentRecord& record, const char* key);

// The 14 keys "store_name", "branch_name", "logo_url", "header_tagline", "address", "phone",
// "email", "website", "tax_identity_line", "footer_text", "marketing_line", "support_line",
// "show_powered_by" (a boolean) and "powered_by_line", in that order; the texts trimmed or null,
// "store_name" and "powered_by_line" never null. The customisation counts only with store
// branding on; off, the profile has no logo at all.
Json resolveDocumentBrandingProfile(const Json& branding, const Json& company,
                                    const StoreDocumentCustomization& customization,
                                    const CommercialDocumentRecord& record, const Json& notes);
// The detail sheet's branding section: "Header name: …", "Tagline: …", … and the powered-by line.
QStringList documentBrandingLines(const Json& profile, const Json& company,
                                  const CommercialDocumentRecord& record, const Json& notes);
// The detail sheet's overview: store, branch, the people, terminal, references and currency.
std::vector<DocumentFact> documentOverviewFacts(const Json& actors, const Json& company,
                                                const CommercialDocumentRecord& record,
                                                const Json& relationships);
// The "billing_to" or "shipping_to" party: "name", "phone", "email", "address" (shipping only),
// "tin" (billing only), each present only with a non-blank value.
Json documentPartyBlock(const CommercialDocumentRecord& record, const Json& counterparty, const char* key);
// The payload of a print-log entry for "printed", "reprinted" or "shared".
Json documentPrintLogPayload(const QString& actionType, const CommercialDocumentRecord& record);

}  // namespace nelvo
