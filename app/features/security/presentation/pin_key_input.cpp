/*
 * Sorts key presses into digits, removals and keys that a PIN entry should leave alone, and tells
 * which widgets type text themselves.
 */
#include "features/security/presentation/pin_key_input.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace nelvo {

PinKeyInput pinKeyInput(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return {};
    }
    // The numeric pad sends the same key codes with the keypad modifier.
    const Qt::KeyboardModifiers chord = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Ctrl, Alt or Meta makes the press a shortcut, so Ctrl+1 is not a digit.
    if (chord != Qt::NoModifier) {
        return {};
    }
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The digit comes from the key code, not the event's text: Key_5 lies 5 above Key_0 and
        // gives '5'.
        return {PinKeyInput::Kind::digit, QChar(u'0' + (key - Qt::Key_0))};
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        return {PinKeyInput::Kind::backspace, {}};
    }
    return {};
}

bool takesTypedText(const QWidget* widget) {
    // A null widget fails every cast and answers false.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace nelvo
