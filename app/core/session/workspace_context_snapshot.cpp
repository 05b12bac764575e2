#include "core/session/workspace_context_snapshot.h"

#include "core/json/json_local_read.h"
#include "core/text/unicode_trim.h"
#include "core/value/debug_text.h"
#include "core/value/hash_combine.h"

namespace nelvo {

std::string WorkspaceContextSnapshot::resolvedName() const {
    if (displayName) {
        const std::string_view trimmed = trimUnicodeWhitespace(*displayName);
        if (!trimmed.empty()) {
            return std::string(trimmed);
        }
    }
    return name;
}

WorkspaceContextSnapshot WorkspaceContextSnapshot::fromJson(const Json& json) {
    using namespace json_local;
    requireObject(json);
    return WorkspaceContextSnapshot{
        .id = requiredText(json, "id"),
        .code = optionalText(json, "code"),
        .name = requiredText(json, "name"),
        .displayName = optionalText(json, "display_name"),
        .currencyCode = optionalText(json, "currency_code"),
        .timezone = optionalText(json, "timezone"),
        .receiptFooter = optionalText(json, "receipt_footer"),
        .branding = optionalValueMap(json, "branding"),
        .taxSettings = optionalValueMap(json, "tax_settings"),
        .metadata = optionalValueMap(json, "metadata"),
    };
}

Json WorkspaceContextSnapshot::toJson() const {
    using json_local::optionalTextJson;
    using json_local::optionalValueMapJson;
    Json json = Json::object();
    json["id"] = id;
    json["code"] = optionalTextJson(code);
    json["name"] = name;
    json["display_name"] = optionalTextJson(displayName);
    json["currency_code"] = optionalTextJson(currencyCode);
    json["timezone"] = optionalTextJson(timezone);
    json["receipt_footer"] = optionalTextJson(receiptFooter);
    json["branding"] = optionalValueMapJson(branding);
    json["tax_settings"] = optionalValueMapJson(taxSettings);
    json["metadata"] = optionalValueMapJson(metadata);
    return json;
}

std::string WorkspaceContextSnapshot::toString() const {
    return DebugText("WorkspaceContextSnapshot")
        .field("id", id)
        .field("code", code)
        .field("name", name)
        .field("displayName", displayName)
        .field("currencyCode", currencyCode)
        .field("timezone", timezone)
        .field("receiptFooter", receiptFooter)
        .field("branding", branding)
        .field("taxSettings", taxSettings)
        .field("metadata", metadata)
        .str();
}

std::size_t hashValue(const WorkspaceContextSnapshot& v) {
    return hashFields(v.id, v.code, v.name, v.displayName, v.currencyCode, v.timezone, v.receiptFooter,
                      v.branding, v.taxSettings, v.metadata);
}

}  // namespace nelvo
