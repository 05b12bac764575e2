/*
 * Checks both directions of the document command exchange and the rules around it. An envelope is
 * turned into the push body, the answer is parsed into acknowledgement records, and the rule
 * functions choose command types and extract a readable refusal message. Outgoing text is compared
 * exactly, while incoming JSON is deliberately malformed in places, because a badly shaped answer
 * must yield defaults or an empty list and not an exception.
 */
#include "features/documents/domain/models/document_command_wire.h"
#include "features/documents/data/repositories/document_command_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace nelvo {
namespace {

// A fixed time passed in as the receiving moment, so the fallback for a missing or unreadable date
// can be compared exactly.
const DateTime kNow = DateTime::fromMillisecondsSinceEpoch(1'765'000'000'000);

TEST(DocumentCommandWireTest, APushSendsTheCommandFieldsInOrderAndNoBookkeeping) {
    DocumentCommandEnvelope envelope;
    envelope.id = "c1";
    envelope.aggregateLocalId = "l1";
    envelope.commandType = "create_invoice";
    envelope.idempotencyKey = "k1";
    envelope.payload = Json{{"title", "T"}};
    // Retries and the error message are set so that the exact comparison below fails if either one
    // leaks into the body.
    envelope.retries = 3;
    envelope.errorMessage = "timeout";
    const Json body = documentCommandPushBody({envelope});
    ASSERT_EQ(body.at("commands").size(), 1u);
    // Comparing the dumped text and not the parsed object also pins the key order. An unset server
    // id is sent as null and the version as 0; neither key is left out.
    EXPECT_EQ(body.at("commands")[0].dump(),
              R"({"command_id":"c1","aggregate_type":"document","aggregate_local_id":"l1",)"
              R"("aggregate_server_id":null,"command_type":"create_invoice","idempotency_key":"k1",)"
              R"("expected_version_no":0,"payload":{"title":"T"}})");
}

TEST(DocumentCommandWireTest, AcknowledgementsAreReadTolerantly) {
    struct Case {
        const char* json;
        std::string id;
        std::optional<std::int64_t> version;
        std::optional<std::string> serverId;
    };
    // The id joins command id, server status and the received_at text with colons, and a missing
    // part stays empty: command c2 without a date becomes "c2:rejected:". A version may be a whole
    // number, a whole float such as 3.0 or a numeric string with blanks around it, but "7.5" gives
    // none. A bare 5 instead of an object still gives a record, with the id "::".
    const std::vector<Case> cases = {
        {R"({"command_id": "c1", "server_status": "accepted", "received_at": "2025-11-02T09:00:00Z",
             "server_version_no": "12", "aggregate_server_id": "srv"})",
         "c1:accepted:2025-11-02T09:00:00Z", 12, "srv"},
        {R"({"command_id": "c2", "server_status": "rejected", "server_version_no": 3.0})", "c2:rejected:", 3,
         std::nullopt},
        {R"({"command_id": 7, "server_version_no": "7.5", "aggregate_server_id": null})", "7::", std::nullopt,
         std::nullopt},
        {R"({"command_id": "c4", "server_version_no": " 9 "})", "c4::", 9, std::nullopt},
        {"5", "::", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const DocumentCommandAckRecord ack = documentCommandAckFromApi(Json::parse(c.json), kNow);
        EXPECT_EQ(ack.id, c.id);
        EXPECT_EQ(ack.serverVersionNo, c.version);
        EXPECT_EQ(ack.aggregateServerId, c.serverId);
    }
    const auto dated =
        documentCommandAckFromApi(Json::parse(R"({"received_at": "2025-11-02T09:00:00Z"})"), kNow);
    EXPECT_EQ(dated.receivedAt, *DateTime::tryParse("2025-11-02T09:00:00Z"));
    // The unreadable date "soon" falls back to the time passed in, and a response that is an array
    // is replaced by an empty object.
    const auto undated =
        documentCommandAckFromApi(Json::parse(R"({"received_at": "soon", "response": [1]})"), kNow);
    EXPECT_EQ(undated.receivedAt, kNow);
    EXPECT_EQ(undated.response, Json::object());

