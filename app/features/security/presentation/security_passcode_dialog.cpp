/*
 * Lets the user create, change or remove the local unlock code, either on a PIN pad or in text
 * fields. Digits from the pad and the keyboard meet in pushDigit, which feeds flow_ and submits by
 * itself when the flow says it is complete; the text fields wait for the save button and
 * submitPasscode. Both routes end in save, which awaits the controller and then closes the dialog
 * or shows why the code was refused. flow_, error_ and busy_ are the shared state, and render
 * redraws the controls from them, so a method that changes one must see that render runs.
 */
#include "features/security/presentation/security_passcode_dialog.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/notifications/notifications.h"
#include "features/security/presentation/passcode_dots.h"
#include "features/security/presentation/pin_key_input.h"
#include "features/security/presentation/pin_keypad.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_texts.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The order is shared with typeLabels and typeButtons_, which are matched to it by index; a new
// type has to be added to all of them in the same place.
constexpr std::array<SecurityPasscodeType, 3> kTypes{SecurityPasscodeType::pin4, SecurityPasscodeType::pin6,
                                                     SecurityPasscodeType::alphanumeric};

// Changing or removing starts on the type already configured, because the current code has to be
// entered in that form. With no code set the answer is pin4, as `none` has no button to show as
// chosen.
SecurityPasscodeType startingType(ProviderContainer* container, SecurityPasscodeDialogMode mode) {
    if (mode == SecurityPasscodeDialogMode::create || !container) {
        return SecurityPasscodeType::pin4;
    }
    const SecurityPasscodeType configured =
        securitySnapshotOrDefault(container->read(securityControllerProvider)).localState.passcode.type;
    return configured == SecurityPasscodeType::none ? SecurityPasscodeType::pin4 : configured;
}

NelvoInputFrame* passcodeField(const QString& label, const QString& name, QWidget* parent) {
    auto* field = new NelvoInputFrame(parent);
    field->setLabel(label);
    field->editor()->setEchoMode(QLineEdit::Password);
    field->editor()->setObjectName(name);
    return field;
}

QString promptText(const AppLocalizations& texts, SecurityPasscodeEntryFlow::Prompt prompt) {
    using Prompt = SecurityPasscodeEntryFlow::Prompt;
    switch (prompt) {
        case Prompt::enterNew4DigitPin:
            return texts.securityEnterNew4DigitPin();
        case Prompt::enterNew6DigitPin:
            return texts.securityEnterNew6DigitPin();
        case Prompt::confirmNewPin:
            return texts.securityConfirmNewPin();
        case Prompt::enterCurrentPin:
            return texts.securityEnterCurrentPin();
        case Prompt::enterNewPin:
            // Leaves the switch for the general wording below, which also serves as the return the
            // function needs after its last case.
            break;
    }
    return texts.securityEnterNewPin();
}

}  // namespace

