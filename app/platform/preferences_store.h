#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nelvo {

// A value could not be stored: the store still holds what it held before.
class PreferencesWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device's preferences: text and list-of-text values under fixed keys ("nelvo_pos.settings").
// Values are not secret; secrets go to the secure store. Writes that do not reach the store throw
// PreferencesWriteError.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
    virtual std::optional<QStringList> getStringList(const QString& key) const = 0;
    virtual void setStringList(const QString& key, const QStringList& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual bool contains(const QString& key) const = 0;
};

// Over QSettings: the platform's own store (the registry on Windows, an ini file elsewhere), or the
// ini file at `filePath` when one is given (tests).
class QSettingsPreferencesStore final : public PreferencesStore {
public:
    QSettingsPreferencesStore();
    explicit QSettingsPreferencesStore(const QString& filePath);
    ~QSettingsPreferencesStore() override;

    std::optional<QString> getString(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    std::optional<QStringList> getStringList(const QString& key) const override;
    void setStringList(const QString& key, const QStringList& value) override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Kept in memory only; for tests and for code that must not touch the device.
class InMemoryPreferencesStore final : public PreferencesStore {
public:
    std::optional<QString> getString(const QString& key) const override;
    void setString(const QString& key, const QString& value) override { strings_[key] = value; }
    std::optional<QStringList> getStringList(const QString& key) const override;
    void setStringList(const QString& key, const QStringList& value) override { lists_[key] = value; }
    void remove(const QString& key) override {
        strings_.erase(key);
        lists_.erase(key);
    }
    bool contains(const QString& key) const override { return strings_.count(key) || lists_.count(key); }

private:
    std::map<QString, QString> strings_;
    std::map<QString, QStringList> lists_;
};

}  // namespace nelvo
