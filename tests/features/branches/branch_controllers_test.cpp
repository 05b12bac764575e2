/*
 * Drives the branch controllers against a fake service whose calls wait at a gate. A test starts a
 * call, looks at the controller's state while the gate is closed, opens it, then runs the task to
 * its end and checks the outcome. That makes the overlap of two calls repeatable without timers.
 * Where nothing has to be seen midway, the gate is opened first.
 */
#include "features/branches/presentation/controllers/branch_controllers.h"

#include "gate.h"
#include "run_task.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

// Ports over a gate the test opens, counting what reached the service.
struct FakeBranchService {
    test::Gate gate;
    // Read after the gate wait, so it decides the outcome when the call resumes, for refreshes and
    // saves alike.
    bool fail = false;
    // Counts calls that started, whereas refreshed counts the notifications the controller sends
    // afterwards.
    int refreshes = 0;
    int refreshed = 0;
    // Filled before the wait, so a save that is held or later fails is recorded too. The id is
    // empty for a new branch.
    std::vector<std::pair<std::optional<std::string>, Json>> saves;

    // The callbacks capture this, so the service has to outlive every controller using its ports.
    // The tests declare it first for that reason.
    BranchPorts ports() {
        BranchPorts ports;
        ports.refreshBranches = [this]() -> QCoro::Task<void> {
            ++refreshes;
            co_await gate.wait();
            if (fail) {
                throw std::runtime_error("service down");
            }
        };
        ports.refreshed = [this] { ++refreshed; };
        ports.saveBranch = [this](std::optional<std::string> id, Json body) -> QCoro::Task<Json> {
            saves.emplace_back(std::move(id), std::move(body));
            co_await gate.wait();
            if (fail) {
                throw std::runtime_error("name taken");
            }
            co_return Json::object();
        };
        return ports;
    }
};

// Stores the task's value in the caller's optional, which stays empty until the task ends. The
// optional is held by reference and must outlive the returned task.
QCoro::Task<void> keep(QCoro::Task<bool> task, std::optional<bool>& result) {
    result = co_await std::move(task);
}

TEST(BranchesControllerTest, OneRefreshRunsAtATimeAndTheFiguresFollowOnlyASuccess) {
    for (const bool fail : {false, true}) {
        FakeBranchService service;
        service.fail = fail;
        BranchesController controller(service.ports());
        QSignalSpy changed(&controller, &BranchesController::refreshingChanged);
        std::optional<bool> first;
        // A QCoro task starts running when it is called, so the refresh is already waiting at the
        // gate when this line returns.
        QCoro::Task<void> running = keep(controller.refresh(), first);
        EXPECT_TRUE(controller.refreshing());
        // This finishes with the gate still closed, so the second call returns true without
        // waiting for the first.
        EXPECT_TRUE(test::runTask(controller.refresh())) << "a second press while one runs does nothing";
        EXPECT_EQ(service.refreshes, 1);
        service.gate.open();
        test::runTask(std::move(running));
        // An empty optional equals neither true nor false, so this also proves that the first
        // refresh finished.
        EXPECT_EQ(first, !fail);
        EXPECT_FALSE(controller.refreshing());
        EXPECT_EQ(service.refreshed, fail ? 0 : 1);
        EXPECT_EQ(changed.count(), 2) << "on and off";
    }
}

TEST(BranchEditorControllerTest, ABlankNameSendsNothingAndASaveCarriesTheTrimmedFields) {
    FakeBranchService service;
    service.gate.open();
    BranchEditorController create(service.ports(), std::nullopt, "MAIN");
    EXPECT_EQ(test::runTask(create.save(QStringLiteral("   "), QStringLiteral("X"))).outcome,
              BranchEditorController::Outcome::nameRequired);
    // The blank name is refused before the port is called.
    EXPECT_TRUE(service.saves.empty());

    EXPECT_EQ(test::runTask(create.save(QStringLiteral("  Westside "), QStringLiteral(" WS "))).outcome,
              BranchEditorController::Outcome::saved);
    ASSERT_EQ(service.saves.size(), 1u);
    EXPECT_EQ(service.saves[0].first, std::nullopt);
    EXPECT_EQ(service.saves[0].second, (Json{{"store_id", "MAIN"}, {"name", "Westside"}, {"code", "WS"}}));

    BranchEditorController edit(service.ports(), BranchOption{.id = "b1", .name = "Main"}, "MAIN");
    EXPECT_TRUE(edit.editing());
    test::runTask(edit.save(QStringLiteral("Main"), QString()));
    // Both controllers write to the same service, so the edit is the second entry.
    ASSERT_EQ(service.saves.size(), 2u);
    EXPECT_EQ(service.saves[1].first, std::optional<std::string>("b1"));
}

QCoro::Task<void> keepResult(QCoro::Task<BranchEditorController::SaveResult> task,
                             std::optional<BranchEditorController::SaveResult>& result) {
    result = co_await std::move(task);
}

TEST(BranchEditorControllerTest, ASecondSaveWhileOneRunsIsRefusedAndAFailureReturnsItsError) {
    FakeBranchService service;
    service.fail = true;
    BranchEditorController controller(service.ports(), std::nullopt, "MAIN");
    std::optional<BranchEditorController::SaveResult> first;
    QCoro::Task<void> running = keepResult(controller.save(QStringLiteral("Depot"), QString()), first);
    EXPECT_TRUE(controller.saving());
    // The first save is still at the gate, so the second must answer busy at once. The single
    // recorded save at the end shows it never reached the port.
    EXPECT_EQ(test::runTask(controller.save(QStringLiteral("Depot"), QString())).outcome,
              BranchEditorController::Outcome::busy);
    service.gate.open();
    test::runTask(std::move(running));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->outcome, BranchEditorController::Outcome::failed);
    // The exception thrown by the port doesn't escape save(); it comes back inside the result.
    EXPECT_TRUE(first->error);
    EXPECT_FALSE(controller.saving()) << "the form can be sent again";
    EXPECT_EQ(service.saves.size(), 1u);
}

}  // namespace
}  // namespace nelvo