SecurityPasscodeDialog::SecurityPasscodeDialog(ProviderContainer* container, SecurityPasscodeDialogMode mode,
                                               QWidget* parent)
    : SecurityDialog(parent, mode == SecurityPasscodeDialogMode::create),
      container_(container),
      flow_(mode, startingType(container, mode)) {
    setObjectName(QStringLiteral("securityPasscodeDialog"));
    new ShortcutSuspension(container_, this);
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    typeRow_ = new QWidget(body);
    auto* types = new QHBoxLayout(typeRow_);
    types->setContentsMargins(0, 0, 0, 0);
    types->setSpacing(6);
    const std::array<QString, 3> typeLabels{texts.securityPin4Label(), texts.securityPin6Label(),
                                            texts.securityPasscodeLabel()};
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        auto* button = new NelvoButton(typeLabels[i], NelvoButtonVariant::secondary, NelvoButtonSize::sm);
        button->setObjectName(QStringLiteral("securityPasscodeType%1").arg(int(i)));
        types->addWidget(button);
        typeButtons_[i] = button;
    }
    // Removing only asks for the existing code, so there is no type to choose; selectType refuses
    // the mode as well.
    typeRow_->setVisible(mode != SecurityPasscodeDialogMode::remove);
    column->addWidget(typeRow_);

    forms_ = new QStackedWidget(body);
    pinArea_ = new QWidget(forms_);
    pinArea_->setObjectName(QStringLiteral("SecurityPasscodeDialogKeypad"));
    // A plain widget takes no keyboard focus by default. With it the area receives the key presses
    // that the event filter turns into digits.
    pinArea_->setFocusPolicy(Qt::StrongFocus);
    pinArea_->installEventFilter(this);
    auto* pinColumn = new QVBoxLayout(pinArea_);
    pinColumn->setContentsMargins(0, 0, 0, 0);
    pinColumn->setSpacing(12);
    prompt_ = NelvoText::label({}, NelvoTextStyle::titleMedium, pinArea_);
    prompt_->setObjectName(QStringLiteral("securityPasscodePrompt"));
    QFont bold = prompt_->font();
    bold.setWeight(QFont::Bold);
    prompt_->setFont(bold);
    prompt_->setAlignment(Qt::AlignCenter);
    pinColumn->addWidget(prompt_);
    dots_ = new PasscodeDots(flow_.pinLength(), pinArea_);
    pinColumn->addWidget(dots_);
    keypad_ = new PinKeypad(pinArea_);
    pinColumn->addWidget(keypad_);
    connect(keypad_, &PinKeypad::digitPressed, this, &SecurityPasscodeDialog::pushDigit);
    connect(keypad_, &PinKeypad::backspacePressed, this, &SecurityPasscodeDialog::backspace);
    forms_->addWidget(pinArea_);

    passcodeArea_ = new QWidget(forms_);
    auto* fields = new QVBoxLayout(passcodeArea_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(10);
    current_ = passcodeField(texts.securityCurrentPasscodeLabel(), QStringLiteral("securityCurrentPasscode"),
                             passcodeArea_);
    next_ =
        passcodeField(texts.securityNewPasscodeLabel(), QStringLiteral("securityNewPasscode"), passcodeArea_);
    confirm_ = passcodeField(texts.securityConfirmPasscodeLabel(), QStringLiteral("securityConfirmPasscode"),
                             passcodeArea_);
    hint_ =
        NelvoText::label(texts.securityAlphanumericPasscodeHint(), NelvoTextStyle::bodySmall, passcodeArea_);
    NelvoText::setTone(hint_, NelvoTextTone::muted);
    hint_->setWordWrap(true);
    // Creating has no current code to ask for, and removing has no new one, so only a change shows
    // all three fields.
    current_->setVisible(mode != SecurityPasscodeDialogMode::create);
    next_->setVisible(mode != SecurityPasscodeDialogMode::remove);
    confirm_->setVisible(mode != SecurityPasscodeDialogMode::remove);
    hint_->setVisible(mode != SecurityPasscodeDialogMode::remove);
    fields->addWidget(current_);
    fields->addWidget(next_);
    fields->addWidget(confirm_);
    fields->addWidget(hint_);
    forms_->addWidget(passcodeArea_);
    column->addWidget(forms_);

    errorLabel_ = NelvoText::label({}, NelvoTextStyle::bodyMedium, body);
    errorLabel_->setObjectName(QStringLiteral("securityPasscodeError"));
    NelvoText::setTone(errorLabel_, NelvoTextTone::danger);
    errorLabel_->setWordWrap(true);
    column->addWidget(errorLabel_);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel_ = new NelvoButton(texts.commonCancel(), NelvoButtonVariant::ghost);
    cancel_->setObjectName(QStringLiteral("securityPasscodeCancel"));
    // The caption is left empty because render sets it, depending on busy_ and the mode.
    save_ = new NelvoButton(QString(), NelvoButtonVariant::primary);
    save_->setObjectName(QStringLiteral("securityPasscodeSave"));
    row->addWidget(cancel_);
    row->addWidget(save_);
    column->addLayout(row);

    QString title;
    QString subtitle;
    switch (mode) {
        case SecurityPasscodeDialogMode::create:
            title = texts.securitySetUpPasscodeTitle();
            subtitle = texts.securitySetUpPasscodeSubtitle();
            break;
        case SecurityPasscodeDialogMode::change:
            title = texts.securityChangePasscodeTitle();
            subtitle = texts.securityChangePasscodeSubtitle();
            break;
        case SecurityPasscodeDialogMode::remove:
            title = texts.securityRemovePasscodeTitle();
            subtitle = texts.securityRemovePasscodeSubtitle();
            break;
    }
    setPanel(new SecurityPanel(title, subtitle, nelvoIcon(NelvoIconName::lock), body), 560);
    // Must come last, as render touches every control made above.
    render();
}

