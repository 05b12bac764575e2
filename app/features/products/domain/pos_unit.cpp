/*
 * Reads a product's units from the service or from their stored form, and supplies a conversion
 * factor fit for arithmetic. Both readers keep the factor as received, so calculations should go
 * through effectiveConversionFactor instead of the raw field.
 */
#include "features/products/domain/pos_unit.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

#include <cmath>

namespace nelvo {

// A factor of 12 is returned as it is; 0, -3, NaN and infinity all become 1.0, which makes the
// unit count one to one. The result is therefore always finite and above zero, and can be a
// divisor. The finite test is what stops infinity, since it would pass the comparison with 0.
double PosUnit::effectiveConversionFactor() const {
    return std::isfinite(conversionFactor) && conversionFactor > 0 ? conversionFactor : 1.0;
}

PosUnit PosUnit::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosUnit unit;
    unit.id = r.optionalText("id");
    unit.code = r.text("code");
    unit.name = r.text("name");
    unit.localizedName = r.localizedName();
    unit.unitType = r.text("unit_type", "piece");
    unit.conversionFactor = r.real("conversion_factor");
    // A precision that isn't a number makes the read throw JsonDecodeError, which also fails the
    // product that contains the unit.
    unit.precision = r.wholeNumber("precision", 0);
    unit.isBaseUnit = r.flagOff("is_base_unit");
    unit.isSaleUnit = r.flagOff("is_sale_unit");
    unit.isPurchaseUnit = r.flagOff("is_purchase_unit");
    unit.isInventoryUnit = r.flagOff("is_inventory_unit");
    unit.isEnabled = r.flagOn("is_enabled");
    unit.sourceOrigin = r.optionalText("source_origin");
    unit.metadata = r.valueMap("metadata");
    return unit;
}

PosUnit PosUnit::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosUnit unit;
    unit.id = r.optionalText("id");
    // Code and name are required while the id may be absent, because products refer to their units
    // by code.
    unit.code = r.requiredText("code");
    unit.name = r.requiredText("name");
    unit.localizedName = r.textMap("localizedName");
    unit.unitType = r.text("unitType", "piece");
    unit.conversionFactor = r.real("conversionFactor", 1);
    unit.precision = r.wholeNumber("precision", 0);
    unit.isBaseUnit = r.flag("isBaseUnit", false);
    unit.isSaleUnit = r.flag("isSaleUnit", false);
    unit.isPurchaseUnit = r.flag("isPurchaseUnit", false);
    unit.isInventoryUnit = r.flag("isInventoryUnit", false);
    unit.isEnabled = r.flag("isEnabled", true);
    unit.sourceOrigin = r.optionalText("sourceOrigin");
    unit.metadata = r.valueMap("metadata");
    return unit;
}

Json PosUnit::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosUnit::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosUnit::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
