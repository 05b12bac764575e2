/*
 * Drives the settings controller through its provider and checks three effects of a setter: the
 * state readers see, the JSON in the preferences store, and the language sent to the service for a
 * signed-in user. The first fixture works on an in-memory store with the fake auth service of
 * AuthTest. The derived fixture replaces the data source by one whose writes wait at gates, so a
 * test decides in which order overlapping saves finish and which of them fails. Save failures are
 * observed through Qt's message handler, because the setters themselves do not throw.
 */
#include "settings/presentation/app_settings_controller.h"
#include "features/auth/auth_fixture.h"
#include "gate.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/settings_providers.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <memory>
#include <stdexcept>
#include <vector>

namespace nelvo {
namespace {

using test::Gate;
using test::runTask;

// Writes wait at a gate the test opens; a write can be made to fail.
class GatedSettingsStore final : public SettingsLocalDataSource {
public:
    explicit GatedSettingsStore(std::shared_ptr<PreferencesStore> store)
        : SettingsLocalDataSource(std::move(store)) {}

    // Everything up to the first co_await runs inside the call, as QCoro tasks start eagerly. A
    // test therefore finds the gate in gates as soon as the setter has reached its write, with
    // indexes in the order of the calls.
    QCoro::Task<void> write(AppSettings settings) override {
        gates.push_back(std::make_unique<Gate>());
        // The pointer stays valid when later writes grow the vector, since only the unique_ptr
        // moves and not the Gate.
        Gate* gate = gates.back().get();
        // The flag is taken and cleared before the wait, so it marks exactly this write; one
        // started while this one is waiting succeeds unless the test sets the flag again.
        const bool fail = failNext;
        failNext = false;
        co_await gate->wait();
        if (fail) {
            throw std::runtime_error("disk full");
        }
        auto write = SettingsLocalDataSource::write(std::move(settings));
        co_await std::move(write);
    }

    std::vector<std::unique_ptr<Gate>> gates;
    bool failNext = false;
};

// Collects what reaches Qt's message handler under the save-failure context.
std::vector<std::string>* reported = nullptr;
// Qt accepts a plain function pointer here, which cannot capture, so the target vector is reached
// through the global pointer. Messages of other types or categories are dropped.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (reported && type == QtCriticalMsg && context.category &&
        std::string(context.category) == "while saving app settings") {
        reported->push_back(message.toStdString());
    }
}

class AppSettingsControllerTest : public test::AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        // The override has to come after the base set-up and before anything reads the settings,
        // or the controller would load from another store.
        container().overrideWithValue(preferencesStoreProvider, preferences);
    }

    std::shared_ptr<AppSettingsController> settings() {
        // Running the future to its end first means state() finds a loaded value; requireValue
        // needs one.
        runTask(container().future(appSettingsControllerProvider));
        return container().notifier(appSettingsControllerProvider);
    }
    AppSettings state() { return container().read(appSettingsControllerProvider).requireValue(); }
    // Parses the stored text directly, past the controller, so a test can tell what was persisted
    // from what is only in memory. A missing key reads as the defaults.
    AppSettings storedSettings() {
        const auto text = preferences->getString(SettingsLocalDataSource::kKey);
        return text ? AppSettings::fromJson(Json::parse(text->toStdString())) : AppSettings::defaults();
    }
    void signIn() {
        restore();
        runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
        ASSERT_TRUE(session());
        // Forgets the requests of the login, so later counts start at zero.
        service.clearRequests();
    }
    std::vector<test::FakeRequest> preferenceRequests() {
        return service.requestsTo("PUT", "/auth/preferences");
    }

    std::shared_ptr<InMemoryPreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
};

TEST_F(AppSettingsControllerTest, AFirstStartGivesTheDefaultsAndWritesNothing) {
    settings();
    EXPECT_EQ(state(), AppSettings::defaults());
    EXPECT_FALSE(preferences->contains(SettingsLocalDataSource::kKey));
}

TEST_F(AppSettingsControllerTest, TheTextScaleIsClampedAndStored) {
    auto controller = settings();
    // The scale is held between 0.75 and 1.5: 2.0 becomes 1.5, 0.5 becomes 0.75, and 1.1 passes
    // unchanged.
    runTask(controller->setTextScale(2.0));
    EXPECT_EQ(state().textScale, 1.5);
    EXPECT_EQ(storedSettings().textScale, 1.5);
    runTask(controller->setTextScale(0.5));
    EXPECT_EQ(storedSettings().textScale, 0.75);
    runTask(controller->setTextScale(1.1));
    EXPECT_EQ(storedSettings().textScale, 1.1);
}

