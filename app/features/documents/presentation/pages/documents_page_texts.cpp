/*
 * Turns document and sale records into the texts and chips their cards show, and type identifiers
 * into the labels of the type filter. Both card functions fill a DocumentCardContent from the
 * record, the localization and the format alone and keep no state. Chips are added in display
 * order, and each function returns a fixed number of lines, which the lists rely on for cards of
 * equal height.
 */
#include "features/documents/presentation/pages/documents_page_texts.h"
#include "core/format/charged_money.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "features/documents/domain/services/document_sync_marks.h"
#include "features/documents/domain/services/documents_list_rules.h"
#include "features/documents/domain/services/documents_summary_rules.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/controllers/documents_actions.h"

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The identifiers match kTypes in the page layout. An unknown type falls through to
// humanizeIdentifier, so it still gets a label made from its own name.
QString documentCollectionLabel(const AppLocalizations& t, const QString& type) {
    if (type == u"invoice") {
        return t.docInvoices();
    }
    if (type == u"quotation") {
        return t.invoicesQuotations();
    }
    if (type == u"proforma_invoice") {
        return t.invoicesProformas();
    }
    if (type == u"delivery_note") {
        return t.invoicesDeliveryNotes();
    }
    if (type == u"receipt") {
        return t.invoicesReceipts();
    }
    if (type == u"stock_transfer_note") {
        return t.transfersTitle();
    }
    return humanizeIdentifier(type);
}

DocumentCardContent documentCardContent(const AppLocalizations& t, const FormatContext& format,
                                        const CommercialDocumentRecord& record) {
    DocumentCardContent content;
    content.title = qtext(record.documentNumber);
    content.chips.push_back({documentStatusLabel(t, qtext(record.status)), kDocumentChipDefaultTone});
    // A refusal takes precedence over a pending sync, so a card shows at most one of these two
    // chips. An issued, paid document waiting for sync gets three chips: status, pending and
    // payment.
    const std::optional<std::string> refused = documentSyncFailure(record);
    if (refused) {
        content.chips.push_back({t.invoicesSyncFailed(), kDocumentFailedTone});
    } else if (isDocumentPendingSync(record)) {
        content.chips.push_back({t.invoicesPendingSync(), kDocumentPendingTone});
    }
    if (record.paymentStatus && !record.paymentStatus->empty()) {
        content.chips.push_back(
            {documentStatusLabel(t, qtext(*record.paymentStatus)), documentChipTone(*record.paymentStatus)});
    }
    // Type and counterparty are present in every case, with the walk-in text standing in for a
    // missing name. The reference number is added just when there is one, so no stray separator is
    // left behind.
    QStringList second{documentTypeLabel(t, qtext(record.documentType)),
                       qtext(documentCounterpartyName(record).value_or(t.invoicesWalkIn().toStdString()))};
    if (record.referenceNumber) {
        second << qtext(*record.referenceNumber);
    }
    content.lines.push_back(second.join(QStringLiteral(" \u2022 ")));
    content.lines.push_back(
        formatChargedMoney(format, documentDisplayTotal(record)) + QStringLiteral(" \u2022 ") +
        formatDateTime(format, record.documentDate ? record.documentDate : record.createdAt));
    // A refused document says why where its print history would be: the cards keep one height.
    content.lines.push_back(refused ? t.docSyncRefusedNotice(qtext(*refused))
                                    : t.invoicesPrints(record.printCount) + QStringLiteral(" \u2022 ") +
                                          t.invoicesLastPrint(formatDateTime(format, record.lastPrintedAt)));
    content.smallLastLine = true;
    return content;
}

// Makes two lines where a document card has three. The status chip takes its tone from the status,
// whereas a document's status chip keeps the default tone.
DocumentCardContent saleCardContent(const AppLocalizations& t, const FormatContext& format,
                                    const PosSaleRecord& sale) {
    DocumentCardContent content;
    content.title = qtext(documentSaleNumber(sale));
    content.chips.push_back({documentStatusLabel(t, qtext(sale.status)), documentChipTone(sale.status)});
    // Any sync status other than "synced" counts as pending; there is no separate chip for a
    // refused sale.
    if (sale.syncStatus != "synced") {
        content.chips.push_back({t.invoicesPendingSync(), kDocumentPendingTone});
    }
    const QString customer = sale.customerName ? qtext(*sale.customerName) : t.invoicesWalkIn();
    // A sale without a saleNumber shows its localSaleNumber here, so the line ends in a number
    // either way.
    content.lines.push_back(documentTypeLabel(t, qtext(saleDocumentType(sale))) + QStringLiteral(" - ") +
                            customer + QStringLiteral(" - ") +
                            qtext(sale.saleNumber.value_or(sale.localSaleNumber)));
    content.lines.push_back(formatSaleMinor(format, sale.grandTotalMinor) + QStringLiteral(" - ") +
                            formatDateTime(format, sale.soldAt));
    return content;
}

}  // namespace nelvo
