/*
 * Serves product cards to a list view one page of ids at a time and starts the reads for what is
 * missing. A paint reaches cardAt through data; a page that is not kept is requested there, its
 * neighbours are read ahead, and dataChanged tells the view when cards arrive. pages_ and recency_
 * name the same pages and must change together, as eviction takes the page at the back of
 * recency_. Two counters let a late answer recognise that the list or the cards it was meant for
 * have been replaced.
 */
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"

#include "core/async/start_guarded.h"
#include "core/value/append_moved.h"

#include <algorithm>

namespace nelvo {

// Walks the cards and the page's ids together, moving forward in both, so the cards must come in
// the order of the ids. With ids a, b, c and cards a, c, the second card skips row 1 and lands on
// row 2. A card whose id is not found ahead ends the walk and leaves the rows after the last
// placed card empty.
std::vector<PosProductCard> PosCatalogueGridModel::aligned(std::vector<PosProductCard> cards,
                                                           std::size_t first) const {
    // Cards of products gone since the ids were listed are missing: each card goes to its id's row,
    // and a row without one keeps an empty card, painted as loading.
    const std::size_t last = std::min(ids_.size(), first + kPageSize);
    std::vector<PosProductCard> rows(last > first ? last - first : 0);
    std::size_t next = 0;
    for (PosProductCard& card : cards) {
        while (first + next < last && ids_[first + next] != card.face.id) {
            ++next;
        }
        if (first + next == last) {
            break;
        }
        rows[next++] = std::move(card);
    }
    return rows;
}

PosCatalogueGridModel::PosCatalogueGridModel(Fetch fetch, ReportError reportError, QObject* parent)
    : QAbstractListModel(parent), fetch_(std::move(fetch)), reportError_(std::move(reportError)) {}

void PosCatalogueGridModel::setIds(std::vector<std::string> ids,
                                   std::optional<std::vector<PosProductCard>> firstPage, MoreProductIds more,
                                   std::uint64_t cardSource) {
    beginResetModel();
    std::unordered_map<std::string, PosProductCard> held;
    if (cardSource != 0 && cardSource == cardSource_) {
        for (auto& [_, page] : pages_) {
            for (PosProductCard& card : page.cards) {
                if (page.loaded && !card.face.id.empty()) {
                    std::string id = card.face.id;
                    held.insert_or_assign(std::move(id), std::move(card));
                }
            }
        }
    }
    held_ = std::move(held);
    cardSource_ = cardSource;
    ids_ = std::move(ids);
    more_ = std::move(more);
    readingMore_ = false;
    ++listGeneration_;
    ++generation_;
    pages_.clear();
    recency_.clear();
    if (firstPage && !ids_.empty()) {
        // aligned reads ids_, so the new ids must be in place before the given cards are laid out.
        pages_[0] = Page{aligned(std::move(*firstPage), 0), true};
        recency_.push_front(0);
    }
    endResetModel();
}

std::string PosCatalogueGridModel::idAt(int row) const {
    return row >= 0 && row < rowCount() ? ids_[static_cast<std::size_t>(row)] : std::string();
}

// Held cards go as well, or requestPage would show them again instead of reading. listGeneration_
// stays as it is: the ids do not change here, so a read-on under way still fits the list.
void PosCatalogueGridModel::reloadPages() {
    ++generation_;
    held_.clear();
    // The page numbers are copied first because requestPage adds to pages_ while it runs.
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
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

bool PosCatalogueGridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_ && !readingMore_;
}

void PosCatalogueGridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    // Set before the read starts, so that canFetchMore turns away another call in the meantime.
    readingMore_ = true;
    const std::uint64_t list = listGeneration_;
    startGuarded<std::vector<std::string>>(
        this, more_(kMoreIds),
        [this, list](std::vector<std::string> ids) {
            if (list != listGeneration_) {
                return;
            }
            readingMore_ = false;
            // Fewer than the 192 ids asked for means the end was reached. When exactly 192 come
            // back, one more read is needed, and its empty answer ends the list.
            if (ids.size() < std::size_t(kMoreIds)) {
                more_ = {};
            }
            if (ids.empty()) {
                return;
            }
            // The range is counted before the ids are appended: 192 rows and 192 new ids give rows
            // 192 to 383.
            const int first = rowCount();
            beginInsertRows({}, first, first + int(ids.size()) - 1);
            appendMoved(ids_, std::move(ids));
            endInsertRows();
        },
        [this, list](std::exception_ptr error) {
            if (list == listGeneration_) {
                // The list ends where it could not be read on; the next search reads it anew.
                readingMore_ = false;
                more_ = {};
            }
            if (reportError_) {
                reportError_(std::move(error));
            }
        },
        "catalogue grid ids");
}

