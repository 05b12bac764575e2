/*
 * Tests the whole sign-in page over the fake service: what the user types, which request goes out,
 * and what the page, the settings and the session show afterwards. Most tests follow one path:
 * script an answer or alter the service's user, fill the form, submit, wait until the attempt is
 * over, then check the banner and the stored data. The passkey tests replace the authenticator in
 * the container instead, which must happen before the page is built, and so they create a page of
 * their own. Absence matters as much as presence here, so several tests wait briefly and then
 * check that nothing was sent.
 */
#include "login_page_fixture.h"

#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/display/brand_images.h"
#include "features/auth/presentation/login_info_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"
#include "platform/passkey_cancelled.h"

#include <QApplication>
#include <QCheckBox>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

const AppLocalizations& english() {
    return localizationsOf(nullptr);
}

// Returns a reference into the service's own data, so a test that writes through it changes the
// account the next sign-in meets.
Json& ownerUser(FakeService& service) {
    return service.state()["auth"]["users"][0];
}

TEST_F(LoginPageTest, OpensWithTheLastTenantCodeReadOnce) {
    // Stored before form() is first called, so the page does not exist yet and finds the code when
    // it opens.
    runTask(settings()->setLastTenantCode("ACME"));
    EXPECT_EQ(form().tenantField()->editor()->text(), "ACME");
    runTask(settings()->setLastTenantCode("OTHER"));
    EXPECT_EQ(form().tenantField()->editor()->text(), "ACME") << "later changes leave the field alone";
}

TEST_F(LoginPageTest, ANewShopFindsTheWayToTheRegistration) {
    NelvoButton* create = form().createBusinessButton();
    EXPECT_EQ(create->text(), "Create your business");
    create->click();
    EXPECT_EQ(navigated, std::vector<QString>{"/register"});
    EXPECT_TRUE(loginRequests().empty());
}

