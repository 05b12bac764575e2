#include "features/sale/presentation/controllers/cart_controller.h"

#include "core/logging/nelvo_logger.h"
#include "core/sync_status/sync_engine_port.h"

#include "features/products/products.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/domain/cart_line_assembly.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/domain/local_cart_totals.h"
#include "features/sale/domain/stored_cart_stamp.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "settings/presentation/doc_type_settings_controller.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace nelvo {

// Each operation keeps the controller alive until it ends and reads what it needs from the
// container before its first wait. Tasks are made before they are awaited: GCC 12 destroys the
// temporaries of a co_await expression twice.

namespace {

using CartState = AsyncValue<PosCart>;

const NelvoLogger& logger() {
    static const NelvoLogger log("CartController");
    return log;
}

// After a completed sale the table holds the emptied cart; when it cannot be read back an empty
// cart stands in for it, so the sold lines never show again.
QCoro::Task<PosCart> reloadAfterCheckout(std::shared_ptr<PosRepository> repository, std::string storageId,
                                         const Clock& clock) {
    try {
        QCoro::Task<PosCart> loading = repository->loadCart(storageId);
        co_return co_await std::move(loading);
    } catch (const std::exception& error) {
        logger().error("cart_reload_after_checkout_failed", nullptr, errorText(error));
    }
    co_return PosCart::empty(storageId, clock);
}

std::vector<std::string> distinctProductIds(const PosCart& cart) {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (const CartLine& line : cart.lines) {
        if (seen.insert(line.productId).second) {
            ids.push_back(line.productId);
        }
    }
    return ids;
}

// Offline, or with a product the service no longer has, the local copy still serves the line.
QCoro::Task<std::optional<PosProduct>> refreshedOrLocalProduct(std::shared_ptr<PosRepository> repository,
                                                               std::string productId) {
    std::optional<PosProduct> refreshed;
    try {
        QCoro::Task<PosProduct> refreshing = repository->refreshProduct(productId);
        refreshed = co_await std::move(refreshing);
    } catch (...) {
        // Whatever the service did, the stored copy is the next best.
        posLogger().warning("cart_product_remote_failed", nullptr, errorText(std::current_exception()));
    }
    if (refreshed) {
        co_return refreshed;
    }
    QCoro::Task<std::optional<PosProduct>> reading = repository->product(std::move(productId));
    co_return co_await std::move(reading);
}

}  // namespace

std::string CartController::_activeCartId() const {
    return ref().read(activeCartStorageIdProvider);
}

PosCart CartController::_emptyCart() const {
    return PosCart::empty(_activeCartId(), clock_);
}

std::shared_ptr<PosRepository> CartController::_repository() const {
    return ref().read(posRepositoryProvider);
}

const PosCart* CartController::shownCart() const {
    return isMounted() ? state().valueOrNull() : nullptr;
}

PosCart CartController::_currentCart() const {
    const PosCart* cart = shownCart();
    return cart ? *cart : _emptyCart();
}

std::shared_ptr<const InventoryStockIndex> CartController::currentBranchStocks() const {
    return ref().read(posInventoryBranchStockIndexProvider);
}

PosCart CartController::_previewCart(PosCart cart) const {
    return pricedInScope(std::move(cart), heldTaxProfiles());
}

PosCart CartController::pricedInScope(PosCart cart, const std::vector<PosTaxProfile>& profiles) const {
    cart.id = _activeCartId();
    if (auto storeId = ref().read(activeStoreIdProvider)) {
        cart.storeId = std::move(storeId);
    }
    if (auto branchId = ref().read(activeBranchIdProvider)) {
        cart.branchId = std::move(branchId);
    }
    // Priced as the checkout prices it, with the tax profiles the products name; while the list
    // is not loaded (offline from the start) only the profiles the products carry count.
    const std::optional<std::string_view> store =
        cart.storeId ? std::optional<std::string_view>(*cart.storeId) : std::nullopt;
    cart.totals = localCartTotals(ref().read(cartPricingServiceProvider), cart, profiles, store);
    return cart;
}

std::vector<PosTaxProfile> CartController::heldTaxProfiles() const {
    const AsyncValue<std::vector<PosTaxProfile>> held = ref().read(taxProfilesProvider);
    return held.valueOrNull() ? *held.valueOrNull() : std::vector<PosTaxProfile>{};
}

