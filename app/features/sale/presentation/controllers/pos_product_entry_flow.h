#pragma once

#include "features/sale/presentation/controllers/cart_controller.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// What the cashier chose in the customization sheet.
struct ProductConfigurationChoice {
    std::optional<PosVariant> variant{};
    std::optional<PosUnit> unit{};
    std::vector<CartModifierSelection> modifiers{};
    double quantity = 1;
    std::optional<std::string> note{};
    std::optional<std::int64_t> unitPriceOverrideMinor{};
};

// One opening of the customization sheet. `submit` adds the choice to the cart and answers whether
// it went in; the sheet stays open after a refusal so the cashier can choose again.
struct ProductConfigurationRequest {
    PosProduct product{};
    std::optional<std::string> branchId{};
    std::optional<PosVariant> initialVariant{};
    std::optional<PosUnit> initialUnit{};
    double initialQuantity = 1;
    std::function<QCoro::Task<bool>(ProductConfigurationChoice)> submit{};
};

// Shows the sheet and completes when it closes, with whether a submit added a line.
using ProductConfigurator = std::function<QCoro::Task<bool>(ProductConfigurationRequest)>;

// Adds what the cashier chose for the product. A free coroutine, so a sheet's submit action owns
// nothing that a suspended add still needs.
QCoro::Task<bool> addConfiguredProduct(std::shared_ptr<CartController> cart, PosProduct product,
                                       ProductConfigurationChoice choice);

// Puts the product into the open cart at once when nothing needs choosing, else lets the cashier
// configure it first. True when a line was added. Without a configurator a product that needs
// choices is not added. Failures of the cart reach the caller.
QCoro::Task<bool> addOrConfigureProductInPosCart(ProviderContainer& container, PosProduct product,
                                                 std::optional<std::string> branchId,
                                                 std::optional<PosUnit> unit,
                                                 std::optional<PosVariant> variant, double quantity,
                                                 ProductConfigurator configure = {});

}  // namespace nelvo
