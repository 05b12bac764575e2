/*
 * Gives the sign-in tests a page that is built on first use, on top of the container and fake
 * service of the base fixture. Any helper that touches the form or the banner goes through page(),
 * which loads the settings, restores the session and then creates and shows the page. Whatever
 * must be in place when the page opens therefore has to be set up before the first such call.
 * State belongs to one device at a time, and freshDevice() swaps it between the rows of a table.
 */
#pragma once

#include "auth_fixture.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/auth/presentation/login_error_banner.h"
#include "features/auth/presentation/login_form_panel.h"
#include "features/auth/presentation/login_hero_panel.h"
#include "features/auth/presentation/login_page.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "fixed_clock.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "settings/presentation/app_settings_controller.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace nelvo::test {

// A sign-in page over the fake service, with device settings in memory and a notification queue
// that catches the page's snack bars.
class LoginPageTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        // Attached for the length of one test and detached in TearDown, so the global service is
        // not left pointing at a queue that dies with the fixture.
        NotificationService::attach(&queue);
    }
    void TearDown() override {
        // The page holds a pointer to the container and a callback into this fixture, so it goes
        // first.
        page_.reset();
        NotificationService::attach(nullptr);
        AuthTest::TearDown();
    }

    // A fresh device (container, secure store, settings) for the next case of a table.
    void freshDevice() {
        // Page before container again. The notification queue and the recorded navigation are not
        // cleared here; a table that depends on them has to do that itself.
        page_.reset();
        resetForNextCase();
        preferences = std::make_shared<InMemoryPreferencesStore>();
        preferencesInstalled_ = false;
    }

    // Puts the in-memory settings into the container once per device. Code that calls container()
    // directly does not trigger this, so settings should be reached through state().
    ProviderContainer& state() {
        ProviderContainer& c = container();
        if (!preferencesInstalled_) {
            preferencesInstalled_ = true;
            c.overrideWithValue(preferencesStoreProvider, preferences);
        }
        return c;
    }
    std::shared_ptr<AppSettingsController> settings() {
        return state().notifier(appSettingsControllerProvider);
    }
    AppSettings storedSettings() { return runTask(state().future(appSettingsControllerProvider)); }

    // The size counts just for the call that creates the page; later calls return the existing
    // page as it is, and a test resizes that itself.
    LoginPage& page(QSize size = QSize(1280, 800)) {
        if (!page_) {
            // Runs the loading of the settings to its end, so the page can open with the stored
            // tenant code and language instead of defaults.
            storedSettings();
            restore();
            page_ = std::make_unique<LoginPage>(
                &state(), [this](const QString& location) { navigated.push_back(location); });
            page_->resize(size);
            page_->show();
            QCoreApplication::processEvents();
        }
        return *page_;
    }
    LoginFormPanel& form() { return *page().form(); }
    LoginErrorBanner& banner() { return *page().hero()->banner(); }
    bool bannerShown() { return !banner().isHidden(); }

    void fill(const QString& tenant, const QString& credential, const QString& password) {
        form().tenantField()->editor()->setText(tenant);
        form().credentialField()->editor()->setText(credential);
        form().passwordField()->editor()->setText(password);
    }
    // Presses "Enter workspace" and waits until the attempt is over.
    void submitAndWait() {
        form().submitButton()->click();
        // A failed wait leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_TRUE(waitUntil([&] { return !form().submitButton()->isLoading(); }));
    }
    std::vector<FakeRequest> loginRequests() { return service.requestsTo("POST", "/auth/login"); }

    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::vector<QString> navigated;
    FixedClock clock;
    int nextId = 0;
    // Declared after the counter and the clock because its initialiser needs both; the counter
    // gives the notifications distinct, predictable ids.
    NotificationQueueController queue{[this] { return QString::number(++nextId); }, clock};

private:
    bool preferencesInstalled_ = false;
    std::unique_ptr<LoginPage> page_;
};

}  // namespace nelvo::test