TEST_F(LoginPageTest, SubmitChecksTheFieldsAndSendsNothingWhenOneIsMissing) {
    struct Case {
        const char* name;
        QString tenant, credential, password;
        bool tenantError, credentialError, passwordError;
    };
    // Blanks count as missing for the tenant and the credential. The password is refused just when
    // it is empty, since blanks may be part of one.
    const Case cases[] = {
        {"tenant of blanks", "   ", "owner", "secret", true, false, false},
        {"credential of blanks", "ACME", " \t", "secret", false, true, false},
        {"empty password", "ACME", "owner", "", false, false, true},
        {"all empty", "", "", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one page, so they also prove that an old error goes away: the first row
        // marks the tenant, and the second, with "ACME", expects that mark to be gone.
        fill(c.tenant, c.credential, c.password);
        form().submitButton()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(form().tenantField()->errorText(), c.tenantError ? english().commonRequired() : QString());
        EXPECT_EQ(form().credentialField()->errorText(),
                  c.credentialError ? english().commonRequired() : QString());
        EXPECT_EQ(form().passwordField()->errorText(),
                  c.passwordError ? english().commonRequired() : QString());
    }
    // Nothing can be awaited when no request is expected, so a late one gets a moment to appear.
    QTest::qWait(50);
    EXPECT_TRUE(loginRequests().empty());
    // Two of the rows had a valid tenant code, yet it must not be remembered while another field
    // is missing.
    EXPECT_FALSE(storedSettings().lastTenantCode.has_value()) << "nothing saved for an invalid form";
}

TEST_F(LoginPageTest, TheFieldErrorsShownReadInALanguageChosenAfterwards) {
    LocaleController locale(AppLocale::parse(u"en"));
    locale.installForApplication();
    fill("ACME", "", "");
    form().submitButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(form().credentialField()->errorText(), english().commonRequired());

    locale.setUserLocale(AppLocale::parse(u"pt"));
    QCoreApplication::processEvents();
    // Looked up directly by locale, so the expected texts do not depend on the language the
    // application is in at the moment.
    const auto portuguese = lookupAppLocalizations(AppLocale::parse(u"pt"));
    EXPECT_EQ(form().tenantField()->errorText(), QString()) << "the store code was given";
    EXPECT_EQ(form().credentialField()->errorText(), portuguese->commonRequired());
    EXPECT_EQ(form().passwordField()->errorText(), portuguese->commonRequired());
    // The locale was installed for the whole application, so English is put back for the tests
    // that follow.
    locale.setUserLocale(AppLocale::parse(u"en"));
}

TEST_F(LoginPageTest, EnterInAFieldSubmitsAndTheFocusGoesWhereAttentionIsNeeded) {
    // Asks the page for its focus widget, which Qt keeps even while the window is not active, so
    // the test does not depend on the desktop giving it the keyboard.
    const auto focused = [&] { return page().focusWidget(); };
    fill("", "owner", "acme-owner-2025");
    // The key goes to the password field although the tenant is what is missing, so the focus has
    // to move back across the form.
    QTest::keyClick(form().passwordField()->editor(), Qt::Key_Return);
    EXPECT_EQ(focused(), form().tenantField()->editor()) << "the empty store code needs attention";

    service.script("POST", "/auth/login",
                   FakeResponse::json(401, {{"error_code", "auth_invalid_credentials"}}));
    fill("ACME", "owner", "wrong");
    // Puts the focus where a mouse press would leave it. The button is disabled while busy, and Qt
    // then moves the focus on to the next widget; the page has to bring it back to the password.
    form().submitButton()->setFocus();
    // The Enter key of the number pad is a different key code from Return, so it is tested too.
    QTest::keyClick(form().passwordField()->editor(), Qt::Key_Enter, Qt::KeypadModifier);
    // Both halves are needed: before the attempt has started the button is not loading either, and
    // the wait would end too early without the request count.
    ASSERT_TRUE(
        waitUntil([&] { return loginRequests().size() == 1u && !form().submitButton()->isLoading(); }));
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(focused(), form().passwordField()->editor()) << "not the next button after the busy one";
    // The refused password is selected, so typing again replaces it.
    EXPECT_EQ(form().passwordField()->editor()->selectedText(), "wrong");
}

TEST_F(LoginPageTest, SignsInWithTrimmedCodesAndThePasswordAsTyped) {
    // A password of blanks passes the check, and one with blanks around it is sent with them.
    Json& owner = ownerUser(service);
    // The account has the same blanks as the typed password, two before and one after, so the test
    // covers a successful sign-in and not just the request.
    owner["password"] = "  acme-owner-2025 ";
    fill("  ACME ", " owner\t", "  acme-owner-2025 ");
    submitAndWait();
    ASSERT_EQ(loginRequests().size(), 1u);
    const Json body = loginRequests()[0].json();
    EXPECT_EQ(body["tenant"], "ACME");
    EXPECT_EQ(body["credential"], "owner");
    EXPECT_EQ(body["password"], "  acme-owner-2025 ");
    EXPECT_EQ(body["device"]["language_code"], "en") << "\"system\" with an English screen";
    // The code is remembered as it was sent, without the blanks typed around it.
    EXPECT_EQ(storedSettings().lastTenantCode, std::optional<std::string>("ACME"));
    ASSERT_TRUE(session().has_value());
    EXPECT_FALSE(bannerShown());
}

TEST_F(LoginPageTest, LockedAccountShowsTheSevereBannerUntilAFieldChangesAndKeepsTheTenantCode) {
    // The password below is right; the lock alone makes the service refuse.
    ownerUser(service)["is_locked"] = true;
    fill("ACME", "owner", "acme-owner-2025");
    submitAndWait();
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(banner().content().title, english().errorTitleAccountLocked());
    EXPECT_EQ(banner().content().text, english().errorAuthLocked());
    EXPECT_EQ(banner().content().look, AuthErrorBannerLook::severe);
    EXPECT_EQ(storedSettings().lastTenantCode, std::optional<std::string>("ACME"))
        << "a refused sign-in still keeps the code tried";
    EXPECT_TRUE(form().submitButton()->isEnabled());

    // One key in one field is enough. It must clear the error in the auth state as well as hide
    // the banner, or the same failure could come back with the next refresh.
    QTest::keyClick(form().credentialField()->editor(), Qt::Key_X);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bannerShown());
    EXPECT_FALSE(authState().hasError());
}

