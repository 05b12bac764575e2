/*
 * Computes the numbers behind the summary grid, plus a few width rules for the page. Documents and
 * sales are first classified by type, then folded into separate counters by addDocument and
 * addSale, and combinedDocumentSummary adds the two sides. The trend flags repeat the counters'
 * type and payment tests, so a change to one has to be made in the other or a card's trend stops
 * matching its count.
 */
#include "features/documents/domain/services/documents_summary_rules.h"

#include <QDate>

#include <cmath>

namespace nelvo {
namespace {

// An absent payment status is not open; an invoice without one raises the invoice count but
// neither the paid nor the open one.
bool isOpenPaymentStatus(const std::optional<std::string>& paymentStatus) {
    return paymentStatus &&
           (*paymentStatus == "unpaid" || *paymentStatus == "partially_paid" || *paymentStatus == "overdue");
}

bool isNonReceiptType(const std::string& type) {
    return type == "invoice" || type == "quotation" || type == "proforma_invoice" || type == "delivery_note";
}

QDate calendarDateOf(const DateTime& time) {
    return QDate(time.year(), time.month(), time.day());
}

}  // namespace

std::string saleDocumentType(const std::optional<std::string>& payloadType, bool hasRemoteInvoiceId,
                             bool hasInvoiceNumber) {
    if (payloadType && !payloadType->empty() && *payloadType != "sale") {
        return *payloadType;
    }
    // Reached when the payload names no type, an empty one or the plain "sale"; either sign of an
    // invoice is enough.
    return hasRemoteInvoiceId || hasInvoiceNumber ? "invoice" : "receipt";
}

std::string saleDocumentType(const PosSaleRecord& sale) {
    std::optional<std::string> payloadType;
    if (sale.remotePayload) {
        const Json* found = sale.remotePayload->find("document_type");
        if (found && !found->is_null()) {
            // A type that is not a string is kept as its JSON text, which then passes for a type
            // of its own instead of falling back to invoice or receipt.
            payloadType = found->is_string() ? found->get<std::string>() : found->dump();
        }
    }
    return saleDocumentType(payloadType, sale.remoteInvoiceId.has_value(), sale.invoiceNumber.has_value());
}

// An unknown type adds to the total alone, and so does a receipt whose status is not "issued". The
// weight goes to every counter the row matches: a group of 5 paid invoices adds 5 to total,
// invoices and paidInvoices.
void DocumentSummaryCounts::addDocument(const std::string& type, const std::string& status,
                                        const std::optional<std::string>& paymentStatus,
                                        std::int64_t weight) {
    total += weight;
    if (type == "invoice") {
        invoices += weight;
        if (paymentStatus && *paymentStatus == "paid") {
            paidInvoices += weight;
        }
        if (isOpenPaymentStatus(paymentStatus)) {
            openInvoices += weight;
        }
    } else if (type == "quotation") {
        quotations += weight;
        if (status == "accepted") {
            acceptedQuotations += weight;
        }
    } else if (type == "proforma_invoice") {
        proformas += weight;
        if (status == "converted") {
            convertedProformas += weight;
        }
    } else if (type == "delivery_note") {
        deliveryNotes += weight;
        if (status == "delivered") {
            completedDeliveryNotes += weight;
        }
    } else if (type == "receipt" && status == "issued") {
        issuedReceipts += weight;
    }
}

// Sales carry no payment status here, so the amount due splits invoices: 0 or less is paid, 1 or
// more is open. Unlike addDocument, a type outside the four named ones counts as an issued
// receipt.
void DocumentSummaryCounts::addSale(const std::string& type, std::int64_t dueTotalMinor,
                                    std::int64_t weight) {
    total += weight;
    if (type == "invoice") {
        invoices += weight;
        if (dueTotalMinor < 1) {
            paidInvoices += weight;
        } else {
            openInvoices += weight;
        }
    } else if (type == "quotation") {
        quotations += weight;
    } else if (type == "proforma_invoice") {
        proformas += weight;
    } else if (type == "delivery_note") {
        deliveryNotes += weight;
    }
    if (!isNonReceiptType(type)) {
        issuedReceipts += weight;
    }
}

// The positions follow DocumentTrendCard, so the order of these entries must change together with
// the enum. The first is true for any type, as it stands for all documents.
std::array<bool, kDocumentTrendCards> documentTrendCards(const std::string& type,
                                                         const std::optional<std::string>& paymentStatus) {
    return {true,
            type == "invoice",
            type == "invoice" && isOpenPaymentStatus(paymentStatus),
            type == "quotation",
            type == "proforma_invoice",
            type == "delivery_note"};
}

std::array<bool, kDocumentTrendCards> saleTrendCards(const std::string& type, std::int64_t dueTotalMinor) {
    return {true,
            type == "invoice",
            type == "invoice" && dueTotalMinor > 0,
            type == "quotation",
            type == "proforma_invoice",
            type == "delivery_note"};
}

std::optional<DocumentSummarySnapshot> combinedDocumentSummary(
    const std::optional<DocumentSummaryCounts>& documents, const std::optional<DocumentSummaryCounts>& sales,
    const std::optional<DocumentSummarySnapshot>& service) {
    if (!documents && !sales && !service) {
        return std::nullopt;
    }
    // A missing side counts as zeros, so a summary still appears when one source has nothing to
    // give.
    const DocumentSummaryCounts d = documents.value_or(DocumentSummaryCounts{});
    const DocumentSummaryCounts s = sales.value_or(DocumentSummaryCounts{});
    DocumentSummarySnapshot summary;
    summary.documentsTotal = d.total + s.total;
    summary.invoicesTotal = d.invoices + s.invoices;
    summary.invoicesPaid = d.paidInvoices + s.paidInvoices;
    summary.invoicesOpen = d.openInvoices + s.openInvoices;
    summary.quotationsTotal = d.quotations + s.quotations;
    // The accepted, converted and completed figures come from documents alone, because addSale
    // never raises those counters.
    summary.quotationsAccepted = d.acceptedQuotations;
    summary.proformasTotal = d.proformas + s.proformas;
    summary.proformasConverted = d.convertedProformas;
    summary.deliveryNotesTotal = d.deliveryNotes + s.deliveryNotes;
    summary.deliveryNotesCompleted = d.completedDeliveryNotes;
    summary.receiptsIssued = d.issuedReceipts + s.issuedReceipts;
    if (service) {
        summary.stockTransfersTotal = service->stockTransfersTotal;
        summary.stockTransfersPending = service->stockTransfersPending;
        summary.stockTransfersReceived = service->stockTransfersReceived;
        summary.recentDocuments = service->recentDocuments;
    }
    return summary;
}

std::optional<DocumentCardTrend> computeDocumentCardTrend(const std::vector<DateTime>& times,
                                                          const DateTime& now) {
    if (times.empty()) {
        return std::nullopt;
    }
    const QDate today = calendarDateOf(now.toLocal());
    DocumentCardTrend trend;
    std::int64_t previous = 0;
    for (const DateTime& time : times) {
        const qint64 d = calendarDateOf(time).daysTo(today);
        if (d >= 0 && d <= 6) {
            // Today lands in slot 6 and six days ago in slot 0. Days 7 to 13 form the week before;
            // future dates and older ones are left out of both weeks.
            trend.counts[std::size_t(6 - d)] += 1.0;
        } else if (d >= 7 && d <= 13) {
            ++previous;
        }
    }
    double current = 0;
    for (double count : trend.counts) {
        current += count;
    }
    // Times were given, but none fell within the fourteen days, so there is nothing to compare.
    if (current == 0 && previous == 0) {
        return std::nullopt;
    }
    // With an empty week before there is no base to divide by, so any activity this week shows as
    // a rise of 100%.
    double value = 100.0;
    trend.positive = true;
    if (previous != 0) {
        // 5 against 4 gives "25%" rising, 3 against 4 gives "25%" falling, and equal weeks give
        // "0%" counted as positive.
        const double change = (current - double(previous)) / double(previous) * 100.0;
        value = std::abs(change);
        trend.positive = change >= 0;
    }
    trend.label = std::to_string(std::llround(value)) + "%";
    return trend;
}

int documentSummaryGridColumns(int width) {
    return width >= 1180 ? 3 : width >= 720 ? 2 : 1;
}

int documentSummaryCardWidth(int width) {
    const int columns = documentSummaryGridColumns(width);
    // Takes the 12 pixel gaps off before dividing: 1200 wide means 3 columns and (1200 - 24) / 3 =
    // 392. Integer division rounds down, so a row never exceeds the width.
    return (width - 12 * (columns - 1)) / columns;
}

bool documentsHeaderLabelled(int windowWidth) {
    return windowWidth > 840;
}

int documentsFilterControlWidth(int innerWidth) {
    return innerWidth >= 700 ? 320 : innerWidth;
}

}  // namespace nelvo
