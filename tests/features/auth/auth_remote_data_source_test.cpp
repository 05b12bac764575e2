#include "auth_fixture.h"

#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::AuthTest;
using test::FakeResponse;
using test::runTask;

class AuthRemoteDataSourceTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        signedIn = storeSignedInSession();
        remote = std::make_unique<AuthRemoteDataSource>(clientFor(service.baseUrl()), SystemClock::shared(),
                                                        "TestOS");
    }

    AppSession signedIn;
    std::unique_ptr<AuthRemoteDataSource> remote;
};

TEST_F(AuthRemoteDataSourceTest, SessionCallsSendTheSessionsTokenAndTenantCode) {
    runTask(remote->listDevices(signedIn));
    AppSession withoutTenant = signedIn;
    withoutTenant.tenant.reset();
    runTask(remote->listSessions(withoutTenant));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("authorization"), "Bearer " + QByteArray::fromStdString(signedIn.token));
    EXPECT_EQ(requests[0].header("x-tenant-code"), "ACME");
    EXPECT_FALSE(requests[1].hasHeader("x-tenant-code"));
}

TEST_F(AuthRemoteDataSourceTest, ListsComeUnderTheirMembersAndDropEmptyRecords) {
    service.script("GET", "/auth/passkeys",
                   FakeResponse::ok(Json{{"passkeys", {Json::object(), {{"id", 5}, {"name", "Key"}}}}}));
    const auto passkeys = runTask(remote->listPasskeys(signedIn));
    ASSERT_EQ(passkeys.size(), 1u);
    EXPECT_EQ(passkeys[0].id, "5");

    const auto devices = runTask(remote->listDevices(signedIn));
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_TRUE(devices[0].isCurrent);
    EXPECT_EQ(devices[0].osVersion, "TestOS 1.0");

    const auto sessions = runTask(remote->listSessions(signedIn));
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].isCurrent);
    ASSERT_TRUE(sessions[0].device);
    EXPECT_EQ(sessions[0].device->deviceUuid, "device-earlier");

    service.script("GET", "/devices/current", FakeResponse::ok(Json{{"message", "none"}}));
    EXPECT_EQ(runTask(remote->currentDevice(signedIn)), std::nullopt);
    EXPECT_EQ(runTask(remote->currentSession(signedIn))->id, sessions[0].id);
}

TEST_F(AuthRemoteDataSourceTest, ListsOfTheWrongShapeFailTheDecoding) {
    const Json answers[] = {Json::object(), Json{{"data", nullptr}}, Json{{"data", "none"}},
                            Json{{"data", Json::object()}}, Json{{"data", {1, 2}}}};
    for (const Json& answer : answers) {
        service.script("GET", "/sessions", FakeResponse::ok(answer));
        EXPECT_THROW(runTask(remote->listSessions(signedIn)), JsonDecodeError) << answer.dump();
        service.script("GET", "/devices", FakeResponse::ok(answer));
        EXPECT_THROW(runTask(remote->listDevices(signedIn)), JsonDecodeError) << answer.dump();
    }
    service.script("GET", "/auth/passkeys", FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_THROW(runTask(remote->listPasskeys(signedIn)), JsonDecodeError);
}

TEST_F(AuthRemoteDataSourceTest, IdsInPathsArePercentEncodedAsOneSegment) {
    // The fake service decodes the path, finds no such session and answers 404.
    EXPECT_THROW(runTask(remote->revokeSession(signedIn, "a/b?c")), NelvoApiException);
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "DELETE");
    EXPECT_EQ(requests[0].rawTarget, QStringLiteral("/api/v1/sessions/a%2Fb%3Fc"));
}

TEST_F(AuthRemoteDataSourceTest, DevicesAndSessionsAreRevokedAtTheService) {
    const auto devices = runTask(remote->listDevices(signedIn));
    ASSERT_EQ(devices.size(), 1u);
    runTask(remote->revokeDevice(signedIn, devices[0].id));
    EXPECT_THROW(runTask(remote->listSessions(signedIn)), NelvoApiException) << "its sessions ended with it";
}

TEST_F(AuthRemoteDataSourceTest, PasskeysAreRegisteredListedAndRevoked) {
    const Json options = runTask(remote->fetchPasskeyRegistrationOptions(signedIn));
    ASSERT_TRUE(options["state"].is_string());
    const auto created =
        runTask(remote->registerPasskey(Json{{"id", "cred-9"}, {"type", "public-key"}}, "Desk key", signedIn,
                                        options["state"].get<std::string>()));
    EXPECT_EQ(created.name, "Desk key");
    EXPECT_TRUE(created.createdAt);
    const Json body = service.requestsTo("POST", "/auth/passkeys/register").at(0).json();
    EXPECT_EQ(body.begin().key(), "state");
    EXPECT_EQ(runTask(remote->listPasskeys(signedIn)).size(), 1u);
    runTask(remote->revokePasskey(signedIn, created.id));
    EXPECT_TRUE(runTask(remote->listPasskeys(signedIn)).empty());

    service.script("POST", "/auth/passkeys/register", FakeResponse::ok(Json{{"passkey", Json::object()}}));
    try {
        runTask(remote->registerPasskey(Json::object(), "x", signedIn, "s"));
        ADD_FAILURE() << "an answer without a passkey must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Passkey registration response was missing \"passkey\".");
    }
}

TEST_F(AuthRemoteDataSourceTest, APasswordChangeAnswerReplacesUserServerSessionAndDevice) {
    service.script("POST", "/auth/change-password",
                   FakeResponse::ok(Json{{"current_session", {{"id", "s-2"}}}, {"current_device", nullptr}}));
    const AppSession changed = runTask(remote->changePassword("a", "b", "c", signedIn));
    EXPECT_EQ(changed.token, signedIn.token);
    EXPECT_EQ(changed.tenant, signedIn.tenant);
    EXPECT_EQ(changed.authenticatedAt, signedIn.authenticatedAt);
    EXPECT_EQ(changed.currentSession->id, "s-2");
    EXPECT_EQ(changed.currentDevice, std::nullopt);
    EXPECT_EQ(changed.user.id, "");
    EXPECT_EQ(changed.user.locale, "en");
    EXPECT_EQ(changed.user.timezone, "UTC");
    EXPECT_TRUE(changed.user.isActive);
    EXPECT_FALSE(changed.user.mustChangePassword);
}

TEST_F(AuthRemoteDataSourceTest, ASignInAnswerWithoutTokenIsNoSession) {
    service.script("POST", "/auth/login",
                   FakeResponse::ok(Json{{"user", {{"id", "u"}}}, {"store", Json::object()}}));
    EXPECT_THROW(runTask(remote->login("a", "b", "ACME", "d", "en")), JsonDecodeError);
}

}  // namespace
}  // namespace nelvo
