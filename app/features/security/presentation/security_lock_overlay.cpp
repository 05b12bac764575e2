#include "features/security/presentation/security_lock_overlay.h"

#include "core/async/start_guarded.h"
#include "core/errors/holds_exception.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/brand_images.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/security/data/security_providers.h"
#include "features/security/presentation/passcode_dots.h"
#include "features/security/presentation/pin_key_input.h"
#include "features/security/presentation/pin_keypad.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_reset.h"
#include "features/security/presentation/security_reset_confirmation.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"
#include "shell/gaussian_blur.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

constexpr int kWordmarkWidth = 120;

QLabel* centredErrorLabel(QWidget* parent) {
    auto* label = NelvoText::label({}, NelvoTextStyle::bodyMedium, parent);
    NelvoText::setTone(label, NelvoTextTone::danger);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Centred between two stretches rather than by alignment: an aligned item is measured for the
// column's full width but laid out at its own, so its wrapped texts and keypad came out taller than
// the room they were given and the keypad's bottom row was cut.
QHBoxLayout* centredRow(QWidget* panel) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(panel, 100);
    row->addStretch(1);
    return row;
}

}  // namespace

QString securityLockoutCountdownText(std::int64_t remainingSeconds) {
    const std::int64_t s = std::clamp<std::int64_t>(remainingSeconds, 0, 9999);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

SecurityLockOverlay::SecurityLockOverlay(ProviderContainer* container, const QImage& beneath, QWidget* parent)
    : QWidget(parent),
      container_(container),
      backdrop_(beneath.isNull() ? QImage()
                                 : gaussianBlurred(beneath, kBlurSigma * beneath.devicePixelRatio())) {
    setObjectName(QStringLiteral("securityLockOverlay"));
    const AppLocalizations& texts = localizationsOf(this);
    countdownTimer_ = new QTimer(this);
    countdownTimer_->setInterval(1000);
    connect(countdownTimer_, &QTimer::timeout, this, [this] {
        if (!isLockedOut()) {
            countdownTimer_->stop();
        }
        render();
    });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget(scroll);
    auto* centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(1);
    scroll->setWidget(page);
    // After setWidget, which turns the fill on: filled, the page hid the blurred window behind it.
    page->setAutoFillBackground(false);
    outer->addWidget(scroll);

    // The unlock panel's body.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    wordmarkSlot_ = new QWidget(body);
    auto* wordmarkRow = new QVBoxLayout(wordmarkSlot_);
    wordmarkRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wordmarkSlot_);

    pinArea_ = new QWidget(body);
    pinArea_->setObjectName(QStringLiteral("SecurityPinKeypad"));
    pinArea_->setFocusPolicy(Qt::StrongFocus);
    pinArea_->installEventFilter(this);
    auto* pinColumn = new QVBoxLayout(pinArea_);
    pinColumn->setContentsMargins(0, 0, 0, 0);
    pinColumn->setSpacing(12);
    dots_ = new PasscodeDots(4, pinArea_);
    pinColumn->addWidget(dots_);
    countdown_ = centredErrorLabel(pinArea_);
    countdown_->setObjectName(QStringLiteral("securityLockoutCountdown"));
    pinColumn->addWidget(countdown_);
    keypad_ = new PinKeypad(pinArea_);
    pinColumn->addWidget(keypad_);
    connect(keypad_, &PinKeypad::digitPressed, this, &SecurityLockOverlay::appendDigit);
    connect(keypad_, &PinKeypad::backspacePressed, this, &SecurityLockOverlay::removeDigit);
    connect(keypad_, &PinKeypad::biometricPressed, this, &SecurityLockOverlay::unlockWithBiometrics);
    column->addWidget(pinArea_);

    passcodeArea_ = new QWidget(body);
    auto* passcodeColumn = new QVBoxLayout(passcodeArea_);
    passcodeColumn->setContentsMargins(0, 0, 0, 0);
    passcodeColumn->setSpacing(12);
    passcode_ = new NelvoInputFrame(passcodeArea_);
    passcode_->setLabel(texts.securityPasscodeLabel());
    passcode_->editor()->setEchoMode(QLineEdit::Password);
    passcode_->editor()->setObjectName(QStringLiteral("securityLockPasscodeField"));
    connect(passcode_->editor(), &QLineEdit::returnPressed, this, &SecurityLockOverlay::submit);
    passcodeColumn->addWidget(passcode_);
    biometricButton_ = new NelvoButton(QString(), NelvoButtonVariant::secondary);
    biometricButton_->setObjectName(QStringLiteral("securityLockBiometricButton"));
    biometricButton_->setIcon(nelvoIcon(NelvoIconName::fingerprint));
    passcodeColumn->addWidget(biometricButton_);
    unlockButton_ = new NelvoButton(texts.securityUnlockAction(), NelvoButtonVariant::primary);
    unlockButton_->setObjectName(QStringLiteral("securityLockUnlockButton"));
    passcodeColumn->addWidget(unlockButton_);
    column->addWidget(passcodeArea_);

    error_ = centredErrorLabel(body);
    error_->setObjectName(QStringLiteral("securityLockError"));
    column->addWidget(error_);
    forgotButton_ = new NelvoButton(texts.securityForgotPinResetDevice(), NelvoButtonVariant::ghost);
    forgotButton_->setObjectName(QStringLiteral("securityForgotPinButton"));
    forgotButton_->setOnPressed([this] { confirmReset(); });
    column->addWidget(forgotButton_);

    unlockPanel_ =
        new SecurityPanel(texts.securityUnlockNelvoPos(), QString(), nelvoIcon(NelvoIconName::lock), body);
    unlockPanel_->setObjectName(QStringLiteral("securityUnlockPanel"));
    unlockPanel_->setMaximumWidth(520);
    centre->addLayout(centredRow(unlockPanel_));

    auto* resetButton = new NelvoButton(texts.securitySignOutAndReset(), NelvoButtonVariant::danger);
    resetButton->setObjectName(QStringLiteral("securityResetButton"));
    resetButton->setOnPressed([this] { reset(); });
    resetPanel_ =
        new SecurityPanel(texts.securityResetLocalSecurityTitle(), texts.securityLocalRecordUnreadable(),
                          nelvoIcon(NelvoIconName::lock), resetButton);
    resetPanel_->setObjectName(QStringLiteral("securityResetPanel"));
    resetPanel_->setMaximumWidth(520);
    centre->addLayout(centredRow(resetPanel_));
    centre->addStretch(1);

    if (container_) {
        container_->listen(securityControllerProvider, this, [this](const auto&) { snapshotChanged(); });
    }
    last_ = snapshot();
    updateWordmark();
    restartCountdown();
    render();
    // After the first frame: the biometric prompt and the focus.
    QTimer::singleShot(0, this, [this] {
        restartCountdown();
        maybePromptBiometrics();
        focusEntry();
    });
    qApp->installEventFilter(this);
}

