/*
 * Exercises the security controller and its repository without widgets: passcode attempts and
 * lockouts, idle and lifecycle locking, and the actions that talk to the service. A test loads the
 * controller first, usually with snapshot(), then starts an operation and drives it to its end
 * with runTask. Results are read in two places that have to agree: held() is the state in memory,
 * storedRecord() what was saved for the user. The clock, the idle ticks, the service replies, the
 * biometrics and the passkeys come from the fixture, so time moves and replies arrive as the test
 * says.
 */
#include "features/security/presentation/security_controller.h"

#include "features/security/presentation/security_texts.h"
#include "features/security/security_fixture.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nelvo::test {
namespace {

// Times in these tests fall on one day, so at(14, 2) is two minutes after the fixture's start.
DateTime at(int hour, int minute, int second = 0) {
    return *DateTime::fromFields(2026, 12, 14, hour, minute, second);
}

// A signed-in owner with the PIN 1357 set and the lock shown.
class SecurityLockTest : public SecurityTest {
protected:
    void SetUp() override {
        SecurityTest::SetUp();
        signedIn = storeSignedInSession();
        setTime(at(14, 0));
    }
    // Creating a passcode leaves the state unlocked, so tests about unlocking need the extra
    // lockNow(). Pass false to begin with a passcode but no lock.
    void withPin(bool lockShown = true) {
        snapshot();
        runTask(security()->createPasscode("1357", SecurityPasscodeType::pin4));
        if (lockShown) {
            security()->lockNow();
            ASSERT_TRUE(held().isLocked);
        }
    }
    // Returns whether the code was accepted; after a refusal the reason is in held().unlockError.
    bool unlock(const std::string& code) { return runTask(security()->unlockWithPasscode(code)); }
    // Record text for the store, made without the controller, for a test that needs the passcode
    // in place before the first load.
    static std::string storedRecordWithPin() {
        return SecurityLocalState{}
            .copyWith(
                {.passcode = SecurityPasscodeHasher(kRounds).newPasscode(SecurityPasscodeType::pin4, "1357")})
            .encode();
    }

