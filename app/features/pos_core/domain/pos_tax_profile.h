#pragma once

#include "core/json/json.h"
#include "features/pos_core/domain/model_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A tax of a store (VAT or another): `rate` in percent (16.5 means 16.5 %), included in the prices
// it taxes when `isInclusive`, else added on top. A profile without a store id belongs to no single
// store and serves as a fallback default. `eisTaxRateId` is the fiscal invoicing system's rate it
// maps to.
struct PosTaxProfile {
    static constexpr std::string_view kModelName = "PosTaxProfile";

    std::string id;
    std::optional<std::string> storeId;
    std::string code;
    std::string name;
    std::string taxType = "vat";
    double rate = 0;
    bool isInclusive = false;
    bool isDefault = false;
    bool isActive = true;
    std::optional<std::string> eisTaxRateId;

    static PosTaxProfile fromApi(const Json& json);
    static PosTaxProfile fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosTaxProfile&) const = default;

    template <typename Change>
    PosTaxProfile copyWith(Change&& change) const {
        PosTaxProfile copy = *this;
        change(copy);
        return copy;
    }

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("code", code);
        visit("name", name);
        visit("taxType", taxType);
        visit("rate", rate);
        visit("isInclusive", isInclusive);
        visit("isDefault", isDefault);
        visit("isActive", isActive);
        visit("eisTaxRateId", eisTaxRateId);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosTaxProfile)
