/*
 * Holds one JSON answer in one of two forms, a simdjson document whose values are not built yet or
 * a Json value that is, and answers the same questions about both. parse() makes the first form
 * and falls back to the second when simdjson rejects a number; of() makes the second directly. The
 * member readers try the built lookup first and the parsed one after it, so a missing member falls
 * through both and gives null, 0, false or "nothing". On a parsed document, Json values are built
 * only by member(), forEachItemOf() and toJson().
 */
#include "core/json/parsed_json.h"

#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/json/simd_json_values.h"

#include <utility>
#include <variant>

namespace nelvo {

// The alternative held by the variant decides which lookup can succeed: element() gives nothing
// for a Json and built() gives nothing for a document, so at most one of them answers for a key.
struct ParsedJson::Tree {
    std::variant<simdjson::dom::document, Json> value;
    // Stays 0 for values handed to of(), which tells bytes() to estimate their size instead.
    std::size_t textBytes = 0;

    // The member's element, or nothing when the member is absent or the value was built already.
    std::optional<simdjson::dom::element> element(std::string_view key) const {
        const auto* document = std::get_if<simdjson::dom::document>(&value);
        if (document == nullptr) {
            return std::nullopt;
        }
        const simdjson::dom::element root = document->root();
        if (!root.is_object()) {
            return std::nullopt;
        }
        // A repeated member reads as its last value, as in the built value.
        std::optional<simdjson::dom::element> found;
        // value_unsafe() skips the error check, which is sound only because is_object() was tested
        // above.
        const simdjson::dom::object object = root.get_object().value_unsafe();
        for (const simdjson::dom::key_value_pair field : object) {
            // The loop must not stop at the first match: in {"a":1,"a":2} the lookup of a has to
            // reach the 2. Each lookup therefore walks all the top-level fields.
            if (field.key == key) {
                found = field.value;
            }
        }
        return found;
    }

