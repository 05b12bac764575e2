/*
 * Runs the security controller against a fake service, a local record store and a fake biometric
 * check, covering signed-out, signed-in, failing-service and unreadable-record loads. A signed-in
 * load first publishes what the stored session and local record give, and the account lists follow
 * from the service. Tests therefore take a snapshot first and wait for the account before checking
 * lists. Preferences are saved per user and must survive both a running load and a fresh one.
 */
#include "features/security/presentation/security_controller.h"

#include "features/security/security_fixture.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

using SecurityControllerTest = SecurityTest;

TEST_F(SecurityControllerTest, SignedOutCarriesTheDefaultRecordWithTheRealCapability) {
    const SecuritySnapshot s = snapshot();
    EXPECT_EQ(s.localState, SecurityLocalState::defaults());
    // The capability comes from the device, so it is real even when the rest of the record is the
    // default.
    EXPECT_EQ(s.capability, biometrics->offered);
    EXPECT_TRUE(s.sessions.empty());
    EXPECT_TRUE(s.devices.empty());
    EXPECT_FALSE(s.currentDevice.has_value());
    EXPECT_FALSE(s.isLocked);
    EXPECT_TRUE(s.localState.preferences.rememberThisDevice);
    // Biometric unlock stays off until the user turns it on, whatever the device offers.
    EXPECT_FALSE(s.hasBiometricsEnabled());
    EXPECT_EQ(biometrics->asked, 1);
    // With no session there is no account to list, so the service must not be asked.
    EXPECT_TRUE(service.requestsTo("GET", "/devices").empty());
}

TEST_F(SecurityControllerTest, SavingPreferencesWithoutASessionFailsAndChangesNothing) {
    // Kept to show below that the failed save left the published snapshot equal in every part.
    const SecuritySnapshot before = snapshot();
    try {
        runTask(security()->updatePreferences(before.preferences().copyWith({.rememberThisDevice = false})));
        // Reached only if the save did not throw. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "saved without a user";
    } catch (const SecurityNoUserError& e) {
        EXPECT_STREQ(e.what(), "No authenticated user for security operation");
    }
    EXPECT_EQ(securitySnapshotOrDefault(securityContainer().read(securityControllerProvider)), before);
    // The error goes to the caller alone; the provider keeps its data instead of turning into an
    // error state.
    EXPECT_TRUE(securityContainer().read(securityControllerProvider).isData());
}

TEST_F(SecurityControllerTest, SignedInLoadListsTheAccountAndSavesPreferencesPerUser) {
    const AppSession signedIn = storeSignedInSession();
    const SecuritySnapshot first = snapshot();
    // The first publication needs nothing of the service.
    ASSERT_TRUE(first.currentDevice.has_value());
    // The device comes from the stored session, which is why it is known before any account read
    // has finished.
    EXPECT_EQ(first.currentDevice->deviceUuid, signedIn.currentDevice->deviceUuid);
    // The lists arrive after the first publication, so reading the held snapshot without this wait
    // could find them empty.
    waitForAccount();
    const SecuritySnapshot s = held();
    ASSERT_TRUE(s.currentDevice.has_value());
    EXPECT_FALSE(s.sessions.empty());
    EXPECT_FALSE(s.devices.empty());
    EXPECT_FALSE(s.remoteErrorSummary.has_value());
    EXPECT_EQ(s.activeSessionCount(), 1);
    // One read after the other, each with the stored session's token.
    QStringList reads;
    for (const FakeRequest& r : service.requests()) {
        // Session revalidation is left out, so the list holds the account reads alone.
        if (r.method == "GET" && r.path != QStringLiteral("/auth/revalidate")) {
            reads << r.path;
            EXPECT_EQ(r.header("Authorization"),
                      QByteArray("Bearer ") + QByteArray::fromStdString(signedIn.token));
        }
    }
    // The comparison covers order and number, so a repeated or parallel read that changes the
    // sequence fails here.
    EXPECT_EQ(reads, (QStringList{"/sessions/current", "/devices/current", "/sessions", "/devices",
                                  "/auth/passkeys"}));

    runTask(security()->updatePreferences(s.preferences().copyWith({.rememberThisDevice = false})));
    const SecuritySnapshot after =
        securitySnapshotOrDefault(securityContainer().read(securityControllerProvider));
    EXPECT_FALSE(after.localState.preferences.rememberThisDevice);
    // Saving replaces the preferences only; the lists already loaded from the service must stay.
    EXPECT_EQ(after.devices, s.devices);

    // The key is built from the user's id, which keeps one user's preferences apart from another's
    // on the same till.
    const auto stored = store->read(SecurityLocalDataSource::keyFor(signedIn.user.id));
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(SecurityLocalState::decode(*stored).preferences.rememberThisDevice);

    // A fresh load reads the saved record back.
    securityContainer().invalidate(securityControllerProvider);
    // Invalidating drops the held state, so the value seen next has to come from the stored
    // record.
    const SecuritySnapshot reloaded = runTask(securityContainer().future(securityControllerProvider));
    EXPECT_FALSE(reloaded.localState.preferences.rememberThisDevice);
}

