#pragma once

#include "core/json/json.h"
#include "core/value/field_update.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A product's state in one branch. A product with branch settings sells in a branch only when that
// branch's entry exists, is active and is sellable; `priceOverrideMinor`, when present, replaces the
// product price there.
struct PosBranchAvailability {
    static constexpr std::string_view kModelName = "PosBranchAvailability";

    std::string branchId{};
    std::optional<std::string> branchName{};
    bool isActive = true;
    bool isSellable = true;
    std::optional<std::int64_t> priceOverrideMinor{};
    std::optional<std::int64_t> compareAtPriceOverrideMinor{};
    double stockOnHand = 0;
    double stockThresholdLow = 0;

    static PosBranchAvailability fromApi(const Json& json);
    static PosBranchAvailability fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosBranchAvailability&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    struct Changes {
        std::optional<std::string> branchId{};
        FieldUpdate<std::string> branchName{};
        std::optional<bool> isActive{};
        std::optional<bool> isSellable{};
        FieldUpdate<std::int64_t> priceOverrideMinor{};
        FieldUpdate<std::int64_t> compareAtPriceOverrideMinor{};
        std::optional<double> stockOnHand{};
        std::optional<double> stockThresholdLow{};
    };
    PosBranchAvailability copyWith(const Changes& changes) const;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("branchId", branchId);
        visit("branchName", branchName);
        visit("isActive", isActive);
        visit("isSellable", isSellable);
        visit("priceOverrideMinor", priceOverrideMinor);
        visit("compareAtPriceOverrideMinor", compareAtPriceOverrideMinor);
        visit("stockOnHand", stockOnHand);
        visit("stockThresholdLow", stockThresholdLow);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosBranchAvailability)
