/*
 * Runs the auth controller against a fake service and a store, and checks that the session in
 * memory, the stored one and the requests sent agree. A test starts the controller with restore,
 * or by merely reading its provider when it has to look at the state in between, and then runs
 * sign-in, sign-out and the other calls to their end. Failed calls are read from the auth state,
 * where an error may still hold a session beneath it. The store keeps the session, the time of its
 * last confirmation and a device id; signing out removes the first two and leaves the third.
 */
#include "auth_fixture.h"

#include "build_config.h"
#include "features/auth/presentation/session_expiry.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

using test::AuthTest;
using test::FakeRequest;
using test::FakeResponse;
using test::FakeService;
using test::runTask;

class AuthControllerTest : public AuthTest {};

// A revalidation answer of the service for the seeded owner, as scripted answers need one.
Json ownerAnswer() {
    return Json{{"scope", "tenant"},
                {"tenant", {{"id", "tenant-acme"}, {"code", "ACME"}, {"name", "Acme Stores"}}},
                {"user", {{"id", "user-acme-owner"}, {"name", "Ada Owner"}, {"role_codes", {"owner"}}}}};
}

// A refusal ends the stored session, while trouble on the way leaves it alone. 401, 403, 404, 423
// and an empty user id count as refusals and clear both the session and its time. 500, 429, an
// unreadable answer and an unreachable service change neither memory nor store, so a till can go
// on working through an outage.
TEST_F(AuthControllerTest, RestoreEndsTheStoredSessionOnlyWhenTheServiceRefusesIt) {
    struct Case {
        const char* name;
        std::vector<FakeResponse> answers;  // to GET /auth/revalidate
        bool offline;
        bool ends;
    };
    // The 500 is scripted three times so that a request that is tried again meets the same
    // failure.
    const std::vector<Case> cases{
        {"401", {FakeResponse::json(401, Json{{"message", "Unauthenticated."}})}, false, true},
        {"403", {FakeResponse::json(403, Json{{"message", "Forbidden."}})}, false, true},
        {"404", {FakeResponse::json(404, Json::object())}, false, true},
        {"423", {FakeResponse::json(423, Json{{"error_code", "auth_locked"}})}, false, true},
        {"empty user id", {FakeResponse::ok(Json{{"user", {{"id", ""}}}})}, false, true},
        {"500", std::vector<FakeResponse>(3, FakeResponse::json(500, Json::object())), false, false},
        {"429", {FakeResponse::json(429, Json{{"message", "Slow down."}})}, false, false},
        {"answer that does not decode", {FakeResponse::ok(Json{{"user", "nobody"}})}, false, false},
        {"offline", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so what the case before has left must be gone before the
        // next session is stored.
        resetForNextCase();
        const AppSession signedIn = storeSignedInSession();
        // The raw text is kept as well as the session, so that even a rewrite of the same content
        // in another form would be noticed.
        const auto sessionText = stored(AuthLocalDataSource::kSessionKey);
        for (const FakeResponse& answer : c.answers) {
            service.script("GET", "/auth/revalidate", answer);
        }
        if (c.offline) {
            // Nothing is expected to listen on this local port, so the connection fails without
            // leaving the machine. It is set before restore, whose request has to run into it.
            baseUrl = QStringLiteral("http://127.0.0.1:1/api/v1/");
        }
        restore();
        if (c.ends) {
            EXPECT_EQ(session(), std::nullopt);
            EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
            EXPECT_EQ(stored(AuthLocalDataSource::kRevalidatedAtKey), std::nullopt);
        } else {
            EXPECT_EQ(session(), signedIn);
            EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), sessionText);
            // The time is still the one stored with the session, as no confirmation came.
            EXPECT_EQ(stored(AuthLocalDataSource::kRevalidatedAtKey), "2025-01-01T00:00:00.000Z");
        }
    }
}