    // The member when the value was built already.
    const Json* built(std::string_view key) const {
        const Json* json = std::get_if<Json>(&value);
        if (json == nullptr || !json->is_object()) {
            return nullptr;
        }
        // The pointer leads into the tree, so it is good only while the tree lives.
        const auto found = json->find(key);
        return found == json->end() ? nullptr : &*found;
    }
};

// Moving leaves the source without a tree, and the readers dereference tree_ unchecked, so a
// moved-from object may only be assigned to or destroyed.
ParsedJson::ParsedJson(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
ParsedJson::ParsedJson(ParsedJson&&) noexcept = default;
ParsedJson& ParsedJson::operator=(ParsedJson&&) noexcept = default;
// Defaulted here, where Tree is complete: unique_ptr cannot delete a type that the header only
// declares.
ParsedJson::~ParsedJson() = default;

std::optional<ParsedJson> ParsedJson::parse(std::string_view text) {
    // The mark is cut first, so that the parser's size and textBytes both count the text without
    // it.
    text = simd_json::withoutByteOrderMark(text);
    std::unique_ptr<simdjson::dom::parser> large;
    simdjson::dom::parser* parser = simd_json::parserFor(text.size(), large);
    if (parser == nullptr) {
        return std::nullopt;
    }
    auto tree = std::make_unique<Tree>();
    auto& document = tree->value.emplace<simdjson::dom::document>();
    // The last argument lets simdjson copy the text into a padded buffer, so the caller's view
    // needs no padding. The document owns what it parsed and can outlive both the text and the
    // parser.
    const auto parsed = parser->parse_into_document(document, text.data(), text.size(), true);
    if (parsed.error() == simdjson::SUCCESS) {
        tree->textBytes = text.size();
        return ParsedJson(std::move(tree));
    }
    // Only a number simdjson cannot represent earns a second read, which gives built values; any
    // other error means no answer.
    if (parsed.error() == simdjson::NUMBER_ERROR) {
        if (std::optional<Json> value = simd_json::readWithWideNumbers(text)) {
            ParsedJson wide = of(std::move(*value));
            // of() left this at 0; setting it makes bytes() report the text's length, as for any
            // other parsed answer.
            wide.tree_->textBytes = text.size();
            return wide;
        }
    }
    return std::nullopt;
}

ParsedJson ParsedJson::of(Json value) {
    auto tree = std::make_unique<Tree>();
    tree->value = std::move(value);
    return ParsedJson(std::move(tree));
}

bool ParsedJson::isObject() const {
    if (const Json* json = std::get_if<Json>(&tree_->value)) {
        return json->is_object();
    }
    return std::get<simdjson::dom::document>(tree_->value).root().is_object();
}

// Copies or builds the whole member on each call, so a long list is cheaper to walk with
// forEachItemOf().
Json ParsedJson::member(std::string_view key) const {
    if (const Json* json = tree_->built(key)) {
        return *json;
    }
    const std::optional<simdjson::dom::element> element = tree_->element(key);
    return element ? simd_json::toJson(*element) : Json(nullptr);
}

bool ParsedJson::containsMember(std::string_view key) const {
    return tree_->built(key) != nullptr || tree_->element(key).has_value();
}

std::string_view ParsedJson::memberKind(std::string_view key) const {
    if (const Json* json = tree_->built(key)) {
        return jsonKindName(*json);
    }
    const std::optional<simdjson::dom::element> element = tree_->element(key);
    if (!element) {
        return "nothing";
    }
    // These names have to agree with jsonKindName(), or the same answer would be described
    // differently depending on its form. The three simdjson number types share one name.
    switch (element->type()) {
        case simdjson::dom::element_type::ARRAY:
            return "array";
        case simdjson::dom::element_type::OBJECT:
            return "object";
        case simdjson::dom::element_type::INT64:
        case simdjson::dom::element_type::UINT64:
        case simdjson::dom::element_type::DOUBLE:
            return "number";
        case simdjson::dom::element_type::STRING:
            return "text";
        case simdjson::dom::element_type::BOOL:
            return "boolean";
        case simdjson::dom::element_type::NULL_VALUE:
            return "null";
    }
    return "nothing";
}

bool ParsedJson::memberIsArray(std::string_view key) const {
    if (const Json* json = tree_->built(key)) {
        return json->is_array();
    }
    const std::optional<simdjson::dom::element> element = tree_->element(key);
    return element && element->is_array();
}

std::size_t ParsedJson::memberSize(std::string_view key) const {
    if (const Json* json = tree_->built(key)) {
        return json->is_array() ? json->size() : 0;
    }
    const std::optional<simdjson::dom::element> element = tree_->element(key);
    if (!element || !element->is_array()) {
        return 0;
    }
    const simdjson::dom::array items = element->get_array().value_unsafe();
    // simdjson reads this count from the parsed array without walking it, and it stops growing at
    // 16,777,215.
    return items.size();
}

void ParsedJson::forEachItemOf(std::string_view key,
                               const std::function<void(const Json& item)>& visit) const {
    if (const Json* json = tree_->built(key)) {
        if (json->is_array()) {
            for (const Json& item : *json) {
                visit(item);
            }
        }
        return;
    }
    const std::optional<simdjson::dom::element> element = tree_->element(key);
    if (!element || !element->is_array()) {
        return;
    }
    const simdjson::dom::array items = element->get_array().value_unsafe();
    for (const simdjson::dom::element item : items) {
        // The built item is a temporary, so visit must copy what it wants to keep. An exception
        // from visit ends the walk with the later items unbuilt.
        visit(simd_json::toJson(item));
    }
}

std::size_t ParsedJson::bytes() const {
    // simdjson rejects empty input, so a parsed answer has a length above 0 and does not reach the
    // estimate.
    if (tree_->textBytes > 0) {
        return tree_->textBytes;
    }
    const Json* json = std::get_if<Json>(&tree_->value);
    return json != nullptr ? approximateJsonBytes(*json) : 0;
}

Json ParsedJson::toJson() const {
    if (const Json* json = std::get_if<Json>(&tree_->value)) {
        return *json;
    }
    return simd_json::toJson(std::get<simdjson::dom::document>(tree_->value).root());
}

}  // namespace nelvo
