#pragma once

#include "core/time/one_shot_timer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace nelvo {

// Applies the last of a burst of search edits: of calls less than 300 ms (or the given delay) apart
// only the last action runs, that long after that call. One per search field; the page cancels it
// when the search is cleared and when the page goes away (destruction cancels too).
class SearchQueryDebouncer {
public:
    static constexpr std::chrono::milliseconds kDelay{300};

    explicit SearchQueryDebouncer(std::unique_ptr<OneShotTimer> timer = makeQtOneShotTimer(),
                                  std::chrono::milliseconds delay = kDelay);
    ~SearchQueryDebouncer();
    SearchQueryDebouncer(const SearchQueryDebouncer&) = delete;
    SearchQueryDebouncer& operator=(const SearchQueryDebouncer&) = delete;

    // Cancels the pending action, if any, and runs `action` after the delay.
    void call(std::function<void()> action);
    void cancel();
    // True while a started action has neither run nor been cancelled. Pages use it to keep from
    // overwriting their search field while an edit is still waiting.
    bool isPending() const;

private:
    std::unique_ptr<OneShotTimer> timer_;
    std::chrono::milliseconds delay_;
};

}  // namespace nelvo
