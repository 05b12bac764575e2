/*
 * Keeps a list of locations with a cursor. back and forward move the cursor and raise a flag that
 * the next push clears, so push has to follow each move.
 */
#include "features/shell/domain/shell_history.h"

namespace nelvo {

bool ShellHistory::push(const QString& location) {
    const QString path = location.isEmpty() ? QStringLiteral("/dashboard") : location;
    if (navigatingHistory_) {
        navigatingHistory_ = false;
        return false;
    }
    if (!entries_.isEmpty() && entries_.at(index_) == path) {
        return false;
    }
    // With A, B, C and the cursor at 0, pushing D leaves A, D and the cursor at 1. On an empty
    // list the cursor is -1, so the cut is to 0.
    entries_.resize(index_ + 1);
    entries_.append(path);
    index_ = entries_.size() - 1;
    return true;
}

std::optional<QString> ShellHistory::back() {
    return canGoBack() ? move(-1) : std::nullopt;
}

std::optional<QString> ShellHistory::forward() {
    return canGoForward() ? move(+1) : std::nullopt;
}

std::optional<QString> ShellHistory::move(qsizetype step) {
    index_ += step;
    navigatingHistory_ = true;
    return entries_.at(index_);
}

}  // namespace nelvo