TEST_F(LoginPageTest, ServiceRefusalsPickTheirBanner) {
    struct Case {
        const char* name;
        FakeResponse response;
        QString title;
        QString text;
    };
    // The server failure answers with an empty array, so there is neither a message nor a code to
    // read and the status alone has to lead to the right title.
    const Case cases[] = {
        {"wrong password",
         FakeResponse::json(401, {{"message", "Nope"}, {"error_code", "auth_invalid_credentials"}}),
         english().errorTitleAuthFailed(), english().errorAuthInvalidCredentials()},
        {"401 without a code shows the service's words",
         FakeResponse::json(401, {{"message", "Bad sign-in"}}), english().errorTitleAuthFailed(),
         "Bad sign-in"},
        {"server failure", FakeResponse::json(503, Json::array()), english().errorTitleServerError(),
         english().errorServerError()},
    };
    // All rows use the same page, so each refusal after the first also has to replace the banner
    // of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.script("POST", "/auth/login", c.response);
        fill("ACME", "owner", "acme-owner-2025");
        submitAndWait();
        ASSERT_TRUE(bannerShown());
        EXPECT_EQ(banner().content().title, c.title);
        EXPECT_EQ(banner().content().text, c.text);
        EXPECT_EQ(banner().content().look, AuthErrorBannerLook::information);
    }
}

TEST_F(LoginPageTest, AnAnswerThatCannotBeReadStillSaysTheSignInFailed) {
    // The status reports success, but the token is a number and the user a plain text, so the
    // failure arises while reading the answer.
    service.script("POST", "/auth/login", FakeResponse::ok({{"token", 42}, {"user", "nobody"}}));
    fill("ACME", "owner", "acme-owner-2025");
    submitAndWait();
    ASSERT_TRUE(authState().hasError());
    // Guards the test itself: if this failure became an API refusal, the checks below would pass
    // or fail for a different reason.
    ASSERT_FALSE(apiError(authState().error()).has_value()) << "the case is a failure that is no refusal";
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(banner().content().title, english().errorTitleAuthFailed());
    EXPECT_EQ(banner().content().text, english().errorGeneral());
    EXPECT_EQ(banner().content().look, AuthErrorBannerLook::information);
    EXPECT_TRUE(form().submitButton()->isEnabled());
}

TEST_F(LoginPageTest, AnAnswerThatIsNoSessionSignsNobodyInAndStoresNothing) {
    // Four successful answers that fall short of a session: an unrelated object, a bare text, a
    // token without a user, and a user without a token. Accepting either half alone would leave a
    // broken session behind.
    const Json answers[] = {Json{{"unexpected", true}}, Json("signed in"), Json{{"token", "t-1"}},
                            Json{{"user", {{"id", "u-1"}, {"name", "Ann"}}}}};
    for (const Json& answer : answers) {
        SCOPED_TRACE(answer.dump());
        freshDevice();
        service.script("POST", "/auth/login", FakeResponse::ok(answer));
        fill("ACME", "owner", "acme-owner-2025");
        submitAndWait();
        ASSERT_TRUE(authState().hasError());
        EXPECT_FALSE(session());
        // The stored copy is checked apart from the live one, because a session saved by mistake
        // would only show at the next start.
        EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
        ASSERT_TRUE(bannerShown());
        EXPECT_EQ(banner().content().title, english().errorTitleAuthFailed());
        // The list is not emptied between rows, so this also covers the rows before.
        EXPECT_TRUE(navigated.empty());
    }
}

TEST_F(LoginPageTest, BusyWhileSigningInAndASecondPressSendsNothing) {
    // The delayed answer keeps the page busy long enough for the checks and the second press to
    // happen during the attempt.
    service.script("POST", "/auth/login",
                   FakeResponse::json(401, {{"error_code", "auth_invalid_credentials"}}).after(300));
    fill("ACME", "owner", "wrong");
    form().submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form().submitButton()->isLoading(); }));
    EXPECT_FALSE(form().submitButton()->isEnabled());
    // The other way in is closed as well, so two attempts cannot run side by side.
    EXPECT_FALSE(form().passkeyButton()->isEnabled());
    EXPECT_TRUE(form().submitButton()->icon().isNull() || form().submitButton()->content().spinner);
    form().submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !form().submitButton()->isLoading(); }));
    // Counted after the first attempt has ended, when a second request would already have been
    // recorded.
    EXPECT_EQ(loginRequests().size(), 1u);
    EXPECT_TRUE(form().passkeyButton()->isEnabled());
}

