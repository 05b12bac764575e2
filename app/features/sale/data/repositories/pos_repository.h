#pragma once

#include "core/session/app_session.h"
#include "core/time/clock.h"
#include "features/catalog/catalog.h"
#include "features/customers/customers.h"
#include "features/products/products.h"
#include "features/sale/data/repositories/sale_payload_builder.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sync/sync.h"

#include <QCoroTask>

#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/checkout_payment_resolution.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_checkout_preview.h"
#include "features/sale/domain/pos_checkout_result.h"
#include "features/sale/domain/stored_cart_stamp.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

class CartLocalStore;
class CustomerLocalStore;
class OperationsLocalDataSource;
class OutboxRepository;
class CatalogueLocalStore;
class PosRemoteDataSource;
class ProductSearchIndex;
class SaleLocalStore;
class SqlConnection;
class SyncRemoteDataSource;

// What the sale repository is built from. The operations are looked up each time they run, so a
// later session is seen by every call.
struct PosRepositoryCollaborators {
    // The catalogue; the customers; the sales and their outbox state; the open carts. All four
    // over the same database, so the checkout writes the sale, the stock and the cart in one
    // transaction.
    std::shared_ptr<CatalogueLocalStore> catalogue;
    std::shared_ptr<CustomerLocalStore> customers;
    std::shared_ptr<SaleLocalStore> sales;
    std::shared_ptr<CartLocalStore> carts;
    std::shared_ptr<PosRemoteDataSource> remote;
    // The pricing of the session current at the call (its store's currency).
    std::function<CartPricingService()> pricing;
    std::function<std::string()> newId;
    std::shared_ptr<OperationsLocalDataSource> operationsLocal;
    std::shared_ptr<OutboxRepository> outbox;
    std::function<QCoro::Task<std::string>()> readDeviceId;
    std::function<QCoro::Task<void>()> refreshHomeWidgets;
    // The store's currency code from the cached tenant insights, or none.
    std::function<QCoro::Task<std::optional<std::string>>()> readStoreCurrency;
    // 5 s, times 3 per attempt, at most 300 s, 20 % spread.
    SyncRetryPolicy retryPolicy{};
    // The session current at the call, or none; decides whether costs are shown.
    std::function<std::optional<AppSession>()> currentSession;
    // "sync/push" and "sync/pull".
    std::shared_ptr<SyncRemoteDataSource> syncRemote;
    // Stamps sale times, local numbers and stored carts; tells when outbox rows fall due again.
    const Clock* clock = &SystemClock::shared();
    // Told the local id of a sale (document type "sale") before its commit, so a receipt that is
    // to print after the commit is known to be owed should the till stop before it prints.
    std::function<void(const std::string& localId)> saleAboutToCommit;
};

// The one way into the sale data for screens, controllers and sync: local reads, refreshes from
// the service, and the rules that keep what the service cannot give back.
class PosRepository {
public:
    explicit PosRepository(PosRepositoryCollaborators collaborators);

    const PosRepositoryCollaborators& collaborators() const { return c_; }
    const std::shared_ptr<CatalogueLocalStore>& catalogue() const { return c_.catalogue; }
    const std::shared_ptr<SaleLocalStore>& sales() const { return c_.sales; }
    const std::shared_ptr<PosRemoteDataSource>& remote() const { return c_.remote; }
    CartPricingService pricingService() const;

