/*
 * Builds a numbering rule from two JSON shapes: fromApi takes the service's snake_case map,
 * fromJson the client's own camelCase map. Both start from a default-constructed rule and
 * overwrite its members through a reader that carries the model's name. The remaining methods hand
 * the whole object to the model_fields helpers and hold no keys themselves. A new member needs a
 * line in both readers, or it keeps its initial value after reading.
 */
#include "features/barcodes/domain/pos_barcode_generation_rule.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosBarcodeGenerationRule PosBarcodeGenerationRule::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosBarcodeGenerationRule rule;
    rule.id = r.text("id");
    rule.storeId = r.text("store_id");
    rule.code = r.text("code");
    rule.name = r.text("name");
    // The second argument is the fallback. The same values stand as member initialisers in the
    // header, so a changed default has to be changed in both places.
    rule.entityScope = r.text("entity_scope", "item");
    rule.barcodeType = r.text("barcode_type", "EAN13");
    rule.sourceType = r.text("source_type", "internal_generated");
    rule.purpose = r.text("purpose", "sale");
    rule.prefix = r.optionalText("prefix");
    rule.suffix = r.optionalText("suffix");
    rule.sequenceLength = r.wholeNumber("sequence_length", 8);
    // Start value and step use the 64-bit reader to match their std::int64_t members: a ten-digit
    // start such as 5000000000 wouldn't fit a 32-bit int, which ends at 2147483647.
    rule.startValue = r.wholeNumber64("start_value", 1);
    rule.step = r.wholeNumber64("step", 1);
    rule.paddingCharacter = r.text("padding_character", "0");
    rule.numericOnly = r.flagOn("numeric_only");
    rule.includeCheckDigit = r.flagOff("include_check_digit");
    rule.formatTemplate = r.optionalText("format_template");
    rule.gs1CompanyPrefix = r.optionalText("gs1_company_prefix");
    rule.isDefault = r.flagOff("is_default");
    rule.isActive = r.flagOn("is_active");
    rule.archivedAt = r.date("archived_at");
    rule.metadata = r.valueMap("metadata");
    return rule;
}

// Stricter than fromApi: the texts from id to purpose are required and have no fallback, so a
// missing entityScope isn't turned into "item" here. The numbering settings and flags after them
// still carry one, for instance 8 for sequenceLength.
PosBarcodeGenerationRule PosBarcodeGenerationRule::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosBarcodeGenerationRule rule;
    rule.id = r.requiredText("id");
    rule.storeId = r.requiredText("storeId");
    rule.code = r.requiredText("code");
    rule.name = r.requiredText("name");
    rule.entityScope = r.requiredText("entityScope");
    rule.barcodeType = r.requiredText("barcodeType");
    rule.sourceType = r.requiredText("sourceType");
    rule.purpose = r.requiredText("purpose");
    rule.prefix = r.optionalText("prefix");
    rule.suffix = r.optionalText("suffix");
    rule.sequenceLength = r.wholeNumber("sequenceLength", 8);
    rule.startValue = r.wholeNumber64("startValue", 1);
    rule.step = r.wholeNumber64("step", 1);
    rule.paddingCharacter = r.text("paddingCharacter", "0");
    rule.numericOnly = r.flag("numericOnly", true);
    rule.includeCheckDigit = r.flag("includeCheckDigit", false);
    rule.formatTemplate = r.optionalText("formatTemplate");
    rule.gs1CompanyPrefix = r.optionalText("gs1CompanyPrefix");
    rule.isDefault = r.flag("isDefault", false);
    rule.isActive = r.flag("isActive", true);
    rule.archivedAt = r.optionalDateTime("archivedAt");
    rule.metadata = r.valueMap("metadata");
    return rule;
}

Json PosBarcodeGenerationRule::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosBarcodeGenerationRule::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosBarcodeGenerationRule::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
