#include "features/barcodes/domain/barcode_manager_catalog.h"

#include "core/text/unicode_trim.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace nelvo {

namespace {

// Between two rows' texts; a search text never holds it, so no hit spans two rows.
constexpr char kRowSeparator = '\x01';

}  // namespace

BarcodeManagerCatalog::BarcodeManagerCatalog(std::vector<BarcodeManagerItem> rows) : rows_(std::move(rows)) {
    std::stable_sort(rows_.begin(), rows_.end(), barcodeManagerRowBefore);
    starts_.reserve(rows_.size());
    for (const BarcodeManagerItem& row : rows_) {
        starts_.push_back(haystack_.size());
        std::string text = row.searchText();
        std::replace(text.begin(), text.end(), kRowSeparator, ' ');
        haystack_.append(text);
        haystack_.push_back(kRowSeparator);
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

std::vector<std::uint32_t> BarcodeManagerCatalog::match(const BarcodeManagerFilter& filter) const {
    const auto passes = [&](std::size_t i) {
        const BarcodeManagerItem& row = rows_[i];
        return passesStatus(row, filter.status) && passesContext(row, filter.context) &&
               passesPurpose(row, filter.purpose);
    };
    std::vector<std::uint32_t> kept;
    const std::string needle = barcodeSearchLower(trimUnicodeWhitespace(filter.search));
    if (needle.empty()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (passes(i)) {
                kept.push_back(std::uint32_t(i));
            }
        }
        return kept;
    }
    if (needle.find(kRowSeparator) != std::string::npos) {
        return kept;
    }
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    auto from = haystack_.begin();
    while (true) {
        const auto hit = std::search(from, haystack_.end(), searcher);
        if (hit == haystack_.end()) {
            break;
        }
        const std::size_t offset = std::size_t(hit - haystack_.begin());
        const std::size_t row =
            std::size_t(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) - 1;
        if (passes(row)) {
            kept.push_back(std::uint32_t(row));
        }
        from =
            row + 1 < starts_.size() ? haystack_.begin() + std::ptrdiff_t(starts_[row + 1]) : haystack_.end();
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

std::size_t BarcodeManagerRows::activeCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        count += (*this)[i].isListedActive() ? 1 : 0;
    }
    return count;
}

std::size_t BarcodeManagerRows::archivedCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        count += (*this)[i].isArchived() ? 1 : 0;
    }
    return count;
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
