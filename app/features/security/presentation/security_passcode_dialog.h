#pragma once

#include "features/security/domain/security_passcode_entry_flow.h"
#include "features/security/presentation/security_dialog.h"

#include <QCoroTask>

#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace nelvo {

class NelvoButton;
class NelvoInputFrame;
class PasscodeDots;
class PinKeypad;
class ProviderContainer;

// Where the user sets up, changes or removes this device's unlock code: a 4- or 6-digit PIN on the
// keypad (or the keyboard), submitted by its last digit, or an alphanumeric passcode in text
// fields with a save button. The code goes to the security controller only; it closes itself
// after a successful save, and otherwise keeps what was typed where it says so.
class SecurityPasscodeDialog final : public SecurityDialog {
    Q_OBJECT

public:
    static constexpr int kMinimumPasscodeLength = 6;

    SecurityPasscodeDialog(ProviderContainer* container, SecurityPasscodeDialogMode mode,
                           QWidget* parent = nullptr);

    SecurityPasscodeDialogMode mode() const { return flow_.mode(); }
    SecurityPasscodeType selectedType() const { return flow_.type(); }
    const SecurityPasscodeEntryFlow& flow() const { return flow_; }
    bool isBusy() const { return busy_; }

    // The type selector's choices (pin4, pin6, alphanumeric); hidden in remove mode.
    NelvoButton* typeButton(SecurityPasscodeType type) const;
    QWidget* typeSelector() const { return typeRow_; }
    QWidget* pinArea() const { return pinArea_; }
    PinKeypad* keypad() const { return keypad_; }
    PasscodeDots* dots() const { return dots_; }
    QLabel* promptLabel() const { return prompt_; }
    QLineEdit* currentField() const;
    QLineEdit* newField() const;
    QLineEdit* confirmField() const;
    NelvoButton* saveButton() const { return save_; }
    NelvoButton* cancelButton() const { return cancel_; }
    QString errorText() const;

    void selectType(SecurityPasscodeType type);
    void pushDigit(const QString& digit);
    void backspace();
    void submitPasscode();
    // A key from the keyboard in the PIN form; true when taken.
    bool handleKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys that no part of the dialog took (the focus on a button, or on nothing) reach the PIN.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void submitPin();
    void save(std::string current, std::string next, SecurityPasscodeType type, bool pin);
    void render();
    void setError(const QString& error);
    QString successMessage(bool pin) const;

    ProviderContainer* container_;
    SecurityPasscodeEntryFlow flow_;
    bool busy_ = false;
    QString error_;

    QWidget* typeRow_;
    std::array<NelvoButton*, 3> typeButtons_{};
    QStackedWidget* forms_;
    QWidget* pinArea_;
    QLabel* prompt_;
    PasscodeDots* dots_;
    PinKeypad* keypad_;
    QWidget* passcodeArea_;
    NelvoInputFrame* current_;
    NelvoInputFrame* next_;
    NelvoInputFrame* confirm_;
    QLabel* hint_;
    QLabel* errorLabel_;
    NelvoButton* cancel_;
    NelvoButton* save_;
};

// Opens the dialog and completes when it closes. Application shortcuts stay off while it is open.
QCoro::Task<void> showSecurityPasscodeDialog(ProviderContainer* container, QWidget* parent,
                                             SecurityPasscodeDialogMode mode);

}  // namespace nelvo
