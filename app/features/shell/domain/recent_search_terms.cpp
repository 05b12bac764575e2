#include "features/shell/domain/recent_search_terms.h"

namespace nelvo {

QStringList withRecentSearch(const QStringList& terms, const QString& term) {
    const QString trimmed = term.trimmed();
    if (trimmed.isEmpty()) {
        return terms;
    }
    const QString lower = trimmed.toLower();
    QStringList next{trimmed};
    for (const QString& existing : terms) {
        if (next.size() == kRecentSearchLimit) {
            break;
        }
        if (existing.toLower() != lower) {
            next.append(existing);
        }
    }
    return next;
}

QStringList withoutRecentSearch(const QStringList& terms, const QString& term) {
    QStringList next = terms;
    next.removeAll(term);
    return next;
}

}  // namespace nelvo
