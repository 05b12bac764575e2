/*
 * Drives the change-password page against the fake service, from typing in the fields to the
 * request sent and the session left afterwards. The fixture marks the first user as having to
 * change the password, stores a session and restores it before it builds the page, since the page
 * works on that signed-in state. The tests then type through the real editors, press the real
 * buttons, and read the results from the page, the recorded requests and the auth state. Requests
 * are counted as well as read, so a form that should have been stopped locally cannot slip
 * through.
 */
#include "auth_fixture.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/change_password_requirements_hint.h"
#include "features/auth/presentation/change_password_strength_meter.h"
#include "features/auth/presentation/login_error_banner.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

const AppLocalizations& en() {
    return localizationsOf(nullptr);
}

// A signed-in owner who must change the password, on the change-password page.
class ChangePasswordPageTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        // Set before the session is stored and restored, so that the restored owner carries the
        // flag whose clearing a later test checks.
        service.state()["auth"]["users"][0]["must_change_password"] = true;
        storeSignedInSession();
        restore();
        // Without a session the tests would fail in confusing places further on, so the setup
        // stops here.
        ASSERT_TRUE(session().has_value());
        page = std::make_unique<ChangePasswordPage>(&container());
        page->resize(900, 900);
        page->show();
    }
    // The page was given a pointer to the container, so it has to go before the base class tears
    // its part down.
    void TearDown() override {
        page.reset();
        AuthTest::TearDown();
    }
    void fill(const QString& current, const QString& next, const QString& confirmation) {
        page->currentField()->editor()->setText(current);
        page->newField()->editor()->setText(next);
        page->confirmationField()->editor()->setText(confirmation);
    }
    // Meant for forms that pass the local checks. The wait ends when the auth state is no longer
    // loading, and the extra round of events lets the page react to the outcome before a test
    // looks at it.
    void applyAndWait() {
        page->applyButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !authState().isLoading(); }));
        QCoreApplication::processEvents();
    }
    std::vector<FakeRequest> changeRequests() { return service.requestsTo("POST", "/auth/change-password"); }

    std::unique_ptr<ChangePasswordPage> page;
};

TEST_F(ChangePasswordPageTest, StrengthAndChecklistFollowEveryKeystroke) {
    EXPECT_TRUE(page->meter()->isHidden()) << "nothing for an empty password";
    QTest::keyClicks(page->newField()->editor(), "abc");
    EXPECT_EQ(page->strength(), PasswordStrength::weak);
    EXPECT_FALSE(page->meter()->isHidden());
    // Weak fills one segment of the meter: the first has the red of the weak look and the second
    // must not.
    const auto colors = page->meter()->targetColors();
    EXPECT_EQ(colors[0], QColor::fromRgba(0xFFEF4444));
    EXPECT_NE(colors[1], QColor::fromRgba(0xFFEF4444));
    EXPECT_EQ(page->meter()->labelText(), en().authChangepasswordWeak());

    // setText replaces "abc" and leaves the cursor at the end, so the "!" typed next becomes the
    // twelfth character and completes both the length and the punctuation item.
    page->newField()->editor()->setText("Abcdefgh1xy");
    EXPECT_EQ(page->strength(), PasswordStrength::veryStrong);
    EXPECT_FALSE(page->requirements()->requirements()[0].met);
    QTest::keyClick(page->newField()->editor(), Qt::Key_Exclam);
    EXPECT_TRUE(page->requirements()->requirements()[0].met);
    EXPECT_TRUE(page->requirements()->requirements()[3].met);
    EXPECT_EQ(page->meter()->targetColors()[3], QColor::fromRgba(0xFF10B981));
}

TEST_F(ChangePasswordPageTest, ElevenCharactersAreRefusedBeforeTheServiceIsAsked) {
    fill("acme-owner-2025", "Abcdefgh1!x", "Abcdefgh1!x");
    page->applyButton()->click();
    // A form refused locally starts no attempt that could be awaited. The short pause gives a
    // request sent by mistake time to show up before the count is checked.
    QTest::qWait(30);
    EXPECT_EQ(page->newField()->errorText(), en().authPasswordMinLength());
    EXPECT_TRUE(changeRequests().empty());
}

TEST_F(ChangePasswordPageTest, AWrongCurrentPasswordShowsTheLocalisedBanner) {
    fill("not-the-password", "a-new-password-1", "a-new-password-1");
    applyAndWait();
    ASSERT_FALSE(page->banner()->isHidden());
    EXPECT_EQ(page->banner()->content().text,
              en().authChangepasswordTheCurrentPasswordYouEnteredIsIncorrectPleaseTry());
    // Both buttons must be usable again after the refusal, or the user could neither retry nor
    // leave.
    EXPECT_TRUE(page->applyButton()->isEnabled());
    EXPECT_TRUE(page->backButton()->isEnabled());
}

TEST_F(ChangePasswordPageTest, ChangesWithThePasswordsExactlyAsTyped) {
    // Trimming would send eleven characters and fail a rule the form just passed.
    service.state()["auth"]["users"][0]["password"] = " acme-owner-2025";
    // The new password is eleven letters and a blank, twelve in all. The current one starts with a
    // blank that is also in the stored password, so both fields would reveal trimming.
    fill(" acme-owner-2025", "abcdefghijk ", "abcdefghijk ");
    applyAndWait();
    ASSERT_EQ(changeRequests().size(), 1u);
    const Json body = changeRequests()[0].json();
    EXPECT_EQ(body["current_password"], " acme-owner-2025");
    EXPECT_EQ(body["password"], "abcdefghijk ");
    EXPECT_EQ(body["password_confirmation"], "abcdefghijk ");
    ASSERT_TRUE(session().has_value());
    // The flag set in the fixture is gone from the live session, without a new sign-in.
    EXPECT_FALSE(session()->user.mustChangePassword);
    EXPECT_TRUE(page->banner()->isHidden());
}

TEST_F(ChangePasswordPageTest, BackToLoginSignsOut) {
    page->backButton()->click();
    // Waits for both conditions: the session may disappear while the sign-out is still in
    // progress, and the stored copy and the request are checked right after.
    ASSERT_TRUE(waitUntil([&] { return !session().has_value() && !authState().isLoading(); }));
    EXPECT_FALSE(stored(AuthLocalDataSource::kSessionKey).has_value());
    EXPECT_EQ(service.requestsTo("POST", "/auth/logout").size(), 1u);
}

}  // namespace
}  // namespace nelvo::test
