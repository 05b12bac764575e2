/*
 * Tests how a key press from Qt becomes a shortcut binding that does not depend on the keyboard
 * layout. A press carries Qt's key, the modifiers and the native scan code; the offset turns that
 * code into a PC key position. The logical key id comes from the key or, where the key is of no
 * use, from the position. Modifier keys pressed alone yield an id but no binding.
 */
#include "features/shortcuts/presentation/key_event_binding.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

namespace keys = shortcut_keys;

constexpr int kX11 = 8;  // X keycodes are the PC position codes plus 8

TEST(KeyEventBinding, MapsPressesToLogicalKeyIdsOnEveryLayout) {
    struct Case {
        const char* name;
        KeyPressFacts press;
        // Subtracted from the native code to get the position: 45 on X11 minus 8 is 37, the K key,
        // while Windows codes use 0. No value means the position is unknown and Qt's key alone
        // decides.
        std::optional<int> offset;
        std::optional<ShortcutBinding> expected;
    };
    // The control modifier is what a binding records as its primary flag.
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Qt reports Shift+Tab as Backtab and the shifted equals key as Plus, so both are mapped back
    // to the key itself, with Shift kept as a flag. The keypad modifier separates the numpad's
    // plus from that one.
    const Case cases[] = {
        {"US Ctrl+K", {Qt::Key_K, ctrl, 37 + kX11}, kX11, makeBinding('k', {.primary = true})},
        // The Arabic layout types noon on the K key: the position decides.
        {"Arabic Ctrl+K", {0x0646, ctrl, 37 + kX11}, kX11, makeBinding('k', {.primary = true})},
        {"Arabic comma key", {0x0648, ctrl, 51 + kX11}, kX11, makeBinding(keys::kComma, {.primary = true})},
        // AZERTY: the key marked A sits where US has Q; the letter the user sees wins.
        {"French Ctrl+A", {Qt::Key_A, ctrl, 16 + kX11}, kX11, makeBinding('a', {.primary = true})},
        // AZERTY's digit row types "&" unshifted; Alt+1 is still that key.
        {"French Alt+1",
         {Qt::Key_Ampersand, Qt::AltModifier, 2 + kX11},
         kX11,
         makeBinding('1', {.alt = true})},
        {"Windows scan codes", {0x0646, ctrl, 37}, 0, makeBinding('k', {.primary = true})},
        {"Shift+= reads as Equals",
         {Qt::Key_Plus, Qt::ShiftModifier, 0},
         std::nullopt,
         makeBinding(keys::kEquals, {.shift = true})},
        {"Shift+A", {Qt::Key_A, Qt::ShiftModifier, 0}, std::nullopt, makeBinding('a', {.shift = true})},
        {"Numpad Enter",
         {Qt::Key_Enter, ctrl | Qt::KeypadModifier, 0},
         std::nullopt,
         makeBinding(keys::kNumpadEnter, {.primary = true})},
        {"Numpad +", {Qt::Key_Plus, Qt::KeypadModifier, 0}, std::nullopt, makeBinding(keys::kNumpadAdd)},
        {"Main Enter", {Qt::Key_Return, ctrl, 0}, std::nullopt, makeBinding(keys::kEnter, {.primary = true})},
        {"F11", {Qt::Key_F11, {}, 0}, std::nullopt, makeBinding(keys::kF11)},
        {"Shift+Tab",
         {Qt::Key_Backtab, Qt::ShiftModifier, 0},
         std::nullopt,
         makeBinding(keys::kTab, {.shift = true})},
        {"Meta is ignored",
         {Qt::Key_H, ctrl | Qt::MetaModifier, 0},
         std::nullopt,
         makeBinding('h', {.primary = true})},
        {"Left Shift alone", {Qt::Key_Shift, Qt::ShiftModifier, 42 + kX11}, kX11, std::nullopt},
        {"Ctrl alone", {Qt::Key_Control, ctrl, 0}, std::nullopt, std::nullopt},
        {"Unknown key", {Qt::Key_unknown, {}, 0}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // An empty result is an expected outcome too: it marks presses that cannot form a
        // shortcut.
        EXPECT_EQ(bindingFromKeyPress(c.press, c.offset), c.expected) << c.name;
    }
}

// Qt has one key value for both sides, so the side comes from the position: 42 is the left Shift
// and 97 the right Control. Without a position the id without a side is returned.
TEST(KeyEventBinding, ModifierKeysHaveTheirSideWhenThePositionIsKnown) {
    EXPECT_EQ(logicalKeyIdFor({Qt::Key_Shift, Qt::ShiftModifier, 42 + kX11}, kX11), keys::kShiftLeft);
    EXPECT_EQ(logicalKeyIdFor({Qt::Key_Control, Qt::ControlModifier, 97 + kX11}, kX11), keys::kControlRight);
    EXPECT_EQ(logicalKeyIdFor({Qt::Key_Alt, Qt::AltModifier, 0}, std::nullopt), keys::kAlt);
}

}  // namespace
}  // namespace nelvo
