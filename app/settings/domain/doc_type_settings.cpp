/*
 * Keeps the number prefixes of document kinds and the per-store branding entries as two maps that
 * are read by lookup and changed by copying. Each with... call copies one map, edits the copy and
 * passes both maps to the private constructor, so a value already handed out does not change.
 * Reading stored JSON starts from the built-in prefixes and lays the stored ones over them. Store
 * ids pass through one key function on lookup and on change, while store keys read from JSON are
 * taken as they stand.
 */
#include "settings/domain/doc_type_settings.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/text/unicode_trim.h"

#include <QString>

#include <array>
#include <utility>

namespace nelvo {

namespace {

// "sale" and "receipt" share RCPT, so a kind cannot be told from its prefix alone.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kDefaultPrefixes{{
    {"sale", "RCPT"},
    {"invoice", "INV"},
    {"quotation", "QT"},
    {"proforma_invoice", "PF"},
    {"delivery_note", "DN"},
    {"receipt", "RCPT"},
    {"stock_transfer_note", "STN"},
}};

std::map<std::string, std::string> defaultPrefixMap() {
    std::map<std::string, std::string> prefixes;
    for (const auto& [kind, prefix] : kDefaultPrefixes) {
        prefixes.emplace(kind, prefix);
    }
    return prefixes;
}

}  // namespace

DocTypeSettings::DocTypeSettings() : prefixes_(defaultPrefixMap()) {}

// The view points into the caller's string, so the result is copied out of it: " s1 " gives "s1".
// An id that is literally "__default__" shares its entry with a missing id.
std::string DocTypeSettings::storeKey(const std::optional<std::string>& storeId) {
    const std::string_view trimmed = storeId ? trimUnicodeWhitespace(*storeId) : std::string_view{};
    return trimmed.empty() ? std::string("__default__") : std::string(trimmed);
}

const DocTypeSettings& DocTypeSettings::defaults() {
    static const DocTypeSettings value;
    return value;
}

// Reads the built-in table and not prefixes_, so a prefix set with withPrefix does not show here.
std::optional<std::string> DocTypeSettings::defaultPrefixFor(std::string_view kind) {
    for (const auto& [known, prefix] : kDefaultPrefixes) {
        if (known == kind) {
            return std::string(prefix);
        }
    }
    return std::nullopt;
}

std::string DocTypeSettings::prefixFor(std::string_view kind) const {
    // An entry whose prefix is empty still counts as found and is returned empty; the fallback is
    // only for a kind with no entry.
    if (const auto it = prefixes_.find(std::string(kind)); it != prefixes_.end()) {
        return it->second;
    }
    QString fallback = QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())).toUpper();
    fallback.replace(QLatin1Char('_'), QLatin1Char('-'));
    return fallback.toStdString();
}

StoreDocumentCustomization DocTypeSettings::customizationForStore(
    const std::optional<std::string>& storeId) const {
    if (const auto it = storeCustomizations_.find(storeKey(storeId)); it != storeCustomizations_.end()) {
        return it->second;
    }
    return StoreDocumentCustomization{};
}

DocTypeSettings DocTypeSettings::withPrefix(const std::string& kind, const std::string& prefix) const {
    auto prefixes = prefixes_;
    prefixes[kind] = prefix;
    return DocTypeSettings(std::move(prefixes), storeCustomizations_);
}

DocTypeSettings DocTypeSettings::withStoreCustomization(
    const std::optional<std::string>& storeId, const StoreDocumentCustomization& customization) const {
    auto customizations = storeCustomizations_;
    const std::string key = storeKey(storeId);
    // With both flags on and only blank texts the entry is dropped, and customizationForStore then
    // answers with the default value.
    if (customization.hasExplicitValues()) {
        customizations[key] = customization;
    } else {
        customizations.erase(key);
    }
    return DocTypeSettings(prefixes_, std::move(customizations));
}

DocTypeSettings DocTypeSettings::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw JsonDecodeError("", "must be an object, found " + std::string(jsonKindName(json)));
    }
    auto prefixes = defaultPrefixMap();
    if (const Json* stored = json_api::objectOrNone(json, "prefixes")) {
        // A stored {"invoice": "FAC"} replaces INV and leaves the other six built-in prefixes;
        // kinds outside the table are kept too.
        for (const auto& [kind, prefix] : stored->items()) {
            prefixes[kind] = json_api::textForm(prefix);
        }
    }
    std::map<std::string, StoreDocumentCustomization> customizations;
    if (const Json* stored = json_api::objectOrNone(json, "store_customizations")) {
        for (const auto& [key, value] : stored->items()) {
            if (value.is_object()) {
                customizations[key] = StoreDocumentCustomization::fromJson(value);
            }
        }
    }
    return DocTypeSettings(std::move(prefixes), std::move(customizations));
}

// Writes the built-in prefixes along with the changed ones. On reading they win over the table, so
// a later change to the table does not reach settings already stored.
Json DocTypeSettings::toJson() const {
    Json prefixes = Json::object();
    for (const auto& [kind, prefix] : prefixes_) {
        prefixes[kind] = prefix;
    }
    Json customizations = Json::object();
    for (const auto& [key, customization] : storeCustomizations_) {
        customizations[key] = customization.toJson();
    }
    return Json{{"prefixes", std::move(prefixes)}, {"store_customizations", std::move(customizations)}};
}

std::string DocTypeSettings::toString() const {
    return "DocTypeSettings(" + toJson().dump() + ")";
}

}  // namespace nelvo
