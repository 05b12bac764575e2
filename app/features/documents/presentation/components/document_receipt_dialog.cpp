/*
 * Asks for a received amount and a payment method and hands the answer to a coroutine. Issuing
 * goes through a check that reads the fields afresh, and the dialog is accepted only when that
 * gives an answer. The asking function shows the dialog in the window's layer, copies the answer
 * out at the moment of acceptance, and resumes once the dialog has finished. A flag set on the
 * first finish keeps later presses and closes from finishing it again.
 */
#include "features/documents/presentation/components/document_receipt_dialog.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/documents/domain/services/document_action_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include <QCoroSignal>

namespace nelvo {

DocumentReceiptDialog::DocumentReceiptDialog(double remainingBalance, QWidget* parent)
    : QDialog(parent), balance_(remainingBalance) {
    setObjectName(QStringLiteral("documentReceiptDialog"));
    const AppLocalizations& t = localizationsOf(parent);
    setWindowTitle(t.docIssueReceipt());
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    QLabel* title = NelvoText::label(t.docIssueReceipt(), NelvoTextStyle::titleMedium, this);
    column->addWidget(title);
    // The controller is a child of the dialog and lives as long as it does, which `answer` and the
    // signal connection below rely on.
    auto* controller =
        new TextController(QString::fromStdString(documentReceiptAmountText(remainingBalance)), this);
    amount_ = new FormattedNumberField(controller, this);
    amount_->setObjectName(QStringLiteral("documentReceiptAmount"));
    amount_->setLabel(t.docAmountReceived());
    amount_->setDecimalPlaces(2);
    amount_->setMinValue(0);
    // An empty field is a valid answer, so the field itself must not demand a value.
    amount_->setRequired(false);
    column->addWidget(amount_);
    QLabel* methodLabel = NelvoText::label(t.docPaymentMethod(), NelvoTextStyle::labelSmall, this);
    column->addWidget(methodLabel);
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("documentReceiptMethod"));
    // Paired with `documentReceiptMethods()` by position, so the two must keep the same order. The
    // index is not range-checked: that list may hold at most these six entries, and a new method
    // needs its label here.
    const std::vector<QString> labels{t.checkoutCash(),   t.docPaymentBank(),  t.docPaymentMobileMoney(),
                                      t.docPaymentCard(), t.docPaymentMixed(), t.docPaymentOther()};
    const std::vector<std::string>& methods = documentReceiptMethods();
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // The translated label is only for display. The method's code travels as the item's data,
        // so the answer does not depend on the language.
        method_->addItem(labels[i], QString::fromStdString(methods[i]));
    }
    column->addWidget(method_);
    error_ = NelvoText::label(t.docAmountReceived(), NelvoTextStyle::bodySmall, this);
    error_->setObjectName(QStringLiteral("documentReceiptError"));
    NelvoText::setTone(error_, NelvoTextTone::danger);
    // Shown by a refused issue and hidden again as soon as the text changes.
    error_->hide();
    column->addWidget(error_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Both buttons are made without a parent; adding their row to the column layout gives them to
    // the dialog.
    auto* cancel = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md);
    cancel->setObjectName(QStringLiteral("documentReceiptCancel"));
    cancel->setOnPressed([this] { reject(); });
    auto* issue = new NelvoButton(t.docIssue(), NelvoButtonVariant::primary, NelvoButtonSize::md);
    issue->setObjectName(QStringLiteral("documentReceiptIssue"));
    issue->setOnPressed([this] { tryIssue(); });
    buttons->addWidget(cancel);
    buttons->addWidget(issue);
    column->addLayout(buttons);
    // The field's own text is what the checks read.
    connect(controller, &TextController::textChanged, this, [this] { error_->hide(); });
    // No member holds the controller; `answer` finds it again through this property, so the name
    // must match there.
    setProperty("amountController", QVariant::fromValue(static_cast<QObject*>(controller)));
}

// Nothing is cached, so each call reflects the fields as they stand. With a balance of 250, an
// empty field answers 250 and "0" answers none.
std::optional<DocumentReceiptAnswer> DocumentReceiptDialog::answer() const {
    auto* controller = qobject_cast<TextController*>(property("amountController").value<QObject*>());
    const std::string text = controller ? controller->text().toStdString() : std::string();
    const std::optional<double> amount = documentReceiptAmount(text, balance_);
    if (!amount) {
        return std::nullopt;
    }
    return DocumentReceiptAnswer{*amount, method_->currentData().toString().toStdString()};
}

void DocumentReceiptDialog::tryIssue() {
    // A press that arrives while the dialog is already closing must neither accept it again nor
    // bring the error up.
    if (finished_) {
        return;
    }
    if (answer()) {
        accept();
        return;
    }
    error_->show();
}

// QDialog's accept and reject both end here, so this one guard covers issuing, cancelling and
// dismissing.
void DocumentReceiptDialog::done(int result) {
    if (finished_) {
        return;
    }
    // Set before the base call, because that emits the signals and a slot could call back into
    // this dialog.
    finished_ = true;
    QDialog::done(result);
}

QCoro::Task<std::optional<DocumentReceiptAnswer>> askDocumentReceipt(QWidget* parent,
                                                                     double remainingBalance) {
    auto* made = new DocumentReceiptDialog(remainingBalance, parent);
    // The parent served the constructor for its translations; the dialog is detached before the
    // window's layer takes it.
    made->setParent(nullptr);
    QPointer<DocumentReceiptDialog> dialog = showInWindow(parent, made);
    // The layer lets the dialog go once it finishes: the answer is taken as it is accepted.
    auto answer = std::make_shared<std::optional<DocumentReceiptAnswer>>();
    // The slot is shared between this handler and the coroutine, so it outlives the dialog. It is
    // filled before the coroutine reads it, since the wait on `finished` resumes from a queued
    // call.
    QObject::connect(dialog.data(), &QDialog::accepted, dialog.data(), [dialog, answer] {
        if (dialog) {
            *answer = dialog->answer();
        }
    });
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // Any result other than acceptance counts as no answer.
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return *answer;
}

}  // namespace nelvo
