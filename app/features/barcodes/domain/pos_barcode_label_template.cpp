/*
 * Builds a label template from the service's snake_case map or the client's camelCase map, and
 * passes the finished object to the model_fields helpers for writing, text and hashing. The two
 * readers fill the same members, so a new member has to be added to both.
 */
#include "features/barcodes/domain/pos_barcode_label_template.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosBarcodeLabelTemplate PosBarcodeLabelTemplate::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosBarcodeLabelTemplate label;
    label.id = r.text("id");
    label.storeId = r.text("store_id");
    label.code = r.text("code");
    label.name = r.text("name");
    label.renderer = r.text("renderer", "pdf");
    // Paper size, resolution and grid have no fallback: a value that isn't given stays
    // std::nullopt instead of becoming 0, which keeps "not set" apart from a real number.
    label.paperWidthMm = r.optionalReal("paper_width_mm");
    label.paperHeightMm = r.optionalReal("paper_height_mm");
    label.dpi = r.optionalWholeNumber("dpi");
    label.columns = r.optionalWholeNumber("columns");
    label.rows = r.optionalWholeNumber("rows");
    label.templateBody = r.optionalText("template_body");
    label.settings = r.valueMap("settings");
    label.isDefault = r.flagOff("is_default");
    label.isActive = r.flagOn("is_active");
    label.archivedAt = r.date("archived_at");
    label.metadata = r.valueMap("metadata");
    return label;
}

// Only id, storeId, code and name are required. The renderer falls back to "pdf" just as in
// fromApi, so a local map without it still gives a usable value.
PosBarcodeLabelTemplate PosBarcodeLabelTemplate::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosBarcodeLabelTemplate label;
    label.id = r.requiredText("id");
    label.storeId = r.requiredText("storeId");
    label.code = r.requiredText("code");
    label.name = r.requiredText("name");
    label.renderer = r.text("renderer", "pdf");
    label.paperWidthMm = r.optionalReal("paperWidthMm");
    label.paperHeightMm = r.optionalReal("paperHeightMm");
    label.dpi = r.optionalWholeNumber("dpi");
    label.columns = r.optionalWholeNumber("columns");
    label.rows = r.optionalWholeNumber("rows");
    label.templateBody = r.optionalText("templateBody");
    label.settings = r.valueMap("settings");
    // The fallbacks repeat the member initialisers: a template is active but not the default one
    // unless the map says otherwise.
    label.isDefault = r.flag("isDefault", false);
    label.isActive = r.flag("isActive", true);
    label.archivedAt = r.optionalDateTime("archivedAt");
    label.metadata = r.valueMap("metadata");
    return label;
}

Json PosBarcodeLabelTemplate::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosBarcodeLabelTemplate::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosBarcodeLabelTemplate::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
