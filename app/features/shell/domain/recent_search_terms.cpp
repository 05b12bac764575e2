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

QString recentSearchUserKey(SessionRef session) {
    QString tenant = QStringLiteral("local");
    QString user = QStringLiteral("anonymous");
    if (session) {
        if (session->tenant && !session->tenant->code.empty()) {
            tenant = QString::fromStdString(session->tenant->code);
        }
        if (!session->user.id.empty()) {
            user = QString::fromStdString(session->user.id);
        }
    }
    return tenant + QLatin1Char('.') + user;
}

}  // namespace nelvo
