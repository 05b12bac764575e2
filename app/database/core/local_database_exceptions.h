#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace nelvo {

// The file is encrypted and this device no longer holds its key.
class LocalDatabaseLockedException : public std::runtime_error {
public:
    explicit LocalDatabaseLockedException(QString path);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// A key that is malformed, cannot be stored, or does not open the file.
class LocalDatabaseKeyRejectedException : public std::runtime_error {
public:
    explicit LocalDatabaseKeyRejectedException(std::string message);
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// The conversion of a plaintext file did not produce a faithful encrypted copy.
class LocalDatabaseMigrationException : public std::runtime_error {
public:
    explicit LocalDatabaseMigrationException(std::string message);
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// An operation asked of the database file in a state that does not allow it.
class LocalDatabaseStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nelvo
