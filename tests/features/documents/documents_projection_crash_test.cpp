/*
 * Checks that a process killed in the middle of a document write leaves the stored document as it
 * was. The parent test stores version 1 in a database file, closes it, and starts this same
 * executable again with a filter that picks the disabled child test. The child finds the folder
 * through an environment variable and dies while writing version 2. The parent then reopens the
 * file and looks at the document, its version rows and its sync state.
 */
#include "features/documents/data/datasources/documents_local_data_source.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace nelvo {
namespace {

using test::runTask;

constexpr char kCrashFolderVariable[] = "NELVO_DOCUMENT_CRASH_DIR";

// The id is fixed, so a second call describes a replacement of the same document. Line ids come
// from the title (Original0, Original1), so the two versions share no line id.
CommercialDocumentRecord invoice(const std::string& title, int version, int lines) {
    Json json = {{"id", "srv-1"},         {"store_id", "s1"}, {"document_type", "invoice"},
                 {"status", "issued"},    {"title", title},   {"metadata", {{"version_no", version}}},
                 {"lines", Json::array()}};
    for (int i = 0; i < lines; ++i) {
        json["lines"].push_back({{"id", title + std::to_string(i)}, {"position", i}});
    }
    return CommercialDocumentRecord::fromApi(json);
}

// Runs only as the child of the test below: the write is killed once its head and sync state rows
// are written, when the new version row asks for its id.
TEST(DocumentProjectionCrashChild, DISABLED_KilledInsideAProjectionWrite) {
    const QString folder = qEnvironmentVariable(kCrashFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    test::TestDatabaseFile file(folder);
    // The third argument supplies new ids. SIGKILL cannot be caught, so no destructor or rollback
    // gets to tidy up; the return just satisfies the signature.
    DocumentsLocalDataSource source(file.open(), SystemClock::shared(), []() -> std::string {
        std::raise(SIGKILL);
        return {};
    });
    runTask(source.upsertDocument(invoice("Replacement", 2, 5), true));
    FAIL() << "the process outlived its write";
}

class DocumentProjectionCrashTest : public test::TempDirTest {};

TEST_F(DocumentProjectionCrashTest, AKillDuringAProjectionWriteLeavesTheDocumentAsItWas) {
    const QString folder = path() + "/shop";
    ASSERT_TRUE(QDir().mkpath(folder));
    test::TestDatabaseFile file(folder);
    {
        auto db = file.open();
        DocumentsLocalDataSource source(db);
        runTask(source.upsertDocument(invoice("Original", 1, 2), true));
        runTask(db->close());
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCrashFolderVariable), folder);
    child.setProcessEnvironment(environment);
    // The child's error output goes straight to this process's, while its standard output is kept
    // for the message below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral(
                     "--gtest_filter=DocumentProjectionCrashChild.DISABLED_KilledInsideAProjectionWrite")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    // A child that merely fails an assertion exits normally, so this also proves that the kill
    // took place.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    auto db = file.open();
    DocumentsLocalDataSource source(db);
    const auto stored = runTask(source.readDocument("srv-1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->title, "Original");
    EXPECT_EQ(stored->lines.size(), 2u);
    const auto versions = runTask(db->read([](SqlConnection& c) {
        return c.queryValue<std::int64_t>("SELECT count(*) FROM document_version_entries");
    }));
    EXPECT_EQ(versions, 1);
    const auto syncVersion = runTask(db->read([](SqlConnection& c) {
        return c.queryValue<std::int64_t>("SELECT version_no FROM document_sync_state_entries");
    }));
    EXPECT_EQ(syncVersion, 1);
}

}  // namespace
}  // namespace nelvo
