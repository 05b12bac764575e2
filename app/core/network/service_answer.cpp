/*
 * Checks the shape of an answer before its "data" is used, for built and unbuilt JSON alike, and
 * forms the paths that records are written to.
 */
#include "core/network/service_answer.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/parsed_json.h"
#include "core/network/api_path.h"

#include <string>
#include <string_view>

namespace nelvo {

// Returns a reference to the member, not a copy, so the answer must outlive its use.
const Json& dataObject(const Json& answer) {
    const Json* data = findJsonMember(answer, "data");
    if (data == nullptr || !data->is_object()) {
        throw JsonDecodeError("data",
                              "must be an object, found " +
                                  std::string(data ? jsonKindName(*data) : std::string_view("nothing")));
    }
    return *data;
}

Json dataObject(const ParsedJson& answer) {
    // The kind is checked first, so "data" is built only when it is an object.
    const std::string_view kind = answer.memberKind("data");
    if (kind != "object") {
        throw JsonDecodeError("data", "must be an object, found " + std::string(kind));
    }
    return answer.member("data");
}

QString recordPath(const char16_t* base, const std::optional<std::string>& id) {
    const QString collection = QString::fromUtf16(base);
    return id ? apiPath(QString(collection + QStringLiteral("/{}")), {QString::fromStdString(*id)})
              : collection;
}

}  // namespace nelvo
