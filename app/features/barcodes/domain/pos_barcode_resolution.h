/*
 * Carries the outcome of a code lookup together with the records that came with it. Callers ask
 * isResolved or isAmbiguous first and then look at the optional records, since the status and the
 * records are stored independently. Unlike the rule and template models it is read only from the
 * service's form and has no fromJson.
 */
#pragma once

#include "core/json/json.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"
#include "features/products/products.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The service's answer to a scanned or typed code: "resolved" to exactly one record, "ambiguous"
// (`matchedCount` records matched) or "not_found", with the records it resolved to.
struct PosBarcodeResolution {
    static constexpr std::string_view kModelName = "PosBarcodeResolution";

    // A default-constructed resolution therefore counts as not found, with no matches and no
    // records.
    std::string status = "not_found";
    std::string rawBarcode{};
    std::string normalizedBarcode{};
    std::string strategy = "exact";
    int matchedCount = 0;
    std::optional<std::string> contextType{};
    std::optional<std::string> contextReference{};
    JsonObject metadata{};
    std::optional<PosBarcode> barcode{};
    std::optional<PosProduct> product{};
    std::optional<PosVariant> variant{};
    std::optional<PosUnit> unit{};
    std::optional<PosPackagingLevel> packagingLevel{};

    // Both tests compare the exact text, so case matters. With "not_found" or a status unknown to
    // the client both return false, and code that handles just these two cases needs a final
    // branch for the rest.
    bool isResolved() const { return status == "resolved"; }
    bool isAmbiguous() const { return status == "ambiguous"; }

    static PosBarcodeResolution fromApi(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosBarcodeResolution&) const = default;

    // The nested records are handed over as optionals, so a visitor has to cope with empty ones.
    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("status", status);
        visit("rawBarcode", rawBarcode);
        visit("normalizedBarcode", normalizedBarcode);
        visit("strategy", strategy);
        visit("matchedCount", matchedCount);
        visit("contextType", contextType);
        visit("contextReference", contextReference);
        visit("metadata", metadata);
        visit("barcode", barcode);
        visit("product", product);
        visit("variant", variant);
        visit("unit", unit);
        visit("packagingLevel", packagingLevel);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosBarcodeResolution)
