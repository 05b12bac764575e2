/*
 * Prices a JSON sale payload and returns its totals together with validation errors.
 * fakeSalePreview() keeps no state and counts money in integer minor units, converting to major
 * units only for the answer. It sums the lines first, then spreads the order discount and works
 * out tax, then adds fees and settles payments, each stage using the sums before it. Validation
 * errors do not stop the pricing. The route checks the session and the body's type before calling
 * it.
 */
#include "fake_auth_session.h"
#include "fake_minor_units.h"
#include "fake_sale_pricing.h"
#include "fake_service.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Sales: the checkout preview. The service prices the sale payload it receives by its own rules
// (the client's "client_totals" are ignored) and answers its totals and validation errors.

namespace nelvo::test {
namespace {

using Minor = std::int64_t;

// A value of another type counts as missing, so the string "5" gives the fallback.
double number(const Json& object, const char* key, double fallback = 0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double toMajor(Minor minor) {
    return static_cast<double>(minor) / 100;
}

// A discount object ({"type", "value"}) applied to `base` minor units, never more than the base.
Minor discountOf(const Json& discount, Minor base) {
    if (!discount.is_object()) {
        return 0;
    }
    const double value = number(discount, "value");
    // With a base of 2000, a "percentage" of 15 gives 300. Any other type, or none, makes the
    // value a fixed amount in major units.
    const Minor amount =
        textOf(discount, "type") == "percentage" ? fakeRoundedMinor(base * value / 100) : fakeMinorOf(value);
    // The upper bound is raised to 0 for a negative base, since std::clamp needs its low bound not
    // to exceed its high one.
    return std::clamp<Minor>(amount, 0, std::max<Minor>(base, 0));
}

// One line's part in the tax step: `net` is after the line's own discount but before its share of
// the order discount, `rate` is a percentage, and `inclusive` means the net already contains the
// tax.
struct LineFigures {
    Minor net = 0;
    double rate = 0;
    bool inclusive = false;
};

// The members of `payload` under `key` that are objects.
Json objectsOf(const Json& payload, const char* key) {
    Json out = Json::array();
    const auto found = payload.find(key);
    if (found != payload.end() && found->is_array()) {
        for (const Json& item : *found) {
            if (item.is_object()) {
                out.push_back(item);
            }
        }
    }
    return out;
}

}  // namespace

// A payload that is not an object is priced as an empty sale: zero totals and both errors.
Json fakeSalePreview(const Json& payload) {
    if (!payload.is_object()) {
        return fakeSalePreview(Json::object());
    }
    Json errors = Json::object();
    // The fallback of -1 makes a missing version fail like a wrong one.
    if (number(payload, "contract_version", -1) != 1) {
        errors["contract_version"] = Json::array({"The contract version is not supported."});
    }
    // Entries that are not objects are dropped before the empty check, so "lines": [1, 2] is
    // reported as having no lines.
    const Json lines = objectsOf(payload, "lines");
    if (lines.empty()) {
        errors["lines"] = Json::array({"A sale needs at least one line."});
    }

    Minor subtotal = 0;
    Minor lineDiscounts = 0;
    double quantity = 0;
    std::vector<LineFigures> figures;
    std::map<std::string, double> ratesById;
    for (const Json& line : lines) {
        const double qty = number(line, "quantity");
        const double price =
            line.contains("unit_price") ? number(line, "unit_price") : number(line, "captured_unit_price");
        // Rounded once, after multiplying: a price of 2.50 and a quantity of 1.5 give 250 * 1.5 =
        // 375.
        const Minor gross = fakeRoundedMinor(fakeMinorOf(price) * qty);
        const Minor discount = discountOf(line.value("discount", Json()), gross);
        Json tax = line.value("captured_tax", Json::object());
        if (!tax.is_object()) {
            tax = Json::object();
        }
        const bool inclusive = tax.value("is_inclusive", Json(false)) == Json(true);
        figures.push_back({gross - discount, number(tax, "rate"), inclusive});
        if (tax.contains("tax_profile_id")) {
            // Kept for taxable fees, which name a profile but carry no rate. If lines disagree on
            // a profile's rate, the last one counts.
            ratesById[textOf(tax, "tax_profile_id")] = number(tax, "rate");
        }
        subtotal += gross;
        lineDiscounts += discount;
        quantity += qty;
    }
    const Minor nets = subtotal - lineDiscounts;
    const Minor orderDiscount = discountOf(payload.value("order_discount", Json()), nets);

    // The order discount is shared over the lines by their nets; the last line takes the rest.
    Minor tax = 0;
    Minor exclusiveTax = 0;
    Minor shared = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // For nets of 333, 333 and 334 and a discount of 100, the shares are 33, 33 and 100 - 66 =
        // 34, so rounding loses nothing. Zero nets skip the division; the discount is then 0 as
        // well.
        const Minor share =
            i + 1 == figures.size() || nets == 0
                ? orderDiscount - shared
                : fakeRoundedMinor(static_cast<double>(orderDiscount) * figures[i].net / nets);
        shared += share;
        const Minor base = figures[i].net - share;
        const double rate = figures[i].rate;
        // On a base of 1200 at 20 percent, inclusive tax is 1200 * 20 / 120 = 200, already in the
        // price, while exclusive tax is 240 on top.
        const Minor lineTax = figures[i].inclusive ? fakeRoundedMinor(base * rate / (100 + rate))
                                                   : fakeRoundedMinor(base * rate / 100);
        tax += lineTax;
        exclusiveTax += figures[i].inclusive ? 0 : lineTax;
    }

