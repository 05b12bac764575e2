#pragma once

#include "core/state/provider.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace nelvo {

class PreferencesStore;

// The recent search terms of each user on this device, one list-of-text preference per user key.
// Lists of other users and tenants stay; nothing removes them.
class SearchLocalDataSource {
public:
    explicit SearchLocalDataSource(std::shared_ptr<PreferencesStore> preferences);

    static QString prefsKey(const QString& userKey);

    QStringList read(const QString& userKey) const;
    void write(const QString& userKey, const QStringList& terms);

private:
    std::shared_ptr<PreferencesStore> preferences_;
};

extern const Provider<std::shared_ptr<SearchLocalDataSource>> searchLocalDataSourceProvider;

}  // namespace nelvo
