#pragma once

#include "core/session/app_session.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class PreferencesStore;

// How often each action was triggered from the keyboard, per tenant and user: a JSON object of
// counts under "nelvo_pos.shortcuts.analytics." plus the user key.
class ShortcutsAnalyticsService {
public:
    static constexpr char kKeyPrefix[] = "nelvo_pos.shortcuts.analytics.";

    explicit ShortcutsAnalyticsService(std::shared_ptr<PreferencesStore> store);

    // Throws std::runtime_error when the stored text is not a JSON object or holds a count that is
    // not a number; the stored text then stays as it was.
    std::map<std::string, std::int64_t> read(const std::optional<AppSession>& session) const;
    // One more use of `actionId`. The read, the change and the write happen in one step on the UI
    // thread with no suspension between them, so increments of one key never overlap and none is
    // lost, however many are started back to back.
    void increment(const std::optional<AppSession>& session, const std::string& actionId) const;

    static QString prefsKey(const std::optional<AppSession>& session);

private:
    std::shared_ptr<PreferencesStore> store_;
};

}  // namespace nelvo
