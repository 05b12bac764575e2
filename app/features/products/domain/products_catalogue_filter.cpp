/*
 * Decides which products a list shows and what it says about them. Filtering works either on full
 * products, text by text, or on a search index, where positions stand for products. For the index
 * path, the low-stock marks are computed first and then passed to the listing, so both must come
 * from the same index. The remaining functions supply search suggestions, layout steps by width,
 * stock tones, and the images and attribute texts of a product.
 */
#include "features/products/domain/products_catalogue_filter.h"

#include "features/products/data/product_search_index.h"
#include "features/products/data/product_search_request.h"
#include "features/products/domain/inventory_stock_index.h"

#include <algorithm>
#include <unordered_set>

namespace nelvo {
namespace {

QString lower(const std::string& text) {
    return QString::fromStdString(text).toLower();
}

std::string trimmed(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text).trimmed().toStdString() : std::string();
}

// A negative available quantity counts as none left: -3 gives 0.
double clamped(double quantity) {
    return quantity < 0 ? 0 : quantity;
}

}  // namespace

// The cheap tests on activity and category come first, and the text search runs only for products
// that pass both.
bool matchesProductFilters(const PosProduct& product, const ProductsFilterValues& filters) {
    if (!filters.includeInactive && !product.isActive) {
        return false;
    }
    // A blank category id means no category filter. Both ids are trimmed, so stray spaces around
    // either don't prevent a match.
    const std::string category = trimmed(filters.categoryId);
    if (!category.empty() && trimmed(product.categoryId) != category) {
        return false;
    }
    // The query is searched as one piece: "red mug" must occur as such in a single text, and "red"
    // in the name with "mug" in the brand is no match.
    const QString query = QString::fromStdString(filters.query).trimmed().toLower();
    if (query.isEmpty()) {
        return true;
    }
    const auto has = [&](const std::string& text) { return lower(text).contains(query); };
    const auto hasOptional = [&](const std::optional<std::string>& text) { return text && has(*text); };
    if (has(product.name) || hasOptional(product.sku) || hasOptional(product.brandName) ||
        (product.category && has(product.category->name)) || hasOptional(product.description)) {
        return true;
    }
    if (std::any_of(product.barcodes.begin(), product.barcodes.end(), has)) {
        return true;
    }
    // A match in a variant brings in the whole product, whether or not that variant is active.
    return std::any_of(product.variants.begin(), product.variants.end(), [&](const PosVariant& variant) {
        return has(variant.name) || hasOptional(variant.sku) || hasOptional(variant.barcode);
    });
}

std::vector<PosProduct> filterProducts(const std::vector<PosProduct>& products,
                                       const ProductsFilterValues& filters) {
    std::vector<PosProduct> out;
    for (const PosProduct& product : products) {
        if (matchesProductFilters(product, filters)) {
            out.push_back(product);
        }
    }
    return out;
}

bool hasVisibleFilters(const ProductsFilterValues& filters) {
    return !QString::fromStdString(filters.query).trimmed().isEmpty() ||
           !trimmed(filters.categoryId).empty() || filters.includeInactive;
}

// Starts from the index's own figures and replaces them where a stock record exists. Without stock
// records, or without one for this product, the index's figures stand.
ProductStockFigures indexedStockFigures(const ProductSearchIndex& index, std::uint32_t position,
                                        const InventoryStockIndex* stocks) {
    ProductStockFigures figures{index.stockOnHand(position), index.stockThresholdLow(position)};
    if (stocks == nullptr || stocks->empty()) {
        return figures;
    }
    const auto entries = stocks->entriesOf(index.id(position));
    if (entries.empty()) {
        return figures;
    }
    // A product without variants takes its product-level record, else its first one; the branch's
    // reorder level becomes its threshold when the records are a branch's.
    const auto productLevel = std::find_if(entries.begin(), entries.end(),
                                           [](const InventoryStockEntry& e) { return e.productLevel; });
    // Quantities are not added up. Records of 5 and 7 with neither at product level give 5, the
    // first one.
    const InventoryStockEntry& representative =
        productLevel != entries.end() ? *productLevel : entries.front();
    figures.stockOnHand = clamped(representative.availableQuantity);
    // The reorder level is taken only from a product-level record of a named branch; otherwise the
    // index's threshold stays, even though the quantity came from a record.
    if (stocks->branchId() && !stocks->branchId()->empty() && productLevel != entries.end()) {
        figures.stockThresholdLow = productLevel->reorderLevel;
    }
    return figures;
}

// Stock equal to the threshold is low: 3 against 3 is low, 4 against 3 is not, and 0 against 0 is.
bool isLowStock(bool trackInventory, const ProductStockFigures& figures) {
    return trackInventory && !(figures.stockOnHand > figures.stockThresholdLow);
}

