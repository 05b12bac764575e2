#pragma once

#include "core/time/one_shot_timer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

// Whether the wide layout's sidebar is open: pinned open by the user (a device setting), or for
// as long as the pointer rests on it. A pointer that only crosses it does not open it, one that
// leaves for a moment does not close it, and after "collapse" it stays shut until the pointer has
// been away.
class SidebarHoverState {
public:
    static constexpr std::chrono::milliseconds kOpenDelay{110};
    static constexpr std::chrono::milliseconds kCloseDelay{140};

    struct Hooks {
        // After every change of isExpanded() or isPinnedOpen().
        std::function<void()> changed;
        // Saves the pinned setting; not awaited.
        std::function<void(bool pinnedOpen)> savePinned;
    };

    // `pinnedSetting` is the stored setting, none while the settings load (then pinned open).
    SidebarHoverState(std::optional<bool> pinnedSetting, Hooks hooks,
                      const OneShotTimerFactory& timers = makeQtOneShotTimer);

    bool isExpanded() const { return pinned_ || hoverExpanded_; }
    bool isPinnedOpen() const { return pinned_; }
    bool isCollapsedByUser() const { return collapsedByUser_; }

    void pointerEntered();
    void pointerLeft();
    void pinOpen();
    void collapse();
    void togglePin();
    // The stored setting changed elsewhere (or finished loading).
    void settingChanged(std::optional<bool> previous, std::optional<bool> next);

private:
    void set(bool pinned, bool hoverExpanded, bool collapsedByUser);
    void cancelTimers();

    Hooks hooks_;
    std::unique_ptr<OneShotTimer> openTimer_;
    std::unique_ptr<OneShotTimer> closeTimer_;
    bool pinned_;
    bool hoverExpanded_ = false;
    bool collapsedByUser_ = false;
};

}  // namespace nelvo