// A till that starts while the service takes its time works with the stored session from the
// start; the service's word replaces it when it comes, a refusal included.
TEST_F(AuthControllerTest, AStartGivesTheStoredSessionAtOnceAndTheServicesLaterWordReplacesIt) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "confirmed");
        resetForNextCase();
        const AppSession signedIn = storeSignedInSession();
        Json confirmed = ownerAnswer();
        // The added role makes the answer differ from the stored session, so the test can tell
        // which of the two is in memory.
        confirmed["user"]["role_codes"] = {"owner", "auditor"};
        // The answer is held back for 1500 ms and the state must be there within 1000 ms, so a
        // start that waited for the service would miss the limit.
        service.script(
            "GET", "/auth/revalidate",
            (refused ? FakeResponse::json(401, Json::object()) : FakeResponse::ok(confirmed)).after(1500));

        // Reading the provider starts the controller without waiting. restore would run on until
        // the service has answered, past the moment this test is about.
        container().read(authControllerProvider);
        ASSERT_TRUE(waitUntil([&] { return authState().isData(); }, 1000))
            << "the start waited for the service";
        EXPECT_EQ(session(), signedIn);
        // The auth state is data before and after the confirmation, so this flag is what tells the
        // two apart.
        EXPECT_TRUE(controller()->isRevalidatingAtStart());

        ASSERT_TRUE(waitUntil([&] { return !controller()->isRevalidatingAtStart(); }));
        if (refused) {
            EXPECT_EQ(session(), std::nullopt);
            EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
        } else {
            ASSERT_TRUE(session());
            EXPECT_EQ(session()->user.roleCodes, (std::vector<std::string>{"owner", "auditor"}));
            EXPECT_EQ(session()->token, signedIn.token);
        }
    }
}

TEST_F(AuthControllerTest, ARevalidatedSessionIsStoredWithItsTimeAndKeepsTheStoredToken) {
    const AppSession signedIn = storeSignedInSession();
    restore();
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->token, signedIn.token) << "the service's answer carries no token";
    EXPECT_EQ(session()->user.id, "user-acme-owner");
    const auto requests = service.requestsTo("GET", "/auth/revalidate");
    ASSERT_EQ(requests.size(), 1u);
    // Both headers are filled from the stored session, as no sign-in took place in this test.
    EXPECT_EQ(requests[0].header("authorization"), "Bearer " + QByteArray::fromStdString(signedIn.token));
    EXPECT_EQ(requests[0].header("x-tenant-code"), "ACME");
    // The new time is not known beforehand, so the test only asks that the old one is gone.
    EXPECT_NE(stored(AuthLocalDataSource::kRevalidatedAtKey), "2025-01-01T00:00:00.000Z");
    // The stored text must read back as the session in memory, or the next start would begin with
    // a different one.
    EXPECT_EQ(AppSession::fromJson(Json::parse(*stored(AuthLocalDataSource::kSessionKey))), *session());
}

TEST_F(AuthControllerTest, NothingStoredMeansSignedOutWithoutAskingTheService) {
    restore();
    // Data that holds no session is the signed-out state, as distinct from loading or an error.
    EXPECT_TRUE(authState().isData());
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AuthControllerTest, AnUnreadableStoredSessionFailsTheRestoreAndReadsAsSignedOut) {
    store->write(AuthLocalDataSource::kSessionKey, "{broken");
    container().read(authControllerProvider);
    // Waits for the end of loading and not for data, since this restore ends in an error.
    EXPECT_TRUE(waitUntil([&] { return !authState().isLoading(); }));
    EXPECT_TRUE(authState().hasError());
    EXPECT_EQ(session(), std::nullopt);
}

TEST_F(AuthControllerTest, LoginSendsTheCredentialsAsTypedAndTheDeviceAndStoresTheSession) {
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "fr"));
    ASSERT_TRUE(session()) << "signed in";
    EXPECT_EQ(session()->tenant->code, "ACME");
    EXPECT_FALSE(session()->token.empty());
    EXPECT_EQ(AppSession::fromJson(Json::parse(*stored(AuthLocalDataSource::kSessionKey))), *session());
    EXPECT_TRUE(stored(AuthLocalDataSource::kRevalidatedAtKey));

    const auto requests = service.requestsTo("POST", "/auth/login");
    ASSERT_EQ(requests.size(), 1u);
    // A sign-in has neither a token nor a signed-in tenant behind it, so both headers stay away
    // and the tenant travels in the body.
    EXPECT_FALSE(requests[0].hasHeader("authorization"));
    EXPECT_FALSE(requests[0].hasHeader("x-tenant-code"));
    const Json body = requests[0].json();
    const std::string platform = build::kPlatformName;
    // The id is read from the store after the sign-in, so the one that was sent and the one that
    // was kept must be the same. The language is the last argument of login.
    const Json expectedDevice{{"uuid", *stored(AuthLocalDataSource::kDeviceIdKey)},
                              {"name", "Nelvo POS " + platform},
                              {"platform", platform},
                              {"app_code", "pos"},
                              {"device_model", platform},
                              {"os_version", "TestOS 1.0"},
                              {"language_code", "fr"}};
    const Json expected{{"credential", "owner"},
                        {"password", "acme-owner-2025"},
                        {"tenant", "ACME"},
                        {"scope", "tenant"},
                        {"device", expectedDevice}};
    EXPECT_EQ(body.dump(), expected.dump()) << "members and their order";
}