    Minor fees = 0;
    for (const Json& fee : objectsOf(payload, "fees")) {
        const double value = number(fee, "value");
        // A percentage fee is taken on the discounted nets, before exclusive tax and other fees:
        // nets of 2000 less 200 at 5 percent give 90.
        const Minor amount = textOf(fee, "type") == "percentage"
                                 ? fakeRoundedMinor((nets - orderDiscount) * value / 100)
                                 : fakeMinorOf(value);
        fees += amount;
        if (fee.value("is_taxable", Json(false)) == Json(true) && fee.contains("tax_profile_id")) {
            // A profile that no line used gets rate 0 from the map. Fee tax is added on top even
            // when the lines' prices include theirs.
            const Minor feeTax = fakeRoundedMinor(amount * ratesById[textOf(fee, "tax_profile_id")] / 100);
            tax += feeTax;
            exclusiveTax += feeTax;
        }
    }
    // Inclusive tax is left out because the nets contain it. For example, 2000 - 200 + 360 + 90 =
    // 2250.
    const Minor grand = nets - orderDiscount + exclusiveTax + fees;

    Minor paid = 0;
    Minor change = 0;
    Minor balance = 0;
    Minor debt = 0;
    for (const Json& payment : objectsOf(payload, "payments")) {
        const Minor amount = fakeMinorOf(number(payment, "amount"));
        const std::string method = textOf(payment, "method");
        // Credit is money still owed, so it raises the debt and not the paid total.
        if (method == "credit") {
            debt += amount;
            continue;
        }
        paid += amount;
        if (method == "prepaid_balance") {
            balance += amount;
        }
        if (payment.contains("tendered_amount")) {
            // An amount of 2250 with 3000 tendered gives 750 change; tendering less than the
            // amount gives 0.
            change += std::max<Minor>(fakeMinorOf(number(payment, "tendered_amount")) - amount, 0);
        }
    }

    // A customer's sale that is not paid in full leaves the rest on the customer's account, as the
    // till settled it; a walk-in sale has no account to carry it, so it stays due.
    if (!textOf(payload, "customer_id").empty()) {
        // With a grand total of 2250, 1000 paid and 250 on credit, the debt grows by 1000 to 1250
        // and nothing stays due. The floor of 0 keeps an overpayment from reducing the debt.
        debt += std::max<Minor>(grand - paid - debt, 0);
    }

    Json totals{{"subtotal", toMajor(subtotal)},
                {"line_discount_total", toMajor(lineDiscounts)},
                {"order_discount_total", toMajor(orderDiscount)},
                {"tax_total", toMajor(tax)},
                {"fee_total", toMajor(fees)},
                {"grand_total", toMajor(grand)},
                {"paid_total", toMajor(paid)},
                {"change_total", toMajor(change)},
                {"due_total", toMajor(std::max<Minor>(grand - paid - debt, 0))},
                {"customer_balance_applied", toMajor(balance)},
                {"debt_amount", toMajor(debt)},
                {"total_quantity", quantity},
                {"item_count", figures.size()}};
    return Json{{"totals", std::move(totals)}, {"errors", std::move(errors)}};
}

namespace {

const FakeRouteModule salesRoutes{
    "sales", [](FakeService& s) {
        s.route("POST", "/sales/preview", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return FakeResponse::json(
                    401, Json{{"message", "Unauthenticated."}, {"error_code", "auth_unauthenticated"}});
            }
            const Json body = r.json();
            if (!body.is_object()) {
                return FakeResponse::json(422, Json{{"message", "The sale must be a JSON object."},
                                                    {"error_code", "VALIDATION_FAILED"}});
            }
            // Pricing errors travel inside "data" with a 200 answer; 422 is kept for a body that
            // is not an object.
            return FakeResponse::ok(Json{{"data", fakeSalePreview(body)}});
        });
    }};

}  // namespace
}  // namespace nelvo::test
