/*
 * Checks which provider failures end up in the log and at what level. An observer attached to a
 * container writes through a logger, and the fixture catches the finished lines. Providers that
 * throw while being built are told apart from those whose task fails later, and a refusal by the
 * service is told apart from a fault in the program.
 */
#include "core/logging/nelvo_provider_observer.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/state/state.h"
#include "gate.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

class NelvoProviderObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps only the formatted line, copied out of the record; the replaced sink is restored
        // in TearDown because this one captures the fixture.
        previous_ = setDeveloperLogSink([this](const DeveloperLogRecord& r) { lines_.push_back(r.line); });
        container_.addObserver(std::make_shared<NelvoProviderObserver>(NelvoLogger("Scope")));
    }
    void TearDown() override { setDeveloperLogSink(previous_); }

    // Runs the event loop several times, since handling one event can queue another before a
    // resumed task has finished and its outcome is reported.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    ProviderContainer container_;
    std::vector<std::string> lines_;
    DeveloperLogSink previous_;
};

const Provider<int> brokenProvider{"brokenProvider",
                                   [](Ref&) -> int { throw std::runtime_error("no disk"); }};
const Provider<int> refusedProvider{"refusedProvider", [](Ref&) -> int {
                                        NelvoApiException::Details details;
                                        details.message = QStringLiteral("Store closed");
                                        details.statusCode = 409;
                                        throw NelvoApiException(details);
                                    }};
// Shared by both asynchronous providers, so neither can finish before the test opens it.
test::Gate answerGate;
const FutureProvider<int> asyncBrokenProvider{"asyncBrokenProvider", [](Ref&) -> QCoro::Task<int> {
                                                  co_await answerGate.wait();
                                                  throw std::runtime_error("bad answer");
                                              }};
const FutureProvider<int> asyncFineProvider{"asyncFineProvider", [](Ref&) -> QCoro::Task<int> {
                                                co_await answerGate.wait();
                                                co_return 7;
                                            }};

TEST_F(NelvoProviderObserverTest, AFailedBuildIsFatalUnlessTheServiceRefused) {
    // Logging does not swallow the failure: the reader still gets the exception, and the observer
    // adds its line.
    EXPECT_THROW(container_.read(brokenProvider), std::runtime_error);
    EXPECT_THROW(container_.read(refusedProvider), NelvoApiException);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], "[FATAL] Scope: provider.failed | provider=brokenProvider | error=no disk");
    // Compares the beginning of the line only; rfind with position 0 matches nowhere else. The
    // wording after "error=" is left open.
    EXPECT_EQ(lines_[1].rfind("[WARN] Scope: provider.api_failed | provider=refusedProvider | error=", 0), 0u)
        << lines_[1];
}

TEST_F(NelvoProviderObserverTest, OnlyAsynchronousErrorsAreLogged) {
    container_.read(asyncFineProvider);
    container_.read(asyncBrokenProvider);
    answerGate.open();
    settle();
    // One line for two providers: the one that ends with 7 leaves none.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(
        lines_[0],
        "[ERROR] Scope: provider.async_error | provider=asyncBrokenProvider, error=bad answer | error=bad "
        "answer");
}

}  // namespace
}  // namespace nelvo