TEST_F(AuthControllerTest, AnEmptyTenantGoesAsNullAndPasswordsAreNeverTrimmed) {
    restore();
    // The spaces are sent as part of the credential and the password. The service knows no such
    // pair, so this sign-in fails, which the second half of the test relies on.
    runTask(controller()->login(" owner ", "  acme-owner-2025 ", "", "en"));
    const auto requests = service.requestsTo("POST", "/auth/login");
    ASSERT_EQ(requests.size(), 1u);
    const Json body = requests[0].json();
    EXPECT_TRUE(body["tenant"].is_null());
    EXPECT_EQ(body["password"], "  acme-owner-2025 ");
    EXPECT_EQ(body["credential"], " owner ");

    const auto state = authState();
    EXPECT_TRUE(state.hasError());
    // There are two layers: the outer optional says that the error state holds a value, the inner
    // one that this value is no session.
    ASSERT_TRUE(state.valueOrNull());
    EXPECT_EQ(*state.valueOrNull(), std::nullopt) << "a failed sign-in leaves the user signed out";
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
}

TEST_F(AuthControllerTest, ARefusedSignInIsAnErrorStateWithTheServiceCodeAndClearErrorSignsOut) {
    restore();
    runTask(controller()->login("owner", "wrong-password", "ACME", "en"));
    // apiError gives a result for API exceptions only, so the assertion also checks the kind of
    // error. The passkey test at the end uses the opposite result to recognise a decoding error.
    const auto error = apiError(authState().error());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->statusCode(), 401);
    EXPECT_EQ(error->code(), QStringLiteral("auth_invalid_credentials"));

    // The cleared state is the same as after a start with nothing stored: data without a session.
    controller()->clearError();
    EXPECT_TRUE(authState().isData());
    EXPECT_EQ(session(), std::nullopt);
    const auto before = authState();
    controller()->clearError();
    EXPECT_EQ(authState(), before) << "clearError on data changes nothing";
}

TEST_F(AuthControllerTest, TheDeviceIdIsMadeOnceAndSentWithEverySignIn) {
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    runTask(controller()->logout());
    // The same user signs in under another spelling of name and tenant, and after a sign-out, so
    // the device id can depend neither on what was typed nor on the session.
    runTask(controller()->login("owner@acme.test", "acme-owner-2025", "acme", "en"));
    const auto requests = service.requestsTo("POST", "/auth/login");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].json()["device"]["uuid"], requests[1].json()["device"]["uuid"]);
    EXPECT_EQ(requests[0].json()["device"]["uuid"], *stored(AuthLocalDataSource::kDeviceIdKey));
}

TEST_F(AuthControllerTest, LogoutWhileOfflineClearsTheStoreFirstAndHoldsTheFlagDuringTheCall) {
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    // Both are copied before the sign-out, because the session that holds the token is gone
    // afterwards.
    const std::string deviceId = *stored(AuthLocalDataSource::kDeviceIdKey);
    const std::string token = session()->token;

    std::vector<bool> flags;
    // The subscription is bound to this object. Declared after the vector, it is destroyed before
    // it.
    QObject context;
    container().listen(authSignOutInProgressProvider, &context, [&](bool up) { flags.push_back(up); });
    // These three remain empty if the route is never called, and then none of the comparisons
    // below can hold.
    std::optional<bool> storedDuringCall;
    std::optional<bool> flagDuringCall;
    std::optional<bool> signedInDuringCall;
    // The handler runs while the call is still open and so records the order in which logout
    // works. Once logout has finished, only its end result can be seen.
    service.route("POST", "/auth/logout", [&](const FakeRequest&, FakeService&) {
        storedDuringCall = stored(AuthLocalDataSource::kSessionKey).has_value();
        flagDuringCall = signOutFlag();
        signedInDuringCall = session().has_value();
        return FakeResponse::dropped();  // the connection goes before any answer
    });

    runTask(controller()->logout());
    EXPECT_EQ(storedDuringCall, false) << "the store is cleared before the service is told";
    EXPECT_EQ(flagDuringCall, true);
    EXPECT_EQ(signedInDuringCall, true) << "the session is dropped from memory only after the call";
    // The flag goes up once and comes down once, even though the call itself fails.
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_FALSE(signOutFlag());
    EXPECT_TRUE(authState().isData());
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_EQ(stored(AuthLocalDataSource::kRevalidatedAtKey), std::nullopt);
    EXPECT_EQ(stored(AuthLocalDataSource::kDeviceIdKey), deviceId);
    const auto requests = service.requestsTo("POST", "/auth/logout");
    // Asks for at least one request and not for exactly one, as a dropped connection may be tried
    // again.
    ASSERT_FALSE(requests.empty());
    // The token still goes out although the stored session is already gone, so the call must not
    // depend on the store at this point.
    EXPECT_EQ(requests[0].header("authorization"), "Bearer " + QByteArray::fromStdString(token));
}