void CartController::repriceShownCart() {
    if (!isMounted()) {
        return;
    }
    const PosCart* shown = nullptr;
    try {
        shown = state().valueOrNull();
    } catch (const std::logic_error&) {
        // Before the first load there is nothing shown to price.
    }
    if (!shown) {
        return;
    }
    PosCart repriced = _previewCart(*shown);
    if (repriced.totals != shown->totals) {
        twin_.reset();
        ++otherStateWrites_;
        setState(CartState::data(std::move(repriced)));
    }
}

QCoro::Task<PosCart> CartController::build() {
    const auto self = shared_from_this();
    // What this build gives replaces the shown cart.
    twin_.reset();
    ++otherStateWrites_;
    const std::string storageId = ref().watch(activeCartStorageIdProvider);
    std::shared_ptr<const InventoryStockIndex> stocks = ref().watch(posInventoryBranchStockIndexProvider);
    const auto repository = _repository();
    QCoro::Task<PosCart> loading = repository->loadCart(storageId);
    PosCart loaded = co_await std::move(loading);

    ref().watch(activeStoreIdProvider);
    ref().watch(activeBranchIdProvider);
    // Kept loaded for as long as the cart lives; a list that arrives later prices the shown cart
    // again, so the pane never shows a total without the tax the checkout will charge.
    std::weak_ptr<CartController> weak = self;
    ref().listen(taxProfilesProvider, [weak](const AsyncValue<std::vector<PosTaxProfile>>&) {
        if (auto controller = weak.lock()) {
            controller->repriceShownCart();
        }
    });
    QCoro::Task<PosCart> refreshing = _refreshCartProductSnapshots(std::move(loaded), std::move(stocks));
    PosCart cart = co_await std::move(refreshing);

    // The certificate and the buyer's code are not stored; a reload of the same cart (new branch
    // stock, say) must not take them from a cashier who is about to check out.
    if (const PosCart* shown = state().valueOrNull(); shown && shown->id == storageId) {
        cart.vat5Certificate = shown->vat5Certificate;
        cart.buyerAuthorizationCode = shown->buyerAuthorizationCode;
    }
    co_return _previewCart(std::move(cart));
}

QCoro::Task<bool> CartController::addProduct(PosProduct product, std::optional<PosUnit> unit,
                                             AddProductOptions options) {
    const auto self = shared_from_this();
    if (product.priceUnreadable) {
        throw std::runtime_error(kUnreadablePriceMessage);
    }
    // Read where it is shown: the shown cart is kept for a failed write as it is replaced, not
    // copied for it.
    const PosCart* shown = shownCart();
    const PosCart empty = shown ? PosCart{} : _emptyCart();
    const PosCart& cart = shown ? *shown : empty;
    const PosUnit* unitOf = unit ? &*unit : nullptr;
    const PosVariant* variant = options.variant ? &*options.variant : nullptr;
    const double allowed = _clampQuantityToStock(cart, product, unitOf, variant, options.quantity);
    if (!std::isfinite(allowed) || allowed <= 0) {
        co_return false;
    }
    const std::int64_t price = _resolveLineUnitPriceMinor(cart, product, options.modifiers, unitOf, variant);
    CartLine line = makeCartLine(NewCartLine{.product = product,
                                             .unit = unitOf,
                                             .variant = variant,
                                             .modifiers = std::move(options.modifiers),
                                             .note = std::move(options.note),
                                             .quantity = allowed,
                                             .cataloguePriceMinor = price,
                                             .unitPriceOverrideMinor = options.unitPriceOverrideMinor,
                                             .now = DateTime::now(clock_)});
    QCoro::Task<void> storing = _storeCart([line = std::move(line)](PosCart& next) {
        next.lines = addLineMerging(std::move(next.lines), line);
    });
    co_await std::move(storing);
    co_return true;
}

QCoro::Task<void> CartController::assignCustomer(std::optional<PosCustomer> customer) {
    return _storeCart([customer = std::move(customer)](PosCart& cart) { cart.customer = customer; });
}

