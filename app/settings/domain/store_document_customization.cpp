/*
 * Checks, reads, writes and prints a store's branding by walking one table that ties each text
 * member to its JSON key. A new text therefore needs a row in that table, or these loops pass it
 * by. The two flags stand outside the table and are handled by name in each method.
 */
#include "settings/domain/store_document_customization.h"

#include "core/json/json_api_read.h"
#include "core/text/unicode_trim.h"
#include "core/value/debug_text.h"

#include <array>
#include <utility>

namespace nelvo {

namespace {

using TextField = std::optional<std::string> StoreDocumentCustomization::*;

// The text fields with their JSON keys, in the order they are written.
constexpr std::array<std::pair<const char*, TextField>, 11> kTextFields{{
    {"store_display_name", &StoreDocumentCustomization::storeDisplayName},
    {"logo_url", &StoreDocumentCustomization::logoUrl},
    {"header_tagline", &StoreDocumentCustomization::headerTagline},
    {"address", &StoreDocumentCustomization::address},
    {"phone", &StoreDocumentCustomization::phone},
    {"email", &StoreDocumentCustomization::email},
    {"website", &StoreDocumentCustomization::website},
    {"tax_identity_line", &StoreDocumentCustomization::taxIdentityLine},
    {"footer_text", &StoreDocumentCustomization::footerText},
    {"marketing_line", &StoreDocumentCustomization::marketingLine},
    {"support_line", &StoreDocumentCustomization::supportLine},
}};

// Text made of whitespace alone counts as blank, which matters for members set directly and not
// through fromJson.
bool isBlank(const std::optional<std::string>& text) {
    return !text || trimUnicodeWhitespace(*text).empty();
}

}  // namespace

// Both flags default to on, so only an off flag is a choice worth keeping.
// DocTypeSettings::withStoreCustomization uses this answer to keep or remove a store's entry.
bool StoreDocumentCustomization::hasExplicitValues() const {
    if (!useStoreBranding || !showPoweredBy) {
        return true;
    }
    for (const auto& [key, field] : kTextFields) {
        if (!isBlank(this->*field)) {
            return true;
        }
    }
    return false;
}

StoreDocumentCustomization StoreDocumentCustomization::fromJson(const Json& json) {
    StoreDocumentCustomization out;
    out.useStoreBranding = json_api::flagDefaultOn(json, "use_store_branding");
    out.showPoweredBy = json_api::flagDefaultOn(json, "show_powered_by");
    for (const auto& [key, field] : kTextFields) {
        const Json* member = presentJsonMember(json, key);
        out.*field = member ? json_api::trimmedText(*member) : std::nullopt;
    }
    return out;
}

Json StoreDocumentCustomization::toJson() const {
    Json json = Json::object();
    json["use_store_branding"] = useStoreBranding;
    json["show_powered_by"] = showPoweredBy;
    for (const auto& [key, field] : kTextFields) {
        // A blank text is left out, not written as null. Other texts are written untrimmed: " Shop
        // " keeps its spaces here and comes back from fromJson as "Shop", so a round trip can give
        // a value that compares unequal.
        if (!isBlank(this->*field)) {
            json[key] = *(this->*field);
        }
    }
    return json;
}

std::string StoreDocumentCustomization::toString() const {
    DebugText text("StoreDocumentCustomization");
    text.field("use_store_branding", useStoreBranding).field("show_powered_by", showPoweredBy);
    for (const auto& [key, field] : kTextFields) {
        // Passes on every text, blank ones included, unlike toJson.
        text.field(key, this->*field);
    }
    return text.str();
}

}  // namespace nelvo
