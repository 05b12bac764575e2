/*
 * Fills the checkout's port structs with lambdas over the application's providers, so that the
 * sheet, the fiscal checks and the submit flow never touch the container themselves. Some values
 * are read when a port is called, such as the active store or the cart, and follow later changes.
 * Others are fixed when the ports are built: the session, the printing settings and the document
 * language. The ports for the time after the sale capture no page, and they reach the window
 * through a QPointer that turns null if it is destroyed.
 */
#include "features/sale/presentation/pages/checkout_page_ports.h"

#include "core/access/access_control.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/errors/nelvo_exception_handler.h"
#include "core/format/date_time_format.h"
#include "core/providers/foundation_providers.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
#include "features/fiscalization/fiscalization.h"
#include "features/notifications/notifications.h"
#include "features/printing/printing.h"
#include "features/sale/data/datasources/owed_receipt_store_provider.h"
#include "features/sale/domain/checkout_payment_calculator.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/checkout_data_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/widgets/checkout_sheet.h"
#include "features/sale/presentation/widgets/checkout_success_dialog.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "services/printing_foundation_service_provider.h"
#include "settings/domain/app_language_resolution.h"
#include "settings/presentation/app_settings_controller.h"
#include "settings/presentation/format_context_provider.h"

#include <QCoroSignal>
#include <QLocale>

