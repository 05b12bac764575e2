#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The rules every part of the system applies to barcode texts.
class PosBarcodeCatalog {
public:
    // The form a code is looked up by: all white space removed, at the ends and inside
    // (" 1 2\t3 " -> "123"); case and every other character kept.
    static std::string normalize(std::string_view barcode);

    // What a barcode is tied to: a stated `contextType` wins; else a packaging level id gives
    // "packaging_level", a variant key "variant", a unit code "item_uom"; else "item". Arguments are
    // read trimmed; an empty one counts as absent.
    static std::string inferContext(std::optional<std::string_view> packagingLevelId,
                                    std::optional<std::string_view> unitCode,
                                    std::optional<std::string_view> variantKey,
                                    std::optional<std::string_view> contextType = std::nullopt);

    // The reference of a barcode inside its context when it names none: the packaging level id, the
    // variant key (else the variant id), the unit code, or "item" for any other context. Trimmed;
    // a missing value gives the empty text.
    static std::string defaultContextReference(std::string_view contextType,
                                               std::optional<std::string_view> packagingLevelId,
                                               std::optional<std::string_view> unitCode,
                                               std::optional<std::string_view> variantId,
                                               std::optional<std::string_view> variantKey);
};

}  // namespace nelvo
