/*
 * Restores a cart line from local JSON and makes the text by which equal lines are recognised.
 * Writing, text and hash go through visitFields, so a new field must be added there and in
 * fromJson, and in fingerprint too if it should keep lines apart.
 */
#include "features/sale/domain/cart_line.h"

#include "core/json/json_text.h"
#include "core/json/local_json_reader.h"

#include <algorithm>

namespace nelvo {

CartLine CartLine::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    CartLine line;
    line.id = r.requiredText("id");
    line.productId = r.requiredText("productId");
    line.productName = r.requiredText("productName");
    line.sku = r.optionalText("sku");
    line.barcode = r.optionalText("barcode");
    line.variantId = r.optionalText("variantId");
    line.variantName = r.optionalText("variantName");
    line.unitCode = r.optionalText("unitCode");
    line.quantity = r.real("quantity", 1);
    line.unitPriceMinor = r.wholeNumber64("unitPriceMinor", 0);
    line.baseUnitPriceMinor = r.wholeNumber64("baseUnitPriceMinor", 0);
    line.modifiers = r.recordList<CartModifierSelection>("modifiers");
    line.discount = r.nestedRecord<CartDiscount>("discount");
    line.note = r.optionalText("note");
    line.productSnapshot = r.requiredRecord<PosProduct>("productSnapshot");
    return line;
}

std::string CartLine::fingerprint() const {
    std::vector<std::string> modifierIds;
    modifierIds.reserve(modifiers.size());
    for (const CartModifierSelection& m : modifiers) {
        // The quantity is part of the entry, so the same option taken once and taken twice gives
        // different fingerprints.
        modifierIds.push_back(m.groupId + ":" + m.optionId + ":" + formatDouble(m.quantity));
    }
    // Without the sort, the same modifiers chosen in another order would give another text and the
    // lines would not merge.
    std::sort(modifierIds.begin(), modifierIds.end());
    Json key = Json::object();
    key["productId"] = productId;
    // A missing variant is kept as null, which differs from an empty id.
    key["variantId"] = variantId ? Json(*variantId) : Json(nullptr);
    key["unitCode"] = unitCode ? Json(*unitCode) : Json(nullptr);
    key["modifierIds"] = modifierIds;
    key["note"] = note.value_or("");
    // Malformed UTF-8 in a name must not stop a line from being added.
    return storedJsonText(key);
}

Json CartLine::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string CartLine::toString() const {
    return model_fields::toText(*this);
}
std::size_t CartLine::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