TEST_F(AuthControllerTest, LogoutWithNothingStoredSendsNothingAndLogoutAllEndsEverySession) {
    restore();
    runTask(controller()->logout());
    // Without a session there is no token to end, so logout stays on the device and still finishes
    // signed out.
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(session(), std::nullopt);

    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    // Kept to find the record of the first session later, when the second sign-in has put another
    // token in memory.
    const std::string first = session()->token;
    runTask(controller()->logout());
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    runTask(controller()->logoutAll());
    EXPECT_EQ(service.requestsTo("POST", "/auth/logout-all").size(), 1u);
    EXPECT_EQ(service.state()["auth"]["sessions"][first]["status"], "revoked");
    for (const auto& [token, record] : service.state()["auth"]["sessions"].items()) {
        EXPECT_EQ(record["status"], "revoked") << token;
    }
    EXPECT_EQ(session(), std::nullopt);
}

TEST_F(AuthControllerTest, ARevalidationAnsweredAfterSignOutBeganLeavesTheUserSignedOut) {
    for (const bool duringRestore : {true, false}) {
        SCOPED_TRACE(duringRestore ? "restore at start" : "silent refresh");
        resetForNextCase();
        storeSignedInSession();
        if (!duringRestore) {
            restore();
            ASSERT_TRUE(session());
        }
        // Scripted only now, because the restore of the second case asks for a revalidation too
        // and would have used up this slow answer. The 400 ms leave room to sign out before it
        // arrives.
        service.script("GET", "/auth/revalidate", FakeResponse::ok(ownerAnswer()).after(400));
        std::optional<QCoro::Task<void>> refresh;
        if (duringRestore) {
            container().read(authControllerProvider);
        } else {
            // Started but not run to its end, so that logout can work beside it. The optional
            // keeps the task alive until it is finished below.
            refresh.emplace(controller()->refreshPermissionsSilently());
        }
        // The request has to be on its way before the sign-out begins, or the two would not
        // overlap.
        ASSERT_TRUE(waitUntil([&] { return !service.requestsTo("GET", "/auth/revalidate").empty(); }));

        runTask(controller()->logout());
        EXPECT_EQ(session(), std::nullopt);
        if (refresh) {
            // Runs the refresh to its end, so that the late answer has been dealt with before the
            // checks.
            runTask(std::move(*refresh));
        } else {
            QTest::qWait(600);  // the late answer arrives and is processed
        }
        // Had the late answer been accepted, the owner would be back in memory and in the store
        // after signing out.
        EXPECT_TRUE(authState().isData());
        EXPECT_EQ(session(), std::nullopt);
        EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
        EXPECT_EQ(stored(AuthLocalDataSource::kRevalidatedAtKey), std::nullopt);
    }
}

TEST_F(AuthControllerTest, SilentRefreshFollowsTheServiceAndDoesNothingWhileSignedOut) {
    restore();
    runTask(controller()->refreshPermissionsSilently());
    EXPECT_TRUE(service.requests().empty());

    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    // Changes the user on the service behind the app's back, so that the refresh has something new
    // to bring.
    service.state()["auth"]["users"][0]["role_codes"] = {"owner", "auditor"};
    std::vector<bool> loading;
    QObject context;
    // Notes each change of state during the refresh. A single false means that the old session
    // gave way to the new one directly; a loading state in between would have added a true.
    container().listen(authControllerProvider, &context, [&](const AsyncValue<std::optional<AppSession>>& v) {
        loading.push_back(v.isLoading());
    });
    runTask(controller()->refreshPermissionsSilently());
    EXPECT_EQ(session()->user.roleCodes, (std::vector<std::string>{"owner", "auditor"}));
    EXPECT_EQ(loading, (std::vector<bool>{false})) << "no loading state";

    // A silent refresh still obeys a refusal: the 401 signs the user out just as it does at a
    // start.
    service.script("GET", "/auth/revalidate", FakeResponse::json(401, Json::object()));
    runTask(controller()->refreshPermissionsSilently());
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
}

