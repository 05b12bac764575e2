/*
 * Checks that the records of a list answer are the same whether the answer was first built into a
 * Json value or is read straight from its parsed text. Each text goes down both paths and is
 * compared with one expected string, which stands for either the records or the failure. The last
 * test follows an error from a single record up to the path reported for the whole answer.
 */
#include "core/json/paged_list_items.h"
#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nelvo {
namespace {

// The ids a one-page list answer gives, or its failure's problem.
std::string readIds(const std::function<std::vector<Json>()>& read) {
    // Each id is followed by a comma, so two records give "a,b," and an empty list gives "". A
    // failure comes back as its path and problem, which lets one comparison cover both outcomes.
    try {
        std::string ids;
        for (const Json& record : read()) {
            ids += record.value("id", "?") + ",";
        }
        return ids;
    } catch (const JsonDecodeError& error) {
        return error.path() + ": " + error.problem();
    }
}

// An answer read unbuilt gives what the built answer gives: the same objects in order, the same
// failures, for every shape a list answer can take.
TEST(ListAnswerItems, AnAnswerReadUnbuiltGivesWhatTheBuiltAnswerGives) {
    struct Case {
        const char* text;
        std::string gives;
    };
    // An empty list is a valid answer, but a list with elements and no object among them is a
    // failure. Elements that are not objects are otherwise passed over. An object under "data"
    // counts only if it holds a list under its own "data".
    const Case cases[] = {
        {R"({"data":[{"id":"a"},{"id":"b"}]})", "a,b,"},
        {R"({"data":[]})", ""},
        {R"({"data":{"data":[{"id":"a"}],"current_page":1}})", "a,"},
        {R"({"data":[1,{"id":"a"},"two",null,{"id":"b"}]})", "a,b,"},
        {R"({"data":[1,"two",null]})", "data: holds no object among its 3 elements"},
        {R"({"data":null})", "data: must be a list, found null"},
        {R"({"meta":{}})", "data: must be a list, found nothing"},
        {R"({"data":"none"})", "data: must be a list, found text"},
        {R"({"data":7})", "data: must be a list, found number"},
        {R"({"data":true})", "data: must be a list, found boolean"},
        {R"({"data":{"id":"a"}})", "data: must be a list, found object"},
        {R"([{"id":"a"}])", "data: must be a list, found nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json built = Json::parse(c.text);
        const std::optional<ParsedJson> unbuilt = ParsedJson::parse(c.text);
        ASSERT_TRUE(unbuilt);
        // The call is wrapped in a lambda so that it runs, and may throw, inside the try block of
        // readIds.
        EXPECT_EQ(readIds([&] { return readListAnswer(built, "things"); }), c.gives);
        EXPECT_EQ(readIds([&] { return readListAnswer(*unbuilt, "things"); }), c.gives);
    }
}

TEST(ListAnswerItems, ADecodeErrorNamesTheRecordAmongTheObjects) {
    // The faulty record is the third element of the list but the second object. The expected path
    // is data[1] and not data[2], because elements that are not objects are not counted.
    const std::optional<ParsedJson> answer = ParsedJson::parse(R"({"data":[1,{"id":"a"},{"id":7}]})");
    ASSERT_TRUE(answer);
    try {
        decodeListAnswer(*answer, "things", [](const Json& item) {
            if (!item["id"].is_string()) {
                // The callback knows only its own record and names the member "id"; the place in
                // the list is put before it on the way out.
                throw JsonDecodeError("id", "must be text");
            }
            return item["id"].get<std::string>();
        });
        // Without this, a decode that throws nothing would pass the test unnoticed.
        ADD_FAILURE() << "decoded";
    } catch (const JsonDecodeError& error) {
        EXPECT_EQ(error.path(), "data[1].id");
    }
}

}  // namespace
}  // namespace nelvo
