// The store's fiscal endpoints through the fake service on loopback: the requests sent, the
// answers read back, and what fails before anything is sent.
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/logging/nelvo_logger.h"
#include "features/fiscalization/data/fiscalization_repository.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>

namespace nelvo::test {
namespace {

// A file that cannot be opened fails the test without stopping it, and the comparison then runs
// against empty bytes. Bodies are compared byte for byte, so key order and whitespace in the
// fixture matter.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(NELVO_TEST_SOURCE_DIR "/fixtures/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Here the repository is used directly, without the providers, so each call stands for its own
// requests and no repetition hides a failure.
class FiscalizationClientTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        store = signInToFakeStore(service, filePath("secure.json"), "MAIN");
        repository = std::make_shared<FiscalizationRepository>(store.client, store.auth);
    }

    // A reference into the service's live state: what a test writes here is what the next request
    // is answered from.
    Json& fiscal() { return service.state()["fiscalization"]; }

    FakeService service;
    FakeSignedInStore store;
    std::shared_ptr<FiscalizationRepository> repository;
};

TEST_F(FiscalizationClientTest, AStoreWithoutATerminalGivesNoneAndActivationMakesItsFirstTill) {
    EXPECT_FALSE(runTask(repository->fetchTerminal("MAIN")).has_value());
    // The service accepts only codes entered here. The object beside the code supplies members of
    // the terminal that the activation creates.
    fiscal()["activation_codes"]["ACT-1"] = Json{{"tin", "30001234"}, {"terminal_id", "T-1"}};

    // The arguments are the code, whether this is another till, the environment, the label and the
    // store.
    const FiscalTerminal activated =
        runTask(repository->activateTerminal("ACT-1", false, "production", "", "MAIN"));
    EXPECT_TRUE(activated.isActive());
    EXPECT_EQ(activated.tin, "30001234");
    // The label was sent empty, so the name shown falls back to the terminal id.
    EXPECT_EQ(activated.displayLabel(), "T-1");

    // Fetching again shows that the service kept the terminal, and did not merely echo it in the
    // activation's answer.
    const auto terminal = runTask(repository->fetchTerminal("MAIN"));
    ASSERT_TRUE(terminal.has_value());
    EXPECT_EQ(terminal->id, activated.id);
    ASSERT_EQ(terminal->taxRates.size(), 1u);
    const auto sent = service.requestsTo("POST", "/fiscalization/terminals/activate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, fixture("activate_first_terminal_body.json"));
}

TEST_F(FiscalizationClientTest, AnotherTillSendsTheFlagAndATrimmedLabelAndCanBecomePrimary) {
    // Two codes are needed because the store must already have a first till before another one can
    // be added beside it.
    fiscal()["activation_codes"]["ACT-1"] = Json::object();
    fiscal()["activation_codes"]["ACT-7788-XY"] = Json{{"terminal_id", "T-2"}};
    const FiscalTerminal first =
        runTask(repository->activateTerminal("ACT-1", false, "production", "", "MAIN"));
    const FiscalTerminal second =
        runTask(repository->activateTerminal("ACT-7788-XY", true, "sandbox", "  Front till ", "MAIN"));
    // The first activation is in the list too, so the last entry is the one for the second till.
    // Its label was passed with spaces around it.
    EXPECT_EQ(service.requestsTo("POST", "/fiscalization/terminals/activate").back().body,
              fixture("activate_new_till_body.json"));
    EXPECT_FALSE(second.isPrimary);

    // Primary is held by one till at a time: making the second primary takes it from the first, as
    // the list fetched below shows.
    const FiscalTerminal primary = runTask(repository->setPrimaryTerminal(second.id));
    EXPECT_EQ(primary.id, second.id);
    EXPECT_TRUE(primary.isPrimary);
    const auto all = runTask(repository->fetchAllTerminals("MAIN"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, first.id);
    EXPECT_FALSE(all[0].isPrimary);
    // The id travels in the path, and the body is still an empty JSON object, not empty bytes.
    EXPECT_EQ(service
                  .requestsTo("POST", "/fiscalization/terminals/" + QString::fromStdString(second.id) +
                                          "/set-primary")[0]
                  .body,
              QByteArray("{}"));
}

TEST_F(FiscalizationClientTest, TheActivationCodeIsNeverLogged) {
    // Entries left by earlier tests would otherwise be searched as well.
    log_buffer::clearForTests();
    std::vector<std::string> lines;
    // The old sink is kept because the new one writes into a local vector. It must be put back
    // before that vector goes away.
    DeveloperLogSink previous =
        setDeveloperLogSink([&lines](const DeveloperLogRecord& record) { lines.push_back(record.line); });
    fiscal()["activation_codes"]["SECRET-CODE-991"] = Json::object();
    // This code is known to the service and the one below is not, so both the successful and the
    // failing path are logged. The shared beginning of the two codes lets one search find either.
    runTask(repository->activateTerminal("SECRET-CODE-991", false, "sandbox", "", "MAIN"));
    // A refused code: the failure is logged, the code is not.
    EXPECT_THROW(runTask(repository->activateTerminal("SECRET-CODE-992", false, "sandbox", "", "MAIN")),
                 NelvoApiException);
    setDeveloperLogSink(std::move(previous));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("SECRET-CODE"), std::string::npos) << line;
    }
    // Log lines take two ways out, the developer sink above and this buffer, and the code must be
    // in neither.
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        EXPECT_EQ(entry.formatted().find("SECRET-CODE"), std::string::npos) << entry.formatted();
    }
}