// Gives null for a type without a button, such as `none`.
NelvoButton* SecurityPasscodeDialog::typeButton(SecurityPasscodeType type) const {
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        if (kTypes[i] == type) {
            return typeButtons_[i];
        }
    }
    return nullptr;
}

QLineEdit* SecurityPasscodeDialog::currentField() const {
    return current_->editor();
}
QLineEdit* SecurityPasscodeDialog::newField() const {
    return next_->editor();
}
QLineEdit* SecurityPasscodeDialog::confirmField() const {
    return confirm_->editor();
}

QString SecurityPasscodeDialog::errorText() const {
    return error_;
}

// Renders at once, for callers that stop right after reporting the error; those that go on to
// render anyway set error_ directly.
void SecurityPasscodeDialog::setError(const QString& error) {
    error_ = error;
    render();
}

void SecurityPasscodeDialog::render() {
    const AppLocalizations& texts = localizationsOf(this);
    const bool alphanumeric = flow_.type() == SecurityPasscodeType::alphanumeric;
    for (std::size_t i = 0; i < kTypes.size(); ++i) {
        NelvoButton* button = typeButtons_[i];
        const SecurityPasscodeType type = kTypes[i];
        button->setVariant(type == flow_.type() ? NelvoButtonVariant::primary
                                                : NelvoButtonVariant::secondary);
        // While a save runs, the buttons lose their handlers and the keypad is disabled, so
        // neither the codes nor the type can change under it. The render after the save puts them
        // back.
        if (busy_) {
            button->setOnPressed({});
        } else {
            button->setOnPressed([this, type] { selectType(type); });
        }
    }
    forms_->setCurrentWidget(alphanumeric ? passcodeArea_ : pinArea_);
    prompt_->setText(promptText(texts, flow_.prompt()));
    dots_->setLength(flow_.pinLength());
    dots_->setFilled(flow_.filled());
    keypad_->setEnabled(!busy_);
    errorLabel_->setText(error_);
    errorLabel_->setVisible(!error_.isEmpty());
    if (busy_) {
        cancel_->setOnPressed({});
        save_->setOnPressed({});
    } else {
        cancel_->setOnPressed([this] { reject(); });
        save_->setOnPressed([this] { submitPasscode(); });
    }
    // A PIN is sent with its last digit and needs no save button.
    save_->setVisible(alphanumeric);
    save_->setText(busy_                                          ? texts.commonSaving()
                   : mode() == SecurityPasscodeDialogMode::remove ? texts.securityRemove()
                                                                  : texts.commonSave());
    // Clicking a type button or a key can move the focus away; taking it back keeps the keyboard
    // feeding the PIN pad. Before the dialog is on screen this is skipped, so the render in the
    // constructor moves no focus.
    if (!alphanumeric && isVisible() && !pinArea_->hasFocus()) {
        pinArea_->setFocus(Qt::OtherFocusReason);
    }
}