    AppSession signedIn;
    AppLocalizationsEn en;
};

TEST_F(SecurityLockTest, WrongCodesCountDownToALockoutThatOnlyARightCodeEnds) {
    withPin();
    EXPECT_FALSE(unlock("0000"));
    EXPECT_FALSE(unlock("0000"));
    ASSERT_TRUE(held().unlockError.has_value());
    // Two misses out of the default five leave three.
    EXPECT_EQ(securityUnlockErrorText(en, *held().unlockError), "Incorrect passcode. 3 attempts remaining.");
    EXPECT_TRUE(held().isLocked);

    EXPECT_FALSE(unlock("0000"));
    EXPECT_FALSE(unlock("0000"));
    EXPECT_FALSE(unlock("0000"));
    EXPECT_EQ(held().unlockError->code, SecurityUnlockErrorCode::passcodeLockedOut);
    SecurityLocalState stored = storedRecord(signedIn.user.id);
    ASSERT_TRUE(stored.passcode.lockedUntil.has_value());
    // The fifth miss starts the default lockout of 120 seconds: 14:00 becomes 14:02.
    EXPECT_EQ(*stored.passcode.lockedUntil, at(14, 2));
    EXPECT_EQ(stored.passcode.failedAttempts, 5);

    setTime(at(14, 1));
    EXPECT_FALSE(unlock("1357")) << "the right code is refused during the lockout";
    EXPECT_EQ(storedRecord(signedIn.user.id).passcode.failedAttempts, 5) << "and not counted";

    // The end of a lockout does not reset the count. It is still 5, so this miss is the sixth,
    // already past the limit, and the new end is 14:02:01 plus 120 seconds.
    setTime(at(14, 2, 1));
    EXPECT_FALSE(unlock("0000"));
    stored = storedRecord(signedIn.user.id);
    EXPECT_EQ(stored.passcode.failedAttempts, 6);
    EXPECT_EQ(*stored.passcode.lockedUntil, at(14, 4, 1)) << "a miss after a lockout locks again at once";

    setTime(at(14, 4, 2));
    EXPECT_TRUE(unlock("1357"));
    EXPECT_FALSE(held().isLocked);
    EXPECT_FALSE(held().unlockError.has_value());
    // A right code is what brings the count back to 0, giving the user the full five attempts
    // again.
    EXPECT_EQ(storedRecord(signedIn.user.id).passcode.failedAttempts, 0);
    EXPECT_EQ(*held().lastUnlockedAt, at(14, 4, 2));
}

TEST_F(SecurityLockTest, EntriesStartedTogetherAllCount) {
    withPin();
    auto repo = repository();
    std::vector<QCoro::Task<SecurityVerificationOutcome>> entries;
    for (int i = 0; i < 3; ++i) {
        // QCoro tasks start when they are called, so the three checks overlap. If they read the
        // record before one another's writes, each would count itself as the first miss and two of
        // them would be lost.
        entries.push_back(repo->verifyPasscode("9999"));
    }
    std::vector<int> remaining;
    for (auto& entry : entries) {
        remaining.push_back(runTask(std::move(entry)).state.passcode.failedAttempts);
    }
    // The order in which the checks finish is not part of the rule, so the counts are sorted
    // before comparing.
    std::sort(remaining.begin(), remaining.end());
    EXPECT_EQ(remaining, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(storedRecord(signedIn.user.id).passcode.failedAttempts, 3);
}

TEST_F(SecurityLockTest, APreferenceSaveRacingAPasscodeChangeKeepsTheNewPasscode) {
    withPin(false);
    const SecurityPreferences before = held().preferences();
    // Both operations are started before either is awaited. The save must merge its preferences
    // into the latest record; writing back a whole record read earlier would bring the old pin4
    // passcode back.
    auto changing = security()->changePasscode("1357", "246810", SecurityPasscodeType::pin6);
    auto saving = security()->updatePreferences(before.copyWith({.autoLockEnabled = false}));
    EXPECT_TRUE(runTask(std::move(changing)));
    runTask(std::move(saving));
    const SecurityLocalState stored = storedRecord(signedIn.user.id);
    EXPECT_EQ(stored.passcode.type, SecurityPasscodeType::pin6);
    EXPECT_TRUE(SecurityPasscodeHasher(kRounds).verify(stored.passcode, "246810"));
    EXPECT_FALSE(stored.preferences.autoLockEnabled);
}

TEST_F(SecurityLockTest, AnOlderHashVerifiesAndIsStoredAgainInTheDerivedForm) {
    // The older form holds a type, a salt and a hash, without naming a derivation or its rounds.
    // That absence has to be enough for the check to choose the older hash.
    writeRecord(signedIn.user.id, R"({"passcode":{"type":"pin4","salt":"s4lt","hash":")" +
                                      SecurityPasscodeHasher::legacyHash("8642", "s4lt") + R"("}})");
    EXPECT_TRUE(snapshot().isLocked);
    EXPECT_TRUE(unlock("8642"));
    const Json stored = Json::parse(*store->read(SecurityLocalDataSource::keyFor(signedIn.user.id)));
    // A successful unlock is the moment when the code is known, so that is when the record can be
    // hashed again. The 64 characters are the 32 bytes of a SHA-256 sized key in hex.
    EXPECT_EQ(stored["passcode"]["kdf"], "pbkdf2-sha256");
    EXPECT_EQ(stored["passcode"]["iterations"], kRounds);
    EXPECT_EQ(stored["passcode"]["hash"].get<std::string>().size(), 64u);
    EXPECT_TRUE(unlock("8642")) << "the rewritten record still opens with the same code";
}

