/*
 * Works out which values of a product payload depart from the catalogue values the product
 * inherits. A fixed table pairs each payload key with its snapshot key, and each present value is
 * compared with its partner. The values that differ form the override map, which is put into the
 * payload of catalogue products together with the snapshot.
 */
#include "features/products/domain/product_override_map.h"

#include "core/json/json_api_read.h"

#include <cmath>

namespace nelvo {
namespace {

struct OverrideRow {
    const char* payloadKey;
    // None: the catalogue holds no value to inherit, so any value is an override.
    const char* snapshotKey;
};

// The keys differ for prices: "price" is compared with "default_price", but an override is stored
// under "price". A payload key without a row here never becomes an override.
constexpr OverrideRow kRows[] = {
    {"name", "name"},
    {"category_id", "category_id"},
    {"tax_profile_id", "tax_profile_id"},
    {"description", "description"},
    {"sku", "sku"},
    {"brand_name", "brand_name"},
    {"local_reference_code", nullptr},
    {"price", "default_price"},
    {"compare_at_price", nullptr},
    {"cost", "default_cost"},
    {"stock_on_hand", "stock_on_hand"},
    {"stock_threshold_low", nullptr},
    {"stock_threshold_high", nullptr},
    {"quantity_precision", "quantity_precision"},
    {"track_inventory", "track_inventory"},
    {"is_customizable", "is_customizable"},
    {"is_sellable", "is_sellable"},
    {"is_active", "is_active"},
    {"primary_barcode", "primary_barcode"},
    {"base_unit_code", "base_unit_code"},
    {"sale_unit_code", "sale_unit_code"},
    {"purchase_unit_code", "purchase_unit_code"},
    {"units", "units"},
    {"variants", "variants"},
    {"modifier_groups", "modifier_groups"},
    {"barcodes", "barcodes"},
};

// Lists are compared as one text, so a change in one entry makes the whole list an override.
bool differs(const Json& value, const Json& inherited, bool inheritable) {
    if (inheritable && value.is_number() && inherited.is_number()) {
        return value.get<double>() != inherited.get<double>();
    }
    const std::string inheritedText = inheritable ? normalizedJsonText(inherited) : std::string("null");
    return normalizedJsonText(value) != inheritedText;
}

}  // namespace

std::string normalizedJsonText(const Json& value) {
    return json_api::textForm(value);
}

Json buildOverrideMap(const JsonObject& inheritedSnapshot, const Json& payload) {
    Json overrides = Json::object();
    for (const OverrideRow& row : kRows) {
        auto it = payload.find(row.payloadKey);
        if (it == payload.end() || it->is_null()) {
            continue;
        }
        // A key the snapshot lacks counts as null, and since null payload values were skipped
        // above, the payload value normally becomes an override.
        const Json* inherited = row.snapshotKey ? inheritedSnapshot.find(row.snapshotKey) : nullptr;
        if (differs(*it, inherited ? *inherited : Json(nullptr), row.snapshotKey != nullptr)) {
            overrides[row.payloadKey] = *it;
        }
    }
    return overrides;
}

// Call it after the last change to the payload's values, because the overrides are worked out from
// the payload as it stands. Both keys replace what the payload already held under them.
Json withCatalogueInheritance(const PosProduct& product, Json payload) {
    if (product.sourceType != "catalog_projection") {
        return payload;
    }
    payload["inherited_snapshot"] = product.inheritedSnapshot.json();
    payload["override_map"] = buildOverrideMap(product.inheritedSnapshot, payload);
    return payload;
}

}  // namespace nelvo
