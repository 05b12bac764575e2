#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_category_entries.h"
#include "database/tables/pos_customer_entries.h"
#include "database/tables/pos_product_entries.h"
#include "database/tables/pos_sale_entries.h"
#include "features/pos_core/domain/pos_category.h"
#include "features/pos_core/domain/pos_customer.h"
#include "features/pos_core/domain/pos_product.h"
#include "features/pos_core/domain/pos_sale_record.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include "features/pos_core/data/datasources/product_search_index.h"
#include "features/pos_core/domain/pos_cart.h"

#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The local side of the sale data: reads of the store's catalogue, customers and past sales from
// their tables, the row builders every writer of those tables shares, and the full replaces of a
// refresh. Every write is one job of the database's serialized write queue; a replace is one
// transaction, so a reader sees the whole old or the whole new copy.
// One product search of one store: the products whose text contains the trimmed, lower-cased
// query, in name order.
struct ProductSearchRequest {
    std::string storeId{};
    std::string query{};
    bool includeInactive = false;
    // None or empty: every category.
    std::optional<std::string> categoryId{};
    // One product per catalogue identity, the best of its duplicates at the place of the first.
    bool deduplicate = true;
    ProductSearchIndex::Text text = ProductSearchIndex::Text::haystack;
    std::size_t limit = std::numeric_limits<std::size_t>::max();
};

class PosLocalDataSource {
public:
    using IdGenerator = std::function<std::string()>;

    explicit PosLocalDataSource(std::shared_ptr<AppDatabase> database, IdGenerator newId = {},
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
    // The products of `ids`, in that order; ids without a row are left out.
    QCoro::Task<std::vector<PosProduct>> readProductsByIds(std::vector<std::string> ids);
    // The store's categories and those shared by every store, by sort order, then name.
    QCoro::Task<std::vector<PosCategory>> readCategories(std::string storeId);
    QCoro::Task<std::vector<PosCustomer>> readCustomers(bool includeInactive, std::string storeId);
    // Newest first; the query matches sale and invoice numbers and the customer name.
    QCoro::Task<std::vector<PosSaleRecord>> readSales(std::string query, std::string storeId);

    // Replaces the store's categories (with the shared ones), products and barcode index rows in
    // one transaction. Incoming ids are cleared wherever they lie and the last of repeated ids
    // wins, so a product moved between stores cannot fail every later refresh on its key.
    QCoro::Task<void> replaceCatalog(std::vector<PosCategory> categories, std::vector<PosProduct> products,
                                     std::string storeId);
    QCoro::Task<void> replaceCustomers(std::vector<PosCustomer> customers, std::string storeId);
    QCoro::Task<void> setCatalogCostUnseen(bool unseen);
    QCoro::Task<bool> catalogCostUnseen();
    // One insert-or-update of the cart's row under its id, every column written (cartToCompanion).
    QCoro::Task<void> saveCart(PosCart cart);

    // Whether a product found locally may be sold in the branch: active and sellable, and, when a
    // branch is given and the product has branch settings, an active and sellable entry for it.
    static bool _isProductLocallyResolvable(const PosProduct& product,
                                            const std::optional<std::string>& branchId);

    // Row mapping, shared by every reader and writer of the catalogue tables.
    static PosProduct _productFromRow(const db::PosProductEntry& row);
    static PosCustomer _customerFromRow(const db::PosCustomerEntry& row);
    static PosCategory _categoryFromRow(const db::PosCategoryEntry& row);
    static PosSaleRecord _saleFromRow(const db::PosSaleEntry& row);
    static std::int64_t _asMinor(std::optional<double> major);

    db::PosProductEntriesCompanion _productToCompanion(const PosProduct& product) const;
    db::PosCategoryEntriesCompanion _categoryToCompanion(const PosCategory& category) const;
    db::PosCustomerEntriesCompanion _customerToCompanion(const PosCustomer& customer) const;
    std::vector<db::PosBarcodeIndexEntriesCompanion> _barcodeIndexCompanionsForProduct(
        const PosProduct& product) const;
    // Products whose cost the service withheld take the cost of their stored row, where there is one.
    std::vector<PosProduct> _withCachedCost(SqlConnection& connection,
                                            std::vector<PosProduct> products) const;

    // The lower-case text a search is matched against.
    static std::string productSearchHaystack(const PosProduct& product);

    // Database thread: the store's search index as the product table holds it now, built again
    // only after a write changed the table.
    std::shared_ptr<const ProductSearchIndex> productSearchIndex(SqlConnection& connection,
                                                                 const std::string& storeId) const;

private:
    struct CachedSearchIndex {
        std::string storeId{};
        std::uint64_t generation = 0;
        std::shared_ptr<const ProductSearchIndex> index;
    };

    std::vector<PosProduct> productsByIds(SqlConnection& connection,
                                          const std::vector<std::string>& ids) const;
    // The stored cost, in minor units, of each product whose cost the service withheld.
    std::unordered_map<std::string, std::int64_t> cachedCosts(SqlConnection& connection,
                                                              const std::vector<PosProduct>& products) const;

    DateTime now() const { return DateTime::now(clock_); }

    std::shared_ptr<AppDatabase> database_;
    IdGenerator newId_;
    const Clock& clock_;
    // The active store's index only: one catalogue's texts are what a session searches.
    mutable std::mutex searchIndexMutex_;
    mutable CachedSearchIndex searchIndex_;
};

}  // namespace nelvo
