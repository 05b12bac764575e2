#pragma once

#include "core/json/json.h"
#include "core/json/json_object.h"
#include "core/text/text_map.h"
#include "core/time/date_time.h"
#include "features/customers/customers.h"
#include "features/products/domain/pos_modifier_group.h"
#include "features/products/domain/pos_unit.h"
#include "features/products/domain/pos_variant.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The editable rows of the product editor: what each card edits, how it is seeded from a stored
// product and what it sends. Cards hold their draft by shared pointer: the pointer is the row's
// identity, so a card keeps its field state when rows above it go.
namespace nelvo::product_editor {

// The languages a product's texts are written in, in the order the form shows them.
inline constexpr std::array<std::string_view, 5> kContentLanguages{"en", "ar", "fr", "pt", "ny"};

// One text per content language.
struct LocalizedTextDraft {
    std::array<std::string, kContentLanguages.size()> texts{};

    // Keys matched in lower case, texts trimmed, blank ones and other languages dropped; the
    // trimmed fallback fills "en" when the map has none.
    static LocalizedTextDraft fromMap(const TextMap& values, std::string_view fallback);
    // The trimmed non-blank texts in language order; the trimmed fallback fills "en" when the user
    // typed none, so the English text follows the form's main field.
    Json toMap(std::string_view fallback) const;
    std::string& text(std::string_view language);
};

struct UnitDraft {
    std::string code{};
    std::string name{};
    LocalizedTextDraft localizedName{};
    std::string factor = "1";
    std::string precision = "0";
    JsonObject metadata{};
    std::string unitType = "piece";
    bool isBaseUnit = false;
    bool isSaleUnit = false;
    bool isPurchaseUnit = false;

    // The unit a new product starts with: a piece, base and sale unit.
    static UnitDraft primary();
    static UnitDraft fromUnit(const PosUnit& unit);
    Json toPayload() const;

    // The trimmed type, "piece" when blank.
    static std::string normalizeUnitType(const std::optional<std::string>& type);
    // The current type first, then the fixed types it is not one of.
    static std::vector<std::string> unitTypeOptionsFor(const std::string& current);
};

struct VariantDraft {
    bool isDefault = false;
    std::optional<std::string> id{};
    std::optional<std::string> variantKey{};
    std::string name{};
    LocalizedTextDraft localizedName{};
    std::string sku{};
    std::string barcode{};
    std::string priceAdjustment = "0";
    std::string stockOnHand = "0";
    JsonObject metadata{};
    bool trackInventory = true;
    bool isActive = true;

    static VariantDraft fromVariant(const PosVariant& variant);
    // None for a row without a name.
    std::optional<Json> toPayload(bool productTracksInventory) const;
};

struct ModifierOptionDraft {
    std::string name{};
    LocalizedTextDraft localizedName{};
    std::string priceAdjustment = "0";
    bool affectsInventory = false;
    bool isDefault = false;
    bool isActive = true;

    static ModifierOptionDraft fromOption(const PosModifierOption& option);
    std::optional<Json> toPayload() const;
};

struct ModifierGroupDraft {
    std::string name{};
    LocalizedTextDraft localizedName{};
    std::string minSelect = "0";
    std::string maxSelect{};
    bool isRequired = false;
    bool allowsQuantity = false;
    std::vector<std::shared_ptr<ModifierOptionDraft>> options{};

    static ModifierGroupDraft fromGroup(const PosModifierGroup& group);
    // None for a group without a name or without a named option.
    std::optional<Json> toPayload() const;
    // Turning "Required" on lifts a minimum of 0 (or no number) to 1.
    void setRequired(bool required);
};

struct ImportantDateDraft {
    std::string label{};
    std::optional<DateTime> date{};
    // Not editable; carried so a save keeps it.
    std::optional<std::string> note{};

    static ImportantDateDraft fromModel(const PosImportantDate& date);
    // None without a label or a date.
    std::optional<PosImportantDate> toModel() const;
};

}  // namespace nelvo::product_editor
