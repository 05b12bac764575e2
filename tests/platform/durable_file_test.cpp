/*
 * Checks that a key file is either there in full or not there at all. createFileDurably writes a
 * temporary file, syncs it, publishes it under the final name and syncs the folder, calling an
 * observer after each step so that the test can look at the disk in between. KeyFileMasterKey is
 * then tested on a file of its own in the same temporary folder.
 */
#include "platform/files/durable_file.h"
#include "platform/secure_storage/key_file_master_key.h"

#include "temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

class DurableFileTest : public test::TempDirTest {
protected:
    // Hidden files are listed too, so a leftover whose name starts with a dot would be seen.
    QStringList folderEntries() const { return QDir(path()).entryList(QDir::Files | QDir::Hidden); }
    // A file that cannot be opened gives the same empty result as an empty file.
    QByteArray contentOf(const QString& name) const {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DurableFileTest, TheFileAppearsCompleteOnlyAfterItsBytesReachTheDisk) {
    const QString target = filePath("master.key");
    std::vector<DurableFileStep> steps;
    std::vector<bool> visibleAt;
    ASSERT_TRUE(
        createFileDurably(QFileInfo(target).filesystemFilePath(), "0123abcd", [&](DurableFileStep step) {
            steps.push_back(step);
            visibleAt.push_back(QFileInfo::exists(target));
        }));
    EXPECT_EQ(steps,
              (std::vector<DurableFileStep>{DurableFileStep::WroteTemporary, DurableFileStep::SyncedTemporary,
                                            DurableFileStep::Published, DurableFileStep::SyncedFolder}));
    // The name must not exist before the bytes are synced, or a crash could leave it pointing at
    // incomplete content. Syncing the folder afterwards makes the new entry itself last.
    EXPECT_EQ(visibleAt, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(contentOf("master.key"), "0123abcd");
    // Qt also reports the rights of the current user, which are masked out here; any right for
    // group or others would still fail the comparison.
    EXPECT_EQ(QFileInfo(target).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(folderEntries(), QStringList{"master.key"}) << "no temporary file is left behind";
}

TEST_F(DurableFileTest, AFileThatIsThereIsNeverReplaced) {
    const QString target = filePath("master.key");
    ASSERT_TRUE(createFileDurably(QFileInfo(target).filesystemFilePath(), "first"));
    // An existing file is an ordinary answer, false, while the missing folder below is an error
    // that throws. Callers can tell the two apart.
    EXPECT_FALSE(createFileDurably(QFileInfo(target).filesystemFilePath(), "second"));
    EXPECT_EQ(contentOf("master.key"), "first");
    EXPECT_EQ(folderEntries(), QStringList{"master.key"});
    EXPECT_THROW(createFileDurably(QFileInfo(filePath("missing/x.key")).filesystemFilePath(), "x"),
                 std::runtime_error);
}

TEST_F(DurableFileTest, AMasterKeyFileIsMadeThisWayAndReadBackTheSame) {
    KeyFileMasterKey source(filePath("master.key"));
    const auto made = source.key(true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), 32u);
    // A second object, not allowed to create a key, has to take it from the file and not from
    // memory.
    EXPECT_EQ(KeyFileMasterKey(filePath("master.key")).key(false), made);
    EXPECT_EQ(folderEntries(), QStringList{"master.key"});
    // The 32 bytes are stored as 64 characters, two for each byte.
    EXPECT_EQ(contentOf("master.key").size(), 64);
}

}  // namespace
}  // namespace nelvo
