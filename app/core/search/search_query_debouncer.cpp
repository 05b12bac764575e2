/*
 * Each call restarts one owned timer with the new action, and that timer's state alone tells
 * whether an action is waiting.
 */
#include "core/search/search_query_debouncer.h"

namespace nelvo {

SearchQueryDebouncer::SearchQueryDebouncer(std::unique_ptr<OneShotTimer> timer,
                                           std::chrono::milliseconds delay)
    : timer_(std::move(timer)), delay_(delay) {}

SearchQueryDebouncer::~SearchQueryDebouncer() {
    // A waiting action may refer to objects that go away together with this one.
    cancel();
}

void SearchQueryDebouncer::call(std::function<void()> action) {
    timer_->cancel();
    timer_->start(delay_, std::move(action));
}

void SearchQueryDebouncer::cancel() {
    timer_->cancel();
}

bool SearchQueryDebouncer::isPending() const {
    return timer_->isActive();
}

}  // namespace nelvo
