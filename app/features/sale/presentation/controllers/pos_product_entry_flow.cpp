/*
 * Puts a chosen product into the cart, either at once or through a configurator supplied by the
 * caller. The variant and unit are resolved first, and the product with its resolved variant
 * decides which way is taken. On the configuring path the request carries a `submit` callback that
 * turns the finished choice into the same cart call the quick path makes.
 */
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"

#include "core/state/provider_container.h"
#include "features/products/products.h"

namespace nelvo {
QCoro::Task<bool> addConfiguredProduct(std::shared_ptr<CartController> cart, PosProduct product,
                                       ProductConfigurationChoice choice) {
    AddProductOptions options;
    options.modifiers = std::move(choice.modifiers);
    options.note = std::move(choice.note);
    options.quantity = choice.quantity;
    options.unitPriceOverrideMinor = choice.unitPriceOverrideMinor;
    options.variant = std::move(choice.variant);
    co_return co_await cart->addProduct(std::move(product), std::move(choice.unit), std::move(options));
}

QCoro::Task<bool> addOrConfigureProductInPosCart(ProviderContainer& container, PosProduct product,
                                                 std::optional<std::string> branchId,
                                                 std::optional<PosUnit> unit,
                                                 std::optional<PosVariant> variant, double quantity,
                                                 ProductConfigurator configure) {
    std::optional<PosVariant> resolvedVariant = posResolvedVariantForQuickAdd(product, variant);
    std::optional<PosUnit> resolvedUnit = posResolvedUnitForQuickAdd(product, unit);
    // The container is used only here, before the first suspension; from then on the shared
    // pointer keeps the cart alive.
    const std::shared_ptr<CartController> cart = container.notifier(cartControllerProvider);
    if (posProductRequiresConfiguration(product, resolvedVariant)) {
        if (!configure) {
            co_return false;
        }
        ProductConfigurationRequest request;
        request.product = product;
        request.branchId = std::move(branchId);
        request.initialVariant = std::move(resolvedVariant);
        request.initialUnit = std::move(resolvedUnit);
        request.initialQuantity = quantity;
        // Captures copies of the cart pointer and the product, so the configurator may call it
        // after this function has ended, and more than once.
        request.submit = [cart, product](ProductConfigurationChoice choice) {
            return addConfiguredProduct(cart, product, std::move(choice));
        };
        co_return co_await configure(std::move(request));
    }
    AddProductOptions options;
    options.quantity = quantity;
    options.variant = std::move(resolvedVariant);
    co_return co_await cart->addProduct(std::move(product), std::move(resolvedUnit), std::move(options));
}

}  // namespace nelvo
