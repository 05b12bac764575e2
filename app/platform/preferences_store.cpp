#include "platform/preferences_store.h"

#include <QSettings>

namespace nelvo {

namespace {

// QSettings reads "/" and "\" as group separators; the stored keys are flat names.
QString flatKey(const QString& key) {
    QString flat = key;
    flat.replace(QLatin1Char('/'), QLatin1Char('_'));
    flat.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return flat;
}

}  // namespace

struct QSettingsPreferencesStore::Impl {
    std::unique_ptr<QSettings> settings;
};

QSettingsPreferencesStore::QSettingsPreferencesStore() : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                  QStringLiteral("nelvo_pos"), QStringLiteral("nelvo_pos"));
}

QSettingsPreferencesStore::QSettingsPreferencesStore(const QString& filePath) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

QSettingsPreferencesStore::~QSettingsPreferencesStore() = default;

std::optional<QString> QSettingsPreferencesStore::getString(const QString& key) const {
    const QVariant value = impl_->settings->value(flatKey(key));
    if (!value.isValid() || value.typeId() == QMetaType::QStringList) {
        return std::nullopt;
    }
    return value.toString();
}

void QSettingsPreferencesStore::setString(const QString& key, const QString& value) {
    impl_->settings->setValue(flatKey(key), value);
    impl_->settings->sync();
}

std::optional<QStringList> QSettingsPreferencesStore::getStringList(const QString& key) const {
    const QVariant value = impl_->settings->value(flatKey(key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toStringList();
}

void QSettingsPreferencesStore::setStringList(const QString& key, const QStringList& value) {
    impl_->settings->setValue(flatKey(key), value);
    impl_->settings->sync();
}

void QSettingsPreferencesStore::remove(const QString& key) {
    impl_->settings->remove(flatKey(key));
    impl_->settings->sync();
}

bool QSettingsPreferencesStore::contains(const QString& key) const { return impl_->settings->contains(flatKey(key)); }

std::optional<QString> InMemoryPreferencesStore::getString(const QString& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::nullopt : std::optional<QString>(it->second);
}

std::optional<QStringList> InMemoryPreferencesStore::getStringList(const QString& key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? std::nullopt : std::optional<QStringList>(it->second);
}

}  // namespace nelvo
