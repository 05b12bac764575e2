/*
 * Draws the staff screens into PNG files in English and Arabic, each in light and dark. Nothing
 * compares the pictures: a test fails only if a screen doesn't reach its expected state, its data
 * is missing or a file can't be saved. For each look the language and theme are applied first,
 * then each screen gets a block of its own that builds it, waits for its data, lets it settle and
 * grabs it. Pages are deleted at the end of their block so that they don't show up in the next
 * picture.
 */
#include "features/staff/presentation/staff_activity_page.h"
#include "features/staff/presentation/staff_details_page.h"
#include "features/staff/presentation/staff_editor_sheet.h"
#include "features/staff/presentation/staff_page.h"
#include "features/staff/presentation/staff_permissions_page.h"
#include "features/staff/presentation/staff_role_editor_sheet.h"
#include "features/staff/presentation/staff_roles_page.h"
#include "features/staff/presentation/staff_wizard_sheet.h"

#include "eventually.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"
#include "staff_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace nelvo {
namespace {

using test::runTask;

// Adds nothing to the fixture; it gives the pictures a suite name of their own, so they can be run
// or left out by filter.
class StaffScreenshotsTest : public test::StaffServiceTest {};

// The staff screens in both languages and themes, for a look by eye (build/screenshots).
TEST_F(StaffScreenshotsTest, Screens) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1200, 860}, "en-light"},
                             Look{"en", ThemeMode::dark, {1200, 860}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1200, 860}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1200, 860}, "ar-dark"}}) {
        // Adds the look to failure messages, since the same checks run once for each of the four.
        SCOPED_TRACE(look.name);
        // Comes before any widget is built, because texts and colours are read while building.
        // Declared before the window, it also outlives every widget of this round.
        test::ScreenshotLook applied(look.language, look.mode);
        // Keeps the looks apart in one folder: the list in the first look is saved as
        // "staff-list-en-light.png".
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(look.name));
        QWidget window;
        window.setObjectName(QStringLiteral("staffShotWindow"));
        window.resize(look.size);
        // The window shows wherever a page doesn't paint its own background, so it takes the
        // theme's colour. The object name in the selector keeps this style off the child widgets.
        window.setStyleSheet(QStringLiteral("QWidget#staffShotWindow{background:%1;}")
                                 .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
        {
            // Parented to the window, so it is still freed if an ASSERT leaves the test before the
            // delete below.
            auto* list = new StaffPage(&container, {}, &window);
            list->resize(look.size);
            // Showing the window shows the list too, as it is already a child.
            window.show();
            ASSERT_EVENTUALLY(list->listState() == "list");
            QTest::qWait(80);
            ASSERT_TRUE(window.grab().save(dir + "/staff-list" + suffix));
            delete list;
        }
        {
            auto* details = new StaffDetailsPage(&container, "staff-acme-003", {}, &window);
            details->resize(look.size);
            // The window is visible by now, and Qt doesn't show a child added to a visible parent
            // by itself.
            details->show();
            ASSERT_EVENTUALLY(details->state() == "member");
            const std::pair<StaffDetailsPage::Tab, const char*> tabs[] = {
                {StaffDetailsPage::Tab::overview, "overview"},
                {StaffDetailsPage::Tab::access, "access"},
                {StaffDetailsPage::Tab::activity, "activity"},
                {StaffDetailsPage::Tab::security, "security"}};
            for (const auto& [tab, name] : tabs) {
                details->showTab(tab);
                // The tabs are given a fixed time to load and draw, as no state is polled for each
                // of them.
                QTest::qWait(250);
                ASSERT_TRUE(window.grab().save(dir + "/staff-details-" + name + suffix));
            }
            delete details;
        }
        {
            StaffWizardSheet wizard(&container, &window);
            // Replaces the date dialog with a fixed answer, so nothing waits for a user and every
            // run shows the same day.
            wizard.setDatePicker([](QWidget*, const DatePickerRequest&) { return QDate(2025, 11, 9); });
            wizard.show();
            // setText does not emit textEdited, which Qt sends only for typing by the user. The
            // signal is emitted by hand so that handlers bound to it run too.
            const auto type = [&](const char* name, const char* text) {
                wizard.field(name)->setText(QString::fromUtf8(text));
                emit wizard.field(name)->textEdited(wizard.field(name)->text());
            };
            type("staffFirstName", "Grace");
            type("staffLastName", "Hopper");
            type("staffEmail", "grace@acme.test");
            const char* steps[] = {"personal", "employment", "role", "permissions", "security", "review"};
            // Each round fills in its step, takes the picture and moves on. The fields come before
            // next(), so the picture shows them filled; those of the first step are typed above
            // the loop.
            for (int i = 0; i < 6; ++i) {
                if (i == 1) {
                    type("staffJobTitle", "Cashier");
                    runTask(wizard.pickJoinDate());
                }
                if (i == 2) {
                    // The role list is loaded in the background, and the toggles below need the
                    // roles to be there.
                    ASSERT_EVENTUALLY(!container.read(staffRolesProvider).isLoading());
                    wizard.toggleRole("cashier");
                    wizard.toggleRole("branch_manager");
                }
                if (i == 4) {
                    type("staffUsername", "grace");
                    type("staffPassword", "secret 12 ");
                }
                QTest::qWait(60);
                // Grabs the sheet itself and not the window behind it.
                ASSERT_TRUE(wizard.grab().save(dir + "/staff-wizard-" + steps[i] + suffix));
                wizard.next();
            }
        }
        {
            // Fetched through the repository, since the editor takes a loaded member and not an
            // id.
            const staff::StaffMember member =
                runTask(container.read(staffRepositoryProvider)->getEmployee("staff-acme-003"));
            StaffEditorSheet editor(&container, member, &window);
            editor.show();
            QTest::qWait(120);
            ASSERT_TRUE(editor.grab().save(dir + "/staff-editor" + suffix));
        }
    }
}

