/*
 * Turns what is typed in the purchase editor into checks, a prefilled rate and a request body.
 * purchaseStoreCurrency makes a known currency, such as purchaseKnownCurrency finds, into the code
 * that typed ones are compared with. Numbers stay text until parseDecimalText reads them.
 * purchaseRequestBody checks nothing and writes 0 for a number it cannot read, so
 * purchaseLinesProblem and validExchangeRateText have to be asked before it.
 */
#include "features/operations/domain/purchase_editor_form.h"

#include "core/text/numeric_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace nelvo {
namespace {

std::string_view trimmed(std::string_view text) {
    // isspace takes values in the range of unsigned char or EOF; without the cast a negative char,
    // as bytes of UTF-8 text can be, would be undefined behaviour.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

Json textOrNull(std::string_view text) {
    const std::string_view value = trimmed(text);
    return value.empty() ? Json(nullptr) : Json(std::string(value));
}

std::string lineUnit(const PurchaseLineInput& line) {
    // A blank purchase unit counts as missing and lets the base unit take its place.
    for (const auto* unit : {&line.purchaseUnitCode, &line.baseUnitCode}) {
        if (*unit && !trimmed(**unit).empty()) {
            return **unit;
        }
    }
    return "piece";
}

}  // namespace

std::string purchaseStoreCurrency(const std::optional<std::string>& configuredCurrency) {
    const std::string code = configuredCurrency ? normalisedCurrencyCode(*configuredCurrency) : std::string();
    return code.empty() ? std::string("USD") : code;
}

std::optional<std::string> purchaseKnownCurrency(const std::optional<std::string>& configuredCurrency,
                                                 const std::optional<AppSession>& session) {
    // Blank candidates are passed over, so a configured currency of spaces still falls through to
    // the session's store and then to its tenant. The text is returned as it was found;
    // purchaseStoreCurrency does the normalising.
    for (const std::optional<std::string>& candidate :
         {configuredCurrency, session && session->store ? session->store->currencyCode : std::nullopt,
          session && session->tenant ? session->tenant->currency : std::nullopt}) {
        if (candidate && !trimmed(*candidate).empty()) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string normalisedCurrencyCode(std::string_view typed) {
    return upper(trimmed(typed));
}

bool purchaseNeedsExchangeRate(std::string_view typedCurrency, std::string_view storeCurrency) {
    const std::string code = normalisedCurrencyCode(typedCurrency);
    // An empty code stands for the store's currency and needs no rate. Both sides are compared in
    // upper case, so " eur " typed in a store using "EUR" needs none either.
    return !code.empty() && code != upper(storeCurrency);
}

std::optional<double> prefilledExchangeRate(const std::vector<ExchangeRateEntry>& rates,
                                            std::string_view typedCurrency, std::string_view storeCurrency) {
    const std::string typed = normalisedCurrencyCode(typedCurrency);
    const std::string store = upper(storeCurrency);
    for (const ExchangeRateEntry& entry : rates) {
        const std::string base = normalisedCurrencyCode(entry.baseCurrencyCode);
        const std::string quote = normalisedCurrencyCode(entry.quoteCurrencyCode);
        // With store USD and typed EUR, an entry from USD to EUR at 0.8 already counts typed units
        // per store unit and is used as it stands.
        if (base == store && quote == typed) {
            return entry.rate;
        }
        // The same pair kept from EUR to USD has to be turned round: its own inverse rate if it
        // has one, else 1 / 1.25 = 0.8. This entry ends the search even when it yields no rate.
        if (base == typed && quote == store) {
            if (entry.inverseRate) {
                return *entry.inverseRate;
            }
            // A zero rate has no inverse; the user types one.
            return entry.rate != 0 ? std::optional<double>(1.0 / entry.rate) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::string exchangeRateFieldText(double rate) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", rate);
    return buffer;
}

std::optional<double> parseDecimalText(std::string_view text) {
    return parseFiniteNumericText(text);
}

PurchaseLinesProblem purchaseLinesProblem(const std::vector<PurchaseLineInput>& lines) {
    bool anyProduct = false;
    for (const PurchaseLineInput& line : lines) {
        // A row without a product is ignored whatever else was typed in it, just as
        // purchaseRequestBody leaves it out.
        if (!line.productId || line.productId->empty()) {
            continue;
        }
        anyProduct = true;
        // Text that is no number reads as 0, so an unreadable quantity is refused together with
        // zero and negative ones. The first line with a problem decides the answer, and its
        // quantity is looked at before its cost.
        if (parseDecimalText(line.quantityText).value_or(0) <= 0) {
            return PurchaseLinesProblem::quantityNotPositive;
        }
        if (parseDecimalText(line.unitCostText).value_or(0) < 0) {
            return PurchaseLinesProblem::costNegative;
        }
    }
    return anyProduct ? PurchaseLinesProblem::none : PurchaseLinesProblem::noProduct;
}

bool validExchangeRateText(std::string_view text) {
    const std::optional<double> rate = parseDecimalText(text);
    return rate && *rate > 0;
}

Json purchaseRequestBody(const PurchaseEditorInput& input, std::string_view storeCurrency,
                         bool storeCurrencyKnown) {
    Json body = Json::object();
    body["store_id"] = input.storeId;
    body["branch_id"] = input.branchId;
    body["supplier_id"] = input.supplierId;
    const bool entry = input.mode == PurchaseMode::entry;
    // An order disregards the typed currency; an entry falls back to the store's when the field is
    // blank.
    std::string currency = entry ? normalisedCurrencyCode(input.currencyText) : std::string();
    if (currency.empty()) {
        currency = entry || storeCurrencyKnown ? upper(storeCurrency) : std::string("SDG");
    }
    body["currency_code"] = currency;
    body["note"] = textOrNull(input.notes);
    if (entry) {
        body["supplier_invoice_number"] = textOrNull(input.supplierInvoiceNumber);
        // The typed text decides here, not the currency filled in above: a blank field means the
        // store's currency, and the body then has no "exchange_rate" member.
        if (purchaseNeedsExchangeRate(input.currencyText, storeCurrency)) {
            body["exchange_rate"] = parseDecimalText(input.exchangeRateText).value_or(0);
        }
    }
    Json lines = Json::array();
    for (const PurchaseLineInput& line : input.lines) {
        if (!line.productId || line.productId->empty()) {
            continue;
        }
        Json object = Json::object();
        object["store_product_id"] = *line.productId;
        object["unit_code"] = lineUnit(line);
        object["ordered_quantity"] = parseDecimalText(line.quantityText).value_or(0);
        object["unit_cost"] = parseDecimalText(line.unitCostText).value_or(0);
        lines.push_back(std::move(object));
    }
    body["lines"] = std::move(lines);
    return body;
}

std::string purchaseDraftTitle(PurchaseMode mode, std::string_view supplierName) {
    return std::string(mode == PurchaseMode::order ? "PO " : "PE ") + std::string(supplierName);
}

}  // namespace nelvo