namespace nelvo {

namespace {

// Debt needs all three: a customer to owe it, a session, and that session's right to give credit.
// A walk-in cart without a customer gets false whatever the cashier may do.
bool allowsDebt(const PosCart& cart, const std::optional<AppSession>& session) {
    return cart.customer.has_value() && session && canUseCredit(*session);
}

// Waits for the sheet and drops its bool, giving the dialog's action a plain void task. It is a
// named coroutine with parameters taken by value, so the sale and the window pointer live in its
// own frame.
QCoro::Task<void> awaitInvoiceDetails(QPointer<QWidget> window, ProviderContainer* container,
                                      PosSaleRecord sale, std::string documentType) {
    QCoro::Task<bool> showing =
        showInvoiceDetailsSheet(window.data(), *container, std::move(sale), std::move(documentType));
    co_await std::move(showing);
}

}  // namespace

CheckoutSheetPorts checkoutSheetPorts(ProviderContainer* container, std::optional<AppSession> session,
                                      std::string documentType) {
    CheckoutSheetPorts ports;
    // Without a session requestPreview stays an empty std::function, which throws
    // std::bad_function_call when called, so it has to be tested first. The two local settlements
    // are set in either case.
    if (session) {
        ports.requestPreview = [container, session = *session, documentType](
                                   PosCart cart, std::vector<CartPayment> payments) {
            return CheckoutDataController(container).preview(session, documentType, std::move(cart),
                                                             std::move(payments));
        };
    }
    // Settles at once, with the tax profiles already held, and returns a result instead of a task.
    // A missing session becomes a default-constructed one. The settle port of the submit differs:
    // there the caller passes the profiles in.
    ports.settleAgainstCart = [container, session](const PosCart& cart,
                                                   std::span<const CartPayment> payments) {
        const CheckoutDataController data(container);
        return data.settle(cart, payments, session.value_or(AppSession{}), data.heldTaxProfiles());
    };
    ports.settleAgainstTotals = [container, session](const CartTotals& totals,
                                                     std::span<const CartPayment> payments) {
        // The totals carry no customer, so the right to debt is worked out from the cart as it
        // stands at the call. A customer assigned after the sheet was built therefore counts; with
        // no cart loaded, debt is refused.
        const AsyncValue<PosCart> shown = container->read(cartControllerProvider);
        const bool debt = shown.valueOrNull() && allowsDebt(*shown.valueOrNull(), session);
        return CheckoutPaymentCalculator().settleAgainstTotals(totals, debt, payments);
    };
    ports.handleError = centralErrorHandler(container);
    return ports;
}

// Mind the order of the arguments: checkTin takes the store first, validateCode takes it second
// and validateVat5 third. They are all strings, so the compiler does not notice a swap.
CheckoutFiscalPorts checkoutFiscalPorts(ProviderContainer* container) {
    CheckoutFiscalPorts ports;
    // Read at each call, so the checks follow a change of the active store.
    ports.activeStoreId = [container] { return container->read(activeStoreIdProvider); };
    ports.checkTin = [container](std::string storeId, std::string tin) {
        return container->read(fiscalizationRepositoryProvider)
            ->checkTinAuthorizationRequirement(std::move(storeId), std::move(tin));
    };
    ports.validateCode = [container](std::string code, std::string storeId) {
        return container->read(fiscalizationRepositoryProvider)
            ->validateAuthorizationCode(std::move(code), std::move(storeId));
    };
    ports.validateVat5 = [container](std::string certificate, std::string project, std::string storeId,
                                     double quantity) {
        return container->read(fiscalizationRepositoryProvider)
            ->validateVat5Certificate(std::move(certificate), std::move(project), std::move(storeId),
                                      quantity);
    };
    return ports;
}

CheckoutSubmitPorts checkoutSubmitPorts(ProviderContainer* container, std::optional<AppSession> session,
                                        CheckoutFlowHooks hooks) {
    const AppLocalizations& l10n = localizationsOf(hooks.window.data());
    CheckoutSubmitPorts ports;
    // Asks the container for the controller at each write instead of keeping the pointer from the
    // time the ports were built.
    const auto cart = [container] { return container->notifier(cartControllerProvider); };
    ports.cart.setOrderDiscount = [cart](std::optional<CartDiscount> d) {
        return cart()->setOrderDiscount(d);
    };
    ports.cart.setFees = [cart](std::vector<CartFee> fees) { return cart()->setFees(std::move(fees)); };
    ports.cart.setNote = [cart](std::optional<std::string> note) { return cart()->setNote(std::move(note)); };
    ports.cart.setVat5Certificate = [cart](std::optional<CartVat5Certificate> certificate) {
        return cart()->setVat5Certificate(std::move(certificate));
    };
    ports.cart.setBuyerAuthorizationCode = [cart](std::optional<std::string> code) {
        return cart()->setBuyerAuthorizationCode(std::move(code));
    };
    ports.cart.checkout = [container](std::vector<CartPayment> payments, std::string documentType) {
        return CheckoutDataController(container).completeSale(std::move(payments), std::move(documentType));
    };
    ports.taxProfiles = [container] { return CheckoutDataController(container).taxProfiles(); };
    ports.settle = [container, session](const PosCart& cart, std::vector<CartPayment> payments,
                                        const std::vector<PosTaxProfile>& profiles) {
        return CheckoutDataController(container).settle(cart, payments, session.value_or(AppSession{}),
                                                        profiles);
    };
    // The title is copied now, in the language of this moment, while the message is looked up when
    // the warning is shown. The lambda must not capture l10n itself, a reference whose lifetime it
    // does not control.
    ports.showValidationWarning = [title = l10n.errorTitleValidation(),
                                   window = hooks.window](CheckoutValidationError error) {
        NotificationService::showWarning(title,
                                         checkoutValidationText(localizationsOf(window.data()), error));
    };

    // Taken now, so the steps after the sale depend on nothing the page owns.
    CheckoutAfterSalePorts& after = ports.afterSale;
    after.settings = container->read(printingSettingsValueProvider);
    // Settled once for the print, the PDF and the thermal receipt, so the documents of one sale
    // share a language even if the setting changes while they are being made.
    const std::string language = resolveDocumentLanguageCode(
        container->notifier(appSettingsControllerProvider)->current(), AppLocale::fromQLocale(QLocale()));
    const auto printing = container->read(printingFoundationServiceProvider);
    after.printSale = [printing, language, session](SalePrintFormat format, PosSaleRecord sale) {
        return printing->printSale(format, QString::fromStdString(language), std::move(sale), session);
    };
    after.showPrintError = [title = l10n.errorGeneral(), window = hooks.window](std::exception_ptr error) {
        NotificationService::showError(title, NelvoErrorText::of(window.data(), error));
    };
    after.receiptSettled = [owed = container->read(owedReceiptStoreProvider)](const std::string& localId) {
        owed->settle(localId);
    };
    // The port takes the cart first, the controller the document type first. The type and the sale
    // id are both strings, so check their places when changing either signature.
    after.adjustStock = [container](PosCart sold, std::string documentType, std::string saleId) {
        return CheckoutDataController(container).adjustStock(std::move(documentType), std::move(sold),
                                                             std::move(saleId));
    };
    const auto documentType = container->notifier(checkoutDocumentTypeProvider);
    // The type is set back to "sale" before navigating, so whatever the next location builds
    // already reads it. A checkout opened afterwards starts as a sale and does not inherit this
    // one's type. Without a navigate hook only the reset happens.
    after.finishCheckoutFlow = [documentType, navigate = hooks.navigate] {
        documentType->set("sale");
        if (navigate) {
            navigate(QStringLiteral("/pos"));
        }
    };
    // The PDF is always A4 and gets its document type through the options; the receipt uses the
    // thermal format and passes no type. Both share the language and session fixed above.
    CompletedSalePrinting salePrinting;
    salePrinting.buildPdf = [printing, language, session](PosSaleRecord sale, std::string type) {
        SaleDocumentOptions options;
        options.docType = QString::fromStdString(type);
        return printing->buildSalePdf(SalePrintFormat::a4, QString::fromStdString(language), std::move(sale),
                                      session, options);
    };
    salePrinting.printThermal = [printing, language, session](PosSaleRecord sale) {
        return printing->printSale(SalePrintFormat::thermal, QString::fromStdString(language),
                                   std::move(sale), session);
    };
    // finishCheckoutFlow and salePrinting are copied into this lambda here, so both must be filled
    // in before this point. Moved above them, it would hold empty functions.
    after.showSuccessDialog = [container, window = hooks.window, finish = after.finishCheckoutFlow,
                               salePrinting](PosCheckoutResult result, std::string type) {
        const AppLocalizations& texts = localizationsOf(window.data());
        // Language and date format are read when the dialog opens, unlike the document language,
        // so the time of sale is written as the screen shows times at that moment.
        const FormatContext format = container->read(formatContextProvider);
        const DocumentPreviewRequest preview = completedSalePreviewRequest(
            texts, result.sale, type, salePrinting, formatDateTime(format, result.sale.soldAt));
        CheckoutSuccessActions actions;
        // Plain lambdas handing back the tasks: a capturing lambda coroutine would read its
        // captures from a closure that may be gone by the time it resumes.
        actions.preview = [container, window, preview] {
            return showDocumentPreviewPage(window.data(), *container, preview);
        };
        // The closure keeps its own sale and type, and each call passes on copies, so the details
        // can be opened more than once from the same dialog.
        actions.view = [container, window, sale = result.sale, type] {
            return awaitInvoiceDetails(window, container, sale, type);
        };
        return runCheckoutSuccessDialog(window, checkoutSuccessTexts(texts, type), std::move(actions),
                                        finish);
    };
    // The same central handler the sheet's ports use, so failures before and after the sale go the
    // same way.
    after.handleError = centralErrorHandler(container);
    return ports;
}

}  // namespace nelvo
