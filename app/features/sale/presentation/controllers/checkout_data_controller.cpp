/*
 * Carries out the data side of a checkout: tax profiles, preview, settling, the sale and the stock
 * it takes. The public methods are thin and mostly start a free coroutine that is given the
 * container pointer, so the controller may be gone while a task runs but the container may not.
 * The preview and the sale both load the tax profiles first and fall back to the held ones. The
 * stock adjustment is a separate call that needs the id of the sale, so it belongs after the sale.
 */
#include "features/sale/presentation/controllers/checkout_data_controller.h"

#include "core/state/state.h"
#include "features/operations/operations.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <set>
#include <utility>

namespace nelvo {

namespace {

// Free coroutines over the container: a task holds nothing of the controller that started it.
std::vector<PosTaxProfile> heldTaxProfiles(ProviderContainer& container) {
    const AsyncValue<std::vector<PosTaxProfile>> held = container.read(taxProfilesProvider);
    return held.valueOrNull() ? *held.valueOrNull() : std::vector<PosTaxProfile>{};
}

// A failed load is logged and never reaches the caller. The flag, not an empty list, marks the
// failure, so a shop whose loaded list is empty keeps that list.
QCoro::Task<std::vector<PosTaxProfile>> taxProfilesForRequest(ProviderContainer* container) {
    std::vector<PosTaxProfile> profiles;
    bool failed = false;
    try {
        QCoro::Task<std::vector<PosTaxProfile>> loading = container->future(taxProfilesProvider);
        profiles = co_await std::move(loading);
    } catch (...) {
        posLogger().warning("checkout_tax_profiles_failed", nullptr, errorText(std::current_exception()));
        failed = true;
    }
    if (failed) {
        profiles = heldTaxProfiles(*container);
    }
    co_return profiles;
}

// Only the tax profiles have a fallback; an error from the preview request itself passes to the
// caller.
QCoro::Task<PosCheckoutPreview> requestPreview(ProviderContainer* container, AppSession session,
                                               std::string documentType, PosCart cart,
                                               std::vector<CartPayment> payments) {
    QCoro::Task<std::vector<PosTaxProfile>> loading = taxProfilesForRequest(container);
    std::vector<PosTaxProfile> profiles = co_await std::move(loading);
    const auto repository = container->read(posRepositoryProvider);
    QCoro::Task<PosCheckoutPreview> asking =
        repository->previewCheckout(std::move(cart), std::move(documentType), std::move(payments),
                                    std::move(session), std::move(profiles));
    co_return co_await std::move(asking);
}

QCoro::Task<PosCheckoutResult> completeSale(ProviderContainer* container, std::vector<CartPayment> payments,
                                            std::string documentType) {
    QCoro::Task<std::vector<PosTaxProfile>> loading = taxProfilesForRequest(container);
    std::vector<PosTaxProfile> profiles = co_await std::move(loading);
    // Fetched after the profiles have arrived, so it is the open cart of that moment that is
    // checked out. The local keeps the controller alive until the checkout has finished.
    const auto cart = container->notifier(cartControllerProvider);
    QCoro::Task<PosCheckoutResult> completing =
        cart->checkout(std::move(payments), std::move(documentType), std::move(profiles));
    co_return co_await std::move(completing);
}

// `sold` is the task's own copy, so giving it the sale's id leaves the caller's cart as it was. If
// the adjustment throws, nothing below it runs and no view is reloaded.
QCoro::Task<void> adjustStock(ProviderContainer* container, std::string documentType, PosCart sold,
                              std::string saleId) {
    const auto repository = container->read(posRepositoryProvider);
    // The stock movements of the sale are recorded under its own id.
    sold.id = std::move(saleId);
    // `sold` is passed without a move because its lines are read again after the await.
    QCoro::Task<void> adjusting = repository->applyInventoryAdjustmentForCart(sold, documentType);
    co_await std::move(adjusting);
    OperationsActions::invalidateStock(*container);
    std::set<std::string> reloaded;
    for (const CartLine& line : sold.lines) {
        // A product sold on several lines is invalidated once: lines with P1, P2, P1 lead to two
        // invalidations.
        if (reloaded.insert(line.productId).second) {
            container->invalidate(productByIdProvider(line.productId));
        }
    }
}

}  // namespace

std::vector<PosTaxProfile> CheckoutDataController::heldTaxProfiles() const {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function. The same goes for completeSale and adjustStock.
    return nelvo::heldTaxProfiles(*container_);
}

QCoro::Task<std::vector<PosTaxProfile>> CheckoutDataController::taxProfiles() const {
    return taxProfilesForRequest(container_);
}

// Not a coroutine itself: it hands on the task of the free function, which owns the moved
// arguments. This is why the task needs nothing of `this`.
QCoro::Task<PosCheckoutPreview> CheckoutDataController::preview(AppSession session, std::string documentType,
                                                                PosCart cart,
                                                                std::vector<CartPayment> payments) const {
    return requestPreview(container_, std::move(session), std::move(documentType), std::move(cart),
                          std::move(payments));
}

// Answers at once and loads no tax profiles, so the caller passes the list to settle with, for
// example the one from heldTaxProfiles().
CheckoutPaymentResolution CheckoutDataController::settle(const PosCart& cart,
                                                         std::span<const CartPayment> payments,
                                                         const AppSession& session,
                                                         std::span<const PosTaxProfile> profiles) const {
    return container_->read(posRepositoryProvider)
        ->_resolveCheckoutPayments(cart, payments, session, profiles);
}

QCoro::Task<PosCheckoutResult> CheckoutDataController::completeSale(std::vector<CartPayment> payments,
                                                                    std::string documentType) const {
    return nelvo::completeSale(container_, std::move(payments), std::move(documentType));
}

QCoro::Task<void> CheckoutDataController::adjustStock(std::string documentType, PosCart sold,
                                                      std::string saleId) const {
    return nelvo::adjustStock(container_, std::move(documentType), std::move(sold), std::move(saleId));
}

}  // namespace nelvo
