/*
 * Decides whether a sensitive action needs the user's approval and, if so, asks for it in a
 * dialog. showSecurityActionApprovalDialog() waits for the signed-in user's loaded record, answers
 * at once when nothing is to verify or the record is unavailable, and otherwise runs the dialog
 * and reports whether it was accepted. Inside, checkPasscode() and checkBiometric() share one
 * path: set busy, let the security controller verify, then accept() or failed(). render() derives
 * the buttons from busy_ and the controller's current snapshot.
 */
#include "features/security/presentation/security_action_approval_dialog.h"

#include "core/async/start_guarded.h"
#include "core/errors/holds_exception.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/auth/auth.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("SecurityActionApproval");
    return instance;
}

// Reads whatever the controller holds right now, without waiting, and falls back to the defaults.
// That suits labels and error texts; whether approval is needed must be judged on loadedSnapshot()
// instead.
SecuritySnapshot heldSnapshot(ProviderContainer* container) {
    return container ? securitySnapshotOrDefault(container->read(securityControllerProvider))
                     : SecuritySnapshot::defaults();
}

// Pass a loaded record only: the default one says nothing about what the user has set, and a false
// here lets the action through unasked.
bool approvalNeeded(const SecuritySnapshot& snapshot) {
    return snapshot.preferences().requireUnlockForSensitiveActions && snapshot.hasPasscode();
}

// The signed-in user's own lock record as loaded, never the stand-in of a load still running, a
// failed one, or the signed-out snapshot of a sign-in still being restored.
QCoro::Task<std::optional<SecuritySnapshot>> loadedSnapshot(ProviderContainer* container) {
    try {
        auto restoring = container->future(authControllerProvider);
        // The session is awaited first because its user id is what the lock record is compared
        // with below.
        const std::optional<AppSession> session = co_await std::move(restoring);
        if (!session) {
            co_return std::nullopt;
        }
        const std::string userId = session->user.id;
        const AsyncValue<SecuritySnapshot> value = container->read(securityControllerProvider);
        // The held value is used at once only if it is settled, readable and this user's. Other
        // errors beside a value are tolerated. After a switch from user A to user B, a snapshot
        // still carrying A's id fails the last test and the code waits for the load instead.
        if (value.valueOrNull() && !value.isLoading() &&
            !holdsException<SecurityRecordUnreadable>(value.error()) &&
            value.valueOrNull()->userId == userId) {
            co_return *value.valueOrNull();
        }
        auto loading = container->future(securityControllerProvider);
        SecuritySnapshot loaded = co_await std::move(loading);
        // Even a finished load may belong to someone else or to nobody, for instance if the user
        // changed during the wait; such a record must not decide.
        if (loaded.userId != userId) {
            co_return std::nullopt;
        }
        co_return loaded;
    } catch (const std::exception& e) {
        // A failure of either wait ends here and becomes an empty result, which the caller turns
        // into a refusal.
        logger().warning("security.approval_record_unavailable", nullptr, e.what());
    }
    co_return std::nullopt;
}

}  // namespace

SecurityActionApprovalDialog::SecurityActionApprovalDialog(ProviderContainer* container, const QString& title,
                                                           const QString& message, QWidget* parent)
    : SecurityDialog(parent, true), container_(container), title_(title) {
    setObjectName(QStringLiteral("securityActionApprovalDialog"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    code_ = new NelvoInputFrame(body);
    code_->setLabel(texts.securityPinOrPasscodeLabel());
    code_->editor()->setEchoMode(QLineEdit::Password);
    code_->editor()->setObjectName(QStringLiteral("securityApprovalCodeField"));
    connect(code_->editor(), &QLineEdit::returnPressed, this, &SecurityActionApprovalDialog::checkPasscode);
    column->addWidget(code_);
    error_ = NelvoText::label({}, NelvoTextStyle::bodyMedium, body);
    error_->setObjectName(QStringLiteral("securityApprovalError"));
    NelvoText::setTone(error_, NelvoTextTone::danger);
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);
    auto* buttons = new QWidget(body);
    // As wide as the panel, rows against its end: a row placed beside a stretch got only its
    // widest button's minimum width, and every label came out as "...".
    auto* row = new WrapLayout(buttons, 8, 8);
    row->setEndAligned(true);
    // Created without a label because render() sets it from the biometric kind in the snapshot.
    biometric_ = new NelvoButton(QString(), NelvoButtonVariant::secondary);
    biometric_->setObjectName(QStringLiteral("securityApprovalBiometric"));
    biometric_->setIcon(nelvoIcon(NelvoIconName::fingerprint));
    cancel_ = new NelvoButton(texts.commonCancel(), NelvoButtonVariant::ghost);
    cancel_->setObjectName(QStringLiteral("securityApprovalCancel"));
    continue_ = new NelvoButton(texts.securityContinue(), NelvoButtonVariant::primary);
    continue_->setObjectName(QStringLiteral("securityApprovalContinue"));
    row->addWidget(biometric_);
    row->addWidget(cancel_);
    row->addWidget(continue_);
    column->addWidget(buttons);
    setPanel(new SecurityPanel(title, message, shellIcon(QStringLiteral("shield")), body), 460);
    if (container_) {
        // Snapshot changes while the dialog is open redraw the buttons, so the biometric one
        // appears or goes with the capability and preference. render() touches all three buttons,
        // so this and the first call below come after they are built.
        container_->listen(securityControllerProvider, this, [this](const auto&) { render(); });
    }
    render();
    code_->editor()->setFocus(Qt::OtherFocusReason);
}

QLineEdit* SecurityActionApprovalDialog::codeField() const {
    return code_->editor();
}

QString SecurityActionApprovalDialog::errorText() const {
    // isVisibleTo() tells whether the label would show along with the dialog, so the text can be
    // read even while the dialog itself is not on screen.
    return error_->isVisibleTo(this) ? error_->text() : QString();
}

void SecurityActionApprovalDialog::render() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = heldSnapshot(container_);
    biometric_->setVisible(held.hasBiometricsEnabled());
    biometric_->setText(
        texts.securityUseBiometric(securityBiometricLabel(texts, held.capability.primaryLabel())));
    if (busy_) {
        // While a check runs all three buttons lose their handlers, Cancel included, until
        // failed() restores them through setBusy(false) or the dialog is accepted.
        biometric_->setOnPressed({});
        cancel_->setOnPressed({});
        continue_->setOnPressed({});
    } else {
        biometric_->setOnPressed([this] { checkBiometric(); });
        cancel_->setOnPressed([this] { reject(); });
        continue_->setOnPressed([this] { checkPasscode(); });
    }
    continue_->setText(busy_ ? texts.securityVerifying() : texts.securityContinue());
}

