#include "platform/passkeys/webauthn_json.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

Json creationOptions() {
    return Json::parse(R"({"publicKey": {
        "rp": {"id": "pos.example", "name": "Shop"},
        "user": {"id": "AQID", "name": "owner@shop", "displayName": "Owner"},
        "challenge": "c2VjcmV0LWNoYWxsZW5nZQ",
        "pubKeyCredParams": [{"type": "public-key", "alg": -7}, {"type": "other", "alg": -8},
                             {"type": "public-key", "alg": -257}],
        "timeout": 90000,
        "excludeCredentials": [{"type": "public-key", "id": "_-8", "transports": ["usb", 4]}],
        "authenticatorSelection": {"residentKey": "required", "userVerification": "required"},
        "attestation": "direct"}})");
}

TEST(WebAuthnJsonTest, Base64UrlRoundTripsAndRefusesOtherText) {
    for (const WebAuthnBytes& bytes : {WebAuthnBytes{}, WebAuthnBytes{0xff}, WebAuthnBytes{0xfb, 0xef},
                                       WebAuthnBytes{0, 1, 2}, WebAuthnBytes{0xfa, 0xfb, 0xfc, 0xfd}}) {
        const std::string text = base64UrlEncode(bytes);
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos) << text;
        EXPECT_EQ(base64UrlDecode(text), bytes) << text;
    }
    EXPECT_EQ(base64UrlEncode({0xfb, 0xff}), "-_8");
    EXPECT_EQ(base64UrlDecode("AQI="), (WebAuthnBytes{1, 2})) << "padding is accepted";
    EXPECT_EQ(base64UrlDecode("A"), std::nullopt);
    EXPECT_EQ(base64UrlDecode("AQ I"), std::nullopt);
    EXPECT_EQ(base64UrlDecode("AQ*"), std::nullopt);
}

TEST(WebAuthnJsonTest, CreationOptionsAreReadWithTheirClientData) {
    const WebAuthnCreationRequest r = webAuthnCreationRequestOf(creationOptions());
    EXPECT_EQ(r.rpId, "pos.example");
    EXPECT_EQ(r.rpName, "Shop");
    EXPECT_EQ(r.userId, (WebAuthnBytes{1, 2, 3}));
    EXPECT_EQ(r.userName, "owner@shop");
    EXPECT_EQ(r.userDisplayName, "Owner");
    EXPECT_EQ(r.algorithms, (std::vector<std::int32_t>{-7, -257})) << "only public-key entries, in order";
    EXPECT_EQ(r.timeoutMs, 90000u);
    ASSERT_EQ(r.exclude.size(), 1u);
    EXPECT_EQ(r.exclude[0].id, (WebAuthnBytes{0xff, 0xef}));
    EXPECT_EQ(r.exclude[0].transports, std::vector<std::string>{"usb"});
    EXPECT_EQ(r.residentKey, "required");
    EXPECT_EQ(r.userVerification, "required");
    EXPECT_EQ(r.attestation, "direct");
    const Json clientData = Json::parse(r.clientDataJson);
    EXPECT_EQ(clientData["type"], "webauthn.create");
    EXPECT_EQ(clientData["challenge"], "c2VjcmV0LWNoYWxsZW5nZQ") << "the challenge as the service sent it";
    EXPECT_EQ(clientData["origin"], "https://pos.example");
}

TEST(WebAuthnJsonTest, AnUnusableRequestNamesWhatIsWrong) {
    struct Case {
        const char* pointer;
        Json value;
        const char* named;
    };
    const std::vector<Case> cases{
        {"/publicKey/challenge", nullptr, "challenge"},
        {"/publicKey/challenge", "not*base64", "challenge"},
        {"/publicKey/rp", "pos.example", "rp"},
        {"/publicKey/rp/id", "", "id"},
        {"/publicKey/user/id", 12, "id"},
        {"/publicKey/pubKeyCredParams", Json::array(), "algorithm"},
        {"/publicKey/excludeCredentials", "all", "excludeCredentials"},
    };
    for (const Case& c : cases) {
        Json options = creationOptions();
        options[Json::json_pointer(c.pointer)] = c.value;
        try {
            webAuthnCreationRequestOf(options);
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const WebAuthnRequestError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(webAuthnCreationRequestOf(Json::array()), WebAuthnRequestError);
    EXPECT_THROW(webAuthnAssertionRequestOf(Json::parse(R"({"challenge": "AQID"})")), WebAuthnRequestError);
}

TEST(WebAuthnJsonTest, AssertionRequestAndAnswersTakeTheirJsonForms) {
    const WebAuthnAssertionRequest r = webAuthnAssertionRequestOf(Json::parse(
        R"({"rpId": "pos.example", "challenge": "AQID", "allowCredentials": [{"type": "public-key", "id": "BAU"}]})"));
    EXPECT_EQ(r.rpId, "pos.example");
    ASSERT_EQ(r.allow.size(), 1u);
    EXPECT_EQ(r.allow[0].id, (WebAuthnBytes{4, 5}));
    EXPECT_EQ(r.timeoutMs, 60000u);
    EXPECT_EQ(Json::parse(r.clientDataJson)["type"], "webauthn.get");

    const Json asserted = webAuthnAssertionJson(WebAuthnAsserted{{4, 5}, {9}, {8, 7}, {}}, r.clientDataJson);
    EXPECT_EQ(asserted["id"], "BAU");
    EXPECT_EQ(asserted["rawId"], "BAU");
    EXPECT_EQ(asserted["type"], "public-key");
    EXPECT_EQ(asserted["response"]["signature"], "CAc");
    EXPECT_TRUE(asserted["response"]["userHandle"].is_null()) << "no user handle is null, not empty text";
    const auto clientData = base64UrlDecode(asserted["response"]["clientDataJSON"].get<std::string>());
    ASSERT_TRUE(clientData);
    EXPECT_EQ(std::string(clientData->begin(), clientData->end()), r.clientDataJson)
        << "the client data handed back is the one that was signed";

    const Json created = webAuthnRegistrationJson(WebAuthnCreated{{1}, {2, 3}, {"internal"}, true}, "{}");
    EXPECT_EQ(created["id"], "AQ");
    EXPECT_EQ(created["response"]["attestationObject"], "AgM");
    EXPECT_EQ(created["response"]["transports"], Json::array({"internal"}));
    EXPECT_EQ(created["authenticatorAttachment"], "platform");
}

}  // namespace
}  // namespace nelvo