void SecurityPasscodeDialog::selectType(SecurityPasscodeType type) {
    if (busy_ || mode() == SecurityPasscodeDialogMode::remove) {
        return;
    }
    flow_.selectType(type);
    error_.clear();
    render();
    // The focus is set after render, once the page with the fields is the current one. It goes to
    // the first field shown: the new code when creating, the current one when changing.
    if (type == SecurityPasscodeType::alphanumeric) {
        (mode() == SecurityPasscodeDialogMode::create ? newField() : currentField())
            ->setFocus(Qt::OtherFocusReason);
    }
}

void SecurityPasscodeDialog::pushDigit(const QString& digit) {
    // Requires exactly one character, since at(0) below is not valid on an empty string.
    if (busy_ || digit.size() != 1) {
        return;
    }
    // A message from the last attempt stays until the next key and is then dropped, unless this
    // very digit causes a new mismatch.
    error_.clear();
    const auto outcome = flow_.pushDigit(char(digit.at(0).toLatin1()));
    if (outcome == SecurityPasscodeEntryFlow::Outcome::mismatch) {
        error_ = localizationsOf(this).securityConfirmationPinMismatch();
    }
    // The flow's new state is drawn before the submit, which renders again as busy.
    render();
    if (outcome == SecurityPasscodeEntryFlow::Outcome::submit) {
        submitPin();
    }
}

void SecurityPasscodeDialog::backspace() {
    if (busy_) {
        return;
    }
    error_.clear();
    flow_.backspace();
    render();
}

bool SecurityPasscodeDialog::handleKey(const QKeyEvent& event) {
    const PinKeyInput input = pinKeyInput(event);
    // False hands the key back to the caller, so Escape, for instance, can still reach the base
    // dialog when the pad has no use for it.
    if (input.kind == PinKeyInput::Kind::none || busy_) {
        return false;
    }
    if (input.kind == PinKeyInput::Kind::digit) {
        pushDigit(QString(input.digit));
    } else {
        backspace();
    }
    return true;
}

void SecurityPasscodeDialog::keyPressEvent(QKeyEvent* event) {
    // Catches digits while the focus is on another control of the dialog, such as a type button.
    // The visibility test keeps it out of the way when the text fields are showing.
    if (pinArea_->isVisible() && handleKey(*event)) {
        event->accept();
        return;
    }
    SecurityDialog::keyPressEvent(event);
}

bool SecurityPasscodeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pinArea_ && event->type() == QEvent::KeyPress) {
        // True stops the event here, so a digit taken by the filter does not travel on to
        // keyPressEvent and count twice.
        return handleKey(*static_cast<QKeyEvent*>(event));
    }
    return SecurityDialog::eventFilter(watched, event);
}

void SecurityPasscodeDialog::submitPin() {
    // Called once the flow reports submit, so the codes it holds are complete. For a removal save
    // uses only the current one.
    save(flow_.currentCode(), flow_.newPin(), flow_.type(), true);
}

void SecurityPasscodeDialog::submitPasscode() {
    if (busy_) {
        return;
    }
    const AppLocalizations& texts = localizationsOf(this);
    // Spaces at either end are dropped before comparing and measuring, so "  abc  " counts as
    // three characters. The current code is not checked here; whether it is right is for the
    // controller to say.
    const QString current = currentField()->text().trimmed();
    const QString next = newField()->text().trimmed();
    const QString confirmation = confirmField()->text().trimmed();
    if (mode() != SecurityPasscodeDialogMode::remove) {
        // A mismatch is reported before a short code: "abc" against "abd" gets the mismatch
        // message, while "abc" twice gets the one about length.
        if (next != confirmation) {
            setError(texts.securityConfirmationPasscodeMismatch());
            return;
        }
        if (next.size() < kMinimumPasscodeLength) {
            setError(texts.securityUseAtLeast6CharactersForAnAlphanumericPasscode());
            return;
        }
    }
    error_.clear();
    save(current.toStdString(), next.toStdString(), SecurityPasscodeType::alphanumeric, false);
}

