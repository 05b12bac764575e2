#pragma once

#include "features/security/domain/security_passcode_type.h"

#include <string>

namespace nelvo {

// What the passcode dialog is opened for.
enum class SecurityPasscodeDialogMode { create, change, remove };

// The digit entries of the passcode dialog's PIN form: which code is being typed (the current
// one, the new one, its confirmation), how the digits move from one to the next, and what is kept
// after a mismatch or a refused current code. It calls nothing: the dialog submits when told to.
class SecurityPasscodeEntryFlow {
public:
    enum class Entry { current, next, confirmation };
    enum class Prompt { enterNew4DigitPin, enterNew6DigitPin, confirmNewPin, enterCurrentPin, enterNewPin };
    // What a digit led to: nothing further, the next entry, a submission with the codes as they
    // stand, or a confirmation that differed from the new PIN (the confirmation is emptied).
    enum class Outcome { none, advanced, submit, mismatch };

    SecurityPasscodeEntryFlow(SecurityPasscodeDialogMode mode, SecurityPasscodeType type);

    SecurityPasscodeDialogMode mode() const { return mode_; }
    SecurityPasscodeType type() const { return type_; }
    // A new type starts the entry afresh.
    void selectType(SecurityPasscodeType type);

    // 4 or 6; 4 for the kinds that are no PIN.
    int pinLength() const;
    int step() const { return step_; }
    Entry entry() const;
    Prompt prompt() const;
    // Digits in the entry being typed.
    int filled() const;

    Outcome pushDigit(char digit);
    void backspace();
    // After the controller refused the current code: the current code and the confirmation are
    // emptied, and a change starts again from the current code.
    void refused();

    const std::string& currentCode() const { return current_; }
    const std::string& newPin() const { return next_; }
    const std::string& confirmation() const { return confirmation_; }

private:
    std::string& buffer();
    const std::string& buffer() const;

    SecurityPasscodeDialogMode mode_;
    SecurityPasscodeType type_;
    int step_ = 0;
    std::string current_;
    std::string next_;
    std::string confirmation_;
};

}  // namespace nelvo