QCoro::Task<void> CartController::setOrderDiscount(std::optional<CartDiscount> discount) {
    return _storeCart([discount = std::move(discount)](PosCart& cart) { cart.orderDiscount = discount; });
}

QCoro::Task<void> CartController::setFees(std::vector<CartFee> fees) {
    return _storeCart([fees = std::move(fees)](PosCart& cart) { cart.fees = fees; });
}

QCoro::Task<void> CartController::setNote(std::optional<std::string> note) {
    return _storeCart([note = std::move(note)](PosCart& cart) { cart.note = note; });
}

QCoro::Task<void> CartController::setVat5Certificate(std::optional<CartVat5Certificate> certificate) {
    return _storeCart(
        [certificate = std::move(certificate)](PosCart& cart) { cart.vat5Certificate = certificate; });
}

QCoro::Task<void> CartController::setBuyerAuthorizationCode(std::optional<std::string> code) {
    return _storeCart([code = std::move(code)](PosCart& cart) { cart.buyerAuthorizationCode = code; });
}

QCoro::Task<PosCheckoutResult> CartController::checkout(std::vector<CartPayment> payments,
                                                        std::string documentType,
                                                        std::vector<PosTaxProfile> taxProfiles) {
    const auto self = shared_from_this();
    std::optional<AppSession> session = ref().read(signedInSessionProvider);
    const PosCart* cart = shownCart();
    if (!session || !cart) {
        throw std::logic_error("No authenticated session or active cart is available.");
    }
    const AsyncValue<DocTypeSettings> settings = ref().read(docTypeSettingsProvider);
    const DocTypeSettings* loadedSettings = settings.valueOrNull();
    std::string prefix =
        (loadedSettings ? *loadedSettings : DocTypeSettings::defaults()).prefixFor(documentType);
    const auto repository = _repository();
    const std::string storageId = _activeCartId();
    const std::shared_ptr<SyncEngineControls> syncEngine = ref().read(syncEngineControlsProvider);
    ++checkoutsBegun_;
    checkoutInFlight_ = true;
    struct CheckoutSettles {
        bool& inFlight;
        ~CheckoutSettles() { inFlight = false; }
    } settles{checkoutInFlight_};
    QCoro::Task<PosCheckoutResult> completing =
        repository->completeCheckout(*cart, std::move(documentType), std::move(prefix), std::move(payments),
                                     std::move(*session), std::move(taxProfiles));
    PosCheckoutResult result = co_await std::move(completing);
    // The sale and its outbox row are committed: the status counts it, and the engine may send it
    // now rather than at the next periodic pass.
    if (syncEngine) {
        syncEngine->saleCommitted();
    }
    if (!isMounted()) {
        co_return result;
    }
    ref().invalidate(salesHistoryProvider);
    ref().invalidate(customerDirectoryProvider);
    ref().invalidate(productCatalogProvider);
    CartAction reload = [repository, storageId, &clock = clock_] {
        return reloadAfterCheckout(repository, storageId, clock);
    };
    QCoro::Task<void> storing = _storeCart({}, std::move(reload));
    co_await std::move(storing);
    co_return result;
}

QCoro::Task<void> CartController::clear() {
    const auto self = shared_from_this();
    CartChange emptying = [empty = _emptyCart()](PosCart& next) { next = empty; };
    CartAction clearing = [repository = _repository(), storageId = _activeCartId()] {
        return repository->clearCart(storageId);
    };
    QCoro::Task<void> storing = _storeCart(std::move(emptying), std::move(clearing));
    co_await std::move(storing);
}

QCoro::Task<void> CartController::_persistCartChange(PosCart next) {
    return _storeCart([next = std::move(next)](PosCart& cart) { cart = next; });
}