SecurityLockOverlay::~SecurityLockOverlay() {
    qApp->removeEventFilter(this);
}

SecuritySnapshot SecurityLockOverlay::snapshot() const {
    if (!container_ || container_->isDisposed()) {
        return SecuritySnapshot::defaults();
    }
    const AsyncValue<SecuritySnapshot> value = container_->read(securityControllerProvider);
    if (value.valueOrNull()) {
        return *value.valueOrNull();
    }
    return last_ ? *last_ : SecuritySnapshot::defaults();
}

DateTime SecurityLockOverlay::now() const {
    if (!container_ || container_->isDisposed()) {
        return DateTime::now(SystemClock::shared());
    }
    return DateTime::now(*container_->read(securityClockProvider));
}

QLineEdit* SecurityLockOverlay::passcodeField() const {
    return passcode_->editor();
}

bool SecurityLockOverlay::isLockedOut() const {
    return snapshot().localState.passcode.isLockedOut(now());
}

bool SecurityLockOverlay::isBusy() const {
    return submitting_ || snapshot().isUnlocking;
}

void SecurityLockOverlay::snapshotChanged() {
    const SecuritySnapshot previous = last_ ? *last_ : SecuritySnapshot::defaults();
    const SecuritySnapshot& next = snapshot();
    const bool lockChanged = previous.isLocked != next.isLocked;
    if (lockChanged || previous.localState.passcode.lockedUntil != next.localState.passcode.lockedUntil ||
        previous.localState.passcode.type != next.localState.passcode.type) {
        digits_.clear();
        passcode_->editor()->clear();
        restartCountdown();
    }
    last_ = next;
    render();
    if (lockChanged && next.isLocked) {
        promptedAutomatically_ = false;
        QTimer::singleShot(0, this, [this] { maybePromptBiometrics(); });
    }
}

