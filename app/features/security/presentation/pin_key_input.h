#pragma once

#include <QChar>

class QKeyEvent;
class QWidget;

namespace nelvo {

// What a key press means to a PIN entry: a digit from the main row or the numeric pad, a removal
// (Backspace or Delete), or nothing, in which case the key belongs to the rest of the window.
// Presses and their auto-repeats count; releases never do.
struct PinKeyInput {
    enum class Kind { none, digit, backspace };
    Kind kind = Kind::none;
    QChar digit{};
};

PinKeyInput pinKeyInput(const QKeyEvent& event);

// Whether `widget` types the keys it gets (a text or number field): a PIN entry leaves them to it.
bool takesTypedText(const QWidget* widget);

}  // namespace nelvo
