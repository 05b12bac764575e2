/*
 * Runs one long scenario on a single application window that the fixture builds on first use, with
 * preferences kept in memory. Helpers read the router's location and the current page, and send
 * key strokes to the editors; each step waits for the screen it needs before touching it. The
 * store code ties the halves together: registration leaves it in the settings, and after sign-out
 * it must reappear in the login form and in the login request.
 */
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/account/presentation/account_menu_button.h"
#include "features/account/presentation/account_menu_content.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/login_form_panel.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/registration/registration_form_card.h"
#include "features/auth/presentation/registration/registration_option_picker_sheet.h"
#include "features/auth/presentation/registration/registration_page.h"
#include "features/auth/presentation/registration/registration_text_field.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "root/nelvo_pos_app.h"
#include "settings/presentation/app_settings_controller.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include "eventually.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeResponse;

// The whole application against the fake service, driven through its screens the way a new shop
// owner would: register, land on the sale screen, sign out, sign in again.
class NewShopFlowTest : public test::AuthTest {
protected:
    // The window goes before the container it reads from, and both go before the base fixture is
    // torn down. Style sheet and palette belong to the QApplication, which outlives the test, so
    // they are reset or the next test in the process would inherit this look.
    void TearDown() override {
        app_.reset();
        container_.reset();
        test::AuthTest::TearDown();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    // Builds the application on the first call and returns the same one afterwards. Since
    // location() and page() go through here, whichever runs first launches it. The overrides are
    // set before NelvoPosApp is constructed, so nothing it reads can come from the real
    // preferences.
    NelvoPosApp& app() {
        if (!app_) {
            container_ = std::make_shared<ProviderContainer>();
            wireToTestDevice(*container_);
            container_->overrideWithValue(preferencesStoreProvider,
                                          std::shared_ptr<PreferencesStore>(preferences));
            app_ = std::make_unique<NelvoPosApp>(container_);
            app_->resize(1280, 800);
            app_->show();
            QTest::qWait(20);
        }
        return *app_;
    }
    QString location() { return app().router().current().location.toString(); }
    template <class Page>
    Page* page() {
        // Null while a page of another type is current, which lets a test wait on it. Fetch the
        // pointer again after a navigation.
        return qobject_cast<Page*>(app().view().currentPage());
    }
    static void type(QLineEdit* editor, const QString& text) {
        // Selecting all first makes the keys replace a prefilled text instead of adding to it. Key
        // clicks, unlike setText(), raise the editor's textEdited signal as a user's typing does.
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    void typeInto(RegistrationPage* registration, RegistrationText field, const QString& text) {
        type(registration->textField(field)->frame()->editor(), text);
    }

    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<ProviderContainer> container_;
    std::unique_ptr<NelvoPosApp> app_;
};

TEST_F(NewShopFlowTest, RegistersSignsOutOnceAndSignsInAgainWithTheRememberedStoreCode) {
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    // The query keeps the page first asked for: %2Fpos is "/pos" percent-encoded.
    EXPECT_EQ(location(), "/login?from=%2Fpos");
    page<LoginPage>()->form()->createBusinessButton()->click();

    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/register"));
    auto* registration = page<RegistrationPage>();
    ASSERT_NE(registration, nullptr);
    ASSERT_EVENTUALLY_EQ(registration->view(), RegistrationPage::View::form);

    typeInto(registration, RegistrationText::ownerName, "Grace Banda");
    typeInto(registration, RegistrationText::ownerEmail, "grace@lilongwe-fresh.test");
    typeInto(registration, RegistrationText::password, "fresh-produce-2025");
    typeInto(registration, RegistrationText::passwordConfirmation, "fresh-produce-2025");
    registration->formCard()->nextButton()->click();
    // Steps count from zero, so the first Next leads to 1 and the second to 2.
    ASSERT_EVENTUALLY_EQ(registration->form().step(), 1);

    typeInto(registration, RegistrationText::businessName, "Lilongwe Fresh");
    RegistrationOptionPickerSheet* countries = registration->openPicker(RegistrationPicker::country);
    ASSERT_NE(countries, nullptr);
    countries->chooseRow(0);
    registration->formCard()->nextButton()->click();
    ASSERT_EVENTUALLY_EQ(registration->form().step(), 2);
    registration->formCard()->nextButton()->click();  // "Create business"

    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    // A copy, taken while signed in, to compare with after the sign-out.
    const std::optional<std::string> tenantCode =
        container_->notifier(appSettingsControllerProvider)->current().lastTenantCode;
    ASSERT_TRUE(tenantCode && !tenantCode->empty());

    // Sign out from the account menu; a slow service keeps the overlay up long enough to see it.
    service.script("POST", "/auth/logout", FakeResponse::ok(Json::object()).after(300));
    auto* account = app().findChild<AccountMenuButton*>();
    ASSERT_NE(account, nullptr);
    account->click();
    ASSERT_TRUE(account->isMenuOpen());
    auto* signOut = account->menuContent()->findChild<QAbstractButton*>("accountMenuAction8");
    ASSERT_NE(signOut, nullptr);
    signOut->click();

    // The set holds each distinct overlay ever seen, the counter the most seen in one look. Two
    // overlays in succession would give 2 and 1, two together 2 and 2, and none at all 0 and 0.
    // The pointers serve only as identities, since the widgets may be gone by the end.
    QSet<QWidget*> overlays;
    int mostAtOnce = 0;
    QElapsedTimer clock;
    clock.start();
    while (!location().startsWith(QStringLiteral("/login")) && clock.elapsed() < 10000) {
        const auto shown = app().window()->findChildren<QWidget*>(QStringLiteral("sign-out-overlay"));
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(shown.size()));
        for (QWidget* overlay : shown) {
            overlays.insert(overlay);
        }
        // Runs the event loop, without which the sign-out could not proceed. With the answer held
        // for 300 ms, a look every 5 ms gives up to about sixty chances to see the overlay.
        QTest::qWait(5);
    }
    ASSERT_TRUE(location().startsWith(QStringLiteral("/login")));
    EXPECT_EQ(overlays.size(), 1);
    EXPECT_EQ(mostAtOnce, 1);

    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    LoginFormPanel* form = page<LoginPage>()->form();
    EXPECT_EQ(form->tenantField()->editor()->text(), QString::fromStdString(*tenantCode));
    type(form->credentialField()->editor(), "grace@lilongwe-fresh.test");
    type(form->passwordField()->editor(), "fresh-produce-2025");
    form->submitButton()->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    const auto logins = service.requestsTo("POST", "/auth/login");
    // Exactly one, so registering signed the owner in without a call to this endpoint. A body
    // lacking "tenant" reads as empty and fails below, because the code was asserted non-empty.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].json().value("tenant", std::string()), *tenantCode);
}

}  // namespace
}  // namespace nelvo