TEST_F(AppSettingsControllerTest, SettersChangeTheirOneFieldAndKeepTheRest) {
    auto controller = settings();
    runTask(controller->setDensity("compact"));
    runTask(controller->setSyncInterval(5));
    runTask(controller->setSyncMode("manual"));
    runTask(controller->setLastTenantCode("ACME"));
    const DateTime until = *DateTime::tryParse("2030-01-01T08:00:00");
    runTask(controller->pauseSyncUntil(until));
    EXPECT_EQ(storedSettings().syncPausedUntil, until);

    runTask(controller->resumeSyncNow());
    // The pause is absent from the expected value because resuming must clear it, while the four
    // fields set earlier survive.
    const AppSettings expected = AppSettings::defaults().copyWith(
        {.density = "compact", .syncIntervalMinutes = 5, .syncMode = "manual", .lastTenantCode = "ACME"});
    EXPECT_EQ(state(), expected);
    EXPECT_EQ(storedSettings(), expected);

    // An explicit nullopt erases the code; it does not mean "leave unchanged".
    runTask(controller->setLastTenantCode(std::nullopt));
    EXPECT_EQ(storedSettings().lastTenantCode, std::nullopt);

    // Taken before the call, so the pause lies at least 15 minutes (900,000,000 microseconds)
    // after it. The upper bound of 16 minutes leaves one minute for a slow run.
    const DateTime before = DateTime::now();
    runTask(controller->pauseSyncFor(std::chrono::minutes(15)));
    const DateTime paused = *state().syncPausedUntil;
    EXPECT_FALSE(paused.isUtc()) << "a local time";
    EXPECT_GE(paused.microsecondsSinceEpoch() - before.microsecondsSinceEpoch(), 15LL * 60 * 1000 * 1000);
    EXPECT_LT(paused.microsecondsSinceEpoch() - before.microsecondsSinceEpoch(), 16LL * 60 * 1000 * 1000);
}

TEST_F(AppSettingsControllerTest, UnreadableStoredSettingsAreAnErrorUntilTheFirstSetterReplacesThem) {
    // Valid JSON with a number where text is expected, so the parsing succeeds and the decoding
    // fails.
    preferences->setString(SettingsLocalDataSource::kKey, QStringLiteral(R"({"themeMode": 3})"));
    container().read(appSettingsControllerProvider);
    // Waits for the loading to end in either way, because here an error is the expected result and
    // settings() is meant for a load that succeeds.
    ASSERT_TRUE(waitUntil([&] { return !container().read(appSettingsControllerProvider).isLoading(); }));
    EXPECT_TRUE(container().read(appSettingsControllerProvider).hasError());
    auto controller = container().notifier(appSettingsControllerProvider);
    // With no value loaded, current() falls back to the defaults, and the next setter builds on
    // them: the stored result is the defaults plus the compact density.
    EXPECT_EQ(controller->current(), AppSettings::defaults());

    runTask(controller->setDensity("compact"));
    EXPECT_EQ(storedSettings(), AppSettings::defaults().copyWith({.density = "compact"}));
    EXPECT_TRUE(container().read(appSettingsControllerProvider).isData());
}

TEST_F(AppSettingsControllerTest, TheChosenLanguageGoesToTheSignedInUsersPreferencesOnEverySave) {
    signIn();
    auto controller = settings();
    runTask(controller->setLanguageCode("fr"));
    // Polls for the request, so the test does not depend on it having arrived when the setter's
    // task ends.
    ASSERT_TRUE(waitUntil([&] { return preferenceRequests().size() == 1; }));
    const auto first = preferenceRequests()[0];
    EXPECT_EQ(first.json().dump(), R"({"locale":"fr"})");
    EXPECT_EQ(first.header("authorization"), "Bearer " + QByteArray::fromStdString(session()->token));
    EXPECT_EQ(first.header("x-tenant-code"), "ACME");

    // A save that leaves the language alone still sends it again.
    runTask(controller->setDensity("compact"));
    ASSERT_TRUE(waitUntil([&] { return preferenceRequests().size() == 2; }));
    EXPECT_EQ(preferenceRequests()[1].json().dump(), R"({"locale":"fr"})");
    EXPECT_EQ(service.state()["auth"]["preferences"]["user-acme-owner"]["locale"], "fr");

    runTask(controller->setLanguageCode("system"));
    EXPECT_EQ(storedSettings().languageCode, "system");
    // Absence cannot be waited for, so a stray request gets 100 ms to arrive before the count is
    // checked.
    QTest::qWait(100);
    EXPECT_EQ(preferenceRequests().size(), 2u) << "\"system\" sends nothing";
}

