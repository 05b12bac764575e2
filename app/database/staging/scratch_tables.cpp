/*
 * Handles two kinds of throwaway storage: files attached to the connection as schemas of their
 * own, and numbered tables inside the database. A scratch file is deleted both before its schema
 * is attached and after it is detached, so its contents never carry over. What a stopped run left
 * behind is swept at most once per process for each prefix, and files attached to the given
 * connection are spared.
 */
#include "database/staging/scratch_tables.h"

#include "core/logging/nelvo_logger.h"
#include "database/core/sql_statement.h"
#include "database/schema/schema_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace nelvo::db {
namespace {

// Shared by all prefixes, so a number is not given twice in one process; the count starts again at
// 1 in the next one.
std::atomic<std::uint64_t> scratchNumber{0};

// Whether this is the first call for `prefix` under `kind` in the process.
bool firstLook(std::string_view kind, std::string_view prefix) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> looked;
    const std::lock_guard guard(lock);
    // The entry goes in before the caller's sweep runs, so a sweep that throws is not tried again
    // in this process.
    return looked.emplace(std::string(kind) + ":" + std::string(prefix)).second;
}

// The database's own file; empty for a database in memory.
QString databaseFile(const SqlConnection& connection) {
    const QString path = connection.path();
    return path.isEmpty() || path == QStringLiteral(":memory:") ||
                   path.startsWith(QStringLiteral("file::memory:"))
               ? QString()
               : path;
}

// The scratch file of schema `schema` beside `database`.
QString scratchFilePath(const QString& database, std::string_view schema) {
    // Beside "shop.db", schema "scratch_1" gets the file "shop.db-scratch_1";
    // removeLeftoverScratchFiles() reads the schema back out of that name.
    return database + QStringLiteral("-") + QString::fromUtf8(schema.data(), qsizetype(schema.size()));
}

// A file that is not there is passed over; one that cannot be deleted throws, which stops an
// attach before it opens old contents.
void removeScratchFile(const QString& path) {
    for (const QString& file : {path, path + QStringLiteral("-journal")}) {
        QFile handle(file);
        if (handle.exists() && !handle.remove()) {
            throw std::runtime_error("cannot delete " + file.toStdString() + ": " +
                                     handle.errorString().toStdString());
        }
    }
}

bool isAttached(SqlConnection& connection, const std::string& schema) {
    SqlStatement list = connection.prepare("SELECT 1 FROM pragma_database_list WHERE name = ?");
    list.bindText(1, schema);
    return list.step();
}

}  // namespace

void attachScratchFile(SqlConnection& connection, const std::string& schema) {
    const QString database = databaseFile(connection);
    const QString path = database.isEmpty() ? QString() : scratchFilePath(database, schema);
    if (!path.isEmpty()) {
        removeScratchFile(path);
    }
    // Without a key of its own the attached file takes the database's.
    SqlStatement attach = connection.prepare("ATTACH DATABASE ? AS " + quoteIdentifier(schema));
    // For a database in memory the path is empty, which SQLite takes as a private temporary
    // database that goes away when detached.
    attach.bindText(1, path.toStdString());
    attach.run();
    const std::string quoted = quoteIdentifier(schema);
    // A failed batch still rolls back; the journal for it is held in memory.
    connection.exec("PRAGMA " + quoted + ".journal_mode = MEMORY");
    // Without syncs a power cut can ruin the file, which costs nothing because it is deleted
    // rather than recovered.
    connection.exec("PRAGMA " + quoted + ".synchronous = OFF");
}

void detachScratchFile(SqlConnection& connection, const std::string& schema) {
    // Detached first, since SQLite holds the file open until then. A schema that is not attached
    // still has its file deleted, so this also clears up after an attach that failed.
    if (isAttached(connection, schema)) {
        connection.exec("DETACH DATABASE " + quoteIdentifier(schema));
    }
    const QString database = databaseFile(connection);
    if (!database.isEmpty()) {
        removeScratchFile(scratchFilePath(database, schema));
    }
}

void removeLeftoverScratchFiles(SqlConnection& connection, std::string_view prefix) {
    const QString database = databaseFile(connection);
    // The database's path is part of the mark, so a second database opened in the same process
    // gets its own sweep.
    if (database.isEmpty() || !firstLook(("files of " + database).toStdString(), prefix)) {
        return;
    }
    const QFileInfo info(database);
    const QString start =
        info.fileName() + QStringLiteral("-") + QString::fromUtf8(prefix.data(), qsizetype(prefix.size()));
    const QStringList names = info.dir().entryList({start + QStringLiteral("*")}, QDir::Files);
    for (const QString& name : names) {
        // removeScratchFile() deletes a journal together with the file it belongs to.
        if (name.endsWith(QStringLiteral("-journal"))) {
            continue;
        }
        // Cuts off the database's name and the dash: for "shop.db-scratch_1" that is 7 + 1
        // characters, leaving "scratch_1".
        const std::string schema = name.mid(info.fileName().size() + 1).toStdString();
        if (!isAttached(connection, schema)) {
            removeScratchFile(info.dir().filePath(name));
        }
    }
}

std::string newScratchTableName(std::string_view prefix) {
    return std::string(prefix) + std::to_string(++scratchNumber);
}

void dropLeftoverScratchTables(SqlConnection& connection, std::string_view prefix) {
    if (!firstLook("tables", prefix)) {
        return;
    }
    // The names are gathered before the first drop, because SQLite refuses to drop a table while a
    // SELECT is still being stepped on the connection.
    std::vector<std::string> names;
    SqlStatement tables =
        connection.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, ?) = ?");
    tables.bindInt64(1, std::int64_t(prefix.size())).bindText(2, std::string(prefix));
    while (tables.step()) {
        names.push_back(tables.columnText(0));
    }
    for (const std::string& name : names) {
        dropScratchTable(connection, quoteIdentifier(name));
    }
}

void dropScratchTable(SqlConnection& connection, const std::string& quotedName) {
    // The setting belongs to the connection and outlasts the drop, so its value is read first and
    // put back on success and on failure alike; if none can be read, 1 is set, which is full
    // wiping.
    const std::int64_t wiping = connection.queryValue<std::int64_t>("PRAGMA secure_delete").value_or(1);
    // FAST still clears what is deleted from pages that are written anyway; it writes no freed page.
    connection.exec("PRAGMA secure_delete = FAST");
    try {
        connection.exec("DROP TABLE IF EXISTS " + quotedName);
    } catch (...) {
        connection.exec("PRAGMA secure_delete = " + std::to_string(wiping));
        throw;
    }
    connection.exec("PRAGMA secure_delete = " + std::to_string(wiping));
}

// A failure of the awaited task ends here as a warning, so the caller carries on. The event is
// only a view and is used after the wait: its text must outlive the task, while the logger's name
// is held by value.
QCoro::Task<void> dropAfterCommit(QCoro::Task<void> dropping, std::string logger, std::string_view event) {
    try {
        co_await std::move(dropping);
    } catch (const std::exception& error) {
        NelvoLogger(std::move(logger)).warning(event, Json::object(), errorText(error));
    }
}

}  // namespace nelvo::db