// The roles, permissions and activity screens with their sheets, for a look by eye.
TEST_F(StaffScreenshotsTest, AccessScreens) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1300, 900}, "en-light"},
                             Look{"en", ThemeMode::dark, {1300, 900}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1300, 900}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1300, 900}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        test::ScreenshotLook applied(look.language, look.mode);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(look.name));
        QWidget window;
        window.setObjectName(QStringLiteral("staffShotWindow"));
        window.resize(look.size);
        window.setStyleSheet(QStringLiteral("QWidget#staffShotWindow{background:%1;}")
                                 .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
        // Shown once for all the blocks here, so each page below calls show() for itself.
        window.show();
        {
            auto* page = new StaffRolesPage(&container, {}, &window);
            page->resize(look.size);
            page->show();
            ASSERT_EVENTUALLY(page->bodyState() == "grid");
            QTest::qWait(120);
            ASSERT_TRUE(window.grab().save(dir + "/staff-roles" + suffix));
            delete page;
        }
        // Loaded once for each look and shared by the role editor and the overrides sheet.
        const std::vector<staff::StaffPermissionGroup> catalogue =
            runTask(container.read(staffRepositoryProvider)->listPermissions());
        std::optional<staff::StaffRole> manager;
        for (const staff::StaffRole& role : runTask(container.read(staffRepositoryProvider)->listRoles())) {
            if (role.code == "branch_manager") {
                // Copied out, because the list of roles lives only as long as the loop.
                manager = role;
            }
        }
        ASSERT_TRUE(manager);
        {
            StaffRoleEditorSheet editor(&container, StaffRoleEditorMode::edit, manager, catalogue, &window);
            // Taller than the window, so that more of the expanded permission list fits into the
            // picture.
            editor.resize(760, 1400);
            editor.show();
            editor.expandAll();
            QTest::qWait(120);
            ASSERT_TRUE(editor.grab().save(dir + "/staff-role-editor" + suffix));
        }
        {
            // Built straight from two permission codes, so the picture needs no edited role and no
            // submit.
            StaffRoleImpactDialog impact(*manager, {{"tenant.staff.manage"}, {"tenant.sales.refund"}},
                                         &window);
            impact.show();
            QTest::qWait(60);
            ASSERT_TRUE(impact.grab().save(dir + "/staff-role-impact" + suffix));
        }
        {
            auto* page = new StaffPermissionsPage(&container, {}, &window);
            page->resize(look.size);
            page->show();
            ASSERT_EVENTUALLY(page->bodyState() == "catalogue");
            QTest::qWait(120);
            ASSERT_TRUE(window.grab().save(dir + "/staff-permissions" + suffix));
            delete page;
        }
        {
            // The sheet takes the members as a plain list, so one page of up to 100 is read and
            // its data kept.
            const auto members = runTask(container.read(staffRepositoryProvider)->listStaff(100)).data;
            StaffOverridesSheet sheet(&container, catalogue, members, &window);
            sheet.resize(760, 1100);
            sheet.show();
            sheet.chooseEmployee("staff-acme-002");
            // One code allowed and one denied, so that both choices appear beside codes left as
            // they are.
            sheet.setChoice("tenant.sales.void", staff::StaffOverrideChoice::allow);
            sheet.setChoice("tenant.staff.manage", staff::StaffOverrideChoice::deny);
            sheet.expandAll();
            QTest::qWait(120);
            ASSERT_TRUE(sheet.grab().save(dir + "/staff-overrides" + suffix));
        }
        {
            StaffActivityPageHooks hooks;
            // Fixes the page's clock, so that anything it works out from the current time doesn't
            // change from day to day. The moment is set in UTC and handed over in local time, so
            // the hour can differ between time zones.
            hooks.now = [] { return QDateTime(QDate(2025, 11, 9), QTime(18, 0), Qt::UTC).toLocalTime(); };
            auto* page = new StaffActivityPage(&container, std::move(hooks), &window);
            page->resize(look.size);
            page->show();
            ASSERT_EVENTUALLY(page->bodyState() == "timeline");
            QTest::qWait(120);
            ASSERT_TRUE(window.grab().save(dir + "/staff-activity" + suffix));
            delete page;
        }
    }
}

}  // namespace
}  // namespace nelvo
