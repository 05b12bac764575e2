#include "database/core/wal_checkpoints.h"

#include "database/core/database_thread.h"
#include "database/core/sql_connection.h"

#include "eventually.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace nelvo {
namespace {

// The checkpoints belong to the database thread: each step of a test runs there.
void onDatabaseThread(const std::function<void()>& step) {
    std::promise<void> done;
    DatabaseThread::shared().post([&] {
        try {
            step();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

std::string insertPages(int rows) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(rows) + ") INSERT INTO bulk SELECT zeroblob(3000) FROM n";
}

class WalCheckpointsTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        onDatabaseThread([&] {
            db_.open(file());
            db_.exec("PRAGMA journal_mode = WAL");
            db_.exec("CREATE TABLE bulk(b BLOB)");
            WalCheckpoints::attach(db_.handle(), [this] {
                ++copyConnections_;
                return SqlConnection(file());
            });
        });
    }
    void TearDown() override {
        onDatabaseThread([&] {
            WalCheckpoints::detach(db_.handle());
            db_.close();
        });
    }

    QString file() const { return filePath("log.sqlite"); }
    void commit(int rows) {
        onDatabaseThread([&] {
            db_.transaction([&] { db_.exec(insertPages(rows)); });
            WalCheckpoints::afterCommit(db_.handle());
        });
    }

    SqlConnection db_;
    std::atomic<int> copyConnections_{0};
};

TEST_F(WalCheckpointsTest, EveryLogIsCopiedIntoTheFileOnOneConnectionOfItsOwnKeptBetweenCopies) {
    struct Case {
        const char* name;
        int commits;
        int rowsPerCommit;
    };
    int rows = 0;
    for (const Case& c : {Case{"one large commit", 1, 1500}, Case{"a run of small commits", 30, 100},
                          Case{"a till's few writes, copied once they go quiet", 4, 60}}) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.commits; ++i) {
            commit(c.rowsPerCommit);
        }
        rows += c.commits * c.rowsPerCommit;
        EXPECT_EVENTUALLY(QFileInfo(file()).size() >= qint64(rows) * 3000);
    }
    // Keying a connection of an encrypted file costs more than a small copy.
    EXPECT_EQ(copyConnections_.load(), 1);
}

TEST_F(WalCheckpointsTest, TheLogOfALongRunOfWritesWithoutPausesStaysBounded) {
    // Copies beside the writes never find every frame copied, so the log would never start over
    // on its own; 12,000 pages are twice what it may hold.
    constexpr int kCommits = 120;
    constexpr int kRowsPerCommit = 100;
    for (int i = 0; i < kCommits; ++i) {
        commit(kRowsPerCommit);
    }
    constexpr qint64 kFrame = 4096 + 24;
    EXPECT_LE(QFileInfo(file() + "-wal").size(),
              32 + kFrame * (WalCheckpoints::kLogLimitPages + 2 * (kRowsPerCommit + 10)));
    SqlConnection reader(file());
    EXPECT_EQ(reader.queryValue<std::int64_t>("SELECT count(*) FROM bulk"), kCommits * kRowsPerCommit);
}

TEST_F(WalCheckpointsTest, EveryCommittedRowReadsBackAfterTheDatabaseIsClosedAndOpenedAgain) {
    // Commits past every threshold, the last ones still in the log while a copy may be running.
    for (int i = 0; i < 40; ++i) {
        commit(i % 10 == 9 ? 1200 : 100);
    }
    onDatabaseThread([&] {
        WalCheckpoints::detach(db_.handle());
        db_.close();
        db_.open(file());
        WalCheckpoints::attach(db_.handle(), [this] {
            ++copyConnections_;
            return SqlConnection(file());
        });
        EXPECT_EQ(db_.queryValue<std::int64_t>("SELECT count(*) FROM bulk"), 36 * 100 + 4 * 1200);
    });
}

TEST_F(WalCheckpointsTest, TheCopiedLogReachesTheFileAndLaterCommitsStartItOver) {
    const qint64 before = QFileInfo(file()).size();
    commit(1500);
    EXPECT_EVENTUALLY(QFileInfo(file()).size() > before + 1500 * 3000);
    // With the large log copied, a run of small commits reuses the log from its start. Appended
    // to, the log would hold all 4,500 pages; how often it starts over after that depends on how
    // fast the copies beside the commits run, so only "at least once" is certain.
    for (int i = 0; i < 30; ++i) {
        commit(100);
    }
    SqlConnection reader(file());
    SqlStatement status = reader.prepare("PRAGMA wal_checkpoint(PASSIVE)");
    ASSERT_TRUE(status.step());
    EXPECT_LT(status.columnInt64(1), WalCheckpoints::kLogBoundPages + 110);
}

// One write far larger than the log's bound (a catalogue put in place) leaves a log file as large as
// itself; once copied, the next commit starts the log over and cuts the file back.
TEST_F(WalCheckpointsTest, ALogGrownByOneLargeWriteIsCutBackOnceCopied) {
    const QString log = file() + "-wal";
    commit(12000);
    ASSERT_GT(QFileInfo(log).size(), 12000 * 3000);
    EXPECT_EVENTUALLY(QFileInfo(file()).size() > 12000 * 3000);
    for (int i = 0; i < 20 && QFileInfo(log).size() > WalCheckpoints::kLogSizeLimitBytes; ++i) {
        commit(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LE(QFileInfo(log).size(), WalCheckpoints::kLogSizeLimitBytes);
}

TEST_F(WalCheckpointsTest, DetachWaitsForACopyStillRunningSoTheLastCloseTakesTheLogAway) {
    commit(3000);
    onDatabaseThread([&] {
        WalCheckpoints::detach(db_.handle());
        db_.close();
    });
    EXPECT_FALSE(QFileInfo::exists(file() + "-wal"));
    SqlConnection reader(file());
    EXPECT_EQ(reader.queryValue<std::int64_t>("SELECT count(*) FROM bulk"), 3000);
}

}  // namespace
}  // namespace nelvo
