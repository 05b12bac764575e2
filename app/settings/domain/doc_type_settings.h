#pragma once

#include "core/json/json.h"
#include "settings/domain/store_document_customization.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The number prefix of each document kind and, per store, how printed documents are branded.
// Immutable: every change gives a new value.
class DocTypeSettings {
public:
    // The defaults.
    DocTypeSettings();

    // The key under which a store's customization is kept: the store id trimmed; a missing or
    // blank id gives "__default__".
    static std::string storeKey(const std::optional<std::string>& storeId);

    // Seven kinds with their built-in prefixes ("invoice" -> "INV"), no store customizations.
    static const DocTypeSettings& defaults();
    // The built-in prefix of a kind, or nothing for a kind outside the built-in table.
    static std::optional<std::string> defaultPrefixFor(std::string_view kind);

    // The kind's prefix; a kind without one gives the kind upper-cased with "_" as "-"
    // ("credit_note" -> "CREDIT-NOTE").
    std::string prefixFor(std::string_view kind) const;
    // The store's customization, or the default one.
    StoreDocumentCustomization customizationForStore(const std::optional<std::string>& storeId) const;

    DocTypeSettings withPrefix(const std::string& kind, const std::string& prefix) const;
    // Sets the store's entry when the customization has explicit values, else removes it.
    DocTypeSettings withStoreCustomization(const std::optional<std::string>& storeId,
                                           const StoreDocumentCustomization& customization) const;

    const std::map<std::string, std::string>& prefixes() const { return prefixes_; }
    const std::map<std::string, StoreDocumentCustomization>& storeCustomizations() const {
        return storeCustomizations_;
    }

    // "prefixes" must be an object or none, and so must "store_customizations" (whose entries
    // that are not objects are skipped); anything else throws JsonDecodeError.
    static DocTypeSettings fromJson(const Json& json);
    Json toJson() const;

    std::string toString() const;
    bool operator==(const DocTypeSettings&) const = default;

private:
    DocTypeSettings(std::map<std::string, std::string> prefixes,
                    std::map<std::string, StoreDocumentCustomization> storeCustomizations)
        : prefixes_(std::move(prefixes)), storeCustomizations_(std::move(storeCustomizations)) {}

    std::map<std::string, std::string> prefixes_;
    std::map<std::string, StoreDocumentCustomization> storeCustomizations_;
};

}  // namespace nelvo
