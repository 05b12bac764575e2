#include "core/session/tenant_context_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

TenantContextSnapshot TenantContextSnapshot::fromJson(const Json& json) {
    using namespace json_local;
    requireObject(json);
    return TenantContextSnapshot{
        .id = requiredText(json, "id"),
        .code = requiredText(json, "code"),
        .name = requiredText(json, "name"),
        .locale = optionalText(json, "locale"),
        .currency = optionalText(json, "currency"),
        .timezone = optionalText(json, "timezone"),
    };
}

Json TenantContextSnapshot::toJson() const {
    using json_local::optionalTextJson;
    Json json = Json::object();
    json["id"] = id;
    json["code"] = code;
    json["name"] = name;
    json["locale"] = optionalTextJson(locale);
    json["currency"] = optionalTextJson(currency);
    json["timezone"] = optionalTextJson(timezone);
    return json;
}

std::string TenantContextSnapshot::toString() const {
    return DebugText("TenantContextSnapshot")
        .field("id", id)
        .field("code", code)
        .field("name", name)
        .field("locale", locale)
        .field("currency", currency)
        .field("timezone", timezone)
        .str();
}

std::size_t hashValue(const TenantContextSnapshot& v) {
    return hashFields(v.id, v.code, v.name, v.locale, v.currency, v.timezone);
}

}  // namespace nelvo
