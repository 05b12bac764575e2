#pragma once

#include "core/json/json.h"
#include "core/value/field_update.h"
#include "core/json/model_fields.h"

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

    std::string id{};
    std::optional<std::string> storeId{};
    std::string code{};
    std::string name{};
    std::string taxType = "vat";
    double rate = 0;
    bool isInclusive = false;
    bool isDefault = false;
    bool isActive = true;
    std::optional<std::string> eisTaxRateId{};

    static PosTaxProfile fromApi(const Json& json);
    static PosTaxProfile fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosTaxProfile&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    struct Changes {
        std::optional<std::string> id{};
        FieldUpdate<std::string> storeId{};
        std::optional<std::string> code{};
        std::optional<std::string> name{};
        std::optional<std::string> taxType{};
        std::optional<double> rate{};
        std::optional<bool> isInclusive{};
        std::optional<bool> isDefault{};
        std::optional<bool> isActive{};
        FieldUpdate<std::string> eisTaxRateId{};
    };
    PosTaxProfile copyWith(const Changes& changes) const;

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