    // An answer whose commands are not an array, or whose data is not an object, holds no
    // acknowledgements. Inside a proper array, though, the malformed entry 1 still counts, so two
    // records come back.
    EXPECT_TRUE(
        documentCommandAcksFromAnswer(Json::parse(R"({"data": {"commands": {"a": 1}}})"), kNow).empty());
    EXPECT_TRUE(documentCommandAcksFromAnswer(Json::parse(R"({"data": [1]})"), kNow).empty());
    EXPECT_EQ(documentCommandAcksFromAnswer(Json::parse(R"({"data": {"commands": [1, {}]}})"), kNow).size(),
              2u);
}

TEST(DocumentCommandRulesTest, EveryChangeHasItsOneOfSeventeenCommandTypes) {
    struct Case {
        std::string type;
        std::string expected;
    };
    // Types are matched by exact case, so "Quotation" falls through to update_document. The same
    // action can also map differently by type: accept gives confirm_proforma for a proforma and
    // accept_quotation for a quotation.
    const std::vector<Case> cases = {
        {documentCreateCommandType("quotation"), "create_quotation"},
        {documentCreateCommandType("proforma_invoice"), "create_proforma"},
        {documentCreateCommandType("invoice"), "create_invoice"},
        {documentCreateCommandType("delivery_note"), "create_delivery_note"},
        {documentCreateCommandType(""), "create_document"},
        {documentUpdateCommandType("quotation"), "update_quotation"},
        {documentUpdateCommandType("Quotation"), "update_document"},
        {documentTransitionCommandType("accept", "proforma_invoice"), "confirm_proforma"},
        {documentTransitionCommandType("accept", "quotation"), "accept_quotation"},
        {documentTransitionCommandType("confirm", "invoice"), "post_invoice"},
        {documentTransitionCommandType("deliver", "delivery_note"), "dispatch_delivery"},
        {documentTransitionCommandType("partial_deliver", "delivery_note"), "partial_dispatch_delivery"},
        {documentTransitionCommandType("cancel", "invoice"), "transition_document"},
        {documentConvertCommandType("invoice"), "convert_to_invoice"},
        {documentConvertCommandType(""), "convert_document"},
    };
    // These two types come from none of the functions called above, so they are seeded by hand: 15
    // distinct results from the table plus 2 make the 17 checked below. A new table row with a new
    // type changes that total.
    std::set<std::string> seen{"post_receipt", "log_print"};
    for (const Case& c : cases) {
        EXPECT_EQ(c.type, c.expected);
        seen.insert(c.type);
    }
    EXPECT_EQ(seen.size(), 17u);
}

TEST(DocumentCommandRulesTest, TheAcknowledgementMessageFallsBackToTheFirstFieldError) {
    EXPECT_EQ(documentAckMessage(Json{{"message", "  Locked period. "}}), "Locked period.");
    // The blank message does not count, and the search passes the plain string under a and the
    // empty list under b before taking the first text under c.
    const Json errors =
        Json::parse(R"({"message": " ", "errors": {"a": "x", "b": [], "c": ["Too late.", 2]}})");
    EXPECT_EQ(documentAckMessage(errors), "Too late.");
    const FieldErrors fields = documentAckValidationErrors(errors);
    ASSERT_EQ(fields.size(), 2u);
    // Entries that are not strings are turned into text, so the number 2 is kept as "2".
    EXPECT_EQ(fields[1].second, (QStringList{"Too late.", "2"}));
    // Input that is not an object has neither a message nor errors, which leaves the general text.
    EXPECT_EQ(documentAckMessage(Json::array()), "Document sync failed.");
    EXPECT_EQ(withoutLocalOnlyKeys(Json{{"_local_number_prefix", "INV"}, {"a", 1}}), (Json{{"a", 1}}));
}

}  // namespace
}  // namespace nelvo