TEST_F(FiscalizationClientTest, TheOneTerminalAnswerMustBeAnObjectOrAbsent) {
    // An answer without data means no terminal, or an empty list of them. Data of another kind,
    // such as a list for one terminal or text for the list, is an error and must not pass for
    // "none".
    const auto noData = [] { return FakeResponse::ok(Json::object()); };
    service.script("GET", "/fiscalization/terminals/MAIN", noData());
    EXPECT_FALSE(runTask(repository->fetchTerminal("MAIN")).has_value());
    service.script("GET", "/fiscalization/terminals/MAIN", FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_THROW(runTask(repository->fetchTerminal("MAIN")), JsonDecodeError);
    service.script("GET", "/fiscalization/terminals/MAIN/all", noData());
    EXPECT_TRUE(runTask(repository->fetchAllTerminals("MAIN")).empty());
    service.script("GET", "/fiscalization/terminals/MAIN/all", FakeResponse::ok(Json{{"data", "none"}}));
    EXPECT_THROW(runTask(repository->fetchAllTerminals("MAIN")), JsonDecodeError);
}

TEST_F(FiscalizationClientTest, ReconciliationDropsRecordsWithoutIdAndSendsTheAnswer) {
    // The first record has no id, so it could not be named in a later request and is dropped. The
    // second is kept although its invoice number is blank.
    fiscal()["reconciliation"]["MAIN"] =
        Json::array({Json{{"invoice_number", "INV-1"}},
                     Json{{"id", "R-2"}, {"invoice_number", "  "}, {"last_error", "Timeout"}}});
    const auto items = runTask(repository->fetchReconciliation("MAIN"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "R-2");
    EXPECT_FALSE(items[0].invoiceNumber.has_value());

    // The arguments are the note, the record's id and whether it turned out to be registered.
    runTask(repository->reconcile("Resend after outage", "R-2", false));
    EXPECT_EQ(service.requestsTo("POST", "/fiscalization/records/R-2/reconcile")[0].body,
              fixture("reconcile_not_registered_body.json"));
    EXPECT_TRUE(runTask(repository->fetchReconciliation("MAIN")).empty());
    // The body for the other answer, with an empty note, is checked without sending anything.
    EXPECT_EQ(FiscalizationRepository::reconcileBody("", true).dump(),
              fixture("reconcile_registered_body.json").toStdString());
}

TEST_F(FiscalizationClientTest, CountsSyncAndAdjustmentReasons) {
    fiscal()["summaries"]["MAIN"] = Json{{"sales", 9}, {"fiscalized", 7}, {"pending", 1}, {"rejected", 1}};
    const FiscalDashboardSummary summary = runTask(repository->fetchSummary("MAIN"));
    EXPECT_EQ(summary.sales, 9);
    // The summary set above has no such member, which reads as zero.
    EXPECT_EQ(summary.needsReconciliation, 0);

    // Reasons are trimmed, empty ones dropped and numbers turned into text, so three entries give
    // two.
    fiscal()["adjustment_reasons"]["MAIN"] = Json::array({"  Damaged ", "", 5});
    EXPECT_EQ(runTask(repository->fetchStockAdjustmentReasons("MAIN")),
              (std::vector<std::string>{"Damaged", "5"}));

    fiscal()["activation_codes"]["ACT-1"] = Json::object();
    const FiscalTerminal terminal =
        runTask(repository->activateTerminal("ACT-1", false, "sandbox", "", "MAIN"));
    // The terminal's own id names it in the path, so the till has to be activated first.
    runTask(repository->syncTerminal(terminal.id));
    EXPECT_EQ(
        service
            .requestsTo("POST", "/fiscalization/terminals/" + QString::fromStdString(terminal.id) + "/sync")
            .size(),
        1u);
}

// Ids are percent-encoded as one segment: "R/1?x y" becomes R%2F1%3Fx%20y. Left as it is, the
// slash would start a new segment and the question mark a query, and the request would reach
// another endpoint.
TEST_F(FiscalizationClientTest, AnIdWithSeparatorsStaysOnePathSegment) {
    // The placeholder in the path lets the scripted answer match whatever id arrives, so the call
    // succeeds and only the target is under test.
    service.script("POST", "/fiscalization/records/:id/reconcile", FakeResponse::ok(Json::object()));
    runTask(repository->reconcile("", "R/1?x y", true));
    service.script("GET", "/fiscalization/terminals/:store/summary", FakeResponse::ok(Json::object()));
    // The dots may stay as they are; once the slash is encoded they no longer form a segment of
    // their own that leads upwards.
    runTask(repository->fetchSummary("../MAIN"));
    // The sign-in may have left requests of its own, so the two of interest are taken from the
    // end. The raw target is compared because it is still encoded.
    const auto& sent = service.requests();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_TRUE(sent[sent.size() - 2].rawTarget.endsWith("/fiscalization/records/R%2F1%3Fx%20y/reconcile"))
        << sent[sent.size() - 2].rawTarget.toStdString();
    EXPECT_TRUE(sent.back().rawTarget.endsWith("/fiscalization/terminals/..%2FMAIN/summary"))
        << sent.back().rawTarget.toStdString();
}

TEST_F(FiscalizationClientTest, WithoutAStoredSessionNoOperationSendsAnything) {
    runTask(store.auth->clearSession());
    // Nothing runs while the table is built; the loop below calls each entry. A new repository
    // operation should get an entry here.
    const std::function<void()> operations[] = {
        [&] { runTask(repository->fetchTerminal("MAIN")); },
        [&] { runTask(repository->fetchAllTerminals("MAIN")); },
        [&] { runTask(repository->activateTerminal("ACT-1", false, "sandbox", "", "MAIN")); },
        [&] { runTask(repository->setPrimaryTerminal("T-1")); },
        [&] { runTask(repository->syncTerminal("T-1")); },
        [&] { runTask(repository->fetchSummary("MAIN")); },
        [&] { runTask(repository->fetchReconciliation("MAIN")); },
        [&] { runTask(repository->reconcile("", "R-1", true)); },
        [&] { runTask(repository->fetchStockAdjustmentReasons("MAIN")); },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        try {
            operations[i]();
            // Notes the failure and goes on, so one run names every operation that gets through.
            ADD_FAILURE() << "operation " << i << " went through without a session";
        } catch (const NelvoApiException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("No authenticated session is available.")) << i;
            // No status code, because the exception was raised before any answer could exist.
            EXPECT_FALSE(error.statusCode().has_value()) << i;
        }
    }
    // The list is not empty as a whole, since the sign-in went through the same service. Only
    // paths of the fiscal endpoints count.
    EXPECT_TRUE(std::none_of(service.requests().begin(), service.requests().end(), [](const FakeRequest& r) {
        return r.path.contains(QStringLiteral("fiscalization"));
    }));
}

}  // namespace
}  // namespace nelvo::test
