#pragma once

#include "core/format/format_context.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/presentation/pages/document_card_delegate.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"

namespace nelvo {

// The label of a type filter option ("Invoices", "Quotations", ...).
QString documentCollectionLabel(const AppLocalizations& t, const QString& type);
// What a document's card and a sale's card show.
DocumentCardContent documentCardContent(const AppLocalizations& t, const FormatContext& format,
                                        const CommercialDocumentRecord& record);
DocumentCardContent saleCardContent(const AppLocalizations& t, const FormatContext& format,
                                    const PosSaleRecord& sale);

}  // namespace nelvo
