/*
 * Carries a confirmed checkout from the sheet to the stored sale and then runs the follow-up
 * steps. submitCheckout validates the sheet, copies what it needs, writes the values to the cart,
 * checks out and routes a failure either to the sheet or to the error handler. Only after a
 * successful checkout does it call runCheckoutAfterSale, whose steps each catch their own errors,
 * so none of them can make a stored sale look failed.
 */
#include "features/pos_core/presentation/checkout/checkout_completion.h"

#include "features/pos_core/domain/checkout_document_type.h"
#include "features/pos_core/presentation/checkout/checkout_fiscal_checks.h"
#include "features/pos_core/presentation/checkout/checkout_sheet_model.h"

namespace nelvo {

// The parameters are taken by value, so the coroutine keeps its own copies across every wait.
QCoro::Task<void> runCheckoutAfterSale(PosCheckoutResult result, std::string documentType,
                                       CheckoutAfterSalePorts ports) {
    // The receipt prints automatically for the document type "sale" only, and a printing error is
    // shown without stopping the stock update.
    if (documentType == "sale" && ports.settings.autoPrintReceiptAfterCheckout && ports.printSale) {
        try {
            co_await ports.printSale(ports.settings.autoPrintFormat, result.sale);
        } catch (...) {
            if (ports.showPrintError) {
                ports.showPrintError(std::current_exception());
            }
        }
    }
    if (checkoutDocumentTypeAffectsStock(documentType) && ports.adjustStock) {
        try {
            co_await ports.adjustStock(result.sale.cartSnapshot, documentType, result.sale.localId);
        } catch (...) {
            // The sale is stored; the stock views catch up at the next sync.
        }
    }
    try {
        // The dialog takes precedence: with both settings on, the flow is not finished from here.
        if (ports.settings.showCheckoutSuccessDialog && ports.showSuccessDialog) {
            co_await ports.showSuccessDialog(result, documentType);
        } else if (ports.settings.returnToPosAfterCheckout && ports.finishCheckoutFlow) {
            ports.finishCheckoutFlow();
        }
    } catch (...) {
        if (ports.handleError) {
            ports.handleError(std::current_exception());
        }
    }
}

QCoro::Task<void> submitCheckout(std::shared_ptr<CheckoutSheetModel> sheet,
                                 std::shared_ptr<CheckoutFiscalChecks> fiscal, CheckoutSubmitPorts ports) {
    // A refused start ends the call here, before anything has been written to the cart.
    if (!sheet->beginConfirmation()) {
        co_return;
    }
    if (!sheet->shown()) {
        co_return;
    }
    const CheckoutPaymentResolution resolution = sheet->localResolution();
    const auto error = checkoutValidationError(resolution.totals, resolution.payments, sheet->cart().customer,
                                               sheet->paying(), false);
    if (error) {
        // Ends the confirmation before the warning, so the cashier can correct the entries and
        // confirm again.
        sheet->endConfirmation();
        if (ports.showValidationWarning) {
            ports.showValidationWarning(*error);
        }
        co_return;
    }
    const PosCart preview = sheet->previewCart();
    const std::string documentType = sheet->documentType();
    // Taken before any wait: the fiscal data as validated now.
    std::optional<CartVat5Certificate> certificate;
    std::optional<std::string> authorizationCode;
    if (fiscal) {
        certificate = fiscal->confirmedCertificate();
        authorizationCode = fiscal->confirmedAuthorizationCode();
    }
    // Stays empty when the sheet is not taking a payment, whatever the resolution contains.
    std::vector<CartPayment> payments;
    if (sheet->paying()) {
        payments = resolution.payments;
    }
    PosCheckoutResult result;
    // The error is kept and handled after the try block because co_await is not allowed inside a
    // catch handler, and the stale-allocation branch below has to wait.
    std::exception_ptr failure;
    try {
        // The steps run one after another and checkout comes last, so it works on a cart that
        // already has every value; if one step throws, the checkout is not reached.
        co_await ports.cart.setOrderDiscount(preview.orderDiscount);
        co_await ports.cart.setFees(preview.fees);
        co_await ports.cart.setNote(preview.note);
        co_await ports.cart.setVat5Certificate(std::move(certificate));
        co_await ports.cart.setBuyerAuthorizationCode(std::move(authorizationCode));
        result = co_await ports.cart.checkout(std::move(payments), documentType);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!sheet->shown()) {
            co_return;
        }
        // An error with a server message is shown on the sheet; one without goes to the general
        // handler.
        std::optional<std::string> message = CheckoutSheetModel::serverErrorMessage(failure);
        if (!message) {
            if (ports.afterSale.handleError) {
                ports.afterSale.handleError(failure);
            }
            sheet->endConfirmation();
            co_return;
        }
        // The totals are fetched again only for a stale allocation. If that succeeds, the sheet
        // reopens for confirmation without a message; otherwise the server's message is shown.
        if (CheckoutSheetModel::isStaleAllocationMessage(message) &&
            co_await sheet->bootstrapServerTotals()) {
            sheet->endConfirmation();
            co_return;
        }
        sheet->endConfirmation(std::move(message));
        co_return;
    }
    // From here the sale is stored: what follows runs to its end whatever becomes of the sheet.
    if (sheet->shown()) {
        sheet->endConfirmation();
    }
    co_await runCheckoutAfterSale(std::move(result), documentType, std::move(ports.afterSale));
}

}  // namespace nelvo
