#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "features/analytics/analytics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

enum class PurchaseMode { order, entry };

// The currency purchases are recorded in when none is typed: the known store currency, upper
// case, else "USD".
std::string purchaseStoreCurrency(const std::optional<std::string>& configuredCurrency);

// The store's own currency as far as it is known: the store configuration's, else the signed-in
// store's, else its tenant's (the one the store's amounts are shown in); none when all are blank.
std::optional<std::string> purchaseKnownCurrency(const std::optional<std::string>& configuredCurrency,
                                                 const std::optional<AppSession>& session);

// The typed currency, trimmed and upper-cased.
std::string normalisedCurrencyCode(std::string_view typed);
// Whether a typed currency needs a rate: it is set and is not the store's.
bool purchaseNeedsExchangeRate(std::string_view typedCurrency, std::string_view storeCurrency);

// Units of the typed currency worth one unit of the store's, from the first rate between the two
// in either direction; none when no rate pairs them.
std::optional<double> prefilledExchangeRate(const std::vector<ExchangeRateEntry>& rates,
                                            std::string_view typedCurrency, std::string_view storeCurrency);
// A rate as the rate field shows it: six decimals.
std::string exchangeRateFieldText(double rate);

// A number in the plain form the fields keep (parseFiniteNumericText); none for any other text.
std::optional<double> parseDecimalText(std::string_view text);

// One line of the editor as typed.
struct PurchaseLineInput {
    std::optional<std::string> productId{};
    std::optional<std::string> purchaseUnitCode{};
    std::optional<std::string> baseUnitCode{};
    std::string quantityText = "1";
    std::string unitCostText = "0";
};

struct PurchaseEditorInput {
    PurchaseMode mode = PurchaseMode::order;
    std::string storeId{};
    std::string branchId{};
    std::string supplierId{};
    std::string currencyText{};
    std::string exchangeRateText{};
    std::string notes{};
    std::string supplierInvoiceNumber{};
    std::vector<PurchaseLineInput> lines{};
};

// What keeps the lines from being sent.
enum class PurchaseLinesProblem { none, noProduct, quantityNotPositive, costNegative };
// Every line with a product needs a quantity above 0 and a cost of at least 0, and one line at
// least needs a product.
PurchaseLinesProblem purchaseLinesProblem(const std::vector<PurchaseLineInput>& lines);

// Whether the rate field's text is a rate the service can take (a number above 0).
bool validExchangeRateText(std::string_view text);

// The body of POST "/purchase-orders" or "/purchase-entries". Lines without a product are left
// out; the unit is the product's purchase unit, else its base unit, else "piece".
// An order of a store whose currency is not known at all goes out as "SDG"; an entry with the
// store currency's "USD".
Json purchaseRequestBody(const PurchaseEditorInput& input, std::string_view storeCurrency,
                         bool storeCurrencyKnown = true);

// The title a draft of this create is kept under: "PO " or "PE " and the supplier's name.
std::string purchaseDraftTitle(PurchaseMode mode, std::string_view supplierName);

}  // namespace nelvo
