#pragma once

#include "features/documents/domain/models/commercial_document_record.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QRgb>

#include <optional>
#include <string>

namespace nelvo {

// The documents page's filters as the user set them (the search as typed).
struct DocumentListFilters {
    std::string search{};
    std::optional<std::string> documentType{};
    std::optional<std::string> status{};

    // The untrimmed search counts: blanks alone make the filters active.
    bool active() const;
};

// The number a sale is listed under: its invoice number, else its local invoice number, else its
// local sale number.
std::string documentSaleNumber(const PosSaleRecord& sale);
// Whether a sale stays in the documents page's list: the type against its document type, the
// status against its status or sync status, the trimmed, lower-cased search in its numbers,
// customer name and statuses.
bool saleMatchesDocumentFilters(const PosSaleRecord& sale, const DocumentListFilters& filters);

// The amount a document card shows in major units: the metadata's minor total at its exponent
// (0 to 6, else 2) when it is an integer, else the record's total.
double documentDisplayTotal(const CommercialDocumentRecord& record);
// The customer's name, the print payload's counterparty name, the branch's name; none when all are
// missing or empty (the screen then says walk-in customer).
std::optional<std::string> documentCounterpartyName(const CommercialDocumentRecord& record);
// The tone of a status chip: teal for settled, red for stopped, amber for everything else.
QRgb documentChipTone(const std::string& status);
inline constexpr QRgb kDocumentChipDefaultTone = 0xFF2851A3;
inline constexpr QRgb kDocumentPendingTone = 0xFFB3741F;
inline constexpr QRgb kDocumentFailedTone = 0xFFB1452F;

}  // namespace nelvo
