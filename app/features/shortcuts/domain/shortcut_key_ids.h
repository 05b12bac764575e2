#pragma once

#include <cstdint>

namespace nelvo::shortcut_keys {

// Logical key ids. A key that types a character has the code point of its unshifted character
// (lower case for letters); every other key lives in a higher plane. These numbers are stored in
// user preferences and travel to the service, so they never change.
using KeyId = std::int64_t;

inline constexpr KeyId kSpace = 0x20;
inline constexpr KeyId kComma = 0x2C;
inline constexpr KeyId kMinus = 0x2D;
inline constexpr KeyId kSlash = 0x2F;
inline constexpr KeyId kEquals = 0x3D;

inline constexpr KeyId kBackspace = 0x100000008;
inline constexpr KeyId kTab = 0x100000009;
inline constexpr KeyId kEnter = 0x10000000D;
inline constexpr KeyId kEscape = 0x10000001B;
inline constexpr KeyId kDelete = 0x10000007F;
inline constexpr KeyId kCapsLock = 0x100000104;
inline constexpr KeyId kArrowDown = 0x100000301;
inline constexpr KeyId kArrowLeft = 0x100000302;
inline constexpr KeyId kArrowRight = 0x100000303;
inline constexpr KeyId kArrowUp = 0x100000304;
inline constexpr KeyId kEnd = 0x100000305;
inline constexpr KeyId kHome = 0x100000306;
inline constexpr KeyId kPageDown = 0x100000307;
inline constexpr KeyId kPageUp = 0x100000308;
inline constexpr KeyId kInsert = 0x100000407;
inline constexpr KeyId kF1 = 0x100000801;  // F1 to F24 follow one by one
inline constexpr KeyId kF11 = 0x10000080B;
inline constexpr KeyId kF24 = 0x100000818;

inline constexpr KeyId kNumpadEnter = 0x20000020D;
inline constexpr KeyId kNumpadMultiply = 0x20000022A;
inline constexpr KeyId kNumpadAdd = 0x20000022B;
inline constexpr KeyId kNumpadSubtract = 0x20000022D;
inline constexpr KeyId kNumpadDecimal = 0x20000022E;
inline constexpr KeyId kNumpadDivide = 0x20000022F;
inline constexpr KeyId kNumpad0 = 0x200000230;  // Numpad 0 to 9 follow one by one
inline constexpr KeyId kNumpad9 = 0x200000239;

inline constexpr KeyId kControlLeft = 0x200000100;
inline constexpr KeyId kControlRight = 0x200000101;
inline constexpr KeyId kShiftLeft = 0x200000102;
inline constexpr KeyId kShiftRight = 0x200000103;
inline constexpr KeyId kAltLeft = 0x200000104;
inline constexpr KeyId kAltRight = 0x200000105;
inline constexpr KeyId kMetaLeft = 0x200000106;
inline constexpr KeyId kMetaRight = 0x200000107;
inline constexpr KeyId kControl = 0x2000001F0;
inline constexpr KeyId kShift = 0x2000001F2;
inline constexpr KeyId kAlt = 0x2000001F4;
inline constexpr KeyId kMeta = 0x2000001F6;

constexpr KeyId fKey(int n) {
    return kF1 + (n - 1);
}
constexpr KeyId character(char32_t c) {
    return static_cast<KeyId>(c);
}

}  // namespace nelvo::shortcut_keys
