/*
 * Stores preferences through QSettings, with an in-memory variant at the end. Every write runs in
 * three steps: beginWrite clears away an old error, the value is changed, and commit forces it out
 * and throws if access was refused. Skipping the first step would let an earlier error be blamed
 * on a later write.
 */
#include "platform/preferences_store.h"

#include <QSettings>

namespace nelvo {

namespace {

// QSettings reads "/" and "\" as group separators; the stored keys are flat names.
QString flatKey(const QString& key) {
    // Both "a/b" and "a\b" become "a_b", so keys must differ in more than these characters. Reads
    // and writes must all pass through here to meet at the same name.
    QString flat = key;
    flat.replace(QLatin1Char('/'), QLatin1Char('_'));
    flat.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return flat;
}

}  // namespace

struct QSettingsPreferencesStore::Impl {
    // Must be set before open(), which uses the platform's own store when it is empty.
    std::optional<QString> filePath;
    std::unique_ptr<QSettings> settings;

    void open() {
        settings =
            filePath ? std::make_unique<QSettings>(*filePath, QSettings::IniFormat)
                     : std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                   QStringLiteral("nelvo_pos"), QStringLiteral("nelvo_pos"));
    }

    // QSettings reports the first error it ever met, for as long as it lives, so each write starts
    // from a settings object without one and a failed write leaves none behind.
    void beginWrite() {
        if (settings->status() != QSettings::NoError) {
            open();
        }
    }
    void commit(const QString& key) {
        // A changed value may still be only in memory; sync writes it out now, so that status()
        // can tell whether it arrived.
        settings->sync();
        if (settings->status() == QSettings::AccessError) {
            open();
            throw PreferencesWriteError("the preference \"" + key.toStdString() +
                                        "\" could not be stored in " + settings->fileName().toStdString());
        }
    }
};

QSettingsPreferencesStore::QSettingsPreferencesStore() : impl_(std::make_unique<Impl>()) {
    impl_->open();
}

QSettingsPreferencesStore::QSettingsPreferencesStore(const QString& filePath)
    : impl_(std::make_unique<Impl>()) {
    impl_->filePath = filePath;
    impl_->open();
}

QSettingsPreferencesStore::~QSettingsPreferencesStore() = default;

std::optional<QString> QSettingsPreferencesStore::getString(const QString& key) const {
    const QVariant value = impl_->settings->value(flatKey(key));
    // A list is reported as no string, because toString() would turn several entries into empty
    // text.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList) {
        return std::nullopt;
    }
    return value.toString();
}

void QSettingsPreferencesStore::setString(const QString& key, const QString& value) {
    impl_->beginWrite();
    impl_->settings->setValue(flatKey(key), value);
    impl_->commit(key);
}

std::optional<QStringList> QSettingsPreferencesStore::getStringList(const QString& key) const {
    const QVariant value = impl_->settings->value(flatKey(key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    // QVariant converts a plain string to a list holding just that string.
    return value.toStringList();
}

void QSettingsPreferencesStore::setStringList(const QString& key, const QStringList& value) {
    impl_->beginWrite();
    impl_->settings->setValue(flatKey(key), value);
    impl_->commit(key);
}

void QSettingsPreferencesStore::remove(const QString& key) {
    impl_->beginWrite();
    impl_->settings->remove(flatKey(key));
    impl_->commit(key);
}

bool QSettingsPreferencesStore::contains(const QString& key) const {
    return impl_->settings->contains(flatKey(key));
}

// Text and lists live in separate maps, so a key set only as a list has no string.
std::optional<QString> InMemoryPreferencesStore::getString(const QString& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::nullopt : std::optional<QString>(it->second);
}

std::optional<QStringList> InMemoryPreferencesStore::getStringList(const QString& key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? std::nullopt : std::optional<QStringList>(it->second);
}

}  // namespace nelvo
