/*
 * Runs the sidebar's open state from three flags and two delayed actions. Pointer events start one
 * timer and cancel the other, while the user's commands cancel both and act at once. Every later
 * change of the flags goes through set, which calls the changed hook only when a flag differs.
 */
#include "features/shell/domain/sidebar_hover_state.h"

namespace nelvo {

SidebarHoverState::SidebarHoverState(std::optional<bool> pinnedSetting, Hooks hooks,
                                     const OneShotTimerFactory& timers)
    : hooks_(std::move(hooks)),
      openTimer_(timers()),
      closeTimer_(timers()),
      pinned_(pinnedSetting.value_or(true)) {}

void SidebarHoverState::set(bool pinned, bool hoverExpanded, bool collapsedByUser) {
    if (pinned == pinned_ && hoverExpanded == hoverExpanded_ && collapsedByUser == collapsedByUser_) {
        return;
    }
    pinned_ = pinned;
    hoverExpanded_ = hoverExpanded;
    collapsedByUser_ = collapsedByUser;
    if (hooks_.changed) {
        hooks_.changed();
    }
}

void SidebarHoverState::cancelTimers() {
    openTimer_->cancel();
    closeTimer_->cancel();
}

void SidebarHoverState::pointerEntered() {
    // Coming back within 140 ms drops the pending close, so an open sidebar stays open and a
    // collapsed one stays collapsed.
    closeTimer_->cancel();
    if (pinned_ || collapsedByUser_) {
        return;
    }
    openTimer_->start(kOpenDelay, [this] {
        // Checked again when the delay ends, because settingChanged can pin the sidebar without
        // cancelling the timer.
        if (!pinned_ && !collapsedByUser_) {
            set(pinned_, true, collapsedByUser_);
        }
    });
}

void SidebarHoverState::pointerLeft() {
    openTimer_->cancel();
    if (pinned_) {
        return;
    }
    // Also clears the collapsed mark, so the next entry can open the sidebar again.
    closeTimer_->start(kCloseDelay, [this] { set(pinned_, false, false); });
}

void SidebarHoverState::pinOpen() {
    cancelTimers();
    set(true, false, false);
    // Saved even when set found nothing to change.
    if (hooks_.savePinned) {
        hooks_.savePinned(true);
    }
}

void SidebarHoverState::collapse() {
    cancelTimers();
    set(false, false, true);
    if (hooks_.savePinned) {
        hooks_.savePinned(false);
    }
}

void SidebarHoverState::togglePin() {
    cancelTimers();
    const bool next = !pinned_;
    // Unpinned under the pointer, it stays open until the pointer leaves.
    set(next, !next, false);
    if (hooks_.savePinned) {
        hooks_.savePinned(next);
    }
}

void SidebarHoverState::settingChanged(std::optional<bool> previous, std::optional<bool> next) {
    // A value already in effect must not reach set, which would clear the hover and collapsed
    // flags.
    if (!next || next == previous || *next == pinned_) {
        return;
    }
    set(*next, false, false);
}

}  // namespace nelvo
