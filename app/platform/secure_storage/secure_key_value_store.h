#pragma once

#include "platform/secure_storage/data_protector.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace nelvo {

class SecureStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text values by key for the current user, each sealed by a DataProtector and kept together in
// one file, which is replaced atomically on every write. Safe to use from several threads. The
// application has one (shared()), holding the database key, the session and the device id.
//
// A file that cannot be read or parsed is never overwritten (the values in it would be lost): reads
// and writes fail with SecureStorageError until it is repaired or removed.
class SecureKeyValueStore {
public:
    SecureKeyValueStore(QString filePath, std::shared_ptr<DataProtector> protector);

    // "<user data folder>/secure_storage.json" under the platform's protector.
    static std::shared_ptr<SecureKeyValueStore> shared();

    std::optional<std::string> read(const std::string& key);
    void write(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    const QString& filePath() const { return filePath_; }

private:
    struct Entries;
    Entries load() const;
    void save(const Entries& entries) const;

    QString filePath_;
    std::shared_ptr<DataProtector> protector_;
    std::mutex mutex_;
};

}  // namespace nelvo
