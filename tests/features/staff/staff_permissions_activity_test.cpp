/*
 * Drives the permission catalogue page, the per-employee overrides sheet and the activity timeline
 * against a fake staff service, checking both what the widgets show and which requests go out. The
 * pages and sheets share one window as their parent, so a test finds a question dialog by its
 * object name below that window. Data flows from the service state through the container's
 * providers into a page, and a test that changes the session or the seeded log must invalidate the
 * matching provider before the page can notice. Answers arrive asynchronously: tests either run a
 * coroutine to its end with runTask or poll with ASSERT_EVENTUALLY.
 */
#include "features/staff/presentation/staff_activity_page.h"
#include "features/staff/presentation/staff_permissions_page.h"

#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/staff/presentation/staff_admin_components.h"

#include "core/async/start_guarded.h"
#include "design_system/theme/nelvo_theme.h"
#include "eventually.h"
#include "ink_middle.h"
#include "screenshot_look.h"
#include "staff_fixture.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <ctime>

namespace nelvo {
namespace {

using test::runTask;

using test::inkMiddle;

// Test bodies hold pages and sheets in local unique_ptrs although the window is their Qt parent.
// The locals die before the fixture's window, and a dying child takes itself off its parent's
// list, so nothing is deleted twice. Do not let a page outlive the test body: its hooks capture
// the fixture by this.
class StaffPermissionsActivityTest : public test::StaffServiceTest {
protected:
    void SetUp() override {
        StaffServiceTest::SetUp();
        window.resize(1300, 900);
        // A child widget only counts as visible while its ancestors are shown, so the window is
        // shown before any page is put in it.
        window.show();
    }
    std::unique_ptr<StaffPermissionsPage> openPermissions() {
        StaffPermissionsPageHooks hooks;
        // Stands in for opening the real sheet: it records what it was given and finishes at once,
        // so awaiting openOverrides() in a test does not wait for a dialog.
        hooks.openOverrides = [this](QWidget*, ProviderContainer*,
                                     std::vector<staff::StaffPermissionGroup> catalogue,
                                     std::vector<staff::StaffMember> employees) -> QCoro::Task<void> {
            overridesOpenedWith = {catalogue.size(), employees.size()};
            co_return;
        };
        auto page = std::make_unique<StaffPermissionsPage>(&container, std::move(hooks), &window);
        page->resize(1300, 900);
        page->show();
        return page;
    }
    // Loads the catalogue and the employees through the repository, each run to its end, so the
    // sheet starts with complete lists and needs no polling before its first use.
    std::unique_ptr<StaffOverridesSheet> overrides() {
        auto catalogue = runTask(container.read(staffRepositoryProvider)->listPermissions());
        auto members = runTask(container.read(staffRepositoryProvider)->listStaff(100)).data;
        auto sheet = std::make_unique<StaffOverridesSheet>(&container, catalogue, members, &window);
        sheet->show();
        // Drops the requests logged so far, so the log a test reads starts with what the sheet
        // itself does.
        service.clearRequests();
        return sheet;
    }
    std::unique_ptr<StaffActivityPage> openActivity() {
        StaffActivityPageHooks hooks;
        // The clock is read from the fixture at each call, so a test sets today and nowTime before
        // it opens the page. The result is in local time and follows the TZ in force at that
        // moment.
        hooks.now = [this] { return QDateTime(today, nowTime, Qt::LocalTime); };
        auto page = std::make_unique<StaffActivityPage>(&container, std::move(hooks), &window);
        page->resize(1300, 900);
        page->show();
        return page;
    }
    // Filters the service's log down to override saves, in the order they were sent. An empty
    // result therefore means that no save went out, whatever else was requested.
    std::vector<Json> overridesSent() const {
        std::vector<Json> bodies;
        for (const auto& r : service.requests()) {
            if (r.method == "PUT" && r.path.endsWith("/overrides")) {
                bodies.push_back(r.json());
                // The path is added to the copied body under an extra "path" key, so one Json
                // value shows both whom the save was for and what it held.
                bodies.back()["path"] = r.path.toStdString();
            }
        }
        return bodies;
    }

