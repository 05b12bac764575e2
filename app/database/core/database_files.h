#pragma once

#include "database/core/local_database_file_state.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace nelvo {

// The files that belong to one database path: the main file, the copy being encrypted and the
// plaintext backup of a conversion. A file's family is the file and its SQLite sidecars.
struct DatabaseFiles {
    explicit DatabaseFiles(const QString& path);

    QString base;             // the path without ".sqlite"
    QString mainFile;         // the path
    QString encryptingCopy;   // path + ".encrypting"
    QString plaintextBackup;  // path + ".plaintext-backup"
};

namespace database_files {

// "-wal", "-shm", "-journal", in this order.
const QStringList& sidecarSuffixes();

// absent (no file, or an empty one), plaintext (the SQLite header) or encrypted (anything else).
LocalDatabaseFileState stateOf(const QString& file);

// Each operation throws std::runtime_error naming the file when the file system refuses.
// For each sidecar of `from` that exists: securely delete the same sidecar of `to`, then move.
void renameSidecars(const QString& from, const QString& to);
// The sidecars, then the file itself.
void renameFamily(const QString& from, const QString& to);
void deleteFamily(const QString& file);
void secureDeleteFamily(const QString& file);
// Overwrites the whole file with zero bytes (chunks of at most 65,536), then deletes it.
// `onChunk` sees the size of each chunk written.
void secureDelete(const QString& file, const std::function<void(qint64)>& onChunk = {});

}  // namespace database_files

}  // namespace nelvo