// Whether the code is a PIN matters only when creating; the other two modes have one message each.
QString SecurityPasscodeDialog::successMessage(bool pin) const {
    const AppLocalizations& texts = localizationsOf(this);
    switch (mode()) {
        case SecurityPasscodeDialogMode::remove:
            return texts.securityLocalUnlockRemovedMessage();
        case SecurityPasscodeDialogMode::change:
            return texts.securityUnlockCodeChangedMessage();
        case SecurityPasscodeDialogMode::create:
            break;
    }
    return pin ? texts.securityLocalUnlockActiveMessage() : texts.securityAccountProtectionSaved();
}

void SecurityPasscodeDialog::save(std::string current, std::string next, SecurityPasscodeType type,
                                  bool pin) {
    // Without a container nothing is sent and the dialog stays as it is.
    if (busy_ || !container_) {
        return;
    }
    // Set before the task is started, so a second press or key finds the dialog busy and cannot
    // send the codes again.
    busy_ = true;
    render();
    auto controller = container_->notifier(securityControllerProvider);
    // The lambda captures nothing and takes all it needs as parameters. The closure is a temporary
    // that is gone after this statement, while parameters are kept in the coroutine's frame until
    // it ends; captures would dangle after the first suspension. The shared pointer keeps the
    // controller alive for as long.
    QCoro::Task<bool> saving = [](std::shared_ptr<SecurityController> c, SecurityPasscodeDialogMode mode,
                                  std::string currentCode, std::string nextCode,
                                  SecurityPasscodeType nextType) -> QCoro::Task<bool> {
        if (mode == SecurityPasscodeDialogMode::create) {
            auto creating = c->createPasscode(std::move(nextCode), nextType);
            co_await std::move(creating);
            // Creating gives no verdict: finishing without an exception counts as saved. Changing
            // and removing return the controller's own yes or no.
            co_return true;
        }
        if (mode == SecurityPasscodeDialogMode::change) {
            auto changing = c->changePasscode(std::move(currentCode), std::move(nextCode), nextType);
            co_return co_await std::move(changing);
        }
        auto removing = c->removePasscode(std::move(currentCode));
        co_return co_await std::move(removing);
    }(controller, mode(), std::move(current), std::move(next), type);
    // The texts are fetched up front, so that showing the notification needs nothing from the
    // dialog once accept has closed it.
    const QString title = localizationsOf(this).securityUpdatedTitle();
    const QString message = successMessage(pin);
    auto reportError = centralErrorHandler(container_);
    startGuarded<bool>(
        this, std::move(saving),
        [this, pin, title, message](bool saved) {
            // Cleared before anything else, because render would otherwise leave the controls
            // without handlers.
            busy_ = false;
            if (saved) {
                accept();
                NotificationService::showSuccess(title, message);
                return;
            }
            const AppLocalizations& texts = localizationsOf(this);
            // A plain false carries no reason, so the snapshot is read again for the unlock error
            // it may now hold; without one a general message is shown.
            const SecuritySnapshot held =
                securitySnapshotOrDefault(container_->read(securityControllerProvider));
            error_ = held.unlockError ? securityUnlockErrorText(texts, *held.unlockError)
                                      : texts.securityUnableToVerifyCurrentCode();
            // Only the PIN route keeps its codes in flow_, which must hear of the refusal; text
            // fields keep what was typed, ready to be corrected.
            if (pin) {
                flow_.refused();
            }
            render();
        },
        [this, reportError](std::exception_ptr error) {
            // An exception goes to the central handler instead of the error line, and the dialog
            // stays open and usable for another try.
            busy_ = false;
            render();
            reportError(error);
        },
        "security.passcode_save");
}

// Completes when the dialog has finished and returns no result; a caller learns of a new code from
// the controller's snapshot.
QCoro::Task<void> showSecurityPasscodeDialog(ProviderContainer* container, QWidget* parent,
                                             SecurityPasscodeDialogMode mode) {
    QPointer<QDialog> dialog = new SecurityPasscodeDialog(container, mode, parent);
    auto running = runSecurityDialog(dialog);
    co_await std::move(running);
}

}  // namespace nelvo
