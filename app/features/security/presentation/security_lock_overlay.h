#pragma once

#include "features/security/domain/security_snapshot.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QKeyEvent;
class QTimer;

namespace nelvo {

class BrandWordmark;
class NelvoButton;
class NelvoInputFrame;
class PasscodeDots;
class PinKeypad;
class ProviderContainer;
class SecurityPanel;

// The minutes and seconds of a lockout's countdown, "01:45", clamped to 0..9999 seconds.
QString securityLockoutCountdownText(std::int64_t remainingSeconds);

// The lock screen over the signed-in application: the screen beneath blurred and dimmed, and in
// the middle the PIN pad (or the passcode field), biometric unlock when it is on, the lockout's
// countdown, and the reset for a user who forgot the code. While the user's lock is not decided it
// shows only the backdrop; when the lock record cannot be read it offers only the reset. It never
// removes itself: the shell does when the lock says unlocked or the user has signed out.
class SecurityLockOverlay final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kBlurSigma = 18;
    static constexpr double kScrimOpacity = 0.55;

    // `beneath`: a picture of what the overlay covers; may be null.
    SecurityLockOverlay(ProviderContainer* container, const QImage& beneath, QWidget* parent = nullptr);
    ~SecurityLockOverlay() override;

    SecurityPanel* unlockPanel() const { return unlockPanel_; }
    SecurityPanel* resetPanel() const { return resetPanel_; }
    PinKeypad* keypad() const { return keypad_; }
    PasscodeDots* dots() const { return dots_; }
    QWidget* pinArea() const { return pinArea_; }
    QLineEdit* passcodeField() const;
    QLabel* countdownLabel() const { return countdown_; }
    QLabel* errorLabel() const { return error_; }
    NelvoButton* biometricButton() const { return biometricButton_; }
    NelvoButton* unlockButton() const { return unlockButton_; }
    NelvoButton* forgotButton() const { return forgotButton_; }
    const QString& pinDigits() const { return digits_; }

    void appendDigit(const QString& digit);
    void removeDigit();
    void submit();
    // A key from the keyboard; true when the PIN pad took it.
    bool handleKey(const QKeyEvent& event);
    // Asks to confirm, then signs out and clears the local PIN.
    void confirmReset();
    // The reset itself, without asking.
    void reset();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SecuritySnapshot snapshot() const;
    DateTime now() const;
    bool isLockedOut() const;
    bool isBusy() const;
    void snapshotChanged();
    void render();
    void restartCountdown();
    void maybePromptBiometrics();
    void unlockWithBiometrics();
    void focusEntry();
    void updateWordmark();

    ProviderContainer* container_;
    QImage backdrop_;
    std::optional<SecuritySnapshot> last_;
    QString digits_;
    bool submitting_ = false;
    bool resetting_ = false;
    bool promptedAutomatically_ = false;
    QTimer* countdownTimer_;

    SecurityPanel* unlockPanel_ = nullptr;
    SecurityPanel* resetPanel_ = nullptr;
    QWidget* wordmarkSlot_ = nullptr;
    BrandWordmark* wordmark_ = nullptr;
    QString wordmarkLanguage_;
    QWidget* pinArea_ = nullptr;
    PasscodeDots* dots_ = nullptr;
    QLabel* countdown_ = nullptr;
    PinKeypad* keypad_ = nullptr;
    QWidget* passcodeArea_ = nullptr;
    NelvoInputFrame* passcode_ = nullptr;
    NelvoButton* biometricButton_ = nullptr;
    NelvoButton* unlockButton_ = nullptr;
    QLabel* error_ = nullptr;
    NelvoButton* forgotButton_ = nullptr;
};

}  // namespace nelvo
