#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>

namespace nelvo {

// Label and text routines shared by the document screens and the document PDF. The first-non-blank
// and join-non-blank rules are serviceFirstNonEmpty and serviceJoinNonEmpty (print_text_helpers.h).

// Every "_" a blank and the first character in upper case ("partially_paid" gives "Partially paid").
QString humanizeIdentifier(const QString& text);
// The label of a document status, a payment status or a print action in the catalogue's language;
// a value the table does not know is humanised.
QString documentStatusLabel(const AppLocalizations& catalogue, const QString& status);
QString documentTypeLabel(const AppLocalizations& catalogue, const QString& type);
// The counterparty's name, the metadata's customer snapshot name, the customer reference's name;
// "-" when none is given.
QString documentPrimaryCustomerName(const CommercialDocumentRecord& record, const Json& counterparty);
// A whole number when within 0.0001 of one ("3", "-2"), else two decimals ("2.50", "3.00" for 2.999).
QString formatPdfQuantity(double quantity);
// Name, phone, email, address and "TIN: " with the tin, each trimmed and not empty.
QStringList partyDetailLines(const Json& block);
bool partyBlocksEqual(const Json& a, const Json& b);

}  // namespace nelvo
