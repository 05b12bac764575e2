/*
 * Holds one numbering rule as a plain value that can be copied, compared and hashed. Rules come in
 * through fromApi or fromJson, and the barcode forms use them as a source of choices and starting
 * values. visitFields pairs each member with its camelCase name, which is the same key fromJson
 * reads.
 */
#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A store's settings for numbering new barcodes; the client keeps, shows and edits them and the
// service makes the codes.
struct PosBarcodeGenerationRule {
    static constexpr std::string_view kModelName = "PosBarcodeGenerationRule";

    std::string id{};
    std::string storeId{};
    std::string code{};
    std::string name{};
    std::string entityScope = "item";
    // A rule without a barcode type counts as EAN13, while a fresh BarcodeRuleForm starts on
    // Code128, so the two defaults aren't interchangeable.
    std::string barcodeType = "EAN13";
    std::string sourceType = "internal_generated";
    std::string purpose = "sale";
    // No prefix and an empty prefix are different values: the defaulted operator== tells
    // std::nullopt from an empty string.
    std::optional<std::string> prefix{};
    std::optional<std::string> suffix{};
    int sequenceLength = 8;
    std::int64_t startValue = 1;
    std::int64_t step = 1;
    std::string paddingCharacter = "0";
    bool numericOnly = true;
    bool includeCheckDigit = false;
    std::optional<std::string> formatTemplate{};
    std::optional<std::string> gs1CompanyPrefix{};
    bool isDefault = false;
    bool isActive = true;
    std::optional<DateTime> archivedAt{};
    JsonObject metadata{};

    static PosBarcodeGenerationRule fromApi(const Json& json);
    static PosBarcodeGenerationRule fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    // Compares all members, metadata and archivedAt included, so two copies of a rule with the
    // same id are unequal once a single setting differs.
    bool operator==(const PosBarcodeGenerationRule&) const = default;

    // Renaming a key here without the matching key in fromJson would separate the two spellings of
    // that field.
    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("code", code);
        visit("name", name);
        visit("entityScope", entityScope);
        visit("barcodeType", barcodeType);
        visit("sourceType", sourceType);
        visit("purpose", purpose);
        visit("prefix", prefix);
        visit("suffix", suffix);
        visit("sequenceLength", sequenceLength);
        visit("startValue", startValue);
        visit("step", step);
        visit("paddingCharacter", paddingCharacter);
        visit("numericOnly", numericOnly);
        visit("includeCheckDigit", includeCheckDigit);
        visit("formatTemplate", formatTemplate);
        visit("gs1CompanyPrefix", gs1CompanyPrefix);
        visit("isDefault", isDefault);
        visit("isActive", isActive);
        visit("archivedAt", archivedAt);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosBarcodeGenerationRule)
