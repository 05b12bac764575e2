/*
 * Carries out cart changes by reading the providers at call time, asking the hooks for whatever
 * needs the screen, and awaiting the cart controller. Methods that work on an existing line look
 * it up by id in the PosCart they are given, and a removal edits that copy to find the next
 * selection instead of reading the cart again. Stock limits come from the static helpers at the
 * end, which resolve a line's branch, unit and variant and put them to the pricing service.
 * Coroutines that need the object after a wait first take a shared_ptr to it, so it must already
 * be owned by one.
 */
#include "features/sale/presentation/controllers/pos_cart_actions.h"

#include "core/access/access_control.h"
#include "core/state/provider_container.h"
#include "features/products/products.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <algorithm>

namespace nelvo {
namespace {

// None both for a missing id and for an id no line carries, so a selection that outlived its line
// counts as no selection.
std::optional<std::size_t> indexOfLine(const PosCart& cart, const std::optional<std::string>& lineId) {
    if (!lineId) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < cart.lines.size(); ++i) {
        if (cart.lines[i].id == *lineId) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

PosCartActions::PosCartActions(ProviderContainer& container, PosCartActionHooks hooks)
    : container_(container), hooks_(std::move(hooks)) {}

std::string PosCartActions::documentType() const {
    return container_.read(checkoutDocumentTypeProvider);
}

// A product with choices goes to the configurator; any other is added at once, and only when that
// add is refused is the remaining stock worked out, to pick the notice.
QCoro::Task<void> PosCartActions::addProduct(PosProduct product, std::optional<std::string> branchId) {
    const auto self = shared_from_this();
    const std::shared_ptr<CartController> cart = container_.notifier(cartControllerProvider);
    // Any variant, even a single one, is a choice the cashier sees before the product goes in.
    if (!product.variants.empty() || !product.modifierGroups.empty() || product.isCustomizable) {
        // Without a configurator the product is not added at all; it does not fall through to the
        // quick add, which would skip the choices.
        if (!hooks_.configure) {
            co_return;
        }
        ProductConfigurationRequest request;
        request.product = product;
        request.branchId = std::move(branchId);
        request.initialQuantity = 1;
        // The closure holds the cart controller and its own copy of the product, not this object,
        // so submitting does not depend on the actions still being there.
        request.submit = [cart, product](ProductConfigurationChoice choice) {
            return addConfiguredProduct(cart, product, std::move(choice));
        };
        co_await hooks_.configure(std::move(request));
        co_return;
    }
    const std::optional<PosUnit> unit = posResolvedUnitForQuickAdd(product, std::nullopt);
    const bool added = co_await cart->addProduct(product, unit);
    // The screen may have closed during the wait, so it is asked about here and not before the
    // add.
    if (added || !shown()) {
        co_return;
    }
    // Read after the attempt, so the limit is measured against the cart as it now stands; a cart
    // with no value yet counts as empty.
    const AsyncValue<PosCart> current = container_.read(cartControllerProvider);
    const PosCart shownCart = current.valueOrNull() ? *current.valueOrNull() : PosCart::empty();
    StockScope scope;
    scope.branch = branchAvailabilityForProduct(product, branchId);
    // Points into the local `unit`, the same one the add was tried with, so `unit` must outlive
    // the scope.
    scope.unit = unit ? &*unit : nullptr;
    const std::optional<double> left =
        container_.read(cartPricingServiceProvider).maxAvailableQuantity(shownCart, product, scope);
    // Only a positive remainder can be named to the cashier: with 3 left the notice says 3, with 0
    // left it is the out-of-stock one.
    if (left && *left > 0) {
        if (hooks_.notices.stockLimitReached) {
            hooks_.notices.stockLimitReached(*left);
        }
    } else if (hooks_.notices.outOfStock) {
        hooks_.notices.outOfStock();
    }
}

// Switches the type first, then brings the cart in line with it: prices go back to the catalogue
// if the new type allows no override, and quantities are cut to stock if it affects stock. Picking
// the type already set does nothing, so it leaves price overrides alone.
QCoro::Task<void> PosCartActions::setDocumentType(PosCart cart, std::string type) {
    const auto self = shared_from_this();
    if (documentType() == type) {
        co_return;
    }
    container_.notifier(checkoutDocumentTypeProvider)->set(type);
    const std::shared_ptr<CartController> controller = container_.notifier(cartControllerProvider);
    if (!checkoutDocumentTypeAllowsPriceOverride(type)) {
        co_await controller->resetPriceOverridesToCatalog();
    }
    if (!checkoutDocumentTypeAffectsStock(type)) {
        co_return;
    }
    const CartPricingService pricing = container_.read(cartPricingServiceProvider);
    // `working` mirrors each cut and removal, so the limit of a later line is computed from the
    // cart as already adjusted. The loop walks the untouched `cart`, which lets lines be erased
    // from `working` without disturbing it.
    PosCart working = cart;
    bool adjusted = false;
    for (const CartLine& line : cart.lines) {
        // Found before the waits below and still valid after them, because `working` belongs to
        // this coroutine and changes only through `at`.
        const auto at = std::find_if(working.lines.begin(), working.lines.end(),
                                     [&](const CartLine& l) { return l.id == line.id; });
        const std::optional<double> available = availableQuantityForCartLine(pricing, working, line, type);
        // A line of 5 with 3 available is cut to 3, with 0 available it is removed, and with 5
        // available or no limit it stays as it is.
        if (!available || line.quantity <= *available) {
            continue;
        }
        adjusted = true;
        if (*available > 0) {
            co_await controller->updateQuantity(line.id, *available);
            if (at != working.lines.end()) {
                at->quantity = *available;
            }
        } else {
            co_await controller->removeLine(line.id);
            if (at != working.lines.end()) {
                working.lines.erase(at);
            }
        }
    }
    // One notice for the whole pass, however many lines were changed.
    if (adjusted && shown() && hooks_.notices.cartAdjusted) {
        hooks_.notices.cartAdjusted();
    }
}

// Selects the line that moves into the removed one's place, or the new last line if the removed
// one was last. With lines a, b, c, removing b (index 1) selects c; removing c (index 2) gives
// min(2, 1) = 1 and selects b. Removing the only line clears the selection.
QCoro::Task<void> PosCartActions::removeLineAndReselect(PosCart cart, std::string lineId) {
    const auto self = shared_from_this();
    const std::optional<std::size_t> index = indexOfLine(cart, lineId);
    if (!index) {
        co_return;
    }
    // The controller goes first: if it throws, the selection is left as it was.
    co_await container_.notifier(cartControllerProvider)->removeLine(lineId);
    cart.lines.erase(cart.lines.begin() + static_cast<std::ptrdiff_t>(*index));
    std::optional<std::string> next;
    if (!cart.lines.empty()) {
        next = cart.lines[std::min(*index, cart.lines.size() - 1)].id;
    }
    container_.notifier(selectedCartLineIdProvider)->set(std::move(next));
}

QCoro::Task<void> PosCartActions::removeSelectedLine(PosCart cart) {
    const auto self = shared_from_this();
    const std::optional<std::string> selected = container_.read(selectedCartLineIdProvider);
    // Passing this check also proves that `selected` holds a value, which the dereference below
    // relies on.
    if (!indexOfLine(cart, selected)) {
        co_return;
    }
    co_await removeLineAndReselect(std::move(cart), *selected);
}

QCoro::Task<void> PosCartActions::clearCart() {
    const auto self = shared_from_this();
    // With no way to ask, nothing is cleared.
    if (!hooks_.confirmClear) {
        co_return;
    }
    const bool confirmed = co_await hooks_.confirmClear();
    if (!confirmed) {
        co_return;
    }
    // The selection and document type are reset only after the clear has finished, so a failure
    // leaves both unchanged.
    co_await container_.notifier(cartControllerProvider)->clear();
    container_.notifier(selectedCartLineIdProvider)->set(std::nullopt);
    container_.notifier(checkoutDocumentTypeProvider)->set("sale");
}

// Only a step up is held to the stock limit; a step down is always let through, and one that
// reaches zero or less removes the line. A quantity of 1 with step -1 gives 0, so the line goes.
QCoro::Task<void> PosCartActions::adjustSelectedLineQuantity(PosCart cart, double step) {
    const auto self = shared_from_this();
    const std::optional<std::string> selected = container_.read(selectedCartLineIdProvider);
    const std::optional<std::size_t> index = indexOfLine(cart, selected);
    if (!index) {
        co_return;
    }
    const CartLine& line = cart.lines[*index];
    const double next = line.quantity + step;
    if (step > 0) {
        const std::optional<double> max = maxQuantityForLine(cart, line);
        // A step past the limit is refused whole, not shortened: at quantity 5 with a limit of 6,
        // a step of 3 asks for 8 and the line stays at 5.
        if (max && next > *max) {
            if (shown() && hooks_.notices.stockLimitReached) {
                hooks_.notices.stockLimitReached(*max);
            }
            co_return;
        }
    }
    if (next > 0) {
        co_await container_.notifier(cartControllerProvider)->updateQuantity(line.id, next);
    } else {
        // `line` refers into `cart`, so it must not be read once `cart` has been moved here.
        co_await removeLineAndReselect(std::move(cart), *selected);
    }
}

QCoro::Task<void> PosCartActions::changeLineQuantity(PosCart cart, std::string lineId, double quantity) {
    const auto self = shared_from_this();
    if (quantity > 0) {
        co_await container_.notifier(cartControllerProvider)->updateQuantity(std::move(lineId), quantity);
        co_return;
    }
    // `lineId` is copied here because the removal still needs it; it is moved only in the last
    // call.
    selectLine(lineId);
    co_await removeLineAndReselect(std::move(cart), std::move(lineId));
}

QCoro::Task<void> PosCartActions::updateLineConfiguration(std::string lineId,
                                                          ProductConfigurationChoice choice) {
    co_await container_.notifier(cartControllerProvider)
        ->updateLineConfiguration(std::move(lineId), std::move(choice.modifiers), std::move(choice.note),
                                  choice.quantity, std::move(choice.unit), choice.unitPriceOverrideMinor,
                                  std::move(choice.variant));
}

QCoro::Task<void> PosCartActions::reorderLines(int fromIndex, int toIndex) {
    co_await container_.notifier(cartControllerProvider)->reorderLines(fromIndex, toIndex);
}

QCoro::Task<void> PosCartActions::assignCustomer(std::optional<std::string> storeId,
                                                 std::optional<std::string> branchId,
                                                 std::optional<PosCustomer> current) {
    const auto self = shared_from_this();
    if (!hooks_.pickCustomer) {
        co_return;
    }
    CustomerPickerRequest request;
    request.storeId = std::move(storeId);
    request.branchId = std::move(branchId);
    request.current = std::move(current);
    request.canCreateCustomers = canCreateCustomers(container_.read(signedInSessionProvider));
    std::optional<PosCustomer> chosen = co_await hooks_.pickCustomer(std::move(request));
    // Closing the picker without a choice keeps the current customer; taking the customer off goes
    // through clearCustomer.
    if (chosen) {
        co_await container_.notifier(cartControllerProvider)->assignCustomer(std::move(chosen));
    }
}

QCoro::Task<void> PosCartActions::clearCustomer() {
    co_await container_.notifier(cartControllerProvider)->assignCustomer(std::nullopt);
}

void PosCartActions::selectLine(std::optional<std::string> lineId) {
    container_.notifier(selectedCartLineIdProvider)->set(std::move(lineId));
}

void PosCartActions::checkout(const PosCart& cart) {
    if (!cart.lines.empty() && hooks_.navigate) {
        hooks_.navigate(QStringLiteral("/pos/checkout"));
    }
}

// Keeps a selection that is still in the cart, otherwise wants the first line, or none for an
// empty cart. If b was selected and the lines are now a and c, a is wanted.
void PosCartActions::syncSelectedCartLine(const PosCart& cart) {
    const std::optional<std::string> selected = container_.read(selectedCartLineIdProvider);
    std::optional<std::string> wanted;
    if (!cart.lines.empty()) {
        wanted = indexOfLine(cart, selected) ? selected : std::optional<std::string>(cart.lines.front().id);
    }
    // Returning here when nothing changes avoids a needless write to the selection provider.
    if (wanted == selected) {
        return;
    }
    // Captures a bare `this`, so it relies on afterFrame's promise to run it only while the screen
    // exists. `wanted` is the value worked out now, not recomputed when it runs.
    auto apply = [this, wanted] {
        if (shown()) {
            selectLine(wanted);
        }
    };
    if (hooks_.afterFrame) {
        hooks_.afterFrame(std::move(apply));
    } else {
        apply();
    }
}

std::optional<double> PosCartActions::maxQuantityForLine(const PosCart& cart, const CartLine& line) const {
    return maxQuantityForCartLine(container_.read(cartPricingServiceProvider), cart, line, documentType());
}

// The pointer leads into the line's own product snapshot and is valid only as long as that is.
// Null means the line names no unit, or one the snapshot does not list.
const PosUnit* PosCartActions::unitForCartLine(const CartLine& line) {
    if (!line.unitCode || line.unitCode->empty()) {
        return nullptr;
    }
    for (const PosUnit& unit : line.productSnapshot->units) {
        if (unit.code == *line.unitCode) {
            return &unit;
        }
    }
    return nullptr;
}

const PosVariant* PosCartActions::variantForCartLine(const CartLine& line) {
    if (!line.variantId || line.variantId->empty()) {
        return nullptr;
    }
    for (const PosVariant& variant : line.productSnapshot->variants) {
        if (variant.id == *line.variantId) {
            return &variant;
        }
    }
    return nullptr;
}

// Null for a missing or empty branch id and for a branch without an entry; otherwise a pointer
// into `product`, which must outlive its use.
const PosBranchAvailability* PosCartActions::branchAvailabilityForProduct(
    const PosProduct& product, const std::optional<std::string>& branchId) {
    if (!branchId || branchId->empty()) {
        return nullptr;
    }
    for (const PosBranchAvailability& entry : product.branchSettings) {
        if (entry.branchId == *branchId) {
            return &entry;
        }
    }
    return nullptr;
}

// The quantity the whole line may have, not what can be added on top of it: the line is named as
// excluded, and callers compare the result with the full line quantity. None means no limit, as
// for a type that does not affect stock.
std::optional<double> PosCartActions::availableQuantityForCartLine(const CartPricingService& pricing,
                                                                   const PosCart& cart, const CartLine& line,
                                                                   std::string_view type) {
    if (!checkoutDocumentTypeAffectsStock(type)) {
        return std::nullopt;
    }
    StockScope scope;
    scope.branch = branchAvailabilityForProduct(line.productSnapshot, cart.branchId);
    scope.unit = unitForCartLine(line);
    scope.variant = variantForCartLine(line);
    scope.excludeLineId = line.id;
    return pricing.maxAvailableQuantity(cart, line.productSnapshot, scope);
}

std::optional<double> PosCartActions::maxQuantityForCartLine(const CartPricingService& pricing,
                                                             const PosCart& cart, const CartLine& line,
                                                             std::string_view type) {
    const std::optional<double> available = availableQuantityForCartLine(pricing, cart, line, type);
    if (!available) {
        return std::nullopt;
    }
    // A line holding 5 with 3 available gets 5: it cannot be stepped up, but is not forced down
    // either. setDocumentType, which must cut such a line, uses the available quantity directly.
    return std::max(line.quantity, *available);
}

}  // namespace nelvo
