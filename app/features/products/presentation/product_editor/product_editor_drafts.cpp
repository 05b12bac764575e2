/*
 * Converts a product's units, variants, modifier groups and important dates into drafts the editor
 * can change, and back into JSON entries or models. Numbers typed by the user stay text in a draft
 * and are parsed only when the payload is built, so half-typed input is never lost while editing.
 * Names travel with a LocalizedTextDraft, which takes the plain name as its fallback in both
 * directions. A conversion back that returns nothing means the row is incomplete, and the caller
 * has to leave it out.
 */
#include "features/products/presentation/product_editor/product_editor_drafts.h"

#include "core/text/unicode_trim.h"
#include "features/products/domain/product_editor_text.h"

#include <algorithm>

namespace nelvo::product_editor {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 can be where char is signed.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeWhitespace(text));
}

// Gives an explicit JSON null in place of an empty string, so the key stays in the payload.
Json textOrNull(std::string_view text) {
    const std::optional<std::string> value = trimOrNull(text);
    return value ? Json(*value) : Json(nullptr);
}

// The key is left out altogether when there is no metadata.
void addMetadataWhenPresent(Json& entry, const JsonObject& metadata) {
    if (!metadata.empty()) {
        entry["metadata"] = metadata.json();
    }
}

constexpr std::array<const char*, 9> kUnitTypes{"piece", "quantity", "box", "carton", "kg",
                                                "g",     "liter",    "ml",  "meter"};

}  // namespace

// Reads the stored translations into one slot per content language. Keys match regardless of ASCII
// case, and languages outside kContentLanguages are dropped. For example, "EN" with " Tea " and
// the fallback "Chai" gives "Tea" for English.
LocalizedTextDraft LocalizedTextDraft::fromMap(const TextMap& values, std::string_view fallback) {
    LocalizedTextDraft draft;
    bool hasEnglish = false;
    for (const auto& [key, value] : values) {
        const std::string language = lowerAscii(key);
        const std::string text = trimmed(value);
        // Skipping blank texts before the English check lets the fallback fill in for an English
        // entry that is only spaces.
        if (text.empty()) {
            continue;
        }
        for (std::size_t i = 0; i < kContentLanguages.size(); ++i) {
            if (kContentLanguages[i] == language) {
                draft.texts[i] = text;
            }
        }
        hasEnglish = hasEnglish || language == "en";
    }
    const std::string main = trimmed(fallback);
    if (!main.empty() && !hasEnglish) {
        // Slot 0 is treated as the English one, so the order of kContentLanguages matters here.
        draft.texts[0] = main;
    }
    return draft;
}

// Writes only the languages that have text, trimmed. The fallback goes under "en" when English is
// blank, so a non-blank fallback guarantees an English entry.
Json LocalizedTextDraft::toMap(std::string_view fallback) const {
    Json map = Json::object();
    for (std::size_t i = 0; i < kContentLanguages.size(); ++i) {
        const std::string text = trimmed(texts[i]);
        if (!text.empty()) {
            map[std::string(kContentLanguages[i])] = text;
        }
    }
    const std::string main = trimmed(fallback);
    if (!main.empty() && !map.contains("en")) {
        map["en"] = main;
    }
    return map;
}

// Returns a reference into this draft, so writing through it edits the draft and it must not
// outlive it. An unknown language gets slot 0 and not an error, and here the match is
// case-sensitive.
std::string& LocalizedTextDraft::text(std::string_view language) {
    for (std::size_t i = 0; i < kContentLanguages.size(); ++i) {
        if (kContentLanguages[i] == language) {
            return texts[i];
        }
    }
    return texts[0];
}

// The starting unit: it is both the base and the sale unit, and its name also fills the English
// text through the fallback.
UnitDraft UnitDraft::primary() {
    UnitDraft unit;
    unit.code = "piece";
    unit.name = "Piece";
    unit.localizedName = LocalizedTextDraft::fromMap({}, unit.name);
    unit.unitType = "piece";
    unit.isBaseUnit = true;
    unit.isSaleUnit = true;
    return unit;
}

