#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/document_refs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

// One line of a document. Major amounts and their minor forms are separate fields, each read from
// its own key; a line without "currency_exponent" reads 0.
struct DocumentLineRecord {
    std::string id{};
    std::int64_t position = 0;
    std::optional<std::string> storeProductId{};
    std::optional<std::string> storeProductVariantId{};
    std::optional<std::string> taxProfileId{};
    std::optional<std::string> sku{};
    std::optional<std::string> barcode{};
    std::string description{};
    std::optional<std::string> unitCode{};
    double quantity = 0.0;
    double deliveredQuantity = 0.0;
    double unitPrice = 0.0;
    std::optional<std::string> discountType{};
    double discountValue = 0.0;
    double discountTotal = 0.0;
    double taxRate = 0.0;
    double taxTotal = 0.0;
    double lineSubtotal = 0.0;
    double lineTotal = 0.0;
    std::int64_t currencyExponent = 0;
    std::int64_t unitPriceMinor = 0;
    std::int64_t lineSubtotalMinor = 0;
    std::int64_t discountTotalMinor = 0;
    std::int64_t taxTotalMinor = 0;
    std::int64_t lineTotalMinor = 0;
    std::optional<std::string> note{};
    Json metadata = Json::object();
    std::optional<DocumentPartyRef> product{};
    std::optional<DocumentPartyRef> variant{};
    std::optional<DocumentPartyRef> taxProfile{};

    static DocumentLineRecord fromApi(const Json& json);
    // The same line with another delivered quantity and, when given, another id and metadata.
    DocumentLineRecord copyWith(double newDeliveredQuantity,
                                const std::optional<std::string>& newId = std::nullopt,
                                const std::optional<Json>& newMetadata = std::nullopt) const;
    bool operator==(const DocumentLineRecord&) const = default;
};

}  // namespace nelvo
