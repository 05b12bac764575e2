/*
 * Copies simdjson's parsed elements into the Json tree: a byte-order mark can be cut off, a parser
 * is picked by text size, and toJson walks the elements recursively. The elements point into the
 * parser's buffers, so the parser has to live, and not parse again, until toJson has returned.
 * Text the fast parser refuses for its wide numbers can go through readWithWideNumbers, which
 * keeps the same depth limit.
 */
#include "core/json/simd_json_values.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace nelvo::simd_json {

namespace {

// Texts above 4 MiB get a parser of their own, so one huge text does not leave its buffers held by
// the thread.
constexpr std::size_t kKeptParserCapacity = std::size_t(4) << 20;

bool hasRepeatedKey(simdjson::dom::object object, std::vector<std::string_view>& keys) {
    keys.clear();
    for (const simdjson::dom::key_value_pair field : object) {
        keys.push_back(field.key);
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return text;
}

simdjson::dom::parser* parserFor(std::size_t size, std::unique_ptr<simdjson::dom::parser>& large) {
    thread_local simdjson::dom::parser kept;
    simdjson::dom::parser* parser = &kept;
    if (size > kKeptParserCapacity) {
        large = std::make_unique<simdjson::dom::parser>();
        parser = large.get();
    }
    // Asks for the larger of the two capacities, so a change of depth alone does not shrink the
    // buffers.
    if (parser->max_depth() != kMaxDepth || parser->capacity() < size) {
        if (parser->allocate(std::max(size, parser->capacity()), kMaxDepth) != simdjson::SUCCESS) {
            return nullptr;
        }
    }
    return parser;
}

std::optional<Json> readWithWideNumbers(std::string_view text) {
    if (jsonNestsDeeperThan(text, kMaxDepth)) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

Json toJson(simdjson::dom::element element) {
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
        case Type::ARRAY: {
            Json out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            const simdjson::dom::array array = element.get_array().value_unsafe();
            items.reserve(array.size());
            for (const simdjson::dom::element item : array) {
                items.push_back(toJson(item));
            }
            return out;
        }
        case Type::OBJECT: {
            Json out = Json::object();
            auto& members = out.get_ref<Json::object_t&>();
            const simdjson::dom::object object = element.get_object().value_unsafe();
            // Shared by all nesting levels, which works because hasRepeatedKey is done with the
            // list before toJson recurses and fills it again.
            thread_local std::vector<std::string_view> keys;
            if (object.size() > 1 && hasRepeatedKey(object, keys)) {
                // Assigning by key overwrites in place: {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
                for (const simdjson::dom::key_value_pair field : object) {
                    out[std::string(field.key)] = toJson(field.value);
                }
                return out;
            }
            members.reserve(object.size());
            for (const simdjson::dom::key_value_pair field : object) {
                // Appends straight to the underlying vector, skipping the ordered map's search for
                // an existing key; this is sound only because repeated keys were ruled out above.
                members.Container::emplace_back(std::string(field.key), toJson(field.value));
            }
            return out;
        }
        case Type::INT64: {
            // Whole numbers that are not negative read as unsigned, the type the rest of the code
            // base has always been handed for them.
            const std::int64_t value = element.get_int64().value_unsafe();
            return value >= 0 ? Json(std::uint64_t(value)) : Json(value);
        }
        // simdjson uses this type only for values above 9223372036854775807.
        case Type::UINT64:
            return Json(element.get_uint64().value_unsafe());
        case Type::DOUBLE:
            return Json(element.get_double().value_unsafe());
        case Type::STRING:
            return Json(std::string(element.get_string().value_unsafe()));
        case Type::BOOL:
            return Json(element.get_bool().value_unsafe());
        case Type::NULL_VALUE:
            break;
    }
    return Json(nullptr);
}

}  // namespace nelvo::simd_json