void SecurityLockOverlay::restartCountdown() {
    countdownTimer_->stop();
    if (isLockedOut()) {
        countdownTimer_->start();
    }
}

void SecurityLockOverlay::maybePromptBiometrics() {
    const SecuritySnapshot& held = snapshot();
    if (promptedAutomatically_ || !held.isLocked || held.hasTriedAutomaticBiometric ||
        !held.hasBiometricsEnabled() || !held.preferences().biometricPromptOnLaunch) {
        return;
    }
    promptedAutomatically_ = true;
    unlockWithBiometrics();
}

void SecurityLockOverlay::unlockWithBiometrics() {
    if (!container_ || isBusy() || !snapshot().hasBiometricsEnabled()) {
        return;
    }
    auto controller = container_->notifier(securityControllerProvider);
    startGuarded<bool>(this, controller->unlockWithBiometrics(), {}, {}, "security.unlock_biometric");
}

void SecurityLockOverlay::appendDigit(const QString& digit) {
    if (isBusy() || isLockedOut() || digit.size() != 1 || !digit.at(0).isDigit()) {
        return;
    }
    const int length = securityPasscodePinLength(snapshot().localState.passcode.type).value_or(4);
    if (digits_.size() >= length) {
        return;
    }
    digits_.append(digit);
    render();
    if (digits_.size() == length) {
        submit();
    }
}

void SecurityLockOverlay::removeDigit() {
    if (digits_.isEmpty()) {
        return;
    }
    digits_.chop(1);
    render();
}

void SecurityLockOverlay::submit() {
    // One check at a time, whichever way it was asked for (a key, the keypad, Enter, the button).
    if (!container_ || isBusy() || isLockedOut()) {
        return;
    }
    const SecuritySnapshot& held = snapshot();
    std::string code;
    if (held.localState.passcode.type == SecurityPasscodeType::alphanumeric) {
        code = passcode_->editor()->text().trimmed().toStdString();
        if (code.empty()) {
            return;
        }
    } else {
        const int length = securityPasscodePinLength(held.localState.passcode.type).value_or(4);
        if (digits_.size() != length) {
            return;
        }
        code = digits_.toStdString();
    }
    const bool pin = held.localState.passcode.type != SecurityPasscodeType::alphanumeric;
    submitting_ = true;
    render();
    auto controller = container_->notifier(securityControllerProvider);
    const auto finished = [this, pin] {
        submitting_ = false;
        if (pin) {
            digits_.clear();
        }
        render();
        focusEntry();
    };
    startGuarded<bool>(
        this, controller->unlockWithPasscode(std::move(code)), [finished](bool) { finished(); },
        [finished](std::exception_ptr) { finished(); }, "security.unlock_passcode");
}

bool SecurityLockOverlay::handleKey(const QKeyEvent& event) {
    const PinKeyInput input = pinKeyInput(event);
    if (input.kind == PinKeyInput::Kind::none || isBusy() || isLockedOut()) {
        return false;
    }
    if (input.kind == PinKeyInput::Kind::digit) {
        appendDigit(QString(input.digit));
    } else {
        removeDigit();
    }
    return true;
}

