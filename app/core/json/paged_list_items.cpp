/*
 * Takes the objects out of a list answer, either from a built Json value or from a ParsedJson
 * whose items are visited one at a time. Both routes end alike: no list throws, elements of other
 * kinds are dropped and counted in one warning, and a list with elements but no object among them
 * throws after that warning. An empty list is a valid answer and gives no records. The size
 * estimate stands apart from this and serves callers that limit what they keep in memory.
 */
#include "core/json/paged_list_items.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

// Adds up the tree by recursion. With a 16-byte Json and a 32-byte std::string, {"id": 7} counts
// 16 + 64 for the object, 32 for the key and 16 for the number, 128 in all.
std::size_t approximateJsonBytes(const Json& value) {
    // A value is 16 bytes; a member adds its key and the node that holds it; a text that does not
    // fit in its string's own buffer takes a block of its own.
    constexpr std::size_t kValue = sizeof(Json);
    constexpr std::size_t kShortText = 15;
    const auto textBytes = [](const std::string& text) {
        // The extra byte is the terminating zero: a text of 15 characters adds nothing to the
        // string object, one of 20 adds 21.
        return sizeof(std::string) + (text.size() > kShortText ? text.size() + 1 : 0);
    };
    switch (value.type()) {
        case Json::value_t::object: {
            std::size_t bytes = kValue + 64;
            for (const auto& [key, member] : value.items()) {
                bytes += textBytes(key) + approximateJsonBytes(member);
            }
            return bytes;
        }
        case Json::value_t::array: {
            std::size_t bytes = kValue + 32;
            for (const Json& element : value) {
                bytes += approximateJsonBytes(element);
            }
            return bytes;
        }
        case Json::value_t::string:
            return kValue + textBytes(value.get_ref<const std::string&>());
        case Json::value_t::binary:
            return kValue + 32 + value.get_binary().size();
        default:
            return kValue;
    }
}

// Looks one level down and no further: {"data": {"data": [...]}} gives the inner list. The result
// is a pointer and not a copy, so it is good only while the answer lives.
const Json* listAnswerItems(const Json& answer) {
    const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
    if (data != nullptr && data->is_array()) {
        return data;
    }
    const Json* inner = data != nullptr && data->is_object() ? findJsonMember(*data, "data") : nullptr;
    return inner != nullptr && inner->is_array() ? inner : nullptr;
}

namespace {

[[noreturn]] void throwNotAList(std::string_view key, std::string_view found) {
    throw JsonDecodeError(std::string(key), "must be a list, found " + std::string(found));
}

void logSkipped(const std::string& path, std::size_t skipped) {
    NelvoLogger("PagedList").warning("list.elements_skipped", Json{{"path", path}, {"skipped", skipped}});
}

[[noreturn]] void throwNoObject(std::string_view key, std::size_t skipped) {
    throw JsonDecodeError(std::string(key),
                          "holds no object among its " + std::to_string(skipped) + " elements");
}

std::vector<Json> listObjects(const Json* list, const Json& answer, std::string_view key,
                              const std::string& path) {
    // A null list means the caller found none. The answer and key are then used only to say what
    // stood in its place, with "nothing" for an absent member.
    if (list == nullptr) {
        const Json* member = answer.is_object() ? findJsonMember(answer, key) : nullptr;
        throwNotAList(key, member != nullptr ? jsonKindName(*member) : "nothing");
    }
    std::vector<Json> objects;
    objects.reserve(list->size());
    for (const Json& item : *list) {
        if (item.is_object()) {
            objects.push_back(item);
        }
    }
    const std::size_t skipped = list->size() - objects.size();
    // Logs before it throws, so the count reaches the log even when the read fails. [1, 2] logs 2
    // and throws; [] has skipped nothing and returns empty.
    if (skipped > 0) {
        logSkipped(path, skipped);
        if (objects.empty()) {
            throwNoObject(key, skipped);
        }
    }
    return objects;
}

}  // namespace

std::vector<Json> readListAnswer(const Json& answer, std::string path) {
    return listObjects(listAnswerItems(answer), answer, "data", path);
}

void forEachListAnswerObject(const ParsedJson& answer, const std::string& path,
                             const std::function<void(const Json& item, std::size_t index)>& visit) {
    const std::string_view kind = answer.memberKind("data");
    if (kind == "object") {
        // A paged "data" object holding the list: a page's worth, built whole.
        const Json built{{"data", answer.member("data")}};
        // The member is wrapped under "data" again so that the built route applies its own rules
        // to it, including the search for the inner list and the warning.
        const std::vector<Json> objects = readListAnswer(built, path);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            visit(objects[i], i);
        }
        return;
    }
    if (kind != "array") {
        throwNotAList("data", kind);
    }
    std::size_t objects = 0;
    std::size_t skipped = 0;
    answer.forEachItemOf("data", [&](const Json& item) {
        if (item.is_object()) {
            // The index counts objects and not raw positions: in [{...}, 3, {...}] the two objects
            // are visited as 0 and 1.
            visit(item, objects++);
        } else {
            ++skipped;
        }
    });
    if (skipped > 0) {
        logSkipped(path, skipped);
        if (objects == 0) {
            throwNoObject("data", skipped);
        }
    }
}

std::vector<Json> readListAnswer(const ParsedJson& answer, std::string path) {
    std::vector<Json> objects;
    // The size is only a reservation; elements that are not objects leave the result shorter.
    objects.reserve(answer.memberSize("data"));
    forEachListAnswerObject(answer, path, [&](const Json& item, std::size_t) { objects.push_back(item); });
    return objects;
}

// Does not search inside an object as readListAnswer does. A member that is not a list is passed
// on as nullptr, so that listObjects throws and names the kind it found.
std::vector<Json> readListMember(const Json& answer, std::string_view key, std::string path) {
    const Json* list = answer.is_object() ? findJsonMember(answer, key) : nullptr;
    return listObjects(list != nullptr && list->is_array() ? list : nullptr, answer, key, path);
}

}  // namespace nelvo
