#pragma once

#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "features/documents/data/datasources/documents_local_data_source.h"
#include "features/documents/domain/services/documents_summary_rules.h"

#include <QCoroTask>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

// The summary grid's side of one kind of record: its counters and, per trend card, the dates of
// the records of the last fortnight (older ones never reach a trend).
struct DocumentsSummaryPart {
    DocumentSummaryCounts counts{};
    std::array<std::vector<DateTime>, kDocumentTrendCards> trendTimes{};
    bool operator==(const DocumentsSummaryPart&) const = default;
};

// Counts the documents and the completed sales of a store for the summary grid in SQL, grouped
// by what decides a counter (type, status, payment status; for sales the service's type, the
// invoice marks and whether anything is due), so no record is decoded however many the store has.
// Only the fortnight before `now` is read row by row, for the trends, over the date indexes.
class DocumentsSummaryReader {
public:
    explicit DocumentsSummaryReader(std::shared_ptr<AppDatabase> database);

    // The documents of the list's store, branch, type, status, customer and search.
    QCoro::Task<DocumentsSummaryPart> documents(DocumentListQuery query, DateTime now);
    QCoro::Task<DocumentsSummaryPart> sales(std::string storeId, DateTime now);

private:
    std::shared_ptr<AppDatabase> database_;
};

}  // namespace nelvo
