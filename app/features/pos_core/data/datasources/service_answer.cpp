/*
 * Checks the shape of a service answer before its "data" is used, and builds the path of a record.
 * List answers go through dataItems as a whole Json tree, or through hasDataItems followed by
 * dataItem for each item; both list checks raise the same error. The pointers and references
 * handed back point into the caller's answer, which must outlive them.
 */
#include "features/pos_core/data/datasources/service_answer.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/network/api_path.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace nelvo {

namespace {

std::invalid_argument notAList() {
    return std::invalid_argument("The service's \"data\" is not a list.");
}

}  // namespace

const Json* dataItems(const Json& answer) {
    if (!answer.is_object() || !answer.contains("data") || answer["data"].is_null()) {
        return nullptr;
    }
    const Json& data = answer["data"];
    if (!data.is_array()) {
        throw notAList();
    }
    // Every item is checked before the list is handed out, so a bad third item throws before the
    // caller has used the first.
    for (const Json& item : data) {
        dataItem(item);
    }
    return &data;
}

bool hasDataItems(const ParsedJson& answer) {
    if (!answer.hasMember("data")) {
        return false;
    }
    if (!answer.memberIsArray("data")) {
        throw notAList();
    }
    return true;
}

const Json& dataItem(const Json& item) {
    if (!item.is_object()) {
        throw std::invalid_argument("The service's \"data\" holds an item that is not an object.");
    }
    return item;
}

const Json& dataObject(const Json& answer) {
    const Json* data = findJsonMember(answer, "data");
    if (data == nullptr || !data->is_object()) {
        throw JsonDecodeError("data",
                              "must be an object, found " +
                                  std::string(data ? jsonKindName(*data) : std::string_view("nothing")));
    }
    return *data;
}

QString recordPath(const char16_t* base, const std::optional<std::string>& id) {
    const QString collection = QString::fromUtf16(base);
    return id ? apiPath(QString(collection + QStringLiteral("/{}")), {QString::fromStdString(*id)})
              : collection;
}

}  // namespace nelvo
