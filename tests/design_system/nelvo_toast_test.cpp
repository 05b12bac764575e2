/*
 * Follows a toast from the static success and error calls through the installed sink and the
 * notification service into a queue, whose entries are then inspected. The sink and the attached
 * queue are both shared by the whole process, so a test that swaps either puts it back before it
 * ends. The tests cover titles and their language, filtering by preferences, and silence when a
 * link in the chain is absent.
 */
#include "design_system/toast/nelvo_toast.h"
#include "design_system/toast/toast_sink.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/notifications/presentation/notification_toast_sink.h"
#include "fixed_clock.h"
#include "l10n/locale_controller.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

// Gives each test a fresh queue and attaches it to the service. The service is handed the address
// of a member, so TearDown detaches it before the fixture, and the queue with it, is destroyed.
class NelvoToastTest : public ::testing::Test {
protected:
    void SetUp() override { NotificationService::attach(&queue); }
    void TearDown() override { NotificationService::attach(nullptr); }
    test::FixedClock clock;
    int next = 0;
    // Declared last because its initialiser uses the clock and its id maker counts with next:
    // members are built in order of declaration, and both must exist first. Ids run "1", "2" and
    // so on.
    NotificationQueueController queue{[this] { return QString::number(++next); }, clock};
};

TEST_F(NelvoToastTest, SuccessAndErrorCarryTheStandardTitles) {
    NelvoToast::success(nullptr, "Saved");
    NelvoToast::error(nullptr, "Could not save");
    ASSERT_EQ(queue.entries().size(), 2);
    EXPECT_EQ(queue.entries()[0].type, NotificationType::success);
    EXPECT_EQ(queue.entries()[0].title, "Success");
    EXPECT_EQ(queue.entries()[0].message, "Saved");
    EXPECT_FALSE(queue.entries()[0].action.has_value());
    EXPECT_FALSE(queue.entries()[0].duration.has_value());
    EXPECT_EQ(queue.entries()[1].type, NotificationType::error);
    EXPECT_EQ(queue.entries()[1].title, "Error");
}

TEST_F(NelvoToastTest, TitleInTheLanguageOfTheScreensScopeWithTheCallersMessage) {
    QWidget screen;
    LocaleController arabic(AppLocale::parse(u"ar"));
    // The scope has to be attached before the toasts are raised, as each title is taken from the
    // widget passed in; the message goes through untranslated.
    arabic.attachTo(&screen);
    NelvoToast::success(&screen, "Saved");
    NelvoToast::error(&screen, "Broken");
    ASSERT_EQ(queue.entries().size(), 2);
    EXPECT_EQ(queue.entries()[0].title, QString::fromUtf8("نجاح"));
    EXPECT_EQ(queue.entries()[0].message, "Saved");
    EXPECT_EQ(queue.entries()[1].title, QString::fromUtf8("خطأ"));
}

TEST_F(NelvoToastTest, PreferencesDecideWhetherAToastShows) {
    NotificationUIPreferences prefs;
    prefs.enabledTypes = {"error"};
    queue.setPreferences(prefs);
    NelvoToast::success(nullptr, "Saved");
    EXPECT_TRUE(queue.entries().isEmpty()) << "a type the user switched off shows nothing";
    // Both types are on again, so only the threshold can hold a toast back: at 2 the success is
    // dropped and the error passes.
    prefs.enabledTypes = {"success", "error"};
    prefs.priorityThreshold = 2;
    queue.setPreferences(prefs);
    NelvoToast::success(nullptr, "Saved");
    NelvoToast::error(nullptr, "Broken");
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].type, NotificationType::error) << "errors are high priority";
}

TEST_F(NelvoToastTest, NothingHappensWithoutAQueue) {
    NotificationService::attach(nullptr);
    NelvoToast::success(nullptr, "Saved");
    NelvoToast::error(nullptr, "Broken");
    // Attached again before looking, which shows that the toasts were dropped, not kept back for
    // the next queue.
    NotificationService::attach(&queue);
    EXPECT_TRUE(queue.entries().isEmpty());
}

// The tests' main installs the application's sink, as the application does at start.
TEST_F(NelvoToastTest, NothingShowsWithoutASinkAndTheApplicationsSinkReachesTheQueue) {
    ASSERT_NE(dynamic_cast<NotificationToastSink*>(ToastSink::installed()), nullptr);
    const std::shared_ptr<ToastSink> none;
    ToastSink::install(none);
    NelvoToast::success(nullptr, "Saved");
    NelvoToast::error(nullptr, "Broken");
    EXPECT_TRUE(queue.entries().isEmpty());
    // Later tests in the same process rely on an installed sink. Only non-fatal checks stand
    // between the removal and this line, so a failed one still gets here.
    ToastSink::install(std::make_shared<NotificationToastSink>());
    NelvoToast::error(nullptr, "Broken");
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].message, "Broken");
}

}  // namespace
}  // namespace nelvo
