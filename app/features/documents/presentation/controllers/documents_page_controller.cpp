#include "features/documents/presentation/controllers/documents_page_controller.h"

#include "core/async/start_guarded.h"
#include "core/search/search_query_debouncer.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/sale/sale.h"

#include <chrono>

namespace nelvo {
namespace {

constexpr std::chrono::milliseconds kSearchSummaryDelay{250};

}  // namespace

DocumentsPageController::DocumentsPageController(ProviderContainer& container, QObject* parent)
    : QObject(parent),
      container_(container),
      reader_(std::make_shared<DocumentsSummaryReader>(container.read(appDatabaseProvider))),
      searchDelay_(std::make_unique<SearchQueryDebouncer>(makeQtOneShotTimer(), kSearchSummaryDelay)) {}

DocumentsPageController::~DocumentsPageController() = default;

std::optional<DocumentsPageQueries> DocumentsPageController::queries() const {
    const std::optional<std::string> storeId = container_.read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        return std::nullopt;
    }
    DocumentsPageQueries queries;
    queries.type = container_.read(documentTypeFilterProvider);
    queries.status = container_.read(documentStatusFilterProvider);
    const std::string search = container_.read(documentSearchProvider);
    DocumentListQuery& documents = queries.documents;
    documents.storeId = *storeId;
    documents.branchId = container_.read(activeBranchIdProvider);
    documents.search = search;
    documents.documentType = queries.type;
    documents.status = queries.status;
    documents.customerId = container_.read(documentCustomerFilterProvider);
    SalePeriodQuery& sales = queries.sales;
    sales.storeId = *storeId;
    sales.start = DateTime::fromMicrosecondsSinceEpoch(0, true);
    sales.end = DateTime::fromMicrosecondsSinceEpoch(std::int64_t(253402300799) * 1'000'000, true);
    sales.search = search;
    sales.searchStatuses = true;
    return queries;
}

void DocumentsPageController::watchServiceSummary() {
    watching_.push_back(container_.listen(
        documentSummaryProvider, this,
        [this](const AsyncValue<std::optional<DocumentSummarySnapshot>>& value) {
            serviceSummary_ = value;
            if (const auto* held = value.valueOrNull(); held && !value.hasError()) {
                lastServiceSummary_ = *held;
            }
            emit changed();
        },
        true));
}

void DocumentsPageController::watchSummaryParts(bool sales) {
    searchDelay_->cancel();
    documentsPartWatch_.reset();
    if (sales) {
        // Another store: nothing counted so far is its own. A new filter or search keeps the
        // counts shown until the new ones are in, so the grid does not blink on every keystroke.
        documentsPart_.reset();
        salesPartWatch_.reset();
        salesPart_.reset();
    }
    trendsStale_ = true;
    const std::optional<DocumentsPageQueries> current = queries();
    if (!current) {
        emit changed();
        return;
    }
    if (!notifier_) {
        notifier_ = std::make_unique<db::TableChangeNotifier>(*container_.read(appDatabaseProvider));
    }
    const std::shared_ptr<DocumentsSummaryReader> reader = reader_;
    const DocumentListQuery query = current->documents;
    documentsPartWatch_ = std::make_unique<db::QueryWatch<DocumentsSummaryPart>>(
        *notifier_, std::vector<std::string>{"documents_local_entries"},
        [reader, query]() { return reader->documents(query, DateTime::now()); },
        [this](const DocumentsSummaryPart& part) {
            documentsPart_ = part;
            trendsStale_ = true;
            emit changed();
        },
        [this](std::exception_ptr) { emit changed(); });
    if (!sales) {
        return;
    }
    const std::string store = query.storeId;
    salesPartWatch_ = std::make_unique<db::QueryWatch<DocumentsSummaryPart>>(
        *notifier_, std::vector<std::string>{"pos_sale_entries"},
        [reader, store]() { return reader->sales(store, DateTime::now()); },
        [this](const DocumentsSummaryPart& part) {
            salesPart_ = part;
            trendsStale_ = true;
            emit changed();
        },
        [this](std::exception_ptr) { emit changed(); });
}

void DocumentsPageController::countSearchWhenPaused() {
    // No count of a text typed past is read.
    documentsPartWatch_.reset();
    searchDelay_->call([this] { watchSummaryParts(); });
}

void DocumentsPageController::prepareSearch() {
    if (const std::optional<std::string> storeId = container_.read(activeStoreIdProvider);
        storeId && !storeId->empty()) {
        startGuarded(this, container_.read(documentsLocalDataSourceProvider)->prepareSearch(*storeId), {}, {},
                     "documents search texts");
    }
}

std::optional<DocumentSummarySnapshot> DocumentsPageController::combinedSummary() const {
    std::optional<DocumentSummaryCounts> documents;
    std::optional<DocumentSummaryCounts> sales;
    if (documentsPart_) {
        documents = documentsPart_->counts;
    }
    if (salesPart_) {
        sales = salesPart_->counts;
    }
    return combinedDocumentSummary(documents, sales, lastServiceSummary_);
}

const std::array<std::optional<DocumentCardTrend>, kDocumentTrendCards>& DocumentsPageController::trends(
    const DateTime& now) {
    // The trends follow the counted parts and the day, not every redraw: a keystroke in the search
    // redraws the page, and two weeks of a busy store's sales are thousands of dates.
    const QDate today = now.toLocal().toQDateTime().date();
    if (trendsStale_ || today != trendsDay_) {
        for (std::size_t i = 0; i < kDocumentTrendCards; ++i) {
            std::vector<DateTime> times;
            if (documentsPart_) {
                times = documentsPart_->trendTimes[i];
            }
            if (salesPart_) {
                times.insert(times.end(), salesPart_->trendTimes[i].begin(), salesPart_->trendTimes[i].end());
            }
            trends_[i] = computeDocumentCardTrend(times, now);
        }
        trendsStale_ = false;
        trendsDay_ = today;
    }
    return trends_;
}

QCoro::Task<void> DocumentsPageController::refresh() const {
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    auto running = actions->refresh();
    co_await std::move(running);
}

void DocumentsPageController::reloadSales() const {
    container_.invalidate(salesHistoryProvider);
}

}  // namespace nelvo
