/*
 * Asks the user to enter a text or confirm archiving, as coroutines that resume once the dialog
 * has finished. Both functions build a QDialog on the page, wire its button box to accept and
 * reject, and await showInWindowUntilFinished for the result code. Everything that needs the page
 * or its localizations is done before that wait, so neither is touched after resuming.
 */
#include "features/staff/presentation/staff_action_dialogs.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/staff/domain/staff_display_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace nelvo {
namespace {

constexpr QRgb kRed = 0xFFEF4444;

QString hex(QRgb colour) {
    // name() gives "#rrggbb" without the alpha byte, a form style sheets accept: 0xFFEF4444
    // becomes "#ef4444".
    return QColor::fromRgba(colour).name();
}

}  // namespace

// The texts are taken by value because a coroutine outlives the call that starts it; references
// could dangle once the caller goes on.
QCoro::Task<std::optional<QString>> askStaffActionText(QWidget* page, QString title, QString label,
                                                       QString confirm, bool secret) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("staffActionDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(NelvoText::label(title, NelvoTextStyle::titleMedium, dialog));
    column->addWidget(NelvoText::label(label, NelvoTextStyle::labelLarge, dialog));
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("staffActionField"));
    field->setMinimumHeight(36);
    if (secret) {
        field->setEchoMode(QLineEdit::Password);
        // The password echo only masks the field. The hints also ask an input method not to
        // predict from the text or keep it.
        field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
    }
    column->addWidget(field);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setFlat(true);
    QPushButton* ok = buttons->addButton(confirm, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("staffActionConfirm"));
    ok->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px 14px;")
                          .arg(hex(staff::kStaffBrandColor)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(400);
    auto typed = std::make_shared<QString>();
    // The text is copied when the dialog finishes, into storage shared with the coroutine, so the
    // result doesn't depend on the field still existing after the wait. The connection has to be
    // made before the dialog is shown.
    QObject::connect(dialog.data(), &QDialog::finished, field, [typed, field] { *typed = field->text(); });
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    const int result = co_await std::move(shown);
    // Every result but Accepted counts as not confirmed. Confirming an empty field is different:
    // it returns an empty string, so callers must tell that from no value.
    if (result != QDialog::Accepted) {
        co_return std::nullopt;
    }
    co_return *typed;
}

QCoro::Task<bool> askStaffArchive(QWidget* page) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("staffArchiveDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(
        NelvoText::label(t.staffStaffdetailsArchiveStaffMember(), NelvoTextStyle::titleMedium, dialog));
    column->addWidget(
        NelvoText::label(t.staffStaffdetailsThisCannotBeUndone(), NelvoTextStyle::bodyMedium, dialog));
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole)->setFlat(true);
    QPushButton* ok = buttons->addButton(t.commonArchived(), QDialogButtonBox::AcceptRole);
    ok->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px 14px;").arg(hex(kRed)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    const int result = co_await std::move(shown);
    // Closing the dialog in any way other than its accept button's role gives false.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
