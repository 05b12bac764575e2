/*
 * Asks for one line of text in a dialog and returns the answer through a coroutine, so the caller
 * can await it while the event loop keeps running. The field and its two buttons go into a panel,
 * the dialog opens, and the coroutine is suspended until the finished signal brings the result.
 * Only then is the text read, and after that the dialog is scheduled for deletion.
 */
#include "features/security/presentation/security_text_prompt.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/security/presentation/security_dialog.h"
#include "features/security/presentation/security_panel.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {

QCoro::Task<std::optional<QString>> askSecurityText(QWidget* parent, QString title, QString label,
                                                    QString initial, QString confirm) {
    const AppLocalizations& texts = localizationsOf(parent);
    // The dialog can be destroyed while the coroutine waits; this pointer then turns null instead
    // of dangling.
    QPointer<SecurityDialog> dialog = new SecurityDialog(parent, true);
    dialog->setObjectName(QStringLiteral("securityTextPrompt"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* field = new NelvoInputFrame(body);
    field->setLabel(label);
    field->editor()->setObjectName(QStringLiteral("securityTextPromptField"));
    field->editor()->setText(initial);
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new NelvoButton(texts.commonCancel(), NelvoButtonVariant::ghost);
    cancel->setObjectName(QStringLiteral("securityTextPromptCancel"));
    auto* ok = new NelvoButton(confirm, NelvoButtonVariant::primary);
    ok->setObjectName(QStringLiteral("securityTextPromptConfirm"));
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
    SecurityDialog* raw = dialog.data();
    cancel->setOnPressed([raw] { raw->reject(); });
    ok->setOnPressed([raw] { raw->accept(); });
    QObject::connect(field->editor(), &QLineEdit::returnPressed, raw, &QDialog::accept);
    dialog->setPanel(new SecurityPanel(title, QString(), nelvoIcon(NelvoIconName::key), body), 460);
    field->editor()->setFocus(Qt::OtherFocusReason);
    QPointer<QLineEdit> editor = field->editor();
    // open returns at once, so the wait for the finished signal is set up before the user can
    // close the dialog.
    dialog->open();
    auto finishing = qCoro(raw, &QDialog::finished);
    const int result = co_await std::move(finishing);
    std::optional<QString> answer;
    // Blank input still counts as an answer: "  Desk " gives "Desk", and spaces alone give an
    // empty string, which the caller can tell from none.
    if (result == QDialog::Accepted && editor) {
        answer = editor->text().trimmed();
    }
    // The coroutine can be resumed from inside the dialog's own signal, so the deletion is left to
    // the event loop.
    if (dialog) {
        dialog->deleteLater();
    }
    co_return answer;
}

}  // namespace nelvo