    QWidget window;
    // Sizes of the catalogue and the employee list that the hook last received; {0, 0} until it
    // has run.
    std::pair<std::size_t, std::size_t> overridesOpenedWith{};
    QDate today{2025, 11, 10};
    QTime nowTime{9, 0};
};

TEST_F(StaffPermissionsActivityTest, TheCatalogueCountsRolesPerPermissionAndSortsItsChips) {
    auto page = openPermissions();
    ASSERT_EVENTUALLY(page->bodyState() == "catalogue");
    // Polled as well, because reaching the catalogue state does not by itself show that all four
    // figures have arrived.
    ASSERT_EVENTUALLY(page->metricValues() == (std::vector<QString>{"9", "4", "4", "5"}));
    // "All" comes first and the rest are sorted by name, while the cards below keep another order:
    // Staff is the last chip but the first card.
    EXPECT_EQ(page->chipTexts(), (std::vector<QString>{"All", "Products", "Roles", "Sales", "Staff"}));
    const auto cards = page->cardViews();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].title, "Staff") << "cards keep the service's order";
    // Held by the owner, cashier, manager and the inactive clerk; by owner and manager; by none.
    EXPECT_EQ(cards[2].rows,
              (std::vector<std::pair<std::string, int>>{
                  {"tenant.sales.read", 4}, {"tenant.sales.refund", 2}, {"tenant.sales.void", 0}}));
    EXPECT_TRUE(page->showsNotice());
    // Category and search must both match. The Roles category together with the word "sales"
    // leaves no card, which gives the empty state.
    page->setCategory(std::string("roles"));
    page->setSearch("sales");
    ASSERT_EVENTUALLY(page->bodyState() == "empty");
    EXPECT_EQ(page->metricValues()[0], "9") << "filters leave the figures";
    ASSERT_NE(page->overridesButton(), nullptr);
    // Opened while the filters hide every card: the hook must still receive all 4 groups and all 5
    // employees.
    runTask(page->openOverrides());
    EXPECT_EQ(overridesOpenedWith, (std::pair<std::size_t, std::size_t>{4, 5})) << "the whole catalogue";

    // Reading roles is enough to see the catalogue but not to get the overrides button or the
    // notice. The page learns of the new codes only through the invalidated session provider.
    session.user.permissionCodes = {"tenant.roles.read"};
    container.invalidate(signedInSessionProvider);
    // Both filters are cleared first, otherwise the body would stay empty and the wait for the
    // catalogue would run out.
    page->setCategory(std::nullopt);
    page->setSearch("");
    ASSERT_EVENTUALLY(page->bodyState() == "catalogue" && page->overridesButton() == nullptr);
    EXPECT_FALSE(page->showsNotice());
}

TEST_F(StaffPermissionsActivityTest, CategoryCardTitlesAndCountsStartAtTheReadingStart) {
    const struct {
        const char* language;
        // The count text is the same in both cases, so the side it is drawn on is what differs
        // between the languages.
        QString count;
    } cases[] = {{"en", "2 items"}, {"ar", "2 items"}};
    for (const auto& c : cases) {
        // Made anew for each case and before the page, and kept until the end of the loop body, so
        // the page is both built and measured under that language.
        test::ScreenshotLook look(c.language);
        // The fixture created the window before this look was applied, so the direction is copied
        // to it by hand. Once set this way, a widget no longer follows the application's
        // direction.
        window.setLayoutDirection(QApplication::layoutDirection());
        auto page = openPermissions();
        ASSERT_EVENTUALLY(page->bodyState() == "catalogue");
        const auto titles = page->findChildren<QLabel*>("staffPermissionGroupTitle");
        const auto counts = page->findChildren<QLabel*>("staffPermissionGroupCount");
        ASSERT_EQ(titles.size(), 4) << c.language;
        ASSERT_EQ(counts.size(), 4) << c.language;
        EXPECT_EQ(counts[0]->text(), c.count) << c.language;
        const bool rightToLeft = QString::fromLatin1(c.language) == "ar";
        // Latin category names ("Staff") must not fall back to the left in a right-to-left page.
        for (QLabel* label : {titles[0], counts[0]}) {
            const double middle = inkMiddle(label);
            // Comparing two booleans checks both directions at once: for "en" the middle must be
            // at most 0.5, for "ar" it must be above 0.5.
            EXPECT_EQ(middle > 0.5, rightToLeft)
                << c.language << " " << label->text().toStdString() << " at " << middle;
        }
    }
    window.setLayoutDirection(Qt::LeftToRight);
}

