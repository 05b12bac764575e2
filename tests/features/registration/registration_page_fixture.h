/*
 * Builds the real registration page from the page registry, shows it, and offers helpers that
 * type, press and read as a user would. SetUp() has to install the in-memory preferences before
 * openPage() loads the settings, and create the router that openPage() hands to the page. The
 * helpers for fields and buttons go through `page`, so openPage() must come first. Preferences and
 * router stay within reach of the tests, which check there what was stored and where navigation
 * led.
 */
#pragma once

#include "core/root/page_registry.h"
#include "core/router/app_routes.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/registration/registration_business_step.h"
#include "features/auth/presentation/registration/registration_form_card.h"
#include "features/auth/presentation/registration/registration_page.h"
#include "features/auth/presentation/registration/registration_picker_field.h"
#include "features/auth/presentation/registration/registration_text_field.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/settings_local_data_source.h"
#include "settings/presentation/app_settings_controller.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace nelvo::test {

// The registration page over a container wired to the fake service, with a router that starts on
// "/register" and in-memory device settings.
class RegistrationPageTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        container().overrideWithValue(preferencesStoreProvider, preferences);
        // The builder yields no widgets, so the router just tracks the location; navigating away
        // doesn't destroy the page under test.
        router = std::make_unique<Router>(
            buildAppRoutes([](const QString&, const RouteState&) -> QWidget* { return nullptr; }),
            [](const RouteState&) -> std::optional<QString> { return std::nullopt; },
            QStringLiteral("/register"));
    }
    void TearDown() override {
        // The page goes first because it was given the router and the container.
        page.reset();
        router.reset();
        AuthTest::TearDown();
    }

    // The page as the route table builds it, shown at `width` and settled on its form.
    RegistrationPage& openPage(int width = 1280, int height = 860) {
        // A test that prepared a failed sign-in keeps its error; restoring the session here would
        // replace that state.
        if (!authState().hasError()) {
            restore();
        }
        runTask(container().future(appSettingsControllerProvider));
        const PageRegistry::Builder* builder =
            PageRegistry::instance().find(QStringLiteral("RegistrationPage"));
        EXPECT_NE(builder, nullptr);
        // Takes ownership. The cast relies on the registry name above belonging to this page type.
        page.reset(static_cast<RegistrationPage*>(
            (*builder)(PageContext{router->current(), *router, &container()})));
        page->resize(width, height);
        page->show();
        // Loading may also end in loadError, so tests check view() themselves.
        EXPECT_TRUE(waitUntil([&] { return page->view() != RegistrationPage::View::loading; }));
        QTest::qWait(20);
        return *page;
    }

    RegistrationFormCard& card() { return *page->formCard(); }
    QLineEdit* editor(RegistrationText text) { return page->textField(text)->frame()->editor(); }
    void type(RegistrationText text, const QString& value) {
        // With the old text selected, typing replaces it. An empty value would send no keys at
        // all, hence the Backspace.
        editor(text)->selectAll();
        if (value.isEmpty()) {
            QTest::keyClick(editor(text), Qt::Key_Backspace);
        } else {
            QTest::keyClicks(editor(text), value);
        }
    }
    QString errorUnder(RegistrationText text) { return page->textField(text)->errorText(); }
    void pressNext() {
        card().nextButton()->click();
        QTest::qWait(10);
    }
    void pressBack() {
        card().backButton()->click();
        QTest::qWait(10);
    }
    void fillAccountStep() {
        type(RegistrationText::ownerName, QStringLiteral("Grace Banda"));
        type(RegistrationText::ownerEmail, QStringLiteral("grace@lilongwe-fresh.test"));
        // The trailing blank is deliberate: tests use it to check that passwords aren't trimmed.
        type(RegistrationText::password, QStringLiteral("fresh-produce-2025 "));
        type(RegistrationText::passwordConfirmation, QStringLiteral("fresh-produce-2025 "));
    }
    AppSettings settingsState() { return container().notifier(appSettingsControllerProvider)->current(); }
    // Reads the raw preferences instead of the controller, so it shows what was really written;
    // nullopt means nothing has been saved yet.
    std::optional<AppSettings> storedSettings() {
        const auto text = preferences->getString(SettingsLocalDataSource::kKey);
        if (!text) {
            return std::nullopt;
        }
        return AppSettings::fromJson(Json::parse(text->toStdString()));
    }

    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::unique_ptr<Router> router;
    std::unique_ptr<RegistrationPage> page;
};

}  // namespace nelvo::test
