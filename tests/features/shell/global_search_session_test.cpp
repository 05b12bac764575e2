/*
 * Tests the search session against record sources that can be slow or can fail. The fixture builds
 * a session from two fixed entries, one visited path and the sources a test passes in, and hands
 * it timers that move when the test advances them. Two clocks are in play: the wait after an edit
 * runs on those manual timers, while a source's delay runs in real time, so source answers are
 * awaited with the eventually macros. Results are judged through the row titles, the effective
 * query and the highlight index.
 */
#include "features/shell/presentation/global_search_session.h"

#include "eventually.h"
#include "manual_timers.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

using namespace std::chrono_literals;

// A record list that answers each query after a delay of its own, or fails.
class FakeSource final : public GlobalSearchRecordSource {
public:
    FakeSource(SearchRecordKind kind, QStringList names) : kind_(kind), names_(std::move(names)) {}
    SearchRecordKind kind() const override { return kind_; }
    // The query is recorded and its delay taken before the first suspension, so delays pair with
    // calls in the order the calls start, even if a later call answers sooner. An empty delay list
    // means no wait at all.
    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override {
        queries.push_back(query);
        const int delay = delays.empty() ? 0 : delays.front();
        if (!delays.empty()) {
            delays.erase(delays.begin());
        }
        if (delay > 0) {
            QCoro::Task<> sleeping = QCoro::sleepFor(std::chrono::milliseconds(delay));
            co_await std::move(sleeping);
        }
        // Thrown after the wait, so the error comes out where the caller awaits the task, not from
        // the call itself.
        if (fails) {
            throw std::runtime_error("refused");
        }
        std::vector<SearchRecordFields> hits;
        // Just the name is lowered, so the query has to arrive in lower case to match. An empty
        // query matches every name, which is how the tests see records before any text is applied.
        for (const QString& name : names_) {
            if (name.toLower().contains(query) && int(hits.size()) < limit) {
                hits.push_back({name, std::nullopt});
            }
        }
        co_return hits;
    }
    std::vector<QString> queries;
    std::vector<int> delays;
    bool fails = false;

private:
    SearchRecordKind kind_;
    QStringList names_;
};

class GlobalSearchSessionTest : public ::testing::Test {
protected:
    std::unique_ptr<GlobalSearchSession> make(GlobalSearchRecordSources sources) {
        GlobalSearchInputs inputs;
        inputs.entries = {{"pos", "Point of Sale", "point_of_sale"}, {"customers", "Customers", "people"}};
        inputs.history = {"/pos"};
        GlobalSearchTexts texts{
            "Recently visited",
            "Manual sync",
            "Sync pending offline jobs",
            "Sign out",
            {"Product", "Customer", "Invoices and sales", "Suppliers", "Purchasing", "Stock transfers",
             "Commercial documents", "Branches", "Staff", "Exchange Rates", "Tax Profiles"}};
        // The session uses the fixture's timers through the factory. Tests keep it in a local
        // variable, so it is destroyed before the fixture and its timers. The actions are left
        // empty because no test runs a row.
        return std::make_unique<GlobalSearchSession>(std::move(sources), inputs, texts,
                                                     GlobalSearchSession::Actions{}, timers.factory());
    }
    static QStringList titles(const GlobalSearchSession& session) {
        QStringList out;
        for (const auto& row : session.rows()) {
            out << row.title;
        }
        return out;
    }
    test::ManualTimers timers;
};

// The second edit restarts the wait. With edits at 0 and 200 ms, the text is still unused at 459
// ms, long after the first edit's own 260 ms, and takes effect at 460 ms. Until then the old query
// and the highlight at 0 stay; applying the text trims it and resets the highlight to -1.
TEST_F(GlobalSearchSessionTest, TheTextTakesEffect260msAfterTheLastEdit) {
    auto products = std::make_shared<FakeSource>(SearchRecordKind::product, QStringList{"Sugar", "Salt"});
    auto session = make({products});
    ASSERT_EVENTUALLY(titles(*session).contains("Sugar"));
    session->moveHighlight(+1);
    session->textEdited("su");
    timers.advance(200ms);
    session->textEdited(" SUG ");
    timers.advance(259ms);
    EXPECT_EQ(session->query(), "");
    EXPECT_EQ(session->highlight(), 0);
    timers.advance(1ms);
    EXPECT_EQ(session->query(), "SUG");
    EXPECT_EQ(session->highlight(), -1);
    // The session's query keeps the typed case, "SUG", while the match itself ignores case.
    ASSERT_EVENTUALLY_EQ(titles(*session), QStringList({"Sugar"}));
    EXPECT_EQ(products->queries.back(), "sug") << "sources get the lower-case text";
}

TEST_F(GlobalSearchSessionTest, AnAnswerForAnOlderTextIsDropped) {
    auto products = std::make_shared<FakeSource>(SearchRecordKind::product, QStringList{"Sugar", "Salt"});
    // The first delay goes to the query the session makes on its own when built, the second to
    // "su" and the third to "sa". Dropping the leading 0 would make the wrong call slow.
    products->delays = {0, 150, 0};
    auto session = make({products});
    ASSERT_EVENTUALLY(titles(*session).contains("Salt"));
    session->applyText("su");  // slow answer
    session->applyText("sa");  // quick answer
    ASSERT_EVENTUALLY(titles(*session).contains("Salt"));
    // Real time has to pass here: 250 ms outlasts the 150 ms answer, so the check runs after the
    // outdated result has come in and had its chance to replace the newer one.
    QTest::qWait(250);
    EXPECT_TRUE(titles(*session).contains("Salt"));
    EXPECT_FALSE(titles(*session).contains("Sugar")) << "the slow answer for \"su\" came last";
}

TEST_F(GlobalSearchSessionTest, AFailingListCountsAsEmpty) {
    auto customers = std::make_shared<FakeSource>(SearchRecordKind::customer, QStringList{"Amina"});
    customers->fails = true;
    auto products = std::make_shared<FakeSource>(SearchRecordKind::product, QStringList{"Apples"});
    // The failing source stands first, so the products arriving shows that its exception does not
    // stop the sources after it.
    auto session = make({customers, products});
    ASSERT_EVENTUALLY(titles(*session).contains("Apples"));
    EXPECT_FALSE(titles(*session).contains("Amina"));
}

TEST_F(GlobalSearchSessionTest, ScopeClearsTheHighlightOrderKeepsIt) {
    auto session = make({});
    session->moveHighlight(+1);
    session->moveHighlight(+1);
    // Two moves from -1 leave the highlight at 1. A new order keeps that index, whereas a new
    // filter changes which rows exist and so clears it.
    session->setSort(SearchSort::alphabetical);
    EXPECT_EQ(session->highlight(), 1);
    session->setFilter(SearchFilter::actions);
    EXPECT_EQ(session->highlight(), -1);
    EXPECT_EQ(titles(*session), QStringList({"Manual sync", "Sign out"}));
    session->moveHighlight(+1);
    ASSERT_NE(session->highlightedRow(), nullptr);
    EXPECT_EQ(session->highlightedRow()->title, "Manual sync");
}

}  // namespace
}  // namespace nelvo
