/*
 * Follows operational alerts from the service's JSON through decoding and grouping to the page
 * that lists them. The model tests call operationalAlertsFromAnswer() and groupAlerts() directly;
 * the page tests let AlertsPage fetch from the fake service and then look up its widgets by object
 * name. One rule runs through them: an answer that cannot be read is an error and must not look
 * like having no alerts. Loading is asynchronous, so the page tests wait for contentState() before
 * they look at widgets.
 */
#include "core/json/json_decode_error.h"
#include "core/time/date_time.h"
#include "features/analytics/domain/analytics_models.h"
#include "features/analytics/presentation/pages/alerts_page.h"

#include "analytics_fixture.h"
#include "eventually.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

using test::AnalyticsServiceTest;

// A null severity leaves the key out of the JSON altogether, which is different input from an
// empty text. The title doubles as the id, so titles should differ within a list.
Json alert(const char* title, const char* severity) {
    Json a = {{"id", title}, {"title", title}, {"message", "m"}};
    if (severity) {
        a["severity"] = severity;
    }
    return a;
}

TEST(OperationalAlertModel, GroupsBySeverityExactlyAndKeepsTheServiceOrder) {
    std::vector<OperationalAlert> alerts;
    for (const char* severity : {"high", "critical", "low", "high", "CRITICAL", ""}) {
        OperationalAlert a;
        a.title = std::string("t-") + severity;
        // The empty string stands for a missing severity: the field is left at its default.
        if (*severity) {
            a.severity = severity;
        }
        alerts.push_back(a);
    }
    // Both "high" alerts would be called "t-high". Renaming the second one makes their order
    // visible in the group.
    alerts[3].title = "t-high-2";
    const std::vector<AlertGroupSlice> groups = groupAlerts(alerts);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].group, AlertGroup::critical);
    ASSERT_EQ(groups[0].alerts.size(), 1u);
    EXPECT_EQ(groups[1].group, AlertGroup::high);
    ASSERT_EQ(groups[1].alerts.size(), 2u);
    EXPECT_EQ(groups[1].alerts[0].title, "t-high");
    EXPECT_EQ(groups[1].alerts[1].title, "t-high-2");
    // Matching is exact, so "CRITICAL" is not critical. Everything that is neither "critical" nor
    // "high" lands here in the order it came: low, CRITICAL, then the one without a severity.
    EXPECT_EQ(groups[2].group, AlertGroup::informational);
    ASSERT_EQ(groups[2].alerts.size(), 3u) << "low, CRITICAL and a missing severity";
    EXPECT_EQ(groups[2].alerts[1].title, "t-CRITICAL");
}

TEST(OperationalAlertModel, StrictTypesFailTheWholeAnswer) {
    struct Case {
        const char* name;
        const char* alert;
        bool decodes;
    };
    const Case cases[] = {
        {"defaults", R"({})", true},
        {"unparsable time is no time", R"({"last_detected_at": "yesterday"})", true},
        {"time as a number", R"({"last_detected_at": 1700000000})", false},
        {"read flag as text", R"({"is_read": "true"})", false},
        {"id as a number", R"({"id": 7})", false},
        {"status as a flag", R"({"status": true})", false},
        {"title as a number", R"({"title": 3})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sits between a good alert and the bare number 4. An item that is no object is
        // skipped, so a decodable case gives two alerts, but one field of the wrong type fails the
        // whole list, good alert included.
        const Json answer = {
            {"data", Json::array({Json::parse(R"({"title": "fine"})"), Json::parse(c.alert), 4})}};
        if (c.decodes) {
            const auto alerts = operationalAlertsFromAnswer(answer);
            ASSERT_EQ(alerts.size(), 2u) << "the number item is skipped";
            // These are the defaults for absent fields. An unreadable time text also counts as
            // absent, whereas a time sent as a number throws.
            EXPECT_EQ(alerts[1].category, "general");
            EXPECT_EQ(alerts[1].severity, "info");
            EXPECT_FALSE(alerts[1].isRead);
            EXPECT_FALSE(alerts[1].lastDetectedAt.has_value());
        } else {
            EXPECT_THROW(operationalAlertsFromAnswer(answer), JsonDecodeError);
        }
    }
    EXPECT_THROW(operationalAlertsFromAnswer(Json{{"data", Json::object()}}), JsonDecodeError);
    // An answer without its list is a failed read, never "no alerts".
    EXPECT_THROW(operationalAlertsFromAnswer(Json::object()), JsonDecodeError);
    EXPECT_THROW(operationalAlertsFromAnswer(Json{{"data", nullptr}}), JsonDecodeError);
    // An empty list is the one answer that truly means there are no alerts.
    EXPECT_TRUE(operationalAlertsFromAnswer(Json{{"data", Json::array()}}).empty());
}

class AlertsPageTest : public AnalyticsServiceTest {
protected:
    std::unique_ptr<AlertsPage> open() {
        auto page = std::make_unique<AlertsPage>(&container);
        page->resize(900, 700);
        page->show();
        return page;
    }
    // Collects the texts in the order findChildren() walks the widgets, which the ordering test
    // relies on to compare titles from top to bottom.
    static QStringList texts(QWidget& page, const char* name) {
        QStringList found;
        for (auto* label : page.findChildren<QLabel*>(QString::fromLatin1(name))) {
            found << label->text();
        }
        return found;
    }
    static int count(QWidget& page, const char* name) {
        return int(page.findChildren<QWidget*>(QString::fromLatin1(name)).size());
    }
};

TEST_F(AlertsPageTest, GroupsInOrderWithUnreadDotsAndAskesForTheFirstThirtyActive) {
    // The service holds 4 + 41 = 45 alerts and the page asks for 30, so it gets these four and 26
    // of the low ones. Grouping then puts C1 before H1 and H2, although H1 came first, and 29 dots
    // remain because H1 is marked as read.
    Json list =
        Json::array({alert("H1", "high"), alert("C1", "critical"), alert("L1", "low"), alert("H2", "high")});
    list[0]["is_read"] = true;
    for (int i = 0; i < 41; ++i) {
        list.push_back(alert(("more-" + std::to_string(i)).c_str(), "low"));
    }
    analytics()["alerts"] = list;
    auto page = open();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    const auto sent = service.requestsTo("GET", "/alerts");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query.queryItemValue("status"), "active");
    EXPECT_EQ(sent[0].query.queryItemValue("per_page"), "30");
    QStringList titles = texts(*page, "alertTitle");
    ASSERT_EQ(titles.size(), 30);
    EXPECT_EQ(titles.mid(0, 4), (QStringList{"C1", "H1", "H2", "L1"}));
    EXPECT_EQ(count(*page, "alertGroupLabel"), 3);
    EXPECT_EQ(count(*page, "alertUnreadDot"), 29) << "H1 is read";
}

