/*
 * Drives a business registration from the controller down to a fake service and checks what it
 * leaves behind: the returned tenant code, the session in the auth state and the session text in
 * local storage. The tests that register call restore() first, script an answer where they need a
 * special one, and then run the task. The last two tests leave the controller out and hand JSON
 * straight to the decoders, to fix which gaps are tolerated and which shapes throw.
 */
#include "auth_fixture.h"

#include "core/json/json_decode_error.h"
#include "features/auth/presentation/registration_options_provider.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::AuthTest;
using test::FakeResponse;
using test::runTask;

// The blanks matter: the username is sent without its outer blanks, the password and its
// confirmation keep theirs, and a branch name made of blanks goes out as null. The exact request
// text expected below depends on these values.
RegistrationPayload samplePayload() {
    return RegistrationPayload{
        .ownerName = "Grace Banda",
        .ownerEmail = "grace@lilongwe-fresh.test",
        .ownerPhone = "",
        .ownerUsername = " grace ",
        .password = " twelve chars ",
        .passwordConfirmation = " twelve chars ",
        .businessName = "Lilongwe Fresh",
        .legalName = "",
        .storeName = "Area 47",
        .branchName = "  ",
        .countryCode = "MW",
        .timezone = "Africa/Blantyre",
        .currency = "MWK",
        .language = "ny",
        .themeMode = "dark",
    };
}

class RegistrationTest : public AuthTest {};

TEST_F(RegistrationTest, RegisteringSignsTheNewOwnerInAndGivesTheTenantCode) {
    restore();
    const RegistrationResult result = runTask(controller()->registerBusiness(samplePayload()));
    EXPECT_EQ(result.tenantCode, "LILONGWE");
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->tenant->code, "LILONGWE");
    EXPECT_EQ(session()->user.email, "grace@lilongwe-fresh.test");
    // The stored text must decode to a session equal to the one in memory.
    EXPECT_EQ(AppSession::fromJson(Json::parse(*stored(AuthLocalDataSource::kSessionKey))), *session());

    const auto requests = service.requestsTo("POST", "/registration/self-service");
    ASSERT_EQ(requests.size(), 1u);
    // Whoever registers has neither a session nor a tenant yet, so neither header may be sent.
    EXPECT_FALSE(requests[0].hasHeader("authorization"));
    EXPECT_FALSE(requests[0].hasHeader("x-tenant-code"));
    Json body = requests[0].json();
    EXPECT_EQ(body["device"]["uuid"], *stored(AuthLocalDataSource::kDeviceIdKey));
    EXPECT_EQ(body["device"]["language_code"], "ny");
    // The device part holds an id read from storage, so it is checked by itself and taken out
    // before the rest is compared as fixed text.
    body.erase("device");
    // Comparing the dumped text pins the order of the keys as well as their values. bot_trap must
    // be sent too, although the sample payload sets no such field.
    EXPECT_EQ(
        body.dump(),
        R"({"owner_name":"Grace Banda","owner_email":"grace@lilongwe-fresh.test","owner_phone":null,)"
        R"("owner_username":"grace","password":" twelve chars ","password_confirmation":" twelve chars ",)"
        R"("business_name":"Lilongwe Fresh","legal_name":null,"store_name":"Area 47","branch_name":null,)"
        R"("country_code":"MW","timezone":"Africa/Blantyre","currency":"MWK","language":"ny",)"
        R"("theme_mode":"dark","bot_trap":""})");
}

TEST_F(RegistrationTest, AValidationFailureIsTheStateAndReachesTheCaller) {
    restore();
    RegistrationPayload payload = samplePayload();
    payload.ownerEmail = "not-an-address";
    try {
        runTask(controller()->registerBusiness(payload));
        // Reached only when nothing was thrown; without it the checks in the catch block would be
        // skipped unnoticed.
        ADD_FAILURE() << "the registration must fail";
    } catch (const NelvoApiException& e) {
        EXPECT_EQ(e.statusCode(), 422);
        // Calling front() on an empty list is undefined, so the test has to stop here if there are
        // no errors.
        ASSERT_FALSE(e.errors().empty());
        EXPECT_EQ(e.errors().front().first, QStringLiteral("owner_email"));
        const auto state = apiError(authState().error());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->errors(), e.errors()) << "the same error";
    }
    EXPECT_EQ(session(), std::nullopt);
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
}

TEST_F(RegistrationTest, AnAnswerThatDoesNotDecodeStoresNoSession) {
    restore();
    // Token and user are present, but registration is text where an object is expected. The whole
    // answer is refused, so a session stored before this part was decoded would make the test
    // fail.
    service.script(
        "POST", "/registration/self-service",
        FakeResponse::json(
            201, Json{{"token", "t-new"}, {"user", {{"id", "u-new"}}}, {"registration", "LILONGWE"}}));
    EXPECT_THROW(runTask(controller()->registerBusiness(samplePayload())), JsonDecodeError);
    EXPECT_TRUE(authState().hasError());
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
}

