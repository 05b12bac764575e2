#include "features/catalog/domain/models/catalog_category_summary.h"

#include "features/catalog/domain/models/catalog_list_reading.h"
#include "features/pos_core/domain/service_json_reader.h"

namespace nelvo {

CatalogCategorySummary CatalogCategorySummary::fromApi(const Json& json) {
    const ServiceJsonReader r(json, "CatalogCategorySummary");
    CatalogCategorySummary category;
    category.id = r.text("id");
    category.name = r.text("name");
    category.children =
        catalog_reading::objectList<CatalogCategorySummary>(r.record(), "children", "CatalogCategorySummary");
    return category;
}

}  // namespace nelvo
