#pragma once

#include "features/customers/customers.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// The stock warnings of the sale screen, already in the cashier's language.
struct PosCartNotices {
    std::function<void()> outOfStock{};
    std::function<void(double maximum)> stockLimitReached{};
    std::function<void()> cartAdjusted{};
};

// The screen pieces the actions lean on.
struct PosCartActionHooks {
    // False once the screen is gone: no notice is shown and no selection is changed after that.
    std::function<bool()> screenShown{};
    PosCartNotices notices{};
    // Answers true only on an explicit yes.
    std::function<QCoro::Task<bool>()> confirmClear{};
    ProductConfigurator configure{};
    CustomerPicker pickCustomer{};
    std::function<void(const QString& location)> navigate{};
    // Runs after the current event has been handled, while the screen still exists.
    std::function<void(std::function<void()>)> afterFrame{};
};

// The cart changes the sale screen makes: adding from the catalogue, the document type with its
// price and stock consequences, stepping, removing and clearing lines, the customer, and going to
// the checkout. Holds no state: each action reads the shared state when it runs and changes the
// cart only through the cart controller. Failures of the controller reach the caller. Shared, so an
// action still waiting when its screen closes finds it alive; the container outlives every screen.
class PosCartActions : public std::enable_shared_from_this<PosCartActions> {
public:
    PosCartActions(ProviderContainer& container, PosCartActionHooks hooks);

    QCoro::Task<void> addProduct(PosProduct product, std::optional<std::string> branchId);
    QCoro::Task<void> setDocumentType(PosCart cart, std::string documentType);
    QCoro::Task<void> removeSelectedLine(PosCart cart);
    QCoro::Task<void> clearCart();
    QCoro::Task<void> adjustSelectedLineQuantity(PosCart cart, double step);
    QCoro::Task<void> changeLineQuantity(PosCart cart, std::string lineId, double quantity);
    QCoro::Task<void> updateLineConfiguration(std::string lineId, ProductConfigurationChoice choice);
    QCoro::Task<void> reorderLines(int fromIndex, int toIndex);
    QCoro::Task<void> assignCustomer(std::optional<std::string> storeId, std::optional<std::string> branchId,
                                     std::optional<PosCustomer> current);
    QCoro::Task<void> clearCustomer();
    void selectLine(std::optional<std::string> lineId);
    void checkout(const PosCart& cart);
    // Keeps exactly one line selected while the cart has lines, the first by default.
    void syncSelectedCartLine(const PosCart& cart);

    // The largest quantity the line may reach: none without a stock limit; never below what the
    // line already holds.
    std::optional<double> maxQuantityForLine(const PosCart& cart, const CartLine& line) const;

    static std::optional<double> availableQuantityForCartLine(const CartPricingService& pricing,
                                                              const PosCart& cart, const CartLine& line,
                                                              std::string_view documentType);
    static std::optional<double> maxQuantityForCartLine(const CartPricingService& pricing,
                                                        const PosCart& cart, const CartLine& line,
                                                        std::string_view documentType);
    static const PosUnit* unitForCartLine(const CartLine& line);
    static const PosVariant* variantForCartLine(const CartLine& line);
    static const PosBranchAvailability* branchAvailabilityForProduct(
        const PosProduct& product, const std::optional<std::string>& branchId);

private:
    bool shown() const { return !hooks_.screenShown || hooks_.screenShown(); }
    std::string documentType() const;
    QCoro::Task<void> removeLineAndReselect(PosCart cart, std::string lineId);

    ProviderContainer& container_;
    PosCartActionHooks hooks_;
};

}  // namespace nelvo
