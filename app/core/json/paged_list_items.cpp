#include "core/json/paged_list_items.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"
#include "core/value/append_moved.h"

#include <stdexcept>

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

PagedListReader::PagedListReader(std::string path, PagedListBounds bounds)
    : path_(std::move(path)), bounds_(bounds) {}

std::vector<Json> PagedListReader::readPage(const Json* list, const Json* found) {
    if (list == nullptr || !list->is_array()) {
        const Json* shown = list != nullptr ? list : found;
        throw JsonDecodeError("data", "must be a list, found " +
                                          std::string(shown != nullptr ? jsonKindName(*shown) : "nothing"));
    }
    if (records_ + skipped_ + list->size() > bounds_.records) {
        throw std::runtime_error("The service's list " + path_ + " holds more than " +
                                 std::to_string(bounds_.records) + " records.");
    }
    std::vector<Json> objects;
    objects.reserve(list->size());
    for (const Json& item : *list) {
        if (!item.is_object()) {
            ++skipped_;
            continue;
        }
        bytes_ += approximateJsonBytes(item);
        requireWithinByteBound(path_, bytes_, bounds_.bytes);
        objects.push_back(item);
    }
    records_ += objects.size();
    return objects;
}

void PagedListReader::checkAdvances(std::int64_t current) {
    if (lastPage_ && current <= *lastPage_) {
        throw std::runtime_error("The service answered " + path_ + " with page " + std::to_string(current) +
                                 " after page " + std::to_string(*lastPage_) + ".");
    }
    lastPage_ = current;
}

void requireRecordsBeforeMorePages(const std::string& path, std::size_t recordsOnPage) {
    if (recordsOnPage == 0) {
        throw std::runtime_error("The service named further pages of " + path + " after a page of nothing.");
    }
}

void requireWithinByteBound(const std::string& path, std::size_t bytes, std::size_t bound) {
    if (bytes > bound) {
        throw std::runtime_error("The service's list " + path + " holds more than " +
                                 std::to_string(bound >> 20) + " MB.");
    }
}

void PagedListReader::checkMoreToCome(std::size_t recordsOnPage) const {
    requireRecordsBeforeMorePages(path_, recordsOnPage);
}

void PagedListReader::finish() const {
    if (skipped_ == 0) {
        return;
    }
    NelvoLogger("PagedListItems")
        .warning("list.elements_skipped", Json{{"path", path_}, {"skipped", skipped_}});
    if (records_ == 0) {
        throw JsonDecodeError("data", "holds no object among its " + std::to_string(skipped_) + " elements");
    }
}

PagedListItems::PagedListItems(std::string path, PagedListBounds bounds) : reader_(std::move(path), bounds) {}

void PagedListItems::addPage(const Json* list, const Json* found) {
    std::vector<Json> objects = reader_.readPage(list, found);
    lastPageRecords_ = objects.size();
    appendMoved(items_, std::move(objects));
}

std::vector<Json> PagedListItems::take() {
    reader_.finish();
    return std::move(items_);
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
    PagedListItems items(std::move(path));
    items.addPage(listAnswerItems(answer), answer.is_object() ? findJsonMember(answer, "data") : nullptr);
    return items.take();
}

}  // namespace nelvo
