/*
 * Loads the given terms into a temporary RecentSearches, applies one save or removal and returns
 * its entries, leaving the caller's list untouched.
 */
#include "features/shell/domain/recent_search_terms.h"

namespace nelvo {

QStringList withRecentSearch(const QStringList& terms, const QString& term) {
    RecentSearches recent(RecentSearches::Sameness::ignoringCase, terms);
    recent.save(term);
    return recent.entries();
}

QStringList withoutRecentSearch(const QStringList& terms, const QString& term) {
    RecentSearches recent(RecentSearches::Sameness::ignoringCase, terms);
    recent.remove(term);
    return recent.entries();
}

}  // namespace nelvo
