/*
 * Carries a confirmed checkout from the sheet to a stored sale and on to its follow-up steps. The
 * submit step settles and validates the entries, writes them into the cart one after another, and
 * then asks the cart to complete the sale. Failures up to that point return to the sheet or the
 * error handler, and only a stored sale reaches the second routine. That routine prints, adjusts
 * stock and closes the flow, and it catches errors per step so that a failed print does not hold
 * back the steps after it.
 */
#include "features/sale/presentation/checkout/checkout_completion.h"

#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"
#include "features/sale/presentation/checkout/checkout_sheet_model.h"
#include "features/sale/presentation/controllers/pos_logger.h"

namespace nelvo {

// The arguments are taken by value because a coroutine keeps its parameters in its own frame:
// result and ports must outlive each suspension, even when the caller's copies are gone.
QCoro::Task<void> runCheckoutAfterSale(PosCheckoutResult result, std::string documentType,
                                       CheckoutAfterSalePorts ports) {
    // Only the document type "sale" prints by itself. A print error is reported and goes no
    // further, since the sale is already stored.
    if (documentType == "sale" && ports.settings.autoPrintReceiptAfterCheckout && ports.printSale) {
        try {
            QCoro::Task<void> printing = ports.printSale(ports.settings.autoPrintFormat, result.sale);
            co_await std::move(printing);
        } catch (...) {
            if (ports.showPrintError) {
                ports.showPrintError(std::current_exception());
            }
        }
    }
    if (ports.receiptSettled) {
        ports.receiptSettled(result.sale.localId);
    }
    if (checkoutDocumentTypeAffectsStock(documentType) && ports.adjustStock) {
        try {
            QCoro::Task<void> adjusting =
                ports.adjustStock(result.sale.cartSnapshot, documentType, result.sale.localId);
            co_await std::move(adjusting);
        } catch (...) {
            // The sale is stored; the stock views catch up at the next sync.
            posLogger().warning("checkout_stock_refresh_failed", nullptr,
                                errorText(std::current_exception()));
        }
    }
    try {
        // The dialog takes precedence over the return to the sale screen. With the dialog setting
        // on but no dialog port given, the second branch can still run.
        if (ports.settings.showCheckoutSuccessDialog && ports.showSuccessDialog) {
            QCoro::Task<void> showing = ports.showSuccessDialog(result, documentType);
            co_await std::move(showing);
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
    // A false answer ends the call before any port is touched.
    if (!sheet->beginConfirmation()) {
        co_return;
    }
    // Judged with the very profiles the sale is completed with. No payment is ever adjusted here:
    // what the cashier entered is what is validated, stored and sent.
    std::optional<std::vector<PosTaxProfile>> profiles;
    if (ports.taxProfiles && ports.settle) {
        QCoro::Task<std::vector<PosTaxProfile>> loading = ports.taxProfiles();
        profiles = co_await std::move(loading);
    }
    // The profile load may have suspended, and the sheet may have closed meanwhile. Nothing has
    // been written to the cart yet, so leaving here has no effect on it.
    if (!sheet->shown()) {
        co_return;
    }
    const CheckoutPaymentResolution resolution =
        profiles ? ports.settle(sheet->previewCart(), draftPayments(sheet->payments().drafts()), *profiles)
                 : sheet->localResolution();
    // The closing false keeps the settlement check on, so a due total other than zero blocks the
    // confirmation.
    const auto error = checkoutValidationError(resolution.totals, resolution.payments, sheet->cart().customer,
                                               sheet->paying(), false);
    if (error) {
        sheet->endConfirmation();
        if (ports.showValidationWarning) {
            ports.showValidationWarning(*error);
        }
        co_return;
    }
    // No suspension lies between the settlement above and these copies, so the cart that was
    // validated is the one written below, whatever happens to the sheet during the waits.
    const PosCart preview = sheet->previewCart();
    const std::string documentType = sheet->documentType();
    // Taken before any wait: the fiscal data as validated now.
    std::optional<CartVat5Certificate> certificate;
    std::optional<std::string> authorizationCode;
    if (fiscal) {
        certificate = fiscal->confirmedCertificate();
        authorizationCode = fiscal->confirmedAuthorizationCode();
    }
    // A checkout that is not paying completes with an empty payment list, even if the settlement
    // produced some.
    std::vector<CartPayment> payments;
    if (sheet->paying()) {
        payments = resolution.payments;
    }
    PosCheckoutResult result;
    // The exception is kept for later because C++ forbids co_await inside a catch handler, and the
    // failure path below may have to await fresh server totals.
    std::exception_ptr failure;
    try {
        // Each task a named local before it is awaited: GCC 12 mishandles temporaries that live
        // across a suspension.
        QCoro::Task<void> discount = ports.cart.setOrderDiscount(preview.orderDiscount);
        co_await std::move(discount);
        QCoro::Task<void> fees = ports.cart.setFees(preview.fees);
        co_await std::move(fees);
        QCoro::Task<void> note = ports.cart.setNote(preview.note);
        co_await std::move(note);
        QCoro::Task<void> vat5 = ports.cart.setVat5Certificate(std::move(certificate));
        co_await std::move(vat5);
        QCoro::Task<void> authorization = ports.cart.setBuyerAuthorizationCode(std::move(authorizationCode));
        co_await std::move(authorization);
        QCoro::Task<PosCheckoutResult> completing = ports.cart.checkout(std::move(payments), documentType);
        result = co_await std::move(completing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!sheet->shown()) {
            co_return;
        }
        std::optional<std::string> message = CheckoutSheetModel::serverErrorMessage(failure);
        if (!message) {
            if (ports.afterSale.handleError) {
                ports.afterSale.handleError(failure);
            }
            sheet->endConfirmation();
            co_return;
        }
        // A stale allocation is answered by loading the server totals again. When that succeeds
        // the confirmation ends without a message; otherwise the server's message is shown like
        // any other refusal.
        if (CheckoutSheetModel::isStaleAllocationMessage(message)) {
            QCoro::Task<bool> bootstrapping = sheet->bootstrapServerTotals();
            if (co_await std::move(bootstrapping)) {
                sheet->endConfirmation();
                co_return;
            }
        }
        sheet->endConfirmation(std::move(message));
        co_return;
    }
    // From here the sale is stored: what follows runs to its end whatever becomes of the sheet.
    if (sheet->shown()) {
        sheet->endConfirmation();
    }
    QCoro::Task<void> after =
        runCheckoutAfterSale(std::move(result), documentType, std::move(ports.afterSale));
    co_await std::move(after);
}

}  // namespace nelvo