TEST_F(AuthControllerTest, ChangePasswordWithoutASessionFailsWithNoActiveSession) {
    restore();
    runTask(controller()->changePassword("old", "new-password-123", "new-password-123"));
    const auto error = apiError(authState().error());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), QStringLiteral("No active session."));
    // This error is made in the app without asking the service, so it has a message but no status,
    // code or field errors.
    EXPECT_EQ(error->statusCode(), std::nullopt);
    EXPECT_EQ(error->code(), std::nullopt);
    EXPECT_TRUE(error->errors().empty());
    // Trying again would not help as long as there is no session, so the error does not count as a
    // passing one.
    EXPECT_FALSE(error->isTransient());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AuthControllerTest, ChangePasswordSendsTheTextsAsTypedAndStoresTheUpdatedSession) {
    // Set before the sign-in, so the session starts with the flag and its disappearance can be put
    // down to the password change.
    service.state()["auth"]["users"][0]["must_change_password"] = true;
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    ASSERT_TRUE(session()->user.mustChangePassword);
    const AppSession before = *session();
    const auto revalidatedAt = stored(AuthLocalDataSource::kRevalidatedAtKey);

    runTask(controller()->changePassword("acme-owner-2025", " brand new pass ", " brand new pass "));
    // at(0) throws when no request was sent, which fails the test in place of reading past the end
    // of the list.
    const Json body = service.requestsTo("POST", "/auth/change-password").at(0).json();
    EXPECT_EQ(
        body.dump(),
        R"({"current_password":"acme-owner-2025","password":" brand new pass ","password_confirmation":" brand new pass "})");
    ASSERT_TRUE(session());
    EXPECT_FALSE(session()->user.mustChangePassword);
    EXPECT_EQ(session()->token, before.token);
    EXPECT_EQ(session()->tenant, before.tenant);
    EXPECT_EQ(AppSession::fromJson(Json::parse(*stored(AuthLocalDataSource::kSessionKey))), *session());
    // A password change is not a revalidation: the session text is written anew but its time stays
    // as it was.
    EXPECT_EQ(stored(AuthLocalDataSource::kRevalidatedAtKey), revalidatedAt);
    // The spaces around the new password have reached the service's own record, so they were not
    // trimmed on the way.
    EXPECT_EQ(service.state()["auth"]["users"][0]["password"], " brand new pass ");
}

TEST_F(AuthControllerTest, AFailedPasswordChangeKeepsTheSessionUnderTheError) {
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    const AppSession before = *session();
    const auto storedBefore = stored(AuthLocalDataSource::kSessionKey);
    runTask(controller()->changePassword("not-my-password", "another-password-1", "another-password-1"));
    const auto error = apiError(authState().error());
    ASSERT_TRUE(error);
    // 422 turns down the input and not the session, so the user stays signed in, unlike after a
    // 401 to a revalidation.
    EXPECT_EQ(error->statusCode(), 422);
    EXPECT_EQ(session(), before) << "the error keeps the signed-in value";
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), storedBefore);
}

TEST_F(AuthControllerTest, ARefusedSessionHandledCentrallySignsOutOnThisDeviceOnly) {
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    const std::string deviceId = *stored(AuthLocalDataSource::kDeviceIdKey);
    // Drops the sign-in from the record, so that the empty list below speaks for the expiry
    // handling alone.
    service.clearRequests();
    runTask(controller()->handleSessionExpired());
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_TRUE(authState().isData());
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
    EXPECT_EQ(stored(AuthLocalDataSource::kDeviceIdKey), deviceId);
    EXPECT_TRUE(service.requests().empty()) << "the service already refused the token";
    EXPECT_FALSE(signOutFlag());
}

