/*
 * Turns the service's answer to a checkout preview into domain values. checkoutPreviewFromApi
 * checks the outer object and passes its totals and errors to the two other readers. Amounts are
 * read leniently and fall to zero, while the two counts must be numbers when present.
 */
#include "features/sale/data/repositories/checkout_preview_reader.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/money/money_minor.h"
#include "core/text/numeric_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace nelvo {
namespace {

// Null tells the caller to leave its default in place; a present value of another kind throws with
// its key.
const Json* presentNumber(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->is_number()) {
        throw JsonDecodeError(std::string(key),
                              "must be a number, found " + std::string(jsonKindName(*value)));
    }
    return value;
}

}  // namespace

CartTotals cartTotalsFromApi(const Json& totals) {
    // A missing key gives 0, so a partial totals object still fills every amount.
    const auto money = [&](std::string_view key) {
        const Json* value = findJsonMember(totals, key);
        return value == nullptr ? 0 : json_api::minorOrZero(*value);
    };
    CartTotals out;
    out.subtotalMinor = money("subtotal");
    out.lineDiscountTotalMinor = money("line_discount_total");
    out.orderDiscountTotalMinor = money("order_discount_total");
    out.taxTotalMinor = money("tax_total");
    out.feeTotalMinor = money("fee_total");
    out.grandTotalMinor = money("grand_total");
    out.paidTotalMinor = money("paid_total");
    out.changeTotalMinor = money("change_total");
    out.dueTotalMinor = money("due_total");
    out.customerBalanceAppliedMinor = money("customer_balance_applied");
    out.debtAmountMinor = money("debt_amount");
    // A quantity that is not finite is ignored and the default stays.
    if (const Json* quantity = presentNumber(totals, "total_quantity");
        quantity != nullptr && std::isfinite(quantity->get<double>())) {
        out.totalQuantity = quantity->get<double>();
    }
    if (const Json* count = presentNumber(totals, "item_count")) {
        // Truncated; a count beyond what an int holds is cut to its range rather than overflowing.
        const double whole = std::trunc(count->get<double>());
        out.lineCount = static_cast<int>(std::clamp(whole, double(std::numeric_limits<int>::min()),
                                                    double(std::numeric_limits<int>::max())));
    }
    return out;
}

std::vector<CheckoutFieldErrors> validationErrorsFromJson(const Json& value) {
    std::vector<CheckoutFieldErrors> out;
    if (!value.is_object()) {
        return out;
    }
    for (const auto& [field, messages] : value.items()) {
        if (!messages.is_array()) {
            continue;
        }
        // An empty list still adds its field, with no messages.
        CheckoutFieldErrors entry{field, {}};
        entry.messages.reserve(messages.size());
        for (const Json& message : messages) {
            entry.messages.push_back(json_api::textForm(message));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

PosCheckoutPreview checkoutPreviewFromApi(const Json& data) {
    if (!data.is_object()) {
        throw JsonDecodeError("data", "must be an object, found " + std::string(jsonKindName(data)));
    }
    PosCheckoutPreview preview;
    // Without totals the preview keeps its default ones, and the errors are still read.
    if (const Json* totals = presentJsonMember(data, "totals")) {
        if (!totals->is_object()) {
            throw JsonDecodeError("totals", "must be an object, found " + std::string(jsonKindName(*totals)));
        }
        try {
            preview.totals = cartTotalsFromApi(*totals);
        } catch (const JsonDecodeError& error) {
            // The inner error knows only its own key, such as "item_count"; the enclosing name is
            // added on the way out.
            throw error.within("totals");
        }
    }
    // The kind needs no check here, because validationErrorsFromJson gives an empty list for
    // anything but an object.
    if (const Json* errors = findJsonMember(data, "errors")) {
        preview.validationErrors = validationErrorsFromJson(*errors);
    }
    return preview;
}

}  // namespace nelvo
