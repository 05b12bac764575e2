#include "features/barcodes/domain/barcode_manager_catalog.h"

#include "core/text/unicode_trim.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace nelvo {

namespace {

// Between two rows' texts; a search text never holds it, so no hit spans two rows.
constexpr char kRowSeparator = '\x01';

}  // namespace

BarcodeManagerCatalog::BarcodeManagerCatalog(std::vector<BarcodeManagerItem> rows) : rows_(std::move(rows)) {
    std::stable_sort(rows_.begin(), rows_.end(), barcodeManagerRowBefore);
    std::unordered_map<const BarcodeManagerProduct*, std::uint32_t> ordinals;
    productOf_.reserve(rows_.size());
    for (const BarcodeManagerItem& row : rows_) {
        const auto [place, added] = ordinals.try_emplace(row.product.get(), std::uint32_t(ordinals.size()));
        productOf_.push_back(place->second);
    }
    productCount_ = ordinals.size();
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

BarcodeManagerRows::BarcodeManagerRows(std::shared_ptr<const BarcodeManagerCatalog> catalog,
                                       std::vector<std::uint32_t> positions)
    : catalog_(std::move(catalog)),
      positions_(std::make_shared<const std::vector<std::uint32_t>>(std::move(positions))) {
    std::vector<char> seen(catalog_->productCount(), 0);
    for (const std::uint32_t position : *positions_) {
        const BarcodeManagerItem& row = catalog_->rows()[position];
        active_ += row.isListedActive() ? 1 : 0;
        archived_ += row.isArchived() ? 1 : 0;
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
