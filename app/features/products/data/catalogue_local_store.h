#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_product_entries.h"
#include "features/products/domain/pos_category.h"
#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_product_card.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include "core/json/decoded_list_memo.h"
#include "features/products/data/catalog_refresh_local_stock.h"
#include "features/products/data/decoded_product_cache.h"
#include "features/products/data/product_search_index.h"
#include "features/products/data/product_search_request.h"

#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The store's catalogue as the device keeps it: products and categories, their search index and
// the barcode index rows that every product write replaces with the product; the row builders
// every writer of those tables shares, and the full replaces of a refresh. Every write is one job of the
// database's serialized write queue; a replace is one transaction, so a reader sees the whole old or the
// whole new copy.

// Of a stored product's stock figures: which lists a stock change reads, or which figures it
// changed.
struct ProductStockParts {
    bool stockOnHand = false;
    bool units = false;
    bool variants = false;
    bool branchSettings = false;
};

class CatalogueLocalStore {
public:
    using IdGenerator = std::function<std::string()>;

    explicit CatalogueLocalStore(std::shared_ptr<AppDatabase> database, IdGenerator newId = {},
                                 const Clock& clock = SystemClock::shared());

    const std::shared_ptr<AppDatabase>& database() const { return database_; }
    std::string newId() const { return newId_(); }

    // The store's products in name order, filtered: active ones only unless includeInactive, of
    // one category when categoryId is neither none nor empty, and containing the trimmed,
    // lower-cased query in their search text. A row that does not decode fails the whole read.
    QCoro::Task<std::vector<PosProduct>> readProducts(bool includeInactive, std::string storeId,
                                                      std::string query = {},
                                                      std::optional<std::string> categoryId = std::nullopt);
    // The ids of a search, from the store's search index: no row is decoded, so a keystroke over
    // a large catalogue costs a scan of its texts in memory.
    QCoro::Task<std::vector<std::string>> searchProductIds(ProductSearchRequest request);
    // Of the products `request` lists, in its order, those whose lower-case name contains
    // `nameText` (lower-cased here; equals it when `wholeName`), at most `limit`: from the search
    // index, without decoding a row.
    QCoro::Task<std::vector<ProductNameMatch>> searchProductNames(ProductSearchRequest request,
                                                                  std::string nameText, bool wholeName,
                                                                  std::size_t limit);
    // The products of `ids`, in that order; ids without a row are left out.
    QCoro::Task<std::vector<PosProduct>> readProductsByIds(std::vector<std::string> ids);
    // The grid cards of `ids`, in that order (ids without a row left out): only the columns a card
    // paints are read and decoded, so a page of cards costs a fraction of a page of products.
    QCoro::Task<std::vector<PosProductCard>> readProductCards(std::vector<std::string> ids);
    // The store's search index, read on the database thread; shared, never changed once built.
    QCoro::Task<std::shared_ptr<const ProductSearchIndex>> readProductSearchIndex(std::string storeId);
    // A search's first `cardCount` ids with their cards, in one trip to the database; the listing's
    // `more` reads the rest of the same list (over the index of this read) on the database thread,
    // so a keystroke reads only the texts its first page needs.
    QCoro::Task<ProductListing> searchProductListing(ProductSearchRequest request, std::size_t cardCount);
    // The store's categories and those shared by every store, by sort order, then name.
    QCoro::Task<std::vector<PosCategory>> readCategories(std::string storeId);
    // One product per category the store's active products name, holding only the category: in
    // the place of its first product and with the name of its last, in the product list's order.
    // What a walk of every product tells of its categories, without reading the products.
    QCoro::Task<std::vector<PosProduct>> readProductCategoryCarriers(std::string storeId);
    // What a full refresh keeps of each stored product of the store, in no particular order.
    QCoro::Task<std::vector<CatalogRefreshLocalStock>> readCatalogRefreshStock(std::string storeId);

