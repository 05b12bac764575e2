/*
 * Builds the dialogs that ask for a reason or an approval before a counting decision goes ahead.
 * Each ask function makes a dialog with makeDialog, adds its fields and buttons, connects to
 * finished and shows it in the window without waiting for an answer. The answer arrives later
 * through the callback, which runs only on an accepted result. The dialog deletes itself when
 * closed, so callers hold no pointer to it.
 */
#include "features/operations/presentation/components/counting/count_session_dialogs.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The QVBoxLayout set here is part of the contract: the other functions cast dialog->layout() back
// to that type to add their rows below the title.
QDialog* makeDialog(QWidget* parent, const QString& title) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("countDecisionDialog"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(NelvoText::label(title, NelvoTextStyle::titleMedium, dialog));
    return dialog;
}

// mayConfirm is asked when the confirm button is pressed, not beforehand, so it sees the fields as
// they are then. A false answer closes the dialog as rejected, with the same result as Cancel.
void addDialogButtons(QDialog* dialog, const QString& cancelText, const QString& confirmText,
                      std::function<bool()> mayConfirm) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new NelvoButton(cancelText, NelvoButtonVariant::ghost, NelvoButtonSize::sm, dialog);
    cancel->setObjectName(QStringLiteral("countDecisionCancel"));
    cancel->setOnPressed([dialog] { dialog->reject(); });
    auto* confirm = new NelvoButton(confirmText, NelvoButtonVariant::primary, NelvoButtonSize::sm, dialog);
    confirm->setObjectName(QStringLiteral("countDecisionConfirm"));
    confirm->setOnPressed([dialog, mayConfirm = std::move(mayConfirm)] {
        if (mayConfirm()) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    row->addWidget(cancel);
    row->addWidget(confirm);
    static_cast<QVBoxLayout*>(dialog->layout())->addLayout(row);
}

QPlainTextEdit* multiLine(QWidget* parent, const char* name) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Room for three lines of text in the field's own font, plus 16 pixels for the frame and
    // margins.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 16);
    return field;
}

}  // namespace

void askCountDecisionReason(QWidget* parent, const QString& title,
                            std::function<void(QString reason)> decided) {
    const AppLocalizations& t = localizationsOf(parent);
    QDialog* dialog = makeDialog(parent, title);
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(countInlineLabel(t.inventoryCountDecisionReason(), dialog));
    QPlainTextEdit* reason = multiLine(dialog, "countDecisionReason");
    layout->addWidget(reason);
    // The title doubles as the confirm button's text, so the button names the action itself.
    addDialogButtons(dialog, t.commonCancel(), title,
                     [reason] { return !reason->toPlainText().trimmed().isEmpty(); });
    // With parent as the context object, Qt drops the connection when parent is destroyed, so
    // decided can't run after that. The field can still be read here because WA_DeleteOnClose
    // deletes the dialog later, from the event loop.
    QObject::connect(dialog, &QDialog::finished, parent, [reason, decided = std::move(decided)](int result) {
        const QString text = reason->toPlainText().trimmed();
        if (result == QDialog::Accepted && !text.isEmpty()) {
            decided(text);
        }
    });
    // Focus is requested after showing, so the user can type the reason straight away.
    showInWindow(parent, dialog);
    reason->setFocus();
}

void askCountApproval(QWidget* parent, std::function<void(QString code, QString note)> approved) {
    const AppLocalizations& t = localizationsOf(parent);
    QDialog* dialog = makeDialog(parent, t.inventoryCountApproveAdjustments());
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(countInlineLabel(t.inventoryCountReasonCode(), dialog));
    // The code starts filled in and can be edited, so an approval can be confirmed without typing
    // anything.
    auto* code = new QLineEdit(QStringLiteral("inventory_count_approval"), dialog);
    code->setObjectName(QStringLiteral("countApprovalCode"));
    layout->addWidget(code);
    layout->addWidget(countInlineLabel(t.inventoryCountApprovalNote(), dialog));
    QPlainTextEdit* note = multiLine(dialog, "countApprovalNote");
    layout->addWidget(note);
    // Nothing is required here: confirming always accepts, even with an empty code or note.
    addDialogButtons(dialog, t.commonCancel(), t.inventoryCountApproveAdjustments(), [] { return true; });
    QObject::connect(dialog, &QDialog::finished, parent,
                     [code, note, approved = std::move(approved)](int result) {
                         if (result == QDialog::Accepted) {
                             // Both texts are passed on as typed, without the trimming that the
                             // decision reason gets.
                             approved(code->text(), note->toPlainText());
                         }
                     });
    showInWindow(parent, dialog);
}

}  // namespace nelvo
