/*
 * Feeds the page's two result lists: one model reads stored documents a page at a time, the other
 * filters the rows of a sales model. setQuery starts a watch on the documents table, whose first
 * result goes to showFirstPage or, when empty, once through fillThenShow and a second read.
 * fetchMore then appends pages from the cursor left by the page before. The asynchronous callbacks
 * compare a captured generation with generation_, so answers for a replaced query are dropped.
 */
#include "features/documents/presentation/pages/document_list_models.h"

#include "core/async/start_guarded.h"

namespace nelvo {

namespace {

// An unset filter and one holding empty text both count as not given.
bool given(const std::optional<std::string>& filter) {
    return filter && !filter->empty();
}

}  // namespace

// Without a database there is no notifier, and setQuery then shows an empty list instead of
// starting a watch.
DocumentPagedListModel::DocumentPagedListModel(std::shared_ptr<DocumentsLocalDataSource> source,
                                               std::shared_ptr<AppDatabase> database, QObject* parent,
                                               FillWhenEmpty fillWhenEmpty)
    : QAbstractListModel(parent),
      source_(std::move(source)),
      fillWhenEmpty_(std::move(fillWhenEmpty)),
      notifier_(database ? std::make_unique<db::TableChangeNotifier>(*database) : nullptr) {}

// Members are destroyed in reverse order of declaration, so watch_ goes before the notifier_ it
// was built on.
DocumentPagedListModel::~DocumentPagedListModel() = default;

void DocumentPagedListModel::setQuery(std::optional<DocumentListQuery> query) {
    const bool same = query && query_ && query->storeId == query_->storeId &&
                      query->branchId == query_->branchId && query->customerId == query_->customerId &&
                      query->documentType == query_->documentType && query->status == query_->status &&
                      query->search == query_->search;
    // An unchanged query needs no work while its watch is alive, as the watch already follows the
    // table.
    if (same && watch_) {
        return;
    }
    query_ = std::move(query);
    // Late answers of the earlier query now fail their generation check. Clearing fillAsked_ below
    // lets the new query ask the service once.
    ++generation_;
    watch_.reset();
    fetching_ = false;
    fillAsked_ = false;
    error_ = nullptr;
    if (!query_ || !source_ || !notifier_) {
        beginResetModel();
        documents_.clear();
        next_.reset();
        endResetModel();
        loading_ = false;
        // A query without a source or notifier counts as loaded and empty; no query at all counts
        // as not loaded.
        loaded_ = query_.has_value();
        emit stateChanged();
        return;
    }
    loading_ = true;
    emit stateChanged();
    const std::uint64_t generation = generation_;
    const std::shared_ptr<DocumentsLocalDataSource> source = source_;
    const DocumentListQuery current = *query_;
    watch_ = std::make_unique<db::QueryWatch<DocumentListPage>>(
        *notifier_, std::vector<std::string>{"documents_local_entries"},
        [source, current]() { return source->readDocumentPage(current, std::nullopt, kPageSize); },
        [this, generation](const DocumentListPage& page) {
            if (generation != generation_) {
                return;
            }
            if (page.documents.empty() && fillWhenEmpty_ && !fillAsked_) {
                fillThenShow(generation);
                return;
            }
            showFirstPage(page);
        },
        [this, generation](std::exception_ptr error) {
            if (generation == generation_) {
                fail(error);
            }
        });
}

void DocumentPagedListModel::reload() {
    if (!query_) {
        return;
    }
    // Without this, setQuery would see the same query with a live watch and return without
    // reading.
    watch_.reset();
    setQuery(query_);
}

void DocumentPagedListModel::showFirstPage(DocumentListPage page) {
    beginResetModel();
    documents_ = std::move(page.documents);
    next_ = std::move(page.next);
    endResetModel();
    fetching_ = false;
    loading_ = false;
    loaded_ = true;
    error_ = nullptr;
    emit stateChanged();
}

void DocumentPagedListModel::fillThenShow(std::uint64_t generation) {
    // Set before the service is asked: if the fill writes to the watched table, the watch fires
    // again, and this flag sends that result to showFirstPage instead of starting a second fill.
    fillAsked_ = true;
    const DocumentListQuery query = *query_;
    const std::shared_ptr<DocumentsLocalDataSource> source = source_;
    const auto readFirstPage = [this, generation, source, query] {
        startGuarded<DocumentListPage>(
            this, source->readDocumentPage(query, std::nullopt, kPageSize),
            [this, generation](DocumentListPage page) {
                if (generation == generation_) {
                    showFirstPage(std::move(page));
                }
            },
            [this, generation](std::exception_ptr error) {
                if (generation == generation_) {
                    fail(error);
                }
            },
            "documents page");
    };
    // Store and branch do not count as narrowing. A failed fill for those two alone is shown as an
    // error, while adding a search text turns the same failure into an empty list.
    const bool narrowed =
        given(query.documentType) || given(query.status) || given(query.customerId) || !query.search.empty();
    startGuarded<bool>(
        this, fillWhenEmpty_(query),
        [this, generation, readFirstPage](bool) {
            if (generation == generation_) {
                readFirstPage();
            }
        },
        [this, generation, narrowed](std::exception_ptr error) {
            if (generation != generation_) {
                return;
            }
            if (narrowed) {
                showFirstPage({});
            } else {
                fail(error);
            }
        },
        "documents first page from the service");
}

// Rows and next_ are kept, and clearing fetching_ lets the view ask for the same page again.
void DocumentPagedListModel::fail(std::exception_ptr error) {
    fetching_ = false;
    loading_ = false;
    error_ = error;
    emit stateChanged();
}

int DocumentPagedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(documents_.size());
}

