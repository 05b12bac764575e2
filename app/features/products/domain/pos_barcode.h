#pragma once

#include "core/json/json.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"
#include "core/time/date_time.h"
#include "core/value/field_update.h"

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

    std::optional<std::string> id{};
    std::optional<std::string> storeProductId{};
    std::string barcode{};
    std::optional<std::string> normalizedBarcode{};
    std::string barcodeType = "EAN13";
    std::string sourceType = "external_standard";
    std::string purpose = "sale";
    std::optional<std::string> contextType{};
    std::optional<std::string> contextReference{};
    std::optional<std::string> unitCode{};
    std::optional<std::string> variantKey{};
    std::optional<std::string> packagingLevelId{};
    std::optional<std::string> sourceOrigin{};
    bool isPrimary = false;
    bool isActive = true;
    std::optional<DateTime> archivedAt{};
    int sortOrder = 0;
    JsonObject metadata{};

    // A service barcode always has a context type (stated or inferred) and a normalised form.
    static PosBarcode fromApi(const Json& json);
    // The stored form infers nothing.
    static PosBarcode fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosBarcode&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    struct Changes {
        FieldUpdate<std::string> id{};
        FieldUpdate<std::string> storeProductId{};
        std::optional<std::string> barcode{};
        FieldUpdate<std::string> normalizedBarcode{};
        std::optional<std::string> barcodeType{};
        std::optional<std::string> sourceType{};
        std::optional<std::string> purpose{};
        FieldUpdate<std::string> contextType{};
        FieldUpdate<std::string> contextReference{};
        FieldUpdate<std::string> unitCode{};
        FieldUpdate<std::string> variantKey{};
        FieldUpdate<std::string> packagingLevelId{};
        FieldUpdate<std::string> sourceOrigin{};
        std::optional<bool> isPrimary{};
        std::optional<bool> isActive{};
        FieldUpdate<DateTime> archivedAt{};
        std::optional<int> sortOrder{};
        std::optional<JsonObject> metadata{};
    };
    PosBarcode copyWith(const Changes& changes) const;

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
