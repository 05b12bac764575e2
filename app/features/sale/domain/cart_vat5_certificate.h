/*
 * Holds the certificate of a cart as a plain value with JSON, text and hash conversions.
 * visitFields gives generic code the three fields under their names, and equality compares the
 * same three.
 */
#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The VAT relief certificate of a sale to a relieved project, validated at checkout.
struct CartVat5Certificate {
    static constexpr std::string_view kModelName = "CartVat5Certificate";

    std::string projectNumber{};
    std::string certificateNumber{};
    // Compared exactly by ==, so even a rounding difference makes two certificates unequal.
    double quantity = 0;

    static CartVat5Certificate fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartVat5Certificate&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("projectNumber", projectNumber);
        visit("certificateNumber", certificateNumber);
        visit("quantity", quantity);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartVat5Certificate)
