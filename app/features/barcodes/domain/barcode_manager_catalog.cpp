/*
 * Sorts the barcode rows once, then answers filters and searches with lists of row positions. The
 * constructor orders the rows, puts the pieces of their search text into four pools and keeps the
 * numbers of those pieces in one key per row; an index then leads from a pooled text back to its
 * rows. Matching works on keys and pools, and a row view joins the resulting positions to the
 * shared catalogue. Positions, keys and rows share one numbering, so the row order must not change
 * after construction.
 */
#include "features/barcodes/domain/barcode_manager_catalog.h"

#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {

namespace {

// Numbers the distinct texts of one kind (contexts, purposes) in the order they first occur.
std::uint32_t numberOf(std::vector<std::string>& known, const std::string& value) {
    const auto found = std::find(known.begin(), known.end(), value);
    if (found != known.end()) {
        return std::uint32_t(found - known.begin());
    }
    known.push_back(value);
    return std::uint32_t(known.size() - 1);
}

// The number a filter value has among the rows' values; none when no row carries it.
std::optional<std::uint32_t> numberIn(const std::vector<std::string>& known, const std::string& value) {
    const auto found = std::find(known.begin(), known.end(), value);
    return found == known.end() ? std::nullopt : std::optional(std::uint32_t(found - known.begin()));
}

}  // namespace

BarcodeManagerCatalog::BarcodeManagerCatalog(std::vector<BarcodeManagerItem> rows, bool complete)
    : complete_(complete) {
    // Products are ranked by name once, so sorting the rows compares numbers and, within one name,
    // the codes.
    std::vector<const BarcodeManagerProduct*> products;
    {
        std::unordered_set<const BarcodeManagerProduct*> seen;
        for (const BarcodeManagerItem& row : rows) {
            // Products are told apart by address, so rows of one product must share its object to
            // be grouped here. The pointer must not be null, since the sort reads the name through
            // it.
            if (seen.insert(row.product.get()).second) {
                products.push_back(row.product.get());
            }
        }
    }
    std::stable_sort(products.begin(), products.end(), [](const auto* a, const auto* b) {
        return QString::compare(a->sortName, b->sortName, Qt::CaseSensitive) < 0;
    });
    std::unordered_map<const BarcodeManagerProduct*, std::uint32_t> rankOf;
    rankOf.reserve(products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
        const bool sameName = i > 0 && products[i]->sortName == products[i - 1]->sortName;
        // Equal names must share a rank, or their rows would be grouped by product before the
        // codes are compared. Names A, B, B, C get ranks 0, 1, 1, 3; the gap is harmless because
        // ranks are only compared.
        rankOf.emplace(products[i], sameName ? rankOf.at(products[i - 1]) : std::uint32_t(i));
    }
    struct SortKey {
        std::uint32_t rank;
        bool primary;
        std::uint32_t row;
    };
    std::vector<SortKey> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        order.push_back({rankOf.at(rows[i].product.get()), rows[i].barcode.isPrimary, std::uint32_t(i)});
    }
    std::stable_sort(order.begin(), order.end(), [&rows](const SortKey& a, const SortKey& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        return barcodeManagerRowBefore(rows[a.row], rows[b.row]);
    });
    rows_.reserve(rows.size());
    // Moving waits until the sort is done, because its comparison reads the rows. Each index
    // occurs once in the order, so no row is moved twice.
    for (const SortKey& key : order) {
        rows_.push_back(std::move(rows[key.row]));
    }

    keys_.reserve(rows_.size());
    std::unordered_map<const BarcodeManagerProduct*, std::uint32_t> productNumber;
    std::unordered_map<std::string, std::uint32_t> vocabularies;
    std::unordered_map<std::string, std::uint32_t> references;
    // Gives a repeated text its earlier number, so the pool holds it once and a search meets it
    // once.
    const auto intern = [this](std::unordered_map<std::string, std::uint32_t>& known, Pool pool,
                               std::string text) {
        const auto found = known.find(text);
        if (found != known.end()) {
            return found->second;
        }
        const std::uint32_t id = pools_[pool].add(text);
        known.emplace(std::move(text), id);
        return id;
    };
    for (const BarcodeManagerItem& row : rows_) {
        std::array<std::string, kPieces> pieces = row.searchPieces();
        RowKey key;
        // The offered number is used only when the product is new. It doubles as the text number
        // in the product pool, which holds because each new product adds exactly one text, in the
        // same order.
        const auto [product, added] =
            productNumber.try_emplace(row.product.get(), std::uint32_t(productCount_));
        if (added) {
            ++productCount_;
            pools_[Pool::products].add(pieces[0]);
        }
        key.pieces[0] = product->second;
        // Codes are not shared between rows: two rows with the same code get two entries. Within a
        // row, a normalized code equal to the code takes over its number, and indexRowsOfTexts
        // recognizes the pair by that.
        key.pieces[1] = pools_[Pool::codes].add(pieces[1]);
        key.pieces[2] = pieces[2] == pieces[1] ? key.pieces[1] : pools_[Pool::codes].add(pieces[2]);
        key.pieces[3] = intern(vocabularies, Pool::vocabulary, std::move(pieces[3]));
        key.pieces[4] = intern(references, Pool::references, std::move(pieces[4]));
        key.context = numberOf(contexts_, row.barcode.contextType.value_or("item"));
        key.purpose = numberOf(purposes_, row.barcode.purpose);
        key.status = std::uint8_t((row.barcode.isActive ? kActive : 0) | (row.isArchived() ? kArchived : 0));
        // Equality with kActive means active and not archived; a row with both flags counts only
        // as archived.
        activeCount_ += key.status == kActive ? 1 : 0;
        archivedCount_ += (key.status & kArchived) ? 1 : 0;
        keys_.push_back(key);
    }
    for (TextPool& pool : pools_) {
        pool.finishAdding();
    }
    indexRowsOfTexts();
}

