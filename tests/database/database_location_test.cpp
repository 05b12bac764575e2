/*
 * Runs settleDatabaseFolder against real files in a temporary folder and checks both the folder it
 * answers and the files it leaves behind. Each test lays out a data folder and a documents folder,
 * passes them in that order, then reads the bytes back from both sides. The data folder is the
 * wanted home; the documents folder is the answer when the move there cannot be completed.
 */
#include "database/core/database_location.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nelvo {
namespace {

const QString kFile = QStringLiteral("shop.sqlite");

class DatabaseLocationTest : public test::TempDirTest {
protected:
    // documents() exists before every test but data() does not: the call under test has to make
    // it, or a test makes it first to stage a half-done move.
    void SetUp() override {
        TempDirTest::SetUp();
        QDir().mkpath(documents());
    }
    QString data() const { return filePath(QStringLiteral("data")); }
    QString documents() const { return filePath(QStringLiteral("documents")); }
    // A failed ASSERT returns from this helper only, and the calling test runs on without its
    // file.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that is missing or cannot be opened reads as empty bytes, so comparing with non-empty
    // text also proves that the file is there.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString in(const QString& folder, const QString& name) const { return QDir(folder).filePath(name); }
};

TEST_F(DatabaseLocationTest, AFreshDeviceKeepsTheDatabaseInTheDataFolder) {
    EXPECT_EQ(settleDatabaseFolder({data(), documents()}, kFile), data());
    EXPECT_TRUE(QFileInfo(data()).isDir());
}

TEST_F(DatabaseLocationTest, ADatabaseInTheDocumentsFolderMovesOnceWithItsSidecarsAndCopies) {
    write(in(documents(), kFile), "main");
    write(in(documents(), kFile + "-wal"), "wal");
    write(in(documents(), kFile + "-shm"), "shm");
    write(in(documents(), kFile + ".plaintext-backup"), "backup");
    write(in(documents(), QStringLiteral("receipt.pdf")), "a saved file");

    ASSERT_EQ(settleDatabaseFolder({data(), documents()}, kFile), data());
    EXPECT_EQ(read(in(data(), kFile)), "main");
    EXPECT_EQ(read(in(data(), kFile + "-wal")), "wal");
    EXPECT_EQ(read(in(data(), kFile + "-shm")), "shm");
    EXPECT_EQ(read(in(data(), kFile + ".plaintext-backup")), "backup");
    for (const QString& name : {kFile, kFile + "-wal", kFile + "-shm", kFile + ".plaintext-backup"}) {
        EXPECT_FALSE(QFileInfo::exists(in(documents(), name))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(in(documents(), QStringLiteral("receipt.pdf")))) << "not the database's";

    // Later starts find it in place; a stray copy in the documents folder is left alone.
    write(in(documents(), kFile), "stray");
    // Both folders now hold a main file. The one in the data folder wins and neither is
    // overwritten, so "main" and "stray" both survive.
    EXPECT_EQ(settleDatabaseFolder({data(), documents()}, kFile), data());
    EXPECT_EQ(read(in(data(), kFile)), "main");
    EXPECT_EQ(read(in(documents(), kFile)), "stray");
}

TEST_F(DatabaseLocationTest, AMoveCutShortIsTakenUpWithTheDocumentsFoldersFiles) {
    // The sidecars had moved, the main file had not: the documents folder's family is in charge.
    QDir().mkpath(data());
    write(in(data(), kFile + "-wal"), "wal");
    write(in(documents(), kFile), "main");
    ASSERT_EQ(settleDatabaseFolder({data(), documents()}, kFile), data());
    EXPECT_EQ(read(in(data(), kFile)), "main");
    // The sidecar that had already arrived must stay: a write-ahead log can hold committed rows
    // that the main file lacks.
    EXPECT_EQ(read(in(data(), kFile + "-wal")), "wal");
}

TEST_F(DatabaseLocationTest, AMoveThatFailsIsUndoneAndTheDocumentsFolderKeepsTheDatabase) {
    write(in(documents(), kFile), "main");
    write(in(documents(), kFile + "-wal"), "wal");
    // A folder where the main file would go: the rename fails after the sidecar moved.
    QDir().mkpath(in(data(), kFile + QStringLiteral("/inside")));
    EXPECT_EQ(settleDatabaseFolder({data(), documents()}, kFile), documents());
    EXPECT_EQ(read(in(documents(), kFile)), "main");
    EXPECT_EQ(read(in(documents(), kFile + "-wal")), "wal");
    // The sidecar had reached the data folder and must be back beside its main file, as the two
    // only make sense together.
    EXPECT_FALSE(QFileInfo::exists(in(data(), kFile + "-wal")));
}

TEST_F(DatabaseLocationTest, ADataFolderThatCannotBeMadeLeavesTheDatabaseInTheDocumentsFolder) {
    write(in(documents(), kFile), "main");
    write(filePath(QStringLiteral("blocked")), "a file, not a folder");
    // The parent of this path is a regular file, so no folder can be created below it.
    const QString blocked = filePath(QStringLiteral("blocked/data"));
    EXPECT_EQ(settleDatabaseFolder({blocked, documents()}, kFile), documents());
    EXPECT_EQ(read(in(documents(), kFile)), "main");
}

}  // namespace
}  // namespace nelvo