QVariant PosCatalogueGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == kProductRole) {
        const PosProductCard* card = cardAt(index.row());
        // The pointer leads into a kept page, so it holds good until that page is dropped or
        // refilled and must not be stored by the receiver.
        return QVariant::fromValue(static_cast<const void*>(card ? &card->face : nullptr));
    }
    if (role == Qt::DisplayRole) {
        const PosProductCard* card = cardAt(index.row());
        return card ? QString::fromStdString(card->face.name) : QString();
    }
    return {};
}

// Asking for a card has side effects despite the const: it may start reads, drop old pages and set
// off a read-on of the ids.
const PosProductCard* PosCatalogueGridModel::cardAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    // Row 100 is on page 2, at offset 4: 100 / 48 and 100 % 48.
    const int page = row / kPageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        const bool held = requestPage(page);
        prefetchAround(page);
        // A page whose cards were held shows them at once; another one is painted as loading.
        it = pages_.find(page);
        if (!held || it == pages_.end()) {
            return nullptr;
        }
    } else {
        touch(page);
        prefetchAround(page);
    }
    const std::size_t offset = static_cast<std::size_t>(row % kPageSize);
    if (!it->second.loaded || offset >= it->second.cards.size()) {
        return nullptr;
    }
    const PosProductCard& card = it->second.cards[offset];
    return card.face.id.empty() ? nullptr : &card;
}

void PosCatalogueGridModel::prefetchAround(int page) const {
    // The pages beside the shown one are read while the cashier still looks at it, so a scroll finds
    // their cards instead of waiting a frame for the database (a page of cards is cheap to read).
    const int lastPage = (rowCount() - 1) / kPageSize;
    // So are the ids after the last read ones, once the shown page comes near them.
    if (page + 3 > lastPage && canFetchMore({})) {
        // With 480 ids the last page is 9, so reading on starts when page 7 is shown (7 + 3 > 9).
        const_cast<PosCatalogueGridModel*>(this)->fetchMore({});
    }
    // The nearest pages come first, and those below are favoured. After each request the shown
    // page is touched again, so reading its neighbours does not push it towards eviction.
    for (const int next : {page + 1, page - 1, page + 2, page + 3, page - 2}) {
        if (next >= 0 && next <= lastPage && !pages_.contains(next)) {
            requestPage(next);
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

// Cards are moved out of held_, so each can be placed once. `first` must lie inside ids_, or last
// - first would wrap. With 40 of 48 cards held, the page is marked loaded and can be painted, yet
// the result is false and the full page is read.
bool PosCatalogueGridModel::fillFromHeld(Page& page, std::size_t first) const {
    if (held_.empty()) {
        return false;
    }
    const std::size_t last = std::min(ids_.size(), first + kPageSize);
    std::vector<PosProductCard> cards(last - first);
    std::size_t found = 0;
    for (std::size_t row = first; row < last; ++row) {
        if (const auto card = held_.find(ids_[row]); card != held_.end()) {
            cards[row - first] = std::move(card->second);
            held_.erase(card);
            ++found;
        }
    }
    if (found == 0) {
        return false;
    }
    // Rows still without a card are painted as loading until the page's read arrives.
    page.cards = std::move(cards);
    page.loaded = true;
    return found == last - first;
}

bool PosCatalogueGridModel::requestPage(int page) const {
    Page& requested = pages_[page] = Page{};
    const std::size_t first = static_cast<std::size_t>(page) * kPageSize;
    const bool whole = fillFromHeld(requested, first);
    const bool held = requested.loaded;
    touch(page);
    // The requested page was just put at the front, so trimming from the back does not drop it.
    while (static_cast<int>(recency_.size()) > kKeptPages) {
        pages_.erase(recency_.back());
        recency_.pop_back();
    }
    if (whole) {
        return true;
    }
    const std::size_t last = std::min(ids_.size(), first + kPageSize);
    std::vector<std::string> ids(ids_.begin() + static_cast<std::ptrdiff_t>(first),
                                 ids_.begin() + static_cast<std::ptrdiff_t>(last));
    auto* self = const_cast<PosCatalogueGridModel*>(this);
    const std::uint64_t generation = generation_;
    startGuarded<std::vector<PosProductCard>>(
        self, fetch_(std::move(ids)),
        [self, page, generation, first, last](std::vector<PosProductCard> cards) {
            // The page may have been evicted while the read ran; its cards are then discarded, and
            // a later request reads them again.
            auto it = self->pages_.find(page);
            if (generation != self->generation_ || it == self->pages_.end()) {
                return;
            }
            it->second.cards = self->aligned(std::move(cards), first);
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
            if (self->reportError_) {
                self->reportError_(std::move(error));
            }
        },
        "catalogue grid page");
    return held;
}

}  // namespace nelvo
