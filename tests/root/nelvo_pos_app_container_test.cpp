/*
 * Drives the assembled application through its state container against the fake service: signing
 * in, changing settings and losing the session. The first call to app() builds the container and
 * the application, and settings() and signIn() use that container, so a test has to call app() or
 * location() before them. Route changes and some requests complete in the event loop, which is why
 * the tests wait for them before checking what follows.
 */
#include "core/root/app_navigation.h"
#include "design_system/theme/theme_controller.h"
#include "features/auth/auth_fixture.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "l10n/locale_controller.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "root/nelvo_pos_app.h"
#include "settings/presentation/app_settings_controller.h"

#include <QApplication>
#include <QTest>

#include "eventually.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

// The application over a real state container: the session controller, the device settings and
// the REST client, against the fake service on loopback.
class NelvoPosAppContainerTest : public test::AuthTest {
protected:
    // The application goes before the container it was built on, and both go before the base
    // fixture is torn down. The style sheet and palette belong to QApplication, which outlives the
    // test, so they are reset for the next one.
    void TearDown() override {
        app_.reset();
        shared_.reset();
        test::AuthTest::TearDown();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

    // Builds on first use and returns the same application afterwards. The overrides come before
    // the application sees the container, and the session restore and the settings are awaited, so
    // callers start from a settled state.
    NelvoPosApp& app() {
        if (!app_) {
            shared_ = std::make_shared<ProviderContainer>();
            wireToTestDevice(*shared_);
            shared_->overrideWithValue(preferencesStoreProvider,
                                       std::shared_ptr<PreferencesStore>(preferences));
            app_ = std::make_unique<NelvoPosApp>(shared_);
            runTask(shared_->future(authControllerProvider));
            runTask(shared_->future(appSettingsControllerProvider));
            QCoreApplication::processEvents();  // the refresh after the restore
        }
        return *app_;
    }
    std::shared_ptr<AppSettingsController> settings() {
        return shared_->notifier(appSettingsControllerProvider);
    }
    void signIn() {
        runTask(shared_->notifier(authControllerProvider)->login("owner", "acme-owner-2025", "ACME", "en"));
    }
    QString location() { return app().router().current().location.toString(); }

    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<ProviderContainer> shared_;
    std::unique_ptr<NelvoPosApp> app_;
};

TEST_F(NelvoPosAppContainerTest, SignInRefreshesTheRouterOnceAndCarriesTheDeviceAndLanguage) {
    EXPECT_EQ(location(), "/login?from=%2Fpos");
    // location() has already built the application, so refreshes from the start are part of this
    // number and only those of the sign-in are counted below.
    const int before = app().routerRefreshCount();
    int changes = 0;
    QObject listener;
    shared_->listen(authControllerProvider, &listener, [&](const auto&) { ++changes; });
    signIn();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    // Gives a surplus refresh time to arrive; without the wait it could come after the comparison
    // and go unnoticed.
    QTest::qWait(20);
    // Guards the next check, which would also hold with no change and no refresh.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(app().routerRefreshCount(), before + changes);

    const auto logins = service.requestsTo("POST", "/auth/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].header("x-locale"), "en");
    EXPECT_FALSE(logins[0].header("x-device-id").isEmpty());
}

TEST_F(NelvoPosAppContainerTest, SettingsDriveLanguageThemeAndTextScaleWithoutLeavingThePage) {
    app();
    signIn();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    // Drops the sign-in traffic, so that index 0 below is the request caused by the language
    // change.
    service.clearRequests();

    runTask(settings()->setLanguageCode("fr"));
    EXPECT_EQ(app().localeController().languageCode(), "fr");
    // The request may arrive after setLanguageCode has finished, so it is awaited before its
    // header is read.
    ASSERT_EVENTUALLY(!service.requestsTo("PUT", "/auth/preferences").empty());
    EXPECT_EQ(service.requestsTo("PUT", "/auth/preferences")[0].header("x-locale"), "fr");
    EXPECT_EQ(location(), "/pos");

    runTask(settings()->setLanguageCode("ar"));
    EXPECT_EQ(app().layoutDirection(), Qt::RightToLeft);

    runTask(settings()->setThemeMode("dark"));
    EXPECT_EQ(app().themeController()->brightness(), Brightness::dark);
    runTask(settings()->setTextScale(1.3));
    EXPECT_DOUBLE_EQ(app().themeController()->textScale(), 1.3);
    EXPECT_EQ(QApplication::font().pixelSize(), 17);
    EXPECT_EQ(location(), "/pos");
}

TEST_F(NelvoPosAppContainerTest, AnExpiredSessionSeenByTheCentralHandlerSignsOutAndLeadsToLogin) {
    app();
    signIn();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));

    // The exception is handed straight to the handler, so the outcome does not depend on any
    // request failing.
    NelvoApiException::Details expired;
    expired.statusCode = 401;
    expired.message = QStringLiteral("Unauthenticated.");
    shared_->read(nelvoExceptionHandlerProvider)->handle(std::make_exception_ptr(NelvoApiException(expired)));

    ASSERT_EVENTUALLY(location().startsWith(QStringLiteral("/login")));
    // The state still has a value, but that value is an empty session: signed out, as opposed to
    // loading or failed.
    EXPECT_EQ(shared_->read(authControllerProvider).valueOrNull()->has_value(), false);
    ASSERT_NE(NotificationService::attached(), nullptr);
    ASSERT_EQ(NotificationService::attached()->entries().size(), 1);
    EXPECT_EQ(NotificationService::attached()->entries()[0].message,
              QStringLiteral("Your session has expired. Please log in again."));
}

}  // namespace
}  // namespace nelvo
