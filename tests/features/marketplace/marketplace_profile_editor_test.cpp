/*
 * Drives the profile editor through a live marketplace page and checks the PUT it sends, the toast
 * that follows and what the providers hold afterwards. A test calls open() first, which loads data
 * and waits for the page to settle, then brings up the editor through the page's callback or its
 * header button, edits the widgets and clicks save. sentProfile() waits for the request and
 * returns its JSON body. The editor is looked up afresh on each use, so a null result means that
 * it has closed.
 */
#include "features/marketplace/presentation/pages/marketplace_profile_editor.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"

#include "core/async/start_guarded.h"

#include "eventually.h"
#include "marketplace_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class MarketplaceProfileEditorTest : public test::MarketplaceTest {
protected:
    void SetUp() override {
        // A fatal assertion in the base SetUp only returns from that function; the wrapper makes
        // this one return too, so nothing is attached to a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(MarketplaceTest::SetUp());
        NotificationService::attach(&toasts);
    }
    void TearDown() override {
        // The page was given the container's address, so it goes while the container still exists.
        // The queue is detached next because attach() was given a pointer to a member of this
        // fixture.
        page.reset();
        NotificationService::attach(nullptr);
        MarketplaceTest::TearDown();
    }

    void open() {
        // The pull comes before the page is built, so the page finds a stored profile and
        // directory to show.
        pull();
        page = std::make_unique<MarketplacePage>(&container);
        page->resize(1200, 900);
        page->show();
        // A refresh still running could send requests after the clear below, and the tests would
        // then count them as the editor's own.
        ASSERT_EVENTUALLY(page->providersEnabled() && page->refreshesRunning() == 0 &&
                          container.read(marketplaceProfileProvider).isData() &&
                          container.read(marketplaceMerchantsProvider).isData());
        service.clearRequests();
    }
    MarketplaceProfileEditor* editor() const {
        // The search starts at the top-level window, so it finds an editor placed beside the page
        // as well as one inside it.
        return page->window()->findChild<MarketplaceProfileEditor*>();
    }
    void openEditor(std::optional<MarketplaceMerchantProfileRecord> profile) {
        ASSERT_TRUE(page->showProfileEditor);
        // The task is started and not awaited; the test polls for the widget instead and carries
        // on while the editor is up.
        startGuarded(page.get(), page->showProfileEditor(std::move(profile)));
        ASSERT_EVENTUALLY(editor() != nullptr);
    }
    Json sentProfile() {
        // EXPECT is used because ASSERT cannot return from a function with a result. On a timeout
        // the caller gets a null Json and its comparisons fail, with no front() on an empty list.
        EXPECT_TRUE(
            test::waitUntil([this] { return !service.requestsTo("PUT", "/marketplace/profile").empty(); }));
        const auto sent = service.requestsTo("PUT", "/marketplace/profile");
        return sent.empty() ? Json() : sent.front().json();
    }
    QStringList toastMessages() const {
        QStringList out;
        for (const auto& entry : toasts.entries()) {
            out << entry.message;
        }
        return out;
    }

    // Declared before the page, so it is also destroyed after it.
    NotificationQueueController toasts;
    std::unique_ptr<MarketplacePage> page;
};

TEST_F(MarketplaceProfileEditorTest, WithoutAProfileTheDefaultsAreSentAndTheProfileIsReadAgain) {
    open();
    // With nullopt the editor starts from its own defaults, even though open() has loaded a stored
    // profile.
    openEditor(std::nullopt);
    EXPECT_EQ(editor()->displayNameField()->editor()->text(), "");
    EXPECT_EQ(editor()->businessTypeField()->editor()->text(), "retailer");
    EXPECT_EQ(editor()->salesModelPicker()->value().toString(), "mixed");
    EXPECT_EQ(editor()->visibilityPicker()->value().toString(), "public");
    EXPECT_FALSE(editor()->contactSwitch()->isChecked());
    editor()->saveButton()->click();
    // The whole object is compared, so an extra or missing key fails too. An empty display name
    // goes out as "", while the empty optional texts go out as null.
    EXPECT_EQ(sentProfile(), (Json{{"display_name", ""},
                                   {"short_description", nullptr},
                                   {"business_type", "retailer"},
                                   {"category_focus", Json::array()},
                                   {"city", nullptr},
                                   {"area", nullptr},
                                   {"location_text", nullptr},
                                   {"sales_model", "mixed"},
                                   {"visibility", "public"},
                                   {"show_contact_details", false},
                                   {"is_active", true}}));
    ASSERT_EVENTUALLY(toastMessages().contains("Marketplace profile updated."));
    EXPECT_EQ(toasts.entries().last().title, "Marketplace");
    // By the time the success toast shows, the editor must already be gone.
    EXPECT_EQ(editor(), nullptr);
    // The stored profile and directory follow the answer.
    ASSERT_EVENTUALLY(container.read(marketplaceProfileProvider).isData() &&
                      container.read(marketplaceProfileProvider).valueOrNull()->value().displayName.empty());
}

