/*
 * Converts key combinations between their stored JSON form, their on-screen labels and the facts
 * that validation asks for. Display goes from plainText through displayLabels to keyLabelFor,
 * which tries a fixed label table first and then a name worked out from the key id. The allowlist
 * and the modifier set are function-local statics, built on first use and unchanged afterwards.
 * Labels are for reading only: two different keys can share one, so comparing and storing bindings
 * goes by key id and flags.
 */
#include "features/shortcuts/domain/shortcut_binding.h"

#include "core/json/json_api_read.h"
#include "core/json/json_local_read.h"

#include <unordered_map>
#include <unordered_set>

namespace nelvo {

namespace keys = shortcut_keys;

namespace {

// Holds the left, right and side-neutral id of each modifier, so a key event or stored binding
// matches whichever form it carries.
const std::unordered_set<keys::KeyId>& modifierKeyIds() {
    static const std::unordered_set<keys::KeyId> ids{
        keys::kControlLeft, keys::kControlRight, keys::kShiftLeft, keys::kShiftRight,
        keys::kAltLeft,     keys::kAltRight,     keys::kMetaLeft,  keys::kMetaRight,
        keys::kControl,     keys::kShift,        keys::kAlt,       keys::kMeta};
    return ids;
}

// Letters and digits are absent because on their own they type text. F1 to F12 are included; F13
// to F24 get a label from platformKeyName but still need a modifier.
const std::unordered_set<keys::KeyId>& singleKeyAllowlist() {
    static const std::unordered_set<keys::KeyId> ids = [] {
        std::unordered_set<keys::KeyId> out{
            keys::kEscape,     keys::kEnter,  keys::kNumpadEnter, keys::kDelete,    keys::kBackspace,
            keys::kTab,        keys::kSlash,  keys::kArrowUp,     keys::kArrowDown, keys::kArrowLeft,
            keys::kArrowRight, keys::kEquals, keys::kMinus,       keys::kNumpadAdd, keys::kNumpadSubtract};
        for (int n = 1; n <= 12; ++n) {
            out.insert(keys::fKey(n));
        }
        return out;
    }();
    return ids;
}

// Labels that read better than the platform's own (and the same on every platform).
const std::unordered_map<keys::KeyId, QString>& specialLabels() {
    // Enter and numpad Enter share a label, as do minus and numpad minus, so a label cannot be
    // mapped back to a key id.
    static const std::unordered_map<keys::KeyId, QString> labels{
        {keys::kEscape, QStringLiteral("Esc")},
        {keys::kEnter, QStringLiteral("Enter")},
        {keys::kNumpadEnter, QStringLiteral("Enter")},
        {keys::kDelete, QStringLiteral("Delete")},
        {keys::kBackspace, QStringLiteral("Backspace")},
        {keys::kTab, QStringLiteral("Tab")},
        {keys::kComma, QStringLiteral(",")},
        {keys::kSlash, QStringLiteral("/")},
        {keys::kEquals, QStringLiteral("=")},
        {keys::kMinus, QStringLiteral("-")},
        {keys::kNumpadAdd, QStringLiteral("+")},
        {keys::kNumpadSubtract, QStringLiteral("-")},
        {keys::kArrowUp, QStringLiteral("Up")},
        {keys::kArrowDown, QStringLiteral("Down")},
        {keys::kArrowLeft, QStringLiteral("Left")},
        {keys::kArrowRight, QStringLiteral("Right")},
        {keys::fKey(11), QStringLiteral("F11")}};
    return labels;
}

// Names of the other non-character keys this application knows.
QString platformKeyName(keys::KeyId id) {
    static const std::unordered_map<keys::KeyId, QString> names{
        {keys::kHome, QStringLiteral("Home")},         {keys::kEnd, QStringLiteral("End")},
        {keys::kPageUp, QStringLiteral("PgUp")},       {keys::kPageDown, QStringLiteral("PgDown")},
        {keys::kInsert, QStringLiteral("Ins")},        {keys::kCapsLock, QStringLiteral("CapsLock")},
        {keys::kNumpadMultiply, QStringLiteral("*")},  {keys::kNumpadDivide, QStringLiteral("/")},
        {keys::kNumpadDecimal, QStringLiteral(".")},   {keys::kControlLeft, QStringLiteral("Ctrl")},
        {keys::kControlRight, QStringLiteral("Ctrl")}, {keys::kControl, QStringLiteral("Ctrl")},
        {keys::kShiftLeft, QStringLiteral("Shift")},   {keys::kShiftRight, QStringLiteral("Shift")},
        {keys::kShift, QStringLiteral("Shift")},       {keys::kAltLeft, QStringLiteral("Alt")},
        {keys::kAltRight, QStringLiteral("Alt")},      {keys::kAlt, QStringLiteral("Alt")},
        {keys::kMetaLeft, QStringLiteral("Meta")},     {keys::kMetaRight, QStringLiteral("Meta")},
        {keys::kMeta, QStringLiteral("Meta")}};
    if (const auto it = names.find(id); it != names.end()) {
        return it->second;
    }
    // Relies on the F-key ids being consecutive: kF1 + 4 gives 4 + 1, so "F5".
    if (id >= keys::kF1 && id <= keys::kF24) {
        return QStringLiteral("F%1").arg(id - keys::kF1 + 1);
    }
    // The numpad digits are consecutive as well: kNumpad0 + 7 gives "Num 7", which sets it apart
    // from the "7" of the main row.
    if (id >= keys::kNumpad0 && id <= keys::kNumpad9) {
        return QStringLiteral("Num %1").arg(id - keys::kNumpad0);
    }
    // A character key: the character it types. Control characters and surrogates are not keys.
    if (id > 0x20 && id < 0x110000 && !(id >= 0x7F && id < 0xA0) && !(id >= 0xD800 && id < 0xE000)) {
        // fromUcs4 turns a code point above 0xFFFF into a surrogate pair, so the result may be two
        // QChars long.
        const char32_t c = static_cast<char32_t>(id);
        return QString::fromUcs4(&c, 1);
    }
    // The character range above starts after 0x20, because a blank label would be unreadable; the
    // space key gets a word instead.
    if (id == keys::kSpace) {
        return QStringLiteral("Space");
    }
    // An empty name tells keyLabelFor to fall back to "Key".
    return {};
}

}  // namespace

ShortcutBinding ShortcutBinding::fromJson(const Json& json) {
    json_local::requireObject(json);
    ShortcutBinding binding;
    // The struct's own default is passed as the fallback for a missing key id.
    binding.logicalKeyId = json_local::wholeNumber(json, "logical_key_id", binding.logicalKeyId);
    binding.primary = json_api::flagDefaultOff(json, "primary_modifier");
    binding.alt = json_api::flagDefaultOff(json, "alt");
    binding.shift = json_api::flagDefaultOff(json, "shift");
    return binding;
}

// The member names must stay the same as those fromJson reads; the `primary` flag is stored as
// "primary_modifier", and a changed name would make saved flags read as off.
Json ShortcutBinding::toJson() const {
    return Json{
        {"logical_key_id", logicalKeyId}, {"primary_modifier", primary}, {"alt", alt}, {"shift", shift}};
}

QStringList ShortcutBinding::displayLabels() const {
    QStringList labels;
    if (primary) {
        labels << QStringLiteral("Ctrl");
    }
    if (alt) {
        labels << QStringLiteral("Alt");
    }
    if (shift) {
        labels << QStringLiteral("Shift");
    }
    // The key label is added whatever the flags are, so the list is never empty. A binding of Ctrl
    // on the Ctrl key itself reads "Ctrl", "Ctrl".
    labels << keyLabelFor(logicalKeyId);
    return labels;
}

QString ShortcutBinding::plainText() const {
    return displayLabels().join(QStringLiteral(" + "));
}

// For id 0x6E the table has no entry, platformKeyName gives "n" and the single character is
// upper-cased to "N". Longer names such as "PgUp" keep their case.
QString ShortcutBinding::keyLabelFor(shortcut_keys::KeyId keyId) {
    if (const auto it = specialLabels().find(keyId); it != specialLabels().end()) {
        return it->second;
    }
    // Trimming empties the label of a key that types only white space, such as a no-break space,
    // so that it also shows as "Key".
    const QString label = platformKeyName(keyId).trimmed();
    if (label.isEmpty()) {
        return QStringLiteral("Key");
    }
    // One character counts as one code point, so an astral character is upper-cased too.
    if (label.size() == 1 || (label.size() == 2 && label.at(0).isHighSurrogate())) {
        return label.toUpper();
    }
    return label;
}

// Looks at the key alone and ignores the flags; validateBinding asks only when no flag is set.
bool ShortcutBinding::allowsSingleKeyAssignment() const {
    return singleKeyAllowlist().count(logicalKeyId) > 0;
}

bool ShortcutBinding::isModifierOnly() const {
    return isModifierKey(logicalKeyId);
}

bool ShortcutBinding::isModifierKey(shortcut_keys::KeyId keyId) {
    return modifierKeyIds().count(keyId) > 0;
}

// Must cover the same fields as operator==, so that equal bindings hash alike. Multiplying by 31
// at each step gives every flag its own weight: with h as the key's hash, Ctrl adds 961, Alt 31
// and Shift 1 to h * 29791, wrapping on overflow.
std::size_t hashValue(const ShortcutBinding& binding) {
    std::size_t h = std::hash<std::int64_t>{}(binding.logicalKeyId);
    for (const bool flag : {binding.primary, binding.alt, binding.shift}) {
        h = h * 31 + (flag ? 1 : 0);
    }
    return h;
}

}  // namespace nelvo
