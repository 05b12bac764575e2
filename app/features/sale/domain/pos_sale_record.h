#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/value/field_update.h"
#include "features/sale/domain/cart_payment.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"
#include "features/sale/domain/pos_cart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A completed sale as the device keeps it: its local identity (a UUID made at checkout, also its
// client reference) and numbers, the numbers the service assigns later, the settled money figures
// (from the settled cart totals; `discountTotalMinor` is line plus order discounts), the normalised
// payments, the cart it was made from and the payload for the service. `syncStatus` is
// "pending_sync" until pushed, "synced" once accepted, "failed" when rejected.
struct PosSaleRecord {
    static constexpr std::string_view kModelName = "PosSaleRecord";

    std::string localId{};
    std::optional<std::string> remoteSaleId{};
    std::optional<std::string> remoteInvoiceId{};
    std::optional<std::string> saleNumber{};
    std::string localSaleNumber{};
    std::optional<std::string> invoiceNumber{};
    std::optional<std::string> localInvoiceNumber{};
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::optional<std::string> customerId{};
    std::optional<std::string> customerName{};
    std::int64_t subtotalMinor = 0;
    std::int64_t discountTotalMinor = 0;
    std::int64_t taxTotalMinor = 0;
    std::int64_t feeTotalMinor = 0;
    std::int64_t grandTotalMinor = 0;
    std::int64_t paidTotalMinor = 0;
    std::int64_t changeTotalMinor = 0;
    std::int64_t dueTotalMinor = 0;
    std::int64_t customerBalanceAppliedMinor = 0;
    std::int64_t debtAmountMinor = 0;
    std::string status = "completed";
    std::string syncStatus = "pending_sync";
    std::string syncSource = "offline";
    std::vector<CartPayment> payments{};
    PosCart cartSnapshot{};
    std::optional<JsonObject> remotePayload{};
    std::optional<DateTime> soldAt{};
    std::optional<DateTime> syncedAt{};

    static PosSaleRecord fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosSaleRecord&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    struct Changes {
        std::optional<std::string> localId{};
        FieldUpdate<std::string> remoteSaleId{};
        FieldUpdate<std::string> remoteInvoiceId{};
        FieldUpdate<std::string> saleNumber{};
        std::optional<std::string> localSaleNumber{};
        FieldUpdate<std::string> invoiceNumber{};
        FieldUpdate<std::string> localInvoiceNumber{};
        std::optional<std::string> storeId{};
        FieldUpdate<std::string> branchId{};
        FieldUpdate<std::string> customerId{};
        FieldUpdate<std::string> customerName{};
        std::optional<std::int64_t> subtotalMinor{};
        std::optional<std::int64_t> discountTotalMinor{};
        std::optional<std::int64_t> taxTotalMinor{};
        std::optional<std::int64_t> feeTotalMinor{};
        std::optional<std::int64_t> grandTotalMinor{};
        std::optional<std::int64_t> paidTotalMinor{};
        std::optional<std::int64_t> changeTotalMinor{};
        std::optional<std::int64_t> dueTotalMinor{};
        std::optional<std::int64_t> customerBalanceAppliedMinor{};
        std::optional<std::int64_t> debtAmountMinor{};
        std::optional<std::string> status{};
        std::optional<std::string> syncStatus{};
        std::optional<std::string> syncSource{};
        std::optional<std::vector<CartPayment>> payments{};
        std::optional<PosCart> cartSnapshot{};
        FieldUpdate<JsonObject> remotePayload{};
        FieldUpdate<DateTime> soldAt{};
        FieldUpdate<DateTime> syncedAt{};
    };
    PosSaleRecord copyWith(const Changes& changes) const;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("localId", localId);
        visit("remoteSaleId", remoteSaleId);
        visit("remoteInvoiceId", remoteInvoiceId);
        visit("saleNumber", saleNumber);
        visit("localSaleNumber", localSaleNumber);
        visit("invoiceNumber", invoiceNumber);
        visit("localInvoiceNumber", localInvoiceNumber);
        visit("storeId", storeId);
        visit("branchId", branchId);
        visit("customerId", customerId);
        visit("customerName", customerName);
        visit("subtotalMinor", subtotalMinor);
        visit("discountTotalMinor", discountTotalMinor);
        visit("taxTotalMinor", taxTotalMinor);
        visit("feeTotalMinor", feeTotalMinor);
        visit("grandTotalMinor", grandTotalMinor);
        visit("paidTotalMinor", paidTotalMinor);
        visit("changeTotalMinor", changeTotalMinor);
        visit("dueTotalMinor", dueTotalMinor);
        visit("customerBalanceAppliedMinor", customerBalanceAppliedMinor);
        visit("debtAmountMinor", debtAmountMinor);
        visit("status", status);
        visit("syncStatus", syncStatus);
        visit("syncSource", syncSource);
        visit("payments", payments);
        visit("cartSnapshot", cartSnapshot);
        visit("remotePayload", remotePayload);
        visit("soldAt", soldAt);
        visit("syncedAt", syncedAt);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosSaleRecord)
