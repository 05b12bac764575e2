/*
 * Maps keys to sealed texts in one JSON file that holds a format number and an object of base64
 * entries. Each operation loads the file afresh under the mutex, and a change is made on that copy
 * before the whole file is saved again, so no entries are cached between calls. Values are sealed
 * and opened one at a time, while the keys stand in the file as plain text. Protector failures are
 * rethrown as SecureStorageError, the type that file failures use too.
 */
#include "platform/secure_storage/secure_key_value_store.h"

#include "core/json/json_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>

namespace nelvo {

namespace {

constexpr int kFormat = 1;

QByteArray toBase64(const ProtectedBytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
        .toBase64();
}

// Qt's decoder skips characters outside the alphabet, so damaged text may give wrong bytes rather
// than an error here; unprotect is what rejects them.
ProtectedBytes fromBase64(const std::string& text) {
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(text));
    return ProtectedBytes(bytes.begin(), bytes.end());
}

}  // namespace

struct SecureKeyValueStore::Entries {
    std::map<std::string, std::string> sealed;  // key -> base64 of the sealed value
};

SecureKeyValueStore::SecureKeyValueStore(QString filePath, std::shared_ptr<DataProtector> protector)
    : filePath_(std::move(filePath)), protector_(std::move(protector)) {}

// The mutex belongs to the object, so two stores on one file could overwrite each other's changes;
// sharing one instance avoids that within the process.
std::shared_ptr<SecureKeyValueStore> SecureKeyValueStore::shared() {
    static const std::shared_ptr<SecureKeyValueStore> store = std::make_shared<SecureKeyValueStore>(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("secure_storage.json")),
        std::shared_ptr<DataProtector>(createPlatformDataProtector()));
    return store;
}

SecureKeyValueStore::Entries SecureKeyValueStore::load() const {
    Entries entries;
    QFile file(filePath_);
    // No file yet means an empty store, not an error; the first write creates it.
    if (!file.exists()) {
        return entries;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw SecureStorageError("cannot read the secure storage file " + filePath_.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    const QByteArray text = file.readAll();
    // Text that does not parse becomes a null Json, which the object test below turns into the
    // damaged-file error.
    const Json document =
        tryParseJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))
            .value_or(Json());
    if (!document.is_object() || document.value("format", 0) != kFormat || !document.contains("entries") ||
        !document["entries"].is_object()) {
        throw SecureStorageError("the secure storage file " + filePath_.toStdString() + " is damaged");
    }
    for (const auto& [key, value] : document["entries"].items()) {
        if (!value.is_string()) {
            throw SecureStorageError("the secure storage file " + filePath_.toStdString() + " is damaged");
        }
        entries.sealed[key] = value.get<std::string>();
    }
    return entries;
}

void SecureKeyValueStore::save(const Entries& entries) const {
    Json sealed = Json::object();
    for (const auto& [key, value] : entries.sealed) {
        sealed[key] = value;
    }
    const std::string text = Json{{"format", kFormat}, {"entries", sealed}}.dump();
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    // QSaveFile writes to a temporary file until commit() puts it in place, so a short write or a
    // failed commit leaves the previous file as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        throw SecureStorageError("cannot write the secure storage file " + filePath_.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    QFile::setPermissions(filePath_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<std::string> SecureKeyValueStore::read(const std::string& key) {
    std::lock_guard lock(mutex_);
    const Entries entries = load();
    const auto it = entries.sealed.find(key);
    if (it == entries.sealed.end()) {
        return std::nullopt;
    }
    try {
        // The key is the context, so a sealed text copied under another key in the file does not
        // open.
        const ProtectedBytes plain = protector_->unprotect(fromBase64(it->second), key);
        return std::string(plain.begin(), plain.end());
    } catch (const DataProtectionError& error) {
        throw SecureStorageError("the secure value \"" + key + "\" cannot be opened: " + error.what());
    }
}

void SecureKeyValueStore::write(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    // Loading first means a damaged file stops the write before anything is replaced. An old value
    // under this key is overwritten without being opened.
    Entries entries = load();
    try {
        entries.sealed[key] =
            toBase64(protector_->protect(ProtectedBytes(value.begin(), value.end()), key)).toStdString();
    } catch (const DataProtectionError& error) {
        throw SecureStorageError("the secure value \"" + key + "\" cannot be sealed: " + error.what());
    }
    save(entries);
}

void SecureKeyValueStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    Entries entries = load();
    // An absent key leaves the file untouched. Nothing is unsealed, so a value that no longer
    // opens can still be removed.
    if (entries.sealed.erase(key) > 0) {
        save(entries);
    }
}

}  // namespace nelvo