// Keeps one mark per index position, so listProducts can count low stock without looking up the
// records again on each change of filter. The marks need rebuilding when the index or the stock
// records change.
ProductsLowStockMarks::ProductsLowStockMarks(const ProductSearchIndex& index,
                                             const InventoryStockIndex* stocks)
    : low_(index.size(), 0) {
    for (std::uint32_t position = 0; position < std::uint32_t(index.size()); ++position) {
        // Untracked products are ruled out first, which spares them the stock lookup; that is why
        // true can be passed below.
        if (index.tracksInventory(position) &&
            isLowStock(true, indexedStockFigures(index, position, stocks))) {
            low_[position] = 1;
        }
    }
}

// The positions and the active and low-stock counts follow the filters. The product count and the
// category chips come from a pass over the whole index, so typing a query or picking a category
// doesn't make chips vanish.
ProductsListing listProducts(const ProductSearchIndex& index, const ProductsFilterValues& filters,
                             const ProductsLowStockMarks& lowStock) {
    ProductsListing listing;
    const std::string needle = QString::fromStdString(filters.query).trimmed().toLower().toStdString();
    // The filter is taken from productsListRequest, so the listing and a search request agree on
    // it. The store id stays empty because the index is already at hand.
    listing.positions = index.match(needle, productsListRequest({}, filters).indexFilter());
    for (const std::uint32_t position : listing.positions) {
        listing.activeCount += index.isActive(position) ? 1 : 0;
        listing.lowStockCount += lowStock.isLow(position) ? 1 : 0;
    }
    // One flag per category slot, so a category shared by many products gives one chip, and the
    // chips follow the order of filterCategories().
    std::vector<std::uint8_t> hasChip(index.filterCategories().size(), 0);
    const std::uint32_t count = std::uint32_t(index.size());
    for (std::uint32_t position = 0; position < count; ++position) {
        // The match above asks for representatives only, so the total has to count the same ones.
        if (!index.isRepresentative(position)) {
            continue;
        }
        ++listing.productCount;
        const std::int32_t slot = index.filterCategorySlot(position);
        // A negative slot marks a product without a filter category. A category whose products are
        // all inactive gets a chip only when inactive products are included.
        if (slot >= 0 && (filters.includeInactive || index.isActive(position))) {
            hasChip[std::size_t(slot)] = 1;
        }
    }
    for (std::size_t slot = 0; slot < hasChip.size(); ++slot) {
        if (hasChip[slot] != 0) {
            listing.chipCategoryIds.push_back(index.filterCategories()[slot]);
        }
    }
    return listing;
}

ProductSearchRequest productsListRequest(std::string storeId, const ProductsFilterValues& filters) {
    ProductSearchRequest request;
    request.storeId = std::move(storeId);
    request.query = filters.query;
    request.includeInactive = filters.includeInactive;
    request.categoryId = filters.categoryId;
    request.representativesOnly = true;
    request.text = ProductSearchIndex::Text::filter;
    return request;
}

std::vector<std::string> productIdsAt(const ProductSearchIndex& index,
                                      const std::vector<std::uint32_t>& positions) {
    std::vector<std::string> ids;
    ids.reserve(positions.size());
    for (const std::uint32_t position : positions) {
        ids.push_back(index.id(position));
    }
    return ids;
}

// The result keeps the order of the given categories, not that of the chip ids. An id without a
// matching category adds nothing.
std::vector<PosCategory> chipCategories(const std::vector<PosCategory>& categories,
                                        const std::vector<std::string>& chipCategoryIds) {
    const std::unordered_set<std::string> wanted(chipCategoryIds.begin(), chipCategoryIds.end());
    std::vector<PosCategory> out;
    for (const PosCategory& category : categories) {
        if (wanted.contains(trimmed(category.id))) {
            out.push_back(category);
        }
    }
    return out;
}