TEST_F(AppSettingsControllerTest, NothingIsSentWithoutASessionAndAFailedSyncChangesNothing) {
    restore();
    auto controller = settings();
    runTask(controller->setLanguageCode("pt"));
    QTest::qWait(100);
    EXPECT_TRUE(preferenceRequests().empty());

    // The local variable controller hides the fixture's method of that name, hence this->.
    runTask(this->controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    // The service answers the next sync with a 500; the language must stay chosen both in memory
    // and in the store.
    service.script("PUT", "/auth/preferences", test::FakeResponse::json(500, Json::object()));
    runTask(controller->setLanguageCode("ar"));
    ASSERT_TRUE(waitUntil([&] { return preferenceRequests().size() == 1; }));
    EXPECT_EQ(state().languageCode, "ar");
    EXPECT_EQ(storedSettings().languageCode, "ar");
}

class AppSettingsWritesTest : public AppSettingsControllerTest {
protected:
    void SetUp() override {
        AppSettingsControllerTest::SetUp();
        container().overrideWithValue(settingsLocalDataSourceProvider,
                                      std::static_pointer_cast<SettingsLocalDataSource>(gated));
        reported = &messages;
        previousHandler = qInstallMessageHandler(recordMessage);
    }
    void TearDown() override {
        // The earlier handler goes back first, so nothing can be recorded into messages once the
        // fixture is being taken down.
        qInstallMessageHandler(previousHandler);
        reported = nullptr;
        AppSettingsControllerTest::TearDown();
    }

    // Shares the base fixture's preferences, so storedSettings() sees what passes the gates.
    std::shared_ptr<GatedSettingsStore> gated = std::make_shared<GatedSettingsStore>(preferences);
    std::vector<std::string> messages;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(AppSettingsWritesTest, TheNewStateShowsBeforeTheWriteAndALateWriteNeverOverwritesANewerState) {
    auto controller = settings();
    auto first = controller->setDensity("compact");
    EXPECT_EQ(state().density, "compact") << "set before the write completes";
    auto second = controller->setThemeMode("dark");
    // The second setter starts from the first one's unsaved state, so both changes are present
    // while neither write has finished.
    EXPECT_EQ(state(), AppSettings::defaults().copyWith({.themeMode = "dark", .density = "compact"}));
    ASSERT_EQ(gated->gates.size(), 2u);

    // The newer write completes first and the older one last; finishing late must not bring back
    // the state without the dark theme.
    gated->gates[1]->open();
    runTask(std::move(second));
    gated->gates[0]->open();
    runTask(std::move(first));
    EXPECT_EQ(state(), AppSettings::defaults().copyWith({.themeMode = "dark", .density = "compact"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AppSettingsWritesTest, AFailedWriteIsReportedAndTheStateReturnsToTheSettingsBefore) {
    auto controller = settings();
    auto density = controller->setDensity("compact");
    gated->gates[0]->open();
    runTask(std::move(density));

    gated->failNext = true;
    auto theme = controller->setThemeMode("light");
    EXPECT_EQ(state().themeMode, "light");
    gated->gates[1]->open();
    runTask(std::move(theme));  // does not throw
    // The rollback goes to the last settings before the failed change, not to the defaults, so the
    // compact density saved earlier remains.
    EXPECT_EQ(state(), AppSettings::defaults().copyWith({.density = "compact"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("disk full"), std::string::npos);
}

TEST_F(AppSettingsWritesTest, AFailureOvertakenByANewerSaveLeavesTheNewerState) {
    auto controller = settings();
    gated->failNext = true;
    auto failing = controller->setDensity("compact");
    auto newer = controller->setSidebarPinnedOpen(false);
    gated->gates[0]->open();
    runTask(std::move(failing));
    // The failed density stays: the newer settings were built on top of it, and undoing it now
    // would also discard the sidebar change.
    EXPECT_EQ(state(), AppSettings::defaults().copyWith({.density = "compact", .sidebarPinnedOpen = false}));
    gated->gates[1]->open();
    runTask(std::move(newer));
    // The newer write carries the complete settings, so it stores the density whose own write
    // failed. That failure is still reported once.
    EXPECT_EQ(storedSettings(),
              AppSettings::defaults().copyWith({.density = "compact", .sidebarPinnedOpen = false}));
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace nelvo
