/*
 * Feeds a list view with sales read page by page through a SalePeriodReader. setQuery starts a
 * watch whose deliveries replace the rows in showFirstPage, which then may start the summary read;
 * fetchMore appends further pages from the cursor next_. Reads finish later, so their callbacks
 * compare a captured generation with the current one and drop outdated answers. Two counters are
 * needed because one watch can deliver several first pages for the same query.
 */
#include "features/sale/presentation/controllers/sale_period_list_model.h"

#include "core/async/start_guarded.h"

#include <QString>

namespace nelvo {

SalePeriodListModel::SalePeriodListModel(std::shared_ptr<SalePeriodReader> reader, QObject* parent)
    : QAbstractListModel(parent), reader_(std::move(reader)) {}

SalePeriodListModel::~SalePeriodListModel() = default;

void SalePeriodListModel::setQuery(std::optional<SalePeriodQuery> query) {
    // An equal query is skipped only while its watch exists, or when there is no query at all.
    if (query == query_ && (watch_ || !query)) {
        return;
    }
    query_ = std::move(query);
    ++queryGeneration_;
    // Pages and summaries still being read for the previous query are dropped from here on.
    ++generation_;
    watch_.reset();
    error_ = nullptr;
    fetching_ = false;
    if (!query_ || !reader_) {
        beginResetModel();
        sales_.clear();
        next_.reset();
        summary_ = {};
        endResetModel();
        loading_ = false;
        emit stateChanged();
        return;
    }
    // The old rows are left in place here; showFirstPage swaps them out.
    loading_ = true;
    emit stateChanged();
    const std::uint64_t generation = queryGeneration_;
    watch_ = reader_->watchFirstPage(
        *query_, kPageSize,
        [this, generation](const SalePeriodPage& page) {
            // Compares queryGeneration_, not generation_: showFirstPage bumps the latter, so a
            // second delivery of this same watch would otherwise be refused.
            if (generation == queryGeneration_) {
                showFirstPage(page);
            }
        },
        [this, generation](std::exception_ptr error) {
            if (generation == queryGeneration_) {
                fail(error);
            }
        });
}

void SalePeriodListModel::reload() {
    if (!query_) {
        return;
    }
    std::optional<SalePeriodQuery> query = std::move(query_);
    // A moved-from optional still holds a value, so it is reset to make setQuery see a different
    // query and start a new watch.
    query_.reset();
    setQuery(std::move(query));
}

void SalePeriodListModel::showFirstPage(SalePeriodPage page) {
    // Invalidates page and summary reads begun for the rows being replaced. The list shrinks back
    // to the first page, even if more had been scrolled in, and next_ restarts with it.
    const std::uint64_t generation = ++generation_;
    beginResetModel();
    sales_ = std::move(page.sales);
    next_ = std::move(page.next);
    endResetModel();
    fetching_ = false;
    loading_ = false;
    error_ = nullptr;
    counting_ = countsSummary_;
    emit stateChanged();
    if (!countsSummary_) {
        return;
    }
    startGuarded<SalePeriodSummary>(
        this, reader_->summary(*query_),
        [this, generation](SalePeriodSummary summary) {
            if (generation != generation_) {
                return;
            }
            summary_ = summary;
            counting_ = false;
            emit stateChanged();
        },
        [this, generation](std::exception_ptr error) {
            if (generation == generation_) {
                counting_ = false;
                fail(error);
            }
        },
        "sale period summary");
}

// Rows and next_ are kept, so after a failed page read the view can ask for the same page again.
void SalePeriodListModel::fail(std::exception_ptr error) {
    fetching_ = false;
    loading_ = false;
    error_ = error;
    emit stateChanged();
}

int SalePeriodListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sales_.size());
}

QVariant SalePeriodListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= int(sales_.size())) {
        return {};
    }
    const PosSaleRecord& sale = sales_[std::size_t(index.row())];
    if (role == LocalIdRole) {
        return QString::fromStdString(sale.localId);
    }
    return {};
}

bool SalePeriodListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && next_.has_value() && !fetching_;
}

void SalePeriodListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent) || !query_) {
        return;
    }
    // Set before the read starts, so canFetchMore answers false and the same cursor is not read
    // twice at once.
    fetching_ = true;
    const std::uint64_t generation = generation_;
    startGuarded<SalePeriodPage>(
        this, reader_->page(*query_, next_, kPageSize),
        [this, generation](SalePeriodPage page) {
            if (generation != generation_) {
                return;
            }
            fetching_ = false;
            next_ = std::move(page.next);
            // An empty page still moves the cursor but inserts nothing, since beginInsertRows
            // needs a last row not before the first. With 50 rows shown and 50 arriving, the range
            // is 50 to 99.
            if (!page.sales.empty()) {
                const int first = int(sales_.size());
                beginInsertRows({}, first, first + int(page.sales.size()) - 1);
                for (PosSaleRecord& sale : page.sales) {
                    sales_.push_back(std::move(sale));
                }
                endInsertRows();
            }
        },
        [this, generation](std::exception_ptr error) {
            if (generation == generation_) {
                fail(error);
            }
        },
        "sale period page");
}

}  // namespace nelvo