// Matching recent entries come first, then texts from the index until the limit is reached. An
// empty field returns the recent entries as they are, without applying the limit. A null index
// leaves only the recent entries.
QStringList productsAutocompleteOptions(const ProductSearchIndex* index, const QString& fieldText,
                                        const QStringList& recent) {
    const QString query = fieldText.trimmed().toLower();
    if (query.isEmpty()) {
        return recent;
    }
    QStringList out;
    const auto add = [&](const QString& text) {
        // Duplicates are compared with case, so "Milk" and "milk" can both be listed.
        if (!text.isEmpty() && !out.contains(text)) {
            out.append(text);
        }
    };
    for (const QString& entry : recent) {
        if (entry.toLower().contains(query)) {
            add(entry);
        }
    }
    if (index != nullptr && out.size() < kProductsSuggestionLimit) {
        const std::string needle = query.toStdString();
        ProductSearchIndex::Filter filter;
        // Suggestions include inactive products, whatever the list's own filter says.
        filter.includeInactive = true;
        filter.representativesOnly = true;
        filter.text = ProductSearchIndex::Text::filter;
        // Only products whose filter texts hold the query can have a suggestion; the first four of
        // those texts are the lower-case suggestion texts. The matches are read a stretch at a
        // time, so a query most products hold reads only the texts of the first few.
        ProductSearchIndex::MatchState matches = index->startMatch(needle, filter);
        constexpr std::size_t kStretch = 64;
        std::size_t next = 0;
        while (out.size() < kProductsSuggestionLimit) {
            // Asks for 64 matches beyond those already read, so the first round aims at 64 in all
            // and the second at 128. When no new one arrives the matches are used up, and the
            // check below ends the loop.
            index->readMatches(matches, next + kStretch);
            if (next == matches.found.size()) {
                break;
            }
            for (; next < matches.found.size() && out.size() < kProductsSuggestionLimit; ++next) {
                const std::uint32_t position = matches.found[next];
                const std::vector<std::string_view> lowered = index->filterFields(position);
                const std::vector<std::string_view> written = index->suggestionTexts(position);
                for (std::size_t field = 0; field < 4 && field < lowered.size() && field < written.size();
                     ++field) {
                    // Both lists are read by the same field number: the lower-case text is tested
                    // and the text as written is suggested.
                    if (lowered[field].find(needle) != std::string_view::npos) {
                        add(QString::fromUtf8(written[field].data(), qsizetype(written[field].size())));
                    }
                }
            }
        }
    }
    // The limit is checked per product, but one product can add up to four texts, and the recent
    // entries are added without a check. The surplus is cut from the end.
    while (out.size() > kProductsSuggestionLimit) {
        out.removeLast();
    }
    return out;
}

// The limits belong to the wider mode: 900 is labelled, 899 and 600 show icons only, and 599
// overflows.
ProductsHeaderMode productsHeaderMode(int width) {
    if (width >= 900) {
        return ProductsHeaderMode::labelled;
    }
    return width >= 600 ? ProductsHeaderMode::iconsOnly : ProductsHeaderMode::overflow;
}

// Here the limits belong to the narrower layout: 1281 gives 4 columns, 1280 gives 3 and 940 gives
// 2.
int productsGridColumns(int width) {
    if (width > 1280) {
        return 4;
    }
    return width > 940 ? 3 : 2;
}

// The order of the tests matters. Stock of 0 with a threshold of 5 is out and not low, though
// isLowStock counts it as low; 5 with a threshold of 5 is low.
ProductsStockTone productsStockTone(double stockOnHand, double stockThresholdLow, bool trackInventory) {
    if (!trackInventory) {
        return ProductsStockTone::normal;
    }
    if (stockOnHand <= 0) {
        return ProductsStockTone::out;
    }
    return stockOnHand <= stockThresholdLow ? ProductsStockTone::low : ProductsStockTone::normal;
}

namespace {

// A value that is not a text counts as missing, because get<std::string>() would throw on it.
std::optional<std::string> mediaText(const PosProduct& product, std::string_view key) {
    const Json* value = product.media.find(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace

std::optional<std::string> productsCardImage(const PosProduct& product) {
    if (auto thumbnail = mediaText(product, "thumbnail")) {
        return thumbnail;
    }
    return mediaText(product, "featured");
}

// The featured image comes first and the gallery follows in its stored order. Gallery items that
// are not texts are skipped.
std::vector<std::string> productsGalleryImages(const PosProduct& product) {
    std::vector<std::string> images;
    if (auto featured = mediaText(product, "featured")) {
        images.push_back(*featured);
    }
    const Json* gallery = product.media.find("gallery");
    if (gallery != nullptr && gallery->is_array()) {
        for (const Json& item : *gallery) {
            if (item.is_string()) {
                images.push_back(item.get<std::string>());
            }
        }
    }
    return images;
}

QStringList productsSpecificationTexts(const PosProduct& product) {
    QStringList texts;
    for (const auto& [key, value] : product.attributes.json().items()) {
        if (key == "is_demo") {
            continue;
        }
        // Texts are taken without quotes and other values as JSON, so "shelf_life" with 30 reads
        // "shelf life: 30" and a true value reads "true".
        const QString plain = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                : QString::fromStdString(value.dump());
        texts.append(QString::fromStdString(key).replace(QLatin1Char('_'), QLatin1Char(' ')) +
                     QStringLiteral(": ") + plain);
    }
    return texts;
}

}  // namespace nelvo
