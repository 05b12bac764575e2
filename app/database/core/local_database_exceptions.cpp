/*
 * Builds the what() texts, each led by its exception's class name so that a log line shows the
 * kind, while the bare path or message is kept for the accessors.
 */
#include "database/core/local_database_exceptions.h"

namespace nelvo {

// The base is initialised before path_, so the text is complete before the path is moved from.
LocalDatabaseLockedException::LocalDatabaseLockedException(QString path)
    : std::runtime_error(
          "LocalDatabaseLockedException: the local database at " + path.toStdString() +
          " is encrypted but its key is missing from this device. The file has been kept. Sales not "
          "yet synced can only be recovered with the original key; otherwise move it aside and "
          "re-sync from the server."),
      path_(std::move(path)) {}

LocalDatabaseKeyRejectedException::LocalDatabaseKeyRejectedException(std::string message)
    : std::runtime_error("LocalDatabaseKeyRejectedException: " + message), message_(std::move(message)) {}

LocalDatabaseMigrationException::LocalDatabaseMigrationException(std::string message)
    : std::runtime_error("LocalDatabaseMigrationException: " + message), message_(std::move(message)) {}

}  // namespace nelvo