    // One product per catalogue identity, in name order. Costs are hidden unless the current
    // session may see them.
    QCoro::Task<std::vector<PosProduct>> products(bool includeInactive, std::string storeId,
                                                  std::string query = {},
                                                  std::optional<std::string> categoryId = std::nullopt);
    // The same list as `products` as ids only, read from the search index without decoding a
    // row: screens page through it and decode what they show with `productsByIds`.
    QCoro::Task<std::vector<std::string>> productIds(bool includeInactive, std::string storeId,
                                                     std::string query = {},
                                                     std::optional<std::string> categoryId = std::nullopt);
    // The products of `ids`, in that order, costs gated as in `products`.
    QCoro::Task<std::vector<PosProduct>> productsByIds(std::vector<std::string> ids);
    // The search behind `products` and `productIds`: the sale grid's list of the store.
    static ProductSearchRequest listSearch(bool includeInactive, std::string storeId, std::string query,
                                           std::optional<std::string> categoryId);
    // The list `request` gives with the cards of its first `cardCount` products, in one read.
    QCoro::Task<ProductListing> productListing(ProductSearchRequest request, std::size_t cardCount);
    // The store's search index as the product table holds it now, shared and never changed: the
    // products page filters, counts and suggests over it without decoding a row.
    QCoro::Task<std::shared_ptr<const ProductSearchIndex>> productSearchIndex(std::string storeId);
    // The grid cards of `ids`, in that order (they show no cost).
    QCoro::Task<std::vector<PosProductCard>> productCards(std::vector<std::string> ids);
    // Of the list `productIds` gives, the products whose lower-case name contains `nameText` (or
    // equals it when `wholeName`), at most `limit`, in list order; no row is decoded.
    QCoro::Task<std::vector<ProductNameMatch>> productNames(bool includeInactive, std::string storeId,
                                                            std::string query,
                                                            std::optional<std::string> categoryId,
                                                            std::string nameText, bool wholeName,
                                                            std::size_t limit);
    QCoro::Task<std::vector<PosCategory>> categories(std::string storeId);
    // The categories the store's active products name, each as a product carrying only its
    // category (see CatalogueLocalStore::readProductCategoryCarriers).
    QCoro::Task<std::vector<PosProduct>> productCategoryCarriers(std::string storeId);
    QCoro::Task<std::vector<PosCustomer>> customers(bool includeInactive, std::string storeId);
    // The store's customers as the picker lists and searches them.
    QCoro::Task<std::shared_ptr<const CustomerDirectory>> customerDirectory(bool includeInactive,
                                                                            std::string storeId);
    QCoro::Task<std::optional<PosCustomer>> customer(std::string id);
    QCoro::Task<std::vector<PosSaleRecord>> sales(std::string query, std::string storeId);

    // Full refreshes of one store from the service; nothing is written unless every page arrived.
    QCoro::Task<void> bootstrapCatalog(std::string storeId);
    QCoro::Task<void> bootstrapCustomers(std::string storeId);
    // Stores the cart under `storageId`, priced by this repository as the checkout prices it (with
    // `taxProfiles`, the list the products name by id), or with its own totals when `pricing` says
    // they are those, and stamped now; the stored cart is `cart` with the stamp applied. `cart` is
    // read before the call first waits, so the caller need not copy it for the write.
    QCoro::Task<StoredCartStamp> persistCart(const PosCart& cart, std::string storageId,
                                             std::vector<PosTaxProfile> taxProfiles = {},
                                             CartWritePricing pricing = CartWritePricing::PriceHere);
    // The product fetched again from the service and stored (keeping the local stock figures while
    // sales of it wait to be sent); failures propagate before anything is stored.
    QCoro::Task<PosProduct> refreshProduct(std::string productId);
    // Catalogue writes: the service first, then the local copy from its answer
    // (pos_repository_product_save.cpp). A failed request changes nothing local.
    // POST without an id, PUT with one. When the service answers an update with 404, the product
    // it holds now is looked for by identity (`_resolveRemoteProductIdForRetry`): found, the edit
    // is sent to it; not found, the payload is sent as a new product; either way the old local row
    // goes. The answer is merged with what was sent before it is stored.
    QCoro::Task<PosProduct> saveProduct(Json payload, std::optional<std::string> productId);
    // A product the service no longer knows (404) is deleted locally all the same.
    QCoro::Task<void> deleteProduct(std::string productId);
    // The media URL; nothing is stored (the caller refreshes the product).
    QCoro::Task<std::string> uploadProductMedia(QByteArray bytes, QString fileName, std::string productId,
                                                std::string mediaType);
    QCoro::Task<PosCustomer> saveCustomer(std::optional<std::string> customerId, Json payload);
    // Outside product data, nothing cached; a code the service does not know (404) gives none.
    QCoro::Task<std::vector<ExternalProductSuggestion>> externalProductSuggestions(std::string query,
                                                                                   int limit);
    QCoro::Task<std::optional<ExternalProductInfo>> externalProductInfo(std::string barcode);