QCoro::Task<void> CartController::_storeCart(CartChange change, CartAction write) {
    const auto self = shared_from_this();
    if (checkoutInFlight_ && !write) {
        // A change to the cart being sold (a note committed as Confirm is pressed, say): the sale
        // has taken its copy, and the next cart comes from the checkout's reload.
        logger().info("cart_change_during_checkout_dropped");
        co_return;
    }
    const std::uint64_t generation = ++storeGeneration_;
    // Read once: the shown cart is priced with them and the write takes its totals as they are.
    const std::vector<PosTaxProfile> profiles = heldTaxProfiles();
    // The cart shown before the change: the rollback of a failed write, and, with the same change,
    // the stored cart of a write that succeeds.
    std::optional<PosCart> before;
    std::string id;
    std::optional<std::string> storeId;
    std::optional<std::string> branchId;
    if (change) {
        // The change starts from the twin of the shown cart when there is one, else from a copy.
        std::optional<PosCart> start = std::exchange(twin_, std::nullopt);
        if (!start) {
            const PosCart* shown = shownCart();
            start = shown ? *shown : _emptyCart();
        }
        change(*start);
        PosCart optimistic = pricedInScope(std::move(*start), profiles);
        id = optimistic.id;
        storeId = optimistic.storeId;
        branchId = optimistic.branchId;
        std::optional<CartState> replaced = exchangeState(CartState::data(std::move(optimistic)));
        // The shown cart is priced whenever it is set or the tax profiles change; only a cart never
        // shown (no state yet) is priced here.
        std::optional<PosCart> previous = replaced ? std::move(*replaced).takeValue() : std::nullopt;
        before = previous && previous->totals ? std::move(*previous)
                                              : _previewCart(previous ? std::move(*previous) : _emptyCart());
    } else {
        twin_.reset();
    }
    const std::uint64_t otherWritesBefore = otherStateWrites_;
    std::optional<PosCart> written;
    std::optional<StoredCartStamp> stamp;
    std::exception_ptr failure;
    try {
        if (write) {
            QCoro::Task<PosCart> running = write();
            written = co_await std::move(running);
        } else {
            // Reads the shown cart before its first wait: the write keeps no copy of it, and takes
            // the totals it was just priced with.
            QCoro::Task<StoredCartStamp> persisting = _repository()->persistCart(
                *state().valueOrNull(), _activeCartId(), profiles, CartWritePricing::TotalsGiven);
            stamp = co_await std::move(persisting);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != storeGeneration_) {
        // A later store owns the state.
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    if (failure) {
        if (before) {
            setState(CartState::data(std::move(*before)));
        }
        std::rethrow_exception(failure);
    }
    if (written) {
        setState(CartState::data(std::move(*written)));
        co_return;
    }
    PosCart stored = std::move(*before);
    change(stored);
    stored.id = std::move(id);
    stored.storeId = std::move(storeId);
    stored.branchId = std::move(branchId);
    stamp->applyTo(stored);
    if (const PosCart* shown = state().valueOrNull(); shown && *shown == stored) {
        // As a cart set equal to the shown one: nothing to tell.
        setState(CartState::data(std::move(stored)));
        co_return;
    }
    std::optional<CartState> replaced = exchangeState(CartState::data(std::move(stored)));
    if (otherStateWrites_ == otherWritesBefore && replaced && replaced->valueOrNull()) {
        // Still the cart this change showed: with the stamp it is the stored cart's twin.
        PosCart twin = std::move(*replaced).takeValue().value();
        stamp->applyTo(twin);
        twin_ = std::move(twin);
    }
}

std::int64_t CartController::_resolveLineUnitPriceMinor(const PosCart& cart, const PosProduct& product,
                                                        const std::vector<CartModifierSelection>& modifiers,
                                                        const PosUnit* unit,
                                                        const PosVariant* variant) const {
    return catalogueUnitPriceMinor(ref().read(cartPricingServiceProvider), cart, product, modifiers, unit,
                                   variant);
}

const PosBranchAvailability* CartController::_resolveBranchAvailability(
    const PosProduct& product, const std::optional<std::string>& branchId) {
    return branchAvailabilityFor(product, branchId);
}

double CartController::_clampQuantityToStock(const PosCart& cart, const PosProduct& product,
                                             const PosUnit* unit, const PosVariant* variant, double requested,
                                             std::optional<std::string> excludeLineId,
                                             double preserveAtLeast) const {
    if (!checkoutDocumentTypeAffectsStock(ref().read(checkoutDocumentTypeProvider))) {
        return requested;
    }
    const StockScope scope{.branch = _resolveBranchAvailability(product, cart.branchId),
                           .unit = unit,
                           .variant = variant,
                           .excludeLineId = std::move(excludeLineId)};
    return ref()
        .read(cartPricingServiceProvider)
        .clampQuantityToAvailable(cart, product, requested, scope, preserveAtLeast);
}

QCoro::Task<CartController::ProductsById> CartController::readLineProducts(
    std::vector<std::string> productIds, std::shared_ptr<const InventoryStockIndex> stocks,
    ProductSource source) {
    const auto self = shared_from_this();
    const auto repository = _repository();
    std::vector<QCoro::Task<std::optional<PosProduct>>> reads;
    reads.reserve(productIds.size());
    for (const std::string& id : productIds) {
        reads.push_back(source == ProductSource::Local ? repository->product(id)
                                                       : refreshedOrLocalProduct(repository, id));
    }
    // Every read is awaited, even after one failed, so none outlives what it reads into.
    std::vector<std::optional<PosProduct>> found;
    found.reserve(reads.size());
    std::exception_ptr failure;
    for (QCoro::Task<std::optional<PosProduct>>& read : reads) {
        try {
            found.push_back(co_await std::move(read));
        } catch (...) {
            found.emplace_back();
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    ProductsById products;
    for (std::optional<PosProduct>& product : found) {
        if (product) {
            mergeInventoryStocksIntoProduct(*product, *stocks);
            std::string id = product->id;
            products.insert_or_assign(std::move(id), std::move(*product));
        }
    }
    co_return products;
}

QCoro::Task<PosCart> CartController::_refreshCartProductSnapshots(
    PosCart cart, std::shared_ptr<const InventoryStockIndex> stocks) {
    if (cart.lines.empty()) {
        co_return cart;
    }
    const auto self = shared_from_this();
    QCoro::Task<ProductsById> reading = readLineProducts(distinctProductIds(cart), std::move(stocks));
    const ProductsById products = co_await std::move(reading);
    co_return _synchronizeCartLines(cart, products);
}

PosCart CartController::_synchronizeCartLines(const PosCart& cart, const ProductsById& products) const {
    const CartPricingService pricing = ref().read(cartPricingServiceProvider);
    std::optional<PosCart> changed = synchronizeCartLines(pricing, cart, [&](const std::string& id) {
        const auto it = products.find(id);
        return it == products.end() ? nullptr : &it->second;
    });
    return changed ? std::move(*changed) : cart;
}

CartLine CartController::_synchronizeCartLine(const PosCart& cart, const CartLine& line,
                                              const PosProduct& product) const {
    return synchronizeCartLine(ref().read(cartPricingServiceProvider), cart, line, product);
}

QCoro::Task<void> CartController::synchronizeCartProductSnapshots() {
    return synchronizeLinesFrom(ProductSource::Local);
}

QCoro::Task<void> CartController::refreshCartProductSnapshotsFromRemote() {
    return synchronizeLinesFrom(ProductSource::ServiceThenLocal);
}

QCoro::Task<void> CartController::synchronizeLinesFrom(ProductSource source) {
    const auto self = shared_from_this();
    const PosCart taken = _currentCart();
    if (taken.lines.empty()) {
        co_return;
    }
    const std::uint64_t checkoutsBefore = checkoutsBegun_;
    const std::optional<std::string> branchId = ref().read(activeBranchIdProvider);
    QCoro::Task<ProductsById> reading =
        readLineProducts(distinctProductIds(taken), currentBranchStocks(), source);
    const ProductsById products = co_await std::move(reading);
    if (!isMounted()) {
        co_return;
    }
    if (source == ProductSource::ServiceThenLocal && !products.empty()) {
        ref().invalidate(productCatalogProvider);
    }
    if (ref().read(activeBranchIdProvider) != branchId) {
        // Another branch's cart is loading; its build refreshes its own lines.
        co_return;
    }
    if (checkoutsBegun_ != checkoutsBefore) {
        // The lines were read for a cart that has been sold since.
        co_return;
    }
    // Applied to the newest cart, so a change made while the products were read is kept.
    const PosCart current = _currentCart();
    PosCart after = _synchronizeCartLines(current, products);
    if (after.lines == current.lines) {
        co_return;
    }
    QCoro::Task<void> storing =
        _storeCart([lines = std::move(after.lines)](PosCart& cart) { cart.lines = lines; });
    co_await std::move(storing);
}

}  // namespace nelvo