void SecurityActionApprovalDialog::setBusy(bool busy) {
    busy_ = busy;
    render();
}

// Shared end of a refused and a broken check. The snapshot is read afresh here, so an unlock error
// the controller has recorded, with its remaining attempts or lockout, takes precedence over the
// general fallback text.
void SecurityActionApprovalDialog::failed(const QString& fallback) {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = heldSnapshot(container_);
    error_->setText(held.unlockError ? securityUnlockErrorText(texts, *held.unlockError) : fallback);
    error_->show();
    setBusy(false);
}

void SecurityActionApprovalDialog::checkPasscode() {
    // One check at a time, from Enter or the button alike.
    if (busy_ || !container_) {
        return;
    }
    const AppLocalizations& texts = localizationsOf(this);
    // Surrounding blanks are dropped, so " 1234 " is checked as "1234", and blanks alone count as
    // no entry.
    const std::string code = codeField()->text().trimmed().toStdString();
    if (code.empty()) {
        error_->setText(texts.securityEnterCurrentPasscode());
        error_->show();
        // Returning before setBusy(true) leaves the buttons usable, and an empty entry never
        // reaches the controller.
        return;
    }
    error_->hide();
    setBusy(true);
    auto controller = container_->notifier(securityControllerProvider);
    // Fetched now and captured by value, because the callbacks run after this function and its
    // local references are gone.
    const QString fallback = texts.securityUnableToVerifyCode();
    startGuarded<bool>(
        this, controller->verifySensitivePasscode(code),
        [this, fallback](bool verified) {
            if (verified) {
                accept();
            } else {
                failed(fallback);
            }
        },
        [this, fallback](std::exception_ptr) { failed(fallback); }, "security.approval_passcode");
}

// Runs the same sequence as checkPasscode() but needs no typed input; the code field is neither
// read nor changed. Both methods test busy_, so a passcode check and a biometric one cannot
// overlap.
void SecurityActionApprovalDialog::checkBiometric() {
    if (busy_ || !container_) {
        return;
    }
    error_->hide();
    setBusy(true);
    auto controller = container_->notifier(securityControllerProvider);
    const QString fallback = localizationsOf(this).securityErrorBiometricIncomplete();
    startGuarded<bool>(
        this, controller->confirmSensitiveBiometric(title_.toStdString()),
        [this, fallback](bool verified) {
            if (verified) {
                accept();
            } else {
                failed(fallback);
            }
        },
        [this, fallback](std::exception_ptr) { failed(fallback); }, "security.approval_biometric");
}

// Title and message are taken by value because the coroutine suspends before using them, when a
// caller's strings may no longer exist.
QCoro::Task<bool> showSecurityActionApprovalDialog(ProviderContainer* container, QWidget* parent,
                                                   QString title, QString message) {
    if (!container || container->isDisposed()) {
        co_return false;
    }
    // The parent may be destroyed while the record loads; the guard then turns null, whereas the
    // plain pointer would dangle.
    QPointer<QWidget> guard(parent);
    auto loading = loadedSnapshot(container);
    const std::optional<SecuritySnapshot> loaded = co_await std::move(loading);
    if (!loaded) {
        // An unknown record refuses the action. This has to come before approvalNeeded(), so that
        // "could not tell" is not taken for "nothing to verify".
        co_return false;
    }
    if (!approvalNeeded(*loaded)) {
        co_return true;
    }
    // A null parent from the start is allowed; only one that existed and has gone means there is
    // no window left to ask in.
    if (parent && !guard) {
        co_return false;
    }
    QPointer<QDialog> dialog = new SecurityActionApprovalDialog(container, title, message, parent);
    auto running = runSecurityDialog(dialog);
    const int result = co_await std::move(running);
    // Any result other than Accepted, such as the rejection from Cancel, counts as not verified.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