bool SecurityLockOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pinArea_ && event->type() == QEvent::KeyPress) {
        return handleKey(*static_cast<QKeyEvent*>(event));
    }
    // The PIN takes the keyboard wherever the focus went in this window (a click beside the pad, a
    // field of the page beneath): only a text field of the overlay keeps its own keys.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && pinArea_->isVisible()) {
        auto* target = static_cast<QWidget*>(watched);
        // A key is delivered to the focus widget first, then to its parents: it counts once.
        QWidget* focused = window()->focusWidget();
        const bool firstReceiver = focused ? target == focused : target == window();
        if (firstReceiver && target->window() == window() &&
            !(isAncestorOf(target) && takesTypedText(target))) {
            return handleKey(*static_cast<QKeyEvent*>(event));
        }
    }
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() == Qt::ApplicationActive) {
        QTimer::singleShot(0, this, [this] {
            if (pinArea_->isVisible() && !pinArea_->hasFocus()) {
                pinArea_->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void SecurityLockOverlay::focusEntry() {
    if (pinArea_->isVisible()) {
        pinArea_->setFocus(Qt::OtherFocusReason);
    } else if (passcodeArea_->isVisible()) {
        passcode_->editor()->setFocus(Qt::OtherFocusReason);
    }
}

void SecurityLockOverlay::render() {
    const AppLocalizations& texts = localizationsOf(this);
    const bool unreadable =
        container_ && !container_->isDisposed() &&
        holdsException<SecurityRecordUnreadable>(container_->read(securityControllerProvider).error());
    const SecuritySnapshot& held = snapshot();
    // Until the lock is decided only the backdrop shows.
    const bool decided = container_ && !container_->isDisposed() &&
                         container_->read(securityControllerProvider).hasValue() && held.isLocked;
    resetPanel_->setVisible(unreadable);
    unlockPanel_->setVisible(!unreadable && decided);

    const bool biometrics = held.hasBiometricsEnabled();
    const QString biometricLabel = securityBiometricLabel(texts, held.capability.primaryLabel());
    unlockPanel_->setSubtitle(biometrics ? texts.securityUnlockSubtitle(biometricLabel)
                                         : texts.securityUnlockPasscodeOnlySubtitle());
    const bool alphanumeric = held.localState.passcode.type == SecurityPasscodeType::alphanumeric;
    const bool busy = isBusy();
    const bool lockedOut = isLockedOut();
    pinArea_->setVisible(!alphanumeric);
    passcodeArea_->setVisible(alphanumeric);

    const int length = securityPasscodePinLength(held.localState.passcode.type).value_or(4);
    dots_->setLength(length);
    dots_->setFilled(int(digits_.size()));
    keypad_->setBiometricAvailable(biometrics);
    keypad_->setEnabled(!lockedOut && !busy);
    if (lockedOut) {
        const auto remaining = held.localState.passcode.remainingLockout(now());
        const std::int64_t seconds =
            remaining ? std::chrono::duration_cast<std::chrono::seconds>(*remaining).count() : 0;
        countdown_->setText(texts.securityTooManyAttempts(securityLockoutCountdownText(seconds)));
    }
    countdown_->setVisible(lockedOut);

    biometricButton_->setText(texts.securityUseBiometric(biometricLabel));
    biometricButton_->setVisible(biometrics);
    if (busy) {
        biometricButton_->setOnPressed({});
        unlockButton_->setOnPressed({});
    } else {
        biometricButton_->setOnPressed([this] { unlockWithBiometrics(); });
        unlockButton_->setOnPressed([this] { submit(); });
    }
    unlockButton_->setText(busy ? texts.securityUnlocking() : texts.securityUnlockAction());

    const QString errorText =
        held.unlockError ? securityUnlockErrorText(texts, *held.unlockError) : QString();
    error_->setText(errorText);
    error_->setVisible(!errorText.isEmpty());
}

void SecurityLockOverlay::confirmReset() {
    if (resetting_) {
        return;
    }
    QPointer<SecurityLockOverlay> guard(this);
    startGuarded<bool>(this, confirmSecurityReset(this), [guard](bool confirmed) {
        if (guard && confirmed) {
            guard->reset();
        }
    });
}

void SecurityLockOverlay::reset() {
    if (!container_ || resetting_) {
        return;
    }
    resetting_ = true;
    // The overlay stays until the sign-out is done; the shell removes it then.
    startGuarded(
        this, signOutAndResetLocalSecurity(container_), [this] { resetting_ = false; },
        [this](std::exception_ptr) { resetting_ = false; }, "security.reset");
}

void SecurityLockOverlay::updateWordmark() {
    const LocaleController* locale = LocaleController::nearest(this);
    const QString language = locale ? locale->languageCode() : QStringLiteral("en");
    if (wordmark_ && language == wordmarkLanguage_) {
        return;
    }
    wordmarkLanguage_ = language;
    delete wordmark_;
    wordmark_ = BrandWordmark::withWidth(language, kWordmarkWidth, wordmarkSlot_);
    wordmark_->setObjectName(QStringLiteral("securityLockWordmark"));
    static_cast<QVBoxLayout*>(wordmarkSlot_->layout())->addWidget(wordmark_, 0, Qt::AlignHCenter);
}

void SecurityLockOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    if (!backdrop_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(rect()), backdrop_);
    } else {
        p.fillRect(rect(), toQColor(NelvoTheme::current().tokens.background));
    }
    p.fillRect(rect(), toQColor(withOpacity(nelvo_colors::kBlack, kScrimOpacity)));
}

void SecurityLockOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed in its window only now: its localisation scope may differ from the one at creation.
    updateWordmark();
    render();
}

void SecurityLockOverlay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateWordmark();
        render();
    }
}

}  // namespace nelvo
