#pragma once

#include "features/shortcuts/domain/shortcut_binding.h"

#include <QString>
#include <Qt>

#include <optional>

class QKeyEvent;

namespace nelvo {

// What a key press tells about the key, as the platform delivered it.
struct KeyPressFacts {
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers{};
    // The platform's code of the physical key (X keycode, Windows scan code); 0 when unknown.
    quint32 nativeScanCode = 0;
};

// How native scan codes of this platform relate to the PC keyboard's position codes: the X and
// Wayland keycodes are the position codes plus 8, Windows' scan codes are the position codes; other
// platforms report no positions.
std::optional<int> nativeScanCodeOffset();

// The logical key id of a press. Letters follow the active layout while it types Latin letters
// (Ctrl+A on a French keyboard is the key marked A); on a layout that types other letters (Arabic)
// the key's position on a US keyboard decides, so Ctrl+K is the same physical key for everybody.
// The digit row always counts by position, so Alt+1 works where that key types "&". Gives none
// for a press Qt could not identify.
std::optional<shortcut_keys::KeyId> logicalKeyIdFor(
    const KeyPressFacts& press, std::optional<int> scanCodeOffset = nativeScanCodeOffset());

// The binding of a key press, or none when the key is a modifier (or unknown). Ctrl, Alt and Shift
// come from the press's modifiers; Meta is ignored.
std::optional<ShortcutBinding> bindingFromKeyPress(
    const KeyPressFacts& press, std::optional<int> scanCodeOffset = nativeScanCodeOffset());
std::optional<ShortcutBinding> bindingFromKeyEvent(const QKeyEvent& event);

// Whether the widget that holds the keyboard focus takes typed text.
bool isEditableTextFocused();

}  // namespace nelvo