TEST_F(AuthControllerTest, TheCentralErrorHandlerSignsOutBeforeItLeadsToTheLoginPage) {
    restore();
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    std::vector<QString> locations;
    std::vector<bool> signedInWhenNavigating;
    // The navigation callback is wrapped so that the sign-out can happen ahead of it. The inner
    // function notes whether a session was still there at the moment it was called.
    const NelvoExceptionHandler handler([](const QString&) {},
                                        sessionExpiryNavigate(container(), [&](const QString& location) {
                                            locations.push_back(location);
                                            signedInWhenNavigating.push_back(session().has_value());
                                        }));
    NelvoApiException::Details refused;
    refused.statusCode = 401;
    // The exception is packed into a pointer directly, so nothing has to be thrown for the handler
    // to receive it.
    handler.handle(std::make_exception_ptr(NelvoApiException(refused)));
    EXPECT_EQ(locations, (std::vector<QString>{QStringLiteral("/login")}));
    EXPECT_EQ(signedInWhenNavigating, (std::vector<bool>{false}));
    // The session is gone from memory before the navigation, but nothing here waits for the
    // handler's work on the store, so the store is polled until it is empty.
    EXPECT_TRUE(waitUntil([&] { return !stored(AuthLocalDataSource::kSessionKey); }));

    NelvoApiException::Details forbidden;
    // At a start a 403 to the revalidation ends the stored session. Passed to this handler it does
    // not, since there a 403 may concern a single action and not the sign-in.
    forbidden.statusCode = 403;
    runTask(controller()->login("owner", "acme-owner-2025", "ACME", "en"));
    handler.handle(std::make_exception_ptr(NelvoApiException(forbidden)));
    EXPECT_TRUE(session()) << "only an expired session signs out";
}

TEST_F(AuthControllerTest, PasskeySignInHandsTheOptionsToTheAuthenticatorAndSendsItsAnswerWithTheState) {
    // The passkey is added to the service before the sign-in and names the owner, which decides
    // whose session comes back.
    service.state()["auth"]["passkeys"].push_back({{"id", "pk-1"},
                                                   {"user_id", "user-acme-owner"},
                                                   {"credential_id", "cred-1"},
                                                   {"name", "Laptop"},
                                                   {"authenticator", "platform"},
                                                   {"created_at", "2025-01-01T00:00:00Z"}});
    restore();
    runTask(controller()->loginWithPasskey("pt"));
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->user.id, "user-acme-owner");
    ASSERT_EQ(passkeys->requests.size(), 1u);
    // The authenticator receives the inner options object, where the challenge is, and not the
    // whole answer with the state.
    EXPECT_TRUE(passkeys->requests[0].contains("challenge"));

    EXPECT_EQ(service.requestsTo("GET", "/auth/passkeys/login/options").size(), 1u);
    // In spite of its name this is the body sent to finish the sign-in, not the options that were
    // fetched before.
    const Json options = service.requestsTo("POST", "/auth/passkeys/login").at(0).json();
    // The keys are gathered in the order of the body, so the comparison fixes that order as well
    // as the names.
    std::vector<std::string> keys;
    for (const auto& [key, value] : options.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "credential", "device"}));
    EXPECT_EQ(options["credential"]["id"], "cred-1");
    EXPECT_EQ(options["device"]["language_code"], "pt");
    EXPECT_TRUE(stored(AuthLocalDataSource::kRevalidatedAtKey));
}

TEST_F(AuthControllerTest, ACancelledPasskeyPromptIsAnErrorAndStoresNothing) {
    passkeys->refuse = true;
    restore();
    runTask(controller()->loginWithPasskey("en"));
    EXPECT_TRUE(authState().hasError());
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
    // The prompt lies between fetching the options and sending the answer, so a refusal there
    // leaves the second request unsent.
    EXPECT_TRUE(service.requestsTo("POST", "/auth/passkeys/login").empty());
}

TEST_F(AuthControllerTest, PasskeyOptionsWithoutTextStateOrObjectOptionsFail) {
    restore();
    // Each answer breaks one rule: the state is a number, the options are absent, or the options
    // are text. All three come with a success status, so it is the reading that has to fail.
    for (const Json& answer : {Json{{"state", 5}, {"options", Json::object()}}, Json{{"state", "s"}},
                               Json{{"state", "s"}, {"options", "x"}}}) {
        service.script("GET", "/auth/passkeys/login/options", FakeResponse::ok(answer));
        runTask(controller()->loginWithPasskey("en"));
        EXPECT_TRUE(authState().hasError()) << answer.dump();
        EXPECT_FALSE(apiError(authState().error())) << "a decoding error, not a service refusal";
    }
    // After all three rounds the authenticator has not been asked once, so the answer is checked
    // before the prompt.
    EXPECT_TRUE(passkeys->requests.empty());
}

}  // namespace
}  // namespace nelvo