// Groups the row numbers of each pool by text with a counting sort: count, sum the counts into
// start offsets, then fill. If rows 0, 1 and 2 use texts 0, 2 and 0 of three, the starts become 0,
// 2, 2, 3 and the rows 0, 2, 1. Text 0 then owns entries 0 and 1, text 1 none, and text 2 the
// last.
void BarcodeManagerCatalog::indexRowsOfTexts() {
    // A row's texts in one pool, each once: a normalized code that equals the code is the same text.
    const auto eachText = [this](const RowKey& key, auto&& take) {
        for (std::size_t i = 0; i < kPieces; ++i) {
            if (i == 2 && key.pieces[2] == key.pieces[1]) {
                continue;
            }
            take(kPoolOf[i], key.pieces[i]);
        }
    };
    for (std::size_t p = 0; p < pools_.size(); ++p) {
        // The extra slot lets counts be written one place to the right, so after summing a text's
        // start is in its own slot and its end in the next. Even an empty pool keeps one slot,
        // which back() and end() - 1 below need.
        rowsOfTexts_[p].starts.assign(pools_[p].size() + 1, 0);
    }
    for (const RowKey& key : keys_) {
        eachText(key, [this](Pool pool, std::uint32_t text) { ++rowsOfTexts_[pool].starts[text + 1]; });
    }
    std::array<std::vector<std::uint32_t>, 4> next;
    for (std::size_t p = 0; p < pools_.size(); ++p) {
        std::vector<std::uint32_t>& starts = rowsOfTexts_[p].starts;
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        rowsOfTexts_[p].rows.resize(starts.back());
        // The fill advances a copy, because the searches need the starts unchanged.
        next[p].assign(starts.begin(), starts.end() - 1);
    }
    for (std::size_t r = 0; r < keys_.size(); ++r) {
        eachText(keys_[r], [&](Pool pool, std::uint32_t text) {
            rowsOfTexts_[pool].rows[next[pool][text]++] = std::uint32_t(r);
        });
    }
}

// Applies the same rules as the bit masks in match, so a change to one needs the same change in
// the other. An unknown status lets a row pass in both.
bool BarcodeManagerCatalog::passesStatus(const BarcodeManagerItem& row, const std::string& status) {
    if (status == "active") {
        return !row.isArchived() && row.barcode.isActive;
    }
    if (status == "inactive") {
        return !row.isArchived() && !row.barcode.isActive;
    }
    if (status == "archived") {
        return row.isArchived();
    }
    return true;
}

bool BarcodeManagerCatalog::passesContext(const BarcodeManagerItem& row, const std::string& context) {
    return context == "all" || row.barcode.contextType.value_or("item") == context;
}

bool BarcodeManagerCatalog::passesPurpose(const BarcodeManagerItem& row, const std::string& purpose) {
    return purpose == "all" || row.barcode.purpose == purpose;
}

// Tells whether the pieces from `from` on, joined by single blanks, begin with the prefix, without
// building that text. For pieces "123" and "123" and prefix "123 1", the first piece covers three
// characters, the blank one, and the second piece the last. If the pieces run out first, there is
// no match.
bool BarcodeManagerCatalog::tailStartsWith(const RowKey& key, std::size_t from,
                                           std::string_view prefix) const {
    std::size_t at = 0;
    for (std::size_t i = from; i < kPieces; ++i) {
        const std::string_view text = piece(key, i);
        const std::size_t length = std::min(text.size(), prefix.size() - at);
        if (prefix.compare(at, length, text.substr(0, length)) != 0) {
            return false;
        }
        at += length;
        if (at == prefix.size()) {
            return true;
        }
        if (prefix[at] != ' ') {
            return false;
        }
        if (++at == prefix.size()) {
            return true;
        }
    }
    return false;
}