    // The global catalogue, online only (pos_repository_global_catalogue.cpp). An import stores the
    // new store product locally; a failed one stores nothing.
    QCoro::Task<std::vector<CatalogProductSnapshot>> catalogProducts(CatalogProductFilter filter = {});
    QCoro::Task<std::vector<CatalogCategorySummary>> catalogCategories();
    QCoro::Task<CatalogProductSnapshot> catalogProduct(std::string catalogProductId);
    QCoro::Task<PosProduct> importCatalogProduct(CatalogImportDraft draft, std::string catalogProductId,
                                                 std::string storeId);

    // The service's id of the product saved as `previousId`: `previousId` itself while the service
    // still lists it, else the one other product of the store that a single identity value names
    // (catalogue item, local reference, SKU, barcode, then name with brand and category), or none.
    QCoro::Task<std::optional<std::string>> _resolveRemoteProductIdForRetry(
        std::string previousId, Json payload, std::optional<PosProduct> previous);
    static std::optional<std::string> _singleRemoteProductMatch(const std::vector<PosProduct>& remote,
                                                                const std::string& previousId,
                                                                const Json& payload,
                                                                const std::optional<PosProduct>& previous);
    // Whether a product of the service's list can be the one above: the saved id itself, or one
    // that shares an identity value with it. The list is read a page at a time and only these are
    // kept, so a retried save never holds the whole catalogue.
    static std::function<bool(const PosProduct&)> _remoteProductRetryFilter(
        const std::string& previousId, const Json& payload, const std::optional<PosProduct>& previous);
    // The service's answer with the fields the payload set taken from the payload (money in major
    // units there), its variants merged one per payload variant map.
    static PosProduct _reconcileSavedProductWithPayload(PosProduct saved, const Json& payload,
                                                        const std::optional<PosProduct>& previous);

    // The local product of that id as stored, or none.
    QCoro::Task<std::optional<PosProduct>> product(std::string id);

    // The service's totals and validation errors for the cart and draft payments, asked with the
    // same payload a checkout would store, without its identity. Nothing is written or retried.
    QCoro::Task<PosCheckoutPreview> previewCheckout(PosCart cart, std::string documentType,
                                                    std::vector<CartPayment> payments, AppSession session,
                                                    std::vector<PosTaxProfile> taxProfiles);

    // The stored cart of the storage id, or an empty one of that id.
    QCoro::Task<PosCart> loadCart(std::string storageId);
    // Deletes the cart row and stores an empty cart of that id in its place (two writes: when the
    // second fails the row stays deleted, which also reads as an empty cart). Returns that cart.
    QCoro::Task<PosCart> clearCart(std::string storageId);

    // Turns the cart into a completed local sale: the sale row, the stock decrease (binding
    // documents only) and the outbox row are one transaction, so after a failure none of them is
    // there. Once that has committed the sale is done: the cart is emptied and the home widgets
    // are refreshed, and a failure of either is logged, not reported, since the cart must not be
    // sold a second time. Never calls the service.
    QCoro::Task<PosCheckoutResult> completeCheckout(PosCart cart, std::string documentType,
                                                    std::string invoiceNumberPrefix,
                                                    std::vector<CartPayment> payments, AppSession session,
                                                    std::vector<PosTaxProfile> taxProfiles);
    // A completed sale as the checkout stores and sends it, made before its transaction opens:
    // settled, resolved, numbered, stamped now, with its payload. Writes nothing.
    struct CheckoutSale {
        PosSaleRecord sale;
        PosCart resolved;
        Json payload;
    };
    CheckoutSale _buildCheckoutSale(const PosCart& cart, const std::string& documentType,
                                    const std::string& invoiceNumberPrefix,
                                    std::span<const CartPayment> payments, const AppSession& session,
                                    std::span<const PosTaxProfile> taxProfiles,
                                    const std::optional<std::string>& currency) const;
    CheckoutPaymentResolution _resolveCheckoutPayments(const PosCart& cart,
                                                       std::span<const CartPayment> payments,
                                                       const AppSession& session,
                                                       std::span<const PosTaxProfile> taxProfiles) const;
    // The cart as stored and sent: the session's store and branch where the cart's are blank, the
    // settled totals, stamped now.
    PosCart _resolvedCheckoutCart(PosCart cart, const AppSession& session, const CartTotals& totals) const;
    // The payload of the resolved cart as settled; the preview passes no identity.
    static Json _buildSalePayload(const PosCart& resolved, const std::optional<std::string>& currencyCode,
                                  const std::string& documentType, const CheckoutPaymentResolution& settled,
                                  const AppSession& session, std::span<const PosTaxProfile> taxProfiles,
                                  SalePayloadIdentity identity, DateTime soldAt);
    // prefix-yyyyMMddHHmmss-XXXXXX: local time, then six upper-case hex digits of a fresh UUID.
    std::string _localNumber(std::string_view prefix) const;