TEST_F(AlertsPageTest, AFailureShowsTheErrorPanelNeverAllClear) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"server error", [this] { failRoute("alerts", 500); }},
        {"wrong type",
         [this] { analytics()["alerts"] = Json::parse(R"([{"title": "x", "last_detected_at": 17}])"); }},
        {"no session", [this] { runTask(auth->clearSession()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProviderContainer fresh;
        fresh.overrideWithValue(nelvoApiClientProvider, client);
        fresh.overrideWithValue(authLocalDataSourceProvider, auth);
        // The failure is arranged before the page exists, as the page starts loading on its own.
        // The new container keeps an earlier case's result out of this one.
        c.arrange();
        // Declared after the container, the page is destroyed before it and never outlives what it
        // points to.
        AlertsPage page(&fresh);
        page.show();
        ASSERT_EVENTUALLY(page.contentState() == "error");
        EXPECT_EQ(count(page, "alertsAllClear"), 0);
        EXPECT_EQ(count(page, "alertsLoadError"), 1);
        // Undoes whichever failure was arranged, so the next case starts with a working route, the
        // default alerts and a stored session.
        analytics()["fail"] = Json::object();
        analytics().erase("alerts");
        runTask(auth->persistSession(session));
    }
}

TEST_F(AlertsPageTest, NoAlertsIsAllClearAndRefreshAsksAgainKeepingTheList) {
    analytics()["alerts"] = Json::array();
    auto page = open();
    ASSERT_EVENTUALLY(page->contentState() == "empty");
    EXPECT_EQ(count(*page, "alertsAllClear"), 1);
    analytics()["alerts"] = Json::array({alert("C1", "critical")});
    // The delayed answer leaves a gap between the click and the new list, in which the old state
    // can be observed.
    service.script("GET", "/alerts", FakeResponse::ok(Json{{"data", analytics()["alerts"]}}).after(300));
    page->findChild<QToolButton*>("alertsRefreshButton")->click();
    EXPECT_EQ(page->contentState(), "empty") << "the shown answer stays while the new one loads";
    ASSERT_EVENTUALLY(page->contentState() == "list");
    // One request came from opening the page and one from the refresh button.
    EXPECT_EQ(requestCount("GET", "/alerts"), 2u);
}

// The service's UTC time reads in the till's own time zone.
TEST_F(AlertsPageTest, LastSeenShowsTheLocalTimeOfAUtcTime) {
    const char* previous = std::getenv("TZ");
    // The value is copied because setenv() may invalidate the pointer that getenv() returned.
    const std::string kept = previous ? previous : "";
    setenv("TZ", "Africa/Blantyre", 1);
    // Makes the C library read TZ again; changing the variable alone need not affect conversions
    // to local time.
    tzset();
    Json a = alert("C1", "critical");
    a["last_detected_at"] = "2026-03-05T12:03:00Z";
    Json b = alert("C2", "critical");
    b["last_detected_at"] = "not a time";
    analytics()["alerts"] = Json::array({a, b});
    auto page = open();
    ASSERT_EVENTUALLY(page->contentState() == "list");
    // Blantyre is two hours ahead of UTC, so 12:03 reads as 14:03. Two alerts give a single label,
    // because the one with an unreadable time shows no last-seen line.
    EXPECT_EQ(texts(*page, "alertLastSeen"), QStringList{QStringLiteral("Last seen: Mar 5 14:03")});
    // A variable that was not set is removed again rather than set to an empty text, which would
    // mean something else to the C library.
    if (previous) {
        setenv("TZ", kept.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace nelvo
