#pragma once

#include "core/session/app_session.h"
#include "features/pos_core/domain/cart_pricing_service.h"
#include "features/pos_core/domain/pos_category.h"
#include "features/pos_core/domain/pos_customer.h"
#include "features/pos_core/domain/pos_product.h"
#include "features/pos_core/domain/pos_sale_record.h"
#include "features/sync/domain/sync_retry_policy.h"

#include <QCoroTask>

#include "features/pos_core/domain/cart_payment.h"
#include "features/pos_core/domain/pos_cart.h"
#include "features/pos_core/domain/pos_checkout_preview.h"
#include "features/pos_core/domain/pos_tax_profile.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

class OperationsLocalDataSource;
class OutboxRepository;
class PosLocalDataSource;
class PosRemoteDataSource;
class SyncRemoteDataSource;

// What the sale repository is built from. The operations are looked up each time they run, so a
// later session is seen by every call.
struct PosRepositoryCollaborators {
    std::shared_ptr<PosLocalDataSource> local;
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
    // The sync protocol's side of the service, for the catalogue's delta pull.
    std::shared_ptr<SyncRemoteDataSource> syncRemote;
};

// The one way into the sale data for screens, controllers and sync: local reads, refreshes from
// the service, and the rules that keep what the service cannot give back.
class PosRepository {
public:
    explicit PosRepository(PosRepositoryCollaborators collaborators);

    const PosRepositoryCollaborators& collaborators() const { return c_; }
    const std::shared_ptr<PosLocalDataSource>& local() const { return c_.local; }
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
    QCoro::Task<std::vector<PosCategory>> categories(std::string storeId);
    QCoro::Task<std::vector<PosCustomer>> customers(bool includeInactive, std::string storeId);
    QCoro::Task<std::vector<PosSaleRecord>> sales(std::string query, std::string storeId);

    // Full refreshes of one store from the service; nothing is written unless every page arrived.
    QCoro::Task<void> bootstrapCatalog(std::string storeId);
    QCoro::Task<void> bootstrapCustomers(std::string storeId);
    // The cart as stored under `storageId`: priced by this repository, stamped now, written.
    QCoro::Task<PosCart> persistCart(PosCart cart, std::string storageId);

    // The service's totals and validation errors for the cart and draft payments, asked with the
    // same payload a checkout would store, without its identity. Nothing is written or retried.
    QCoro::Task<PosCheckoutPreview> previewCheckout(PosCart cart, std::string documentType,
                                                    std::vector<CartPayment> payments, AppSession session,
                                                    std::vector<PosTaxProfile> taxProfiles);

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
    PosRepositoryCollaborators c_;
};

}  // namespace nelvo
