#pragma once

#include "database/core/sql_connection.h"

#include "eventually.h"
#include "fake_service.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "till.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

namespace nelvo::test {

// What a case ends with, on the device and on the service.
struct SaleFigures {
    std::int64_t salesMade = 0;   // sale rows committed on the device
    std::int64_t onService = 0;   // of those, held by the service
    std::int64_t duplicates = 0;  // deliveries of a sale beyond its first, outside repeated commands
    std::int64_t lost = 0;        // made on the device and not on the service
    std::int64_t synced = 0;      // local sale rows marked "synced"
    std::int64_t outboxRows = 0;
    std::int64_t processing = 0;  // outbox rows still leased
    std::int64_t serviceSales = 0;
};

// One device folder and the fake service in this process; the till runs in a child process that
// may be killed at any point and started again on the same folder.
class ReliabilityTest : public TempDirTest {
protected:
    struct TillRun {
        bool killed = false;
        int exitCode = -1;
        std::string output;
    };

    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        folder = path() + "/till";
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Runs the till to its end or its death. The fake service keeps answering meanwhile.
    TillRun runTill(TillOrder order) {
        order.folder = folder;
        order.serviceUrl = service.baseUrl();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        order.writeTo(environment);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=TillChild.DISABLED_Run")});
        running_ = &child;
        const bool ended = waitUntil([&] { return child.state() == QProcess::NotRunning; }, 90'000);
        running_ = nullptr;
        TillRun run;
        if (!ended) {
            child.kill();
            child.waitForFinished(5000);
            ADD_FAILURE() << "the till did not end in time";
        }
        run.killed = child.exitStatus() == QProcess::CrashExit;
        run.exitCode = child.exitCode();
        run.output = child.readAllStandardOutput().toStdString();
        return run;
    }

    // Times are stored in whole seconds: a start in the same second as the crash could not tell
    // the dead process's leases from its own, so a restart comes at least a second later.
    TillRun restartTill(TillOrder order) {
        QTest::qWait(1100);
        return runTill(std::move(order));
    }

    // SIGKILL, as a crash or a power cut would end the till.
    void killTill() {
        if (running_) {
            running_->kill();
        }
    }
    // Kills the till once the service has handled its next push, before the answer is written
    // back (the service reports a request between handling it and answering).
    void killTillWhenPushHandled() {
        auto* once = new QObject(&service);
        QObject::connect(&service, &FakeService::requestReceived, once,
                         [this, once](const QString& method, const QString& path) {
                             if (method == QStringLiteral("POST") && path == QStringLiteral("/sync/push")) {
                                 killTill();
                                 once->deleteLater();
                             }
                         });
    }

    SaleFigures figures() {
        SqlConnection c = TestDatabaseFile(folder).connect();
        SaleFigures f;
        f.salesMade = c.queryValue<std::int64_t>("SELECT COUNT(*) FROM pos_sale_entries").value_or(0);
        f.synced =
            c.queryValue<std::int64_t>("SELECT COUNT(*) FROM pos_sale_entries WHERE sync_status = 'synced'")
                .value_or(0);
        f.outboxRows = c.queryValue<std::int64_t>("SELECT COUNT(*) FROM sync_outbox_entries").value_or(0);
        f.processing =
            c.queryValue<std::int64_t>("SELECT COUNT(*) FROM sync_outbox_entries WHERE status = 'processing'")
                .value_or(0);
        const Json& sync = service.state()["sync"];
        const Json held = sync.is_object() ? sync.value("sales", Json::object()) : Json::object();
        SqlStatement sales = c.prepare("SELECT local_id FROM pos_sale_entries");
        while (sales.step()) {
            if (held.contains(sales.get<std::string>(0))) {
                ++f.onService;
            } else {
                ++f.lost;
            }
        }
        f.serviceSales = std::int64_t(held.size());
        const Json deliveries = sync.is_object() ? sync.value("deliveries", Json::object()) : Json::object();
        for (const Json& count : deliveries) {
            f.duplicates += std::max<std::int64_t>(0, count.get<std::int64_t>() - 1);
        }
        return f;
    }

    // The lines of the carts stored on the device.
    std::int64_t storedCartLines() {
        SqlConnection c = TestDatabaseFile(folder).connect();
        std::int64_t lines = 0;
        // Rows of the older form hold their lines in the header.
        SqlStatement carts = c.prepare("SELECT lines_json FROM pos_cart_entries");
        while (carts.step()) {
            const Json parsed = Json::parse(carts.get<std::string>(0));
            lines += parsed.is_array() ? std::int64_t(parsed.size()) : 0;
        }
        return lines + c.queryValue<std::int64_t>("SELECT count(*) FROM pos_cart_line_entries").value_or(0);
    }

    // The one-line figure of the case in the test output, then the promise: every sale made is on
    // the service once, marked synced, and no lease is left behind.
    void expectEverySaleOnceAndSynced(const std::string& name, std::int64_t expectedSales) {
        const SaleFigures f = figures();
        std::cout << "[figures] " << name << ": sales made " << f.salesMade << ", sales on the service "
                  << f.onService << ", duplicates " << f.duplicates << ", lost " << f.lost << std::endl;
        EXPECT_EQ(f.salesMade, expectedSales);
        EXPECT_EQ(f.outboxRows, expectedSales);
        EXPECT_EQ(f.onService, expectedSales);
        EXPECT_EQ(f.serviceSales, expectedSales);
        EXPECT_EQ(f.duplicates, 0);
        EXPECT_EQ(f.lost, 0);
        EXPECT_EQ(f.synced, expectedSales);
        EXPECT_EQ(f.processing, 0);
    }

    std::vector<QByteArray> pushCommandIds() const {
        std::vector<QByteArray> ids;
        for (const FakeRequest& push : service.requestsTo("POST", "/sync/push")) {
            ids.push_back(push.header("X-Command-Id"));
        }
        return ids;
    }

    FakeService service;
    QString folder;

private:
    QProcess* running_ = nullptr;
};

}  // namespace nelvo::test
