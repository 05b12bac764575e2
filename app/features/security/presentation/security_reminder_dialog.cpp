/*
 * Shows how far this device's protection is set up and reports whether the user wants to go on to
 * the security centre. The constructor reads the security state once and turns it into chips, so a
 * change made while the dialog is open does not appear in them. Both buttons and Escape end in
 * choose, which records the answer, has the controller store the checkbox and then accepts the
 * dialog. showSecurityReminderDialog waits for that finish and copies the answer out before it
 * lets the dialog go.
 */
#include "features/security/presentation/security_reminder_dialog.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/passkey_authenticator.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

SecurityReminderDialog::SecurityReminderDialog(ProviderContainer* container, QWidget* parent)
    : SecurityDialog(parent, false), container_(container) {
    setObjectName(QStringLiteral("securityReminderDialog"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    // Without a container the chips describe the default snapshot, so the dialog can still be
    // built.
    const SecuritySnapshot held =
        container_ ? securitySnapshotOrDefault(container_->read(securityControllerProvider))
                   : SecuritySnapshot::defaults();

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    chips_ = new QWidget(body);
    auto* wrap = new WrapLayout(chips_, 8, 8);
    const auto addChip = [&](const QString& label) {
        wrap->addWidget(new InsightChip(label, InsightChipVariant::subtle, {}, chips_));
    };
    // The PIN and passkey chips are added in every case, the biometric one between them only when
    // the snapshot recommends it. With no passcode and no such recommendation, the row is the "PIN
    // recommended" chip followed by the passkey status.
    addChip(held.hasPasscode() ? texts.securityReminderPinReady() : texts.securityReminderPinRecommended());
    if (held.shouldRecommendBiometrics()) {
        addChip(held.hasBiometricsEnabled() ? texts.securityStatusBiometricEnabled(securityBiometricLabel(
                                                  texts, held.capability.primaryLabel()))
                                            : texts.securityReminderBiometricRecommended());
    }
    // The null check comes first in the condition, so without a container nothing is read and
    // passkeys count as not available.
    addChip(securityPasskeyStatusText(
        texts, held.passkeysReady(),
        container_ && container_->read(passkeyAuthenticatorProvider)->isAvailable()));
    column->addWidget(chips_);
    auto* text = NelvoText::label(texts.securityReminderBody(), NelvoTextStyle::bodyMedium, body);
    text->setWordWrap(true);
    column->addWidget(text);
    dontShowAgain_ = new QCheckBox(texts.securityDontShowAgain(), body);
    dontShowAgain_->setObjectName(QStringLiteral("securityReminderDontShowAgain"));
    column->addWidget(dontShowAgain_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    later_ = new NelvoButton(texts.securityLater(), NelvoButtonVariant::secondary);
    later_->setObjectName(QStringLiteral("securityReminderLater"));
    setUpNow_ = new NelvoButton(texts.securitySetUpNow(), NelvoButtonVariant::primary);
    setUpNow_->setObjectName(QStringLiteral("securityReminderSetUpNow"));
    setUpNow_->setIcon(nelvoIcon(NelvoIconName::arrowForward));
    setUpNow_->setIconFollowsReadingDirection(true);
    later_->setOnPressed([this] { choose(false); });
    setUpNow_->setOnPressed([this] { choose(true); });
    row->addWidget(later_);
    row->addWidget(setUpNow_);
    column->addLayout(row);
    setPanel(new SecurityPanel(texts.securityReminderTitle(), texts.securityReminderSubtitle(),
                               shellIcon(QStringLiteral("shield")), body),
             760);
}

QStringList SecurityReminderDialog::chipLabels() const {
    QStringList labels;
    // The chips are direct children of chips_ and findChildren follows the order of creation, so
    // the labels come back in the order they were added.
    for (auto* chip : chips_->findChildren<InsightChip*>()) {
        labels.push_back(chip->label());
    }
    return labels;
}

void SecurityReminderDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is taken here and not passed on to the base class, so that it stores the checkbox
    // just as "Later" does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        choose(false);
        return;
    }
    SecurityDialog::keyPressEvent(event);
}

void SecurityReminderDialog::choose(bool openSecurityCenter) {
    // The dialog stays open while the choice is being stored, so a second press or an Escape can
    // still arrive. The first choice wins; without this check a later one could change the answer
    // and start another write.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Set before anything can close the dialog, because the waiting coroutine reads it as soon as
    // the dialog has finished.
    openSecurityCenter_ = openSecurityCenter;
    // The box counts for either button: ticked together with "Set up now", it stores true and
    // still opens the security centre. Unticked, it stores false.
    const bool dismissed = dontShowAgain_->isChecked();
    const auto close = [this] { accept(); };
    // With no live container there is nowhere to store the choice, so the dialog just closes with
    // the answer already recorded.
    if (!container_ || container_->isDisposed()) {
        close();
        return;
    }
    auto controller = container_->notifier(securityControllerProvider);
    // The choice is closed on also when it could not be stored: the reminder then simply comes back.
    startGuarded(
        this, controller->setReminderDismissed(dismissed), close, [close](std::exception_ptr) { close(); },
        "security.reminder_choice");
}

QCoro::Task<SecurityReminderDecision> showSecurityReminderDialog(ProviderContainer* container,
                                                                 QWidget* parent) {
    // The parent may destroy the dialog during the wait; the pointer is then null and the decision
    // keeps its default of false.
    QPointer<SecurityReminderDialog> dialog = new SecurityReminderDialog(container, parent);
    QPointer<QDialog> plain = dialog.data();
    dialog->open();
    auto finishing = qCoro(plain.data(), &QDialog::finished);
    co_await std::move(finishing);
    SecurityReminderDecision decision;
    if (dialog) {
        decision.openSecurityCenter = dialog->openSecurityCenter();
        // Deletion is deferred to the event loop because this code can be resumed from within the
        // dialog's own finished signal.
        dialog->deleteLater();
    }
    co_return decision;
}

}  // namespace nelvo