    // Replaces the store's categories (with the shared ones), products and barcode index rows in
    // one transaction. Incoming ids are cleared wherever they lie and the last of repeated ids
    // wins, so a product moved between stores cannot fail every later refresh on its key.
    QCoro::Task<void> replaceCatalog(std::vector<PosCategory> categories, std::vector<PosProduct> products,
                                     std::string storeId);
    QCoro::Task<void> setCatalogCostUnseen(bool unseen);
    QCoro::Task<bool> catalogCostUnseen();
    std::optional<PosProduct> readProduct(SqlConnection& connection, const std::string& id) const;
    QCoro::Task<std::optional<PosProduct>> readProduct(std::string id);
    // The product row as an insert or update (without a cost of its own it keeps the stored one),
    // its barcode index rows replaced, and its category row added when the store does not have it
    // yet (an existing one keeps its order and names).
    void upsertProduct(SqlConnection& connection, const PosProduct& product) const;
    QCoro::Task<void> upsertProduct(PosProduct product);
    // Only the `changed` stock figures of a stored product (its own, its variants' or its branch
    // entries'; all three unless told) and `updated_at`; nothing when none changed. A sale changes
    // nothing else of the row, so its barcodes, indexes and the lists it did not lower stay byte for
    // byte as stored.
    void updateProductStock(SqlConnection& connection, const PosProduct& product,
                            ProductStockParts changed = {
                                .stockOnHand = true, .variants = true, .branchSettings = true}) const;
    // What lowering a stored product's stock reads of it: whether it is tracked, its stock, and of
    // its units, variants and branch entries the `lists` asked for; every other field is left
    // empty. Nothing when no row has `id`.
    std::optional<PosProduct> readProductStock(SqlConnection& connection, const std::string& id,
                                               ProductStockParts lists) const;

    // Insert-or-update writes of a delta pull; an empty list writes nothing. The products' embedded
    // categories, rows and barcode rows commit together or not at all.
    QCoro::Task<void> upsertCategoriesDelta(std::vector<PosCategory> categories);
    QCoro::Task<void> upsertProductsDelta(std::vector<PosProduct> products);
    // Inside the caller's write: the product's barcode rows, whatever their store, replaced by the
    // ones its details give now.
    void _replaceBarcodeIndexForProduct(SqlConnection& connection, const PosProduct& product) const;

    // The product's barcode index rows, then its row, in one transaction; a blank id does nothing.
    QCoro::Task<void> deleteProduct(std::string productId);

    // Row mapping, shared by every reader and writer of the catalogue tables.
    static PosProduct _productFromRow(const db::PosProductEntry& row);
    static PosCategory _categoryFromRow(const db::PosCategoryEntry& row);

    db::PosProductEntriesCompanion _productToCompanion(const PosProduct& product) const;
    db::PosCategoryEntriesCompanion _categoryToCompanion(const PosCategory& category) const;
    std::vector<db::PosBarcodeIndexEntriesCompanion> _barcodeIndexCompanionsForProduct(
        const PosProduct& product) const;
    // Products whose cost the service withheld take the cost of their stored row, where there is one.
    std::vector<PosProduct> _withCachedCost(SqlConnection& connection,
                                            std::vector<PosProduct> products) const;

    // The lower-case text a search is matched against.
    static std::string productSearchHaystack(const PosProduct& product);
    // What the products page filters a product by (ProductSearchEntry::filterText).
    static std::string productFilterText(const PosProduct& product);

    const Clock& clock() const { return clock_; }
    // Database thread: the store's search index as the product table holds it now. After a write
    // it is patched with the rows the write changed (a sale's stock changes leave it as it is);
    // built again only for another store or a write of many rows. The first one of a process is
    // the copy the database keeps (patched with the rows written since it was made) where there
    // is one; one built from every row, or patched with many, is kept there for the next start.
    // An index of `parts` or more: once the products page asked for everything, the other lists
    // read that one too, and a rebuild makes only what its reader asks for.
    std::shared_ptr<const ProductSearchIndex> productSearchIndex(
        SqlConnection& connection, const std::string& storeId,
        ProductSearchIndex::Parts parts = ProductSearchIndex::Parts::search) const;

private:
    struct CachedSearchIndex {
        std::string storeId{};
        std::uint64_t generation = 0;
        std::shared_ptr<const ProductSearchIndex> index;
    };
    // Shared with the write that keeps the index in the database, which may outlive the store.
    struct SearchIndexCache {
        std::mutex mutex;
        CachedSearchIndex current;
        // Whether `current` should replace the database's copy.
        bool unstored = false;
    };

