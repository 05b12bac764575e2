#pragma once

#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QString>

#include <memory>

namespace nelvo {

class PreferencesStore;

// The device copy of a user's shortcut preferences: JSON text under "nelvo_pos.shortcuts." plus
// the user key.
class ShortcutsLocalDataSource {
public:
    static constexpr char kKeyPrefix[] = "nelvo_pos.shortcuts.";

    explicit ShortcutsLocalDataSource(std::shared_ptr<PreferencesStore> store);

    // Missing or empty text gives the defaults. Text that does not read as preferences also gives
    // the defaults, with a WARN line: a damaged record must not keep the user from working, and
    // the defaults' 1970 time lets any server copy win the next merge.
    UserShortcutsPreferences read(const QString& userKey) const;
    void write(const QString& userKey, const UserShortcutsPreferences& prefs) const;

    static QString storageKey(const QString& userKey) { return QString::fromLatin1(kKeyPrefix) + userKey; }

private:
    std::shared_ptr<PreferencesStore> store_;
};

}  // namespace nelvo
