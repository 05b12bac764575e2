#pragma once

#include "core/state/state.h"
#include "database/schema/query_watch.h"
#include "database/schema/table_change_notifier.h"
#include "features/documents/data/datasources/documents_summary_reader.h"
#include "features/documents/domain/models/document_summary_snapshot.h"
#include "features/documents/domain/services/documents_summary_rules.h"
#include "features/sale/sale.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class SearchQueryDebouncer;

// The lists' queries of the documents page, as its filters and the active store and branch stand.
struct DocumentsPageQueries {
    DocumentListQuery documents;
    SalePeriodQuery sales;
    std::optional<std::string> type;
    std::optional<std::string> status;
};

// What the documents page reads beside its paged lists: the summary counted on the device (the
// documents part follows the filters, the sales part only the store), the service's summary, the
// cards' trends, and the refresh from the service. It announces every new count with `changed`.
class DocumentsPageController final : public QObject {
    Q_OBJECT
public:
    explicit DocumentsPageController(ProviderContainer& container, QObject* parent = nullptr);
    ~DocumentsPageController() override;

    // None without an active store.
    std::optional<DocumentsPageQueries> queries() const;

    // Starts following the service's summary.
    void watchServiceSummary();
    // Counts again for the filters now; `sales` also the store's sales, forgetting the counts of
    // the store before.
    void watchSummaryParts(bool sales = false);
    // A search counts once the typing pauses; the counts shown stay until then.
    void countSearchWhenPaused();
    // Reads the store's search texts ahead of the first keystroke.
    void prepareSearch();

    bool counted() const { return documentsPart_.has_value() && salesPart_.has_value(); }
    // Both parts together, or the service's last summary while a part is missing.
    std::optional<DocumentSummarySnapshot> combinedSummary() const;
    const AsyncValue<std::optional<DocumentSummarySnapshot>>& serviceSummary() const {
        return serviceSummary_;
    }
    // The trend of each trend card; computed again when a part changed or the day did.
    const std::array<std::optional<DocumentCardTrend>, kDocumentTrendCards>& trends(const DateTime& now);

    // Pulls the first pages from the service; the caller reloads its lists after it.
    QCoro::Task<void> refresh() const;
    // The sales as the refresh stored them.
    void reloadSales() const;

signals:
    void changed();

private:
    ProviderContainer& container_;
    std::shared_ptr<DocumentsSummaryReader> reader_;
    std::unique_ptr<db::TableChangeNotifier> notifier_;
    std::unique_ptr<db::QueryWatch<DocumentsSummaryPart>> documentsPartWatch_;
    std::unique_ptr<db::QueryWatch<DocumentsSummaryPart>> salesPartWatch_;
    // A search counts its summary once the typing pauses: each count scans the store's documents on
    // the one database thread, and one per keystroke held the next keystroke's lists behind it.
    std::unique_ptr<SearchQueryDebouncer> searchDelay_;
    std::vector<ProviderSubscription> watching_;
    std::optional<DocumentsSummaryPart> documentsPart_;
    std::optional<DocumentsSummaryPart> salesPart_;
    AsyncValue<std::optional<DocumentSummarySnapshot>> serviceSummary_ =
        AsyncValue<std::optional<DocumentSummarySnapshot>>::loading();
    std::optional<DocumentSummarySnapshot> lastServiceSummary_;
    std::array<std::optional<DocumentCardTrend>, kDocumentTrendCards> trends_{};
    bool trendsStale_ = true;
    QDate trendsDay_;
};

}  // namespace nelvo
