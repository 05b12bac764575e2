/*
 * Tells what kind of file lies at a database path and moves, deletes or wipes that file together
 * with its SQLite sidecars. The family operations are loops over one suffix list that end in the
 * single-file helpers, which turn a refusal by the file system into an exception. No operation
 * undoes earlier steps, so a throw can leave a family partly handled.
 */
#include "database/core/database_files.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace nelvo {

namespace {

constexpr qint64 kWipeChunk = 65'536;

[[noreturn]] void failOn(const QString& what, const QFile& file) {
    throw std::runtime_error((what + " " + file.fileName() + ": " + file.errorString()).toStdString());
}

void renameFile(const QString& from, const QString& to) {
    QFile file(from);
    if (!file.rename(to)) {
        failOn(QStringLiteral("cannot rename"), file);
    }
}

// A file that is already gone counts as success, so deleting a family does not depend on which
// sidecars exist.
void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove()) {
        failOn(QStringLiteral("cannot delete"), file);
    }
}

}  // namespace

// The 7 is the length of ".sqlite": "shop.sqlite" gives the base "shop", while the two companions
// keep the full name, as in "shop.sqlite.encrypting".
DatabaseFiles::DatabaseFiles(const QString& path)
    : base(path.endsWith(QStringLiteral(".sqlite")) ? path.chopped(7) : path),
      mainFile(path),
      encryptingCopy(path + QStringLiteral(".encrypting")),
      plaintextBackup(path + QStringLiteral(".plaintext-backup")) {}

namespace database_files {

const QStringList& sidecarSuffixes() {
    static const QStringList suffixes = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                         QStringLiteral("-journal")};
    return suffixes;
}

LocalDatabaseFileState stateOf(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return LocalDatabaseFileState::absent;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable but present: treat it as a file we must not touch.
        return LocalDatabaseFileState::encrypted;
    }
    const QByteArray head = file.read(16);
    file.close();
    if (head.isEmpty()) {
        return LocalDatabaseFileState::absent;
    }
    // The explicit length keeps the closing zero byte: 15 characters plus the zero make the 16
    // bytes read above. Without it the array would end at 15 and no file would match. A file
    // shorter than 16 bytes but not empty counts as encrypted.
    static const QByteArray header("SQLite format 3\0", 16);
    return head == header ? LocalDatabaseFileState::plaintext : LocalDatabaseFileState::encrypted;
}

void renameSidecars(const QString& from, const QString& to) {
    for (const QString& suffix : sidecarSuffixes()) {
        if (QFileInfo::exists(from + suffix)) {
            // QFile::rename does not replace an existing file, so an old sidecar at the target has
            // to go first.
            if (QFileInfo::exists(to + suffix)) {
                secureDelete(to + suffix);
            }
            renameFile(from + suffix, to + suffix);
        }
    }
}

void renameFamily(const QString& from, const QString& to) {
    renameSidecars(from, to);
    // Nothing clears `to` for the main file: if one is there, the rename throws after the sidecars
    // have already moved.
    if (QFileInfo::exists(from)) {
        renameFile(from, to);
    }
}

void deleteFamily(const QString& file) {
    removeFile(file);
    for (const QString& suffix : sidecarSuffixes()) {
        removeFile(file + suffix);
    }
}

void secureDeleteFamily(const QString& file) {
    // The check matters because opening for ReadWrite would create a missing file.
    if (QFileInfo::exists(file)) {
        secureDelete(file);
    }
    for (const QString& suffix : sidecarSuffixes()) {
        if (QFileInfo::exists(file + suffix)) {
            secureDelete(file + suffix);
        }
    }
}

void secureDelete(const QString& path, const std::function<void(qint64)>& onChunk) {
    QFile file(path);
    // ReadWrite keeps the present contents in place to be overwritten; WriteOnly alone would
    // truncate the file first.
    if (!file.open(QIODevice::ReadWrite)) {
        failOn(QStringLiteral("cannot open for wiping"), file);
    }
    const qint64 length = file.size();
    bool wiped = file.seek(0);
    const QByteArray zeros(static_cast<int>(std::min(kWipeChunk, std::max<qint64>(length, 1))), '\0');
    for (qint64 done = 0; wiped && done < length;) {
        // A file of 150,000 bytes is written as 65,536, 65,536 and 18,928. An empty file skips the
        // loop and is simply deleted.
        const qint64 chunk = std::min(kWipeChunk, length - done);
        wiped = file.write(zeros.constData(), chunk) == chunk;
        if (wiped && onChunk) {
            onChunk(chunk);
        }
        done += chunk;
    }
    // The flush stands first so that it runs even after a failed write.
    wiped = file.flush() && wiped;
    file.close();
    if (!wiped) {
        // Still take the file away: a half-wiped copy must not stay under its name.
        const QString error = file.errorString();
        file.remove();
        throw std::runtime_error(
            (QStringLiteral("cannot wipe ") + path + QStringLiteral(": ") + error).toStdString());
    }
    if (!file.remove()) {
        failOn(QStringLiteral("cannot delete"), file);
    }
}

}  // namespace database_files

}  // namespace nelvo
