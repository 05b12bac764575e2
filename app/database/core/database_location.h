#pragma once

#include <QString>

namespace nelvo {

// The folders the database may live in: the application's data folder, where an owner does not
// meet it among saved files, and the documents folder where earlier versions kept it.
struct DatabaseFolders {
    QString data;
    QString documents;
};

// Settles which folder holds the database file `fileName` and answers that folder. The data
// folder, unless it cannot be made or written. A database found only in the documents folder moves
// to the data folder once, with its sidecars and conversion copies; the main file moves last, so a
// move cut short leaves the documents folder's copy in charge and is taken up again next time. A
// move that fails is undone and the documents folder is answered: the file is never lost.
QString settleDatabaseFolder(const DatabaseFolders& folders, const QString& fileName);

// The application's folders, settled once per process.
QString applicationDatabaseFolder(const QString& fileName);

}  // namespace nelvo
