#include "core/json/paged_list_items.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"

#include <stdexcept>

namespace nelvo {

PagedListItems::PagedListItems(std::string path, std::size_t maxRecords)
    : path_(std::move(path)), maxRecords_(maxRecords) {}

void PagedListItems::addPage(const Json* list, const Json* found) {
    if (list == nullptr || !list->is_array()) {
        const Json* shown = list != nullptr ? list : found;
        throw JsonDecodeError("data", "must be a list, found " +
                                          std::string(shown != nullptr ? jsonKindName(*shown) : "nothing"));
    }
    if (items_.size() + list->size() > maxRecords_) {
        throw std::runtime_error("The service's list " + path_ + " holds more than " +
                                 std::to_string(maxRecords_) + " records.");
    }
    items_.reserve(items_.size() + list->size());
    for (const Json& item : *list) {
        if (item.is_object()) {
            items_.push_back(item);
        } else {
            ++skipped_;
        }
    }
}

void PagedListItems::checkAdvances(std::int64_t current) {
    if (lastPage_ && current <= *lastPage_) {
        throw std::runtime_error("The service answered " + path_ + " with page " + std::to_string(current) +
                                 " after page " + std::to_string(*lastPage_) + ".");
    }
    lastPage_ = current;
}

std::vector<Json> PagedListItems::take() {
    if (skipped_ > 0) {
        NelvoLogger("PagedListItems")
            .warning("list.elements_skipped", Json{{"path", path_}, {"skipped", skipped_}});
        if (items_.empty()) {
            throw JsonDecodeError("data",
                                  "holds no object among its " + std::to_string(skipped_) + " elements");
        }
    }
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
