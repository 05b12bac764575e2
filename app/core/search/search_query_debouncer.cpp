#include "core/search/search_query_debouncer.h"

namespace nelvo {

SearchQueryDebouncer::SearchQueryDebouncer(std::unique_ptr<OneShotTimer> timer) : timer_(std::move(timer)) {}

SearchQueryDebouncer::~SearchQueryDebouncer() {
    cancel();
}

void SearchQueryDebouncer::call(std::function<void()> action) {
    timer_->cancel();
    timer_->start(kDelay, std::move(action));
}

void SearchQueryDebouncer::cancel() {
    timer_->cancel();
}

bool SearchQueryDebouncer::isPending() const {
    return timer_->isActive();
}

}  // namespace nelvo
