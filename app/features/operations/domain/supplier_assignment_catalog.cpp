/*
 * Holds a searchable, sortable set of products that does not change once it is built. The Builder
 * takes the categories first, then the products one by one, and build() joins their lower-cased
 * texts into one string and hands out a shared const catalog. A product is known by its place, an
 * index shared by the product, folded name, folded SKU and search start vectors, which therefore
 * have to stay the same length and order. select() takes the places in sort order, marks the
 * query's hits with one scan and keeps those that pass the filter.
 */
#include "features/operations/domain/supplier_assignment_catalog.h"

#include <algorithm>
#include <numeric>

namespace nelvo {
namespace {

// Returns a reference into the argument or to a static empty string, so nothing is copied; the
// result must not outlive the optional passed in.
const std::string& orEmpty(const std::optional<std::string>& text) {
    static const std::string empty;
    return text ? *text : empty;
}

}  // namespace

// select() lower-cases the query with the same toLower(), so a change of folding here has to be
// made there too, or queries stop matching the stored texts.
QString SupplierAssignmentCatalog::foldedText(const std::string& text) {
    return QString::fromStdString(text).toLower();
}

SupplierAssignmentCatalog::Builder::Builder(std::vector<PosCategory> categories)
    : catalog_(new SupplierAssignmentCatalog) {
    // The names are copied before the list is moved below. They are needed before the first add(),
    // which calls categoryLabel() for the search text. For a repeated id, emplace keeps the first
    // name.
    for (const PosCategory& category : categories) {
        catalog_->categoryNames_.emplace(category.id, category.name);
    }
    catalog_->categories_ = std::move(categories);
}

void SupplierAssignmentCatalog::Builder::add(const PosProduct& product) {
    SupplierAssignmentProduct kept;
    kept.id = product.id;
    kept.name = product.name;
    kept.sku = product.sku;
    kept.primaryBarcode = product.primaryBarcode;
    kept.categoryId = product.categoryId;
    if (product.category && !product.category->name.empty()) {
        kept.categoryName = product.category->name;
    }
    kept.subcategoryName = product.subcategoryName;
    kept.isActive = product.isActive;
    kept.stockOnHand = product.stockOnHand;
    kept.priceMinor = product.priceMinor;
    add(std::move(kept), product.barcodes, product.brandName);
}

void SupplierAssignmentCatalog::Builder::add(SupplierAssignmentProduct product,
                                             const std::vector<std::string>& barcodes,
                                             const std::optional<std::string>& brandName) {
    SupplierAssignmentCatalog& c = *catalog_;
    // The fields are joined by blanks, and a missing one leaves its blank behind: name "Cola", SKU
    // "C1", primary barcode "55", further barcode "77" and category "Drinks", without brand or
    // subcategory, give "Cola C1 55 77   Drinks". A query may run across neighbouring fields, so
    // "c1 55" finds this product.
    std::string joined = product.name + ' ' + orEmpty(product.sku) + ' ' + orEmpty(product.primaryBarcode);
    for (const std::string& barcode : barcodes) {
        joined += ' ';
        joined += barcode;
    }
    joined +=
        ' ' + orEmpty(brandName) + ' ' + orEmpty(product.subcategoryName) + ' ' + c.categoryLabel(product);
    QString folded = foldedText(joined);
    // U+0000 ends each text in the joined search string, so one inside a product's own text would
    // break the rule that it only marks an end.
    folded.remove(QChar(u'\0'));
    // A later copy of a product replaces the earlier one in its place.
    const auto known = c.places_.find(product.id);
    if (known != c.places_.end()) {
        // All four vectors are updated at the same place, and the id keeps its entry in places_.
        // The product is moved last because the folded keys are still read from it.
        const std::uint32_t place = known->second;
        texts_[place] = std::move(folded);
        c.foldedNames_[place] = foldedText(product.name);
        c.foldedSkus_[place] = foldedText(orEmpty(product.sku));
        c.products_[place] = std::move(product);
        return;
    }
    // The size before the push is the place the new product gets, so this entry has to be made
    // before products_ grows.
    c.places_.emplace(product.id, std::uint32_t(c.products_.size()));
    texts_.push_back(std::move(folded));
    c.foldedNames_.push_back(foldedText(product.name));
    c.foldedSkus_.push_back(foldedText(orEmpty(product.sku)));
    c.products_.push_back(std::move(product));
}

// To be called once, after the last add(): releasing catalog_ leaves the builder without a catalog
// to work on.
std::shared_ptr<const SupplierAssignmentCatalog> SupplierAssignmentCatalog::Builder::build() {
    SupplierAssignmentCatalog& c = *catalog_;
    qsizetype total = 0;
    for (const QString& text : texts_) {
        // The extra one is for the U+0000 that ends each text.
        total += text.size() + 1;
    }
    c.searchText_.reserve(total);
    c.searchStarts_.reserve(texts_.size());
    for (const QString& text : texts_) {
        c.searchStarts_.push_back(std::uint32_t(c.searchText_.size()));
        c.searchText_ += text;
        c.searchText_ += QChar(u'\0');
    }
    texts_ = {};
    c.products_.shrink_to_fit();
    // The name order is the one every picker opens with.
    c.order(SupplierProductSort::nameAsc);
    return std::shared_ptr<const SupplierAssignmentCatalog>(catalog_.release());
}

std::optional<std::size_t> SupplierAssignmentCatalog::placeOf(const std::string& productId) const {
    const auto found = places_.find(productId);
    if (found == places_.end()) {
        return std::nullopt;
    }
    return found->second;
}

const SupplierAssignmentProduct* SupplierAssignmentCatalog::find(const std::string& productId) const {
    const auto place = placeOf(productId);
    return place ? &products_[*place] : nullptr;
}

std::string SupplierAssignmentCatalog::categoryLabel(const SupplierAssignmentProduct& product) const {
    if (product.categoryName && !product.categoryName->empty()) {
        return *product.categoryName;
    }
    if (product.categoryId) {
        const auto found = categoryNames_.find(*product.categoryId);
        if (found != categoryNames_.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return orEmpty(product.subcategoryName);
}

const std::vector<std::uint32_t>& SupplierAssignmentCatalog::order(SupplierProductSort sort) const {
    // The enum value is the index into orders_ and ordered_, so a new sort needs a larger size for
    // both arrays as well as its own case below.
    const auto index = std::size_t(sort);
    // This const method fills a cache, and the catalog is shared, so the lock keeps two callers
    // from filling one entry together. The returned reference outlives the lock, which works
    // because an entry is not written again once its flag is set.
    std::lock_guard lock(ordersMutex_);
    if (ordered_[index]) {
        return orders_[index];
    }
    std::vector<std::uint32_t> places(products_.size());
    // Starts from places 0, 1, 2 and so on and sorts those numbers, leaving the products where
    // they are. Names "b", "a", "c" in name order give 1, 0, 2.
    std::iota(places.begin(), places.end(), 0u);
    const auto byName = [this](std::uint32_t a, std::uint32_t b) {
        return foldedNames_[a] < foldedNames_[b];
    };
    switch (sort) {
        case SupplierProductSort::nameAsc:
            std::sort(places.begin(), places.end(), byName);
            break;
        case SupplierProductSort::nameDesc:
            std::sort(places.begin(), places.end(),
                      [this](std::uint32_t a, std::uint32_t b) { return foldedNames_[b] < foldedNames_[a]; });
            break;
        case SupplierProductSort::stockDesc:
            std::sort(places.begin(), places.end(), [this, &byName](std::uint32_t a, std::uint32_t b) {
                const double left = products_[a].stockOnHand;
                const double right = products_[b].stockOnHand;
                // Equal stock falls back to the name: stocks 5, 9, 5 with names "b", "c", "a" give
                // the places 1, 2, 0.
                if (left != right) {
                    return left > right;
                }
                return byName(a, b);
            });
            break;
        case SupplierProductSort::skuAsc:
            std::sort(places.begin(), places.end(), [this, &byName](std::uint32_t a, std::uint32_t b) {
                // A product without a SKU has an empty key here and so sorts before those that
                // have one.
                const int bySku = QString::compare(foldedSkus_[a], foldedSkus_[b], Qt::CaseSensitive);
                if (bySku != 0) {
                    return bySku < 0;
                }
                return byName(a, b);
            });
            break;
    }
    orders_[index] = std::move(places);
    ordered_[index] = true;
    return orders_[index];
}

void SupplierAssignmentCatalog::matchQuery(const QString& query, std::vector<char>& matched) const {
    matched.assign(products_.size(), 0);
    if (query.contains(QChar(u'\0'))) {
        return;
    }
    // One scan over every product's text; the texts lie in place order, each ended by a U+0000
    // that no query holds, so a hit never spans two products and the scan goes on at the next
    // product after one.
    const QStringView text(searchText_);
    std::size_t place = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype hit = text.indexOf(query, from);
        if (hit < 0) {
            break;
        }
        const auto at = std::uint32_t(hit);
        // The hit belongs to the last product that starts at or before it. With the texts "ab" and
        // "cd" the starts are 0 and 3; "d" hits at 4, upper_bound gives index 2, and less 1 that
        // is place 1. Hits only move forward, so the search can begin at the previous place.
        place = std::size_t(
                    std::upper_bound(searchStarts_.begin() + std::ptrdiff_t(place), searchStarts_.end(), at) -
                    searchStarts_.begin()) -
                1;
        matched[place] = 1;
        // One hit is enough for a product, so the scan skips the rest of its text; after the last
        // product it ends.
        from = place + 1 < searchStarts_.size() ? qsizetype(searchStarts_[place + 1]) : text.size();
    }
}

std::vector<std::uint32_t> SupplierAssignmentCatalog::select(
    const SupplierAssignmentFilter& filter, const std::unordered_set<std::string>& linked) const {
    // A query of blanks alone becomes empty here and filters nothing.
    const QString query = QString::fromStdString(filter.query).trimmed().toLower();
    std::vector<char> matched;
    if (!query.isEmpty()) {
        matchQuery(query, matched);
    }
    std::vector<std::uint32_t> out;
    for (const std::uint32_t place : order(filter.sort)) {
        const SupplierAssignmentProduct& product = products_[place];
        if (!filter.showInactive && !product.isActive) {
            continue;
        }
        // `matched` is filled only for a query that is not empty, so the query has to be tested
        // before the vector is indexed.
        if (!query.isEmpty() && !matched[place]) {
            continue;
        }
        // Two optionals are compared, so a product without a category id fails whenever the filter
        // names one.
        if (filter.categoryId && product.categoryId != filter.categoryId) {
            continue;
        }
        if (filter.linkedOnly && !linked.contains(product.id)) {
            continue;
        }
        out.push_back(place);
    }
    return out;
}

}  // namespace nelvo