    // The database's copy of the store's index, patched with the rows written since it was made;
    // none when there is no usable copy. Sets `unstored` when the patch was large.
    std::shared_ptr<const ProductSearchIndex> storedSearchIndex(SqlConnection& connection,
                                                                const std::string& storeId,
                                                                ProductSearchIndex::Parts parts,
                                                                bool& unstored) const;
    // After a read: queues a write that keeps the index in the database when it should be.
    void storeSearchIndexSoon() const;

    // The search entries of the store's products, in list order; of the rows `rowids` only (in no
    // particular order) when given.
    std::vector<ProductSearchEntry> productSearchEntries(SqlConnection& connection,
                                                         const std::string& storeId,
                                                         const std::vector<std::int64_t>* rowids) const;
    // The same handed to `take` a few thousand at a time, so that a whole store's are never held.
    void productSearchEntriesEach(SqlConnection& connection, const std::string& storeId,
                                  const std::vector<std::int64_t>* rowids,
                                  const std::function<void(std::vector<ProductSearchEntry>&)>& take) const;
    std::vector<PosProduct> productsByIds(SqlConnection& connection,
                                          const std::vector<std::string>& ids) const;
    std::vector<PosProductCard> productCards(SqlConnection& connection,
                                             const std::vector<std::string>& ids) const;
    // The same cards read from their rows, none of them kept.
    std::vector<PosProductCard> cardRows(SqlConnection& connection,
                                         const std::vector<std::string>& ids) const;
    // The stored cost, in minor units, of each product whose cost the service withheld.
    std::unordered_map<std::string, std::int64_t> cachedCosts(SqlConnection& connection,
                                                              const std::vector<PosProduct>& products) const;
    // A full refresh's rows, built slice by slice off the database thread and handed to `handOn`,
    // which answers false once nobody takes them. The product rows of lane k of n are the slices
    // k, k + n, k + 2n and so on.
    using ProductRowSlice = std::vector<db::PosProductEntriesCompanion>;
    struct BarcodeRowSlice;
    void buildProductRows(const std::vector<PosProduct>& products,
                          const std::unordered_map<std::string, std::int64_t>& stored, std::size_t lane,
                          std::size_t lanes, const std::function<bool(ProductRowSlice)>& handOn) const;
    void buildBarcodeRows(const std::vector<PosProduct>& products,
                          const std::function<bool(BarcodeRowSlice)>& handOn) const;

    DateTime now() const { return DateTime::now(clock_); }

    std::shared_ptr<AppDatabase> database_;
    IdGenerator newId_;
    const Clock& clock_;
    // The active store's index only: one catalogue's texts are what a session searches.
    std::shared_ptr<SearchIndexCache> searchIndex_ = std::make_shared<SearchIndexCache>();
    // Models of the pages shown lately (readProductsByIds).
    std::unique_ptr<DecodedProductCache> decodedProducts_ = std::make_unique<DecodedProductCache>();
    // The faces of the cards read lately (productCards): as many as a grid keeps.
    std::unique_ptr<DecodedProductCache> decodedCards_ = std::make_unique<DecodedProductCache>(1152);
    // The stock lists a checkout lowered or read lately, by their stored text (readProductStock).
    struct StockListMemos {
        DecodedListMemo<PosUnit> units;
        DecodedListMemo<PosVariant> variants;
        DecodedListMemo<PosBranchAvailability> branchSettings;
    };
    std::unique_ptr<StockListMemos> stockLists_ = std::make_unique<StockListMemos>();
};

}  // namespace nelvo
