/*
 * Asks the user to confirm a reset and turns the way the dialog closes into a bool. It carries out
 * no reset itself: the buttons only accept or reject the dialog, and the caller acts on the
 * answer. The coroutine stays suspended in runSecurityDialog until a result is there.
 */
#include "features/security/presentation/security_reset_confirmation.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/security/presentation/security_dialog.h"
#include "features/security/presentation/security_panel.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>

namespace nelvo {

QCoro::Task<bool> confirmSecurityReset(QWidget* parent) {
    const AppLocalizations& texts = localizationsOf(parent);
    QPointer<SecurityDialog> dialog = new SecurityDialog(parent, true);
    dialog->setObjectName(QStringLiteral("securityResetConfirmation"));
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto* cancel = new NelvoButton(texts.commonCancel(), NelvoButtonVariant::secondary);
    cancel->setObjectName(QStringLiteral("securityResetCancel"));
    auto* confirm = new NelvoButton(texts.securitySignOutAndReset(), NelvoButtonVariant::danger);
    confirm->setObjectName(QStringLiteral("securityResetConfirm"));
    row->addWidget(cancel);
    row->addWidget(confirm);
    // The handlers capture this plain pointer by value, so they do not depend on the coroutine's
    // local variables.
    SecurityDialog* raw = dialog.data();
    cancel->setOnPressed([raw] { raw->reject(); });
    confirm->setOnPressed([raw] { raw->accept(); });
    dialog->setPanel(
        new SecurityPanel(texts.securityResetLocalSecurityTitle(), texts.securityResetLocalSecurityMessage(),
                          nelvoIcon(NelvoIconName::lock), buttons),
        460);
    QPointer<QDialog> plain = dialog.data();
    auto running = runSecurityDialog(plain);
    const int result = co_await std::move(running);
    // Any result other than Accepted counts as a refusal, so a dialog that is rejected without a
    // press on Cancel also gives false.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
