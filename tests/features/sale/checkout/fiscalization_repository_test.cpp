// The tax authority checks through the fake service on loopback: what is sent, what is read back,
// and what fails before anything is sent.
#include "features/fiscalization/data/fiscalization_repository.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Drives a real repository over a fake service on loopback and looks at both ends of each call:
// the struct that comes back and the request body that the service recorded. SetUp starts the
// service, signs a store in as MAIN, builds the repository on that sign-in's client and auth, and
// seeds one TIN, one authorization code and one certificate. The service has to run before the
// sign-in, which uses it. Tests then ask for seeded and unseeded values, remove the session, or
// script answers of the wrong shape.
class FiscalizationRepositoryTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ASSERT_TRUE(service.start());
        store = signInToFakeStore(service, filePath("secure.json"), "MAIN");
        // The repository shares its auth object with the store, so clearing the session through
        // store.auth later takes it away from the repository too.
        repository = std::make_shared<FiscalizationRepository>(store.client, store.auth);
        // This is a reference into the service's own state, so the entries added below are what it
        // answers from.
        Json& state = service.state()["fiscalization"];
        state["tins"]["30001234"] = Json{{"requires_authorization_code", true}};
        state["authorization_codes"]["AUTH-9"] = Json{{"authorization_reason", "Diplomatic mission"},
                                                      {"generated_by", "MRA"},
                                                      {"expires_on", "2027-01-31"}};
        state["vat5_certificates"]["C-77"] =
            Json{{"project_number", "P-1"}, {"quantity", 10.0}, {"date_of_expiry", "2027-06-30"}};
    }

    // Members are destroyed in reverse order, so the service outlives the store and the repository
    // that talk to it.
    FakeService service;
    FakeSignedInStore store;
    std::shared_ptr<FiscalizationRepository> repository;
};

TEST_F(FiscalizationRepositoryTest, ATinCheckSendsTheStoreAndTinAndReadsTheRequirement) {
    const TinAuthorizationRequirement protectedTin =
        runTask(repository->checkTinAuthorizationRequirement("MAIN", "30001234"));
    EXPECT_TRUE(protectedTin.tinExists);
    EXPECT_TRUE(protectedTin.requiresAuthorizationCode);
    // TIN "1" has no seeded entry, so this is the answer for a TIN that the service knows nothing
    // about.
    const TinAuthorizationRequirement other =
        runTask(repository->checkTinAuthorizationRequirement("MAIN", "1"));
    EXPECT_FALSE(other.requiresAuthorizationCode);

    const auto sent = service.requestsTo("POST", "/fiscalization/tin-authorization/check");
    ASSERT_EQ(sent.size(), 2u);
    // The body is compared as text, so the order of the keys and the lack of spaces count as well
    // as the values.
    EXPECT_EQ(QString::fromUtf8(sent[0].body), QStringLiteral(R"({"store_id":"MAIN","tin":"30001234"})"));
    EXPECT_FALSE(sent[0].header("Authorization").isEmpty());
    EXPECT_EQ(sent[0].header("X-Tenant-Code"), "ACME");
}

TEST_F(FiscalizationRepositoryTest, ACodeValidationReadsTheDetailsOfAValidCode) {
    const AuthorizationCodeValidation valid =
        runTask(repository->validateAuthorizationCode("AUTH-9", "MAIN"));
    EXPECT_TRUE(valid.isValid);
    EXPECT_EQ(valid.authorizationReason, "Diplomatic mission");
    EXPECT_EQ(valid.generatedBy, "MRA");
    EXPECT_EQ(valid.expiresOn, "2027-01-31");
    EXPECT_FALSE(runTask(repository->validateAuthorizationCode("NOPE", "MAIN")).isValid);
    const auto sent = service.requestsTo("POST", "/fiscalization/tin-authorization/validate-code");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(QString::fromUtf8(sent[0].body),
              QStringLiteral(R"({"store_id":"MAIN","authorization_code":"AUTH-9"})"));
}

// The whole number 5 must go out as 5.0. Parsed JSON would compare 5 and 5.0 as equal, so only the
// comparison of the raw text can tell them apart.
TEST_F(FiscalizationRepositoryTest, ACertificateValidationSendsAWholeQuantityAsAReal) {
    const Vat5CertificateValidation valid =
        runTask(repository->validateVat5Certificate("C-77", "P-1", "MAIN", 5));
    EXPECT_TRUE(valid.isValid);
    EXPECT_EQ(valid.dateOfExpiry, "2027-06-30");
    const auto sent = service.requestsTo("POST", "/fiscalization/vat5-certificates/validate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        QString::fromUtf8(sent[0].body),
        QStringLiteral(
            R"({"store_id":"MAIN","project_number":"P-1","certificate_number":"C-77","quantity":5.0})"));
}

TEST_F(FiscalizationRepositoryTest, WithoutAStoredSessionNothingIsSent) {
    runTask(store.auth->clearSession());
    try {
        runTask(repository->checkTinAuthorizationRequirement("MAIN", "30001234"));
        // Reaching this line means that nothing was thrown; without it the test would pass in
        // silence. Any other exception type escapes the catch and fails the test as well.
        FAIL() << "a check without a session went through";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No authenticated session is available."));
    }
    // The exception alone would not show when the call failed; the empty list shows that it
    // happened before a request left.
    EXPECT_TRUE(service.requestsTo("POST", "/fiscalization/tin-authorization/check").empty());
}

TEST_F(FiscalizationRepositoryTest, AnswersOfTheWrongShapeFailToDecode) {
    // Each case spoils one field and leaves the rest valid or absent, so a failure points at that
    // field's decoding. The name is printed when a case does not throw.
    const struct {
        const char* name;
        Json data;
    } cases[] = {
        {"a verdict that is not a boolean", Json{{"is_valid", "yes"}}},
        {"a quantity that is text", Json{{"is_valid", true}, {"quantity", "5"}}},
        {"an expiry that is a number", Json{{"is_valid", true}, {"date_of_expiry", 20270630}}},
    };
    for (const auto& c : cases) {
        // The scripted answer takes the place of the seeded certificate and is set again before
        // each call.
        service.script("POST", "/fiscalization/vat5-certificates/validate",
                       FakeResponse::ok(Json{{"data", c.data}}));
        EXPECT_THROW(runTask(repository->validateVat5Certificate("C-77", "P-1", "MAIN", 1)), JsonDecodeError)
            << c.name;
    }
    // A missing "data" reads as a verdict of not valid.
    service.script("POST", "/fiscalization/vat5-certificates/validate", FakeResponse::ok(Json::object()));
    EXPECT_FALSE(runTask(repository->validateVat5Certificate("C-77", "P-1", "MAIN", 1)).isValid);
}

}  // namespace
}  // namespace nelvo::test
