/*
 * Keeps recent search terms in the preferences store under a key per user. Reading tidies the
 * stored list, while writing stores it exactly as given, so callers shape the list before they
 * write it.
 */
#include "features/shell/data/search_local_data_source.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/shell/domain/recent_search_terms.h"
#include "platform/preferences_store.h"

namespace nelvo {

SearchLocalDataSource::SearchLocalDataSource(std::shared_ptr<PreferencesStore> preferences)
    : preferences_(std::move(preferences)) {}

QString SearchLocalDataSource::prefsKey(const QString& userKey) {
    return QStringLiteral("nelvo_pos.recent_searches.") + userKey;
}

QStringList SearchLocalDataSource::read(const QString& userKey) const {
    // A user with nothing stored gets an empty list.
    QStringList terms = preferences_->getStringList(prefsKey(userKey)).value_or(QStringList{});
    // The store is shared with other programs' versions: keep the list to what this one writes.
    terms.removeIf([](const QString& term) { return term.trimmed().isEmpty(); });
    // Cut after the blank terms are gone, so they do not use up places. The front of the list is
    // kept, where the newest terms stand.
    return terms.mid(0, kRecentSearchLimit);
}

void SearchLocalDataSource::write(const QString& userKey, const QStringList& terms) {
    preferences_->setStringList(prefsKey(userKey), terms);
}

const Provider<std::shared_ptr<SearchLocalDataSource>> searchLocalDataSourceProvider{
    "searchLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<SearchLocalDataSource>(ref.read(preferencesStoreProvider)); }};

}  // namespace nelvo
