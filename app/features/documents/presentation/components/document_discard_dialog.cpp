/*
 * Asks the user in a small dialog whether to drop a change, and resumes the awaiting coroutine
 * with the answer once the dialog has finished.
 */
#include "features/documents/presentation/components/document_discard_dialog.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

QCoro::Task<bool> confirmDocumentDiscard(QWidget* context) {
    const AppLocalizations& t = localizationsOf(context);
    // The dialog is a child of the context widget, and the QPointer turns null should it be
    // destroyed early.
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("documentDiscardDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(NelvoText::label(t.docDiscardConfirmTitle(), NelvoTextStyle::titleMedium, dialog));
    QLabel* text = NelvoText::label(t.docDiscardConfirmMessage(), NelvoTextStyle::bodyMedium, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* keep = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    keep->setObjectName(QStringLiteral("documentDiscardCancel"));
    QPushButton* discard = buttons->addButton(t.docDiscardChange(), QDialogButtonBox::AcceptRole);
    discard->setObjectName(QStringLiteral("documentDiscardConfirm"));
    // The button box only emits accepted or rejected according to the roles given above; these
    // connections are what close the dialog with a result.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(context, dialog.data());
    const int result = co_await std::move(shown);
    // Only Accepted means discard, so closing the dialog by rejecting it keeps the change.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
