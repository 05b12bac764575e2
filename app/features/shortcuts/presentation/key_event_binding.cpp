/*
 * Turns a key press into a layout-tolerant key id and then into a shortcut binding, and tells
 * whether the focused widget accepts typing. A press is tried as a modifier, a keypad key, a named
 * key and finally a character, and the first match wins. The scan code offset of the platform
 * converts native codes to keyboard positions, which separate left from right modifiers and stand
 * in for characters a US layout lacks. Without an offset the same steps run on the Qt key alone.
 */
#include "features/shortcuts/presentation/key_event_binding.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <array>
#include <unordered_map>

namespace nelvo {

namespace keys = shortcut_keys;

namespace {

// The unshifted character of each PC keyboard position on a US layout (position codes 0 to 53).
constexpr std::array<char, 54> kUsLayoutByPosition{
    0,   0,   '1', '2', '3',  '4', '5', '6',  '7', '8', '9', '0', '-', '=', 0,   0,   'q', 'w',
    'e', 'r', 't', 'y', 'u',  'i', 'o', 'p',  '[', ']', 0,   0,   'a', 's', 'd', 'f', 'g', 'h',
    'j', 'k', 'l', ';', '\'', '`', 0,   '\\', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/'};

std::optional<char> usCharacterAtPosition(quint32 nativeScanCode, std::optional<int> offset) {
    if (!offset || nativeScanCode == 0) {
        return std::nullopt;
    }
    // Subtracting in a signed 64-bit type keeps a code below the offset negative, where unsigned
    // arithmetic would wrap to a huge index. With offset 8, code 10 gives position 2, which is
    // '1'; code 36 gives position 28, whose 0 entry means no character.
    const long long position = static_cast<long long>(nativeScanCode) - *offset;
    if (position < 0 || position >= static_cast<long long>(kUsLayoutByPosition.size()) ||
        kUsLayoutByPosition[static_cast<std::size_t>(position)] == 0) {
        return std::nullopt;
    }
    return kUsLayoutByPosition[static_cast<std::size_t>(position)];
}

// The key a shifted character is typed with on a US layout.
char unshiftedUs(char c) {
    // Characters without an entry come back unchanged, so an already unshifted one passes through.
    static const std::unordered_map<char, char> table{
        {'!', '1'}, {'@', '2'},  {'#', '3'}, {'$', '4'},  {'%', '5'}, {'^', '6'}, {'&', '7'},
        {'*', '8'}, {'(', '9'},  {')', '0'}, {'_', '-'},  {'+', '='}, {'{', '['}, {'}', ']'},
        {':', ';'}, {'"', '\''}, {'~', '`'}, {'|', '\\'}, {'<', ','}, {'>', '.'}, {'?', '/'}};
    const auto it = table.find(c);
    return it == table.end() ? c : it->second;
}

std::optional<keys::KeyId> modifierKeyId(int qtKey, quint32 nativeScanCode, std::optional<int> offset) {
    // The value -1 stands for an unknown position. It matches none of the positions below, so the
    // press gets the side-neutral id. With offset 8, code 37 gives 29 and therefore the left
    // Control key.
    const long long position =
        offset && nativeScanCode ? static_cast<long long>(nativeScanCode) - *offset : -1;
    switch (qtKey) {
        case Qt::Key_Control:
            return position == 29   ? keys::kControlLeft
                   : position == 97 ? keys::kControlRight
                                    : keys::kControl;
        case Qt::Key_Shift:
            return position == 42 ? keys::kShiftLeft : position == 54 ? keys::kShiftRight : keys::kShift;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return position == 56 ? keys::kAltLeft : position == 100 ? keys::kAltRight : keys::kAlt;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
            // Here the side comes from the Qt key, not from the position; plain Meta and both
            // Hyper keys get the neutral id.
            return qtKey == Qt::Key_Super_L   ? keys::kMetaLeft
                   : qtKey == Qt::Key_Super_R ? keys::kMetaRight
                                              : keys::kMeta;
        default:
            return std::nullopt;
    }
}

// Call this only for presses with the keypad modifier, since the same Qt keys also come from the
// main block. With Num Lock off the keypad sends keys such as Qt::Key_Up, which find no match here
// and go on to the named keys.
std::optional<keys::KeyId> keypadKeyId(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return keys::kNumpadEnter;
        case Qt::Key_Plus:
            return keys::kNumpadAdd;
        case Qt::Key_Minus:
            return keys::kNumpadSubtract;
        case Qt::Key_Asterisk:
            return keys::kNumpadMultiply;
        case Qt::Key_Slash:
            return keys::kNumpadDivide;
        // Some layouts type a comma with the keypad's decimal key, so both characters share one
        // id.
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return keys::kNumpadDecimal;
        default:
            if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
                // Relies on both digit ranges being contiguous: Qt::Key_5 gives kNumpad0 + 5, or
                // 0x200000235.
                return keys::kNumpad0 + (qtKey - Qt::Key_0);
            }
            return std::nullopt;
    }
}

std::optional<keys::KeyId> namedKeyId(int qtKey) {
    // Qt reports Shift+Tab as Key_Backtab; mapping it to kTab keeps the key the same and leaves
    // Shift to the modifiers. Space has to be listed because the character step rejects 0x20.
    static const std::unordered_map<int, keys::KeyId> table{{Qt::Key_Return, keys::kEnter},
                                                            {Qt::Key_Enter, keys::kNumpadEnter},
                                                            {Qt::Key_Escape, keys::kEscape},
                                                            {Qt::Key_Delete, keys::kDelete},
                                                            {Qt::Key_Backspace, keys::kBackspace},
                                                            {Qt::Key_Tab, keys::kTab},
                                                            {Qt::Key_Backtab, keys::kTab},
                                                            {Qt::Key_Up, keys::kArrowUp},
                                                            {Qt::Key_Down, keys::kArrowDown},
                                                            {Qt::Key_Left, keys::kArrowLeft},
                                                            {Qt::Key_Right, keys::kArrowRight},
                                                            {Qt::Key_Home, keys::kHome},
                                                            {Qt::Key_End, keys::kEnd},
                                                            {Qt::Key_PageUp, keys::kPageUp},
                                                            {Qt::Key_PageDown, keys::kPageDown},
                                                            {Qt::Key_Insert, keys::kInsert},
                                                            {Qt::Key_CapsLock, keys::kCapsLock},
                                                            {Qt::Key_Space, keys::kSpace}};
    if (const auto it = table.find(qtKey); it != table.end()) {
        return it->second;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // F5 lies four after F1 in both numberings, so it becomes 0x100000805.
        return keys::kF1 + (qtKey - Qt::Key_F1);
    }
    return std::nullopt;
}

// The order of the checks decides which layout wins: digit positions first, then typed Latin
// letters, then other ASCII characters, and only after those the US character at the position.
std::optional<keys::KeyId> characterKeyId(const KeyPressFacts& press, std::optional<int> offset) {
    const int qtKey = press.qtKey;
    // Qt::Key values of characters are their (upper-case) code points, below the special keys.
    if (qtKey <= 0x20 || qtKey >= 0x01000000 || (qtKey >= 0xD800 && qtKey < 0xE000)) {
        return std::nullopt;
    }
    const std::optional<char> position = usCharacterAtPosition(press.nativeScanCode, offset);
    // Has to precede the typed character. On a French layout the key at position 2 reports '&',
    // yet it must give '1'.
    if (position && *position >= '0' && *position <= '9') {
        return keys::character(static_cast<char32_t>(*position));
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        // Qt numbers letters by their upper-case code, while the stored ids use lower case:
        // Qt::Key_A (0x41) becomes 0x61 with or without Shift.
        return keys::character(static_cast<char32_t>(qtKey - Qt::Key_A + 'a'));
    }
    if (qtKey < 0x7F) {
        const char typed = static_cast<char>(qtKey);
        // Shift is recorded separately in the binding, so the key itself must not change with it:
        // Shift with '?' gives '/'. Without Shift the character is taken as typed.
        return keys::character(
            static_cast<char32_t>(press.modifiers.testFlag(Qt::ShiftModifier) ? unshiftedUs(typed) : typed));
    }
    // Reached by characters beyond ASCII. An Arabic letter typed at position 37 gives 'k', so the
    // shortcut stays on the same physical key.
    if (position) {
        return keys::character(static_cast<char32_t>(*position));
    }
    // With no usable position the character itself is the id, in lower case: 0xD6 becomes 0xF6.
    const char32_t typed = static_cast<char32_t>(qtKey);
    return keys::character(QChar::toLower(typed));
}

}  // namespace