// Must join the pieces with one blank each, as tailStartsWith assumes, or the two ways of
// searching would disagree.
std::string BarcodeManagerCatalog::rowText(const RowKey& key) const {
    std::string text(piece(key, 0));
    for (std::size_t i = 1; i < kPieces; ++i) {
        text.push_back(' ');
        text.append(piece(key, i));
    }
    return text;
}

// The rows whose search text holds `needle` (lower-cased, trimmed, not empty), in row order.
//
// A needle without a blank cannot cross the blank between two pieces, so it is in a row's text
// exactly when it is in one of the row's pieces: each pool is searched once, through its runs, and
// the texts found give their rows. A needle with a blank may also cross pieces: for each of its
// blanks standing on the blank after piece i, what comes before it must end piece i and what
// follows must begin the rest of the row's text.
std::vector<std::uint32_t> BarcodeManagerCatalog::searched(const std::string& needle) const {
    std::vector<std::uint32_t> rows;
    // This character separates the texts inside the pools, so a needle containing it is compared
    // with each row's joined text instead.
    if (needle.find(TextPool::kSeparator) != std::string::npos) {
        for (std::size_t r = 0; r < keys_.size(); ++r) {
            if (rowText(keys_[r]).find(needle) != std::string::npos) {
                rows.push_back(std::uint32_t(r));
            }
        }
        return rows;
    }
    // Rows are listed as they are found while they are few; past that they are read back off their
    // flags in one pass, and once every row is found nothing else is searched.
    const std::size_t fewRows = keys_.size() / 8;
    std::vector<char> found(keys_.size(), 0);
    std::size_t foundCount = 0;
    // With 800 rows, the first 100 finds are listed; from the 101st on only flags and count are
    // kept. The flag also stops a row reached through several texts from being counted twice,
    // which everyRowFound depends on.
    const auto take = [&](std::uint32_t row) {
        if (!found[row]) {
            found[row] = 1;
            if (++foundCount <= fewRows) {
                rows.push_back(row);
            }
        }
    };
    const auto everyRowFound = [&] { return foundCount == keys_.size(); };
    for (std::size_t p = 0; p < pools_.size() && !everyRowFound(); ++p) {
        const RowsOfTexts& of = rowsOfTexts_[p];
        for (const std::uint32_t text : pools_[p].holding(needle)) {
            for (std::uint32_t k = of.starts[text]; k < of.starts[text + 1]; ++k) {
                take(of.rows[k]);
            }
        }
    }
    // The needle is trimmed, so there is text on both sides of the blank. For "lk 12", a product
    // text ending in "lk" leads to its rows, and a row is taken when its code begins with "12".
    for (std::size_t k = needle.find(' '); k != std::string::npos && !everyRowFound();
         k = needle.find(' ', k + 1)) {
        const std::string_view after = std::string_view(needle).substr(k + 1);
        const std::string_view before = std::string_view(needle).substr(0, k);
        // Only the pools of the pieces that a blank follows (all but the last piece's).
        for (const Pool pool : {products, codes, vocabulary}) {
            const RowsOfTexts& of = rowsOfTexts_[pool];
            for (const std::uint32_t text : pools_[pool].endingWith(before)) {
                for (std::uint32_t at = of.starts[text]; at < of.starts[text + 1]; ++at) {
                    const std::uint32_t row = of.rows[at];
                    const RowKey& key = keys_[row];
                    // One code text can be both piece 1 and piece 2 of a row, and the text that
                    // follows differs, so each position is tried.
                    for (std::size_t i = 0; i + 1 < kPieces && !found[row]; ++i) {
                        if (kPoolOf[i] == pool && key.pieces[i] == text &&
                            tailStartsWith(key, i + 1, after)) {
                            take(row);
                        }
                    }
                }
            }
        }
    }
    // Up to the limit the list is complete but in the order of the finds, so it is sorted. Past
    // the limit it is partial and gets rebuilt.
    if (foundCount <= fewRows) {
        std::sort(rows.begin(), rows.end());
    } else if (everyRowFound()) {
        rows.resize(keys_.size());
        std::iota(rows.begin(), rows.end(), std::uint32_t(0));
    } else {
        rows.clear();
        rows.reserve(foundCount);
        for (std::size_t r = 0; r < found.size(); ++r) {
            if (found[r]) {
                rows.push_back(std::uint32_t(r));
            }
        }
    }
    return rows;
}