TEST_F(MarketplaceProfileEditorTest, TheHeaderOpensTheStoredProfileAndWhatIsTypedIsSentTrimmed) {
    open();
    page->profileButton()->click();
    ASSERT_EVENTUALLY(editor() != nullptr);
    EXPECT_EQ(editor()->displayNameField()->editor()->text(), "Acme Stores");
    EXPECT_TRUE(editor()->contactSwitch()->isChecked());
    editor()->displayNameField()->editor()->setText("  Acme Wholesale  ");
    // Splitting at the commas gives "tea ", "", " sugar " and " "; trimming and dropping the
    // blanks leaves tea and sugar.
    editor()->categoryFocusField()->editor()->setText("tea ,, sugar , ");
    editor()->cityField()->editor()->setText("   ");
    editor()->shortDescriptionField()->setPlainText(" Bulk groceries \n");
    // The list is opened and awaited before an entry is chosen; index 1 is the one sent as
    // "wholesaler".
    editor()->salesModelPicker()->open();
    ASSERT_EVENTUALLY(editor()->salesModelPicker()->isOpen());
    editor()->salesModelPicker()->choose(1);
    // The stored switch is on, so one click turns it off.
    editor()->contactSwitch()->click();
    editor()->saveButton()->click();
    const Json sent = sentProfile();
    EXPECT_EQ(sent["display_name"], "Acme Wholesale");
    EXPECT_EQ(sent["category_focus"], Json::array({"tea", "sugar"}));
    EXPECT_EQ(sent["city"], nullptr);
    EXPECT_EQ(sent["short_description"], "Bulk groceries");
    EXPECT_EQ(sent["sales_model"], "wholesaler");
    EXPECT_EQ(sent["show_contact_details"], false);
    ASSERT_EVENTUALLY(container.read(marketplaceMerchantsProvider).isData() &&
                      (*container.read(marketplaceMerchantsProvider).valueOrNull())->front().displayName ==
                          "Acme Wholesale");
}

TEST_F(MarketplaceProfileEditorTest, AStoredValueOutsideTheChoicesGoesBackUnchanged) {
    // The odd values go into the service's data before open(), because open() does the pull that
    // brings them in.
    tenant()["profile"]["visibility"] = "hidden";
    tenant()["profile"]["sales_model"] = "barter";
    tenant()["profile"]["category_focus"] = Json::array({"grains", "oil"});
    open();
    page->profileButton()->click();
    ASSERT_EVENTUALLY(editor() != nullptr);
    // A value that is not among the choices leaves the picker without a selection, yet saving must
    // send the stored text and not a default.
    EXPECT_FALSE(editor()->visibilityPicker()->selectedIndex().has_value());
    EXPECT_FALSE(editor()->salesModelPicker()->selectedIndex().has_value());
    EXPECT_EQ(editor()->categoryFocusField()->editor()->text(), "grains, oil");
    editor()->saveButton()->click();
    const Json sent = sentProfile();
    EXPECT_EQ(sent["visibility"], "hidden");
    EXPECT_EQ(sent["sales_model"], "barter");
    EXPECT_EQ(sent["category_focus"], Json::array({"grains", "oil"}));
}

TEST_F(MarketplaceProfileEditorTest, DismissingSendsNothingAndAFailureKeepsTheStoredProfile) {
    open();
    openEditor(container.read(marketplaceProfileProvider).valueOrNull()->value());
    QTest::keyClick(editor(), Qt::Key_Escape);
    ASSERT_EVENTUALLY(editor() == nullptr);
    // The absence of a request cannot be polled for, so the event loop runs a little longer to let
    // a late one turn up.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("PUT", "/marketplace/profile").empty());
    EXPECT_TRUE(toasts.entries().isEmpty());

    for (const int status : {422, 503}) {
        SCOPED_TRACE(status);
        // Clearing the queue lets the size check below expect exactly one toast in each round.
        toasts.dismissAll();
        fail("profile_update", status);
        openEditor(container.read(marketplaceProfileProvider).valueOrNull()->value());
        editor()->displayNameField()->editor()->setText("Renamed");
        editor()->saveButton()->click();
        ASSERT_EVENTUALLY_EQ(toasts.entries().size(), 1);
        EXPECT_EQ(toasts.entries().front().title, "Marketplace");
        EXPECT_NE(toasts.entries().front().message, "Marketplace profile updated.");
        // Both copies are checked: the row in the local store and the value the provider holds.
        EXPECT_EQ(runTask(local->readProfile())->displayName, "Acme Stores");
        EXPECT_EQ(container.read(marketplaceProfileProvider).valueOrNull()->value().displayName,
                  "Acme Stores");
    }
}

}  // namespace
}  // namespace nelvo