TEST_F(LoginPageTest, WideAndCompactLayouts) {
    LoginPage& wide = page(QSize(1280, 800));
    EXPECT_FALSE(wide.layoutMode().compact);
    EXPECT_EQ(wide.hero()->chipLabels().size(), 10);
    // Strictly less: the two panels may not share even one column of pixels.
    EXPECT_LT(wide.hero()->geometry().right(), wide.form()->geometry().left()) << "side by side";
    EXPECT_EQ(wide.hero()->height(), wide.form()->height());

    // 800 is below the limit of 840, so the same page object must rearrange itself; it is not
    // built anew.
    wide.resize(800, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wide.layoutMode().compact);
    const QStringList chips = wide.hero()->chipLabels();
    EXPECT_EQ(chips,
              (QStringList{english().loginFeatureOfflineFirstSales(), english().loginFeatureHybridSync(),
                           english().loginFeatureTenantAwareAuth(), english().loginFeatureDeviceTrust()}));
    EXPECT_LT(wide.hero()->geometry().bottom(), wide.form()->geometry().top()) << "hero above the form";
    // In the compact layout the form does not stretch over the 800 available but stops at 520.
    EXPECT_LE(wide.form()->width(), 520);
}

TEST_F(LoginPageTest, LanguageAndThemeChoicesGoToTheDeviceSettings) {
    // The choices go by position in the list, so reordering the entries of a dropdown breaks this
    // test.
    form().languageDropdown()->open();
    form().languageDropdown()->choose(2);  // "ar"
    form().themeDropdown()->open();
    form().themeDropdown()->choose(2);  // "dark"
    // Waits for the choice made last; the language, chosen earlier, is expected to be stored by
    // then.
    ASSERT_TRUE(waitUntil([&] { return storedSettings().themeMode == "dark"; }));
    EXPECT_EQ(storedSettings().languageCode, "ar");
    // Lets the page catch up with the settings, since the checks below read the widgets and no
    // longer the store.
    QCoreApplication::processEvents();
    EXPECT_EQ(form().languageDropdown()->value().toString(), "ar");
    EXPECT_EQ(form().themeDropdown()->value().toString(), "dark");
    EXPECT_EQ(page().signInLanguageCode(), "ar");
    EXPECT_EQ(page().hero()->wordmark()->property("languageCode").toString(), "ar");
}

TEST_F(LoginPageTest, SecondaryActionsOnASignedOutDevice) {
    EXPECT_TRUE(form().biometricButton()->isHidden()) << "no biometrics on this device";
    EXPECT_TRUE(form().rememberBox()->isChecked());
    form().rememberBox()->click();
    // The click unticks the box, and the page has to tick it again because the preference was not
    // changed.
    ASSERT_TRUE(waitUntil([&] { return form().rememberBox()->isChecked(); }))
        << "nobody is signed in, so the preference stays as stored";

    form().continueWithDeviceButton()->click();
    auto* dialog = page().findChild<LoginInfoDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), english().loginContinueWithDeviceTitle());
    EXPECT_EQ(dialog->message(), english().loginContinueWithDeviceMessage());
    dialog->findChild<NelvoButton*>("loginInfoDialogClose")->click();
    // Closing must remove the dialog from the page and not just hide it: findChild would still
    // find a hidden one.
    QTest::qWait(20);
    EXPECT_EQ(page().findChild<LoginInfoDialog*>(), nullptr);
    EXPECT_TRUE(loginRequests().empty()) << "neither dialog signs anybody in";
}

// Passkey prompts scripted by the test: cancelled, broken, or answering.
class ScriptedPasskeys final : public PasskeyAuthenticator {
public:
    enum class Outcome { cancelled, broken, answer };
    explicit ScriptedPasskeys(Outcome outcome) : outcome_(outcome) {}
    // The body has a co_return, which makes it a coroutine: the exceptions below reach the caller
    // when it awaits the task, as they would from a real prompt.
    QCoro::Task<Json> getAssertion(Json) override {
        if (outcome_ == Outcome::cancelled) {
            throw PasskeyCancelled();
        }
        if (outcome_ == Outcome::broken) {
            throw std::runtime_error("authenticator exploded");
        }
        // Well formed, but with a credential id the service does not know, so the prompt succeeds
        // and the refusal comes from the service.
        co_return Json{
            {"id", "unknown-credential"},
            {"rawId", "unknown-credential"},
            {"type", "public-key"},
            {"response", {{"clientDataJSON", "e30"}, {"authenticatorData", "AA"}, {"signature", "AA"}}}};
    }
    // Without a co_return this is an ordinary function, so it throws at the call and not at the
    // await.
    QCoro::Task<Json> createCredential(Json) override { throw PasskeyCancelled(); }

private:
    Outcome outcome_;
};

