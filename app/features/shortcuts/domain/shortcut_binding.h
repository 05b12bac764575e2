#pragma once

#include "core/json/json.h"
#include "features/shortcuts/domain/shortcut_key_ids.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace nelvo {

// One key combination: a key and whether Ctrl, Alt and Shift must be held. The Windows/Meta key
// is never part of a binding.
struct ShortcutBinding {
    shortcut_keys::KeyId logicalKeyId = 0;
    bool primary = false;  // Ctrl
    bool alt = false;
    bool shift = false;

    bool operator==(const ShortcutBinding&) const = default;

    // The stored form: {"logical_key_id", "primary_modifier", "alt", "shift"}. A missing key id
    // reads as 0 and a real number is cut to its integer part; flags are set only by JSON true.
    // Throws JsonDecodeError when "logical_key_id" is present but not a number, or `json` is not an
    // object.
    static ShortcutBinding fromJson(const Json& json);
    Json toJson() const;

    // "Ctrl", "Alt", "Shift" as held, then the key.
    QStringList displayLabels() const;
    // The labels joined with " + " ("Ctrl + Shift + N").
    QString plainText() const;

    static QString keyLabelFor(shortcut_keys::KeyId keyId);
    // Keys that may be bound without a modifier (Escape, Enter, arrows, F-keys, ...).
    bool allowsSingleKeyAssignment() const;
    // The key itself is Ctrl, Shift, Alt or Meta (either side).
    bool isModifierOnly() const;
    static bool isModifierKey(shortcut_keys::KeyId keyId);
};

// Builds a binding from a key and the modifiers named in `mods` ("ctrl", "alt", "shift").
struct BindingModifiers {
    bool primary = false;
    bool alt = false;
    bool shift = false;
};
inline ShortcutBinding makeBinding(shortcut_keys::KeyId key, BindingModifiers mods = {}) {
    return ShortcutBinding{key, mods.primary, mods.alt, mods.shift};
}

std::size_t hashValue(const ShortcutBinding& binding);

}  // namespace nelvo

template <>
struct std::hash<nelvo::ShortcutBinding> {
    std::size_t operator()(const nelvo::ShortcutBinding& value) const { return nelvo::hashValue(value); }
};