std::vector<std::uint32_t> BarcodeManagerCatalog::match(const BarcodeManagerFilter& filter) const {
    std::vector<std::uint32_t> kept;
    // The mask picks the status bits that matter and the other value says how they must stand:
    // active needs kActive set and kArchived clear, inactive needs both clear, archived ignores
    // kActive. Other statuses leave both at zero, which passes all rows.
    std::uint8_t statusMask = 0;
    std::uint8_t statusWanted = 0;
    if (filter.status == "active" || filter.status == "inactive") {
        statusMask = kActive | kArchived;
        statusWanted = filter.status == "active" ? kActive : 0;
    } else if (filter.status == "archived") {
        statusMask = statusWanted = kArchived;
    }
    const bool anyContext = filter.context == "all";
    const bool anyPurpose = filter.purpose == "all";
    const std::optional<std::uint32_t> context = numberIn(contexts_, filter.context);
    const std::optional<std::uint32_t> purpose = numberIn(purposes_, filter.purpose);
    // A value that no row carries cannot match. Leaving here also ensures that the numbers read in
    // passes are present.
    if ((!anyContext && !context) || (!anyPurpose && !purpose)) {
        return kept;
    }
    const std::string needle = lowerCasedText(trimUnicodeWhitespace(filter.search));
    const bool anyStatus = statusMask == 0;
    const auto passes = [&](const RowKey& key) {
        return (key.status & statusMask) == statusWanted && (anyContext || key.context == *context) &&
               (anyPurpose || key.purpose == *purpose);
    };
    if (needle.empty()) {
        if (anyStatus && anyContext && anyPurpose) {
            kept.resize(keys_.size());
            std::iota(kept.begin(), kept.end(), std::uint32_t(0));
            return kept;
        }
        for (std::size_t r = 0; r < keys_.size(); ++r) {
            if (passes(keys_[r])) {
                kept.push_back(std::uint32_t(r));
            }
        }
        return kept;
    }
    std::vector<std::uint32_t> found = searched(needle);
    if (anyStatus && anyContext && anyPurpose) {
        return found;
    }
    // The found rows are already in row order, so the kept ones are too.
    for (const std::uint32_t r : found) {
        if (passes(keys_[r])) {
            kept.push_back(r);
        }
    }
    return kept;
}

std::vector<BarcodeManagerItem> BarcodeManagerRows::toVector() const {
    std::vector<BarcodeManagerItem> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) {
        out.push_back((*this)[i]);
    }
    return out;
}

BarcodeManagerRows::BarcodeManagerRows(std::shared_ptr<const BarcodeManagerCatalog> catalog,
                                       std::vector<std::uint32_t> positions)
    : catalog_(std::move(catalog)),
      positions_(std::make_shared<const std::vector<std::uint32_t>>(std::move(positions))) {
    // Positions are distinct rows, so as many as the catalogue holds are all of its rows.
    if (positions_->size() == catalog_->rows().size()) {
        active_ = catalog_->activeCount();
        archived_ = catalog_->archivedCount();
        products_ = catalog_->productCount();
        return;
    }
    // Product numbers run below the catalogue's product count, so they index this directly. The
    // flag makes a product with several listed rows count once.
    std::vector<char> seen(catalog_->productCount(), 0);
    for (const std::uint32_t position : *positions_) {
        active_ += catalog_->isListedActive(position) ? 1 : 0;
        archived_ += catalog_->isArchived(position) ? 1 : 0;
        char& counted = seen[catalog_->productOf(position)];
        products_ += counted ? 0 : 1;
        counted = 1;
    }
}

// Goes by product id; of several product objects with the same id, the first in row order is
// returned.
std::vector<std::shared_ptr<const BarcodeManagerProduct>> BarcodeManagerRows::distinctProducts() const {
    std::vector<std::shared_ptr<const BarcodeManagerProduct>> products;
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < size(); ++i) {
        const auto& product = (*this)[i].product;
        if (seen.insert(product->id).second) {
            products.push_back(product);
        }
    }
    return products;
}

BarcodeManagerRows filterBarcodeManagerRows(const std::shared_ptr<const BarcodeManagerCatalog>& catalog,
                                            const BarcodeManagerFilter& filter) {
    // Without a catalogue the view is empty; otherwise the view shares ownership, so the catalogue
    // lives as long as the view.
    if (!catalog) {
        return {};
    }
    return BarcodeManagerRows(catalog, catalog->match(filter));
}

}  // namespace nelvo