    // The line's quantity in the product's base unit: the factor of the line's unit from the
    // product, else from the line's snapshot; a factor of 0 or less, or an unknown unit, counts 1.
    static double _lineQuantityInBaseUnits(const CartLine& line, const PosProduct& product);
    // The product with the line's base quantity taken off its tracked variant, its branch entry and
    // its own stock (tracked products only), each floored at 0. Nothing is written.
    static PosProduct _applyLineStockDelta(PosProduct product, const CartLine& line,
                                           const std::optional<std::string>& branchId);
    // Lowers and rewrites the product rows of the cart's lines, one write per product; runs on the
    // connection of the open checkout transaction. A product without a row is stored from the
    // line's snapshot.
    void _applyLocalStockAfterCheckout(SqlConnection& connection, const PosCart& cart) const;
    // After a completed checkout, outside its transaction: one "decrease" of the branch's
    // operations stock rows by the sold cart's lines in base units (counted against each line's
    // own snapshot). Nothing for a document type that moves no stock, a cart without lines, or a
    // blank store or branch. Failures of the write reach the caller; the sale stays completed.
    QCoro::Task<void> applyInventoryAdjustmentForCart(PosCart cart, std::string documentType);
    QCoro::Task<void> _notifyHomeWidgets();
    // The POS part of a sync pass for the session's store: the sales push, then the catalogue and
    // customers, by delta when asked and possible, else in full. The number of sales the service
    // accepted; nothing at all without a store.
    QCoro::Task<std::int64_t> syncImplementedModules(bool deltaFirst, AppSession session);
    // One pull of what changed since the stored cursors; false when the service gave no answer.
    QCoro::Task<bool> syncCatalogDelta(AppSession session, std::string storeId);
    // A product from the service keeps the local stock figures while sales of it wait to be sent.
    QCoro::Task<PosProduct> protectPendingSaleStock(PosProduct product);
    // Up to 100 due sales in one "sync/push"; the number the service accepted. A failed request
    // reschedules every claimed sale before its error is passed on.
    QCoro::Task<std::int64_t> syncPendingSales(std::optional<std::string> tenantCode,
                                               std::optional<std::string> storeId);

    // The session's cost permission applied: a session that may not see costs gets none.
    std::vector<PosProduct> gateCosts(std::vector<PosProduct> products) const;

    static std::vector<PosProduct> _deduplicateProducts(std::vector<PosProduct> products);
    static std::string _productDeduplicationKey(const PosProduct& product);
    static int _productDeduplicationScore(const PosProduct& product);
    // True when the newcomer should replace the kept product.
    static bool _preferProductDuplicate(const PosProduct& kept, const PosProduct& newcomer);
    static std::string _trimPayloadValue(const std::optional<std::string>& value);
    static std::string _normalizedValue(const std::optional<std::string>& value);

    static PosProduct _mergeCatalogRefreshProduct(bool pending, const PosProduct& local, PosProduct remote);
    QCoro::Task<std::vector<PosCategory>> _resolveCatalogCategories(std::vector<PosCategory> local,
                                                                    std::vector<PosProduct> products,
                                                                    std::string storeId);
    static std::vector<PosCategory> _catalogCategoryFallback(const std::vector<PosCategory>& local,
                                                             const std::vector<PosProduct>& products);
    static std::vector<PosCategory> _orderedUniqueCategories(std::vector<PosCategory> categories);

private:
    // The store's currency code, or none when there is no getter or no code.
    QCoro::Task<std::optional<std::string>> storeCurrency() const;
    std::string freshId() const;
    QCoro::Task<PosProduct> _protectPendingSaleStockWith(const std::set<std::string>& pendingIds,
                                                         PosProduct product);

    PosRepositoryCollaborators c_;
};

}  // namespace nelvo
