/*
 * Checks the rules by which the preferences controller accepts, stores, exports and imports
 * shortcut choices. Each change goes through a task that the test runs to its end, and the outcome
 * is compared in two places: the controller's current value and the JSON text in the in-memory
 * store. Most tests run without a session and so use the anonymous key; the last signs in and
 * follows the change to the user's own key and to the service. Time moves only when a test
 * advances the fixed clock.
 */
#include "shortcuts_fixture.h"

#include "settings/presentation/app_settings_controller.h"

namespace nelvo::test {
namespace {

namespace keys = shortcut_keys;

// The key used while nobody is signed in.
const QString kAnonymousKey = QStringLiteral("nelvo_pos.shortcuts.local.anonymous");

// Runs the task to its end and turns its exception into text. The fixed answer "no failure" lets a
// test compare or rule out a message in a single expectation.
std::string failureOf(QCoro::Task<void> task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

class ShortcutsPreferencesControllerTest : public ShortcutsTest {
protected:
    // Parses what was really written, not what the controller holds. It throws if nothing has been
    // stored yet, so call it only after a successful save.
    UserShortcutsPreferences stored() {
        return UserShortcutsPreferences::fromJson(
            Json::parse(storedText(kAnonymousKey).value().toStdString()));
    }
};

TEST_F(ShortcutsPreferencesControllerTest, AConflictIsRefusedUnlessTheUserOverridesIt) {
    loadPrefs();
    const ShortcutBinding ctrlK = makeBinding('k', {.primary = true});
    runTask(prefs()->setBinding("search.global", makeBinding('j', {.primary = true})));

    // Ctrl+J now belongs to the global search through its override, so giving it to the help
    // action is a conflict.
    EXPECT_EQ(failureOf(prefs()->setBinding("help.open", makeBinding('j', {.primary = true}))),
              "Shortcut conflict detected.");
    EXPECT_EQ(stored().overrides.count("help.open"), 0u);

    // The last argument permits the override: the help action gets Ctrl+J and the search loses its
    // own entry, instead of both keeping the same keys.
    runTask(prefs()->setBinding("help.open", makeBinding('j', {.primary = true}), true));
    EXPECT_EQ(stored().overrides.at("help.open"), makeBinding('j', {.primary = true}));
    // The other side returns to its default Ctrl+K.
    EXPECT_EQ(stored().overrides.count("search.global"), 0u);
    EXPECT_EQ(ShortcutCatalog::primaryBindingFor("search.global", prefs()->current()), ctrlK);
}

// A stored copy that cannot be read leaves the controller in its error state: the shortcuts work
// on their defaults, and nothing is written over the user's copy until they save again.
TEST_F(ShortcutsPreferencesControllerTest, AMalformedStoredCopyPutsTheControllerInItsErrorState) {
    // Three kinds of damage: text that is not JSON, a field of the wrong type, and a top level
    // that is not an object.
    for (const char* text : {"{not json", R"({"overrides": [1, 2]})", R"([1, 2])"}) {
        SCOPED_TRACE(text);
        prefsStore->setString(kAnonymousKey, QString::fromLatin1(text));
        // Makes the provider load again; without this it would keep the result from the round
        // before.
        shortcutsContainer().invalidate(shortcutsPreferencesControllerProvider);
        EXPECT_ANY_THROW(loadPrefs());
        EXPECT_TRUE(shortcutsContainer().read(shortcutsPreferencesControllerProvider).hasError());
        EXPECT_EQ(prefs()->current(), UserShortcutsPreferences{});
        EXPECT_EQ(storedText(kAnonymousKey), QString::fromLatin1(text));
    }
}

TEST_F(ShortcutsPreferencesControllerTest, RefusalsSpeakTheUsersLanguage) {
    loadPrefs();
    EXPECT_EQ(failureOf(prefs()->setBinding("help.open", makeBinding('k'))),
              "Use at least one modifier key or choose a supported single key.");
    // The message is chosen when the refusal happens, so a language change after loading already
    // counts.
    runTask(shortcutsContainer().notifier(appSettingsControllerProvider)->setLanguageCode("fr"));
    EXPECT_EQ(failureOf(prefs()->setBinding("help.open", makeBinding(keys::kShiftLeft))),
              "Les touches de modification ne peuvent pas etre assignees seules.");
    // An unknown action id is reported in English even while the user's language is French.
    EXPECT_EQ(failureOf(prefs()->setBinding("no.such", makeBinding('k', {.primary = true}))),
              "Unknown shortcut action: no.such");
    // None of the refused calls may have written anything.
    EXPECT_FALSE(storedText(kAnonymousKey).has_value());
}

TEST_F(ShortcutsPreferencesControllerTest, EveryChangeIsStampedAndShownBeforeItIsStored) {
    loadPrefs();
    runTask(prefs()->setShowShortcutHints(false));
    runTask(prefs()->setBinding("help.open", makeBinding('h', {.primary = true, .shift = true})));
    // Moves the clock so that the time of the reset differs from that of the earlier changes.
    clock.advance(std::chrono::seconds(5));
    runTask(prefs()->resetAll());
    const UserShortcutsPreferences after = stored();
    EXPECT_TRUE(after.overrides.empty());
    // resetAll removes the bindings only; the display switches keep the user's choice.
    EXPECT_FALSE(after.showShortcutHints);
    EXPECT_EQ(after.updatedAt, DateTime::fromTimePoint(clock.now(), true));
    // The time is written in UTC, marked by the closing Z.
    EXPECT_EQ(after.toJson()["updated_at"].get<std::string>().back(), 'Z');
    EXPECT_EQ(prefs()->current(), after);
}

TEST_F(ShortcutsPreferencesControllerTest, ExportThenImportGivesTheSameChoicesWithANewTime) {
    loadPrefs();
    runTask(prefs()->setBinding("pos.checkout", makeBinding('j', {.primary = true})));
    runTask(prefs()->setShowShortcutsBar(false));
    const UserShortcutsPreferences exported = prefs()->current();
    const QString text = prefs()->exportJson();
    EXPECT_TRUE(text.contains(QStringLiteral("\n  \"overrides\"")));
    runTask(prefs()->resetAll());
    // Without this step both times would be equal and the strict comparison at the end would fail.
    // The import is stamped with the current time, not the one in the text.
    clock.advance(std::chrono::minutes(1));

    runTask(prefs()->importJson(text));

    EXPECT_EQ(stored().overrides, exported.overrides);
    EXPECT_FALSE(stored().showShortcutsBar);
    EXPECT_TRUE(stored().updatedAt.isAfter(exported.updatedAt));
}

TEST_F(ShortcutsPreferencesControllerTest, ImportRefusesTextThatIsNotAnObjectAndSavesNothing) {
    loadPrefs();
    EXPECT_EQ(failureOf(prefs()->importJson(QStringLiteral("[]"))), "Expected a JSON object.");
    EXPECT_NE(failureOf(prefs()->importJson(QStringLiteral("{not json"))), "no failure");
    // Valid JSON at the top, but true stands where a binding object belongs.
    EXPECT_NE(failureOf(prefs()->importJson(QStringLiteral(R"({"overrides": {"help.open": true}})"))),
              "no failure");
    // 200 arrays inside one another: balanced JSON that must end in an ordinary exception like the
    // other refusals.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    EXPECT_NE(failureOf(prefs()->importJson(QString::fromStdString(deep))), "no failure");
    EXPECT_FALSE(storedText(kAnonymousKey).has_value());

    // An empty object is accepted, and the missing fields take their defaults.
    runTask(prefs()->importJson(QStringLiteral("{}")));
    EXPECT_EQ(stored().overrides.size(), 0u);
    EXPECT_TRUE(stored().showShortcutHints);
}

TEST_F(ShortcutsPreferencesControllerTest, SignedInChangesGoToTheUsersKeyAndToTheService) {
    // Signing in comes before loading, so that the preferences loaded are the owner's and not the
    // anonymous ones.
    signIn();
    loadPrefs();
    // Drops the requests made by signing in and loading, so the single PUT counted below belongs
    // to the change.
    service.clearRequests();
    runTask(prefs()->setBinding("help.open", makeBinding('h', {.primary = true, .alt = true})));
    EXPECT_TRUE(storedText(QStringLiteral("nelvo_pos.shortcuts.ACME.user-acme-owner")).has_value());
    // The local copy is there as soon as the task ends, while the request may reach the service
    // later.
    ASSERT_EVENTUALLY(service.requestsTo("PUT", "/auth/preferences").size() == 1u);
    const Json body = service.requestsTo("PUT", "/auth/preferences")[0].json();
    EXPECT_EQ(body["shortcut_preferences"]["overrides"]["help.open"]["alt"], true);
    // The service now answers the same copy.
    const Json me = service.state()["auth"]["preferences"]["user-acme-owner"]["shortcut_preferences"];
    EXPECT_EQ(UserShortcutsPreferences::fromJson(me), prefs()->current());
}

}  // namespace
}  // namespace nelvo::test
