/*
 * Steps a PIN dialog through its digit entries. The mode and step_ together pick one of three
 * strings, and typing, erasing and prompting all go through that choice. step_ therefore has to
 * stay within its mode's range: 0 to 1 for create, 0 to 2 for change, 0 for remove. pushDigit
 * moves forward, backspace moves back, and the caller acts on the outcome it gets.
 */
#include "features/security/domain/security_passcode_entry_flow.h"

namespace nelvo {

SecurityPasscodeEntryFlow::SecurityPasscodeEntryFlow(SecurityPasscodeDialogMode mode,
                                                     SecurityPasscodeType type)
    : mode_(mode), type_(type) {}

void SecurityPasscodeEntryFlow::selectType(SecurityPasscodeType type) {
    type_ = type;
    step_ = 0;
    current_.clear();
    next_.clear();
    confirmation_.clear();
}

int SecurityPasscodeEntryFlow::pinLength() const {
    return type_ == SecurityPasscodeType::pin6 ? 6 : 4;
}

SecurityPasscodeEntryFlow::Entry SecurityPasscodeEntryFlow::entry() const {
    switch (mode_) {
        case SecurityPasscodeDialogMode::create:
            return step_ == 0 ? Entry::next : Entry::confirmation;
        case SecurityPasscodeDialogMode::change:
            return step_ == 0 ? Entry::current : step_ == 1 ? Entry::next : Entry::confirmation;
        case SecurityPasscodeDialogMode::remove:
            break;
    }
    return Entry::current;
}

SecurityPasscodeEntryFlow::Prompt SecurityPasscodeEntryFlow::prompt() const {
    switch (entry()) {
        case Entry::current:
            return Prompt::enterCurrentPin;
        case Entry::confirmation:
            return Prompt::confirmNewPin;
        case Entry::next:
            break;
    }
    if (mode_ == SecurityPasscodeDialogMode::change) {
        return Prompt::enterNewPin;
    }
    return type_ == SecurityPasscodeType::pin6 ? Prompt::enterNew6DigitPin : Prompt::enterNew4DigitPin;
}

std::string& SecurityPasscodeEntryFlow::buffer() {
    switch (entry()) {
        case Entry::current:
            return current_;
        case Entry::next:
            return next_;
        case Entry::confirmation:
            break;
    }
    return confirmation_;
}

const std::string& SecurityPasscodeEntryFlow::buffer() const {
    // The non-const overload only picks a member and changes nothing, so the choice is written
    // once for both.
    return const_cast<SecurityPasscodeEntryFlow*>(this)->buffer();
}

int SecurityPasscodeEntryFlow::filled() const {
    return int(buffer().size());
}

SecurityPasscodeEntryFlow::Outcome SecurityPasscodeEntryFlow::pushDigit(char digit) {
    if (digit < '0' || digit > '9') {
        return Outcome::none;
    }
    std::string& typed = buffer();
    // After a submission the last entry is still full, so extra digits are dropped here until
    // backspace or refused makes room.
    if (int(typed.size()) >= pinLength()) {
        return Outcome::none;
    }
    typed.push_back(digit);
    if (int(typed.size()) < pinLength()) {
        return Outcome::none;
    }
    // Index of the mode's final entry. In a 4-digit change, the fourth digit of step 0 moves to
    // step 1, the next fourth digit to step 2, and the last one falls through to the comparison.
    const int lastStep = mode_ == SecurityPasscodeDialogMode::create   ? 1
                         : mode_ == SecurityPasscodeDialogMode::change ? 2
                                                                       : 0;
    if (step_ < lastStep) {
        ++step_;
        return Outcome::advanced;
    }
    // Removing has only the current code, so there is nothing to compare. On a mismatch next_ and
    // step_ stay, and only the confirmation is typed again.
    if (mode_ != SecurityPasscodeDialogMode::remove && next_ != confirmation_) {
        confirmation_.clear();
        return Outcome::mismatch;
    }
    return Outcome::submit;
}

void SecurityPasscodeEntryFlow::backspace() {
    std::string& typed = buffer();
    if (!typed.empty()) {
        typed.pop_back();
        return;
    }
    if (step_ == 0) {
        return;
    }
    // An empty entry goes back to the one before and takes its last digit.
    --step_;
    // Asked for again because step_ has changed and typed still refers to the later entry. With
    // 1234 as the new PIN, a backspace in the empty confirmation leaves 123.
    std::string& before = buffer();
    if (!before.empty()) {
        before.pop_back();
    }
}

// Outside a change, step_ stays put; a create therefore keeps its new PIN and asks for the
// confirmation again.
void SecurityPasscodeEntryFlow::refused() {
    current_.clear();
    confirmation_.clear();
    if (mode_ == SecurityPasscodeDialogMode::change) {
        next_.clear();
        step_ = 0;
    }
}

}  // namespace nelvo