TEST_F(SecurityControllerTest, SavingWhileALoadRunsKeepsTheLoadedListsAndTheSavedPreferences) {
    storeSignedInSession();
    restore();
    // The first load is still asking the service when the sign-in form saves its choice.
    ASSERT_TRUE(securityContainer().read(securityControllerProvider).isLoading());
    // The save starts at this call, while the load is still running; runTask below only waits for
    // it to end.
    auto saving = security()->updatePreferences(
        SecurityPreferences{}.copyWith({.rememberThisDevice = false, .trustCurrentDevice = true}));
    runTask(std::move(saving));
    ASSERT_TRUE(waitUntil([&] { return securityContainer().read(securityControllerProvider).isData(); }));
    const SecuritySnapshot s =
        securitySnapshotOrDefault(securityContainer().read(securityControllerProvider));
    // Both results must be kept whichever ends last: the load must not put back the older
    // preferences, and the save must not publish a snapshot without the loaded lists.
    EXPECT_FALSE(s.preferences().rememberThisDevice);
    EXPECT_TRUE(s.preferences().trustCurrentDevice);
    EXPECT_EQ(s.capability, biometrics->offered);
    EXPECT_TRUE(s.currentDevice.has_value());
    EXPECT_FALSE(s.devices.empty());
}

TEST_F(SecurityControllerTest, AFailedListFallsBackToTheStoredSessionAndIsSummarised) {
    const AppSession signedIn = storeSignedInSession();
    // Enough failures to outlast the client's retries.
    for (int i = 0; i < 6; ++i) {
        service.script("GET", "/devices",
                       FakeResponse::json(500, Json{{"message", "db down"}, {"code", "SERVER_ERROR"}}));
    }
    snapshot();
    waitForAccount();
    const SecuritySnapshot s = held();
    ASSERT_TRUE(s.remoteErrorSummary.has_value());
    // The summary gives the status code but not the service's own message, which stays out of what
    // the user sees.
    EXPECT_NE(s.remoteErrorSummary->find("500"), std::string::npos) << *s.remoteErrorSummary;
    EXPECT_EQ(s.remoteErrorSummary->find("db down"), std::string::npos);
    // The failed device list is replaced by the one device the stored session knows, not left
    // empty.
    ASSERT_EQ(s.devices.size(), 1u);
    EXPECT_EQ(s.devices.front().deviceUuid, signedIn.currentDevice->deviceUuid);
    // One failing read does not cost the others: the sessions are still there.
    EXPECT_FALSE(s.sessions.empty());
    // An empty copyWith changes nothing, so this score still includes the error summary. Clearing
    // the summary then raises it by 4, which is what a failed read costs.
    const int withoutError = s.copyWith({}).securityScore();
    SecuritySnapshot healthy = s;
    healthy.remoteErrorSummary.reset();
    EXPECT_EQ(healthy.securityScore() - withoutError, 4);
}

TEST_F(SecurityControllerTest, AConfiguredPasscodeStartsLockedAndAnUnreadableRecordFailsTheLoad) {
    const AppSession signedIn = storeSignedInSession();
    writeRecord(
        signedIn.user.id,
        R"({"passcode":{"type":"pin4","salt":"c2FsdA","hash":"abcd"},"last_successful_unlock_at":"2026-12-14T05:30:00.000"})");
    const SecuritySnapshot s = snapshot();
    EXPECT_TRUE(s.hasPasscode());
    // A stored unlock time does not count as an unlock now: a passcode in the record is enough to
    // start locked.
    EXPECT_TRUE(s.isLocked);
    ASSERT_TRUE(s.lastUnlockedAt.has_value());
    EXPECT_EQ(s.lastUnlockedAt->minute(), 30);

    // The attempts are text where a number belongs, so the record is valid JSON but cannot be
    // decoded.
    writeRecord(signedIn.user.id, R"({"passcode":{"failed_attempts":"two"}})");
    // Needed for the new record to be read at all; otherwise the earlier load would still be held.
    securityContainer().invalidate(securityControllerProvider);
    EXPECT_THROW(runTask(securityContainer().future(securityControllerProvider)), SecurityRecordUnreadable);
    // A load that failed cannot tell whether a passcode is set, so the window is treated as locked
    // and not as open.
    EXPECT_TRUE(securityCoverDue(securityContainer().read(securityControllerProvider), signedIn.user.id))
        << "an unreadable record keeps the window covered";
    // The record is left for repair, not overwritten.
    EXPECT_EQ(*store->read(SecurityLocalDataSource::keyFor(signedIn.user.id)),
              R"({"passcode":{"failed_attempts":"two"}})");
}

}  // namespace
}  // namespace nelvo::test