// Factor and precision become text for the input fields; metadata is carried along unchanged so
// that toPayload can send it back.
UnitDraft UnitDraft::fromUnit(const PosUnit& source) {
    UnitDraft unit;
    unit.code = source.code;
    unit.name = source.name;
    unit.localizedName = LocalizedTextDraft::fromMap(source.localizedName, source.name);
    unit.factor = numText(source.conversionFactor);
    unit.precision = std::to_string(source.precision);
    unit.metadata = source.metadata;
    unit.unitType = source.unitType;
    unit.isBaseUnit = source.isBaseUnit;
    unit.isSaleUnit = source.isSaleUnit;
    unit.isPurchaseUnit = source.isPurchaseUnit;
    return unit;
}

// Always yields an entry, unlike the variant and modifier drafts, which drop out on a blank name.
Json UnitDraft::toPayload() const {
    const std::string trimmedName = trimmed(name);
    Json entry = Json::object();
    entry["code"] = trimmed(code);
    entry["name"] = trimmedName;
    entry["localized_name"] = localizedName.toMap(trimmedName);
    entry["unit_type"] = unitType;
    // Text that does not parse falls back to a neutral value: a factor of 1 and, below, a
    // precision of 0.
    entry["conversion_factor"] = parsePlainDecimal(factor).value_or(1.0);
    entry["precision"] = parseWholeNumber(precision).value_or(0);
    entry["is_base_unit"] = isBaseUnit;
    entry["is_sale_unit"] = isSaleUnit;
    entry["is_purchase_unit"] = isPurchaseUnit;
    addMetadataWhenPresent(entry, metadata);
    return entry;
}

// A missing type, or one with no text after trimming, counts as "piece".
std::string UnitDraft::normalizeUnitType(const std::optional<std::string>& type) {
    return type ? trimOrNull(*type).value_or("piece") : std::string("piece");
}

// The current type leads the list and is not repeated, so a type outside kUnitTypes stays
// selectable: "kg" gives nine options with "kg" first, "dozen" gives ten.
std::vector<std::string> UnitDraft::unitTypeOptionsFor(const std::string& current) {
    std::vector<std::string> options{normalizeUnitType(current)};
    for (const char* type : kUnitTypes) {
        if (std::find(options.begin(), options.end(), type) == options.end()) {
            options.emplace_back(type);
        }
    }
    return options;
}

// `id` and `variantKey` are kept so that the payload can name the same variant again; a missing
// SKU or barcode becomes empty text.
VariantDraft VariantDraft::fromVariant(const PosVariant& source) {
    VariantDraft variant;
    variant.isDefault = source.isDefault;
    variant.id = source.id;
    variant.variantKey = source.variantKey;
    variant.name = source.name;
    variant.localizedName = LocalizedTextDraft::fromMap(source.localizedName, source.name);
    variant.sku = source.sku.value_or("");
    variant.barcode = source.barcode.value_or("");
    variant.priceAdjustment = moneyTextFromMinor(source.priceAdjustmentMinor);
    variant.stockOnHand = numText(source.stockOnHand);
    variant.metadata = source.metadata;
    variant.trackInventory = source.trackInventory;
    variant.isActive = source.isActive;
    return variant;
}

std::optional<Json> VariantDraft::toPayload(bool productTracksInventory) const {
    const std::string trimmedName = trimmed(name);
    // A variant without a name is treated as an unfinished row, whatever its other fields hold.
    if (trimmedName.empty()) {
        return std::nullopt;
    }
    Json entry = Json::object();
    // The identifiers are omitted when missing or empty, while SKU and barcode below are sent as
    // null.
    if (id && !id->empty()) {
        entry["id"] = *id;
    }
    if (variantKey && !variantKey->empty()) {
        entry["variant_key"] = *variantKey;
    }
    entry["name"] = trimmedName;
    entry["localized_name"] = localizedName.toMap(trimmedName);
    entry["sku"] = textOrNull(sku);
    entry["barcode"] = textOrNull(barcode);
    entry["price_adjustment"] = doubleValue(priceAdjustment);
    entry["stock_on_hand"] = doubleValue(stockOnHand);
    // Tracking on the product overrides the variant's own flag; the draft itself is not changed,
    // so its setting remains if the product's tracking is turned off again.
    entry["track_inventory"] = trackInventory || productTracksInventory;
    entry["is_default"] = isDefault;
    entry["is_active"] = isActive;
    addMetadataWhenPresent(entry, metadata);
    return entry;
}

