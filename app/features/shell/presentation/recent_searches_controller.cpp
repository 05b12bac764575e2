/*
 * Holds the recent search terms as async state, loaded by build from local storage under the
 * session's key. The edits take the current list, derive a new one and hand it to persist, which
 * shows it and then stores it.
 */
#include "features/shell/presentation/recent_searches_controller.h"

#include "core/session/user_preference_key.h"
#include "core/state/state.h"
#include "features/auth/auth.h"
#include "features/shell/data/search_local_data_source.h"
#include "features/shell/domain/recent_search_terms.h"

#include <stdexcept>

namespace nelvo {

namespace {

// A session value that is not available and one that says nobody is signed in both give nullopt,
// and so the same key.
std::optional<AppSession> sessionOf(const AsyncValue<std::optional<AppSession>>& value) {
    const auto* session = value.valueOrNull();
    return session ? *session : std::nullopt;
}

}  // namespace

QCoro::Task<QStringList> RecentSearchesController::build() {
    // Watched, not just read, so that a session change runs build again.
    const auto session = sessionOf(ref().watch(authControllerProvider));
    co_return ref().read(searchLocalDataSourceProvider)->read(userPreferenceKey(session));
}

QStringList RecentSearchesController::current() const {
    // Before the list has loaded an operation starts from an empty one.
    if (!isMounted()) {
        return {};
    }
    try {
        const QStringList* terms = state().valueOrNull();
        return terms ? *terms : QStringList{};
    } catch (const std::logic_error&) {
        // A state that cannot be read yet counts as an empty list.
        return {};
    }
}

void RecentSearchesController::add(const QString& term) {
    if (term.trimmed().isEmpty()) {
        return;
    }
    persist(withRecentSearch(current(), term));
}

void RecentSearchesController::remove(const QString& term) {
    persist(withoutRecentSearch(current(), term));
}

void RecentSearchesController::clearAll() {
    persist({});
}

void RecentSearchesController::persist(const QStringList& terms) {
    setState(AsyncValue<QStringList>::data(terms));
    // The key is taken at the time of the write, from the session then in effect.
    const auto session = sessionOf(ref().read(authControllerProvider));
    ref().read(searchLocalDataSourceProvider)->write(userPreferenceKey(session), terms);
}

}  // namespace nelvo