std::optional<int> nativeScanCodeOffset() {
    const QString platform = QGuiApplication::platformName();
    // Matching by prefix also covers variants of a platform name, such as "wayland-egl".
    if (platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland"))) {
        return 8;
    }
    if (platform.startsWith(QLatin1String("windows"))) {
        return 0;
    }
    return std::nullopt;
}

std::optional<shortcut_keys::KeyId> logicalKeyIdFor(const KeyPressFacts& press,
                                                    std::optional<int> scanCodeOffset) {
    if (auto modifier = modifierKeyId(press.qtKey, press.nativeScanCode, scanCodeOffset)) {
        return modifier;
    }
    // The keypad has to be asked before the later steps, or its digits would be taken for those of
    // the main row. A keypad key without an entry simply falls through.
    if (press.modifiers.testFlag(Qt::KeypadModifier)) {
        if (auto keypad = keypadKeyId(press.qtKey)) {
            return keypad;
        }
    }
    if (auto named = namedKeyId(press.qtKey)) {
        return named;
    }
    return characterKeyId(press, scanCodeOffset);
}

std::optional<ShortcutBinding> bindingFromKeyPress(const KeyPressFacts& press,
                                                   std::optional<int> scanCodeOffset) {
    const std::optional<keys::KeyId> id = logicalKeyIdFor(press, scanCodeOffset);
    // A modifier held alone yields no binding, so a caller recording keys can keep waiting for the
    // main key.
    if (!id || ShortcutBinding::isModifierKey(*id)) {
        return std::nullopt;
    }
    // The three flags are positional, in the order Control, Alt, Shift. All are bool, so swapping
    // two would still compile.
    return ShortcutBinding{*id, press.modifiers.testFlag(Qt::ControlModifier),
                           press.modifiers.testFlag(Qt::AltModifier),
                           press.modifiers.testFlag(Qt::ShiftModifier)};
}

std::optional<ShortcutBinding> bindingFromKeyEvent(const QKeyEvent& event) {
    return bindingFromKeyPress(KeyPressFacts{event.key(), event.modifiers(), event.nativeScanCode()});
}

bool isEditableTextFocused() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return false;
    }
    // Read-only fields count as not editable, here and below, since typing cannot change them.
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        return !line->isReadOnly();
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        return !text->isReadOnly();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        return !plain->isReadOnly();
    }
    // Qt gives the focus to the spin box or editable combo box itself, not to its inner line edit,
    // so both need their own check.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) {
        return !spin->isReadOnly();
    }
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
        return combo->isEditable();
    }
    return false;
}

}  // namespace nelvo
