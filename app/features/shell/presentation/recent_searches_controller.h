#pragma once

#include "core/state/async_notifier.h"

#include <QCoroTask>
#include <QStringList>

namespace nelvo {

// The signed-in user's recent search terms, newest first. Loaded again for the new user key
// whenever the session changes. Each change shows at once and is then stored; a failed write
// throws to the caller and leaves the new list shown.
class RecentSearchesController final : public AsyncNotifier<QStringList> {
public:
    QCoro::Task<QStringList> build() override;

    void add(const QString& term);
    void remove(const QString& term);
    void clearAll();

private:
    QStringList current() const;
    void persist(const QStringList& terms);
};

inline const AsyncNotifierProvider<RecentSearchesController> recentSearchesControllerProvider{
    "recentSearchesControllerProvider"};

}  // namespace nelvo
