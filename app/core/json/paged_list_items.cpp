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

std::vector<Json> readListAnswer(const Json& answer, std::string path) {
    const Json* list = listAnswerItems(answer);
    if (list == nullptr) {
        const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
        throw JsonDecodeError("data", "must be a list, found " +
                                          std::string(data != nullptr ? jsonKindName(*data) : "nothing"));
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
            throw JsonDecodeError("data",
                                  "holds no object among its " + std::to_string(skipped) + " elements");
        }
    }
    return objects;
}

}  // namespace nelvo
