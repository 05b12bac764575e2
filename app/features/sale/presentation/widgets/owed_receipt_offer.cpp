/*
 * Offers to print the receipt of a sale that is still owed one. The coroutine takes the owed sale
 * from the controller, shows a dialog naming it, and prints only if that dialog is accepted. It
 * suspends at each of these steps, and the widget it was started from may disappear meanwhile, so
 * that widget is tracked by a QPointer and checked again before its next use.
 */
#include "features/sale/presentation/widgets/owed_receipt_offer.h"

#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/sale/presentation/controllers/invoice_details_view.h"
#include "features/sale/presentation/controllers/owed_receipt_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

// `container` is held by reference across every suspension, so the caller must keep it alive until
// the task finishes.
QCoro::Task<void> offerOwedReceipt(QWidget* context, ProviderContainer& container) {
    QPointer<QWidget> owner = context;
    const OwedReceiptController controller(container);
    QCoro::Task<std::optional<PosSaleRecord>> reading = controller.takeOwedSale();
    const std::optional<PosSaleRecord> sale = co_await std::move(reading);
    // No owed sale and a vanished owner end alike: without the owner there is no window to show
    // the dialog in.
    if (!sale || !owner) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(owner.data());
    QPointer<QDialog> dialog = new QDialog(owner.data());
    dialog->setObjectName(QStringLiteral("owedReceiptDialog"));
    auto* column = new QVBoxLayout(dialog);
    // The sale went through; what it still lacks is its receipt.
    column->addWidget(NelvoText::label(t.posSaleCompleted(), NelvoTextStyle::titleMedium, dialog));
    QLabel* text = NelvoText::label(QString::fromStdString(saleDocumentNumber(*sale)),
                                    NelvoTextStyle::bodyMedium, dialog);
    text->setObjectName(QStringLiteral("owedReceiptMessage"));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* close = buttons->addButton(t.commonClose(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("owedReceiptClose"));
    QPushButton* print = buttons->addButton(t.posPrintReceipt(), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("owedReceiptPrint"));
    // Enter prints, while Close and Escape reject the dialog.
    print->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(owner.data(), dialog.data());
    const int result = co_await std::move(shown);
    // The owner is checked again because it may have gone while the dialog was open. The sale
    // itself lives in this coroutine's frame and is still valid for printing.
    if (result != QDialog::Accepted || !owner) {
        co_return;
    }
    QCoro::Task<void> printing = controller.printReceipt(*sale, owner.data());
    co_await std::move(printing);
}

}  // namespace nelvo
