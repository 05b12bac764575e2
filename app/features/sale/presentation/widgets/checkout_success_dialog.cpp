/*
 * Runs the last step of a checkout: it shows a modal dialog over the window, waits for the
 * cashier's button and then opens what was picked. The dialog only records the choice;
 * runCheckoutSuccessDialog reads it after the close, awaits the matching action and calls the
 * finish callback at the end. Title and view label are picked beforehand from the document type,
 * and a separate helper turns the same sale into a request for the preview page.
 */
#include "features/sale/presentation/widgets/checkout_success_dialog.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/sale/presentation/controllers/invoice_details_view.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

// The type is compared as an exact, case-sensitive string. "sale", an empty string and an unknown
// type all reach the last return and get the receipt texts, so a new document type needs its own
// branch here.
CheckoutSuccessTexts checkoutSuccessTexts(const AppLocalizations& l10n, const std::string& documentType) {
    if (documentType == "invoice") {
        return {l10n.checkoutInvoiceCreated(), l10n.posViewInvoice()};
    }
    if (documentType == "quotation") {
        return {l10n.checkoutQuotationCreated(), l10n.checkoutViewQuotation()};
    }
    if (documentType == "proforma_invoice") {
        return {l10n.checkoutProformaCreated(), l10n.checkoutViewProforma()};
    }
    if (documentType == "delivery_note") {
        return {l10n.checkoutDeliveryNoteCreated(), l10n.checkoutViewNote()};
    }
    return {l10n.posSaleCompleted(), l10n.checkoutViewReceipt()};
}

CheckoutSuccessDialog::CheckoutSuccessDialog(const CheckoutSuccessTexts& texts, bool offerPreview,
                                             bool offerView, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("checkoutSuccessDialog"));
    setWindowTitle(texts.title);
    setModal(true);
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* title = plainTextLabel(texts.title, this);
    title->setObjectName(QStringLiteral("checkoutSuccessTitle"));
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    layout->addWidget(title);
    auto* content = plainTextLabel(l10n.checkoutSaleSavedQueued(), this);
    content->setWordWrap(true);
    layout->addWidget(content);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    if (offerPreview) {
        auto* preview = new QPushButton(l10n.commonPreview(), this);
        preview->setObjectName(QStringLiteral("checkoutSuccessPreview"));
        preview->setFlat(true);
        connect(preview, &QPushButton::clicked, this, [this] { choose(Choice::preview); });
        actions->addWidget(preview);
    }
    if (offerView) {
        auto* view = new QPushButton(texts.viewAction, this);
        view->setObjectName(QStringLiteral("checkoutSuccessView"));
        view->setFlat(true);
        connect(view, &QPushButton::clicked, this, [this] { choose(Choice::view); });
        actions->addWidget(view);
    }
    auto* newSale = new QPushButton(l10n.posNewSale(), this);
    newSale->setObjectName(QStringLiteral("checkoutSuccessNewSale"));
    // Enter starts the next sale unless another button has the focus.
    newSale->setDefault(true);
    connect(newSale, &QPushButton::clicked, this, [this] { choose(Choice::newSale); });
    actions->addWidget(newSale);
    layout->addLayout(actions);
    setMinimumWidth(420);
}

void CheckoutSuccessDialog::choose(Choice choice) {
    // The choice is stored before accept(), because closing the dialog resumes the waiting
    // coroutine, which then reads choice().
    choice_ = choice;
    accept();
}

// The parameters are taken by value so that they live in the coroutine frame across each wait.
// This also keeps the action closures alive while the tasks they returned are still running.
QCoro::Task<void> runCheckoutSuccessDialog(QPointer<QWidget> window, CheckoutSuccessTexts texts,
                                           CheckoutSuccessActions actions, std::function<void()> finish) {
    // New sale is the fallback: if the window is already gone, or the dialog is destroyed while
    // shown, no action runs and control goes straight to `finish`.
    CheckoutSuccessDialog::Choice choice = CheckoutSuccessDialog::Choice::newSale;
    if (window) {
        QPointer<CheckoutSuccessDialog> dialog =
            new CheckoutSuccessDialog(texts, bool(actions.preview), bool(actions.view), window);
        co_await showInWindowUntilFinished(window, dialog.data());
        if (dialog) {
            choice = dialog->choice();
        }
    }
    // What the cashier opened runs to its close; a failure of it still ends the flow.
    try {
        if (choice == CheckoutSuccessDialog::Choice::preview && actions.preview) {
            QCoro::Task<void> previewing = actions.preview();
            co_await std::move(previewing);
        } else if (choice == CheckoutSuccessDialog::Choice::view && actions.view) {
            QCoro::Task<void> viewing = actions.view();
            co_await std::move(viewing);
        }
    } catch (...) {
        if (finish) {
            finish();
        }
        throw;
    }
    // This call stands outside the try block, so an exception thrown by `finish` itself does not
    // lead to a second call from the handler above.
    if (finish) {
        finish();
    }
}

DocumentPreviewRequest completedSalePreviewRequest(const AppLocalizations& l10n, const PosSaleRecord& sale,
                                                   const std::string& documentType,
                                                   const CompletedSalePrinting& printing,
                                                   const QString& soldAtText) {
    const QString number = QString::fromStdString(saleDocumentNumber(sale));
    DocumentPreviewRequest request;
    request.documentNumber = number;
    request.fileName = number;
    request.kindLabel = checkoutDocumentTypeLabel(l10n, documentType);
    request.subtitle = salePartyName(sale, l10n.invoicesWalkIn()) + QStringLiteral(" \u2022 ") + soldAtText;
    // The closure copies the build function, the sale and the type, so the request stays usable
    // after the arguments are gone. It is set even when `printing.buildPdf` is empty, and calling
    // it would then throw std::bad_function_call, so the caller must supply that function.
    request.buildPdf = [build = printing.buildPdf, sale, documentType] { return build(sale, documentType); };
    // For other types, such as "quotation", the thermal action and its label keep their defaults.
    if (documentType == "sale") {
        request.thermalPrintAction = [print = printing.printThermal, sale] { return print(sale); };
        request.thermalPrintLabel = l10n.posPrintReceipt();
    }
    request.a4PrintLabel = l10n.posCoreInvoicedetailsPrintA4();
    return request;
}

}  // namespace nelvo
