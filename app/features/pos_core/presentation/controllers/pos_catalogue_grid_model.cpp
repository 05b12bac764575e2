/*
 * Serves a long product list to a view while holding only some pages of decoded products. Asking
 * for a row finds its page or starts loading it, returns null meanwhile, and dataChanged makes the
 * view ask again once the products arrive. pages_ and recency_ list the same pages and must change
 * together, since recency_ decides which page is dropped. generation_ marks each load, so an
 * answer to an earlier request round is ignored.
 */
#include "features/pos_core/presentation/controllers/pos_catalogue_grid_model.h"

#include "core/async/start_guarded.h"

#include <algorithm>

namespace nelvo {

PosCatalogueGridModel::PosCatalogueGridModel(Fetch fetch, ReportError reportError, QObject* parent)
    : QAbstractListModel(parent), fetch_(std::move(fetch)), reportError_(std::move(reportError)) {}

void PosCatalogueGridModel::setIds(std::vector<std::string> ids) {
    beginResetModel();
    ids_ = std::move(ids);
    // Loads still running carry the old number and are dropped on arrival; their rows may now
    // stand for other ids.
    ++generation_;
    pages_.clear();
    recency_.clear();
    endResetModel();
}

void PosCatalogueGridModel::reloadPages() {
    ++generation_;
    // The page numbers are copied first, because requestPage changes pages_ and must not do so
    // during a loop over it.
    std::vector<int> kept;
    for (const auto& [page, _] : pages_) {
        kept.push_back(page);
    }
    pages_.clear();
    recency_.clear();
    for (int page : kept) {
        requestPage(page);
    }
}

int PosCatalogueGridModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant PosCatalogueGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == kProductRole) {
        // The pointer leads into a kept page, so the receiver must not store it: a reload, a reset
        // or the eviction of the page ends its life.
        return QVariant::fromValue(static_cast<const void*>(productAt(index.row())));
    }
    if (role == Qt::DisplayRole) {
        const PosProduct* product = productAt(index.row());
        return product ? QString::fromStdString(product->name) : QString();
    }
    return {};
}

const PosProduct* PosCatalogueGridModel::productAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    // Row 100 lies on page 100 / 48 = 2 at offset 100 % 48 = 4.
    const int page = row / kPageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        requestPage(page);
        prefetchAround(page);
        return nullptr;
    }
    touch(page);
    prefetchAround(page);
    const std::size_t offset = static_cast<std::size_t>(row % kPageSize);
    // The offset is checked too, because a fetch may return fewer products than the ids it was
    // given.
    return it->second.loaded && offset < it->second.products.size() ? &it->second.products[offset] : nullptr;
}

void PosCatalogueGridModel::prefetchAround(int page) const {
    // The pages beside the shown one are read while the cashier still looks at it, so a scroll finds
    // them decoded instead of waiting a frame for the database.
    const int lastPage = (rowCount() - 1) / kPageSize;
    // The next page comes first, then the previous one, then the one after next. With 100 rows the
    // last page is 99 / 48 = 2, so page 3 is not requested.
    for (const int next : {page + 1, page - 1, page + 2}) {
        if (next >= 0 && next <= lastPage && !pages_.contains(next)) {
            requestPage(next);
            // requestPage has just put the neighbour at the front; this puts the shown page back
            // there, so neighbours are evicted before it.
            touch(page);
        }
    }
}

void PosCatalogueGridModel::touch(int page) const {
    if (!recency_.empty() && recency_.front() == page) {
        return;
    }
    recency_.remove(page);
    recency_.push_front(page);
}

void PosCatalogueGridModel::requestPage(int page) const {
    // The empty entry marks the page as being loaded, so further calls for its rows do not start a
    // second fetch.
    pages_[page] = Page{};
    touch(page);
    // Drops the least recently used pages beyond 24. The new page was just moved to the front, so
    // it is not the one dropped.
    while (static_cast<int>(recency_.size()) > kKeptPages) {
        pages_.erase(recency_.back());
        recency_.pop_back();
    }
    const std::size_t first = static_cast<std::size_t>(page) * kPageSize;
    // The last page may be short: for 100 ids, page 2 covers 96 up to 100, which is four ids.
    const std::size_t last = std::min(ids_.size(), first + kPageSize);
    std::vector<std::string> ids(ids_.begin() + static_cast<std::ptrdiff_t>(first),
                                 ids_.begin() + static_cast<std::ptrdiff_t>(last));
    auto* self = const_cast<PosCatalogueGridModel*>(this);
    const std::uint64_t generation = generation_;
    startGuarded<std::vector<PosProduct>>(
        self, fetch_(std::move(ids)),
        [self, page, generation, first, last](std::vector<PosProduct> products) {
            auto it = self->pages_.find(page);
            // The page can also be missing within the same generation, when it was evicted while
            // its load was running.
            if (generation != self->generation_ || it == self->pages_.end()) {
                return;
            }
            it->second.products = std::move(products);
            it->second.loaded = true;
            emit self->dataChanged(self->index(static_cast<int>(first)),
                                   self->index(static_cast<int>(last) - 1), {kProductRole, Qt::DisplayRole});
        },
        [self, page, generation](std::exception_ptr error) {
            if (generation == self->generation_) {
                // A failed page may be asked for again when it scrolls back into view.
                self->pages_.erase(page);
                self->recency_.remove(page);
            }
            // The error is reported even when the load is outdated; only the page bookkeeping
            // depends on the generation.
            if (self->reportError_) {
                self->reportError_(std::move(error));
            }
        },
        "catalogue grid page");
}

}  // namespace nelvo