TEST_F(SecurityLockTest, ANewPasscodeMustFitItsKindAndCannotReplaceAnExistingOne) {
    snapshot();
    // Four characters long, but the letter makes it unfit for a PIN. It is refused before anything
    // is stored, as the next check shows.
    EXPECT_THROW(runTask(security()->createPasscode("12a4", SecurityPasscodeType::pin4)),
                 SecurityPasscodeFormatError);
    EXPECT_FALSE(storedRecord(signedIn.user.id).passcode.isConfigured());
    runTask(security()->createPasscode("1234", SecurityPasscodeType::pin4));
    EXPECT_TRUE(held().hasPasscode());
    EXPECT_FALSE(held().isLocked);
    // Replacing a passcode goes through changePasscode, which also takes the current code. If
    // creating could overwrite, the lock could be changed without knowing it.
    EXPECT_THROW(runTask(security()->createPasscode("5678", SecurityPasscodeType::pin4)),
                 SecurityPasscodeExistsError);
    EXPECT_TRUE(SecurityPasscodeHasher(kRounds).verify(storedRecord(signedIn.user.id).passcode, "1234"));
    EXPECT_EQ(ticks->interval, std::chrono::milliseconds(20'000)) << "the idle watch runs with a passcode";
}

TEST_F(SecurityLockTest, IdleTimeRunsFromTheLastPressAndPressesWhileLockedDoNotMoveIt) {
    withPin(false);
    runTask(security()->updatePreferences(held().preferences().copyWith({.inactivityMinutes = 3})));
    setTime(at(14, 2, 30));
    security()->markInteraction();
    // Ticks every 20 seconds from 14:02:50 to 14:05:10, all less than three minutes after the
    // press at 14:02:30, so the lock must stay off.
    for (DateTime t = at(14, 2, 50); t.isBefore(at(14, 5, 30)); t = t.addMicroseconds(20'000'000)) {
        setTime(t);
        ticks->tick();
        ASSERT_FALSE(held().isLocked) << t.toIso8601String();
    }
    // Exactly three minutes after the press: reaching the limit is enough to lock.
    setTime(at(14, 5, 30));
    ticks->tick();
    EXPECT_TRUE(held().isLocked);
    setTime(at(14, 6));
    // A press on the locked screen must not count as activity, so the time of the last one stays
    // at 14:02:30.
    security()->markInteraction();
    EXPECT_EQ(*held().lastInteractionAt, at(14, 2, 30));
}

TEST_F(SecurityLockTest, PauseAndDetachLockWhenUnlockOnLaunchIsOn) {
    withPin(false);
    struct Case {
        AppLifecycleState state;
        bool unlockOnLaunch;
        bool locks;
    };
    const std::vector<Case> cases = {
        {AppLifecycleState::paused, true, true},    {AppLifecycleState::detached, true, true},
        {AppLifecycleState::inactive, true, false}, {AppLifecycleState::hidden, true, false},
        {AppLifecycleState::resumed, true, false},  {AppLifecycleState::paused, false, false},
    };
    for (const Case& c : cases) {
        // The preference is saved before the state change, because handleLifecycleState decides by
        // what is held at that moment.
        runTask(security()->updatePreferences(
            held().preferences().copyWith({.requireUnlockOnLaunch = c.unlockOnLaunch})));
        ASSERT_FALSE(held().isLocked);
        security()->handleLifecycleState(c.state);
        EXPECT_EQ(held().isLocked, c.locks) << lifecycleStateName(c.state) << " " << c.unlockOnLaunch;
        // The cases share one controller, so a lock is undone here for the next case to start
        // unlocked.
        if (held().isLocked) {
            ASSERT_TRUE(unlock("1357"));
        }
    }
}

TEST_F(SecurityLockTest, WithoutAPasscodeNothingLocks) {
    snapshot();
    // Without a passcode there is no code that could open the lock again, so even a direct request
    // to lock has no effect, and the idle watch does not run.
    security()->lockNow();
    security()->handleLifecycleState(AppLifecycleState::paused);
    EXPECT_FALSE(held().isLocked);
    EXPECT_FALSE(ticks->running());
}

TEST_F(SecurityLockTest, TheLockIsDecidedBeforeTheServiceAnswersAnything) {
    writeRecord(signedIn.user.id, storedRecordWithPin());
    // The first remote read is held back; the others wait behind it.
    service.script("GET", "/sessions/current", FakeResponse::ok(Json{{"data", nullptr}}).after(1500));
    restore();
    ASSERT_TRUE(waitUntil([&] { return securityContainer().read(securityControllerProvider).hasValue(); }));
    EXPECT_TRUE(held().isLocked);
    // An empty list shows that the later reads had not begun when the state was published, so the
    // lock did not wait for the service.
    EXPECT_TRUE(service.requestsTo("GET", "/devices/current").empty()) << "published before the first reply";
    EXPECT_TRUE(securityCoverDue(securityContainer().read(securityControllerProvider), signedIn.user.id));
}

TEST_F(SecurityLockTest, RevokingOtherSessionsReloadsTheListsAndKeepsTheLockAndTimes) {
    withPin();
    // Lets the first load of the account finish, so that its requests are not counted among those
    // made after clearRequests().
    waitForAccount();
    const SecuritySnapshot before = held();
    service.clearRequests();
    runTask(security()->revokeOtherSessions());
    EXPECT_EQ(service.requestsTo("POST", "/sessions/revoke-others").size(), 1u);
    EXPECT_EQ(service.requestsTo("GET", "/sessions").size(), 1u) << "the lists come from a fresh load";
    ASSERT_TRUE(securityContainer().read(securityControllerProvider).isData());
    EXPECT_TRUE(held().isLocked);
    // The reload builds a new snapshot. The lock and these times must be carried over, or revoking
    // sessions would unlock the app or restart the idle time.
    EXPECT_EQ(held().lastInteractionAt, before.lastInteractionAt);
    EXPECT_EQ(held().lastUnlockedAt, before.lastUnlockedAt);
}

TEST_F(SecurityLockTest, ServiceActionsWithoutASessionFailInsteadOfReportingSuccess) {
    // Removed before the controller loads, so it starts with no user at all.
    store->remove(AuthLocalDataSource::kSessionKey);
    snapshot();
    service.clearRequests();
    runTask(security()->revokeOtherSessions());
    // The failure does not come out of runTask; it is kept in the provider's state. Rethrowing the
    // stored exception is how its type can be checked.
    const AsyncValue<SecuritySnapshot> state = securityContainer().read(securityControllerProvider);
    ASSERT_TRUE(state.hasError());
    try {
        std::rethrow_exception(state.error());
    } catch (const SecurityNoUserError& e) {
        EXPECT_STREQ(e.what(), "No authenticated user for security operation");
    } catch (...) {
        ADD_FAILURE() << "another failure than the missing user";
    }
    // The check for a user comes before the request, so nothing was sent.
    EXPECT_TRUE(service.requestsTo("POST", "/sessions/revoke-others").empty());
}

TEST_F(SecurityLockTest, RegisteringAPasskeyCreatesTheCredentialFromTheServiceOptions) {
    snapshot();
    waitForAccount();
    runTask(security()->registerPasskey("Till 2"));
    ASSERT_EQ(passkeys->creations.size(), 1u);
    // The name is in the options handed to the passkey prompt.
    EXPECT_EQ(passkeys->creations.front()["rp"]["name"], "Nelvo POS");
    const auto posts = service.requestsTo("POST", "/auth/passkeys/register");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().json()["name"], "Till 2");
    // The credential made by the prompt is what is sent to the service, under the name the user
    // gave.
    EXPECT_EQ(posts.front().json()["credential"]["id"], passkeys->credentialId);
    ASSERT_TRUE(securityContainer().read(securityControllerProvider).isData());
    EXPECT_EQ(held().passkeys.size(), 1u);

    passkeys->refuse = true;
    runTask(security()->registerPasskey("Till 3"));
    EXPECT_TRUE(securityContainer().read(securityControllerProvider).hasError())
        << "a cancelled prompt fails it";
    // Still the one request from the first passkey: a refused prompt yields no credential, so
    // there is nothing to register.
    EXPECT_EQ(service.requestsTo("POST", "/auth/passkeys/register").size(), 1u);
}

TEST_F(SecurityLockTest, BiometricsCannotBeSwitchedOnWithoutAnythingToCheck) {
    // A default capability offers nothing to check, and the reason says why.
    biometrics->offered = SecurityBiometricCapability{};
    biometrics->offered.unavailableReason = "plugin_unavailable";
    snapshot();
    runTask(security()->setBiometricsEnabled(true));
    // The refusal is reported as an unlock error in the state rather than as an exception, and the
    // stored preference stays off. Otherwise the lock screen would offer a check that cannot
    // succeed.
    EXPECT_EQ(held().unlockError->code, SecurityUnlockErrorCode::biometricUnavailable);
    EXPECT_FALSE(storedRecord(signedIn.user.id).preferences.biometricEnabled);
}

}  // namespace
}  // namespace nelvo::test
