#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/pos_core/domain/json_object.h"
#include "features/pos_core/domain/model_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// One barcode of a product, tied to the product itself ("item"), one of its units ("item_uom",
// `unitCode`), a variant ("variant", `variantKey`) or a packaging level ("packaging_level",
// `packagingLevelId`). `barcode` is the code as entered or printed, `normalizedBarcode` the form it
// is looked up by. Archived when `archivedAt` is set.
struct PosBarcode {
    static constexpr std::string_view kModelName = "PosBarcode";

    std::optional<std::string> id;
    std::optional<std::string> storeProductId;
    std::string barcode;
    std::optional<std::string> normalizedBarcode;
    std::string barcodeType = "EAN13";
    std::string sourceType = "external_standard";
    std::string purpose = "sale";
    std::optional<std::string> contextType;
    std::optional<std::string> contextReference;
    std::optional<std::string> unitCode;
    std::optional<std::string> variantKey;
    std::optional<std::string> packagingLevelId;
    std::optional<std::string> sourceOrigin;
    bool isPrimary = false;
    bool isActive = true;
    std::optional<DateTime> archivedAt;
    int sortOrder = 0;
    JsonObject metadata;

    // A service barcode always has a context type (stated or inferred) and a normalised form.
    static PosBarcode fromApi(const Json& json);
    // The stored form infers nothing.
    static PosBarcode fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosBarcode&) const = default;

    template <typename Change>
    PosBarcode copyWith(Change&& change) const {
        PosBarcode copy = *this;
        change(copy);
        return copy;
    }

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeProductId", storeProductId);
        visit("barcode", barcode);
        visit("normalizedBarcode", normalizedBarcode);
        visit("barcodeType", barcodeType);
        visit("sourceType", sourceType);
        visit("purpose", purpose);
        visit("contextType", contextType);
        visit("contextReference", contextReference);
        visit("unitCode", unitCode);
        visit("variantKey", variantKey);
        visit("packagingLevelId", packagingLevelId);
        visit("sourceOrigin", sourceOrigin);
        visit("isPrimary", isPrimary);
        visit("isActive", isActive);
        visit("archivedAt", archivedAt);
        visit("sortOrder", sortOrder);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosBarcode)
