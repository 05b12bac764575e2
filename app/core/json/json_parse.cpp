#include "core/json/json_text.h"

#include <simdjson.h>

#include <algorithm>
#include <vector>

namespace nelvo {

namespace {

// Copying, comparing and printing a JSON value recurse once per level, so an answer nested tens of
// thousands of levels deep would overflow the stack long after it was parsed; real payloads stay
// below ten levels.
constexpr std::size_t kMaxJsonDepth = 512;

// A thread keeps its parser's buffers for texts up to this size (a service page is a few hundred
// kilobytes); a larger text gets a parser of its own that goes with it.
constexpr std::size_t kKeptParserCapacity = std::size_t(4) << 20;

// Brackets inside strings do not nest; anything malformed is left for the parser to refuse.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

bool hasRepeatedKey(simdjson::dom::object object, std::vector<std::string_view>& keys) {
    keys.clear();
    for (const simdjson::dom::key_value_pair field : object) {
        keys.push_back(field.key);
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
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
            thread_local std::vector<std::string_view> keys;
            if (object.size() > 1 && hasRepeatedKey(object, keys)) {
                // A repeated member keeps its first place and its last value.
                for (const simdjson::dom::key_value_pair field : object) {
                    out[std::string(field.key)] = toJson(field.value);
                }
                return out;
            }
            members.reserve(object.size());
            for (const simdjson::dom::key_value_pair field : object) {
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

std::optional<Json> parseWith(simdjson::dom::parser& parser, std::string_view text) {
    if (parser.max_depth() != kMaxJsonDepth || parser.capacity() < text.size()) {
        if (parser.allocate(std::max(text.size(), parser.capacity()), kMaxJsonDepth) != simdjson::SUCCESS) {
            return std::nullopt;
        }
    }
    const auto parsed = parser.parse(text.data(), text.size(), true);
    if (parsed.error() == simdjson::SUCCESS) {
        return toJson(parsed.value_unsafe());
    }
    if (parsed.error() == simdjson::NUMBER_ERROR) {
        // Whole numbers beyond 64 bits are valid JSON that the fast reader leaves out; they read
        // as doubles, as they always have.
        if (nestsDeeperThan(text, kMaxJsonDepth)) {
            return std::nullopt;
        }
        Json fallback = Json::parse(text.begin(), text.end(), nullptr, false);
        if (!fallback.is_discarded()) {
            return fallback;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Json> tryParseJson(std::string_view text) {
    // A leading byte-order mark is not part of the value.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (text.size() > kKeptParserCapacity) {
        simdjson::dom::parser parser;
        return parseWith(parser, text);
    }
    thread_local simdjson::dom::parser parser;
    return parseWith(parser, text);
}

}  // namespace nelvo
