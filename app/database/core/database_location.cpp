/*
 * Decides which folder holds the database and, when it still lies in the documents folder, moves
 * it with its companions to the data folder. The data folder wins if it can be written and either
 * already has the main file or receives it in full; otherwise the documents folder stays in use.
 * The main file's location is the only record of that choice, so it moves last. Files are renamed
 * here, so this belongs before any connection is opened on them.
 */
#include "database/core/database_location.h"

#include "core/logging/nelvo_logger.h"
#include "database/core/database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <mutex>
#include <utility>
#include <vector>

namespace nelvo {

namespace {

NelvoLogger& logger() {
    static NelvoLogger log("DatabaseLocation");
    return log;
}

bool writableFolder(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return false;
    }
    // Creating a real file tests what permission flags may not show. QTemporaryFile removes the
    // probe when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

// Every file of the database's family, the main file last.
QStringList familyOf(const QString& fileName) {
    QStringList names;
    // For "shop.sqlite" the list starts with "shop.sqlite.encrypting-wal" and ends with
    // "shop.sqlite-journal" and "shop.sqlite".
    for (const QString& copy : {fileName + QStringLiteral(".encrypting"),
                                fileName + QStringLiteral(".plaintext-backup"), fileName}) {
        for (const QString& suffix : database_files::sidecarSuffixes()) {
            names << copy + suffix;
        }
        names << copy;
    }
    return names;
}

// Moves what exists of the family from `from` to `to`; undoes the moves made when one fails.
bool moveFamily(const QDir& from, const QDir& to, const QString& fileName) {
    std::vector<QString> moved;
    for (const QString& name : familyOf(fileName)) {
        const QString source = from.filePath(name);
        if (!QFileInfo::exists(source)) {
            continue;
        }
        const QString target = to.filePath(name);
        // Only a move cut short leaves a family file here, and the documents folder's is the one
        // in charge until the main file has moved.
        QFile::remove(target);
        if (!QFile::rename(source, target)) {
            logger().error("database.move_failed", Json{{"file", name.toStdString()}});
            // The main file is last in the list, so a failed move means it has not left `from`;
            // only companions need to go back.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                QFile::rename(to.filePath(*it), from.filePath(*it));
            }
            return false;
        }
        moved.push_back(name);
    }
    return true;
}

}  // namespace

QString settleDatabaseFolder(const DatabaseFolders& folders, const QString& fileName) {
    const bool inDocuments =
        !folders.documents.isEmpty() && QFileInfo(QDir(folders.documents).filePath(fileName)).isFile();
    if (!writableFolder(folders.data)) {
        logger().warning("database.data_folder_unwritable", Json{{"folder", folders.data.toStdString()}});
        return folders.documents;
    }
    const QDir data(folders.data);
    // A main file already in the data folder takes precedence, and a copy in documents is then
    // left untouched. With no file in either place, a new database starts in the data folder.
    if (QFileInfo(data.filePath(fileName)).isFile() || !inDocuments || QDir(folders.documents) == data) {
        return folders.data;
    }
    if (!moveFamily(QDir(folders.documents), data, fileName)) {
        // The database keeps working from its old folder, and the move is tried again the next
        // time the folder is settled.
        return folders.documents;
    }
    logger().info("database.moved_to_data_folder", Json{{"folder", folders.data.toStdString()}});
    return folders.data;
}

QString applicationDatabaseFolder(const QString& fileName) {
    static std::once_flag once;
    static QString folder;
    // The first call settles the folder for the whole run, and its fileName is the one that
    // counts; later calls return the same answer whatever name they pass. Concurrent first calls
    // wait, so the files are moved by one thread only.
    std::call_once(once, [&fileName] {
        folder = settleDatabaseFolder({QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)},
                                      fileName);
    });
    return folder;
}

}  // namespace nelvo