TEST_F(LoginPageTest, PasskeyFailuresSpeakOnceEachInTheirOwnWay) {
    struct Case {
        const char* name;
        ScriptedPasskeys::Outcome outcome;
        bool snackBar;
        bool banner;
    };
    // A cancelled prompt was the user's own wish and stays silent. A broken authenticator is
    // reported by a snack bar, a refusal by the service in the banner, and none of them by both.
    const Case cases[] = {
        {"cancelled by the user", ScriptedPasskeys::Outcome::cancelled, false, false},
        {"authenticator failure", ScriptedPasskeys::Outcome::broken, true, false},
        {"refused by the service", ScriptedPasskeys::Outcome::answer, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        // The queue outlives the device, so a snack bar from the row before would otherwise count
        // for this one.
        queue.dismissAll();
        // Has to come after freshDevice(), which replaces the container, and before the page that
        // will use the authenticator.
        container().overrideWithValue(
            passkeyAuthenticatorProvider,
            std::shared_ptr<PasskeyAuthenticator>(std::make_shared<ScriptedPasskeys>(c.outcome)));
        storedSettings();
        restore();
        // Lives for one row and is gone before the next freshDevice() replaces the container it
        // points to. Calling form() here would build a second page, so the checks use this one
        // directly.
        LoginPage localPage(&state());
        localPage.resize(1280, 800);
        localPage.show();
        localPage.form()->passkeyButton()->click();
        // Cancelling ends in an error state too, which gives all three rows the same point to wait
        // for.
        ASSERT_TRUE(waitUntil([&] { return authState().hasError(); }));
        // The snack bar and the banner are reactions to that state, so they get a moment to
        // appear, or wrongly appear, before they are checked.
        QTest::qWait(20);
        const bool toasted =
            std::any_of(queue.entries().begin(), queue.entries().end(), [](const AppNotificationEntry& e) {
                return e.message == english().loginPasskeySignInFailedMessage();
            });
        EXPECT_EQ(toasted, c.snackBar);
        EXPECT_EQ(!localPage.hero()->banner()->isHidden(), c.banner);
        EXPECT_TRUE(localPage.form()->passkeyButton()->isEnabled()) << "ready for another try";
        EXPECT_TRUE(loginRequests().empty()) << "no fields, no tenant code";
    }
}

TEST_F(LoginPageTest, WithoutAPasskeyPromptUsePasskeySaysSoAndAsksTheServiceNothing) {
    freshDevice();
    queue.dismissAll();
    // A default authenticator with no prompt registered in it, so the page has to notice this
    // before it asks the service for anything.
    container().overrideWithValue(
        passkeyAuthenticatorProvider,
        std::shared_ptr<PasskeyAuthenticator>(std::make_shared<RegisteredPasskeyAuthenticator>()));
    storedSettings();
    restore();
    LoginPage localPage(&state());
    localPage.resize(1280, 800);
    localPage.show();
    // Drops what opening the page and restoring the session may have sent, so the list covers the
    // time after the press.
    service.clearRequests();
    localPage.form()->passkeyButton()->click();
    // The queue was emptied above, so its first entry belongs to this press.
    ASSERT_TRUE(waitUntil([&] { return !queue.entries().empty(); }));
    EXPECT_EQ(queue.entries().front().message, english().securityPasskeysUnavailableMessage());
    // Pins the English words themselves; the comparison above would hold for any wording.
    EXPECT_EQ(english().securityPasskeysUnavailableMessage(), "Passkeys are not available on this computer.");
    QTest::qWait(50);
    // Checks the path prefix instead of expecting an empty list, as requests unrelated to passkeys
    // are allowed.
    for (const FakeRequest& r : service.requests()) {
        EXPECT_FALSE(r.path.startsWith(QStringLiteral("/auth/passkeys"))) << r.path.toStdString();
    }
    EXPECT_TRUE(localPage.form()->passkeyButton()->isEnabled());
}

}  // namespace
}  // namespace nelvo::test
