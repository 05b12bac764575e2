/*
 * Holds ParsedJson to the results of tryParseJson: the same texts go through both, and the whole
 * value, member lookups, kinds, sizes and array items must agree. Texts that one refuses the other
 * must refuse too. A value handed in through ParsedJson::of has to answer the same questions
 * without any text being parsed.
 */
#include "core/json/parsed_json.h"

#include "core/json/json_member.h"
#include "core/json/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

// Whatever the fast reader builds later must be what reading the text at once gives, or a page
// of the catalogue would read differently from any other answer.
TEST(ParsedJson, BuildsTheValuesTheReaderOfAnswersGives) {
    const char* const texts[] = {
        R"({"data":[{"id":"p1","price":1250,"tags":["a","b"]},{"id":"p2","n":-5,"d":1.0}],"meta":{"current_page":1,"last_page":3}})",
        R"({"b":1,"a":2,"b":3})",                        // a repeated member: first place, last value
        R"({"data":[{"big":18446744073709551616}]})",    // beyond 64 bits: the wide-number reading
        "\xEF\xBB\xBF{\"data\":[{\"s\":\"\\u00e9\"}]}",  // byte-order mark
        R"([1,2,3])",
        R"("text")",
        R"({"data":null,"meta":"x"})",
        R"({"data":true,"meta":{"current_page":1},"a":-2.5})",
    };
    for (const char* text : texts) {
        const std::optional<ParsedJson> parsed = ParsedJson::parse(text);
        ASSERT_TRUE(parsed) << text;
        // value() throws on an empty result, so a text the reference reader refuses cannot slip
        // through this list with nothing compared.
        const Json expected = tryParseJson(text).value();
        // The dumps are compared because == treats the integer 1 and the real 1.0 as equal, while
        // their texts differ.
        EXPECT_EQ(parsed->toJson().dump(), expected.dump()) << text;
        EXPECT_EQ(parsed->isObject(), expected.is_object()) << text;
        for (const char* key : {"data", "meta", "a", "b", "absent"}) {
            const bool contained = expected.is_object() && expected.contains(key);
            // operator[] on a const Json needs the key to be present, so an absent member is
            // turned into null by hand. It then dumps like a member that holds null, and
            // containsMember below tells the two apart.
            const Json member = contained ? expected[key] : Json(nullptr);
            EXPECT_EQ(parsed->member(key).dump(), member.dump()) << text << " " << key;
            EXPECT_EQ(parsed->containsMember(key), contained) << text << " " << key;
            EXPECT_EQ(parsed->memberKind(key), contained ? jsonKindName(member) : "nothing")
                << text << " " << key;
            EXPECT_EQ(parsed->memberIsArray(key), member.is_array()) << text << " " << key;
            // Only array items count: the object {"current_page":1} has size 0 here, not 1.
            EXPECT_EQ(parsed->memberSize(key), member.is_array() ? member.size() : 0U) << text << " " << key;
            std::vector<std::string> items;
            parsed->forEachItemOf(key, [&](const Json& item) { items.push_back(item.dump()); });
            std::vector<std::string> expectedItems;
            if (member.is_array()) {
                for (const Json& item : member) {
                    expectedItems.push_back(item.dump());
                }
            }
            // Items must arrive in array order, and a member that is absent or no array must give
            // none: for [1,2,3] both lists stay empty under each key.
            EXPECT_EQ(items, expectedItems) << text << " " << key;
        }
    }
}

TEST(ParsedJson, RefusesWhatTheReaderOfAnswersRefuses) {
    // The brackets balance, so this text is well formed and can be refused only for its depth.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    // The number is 2 to the power 64, one more than 64 bits hold, so the depth limit must hold on
    // the wide-number reading as well.
    const std::string deepWithWideNumber =
        std::string(600, '[') + "18446744073709551616" + std::string(600, ']');
    for (const std::string& text : {std::string("{\"a\":1"), std::string(""), std::string("[1,2,]"),
                                    std::string("\"\xff\""), deep, deepWithWideNumber}) {
        EXPECT_FALSE(ParsedJson::parse(text)) << text.substr(0, 20);
        EXPECT_FALSE(tryParseJson(text)) << text.substr(0, 20);
    }
}

TEST(ParsedJson, BuiltValuesReadAlike) {
    const ParsedJson built =
        ParsedJson::of(Json{{"data", Json::array({Json{{"id", 1}}})}, {"meta", Json::object()}});
    EXPECT_TRUE(built.isObject());
    EXPECT_TRUE(built.memberIsArray("data"));
    EXPECT_EQ(built.memberSize("data"), 1U);
    EXPECT_EQ(built.member("meta"), Json::object());
    int items = 0;
    // The sum is 1 only if the single item, whose id is 1, is visited exactly once.
    built.forEachItemOf("data", [&](const Json& item) { items += item.at("id").get<int>(); });
    EXPECT_EQ(items, 1);
    EXPECT_FALSE(ParsedJson::of(Json::array()).isObject());
    // A member that holds null is there; one that is missing is not.
    const ParsedJson nullData = ParsedJson::of(Json{{"data", nullptr}});
    EXPECT_TRUE(nullData.containsMember("data"));
    EXPECT_FALSE(nullData.containsMember("meta"));
    EXPECT_FALSE(ParsedJson::of(Json::array()).containsMember("data"));
}

}  // namespace
}  // namespace nelvo
