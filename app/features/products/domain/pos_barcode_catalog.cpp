/*
 * Reduces barcode texts to their lookup form and works out what a barcode is tied to and under
 * which reference. inferContext yields a context name, and defaultContextReference accepts such a
 * name to choose which id or code is the reference. Nothing is kept between calls.
 */
#include "features/products/domain/pos_barcode_catalog.h"

#include "core/text/unicode_trim.h"
#include "core/text/unicode_whitespace.h"

namespace nelvo {
namespace {

// Absent and blank values both come out as an empty view, so one empty() test covers the two.
std::string_view trimmedOrEmpty(std::optional<std::string_view> value) {
    return value ? trimUnicodeWhitespace(*value) : std::string_view();
}

}  // namespace

std::string PosBarcodeCatalog::normalize(std::string_view barcode) {
    return removeUnicodeWhitespace(barcode);
}

std::string PosBarcodeCatalog::inferContext(std::optional<std::string_view> packagingLevelId,
                                            std::optional<std::string_view> unitCode,
                                            std::optional<std::string_view> variantKey,
                                            std::optional<std::string_view> contextType) {
    if (const std::string_view stated = trimmedOrEmpty(contextType); !stated.empty()) {
        return std::string(stated);
    }
    // The order settles records that carry several values: packaging level "L1" together with unit
    // "box" gives "packaging_level", and the unit is not looked at.
    if (!trimmedOrEmpty(packagingLevelId).empty()) {
        return "packaging_level";
    }
    if (!trimmedOrEmpty(variantKey).empty()) {
        return "variant";
    }
    if (!trimmedOrEmpty(unitCode).empty()) {
        return "item_uom";
    }
    return "item";
}

std::string PosBarcodeCatalog::defaultContextReference(std::string_view contextType,
                                                       std::optional<std::string_view> packagingLevelId,
                                                       std::optional<std::string_view> unitCode,
                                                       std::optional<std::string_view> variantId,
                                                       std::optional<std::string_view> variantKey) {
    // Compared exactly, without trimming or case folding, so " variant" would fall through to
    // "item". Names from inferContext arrive trimmed.
    if (contextType == "packaging_level") {
        return std::string(trimmedOrEmpty(packagingLevelId));
    }
    if (contextType == "variant") {
        // The variant id steps in only when variantKey holds no value; a key that is present but
        // blank still gives the empty text.
        return std::string(trimmedOrEmpty(variantKey ? variantKey : variantId));
    }
    if (contextType == "item_uom") {
        return std::string(trimmedOrEmpty(unitCode));
    }
    return "item";
}

}  // namespace nelvo