ModifierOptionDraft ModifierOptionDraft::fromOption(const PosModifierOption& source) {
    ModifierOptionDraft option;
    option.name = source.name;
    option.localizedName = LocalizedTextDraft::fromMap(source.localizedName, source.name);
    option.priceAdjustment = moneyTextFromMinor(source.priceAdjustmentMinor);
    option.affectsInventory = source.affectsInventory;
    option.isDefault = source.isDefault;
    option.isActive = source.isActive;
    return option;
}

// Nothing for a blank name; the group then skips this option and keeps the rest.
std::optional<Json> ModifierOptionDraft::toPayload() const {
    const std::string trimmedName = trimmed(name);
    if (trimmedName.empty()) {
        return std::nullopt;
    }
    Json entry = Json::object();
    entry["name"] = trimmedName;
    entry["localized_name"] = localizedName.toMap(trimmedName);
    entry["price_adjustment"] = doubleValue(priceAdjustment);
    entry["affects_inventory"] = affectsInventory;
    entry["is_default"] = isDefault;
    entry["is_active"] = isActive;
    return entry;
}

ModifierGroupDraft ModifierGroupDraft::fromGroup(const PosModifierGroup& source) {
    ModifierGroupDraft group;
    group.name = source.name;
    group.localizedName = LocalizedTextDraft::fromMap(source.localizedName, source.name);
    group.minSelect = std::to_string(source.minSelect);
    // No upper limit is shown as an empty field, which keeps it apart from a typed number.
    group.maxSelect = source.maxSelect ? std::to_string(*source.maxSelect) : std::string();
    group.isRequired = source.isRequired;
    group.allowsQuantity = source.allowsQuantity;
    for (const PosModifierOption& option : source.options) {
        // Options are held by shared_ptr, so a copy of the group points at the same option drafts
        // and an edit through one shows in the other.
        group.options.push_back(
            std::make_shared<ModifierOptionDraft>(ModifierOptionDraft::fromOption(option)));
    }
    return group;
}

// A group needs a name and at least one named option; otherwise the whole group is left out.
std::optional<Json> ModifierGroupDraft::toPayload() const {
    const std::string trimmedName = trimmed(name);
    if (trimmedName.empty()) {
        return std::nullopt;
    }
    Json optionList = Json::array();
    for (const auto& option : options) {
        if (std::optional<Json> entry = option->toPayload()) {
            optionList.push_back(std::move(*entry));
        }
    }
    if (optionList.empty()) {
        return std::nullopt;
    }
    int minimum = parseWholeNumber(minSelect).value_or(0);
    // A required group must ask for at least one choice, even if the field was set back to 0 after
    // setRequired ran.
    if (isRequired && minimum == 0) {
        minimum = 1;
    }
    const std::optional<int> maximum = parseWholeNumber(maxSelect);
    Json entry = Json::object();
    entry["name"] = trimmedName;
    entry["localized_name"] = localizedName.toMap(trimmedName);
    entry["is_required"] = isRequired;
    entry["min_select"] = minimum;
    // The maximum is raised to the minimum if it is lower: 3 and 2 are sent as 3 and 3. A value
    // below 1, or text that is no whole number, means no limit and is sent as null.
    entry["max_select"] = maximum && *maximum >= 1 ? Json(std::max(*maximum, minimum)) : Json(nullptr);
    entry["allows_quantity"] = allowsQuantity;
    entry["options"] = std::move(optionList);
    return entry;
}

// Shows in the field the minimum that toPayload would enforce anyway. A minimum already above 0 is
// kept, and turning the flag off leaves the number as it is.
void ModifierGroupDraft::setRequired(bool required) {
    isRequired = required;
    if (required && parseWholeNumber(minSelect).value_or(0) == 0) {
        minSelect = "1";
    }
}

ImportantDateDraft ImportantDateDraft::fromModel(const PosImportantDate& source) {
    return ImportantDateDraft{source.label, source.date, source.note};
}

// Both a label and a date are needed. The label is trimmed, while the note is passed on exactly as
// typed.
std::optional<PosImportantDate> ImportantDateDraft::toModel() const {
    const std::string trimmedLabel = trimmed(label);
    if (trimmedLabel.empty() || !date) {
        return std::nullopt;
    }
    return PosImportantDate{trimmedLabel, *date, note};
}

}  // namespace nelvo::product_editor
