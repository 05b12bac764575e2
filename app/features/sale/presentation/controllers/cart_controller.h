#pragma once

#include "core/state/async_notifier.h"
#include "core/time/clock.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/cart_modifier_selection.h"
#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_checkout_result.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

class InventoryStockIndex;
class PosRepository;

struct AddProductOptions {
    std::vector<CartModifierSelection> modifiers{};
    std::optional<std::string> note{};
    double quantity = 1;
    // A price set at the counter; none sells at the catalogue price.
    std::optional<std::int64_t> unitPriceOverrideMinor{};
    std::optional<PosVariant> variant{};
};

// The open cart of the sale screen, stored under the storage id of the signed-in scope.
//
// Every change shows at once, priced, and is then written. Changes may overlap (two fast scans):
// each starts from the state the one before it showed, and the store generation makes the latest
// started change own the state, so a late answer of an earlier write never hides a later change.
// A failed write brings back the cart before the change, unless a later change has begun.
class CartController final : public AsyncNotifier<PosCart>,
                             public std::enable_shared_from_this<CartController> {
public:
    using CartAction = std::function<QCoro::Task<PosCart>()>;
    using ProductsById = std::unordered_map<std::string, PosProduct>;

    explicit CartController(const Clock& clock = SystemClock::shared()) : clock_(clock) {}

    // The stored cart of the active scope, its lines refreshed from the local catalogue and the
    // branch stock, priced. Runs again when the scope or the branch stock changes; a reload of the
    // same cart keeps the fiscal entries of the checkout, which have no column.
    QCoro::Task<PosCart> build() override;

    static constexpr char kUnreadablePriceMessage[] =
        "This product's price could not be read. Correct the price before selling it.";

    // False, changing nothing, when stock allows none of it. A line of the same article grows
    // instead of a second line appearing. A failed write fails the call, and so does a product
    // whose price could not be read (kUnreadablePriceMessage): it must not sell for nothing.
    QCoro::Task<bool> addProduct(PosProduct product, std::optional<PosUnit> unit,
                                 AddProductOptions options = {});

    // Order fields: each call stores the cart, also when the value did not change. The certificate
    // and the buyer's code are shown, priced and checked out, but the cart row has no column for them.
    QCoro::Task<void> assignCustomer(std::optional<PosCustomer> customer);
    QCoro::Task<void> setOrderDiscount(std::optional<CartDiscount> discount);
    QCoro::Task<void> setFees(std::vector<CartFee> fees);
    QCoro::Task<void> setNote(std::optional<std::string> note);
    QCoro::Task<void> setVat5Certificate(std::optional<CartVat5Certificate> certificate);
    QCoro::Task<void> setBuyerAuthorizationCode(std::optional<std::string> code);

    // Line edits. A line id not in the cart changes nothing, except for removeLine, which stores
    // the unchanged cart. A quantity may keep or lower what a line holds even when stock fell
    // below it, but grow only within what is available; a quantity of 0 or less removes the line.
    QCoro::Task<void> updateQuantity(std::string lineId, double quantity);
    QCoro::Task<void> removeLine(std::string lineId);
    // The indexes a reorderable list reports: the drop index counts the moved line itself.
    QCoro::Task<void> reorderLines(int fromIndex, int toIndex);
    // A line that ends up equal to another (same article, modifiers and note) joins that one.
    QCoro::Task<void> updateLineConfiguration(std::string lineId,
                                              std::vector<CartModifierSelection> modifiers,
                                              std::optional<std::string> note, double quantity,
                                              std::optional<PosUnit> unit,
                                              std::optional<std::int64_t> unitPriceOverrideMinor,
                                              std::optional<PosVariant> variant);
    // Writes only when some line had a manual or outdated price.
    QCoro::Task<void> resetPriceOverridesToCatalog();

    // Completes the shown cart as a local sale and shows the emptied cart. Once the sale is stored
    // the call succeeds, even when the emptied cart cannot be read back: the state is then an empty
    // cart, never the sold one, which could be sold a second time. A failed sale keeps the cart.
    QCoro::Task<PosCheckoutResult> checkout(std::vector<CartPayment> payments, std::string documentType,
                                            std::vector<PosTaxProfile> taxProfiles);
    // Empties the active cart; the empty cart shows at once.
    QCoro::Task<void> clear();

    // Brings the lines up to date with the local catalogue and stores the cart when that changed
    // it. Edits made while the products are read are kept.
    QCoro::Task<void> synchronizeCartProductSnapshots();
    // As above with each product fetched again from the service, or read locally when that fails;
    // the catalogue list reloads when any product was found.
    QCoro::Task<void> refreshCartProductSnapshotsFromRemote();

    // A change of the cart on screen. It is applied to the shown cart for the screen and, once the
    // write succeeded, again to the cart it replaced, which then becomes the stored cart without a
    // copy: from equal carts it must make equal carts, so whatever else it needs (stock, prices,
    // the line it adds) is read before it is made.
    using CartChange = std::function<void(PosCart&)>;

    // The one store path of every cart edit. Shows the cart `change` makes of the shown one, priced,
    // then runs `write` and shows what it gives; without `write` it stores the shown cart, and the
    // stored cart is the shown one with the write's stamp. A failed write shows the cart from before
    // the change again, unless a later store has begun: only the latest started store sets the
    // state when its write ends. Without `change` nothing shows until the write ends.
    QCoro::Task<void> _storeCart(CartChange change, CartAction write = {});
    // Shows `next` priced and writes it; a failed write brings back the cart it replaced.
    QCoro::Task<void> _persistCartChange(PosCart next);
    // The cart in the active scope with fresh totals; nothing is written.
    PosCart _previewCart(PosCart cart) const;
    // The tax profile list as loaded, empty while it is not (offline from the start).
    std::vector<PosTaxProfile> heldTaxProfiles() const;
    // The shown cart priced again (the tax profiles changed); nothing is written.
    void repriceShownCart();

    std::string _activeCartId() const;
    PosCart _emptyCart() const;
    std::shared_ptr<PosRepository> _repository() const;
    // The cart of the state, or the empty cart before the first load.
    PosCart _currentCart() const;

    std::int64_t _resolveLineUnitPriceMinor(const PosCart& cart, const PosProduct& product,
                                            const std::vector<CartModifierSelection>& modifiers,
                                            const PosUnit* unit, const PosVariant* variant) const;
    static const PosBranchAvailability* _resolveBranchAvailability(
        const PosProduct& product, const std::optional<std::string>& branchId);
    // Documents that take no stock are never limited.
    double _clampQuantityToStock(const PosCart& cart, const PosProduct& product, const PosUnit* unit,
                                 const PosVariant* variant, double requested,
                                 std::optional<std::string> excludeLineId = std::nullopt,
                                 double preserveAtLeast = 0) const;

    QCoro::Task<PosCart> _refreshCartProductSnapshots(PosCart cart,
                                                      std::shared_ptr<const InventoryStockIndex> stocks);
    // The very same cart when no line changed.
    PosCart _synchronizeCartLines(const PosCart& cart, const ProductsById& products) const;
    CartLine _synchronizeCartLine(const PosCart& cart, const CartLine& line, const PosProduct& product) const;

    std::uint64_t storeGeneration() const { return storeGeneration_; }

private:
    // The local products of the cart's lines, read together, with the branch stock merged in;
    // products no longer stored are missing. One failed read fails all.
    enum class ProductSource { Local, ServiceThenLocal };
    QCoro::Task<ProductsById> readLineProducts(std::vector<std::string> productIds,
                                               std::shared_ptr<const InventoryStockIndex> stocks,
                                               ProductSource source = ProductSource::Local);
    QCoro::Task<void> synchronizeLinesFrom(ProductSource source);
    std::shared_ptr<const InventoryStockIndex> currentBranchStocks() const;
    // The cart of the state, read where it is shown; none before the first load.
    const PosCart* shownCart() const;
    // `cart` in the active scope, priced with `profiles`.
    PosCart pricedInScope(PosCart cart, const std::vector<PosTaxProfile>& profiles) const;

    const Clock& clock_;
    std::uint64_t storeGeneration_ = 0;
    // While a sale is being committed the shown cart is the one being sold: a write of it landing
    // after the sale's transaction would store the sold lines again for the next sale.
    std::uint64_t checkoutsBegun_ = 0;
    bool checkoutInFlight_ = false;
    // Equal to the shown cart while set: the cart a stored change replaced, stamped as the stored
    // one. The next change starts from it rather than from a copy of the shown cart; a write whose
    // stored cart is not the shown one with a stamp, a reprice and a build let it go.
    std::optional<PosCart> twin_;
    // Writes of the state outside _storeCart: reprices and builds.
    std::uint64_t otherStateWrites_ = 0;
};

inline const AsyncNotifierProvider<CartController> cartControllerProvider{"cartControllerProvider"};

}  // namespace nelvo
