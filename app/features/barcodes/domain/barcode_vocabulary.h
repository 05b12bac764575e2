#pragma once

#include <array>
#include <string_view>

namespace nelvo::barcode_vocabulary {

// The wire values every barcode form offers, in the order the forms list them.
inline constexpr std::array<std::string_view, 6> kBarcodeTypes{"EAN13",   "UPC",    "Code128",
                                                               "GS1-128", "ITF-14", "QR"};
inline constexpr std::array<std::string_view, 5> kPurposes{"sale", "purchase", "warehouse", "internal",
                                                           "label"};
inline constexpr std::array<std::string_view, 5> kSourceTypes{
    "external_standard", "internal_generated", "supplier_provided", "customer_specific", "scale_generated"};
inline constexpr std::array<std::string_view, 4> kContextTypes{"item", "variant", "item_uom",
                                                               "packaging_level"};
inline constexpr std::array<std::string_view, 5> kPackagingTypes{"unit", "pack", "carton", "pallet",
                                                                 "custom"};

// The manager's filter chips; "all" passes every row.
inline constexpr std::string_view kAll = "all";
inline constexpr std::array<std::string_view, 4> kStatusFilters{"all", "active", "inactive", "archived"};

}  // namespace nelvo::barcode_vocabulary
