/*
 * Maps the JSON of outside product lookups onto two plain records, one for a product found by name
 * and one for what a barcode gives.
 */
#include "features/products/domain/external_product_lookup.h"

#include "core/json/service_json_reader.h"

namespace nelvo {

ExternalProductSuggestion ExternalProductSuggestion::fromApi(const Json& json) {
    const ServiceJsonReader r(json, "ExternalProductSuggestion");
    ExternalProductSuggestion s;
    // The name is a plain string here, while a barcode's answer below may have none.
    s.name = r.text("name");
    s.barcode = r.optionalText("barcode");
    s.brand = r.optionalText("brand");
    s.category = r.optionalText("category");
    s.description = r.optionalText("description");
    s.imageUrl = r.optionalText("image_url");
    return s;
}

ExternalProductInfo ExternalProductInfo::fromApi(const Json& json) {
    const ServiceJsonReader r(json, "ExternalProductInfo");
    return ExternalProductInfo{.name = r.optionalText("name"), .imageUrl = r.optionalText("image_url")};
}

}  // namespace nelvo
