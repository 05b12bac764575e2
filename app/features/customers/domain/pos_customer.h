#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// The customer of a sale: an entry of the local customer directory, the customer of the open cart
// and the party of a sale's or document's customer snapshot. Money is in minor units.
//
// At checkout `prepaidBalanceMinor` is what the customer may spend as "prepaid_balance" payments,
// `debtBalanceMinor` the debt already owed and `creditLimitMinor` the cap on old plus new debt
// (0: no limit). `metadata` may hold "billing" and "shipping" contacts (maps with "name", "phone",
// "email", "address") and the tax number "tin"; everything else in it is carried along unchanged.
struct PosCustomer {
    static constexpr std::string_view kModelName = "PosCustomer";

    std::string id{};
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::string customerCode{};
    std::optional<std::string> referenceCode{};
    std::string name{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};
    std::int64_t creditLimitMinor = 0;
    std::int64_t prepaidBalanceMinor = 0;
    std::int64_t debtBalanceMinor = 0;
    std::int64_t netBalanceMinor = 0;
    std::int64_t currentBalanceMinor = 0;
    std::optional<int> creditDays{};
    std::optional<DateTime> debtDueDate{};
    bool isActive = true;
    std::optional<std::string> notes{};
    std::optional<std::string> preferredLocale{};
    std::optional<std::string> preferredCurrency{};
    JsonObject metadata{};

    // From the service form; balances in major units where text may use a decimal comma. Throws
    // JsonDecodeError only when "credit_days" is present and not a number.
    static PosCustomer fromApi(const Json& json);
    static PosCustomer fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosCustomer&) const = default;

    // Contact details derived from `metadata` (computed on every call; they never throw, a value of
    // the wrong kind counts as absent). A contact map holds the non-empty ones of "name", "phone",
    // "email" (each falling back to the customer's own, trimmed) and "address", in that order.
    Json billingContact() const;  // with "tin" last when there is one
    Json shippingContact() const;
    std::optional<std::string> tin() const;
    std::optional<std::string> billingAddress() const;
    std::optional<std::string> shippingAddress() const;
    // The shipping address, else the billing address.
    std::optional<std::string> effectiveDeliveryAddress() const;
    // "customer_snapshot", "billing_to", "shipping_to" and, when known, "delivery_address", as the
    // sale payload sends them.
    Json documentSnapshot() const;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("branchId", branchId);
        visit("customerCode", customerCode);
        visit("referenceCode", referenceCode);
        visit("name", name);
        visit("phone", phone);
        visit("email", email);
        visit("creditLimitMinor", creditLimitMinor);
        visit("prepaidBalanceMinor", prepaidBalanceMinor);
        visit("debtBalanceMinor", debtBalanceMinor);
        visit("netBalanceMinor", netBalanceMinor);
        visit("currentBalanceMinor", currentBalanceMinor);
        visit("creditDays", creditDays);
        visit("debtDueDate", debtDueDate);
        visit("isActive", isActive);
        visit("notes", notes);
        visit("preferredLocale", preferredLocale);
        visit("preferredCurrency", preferredCurrency);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosCustomer)