TEST_F(RegistrationTest, AnAnswerWithoutRegistrationStillSignsTheOwnerIn) {
    restore();
    // A missing registration part is tolerated and gives an empty tenant code, since the session
    // needs only the token and the user.
    service.script(
        "POST", "/registration/self-service",
        FakeResponse::json(201, Json{{"token", "t-new"}, {"user", {{"id", "u-new"}, {"name", "Grace"}}}}));
    const RegistrationResult result = runTask(controller()->registerBusiness(samplePayload()));
    EXPECT_EQ(result.tenantCode, "");
    ASSERT_TRUE(session());
    EXPECT_EQ(session()->token, "t-new");
    EXPECT_EQ(session()->user.id, "u-new");
}

TEST_F(RegistrationTest, AnAnswerWithoutATokenSignsNobodyIn) {
    restore();
    // The opposite case: a usable registration part does not make up for a missing token.
    service.script("POST", "/registration/self-service",
                   FakeResponse::json(
                       201, Json{{"user", {{"id", "u-new"}}}, {"registration", {{"tenant_code", "LF"}}}}));
    EXPECT_THROW(runTask(controller()->registerBusiness(samplePayload())), JsonDecodeError);
    EXPECT_TRUE(authState().hasError());
    EXPECT_EQ(stored(AuthLocalDataSource::kSessionKey), std::nullopt);
}

TEST_F(RegistrationTest, OptionsAreFetchedOncePerContainerAndAgainWhenInvalidated) {
    const RegistrationOptionsSnapshot options = runTask(container().future(registrationOptionsProvider));
    ASSERT_EQ(options.countries.size(), 6u);
    EXPECT_EQ(options.countries[0].code, "MW");
    EXPECT_EQ(options.countries[0].timezones, (std::vector<std::string>{"Africa/Blantyre"}));
    EXPECT_EQ(options.languages.size(), 5u);
    // This second read gets the value the provider already holds, so the service still counts one
    // request.
    runTask(container().future(registrationOptionsProvider));
    EXPECT_EQ(service.requestsTo("GET", "/registration/options").size(), 1u);
    EXPECT_FALSE(service.requests()[0].hasHeader("authorization"));

    // The count runs over the whole test, so one new fetch after the invalidation takes it from 1
    // to 2.
    container().invalidate(registrationOptionsProvider);
    runTask(container().future(registrationOptionsProvider));
    EXPECT_EQ(service.requestsTo("GET", "/registration/options").size(), 2u);
}

TEST(RegistrationOptionsDecoding, TolerantRulesForOptionsAndCountries) {
    EXPECT_TRUE(RegistrationOptionsSnapshot::fromApi(Json::object()).currencies.empty());
    // Five currency elements give four entries: the bare text is skipped, but {} stays as an entry
    // with empty code and label, so "Rand" stands at index 2. The code falls back to the id, the
    // label to the name and then to the code, which makes both "7" for the last element.
    const RegistrationOptionsSnapshot options = RegistrationOptionsSnapshot::fromApi(Json::parse(R"({"data": {
        "currencies": [{"id": "MWK"}, {}, "USD", {"code": "ZAR", "name": "Rand"}, {"id": 7, "label": null}],
        "countries": [{"code": "MW", "timezones": ["", "  ", "Africa/Blantyre", 2]}, {"name": "Nowhere"}],
        "timezones": null}})"));
    ASSERT_EQ(options.currencies.size(), 4u) << "the text element is skipped";
    EXPECT_EQ(options.currencies[0].code, "MWK");
    EXPECT_EQ(options.currencies[0].label, "MWK");
    EXPECT_EQ(options.currencies[1].code, "");
    EXPECT_EQ(options.currencies[1].label, "");
    EXPECT_EQ(options.currencies[2].label, "Rand");
    EXPECT_EQ(options.currencies[3].code, "7");
    EXPECT_EQ(options.currencies[3].label, "7");
    // Blank timezones are dropped, and the number 2 is kept as text.
    EXPECT_EQ(options.countries[0].timezones, (std::vector<std::string>{"Africa/Blantyre", "2"}));
    EXPECT_EQ(options.countries[1].code, "");
    EXPECT_EQ(options.countries[1].name, "Nowhere");
    EXPECT_TRUE(options.timezones.empty());

    // Tolerance ends at the shape: a list in place of the data object, or text in place of a list,
    // throws instead of counting as empty.
    EXPECT_THROW(RegistrationOptionsSnapshot::fromApi(Json{{"data", {1}}}), JsonDecodeError);
    EXPECT_THROW(RegistrationOptionsSnapshot::fromApi(Json{{"data", {{"languages", "en"}}}}),
                 JsonDecodeError);
}

TEST(RegistrationResultDecoding, TheTenantCodeIsTextOrEmpty) {
    // A numeric code becomes text, and a null or absent registration gives an empty code, but a
    // registration that is itself text throws.
    EXPECT_EQ(RegistrationResult::fromApi(Json{{"registration", {{"tenant_code", 42}}}}).tenantCode, "42");
    EXPECT_EQ(RegistrationResult::fromApi(Json{{"registration", nullptr}}).tenantCode, "");
    EXPECT_EQ(RegistrationResult::fromApi(Json::object()).tenantCode, "");
    EXPECT_THROW(RegistrationResult::fromApi(Json{{"registration", "X"}}), JsonDecodeError);
}

}  // namespace
}  // namespace nelvo
