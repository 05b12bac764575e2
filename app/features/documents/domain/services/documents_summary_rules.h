#pragma once

#include "core/time/date_time.h"
#include "features/documents/domain/models/document_summary_snapshot.h"
#include "features/sale/domain/pos_sale_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The document type a completed sale is shown as: the service's payload type when it names one
// other than "sale", else "invoice" for an invoiced sale, else "receipt".
std::string saleDocumentType(const std::optional<std::string>& payloadType, bool hasRemoteInvoiceId,
                             bool hasInvoiceNumber);
std::string saleDocumentType(const PosSaleRecord& sale);

// The counters of the summary grid counted from one side (documents or sales). Rows may be added
// one at a time or as counted groups (`weight`), so a grouped SQL count folds the same way.
struct DocumentSummaryCounts {
    std::int64_t total = 0;
    std::int64_t invoices = 0;
    std::int64_t paidInvoices = 0;
    std::int64_t openInvoices = 0;
    std::int64_t quotations = 0;
    std::int64_t acceptedQuotations = 0;
    std::int64_t proformas = 0;
    std::int64_t convertedProformas = 0;
    std::int64_t deliveryNotes = 0;
    std::int64_t completedDeliveryNotes = 0;
    std::int64_t issuedReceipts = 0;

    void addDocument(const std::string& type, const std::string& status,
                     const std::optional<std::string>& paymentStatus, std::int64_t weight = 1);
    void addSale(const std::string& type, std::int64_t dueTotalMinor, std::int64_t weight = 1);
    bool operator==(const DocumentSummaryCounts&) const = default;
};

// The six cards that carry a trend, in the grid's order.
enum class DocumentTrendCard { all = 0, invoices, openInvoices, quotations, proformas, deliveryNotes };
inline constexpr std::size_t kDocumentTrendCards = 6;

// Which trend cards a document or a sale counts into, by the same tests as the counters.
std::array<bool, kDocumentTrendCards> documentTrendCards(const std::string& type,
                                                         const std::optional<std::string>& paymentStatus);
std::array<bool, kDocumentTrendCards> saleTrendCards(const std::string& type, std::int64_t dueTotalMinor);

// The grid's summary: counters from the documents and the sales, stock transfers and recent
// documents from the service. None when all three are none.
std::optional<DocumentSummarySnapshot> combinedDocumentSummary(
    const std::optional<DocumentSummaryCounts>& documents, const std::optional<DocumentSummaryCounts>& sales,
    const std::optional<DocumentSummarySnapshot>& service);

// This week against the week before: a whole-number percentage without sign, its direction and
// the seven daily counts (oldest first). Days are calendar days: a time counts on the date it
// carries, and the distance to today is counted in dates, so a clock change never moves it.
struct DocumentCardTrend {
    std::string label;
    bool positive = true;
    std::array<double, 7> counts{};
    bool operator==(const DocumentCardTrend&) const = default;
};
std::optional<DocumentCardTrend> computeDocumentCardTrend(const std::vector<DateTime>& times,
                                                          const DateTime& now);

// Layout of the documents page.
int documentSummaryGridColumns(int width);
int documentSummaryCardWidth(int width);
bool documentsHeaderLabelled(int windowWidth);
int documentsFilterControlWidth(int innerWidth);

}  // namespace nelvo
