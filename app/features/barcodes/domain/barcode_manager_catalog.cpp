#include "features/barcodes/domain/barcode_manager_catalog.h"

#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"

#include <algorithm>
#include <cstring>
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

std::uint32_t BarcodeTextPool::add(std::string_view text) {
    starts_.push_back(std::uint32_t(buffer_.size()));
    buffer_.append(text);
    buffer_.push_back(kSeparator);
    return std::uint32_t(starts_.size() - 1);
}

std::string_view BarcodeTextPool::text(std::uint32_t id) const {
    const std::size_t end = id + 1 < starts_.size() ? starts_[id + 1] : buffer_.size();
    return std::string_view(buffer_).substr(starts_[id], end - 1 - starts_[id]);
}

std::vector<char> BarcodeTextPool::holding(std::string_view needle) const {
    std::vector<char> flags(starts_.size(), 0);
    const std::string_view all(buffer_);
    std::size_t from = 0;
    auto entry = starts_.begin();
    while (from < all.size()) {
        const std::size_t hit = all.find(needle, from);
        if (hit == std::string_view::npos) {
            break;
        }
        entry = std::upper_bound(entry, starts_.end(), std::uint32_t(hit)) - 1;
        flags[std::size_t(entry - starts_.begin())] = 1;
        ++entry;
        if (entry == starts_.end()) {
            break;
        }
        from = *entry;
    }
    return flags;
}

std::vector<char> BarcodeTextPool::endingWith(std::string_view suffix) const {
    std::vector<char> flags(starts_.size(), 0);
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::string_view t = text(std::uint32_t(i));
        flags[i] = t.size() >= suffix.size() &&
                   std::memcmp(t.data() + t.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
    }
    return flags;
}

BarcodeManagerCatalog::BarcodeManagerCatalog(std::vector<BarcodeManagerItem> rows, bool complete)
    : complete_(complete) {
    // Products are ranked by name once, so sorting the rows compares numbers and, within one name,
    // the codes.
    std::vector<const BarcodeManagerProduct*> products;
    {
        std::unordered_set<const BarcodeManagerProduct*> seen;
        for (const BarcodeManagerItem& row : rows) {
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
    for (const SortKey& key : order) {
        rows_.push_back(std::move(rows[key.row]));
    }

    keys_.reserve(rows_.size());
    std::unordered_map<const BarcodeManagerProduct*, std::uint32_t> productNumber;
    std::unordered_map<std::string, std::uint32_t> vocabularies;
    std::unordered_map<std::string, std::uint32_t> references;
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
        const auto [product, added] =
            productNumber.try_emplace(row.product.get(), std::uint32_t(productCount_));
        if (added) {
            ++productCount_;
            pools_[Pool::products].add(pieces[0]);
        }
        key.pieces[0] = product->second;
        key.pieces[1] = pools_[Pool::codes].add(pieces[1]);
        key.pieces[2] = pieces[2] == pieces[1] ? key.pieces[1] : pools_[Pool::codes].add(pieces[2]);
        key.pieces[3] = intern(vocabularies, Pool::vocabulary, std::move(pieces[3]));
        key.pieces[4] = intern(references, Pool::references, std::move(pieces[4]));
        key.context = numberOf(contexts_, row.barcode.contextType.value_or("item"));
        key.purpose = numberOf(purposes_, row.barcode.purpose);
        key.status = std::uint8_t((row.barcode.isActive ? kActive : 0) | (row.isArchived() ? kArchived : 0));
        keys_.push_back(key);
    }
}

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

std::string BarcodeManagerCatalog::rowText(const RowKey& key) const {
    std::string text(piece(key, 0));
    for (std::size_t i = 1; i < kPieces; ++i) {
        text.push_back(' ');
        text.append(piece(key, i));
    }
    return text;
}

// One flag per row: its search text holds `needle` (lower-cased, trimmed, not empty).
//
// A needle without a blank cannot cross the blank between two pieces, so it is in a row's text
// exactly when it is in one of the row's pieces, and each shared piece is scanned once. A needle
// with a blank may also cross pieces: for each of its blanks standing on the blank after piece i,
// what comes before it must end piece i and what follows must begin the rest of the row's text.
std::vector<char> BarcodeManagerCatalog::searched(const std::string& needle) const {
    std::vector<char> found(keys_.size(), 0);
    if (needle.find(BarcodeTextPool::kSeparator) != std::string::npos) {
        for (std::size_t r = 0; r < keys_.size(); ++r) {
            found[r] = rowText(keys_[r]).find(needle) != std::string::npos;
        }
        return found;
    }
    std::array<std::vector<char>, 4> holding;
    for (std::size_t p = 0; p < holding.size(); ++p) {
        holding[p] = pools_[p].holding(needle);
    }
    struct Crossing {
        std::string_view after;
        std::array<std::vector<char>, 3> ending;  // by pool, for the pieces that a blank follows
    };
    std::vector<Crossing> crossings;
    for (std::size_t k = needle.find(' '); k != std::string::npos; k = needle.find(' ', k + 1)) {
        Crossing crossing;
        crossing.after = std::string_view(needle).substr(k + 1);
        const std::string_view before = std::string_view(needle).substr(0, k);
        for (std::size_t p = 0; p < crossing.ending.size(); ++p) {
            crossing.ending[p] = pools_[p].endingWith(before);
        }
        crossings.push_back(std::move(crossing));
    }
    for (std::size_t r = 0; r < keys_.size(); ++r) {
        const RowKey& key = keys_[r];
        bool hit = false;
        for (std::size_t i = 0; i < kPieces && !hit; ++i) {
            hit = holding[kPoolOf[i]][key.pieces[i]];
        }
        for (const Crossing& crossing : crossings) {
            for (std::size_t i = 0; i + 1 < kPieces && !hit; ++i) {
                hit =
                    crossing.ending[kPoolOf[i]][key.pieces[i]] && tailStartsWith(key, i + 1, crossing.after);
            }
        }
        found[r] = hit;
    }
    return found;
}

std::vector<std::uint32_t> BarcodeManagerCatalog::match(const BarcodeManagerFilter& filter) const {
    std::vector<std::uint32_t> kept;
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
    if ((!anyContext && !context) || (!anyPurpose && !purpose)) {
        return kept;
    }
    const std::string needle = lowerCasedText(trimUnicodeWhitespace(filter.search));
    const std::vector<char> found = needle.empty() ? std::vector<char>() : searched(needle);
    for (std::size_t r = 0; r < keys_.size(); ++r) {
        const RowKey& key = keys_[r];
        if ((key.status & statusMask) == statusWanted && (anyContext || key.context == *context) &&
            (anyPurpose || key.purpose == *purpose) && (found.empty() || found[r])) {
            kept.push_back(std::uint32_t(r));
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
    std::vector<char> seen(catalog_->productCount(), 0);
    for (const std::uint32_t position : *positions_) {
        active_ += catalog_->isListedActive(position) ? 1 : 0;
        archived_ += catalog_->isArchived(position) ? 1 : 0;
        char& counted = seen[catalog_->productOf(position)];
        products_ += counted ? 0 : 1;
        counted = 1;
    }
}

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
    if (!catalog) {
        return {};
    }
    return BarcodeManagerRows(catalog, catalog->match(filter));
}

}  // namespace nelvo
