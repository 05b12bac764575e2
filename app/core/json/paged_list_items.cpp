#include "core/json/paged_list_items.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

std::size_t approximateJsonBytes(const Json& value) {
    // A value is 16 bytes; a member adds its key and the node that holds it; a text that does not
    // fit in its string's own buffer takes a block of its own.
    constexpr std::size_t kValue = sizeof(Json);
    constexpr std::size_t kShortText = 15;
    const auto textBytes = [](const std::string& text) {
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

const Json* listAnswerItems(const Json& answer) {
    const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
    if (data != nullptr && data->is_array()) {
        return data;
    }
    const Json* inner = data != nullptr && data->is_object() ? findJsonMember(*data, "data") : nullptr;
    return inner != nullptr && inner->is_array() ? inner : nullptr;
}

namespace {

std::vector<Json> listObjects(const Json* list, const Json& answer, std::string_view key,
                              const std::string& path) {
    if (list == nullptr) {
        const Json* member = answer.is_object() ? findJsonMember(answer, key) : nullptr;
        throw JsonDecodeError(
            std::string(key),
            "must be a list, found " + std::string(member != nullptr ? jsonKindName(*member) : "nothing"));
    }
    std::vector<Json> objects;
    objects.reserve(list->size());
    for (const Json& item : *list) {
        if (item.is_object()) {
            objects.push_back(item);
        }
    }
    const std::size_t skipped = list->size() - objects.size();
    if (skipped > 0) {
        NelvoLogger("PagedList").warning("list.elements_skipped", Json{{"path", path}, {"skipped", skipped}});
        if (objects.empty()) {
            throw JsonDecodeError(std::string(key),
                                  "holds no object among its " + std::to_string(skipped) + " elements");
        }
    }
    return objects;
}

}  // namespace

std::vector<Json> readListAnswer(const Json& answer, std::string path) {
    return listObjects(listAnswerItems(answer), answer, "data", path);
}

std::vector<Json> readListMember(const Json& answer, std::string_view key, std::string path) {
    const Json* list = answer.is_object() ? findJsonMember(answer, key) : nullptr;
    return listObjects(list != nullptr && list->is_array() ? list : nullptr, answer, key, path);
}

}  // namespace nelvo