// Choices belong to the sheet and not to the employee: those made while 002 was chosen are all
// sent for 003, and nothing is sent for 002.
TEST_F(StaffPermissionsActivityTest, OverridesGoSortedForTheEmployeeChosenLast) {
    auto sheet = overrides();
    sheet->chooseEmployee("staff-acme-002");
    sheet->setChoice("tenant.sales.void", staff::StaffOverrideChoice::allow);
    sheet->setChoice("tenant.products.manage", staff::StaffOverrideChoice::allow);
    sheet->setChoice("tenant.staff.manage", staff::StaffOverrideChoice::deny);
    sheet->setChoice("tenant.roles.read", staff::StaffOverrideChoice::deny);
    // Going back to inherit takes the code out again, so tenant.roles.read must appear in neither
    // list of the request.
    sheet->setChoice("tenant.roles.read", staff::StaffOverrideChoice::inherit);
    sheet->setSearch("products");  // hiding a choice does not drop it
    sheet->chooseEmployee("staff-acme-003");
    runTask(sheet->submit());
    const auto sent = overridesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["path"], "/permissions/employees/staff-acme-003/overrides");
    // Sorted by code, not by the order of clicking: sales.void was chosen first but is sent
    // second.
    EXPECT_EQ(sent[0]["allow_codes"], Json::parse(R"(["tenant.products.manage","tenant.sales.void"])"));
    EXPECT_EQ(sent[0]["deny_codes"], Json::parse(R"(["tenant.staff.manage"])"));
    // A successful save closes the sheet.
    EXPECT_FALSE(sheet->isVisible());
}