QVariant DocumentPagedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(documents_.size())) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QString::fromStdString(documents_[std::size_t(index.row())].documentNumber);
    }
    return {};
}

bool DocumentPagedListModel::canFetchMore(const QModelIndex& parent) const {
    // An empty next_ means the last page is in; fetching_ stops the view from requesting one
    // cursor twice.
    return !parent.isValid() && next_.has_value() && !fetching_ && query_.has_value();
}

void DocumentPagedListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    fetching_ = true;
    const std::uint64_t generation = generation_;
    startGuarded<DocumentListPage>(
        this, source_->readDocumentPage(*query_, next_, kPageSize),
        [this, generation](DocumentListPage page) {
            if (generation != generation_) {
                return;
            }
            fetching_ = false;
            next_ = std::move(page.next);
            if (!page.documents.empty()) {
                // With 50 rows held and 50 arriving, the inserted range is 50 to 99. An empty page
                // is skipped above because its last row would lie before its first, which
                // beginInsertRows does not accept.
                const int first = int(documents_.size());
                beginInsertRows({}, first, first + int(page.documents.size()) - 1);
                for (CommercialDocumentRecord& record : page.documents) {
                    documents_.push_back(std::move(record));
                }
                endInsertRows();
            }
        },
        [this, generation](std::exception_ptr error) {
            if (generation == generation_) {
                fail(error);
            }
        },
        "documents page");
}

DocumentSalesFilterModel::DocumentSalesFilterModel(SalePeriodListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
    setSourceModel(source);
}

void DocumentSalesFilterModel::setFilters(std::optional<std::string> documentType,
                                          std::optional<std::string> status) {
    // Unchanged filters return early, which spares a new pass over the source rows.
    if (documentType == filters_.documentType && status == filters_.status) {
        return;
    }
    filters_.documentType = std::move(documentType);
    filters_.status = std::move(status);
    invalidateFilter();
}

const PosSaleRecord& DocumentSalesFilterModel::sale(int row) const {
    // Rows of this model are not source rows: if only source rows 1 and 3 are accepted, row 1 here
    // is source row 3. The row must exist in the filtered list.
    return source_->sale(mapToSource(index(row, 0)).row());
}

bool DocumentSalesFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // The search was applied by the database; only the type and status are tested here.
    return saleMatchesDocumentFilters(source_->sale(sourceRow), filters_);
}

}  // namespace nelvo
