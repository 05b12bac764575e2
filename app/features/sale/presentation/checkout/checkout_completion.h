#pragma once

#include "features/printing/printing.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_discount.h"
#include "features/sale/domain/cart_fee.h"
#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/cart_vat5_certificate.h"
#include "features/sale/domain/checkout_payment_resolution.h"
#include "features/sale/domain/pos_checkout_result.h"
#include "features/sale/presentation/checkout/checkout_payment_drafts.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class CheckoutSheetModel;
class CheckoutFiscalChecks;

// The cart controller's steps the confirmation writes through, in this order.
struct CheckoutCartWriter {
    std::function<QCoro::Task<void>(std::optional<CartDiscount>)> setOrderDiscount{};
    std::function<QCoro::Task<void>(std::vector<CartFee>)> setFees{};
    std::function<QCoro::Task<void>(std::optional<std::string>)> setNote{};
    std::function<QCoro::Task<void>(std::optional<CartVat5Certificate>)> setVat5Certificate{};
    std::function<QCoro::Task<void>(std::optional<std::string>)> setBuyerAuthorizationCode{};
    // Stores the sale, queues it and empties the cart.
    std::function<QCoro::Task<PosCheckoutResult>(std::vector<CartPayment>, std::string documentType)>
        checkout{};
};

// Everything that follows a stored sale, taken when the sale is stored, so it runs to its end
// after the sheet is gone.
struct CheckoutAfterSalePorts {
    PrintingSettings settings = PrintingSettings::defaults();
    std::function<QCoro::Task<void>(SalePrintFormat, PosSaleRecord)> printSale{};
    std::function<void(std::exception_ptr)> showPrintError{};
    // The receipt of the sale is no longer owed: its print was tried, or none was to be made.
    std::function<void(const std::string& localId)> receiptSettled{};
    // The sold quantities off the operations stock, and the views of it reloaded.
    std::function<QCoro::Task<void>(PosCart soldCart, std::string documentType, std::string saleId)>
        adjustStock{};
    // Shows the success dialog and waits until it is closed; the dialog ends the flow itself.
    std::function<QCoro::Task<void>(PosCheckoutResult, std::string documentType)> showSuccessDialog{};
    // The document type back to "sale" and the sale screen.
    std::function<void()> finishCheckoutFlow{};
    std::function<void(std::exception_ptr)> handleError{};
};

struct CheckoutSubmitPorts {
    CheckoutCartWriter cart{};
    CheckoutAfterSalePorts afterSale{};
    // The tax profiles the confirmation settles with, as the sale will be completed with them: the
    // loaded ones, else those held now. Without it the sheet's own settlement is validated.
    std::function<QCoro::Task<std::vector<PosTaxProfile>>()> taxProfiles{};
    std::function<CheckoutPaymentResolution(const PosCart& preview, std::vector<CartPayment> payments,
                                            const std::vector<PosTaxProfile>& profiles)>
        settle{};
    // A validation problem at confirmation, as a warning notification.
    std::function<void(CheckoutValidationError)> showValidationWarning{};
};

// The print, the stock step and then the dialog or the return to the sale screen. The print and
// the stock step come first, so neither waits on the cashier closing a dialog.
QCoro::Task<void> runCheckoutAfterSale(PosCheckoutResult result, std::string documentType,
                                       CheckoutAfterSalePorts ports);

// The confirm button: validates strictly, writes the entries into the cart, completes the sale and
// runs what follows. A refusal of the service shows its message in the banner; any other failure
// goes to the central handler.
QCoro::Task<void> submitCheckout(std::shared_ptr<CheckoutSheetModel> sheet,
                                 std::shared_ptr<CheckoutFiscalChecks> fiscal, CheckoutSubmitPorts ports);

}  // namespace nelvo