// With an employee chosen but no allow or deny, submit() puts a question first. The loop gives
// both answers, each to a new sheet.
TEST_F(StaffPermissionsActivityTest, SavingNoOverrideAtAllAsksFirst) {
    for (const bool confirm : {false, true}) {
        auto sheet = overrides();
        sheet->chooseEmployee("staff-acme-002");
        bool finished = false;
        // submit() stays suspended until the question is answered, so it is started here without
        // waiting; runTask would hold up the test before it could answer.
        startGuarded(sheet.get(), sheet->submit(), [&] { finished = true; });
        QDialog* question = nullptr;
        ASSERT_EVENTUALLY((question = window.findChild<QDialog*>("staffOverridesEmptyDialog")) != nullptr);
        // Checked while the question is still open: nothing may be sent before the answer.
        EXPECT_TRUE(overridesSent().empty());
        confirm ? question->accept() : question->reject();
        // Only after submit() has ended is the request log complete, for the refusal as well as
        // for the save.
        ASSERT_EVENTUALLY(finished);
        const auto sent = overridesSent();
        if (!confirm) {
            EXPECT_TRUE(sent.empty());
            // Refusing returns to the open sheet, so the user can still make choices.
            EXPECT_TRUE(sheet->isVisible());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // A confirmed save sends both keys with empty lists, rather than leaving them out or
        // sending null.
        EXPECT_EQ(sent[0]["allow_codes"], Json::array());
        EXPECT_EQ(sent[0]["deny_codes"], Json::array());
    }
}

TEST_F(StaffPermissionsActivityTest, NoEmployeeChosenSendsNothing) {
    NotificationQueueController toasts;
    // The service keeps a plain pointer to the local queue, so it must be detached before the
    // queue goes out of scope.
    NotificationService::attach(&toasts);
    auto sheet = overrides();
    // With a choice made, the question about saving no override does not come up, which leaves the
    // missing employee as the one reason to stop.
    sheet->setChoice("tenant.sales.void", staff::StaffOverrideChoice::allow);
    runTask(sheet->submit());
    // Detached before the first ASSERT, since a failing ASSERT returns from the test at once and
    // would skip this line.
    NotificationService::attach(nullptr);
    EXPECT_TRUE(overridesSent().empty());
    ASSERT_EQ(toasts.entries().size(), 1);
    EXPECT_EQ(toasts.entries().back().message, "Select a staff member first.");
    EXPECT_TRUE(sheet->isVisible());
}

// An untouched sheet closes directly on reject(); one with a choice stays open until the discard
// question is accepted.
TEST_F(StaffPermissionsActivityTest, ClosingWithChoicesAsks) {
    auto clean = overrides();
    clean->reject();
    EXPECT_FALSE(clean->isVisible());
    auto sheet = overrides();
    sheet->setChoice("tenant.sales.void", staff::StaffOverrideChoice::deny);
    sheet->reject();
    QDialog* question = nullptr;
    ASSERT_EVENTUALLY((question = window.findChild<QDialog*>("staffDiscardDialog")) != nullptr);
    EXPECT_TRUE(sheet->isVisible());
    question->accept();
    ASSERT_EVENTUALLY(!sheet->isVisible());
}

// The activity page.

Json entry(const std::string& event, std::optional<QDateTime> at, const char* description = nullptr,
           const char* actor = "Ada Owner") {
    // A missing description, actor or time is written as JSON null, not left out, so the page
    // meets the keys with null values.
    Json e = {{"event", event}, {"description", description ? Json(description) : Json(nullptr)}};
    e["actor"] = actor ? Json{{"label", actor}} : Json(nullptr);
    // Sent as UTC, so the date in the text can differ from the local one: 00:05 on 10 November in
    // Blantyre, two hours ahead, goes out as 22:05 on the 9th. Grouping by the text alone would
    // put it under the wrong day.
    e["created_at"] = at ? Json(at->toUTC().toString(Qt::ISODate).toStdString()) : Json(nullptr);
    return e;
}

// The device's time zone for one test.
class LocalZone {
public:
    // had_ keeps an unset TZ apart from one set to an empty text, as qgetenv gives an empty array
    // for both. Both members are read before the variable is overwritten.
    explicit LocalZone(const char* zone) : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone need not affect a zone it
        // has already loaded.
        tzset();
    }
    ~LocalZone() {
        if (had_) {
            qputenv("TZ", previous_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray previous_;
    bool had_;
};

TEST_F(StaffPermissionsActivityTest, TheTimelineGroupsByLocalDay) {
    struct Case {
        const char* name;
        const char* zone;
        QDate today;
        QTime now;
    };
    const Case cases[] = {
        {"a plain week", "Africa/Blantyre", QDate(2025, 11, 10), QTime(9, 0)},
        // 86,400 s before 00:40 on the 31st is still the 29th: the 30th had 23 hours.
        {"the day after the spring change", "Europe/Berlin", QDate(2025, 3, 31), QTime(0, 40)},
    };
    for (const Case& c : cases) {
        // Must come before the entries are built and last until the page is gone, because the
        // entry times, the page's clock and the shown times all use the zone in force.
        LocalZone zone(c.zone);
        today = c.today;
        nowTime = c.now;
        const auto local = [](QDate d, int h, int m) { return QDateTime(d, QTime(h, m), Qt::LocalTime); };
        tenantStaff()["activity"] = Json::array({
            entry("employee.created", local(c.today, 0, 5), "Esther joined"),
            entry("role.deleted", local(c.today.addDays(-1), 23, 50), "  "),
            entry("employee.updated", local(c.today.addDays(-1), 0, 30), nullptr, nullptr),
            entry("device.paired", local(c.today.addDays(-2), 7, 5)),
            entry("employee.archived", std::nullopt, "Archived Kim"),
            entry("employee.suspended", local(c.today, 0, 20)),
        });
        // The container lives across both cases, so the provider could still hold the earlier log;
        // invalidating makes the page load the new one.
        container.invalidate(staffActivityProvider);
        auto page = openActivity();
        // The seeded log shows until the reload ends.
        ASSERT_EVENTUALLY(page->groups().size() == 4u) << c.name;
        const auto groups = page->groups();
        // Days before yesterday are headed by their ISO date: 2025-11-08 in the first case,
        // 2025-03-29 in the second.
        const QString older = c.today.addDays(-2).toString(Qt::ISODate);
        EXPECT_EQ(groups[0].day, "Today") << c.name;
        EXPECT_EQ(groups[1].day, "Yesterday") << c.name;
        EXPECT_EQ(groups[2].day, older) << c.name;
        EXPECT_EQ(groups[3].day, "Unknown") << c.name;
        ASSERT_EQ(groups[0].rows.size(), 2u) << c.name;
        EXPECT_EQ(groups[0].rows[0].title, "Esther joined");
        // Meta joins the actor and the local time with a dot; when one of them is missing, the dot
        // goes too, as the last checks show.
        EXPECT_EQ(groups[0].rows[0].meta, "Ada Owner • 00:05");
        // This entry comes last in the log, after older days and an undated entry, yet it must not
        // open a second "Today" group.
        EXPECT_EQ(groups[0].rows[1].title, "Staff member suspended") << "joins its day's group";
        ASSERT_EQ(groups[1].rows.size(), 2u) << c.name;
        EXPECT_EQ(groups[1].rows[0].title, "Role deleted") << "a blank description gives the label";
        EXPECT_EQ(groups[1].rows[1].meta, "00:30") << "no actor";
        // An event without a label of its own is titled from its code, each word capitalised,
        // unlike the sentence-style "Role deleted".
        EXPECT_EQ(groups[2].rows[0].title, "Device Paired");
        EXPECT_EQ(groups[3].rows[0].meta, "Ada Owner") << "no time";
    }
}

TEST_F(StaffPermissionsActivityTest, FilterPillsAskTheServiceForOneEvent) {
    auto page = openActivity();
    ASSERT_EVENTUALLY(page->bodyState() == "timeline");
    const auto pills = page->pills();
    // "All" and 15 events. The position matters below: index 14 is the pill for role.deleted.
    ASSERT_EQ(pills.size(), 16u);
    EXPECT_EQ(pills[0], std::make_pair(QString("All"), true));
    EXPECT_EQ(pills[14].first, "Role deleted");
    page->setFilter(std::string("role.deleted"));
    // The filter is applied by the service, so the proof is the event in the newest request.
    // Calling back() needs at least one logged request, which the wait for the timeline provides.
    ASSERT_EVENTUALLY(service.requestsTo("GET", "/staff/activity").back().query.queryItemValue("event") ==
                      "role.deleted");
    ASSERT_EVENTUALLY(page->bodyState() == "empty");
    EXPECT_TRUE(page->pills()[14].second);
    EXPECT_FALSE(page->pills()[0].second);
    const auto& last = service.requestsTo("GET", "/staff/activity").back();
    EXPECT_EQ(last.query.queryItemValue("per_page"), "25");
    EXPECT_FALSE(last.query.hasQueryItem("subject_id"));
    // From here on the service answers the activity request with status 500; refresh() is needed
    // because the page already has its answer.
    service.state()["staff"]["fail"]["activity"] = {{"status", 500}};
    page->refresh();
    ASSERT_EVENTUALLY(page->bodyState() == "error");
    EXPECT_EQ(page->pills().size(), 16u) << "the filters stay usable";
}

TEST_F(StaffPermissionsActivityTest, RolesDeletedTakeTheWarningToneAndTheRoleIcon) {
    const NelvoThemeTokens tokens = NelvoTheme::current().tokens;
    EXPECT_EQ(staffActivityEventColor("role.deleted", tokens), tokens.warning);
    const auto drawn = [](const char* event) {
        // QIcon has no comparison, so each icon is drawn at the same size and the pixels are
        // compared.
        return staffActivityEventIcon(event).pixmap(16, 16).toImage();
    };
    EXPECT_EQ(drawn("role.deleted"), drawn("role.created"));
    // Shows that different icons do give different pixels; without it the equality above could
    // hold for blank images.
    EXPECT_NE(drawn("role.deleted"), drawn("employee.archived"));
}

TEST_F(StaffPermissionsActivityTest, AccessDeniedPagesLoadNothing) {
    session.user.permissionCodes = {"tenant.sales.read"};
    container.invalidate(signedInSessionProvider);
    auto permissions = openPermissions();
    auto activity = openActivity();
    // Read without polling: the refusal must stand as soon as the page is made, with no loading
    // state before it.
    EXPECT_EQ(permissions->bodyState(), "denied");
    EXPECT_EQ(activity->bodyState(), "denied");
    // Lets the event loop run for a while, so a request that was only queued would show up in the
    // log.
    QTest::qWait(50);
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace nelvo
