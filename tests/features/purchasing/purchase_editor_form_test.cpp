/*
 * Checks how the text typed into the purchase editor becomes a request: which currency applies,
 * whether an exchange rate is needed and prefilled, which lines are acceptable, and what the JSON
 * body holds. Validation and body building are separate steps, and the builder turns unreadable
 * text into a number instead of refusing it. A form therefore has to pass the line and rate checks
 * before its body is sent. Orders and entries share the builder but differ in their currency and
 * invoice fields.
 */
#include "features/operations/domain/purchase_editor_form.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

ExchangeRateEntry rate(const std::string& base, const std::string& quote, double value,
                       std::optional<double> inverse = std::nullopt) {
    ExchangeRateEntry entry;
    entry.baseCurrencyCode = base;
    entry.quoteCurrencyCode = quote;
    entry.rate = value;
    entry.inverseRate = inverse;
    return entry;
}

// Quantity and cost stay as typed text, so tests can hand over empty or unreadable input. No
// product means a row where none has been chosen yet.
PurchaseLineInput line(std::optional<std::string> product, std::string quantity, std::string cost) {
    PurchaseLineInput input;
    input.productId = std::move(product);
    input.quantityText = std::move(quantity);
    input.unitCostText = std::move(cost);
    return input;
}

TEST(PurchaseEditorFormTest, OneStoreCurrencyFallbackUpperCased) {
    // A missing and a blank currency both fall back to USD; another one is trimmed and
    // upper-cased.
    EXPECT_EQ(purchaseStoreCurrency(std::nullopt), "USD");
    EXPECT_EQ(purchaseStoreCurrency(std::string("  ")), "USD");
    EXPECT_EQ(purchaseStoreCurrency(std::string(" zar ")), "ZAR");
}

TEST(PurchaseEditorFormTest, TheRateIsAskedOnlyForAnotherCurrency) {
    EXPECT_FALSE(purchaseNeedsExchangeRate("usd", "USD")) << "the store's own code in lower case";
    // A blank currency field means the store's own currency, so no rate is asked for.
    EXPECT_FALSE(purchaseNeedsExchangeRate("  ", "USD"));
    EXPECT_TRUE(purchaseNeedsExchangeRate("zar", "USD"));
}

TEST(PurchaseEditorFormTest, ThePrefilledRateIsUnitsOfTheTypedCurrencyPerStoreUnit) {
    struct Case {
        const char* name;
        std::vector<ExchangeRateEntry> rates;
        const char* typed;
        std::optional<std::string> expected;
    };
    // A pair from the store's currency to the typed one is used as it stands. The opposite pair is
    // turned round: its stored inverse wins, giving 1700 and not 1 / 0.000588, about 1700.68;
    // without one the rate is divided, 1 / 0.0005 = 2000. A rate of zero can't be turned round and
    // gives no suggestion.
    const Case cases[] = {
        {"store to typed", {rate("USD", "ZAR", 18.25)}, "zar", "18.250000"},
        {"typed to store with an inverse", {rate("MWK", "USD", 0.000588, 1700)}, "MWK", "1700.000000"},
        {"typed to store without an inverse", {rate("MWK", "usd", 0.0005)}, "mwk", "2000.000000"},
        {"only the first pair counts",
         {rate("USD", "ZAR", 18.25), rate("USD", "ZAR", 19)},
         "ZAR",
         "18.250000"},
        {"unrelated pairs are skipped", {rate("EUR", "ZAR", 20), rate("USD", "ZAR", 18)}, "ZAR", "18.000000"},
        {"no pair", {rate("EUR", "GBP", 0.8)}, "ZAR", std::nullopt},
        {"a zero rate has no inverse", {rate("ZAR", "USD", 0)}, "ZAR", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> found = prefilledExchangeRate(c.rates, c.typed, "USD");
        // Stops the test when only one side has a value, so the expected text is never read while
        // empty. Comparing the six-decimal text then avoids an exact match of divided doubles.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(exchangeRateFieldText(*found), *c.expected);
        }
    }
}

TEST(PurchaseEditorFormTest, AnEntryInAForeignCurrencySendsItsCodeAndRate) {
    PurchaseEditorInput input;
    input.mode = PurchaseMode::entry;
    input.storeId = "s1";
    input.branchId = "b1";
    input.supplierId = "sup1";
    input.currencyText = " zar";
    input.exchangeRateText = "18.250000";
    input.notes = "  ";
    input.supplierInvoiceNumber = " INV-9 ";
    PurchaseLineInput withUnits = line("p1", "2", "3.5");
    withUnits.baseUnitCode = "pc";
    withUnits.purchaseUnitCode = "box";
    // The second row has no product and is dropped. The third has one but no readable quantity,
    // and it is still sent, with 0.0; refusing such a row is the job of the line check.
    input.lines = {withUnits, line(std::nullopt, "4", "1"), line("p2", "abc", "")};
    const Json body = purchaseRequestBody(input, "USD");
    const std::vector<std::string> keys{"store_id",      "branch_id", "supplier_id",
                                        "currency_code", "note",      "supplier_invoice_number",
                                        "exchange_rate", "lines"};
    // The keys are collected as they come out, so the test also fixes their order in the body.
    std::vector<std::string> order;
    for (const auto& [key, value] : body.items()) {
        order.push_back(key);
    }
    EXPECT_EQ(order, keys);
    EXPECT_EQ(body["currency_code"], "ZAR");
    EXPECT_EQ(body["exchange_rate"], 18.25);
    // A blank note is sent as null, not left out, so the key is present in any case.
    EXPECT_TRUE(body["note"].is_null());
    EXPECT_EQ(body["supplier_invoice_number"], "INV-9");
    ASSERT_EQ(body["lines"].size(), 2u) << "the line without a product is left out";
    // The purchase unit goes before the base unit, here box before pc; a line with neither is sent
    // as "piece".
    EXPECT_EQ(body["lines"][0]["unit_code"], "box");
    EXPECT_EQ(body["lines"][0]["ordered_quantity"], 2.0);
    EXPECT_EQ(body["lines"][0]["unit_cost"], 3.5);
    EXPECT_EQ(body["lines"][1]["unit_code"], "piece");
    EXPECT_EQ(body["lines"][1]["ordered_quantity"], 0.0);
}

TEST(PurchaseEditorFormTest, OrdersAndEntriesWithoutACurrencySendTheStoreFallback) {
    for (const PurchaseMode mode : {PurchaseMode::order, PurchaseMode::entry}) {
        PurchaseEditorInput input;
        input.mode = mode;
        input.currencyText = "";
        input.lines = {line("p1", "1", "0")};
        const Json body = purchaseRequestBody(input, purchaseStoreCurrency(std::nullopt));
        EXPECT_EQ(body["currency_code"], "USD");
        // No rate belongs in a body in the store's own currency. The invoice number depends on the
        // mode alone: an entry carries its key even when nothing was typed, an order never does.
        EXPECT_FALSE(body.contains("exchange_rate"));
        EXPECT_EQ(body.contains("supplier_invoice_number"), mode == PurchaseMode::entry);
    }
    PurchaseEditorInput order;
    order.currencyText = "ZAR";  // an order has no currency field; what it held plays no part
    EXPECT_EQ(purchaseRequestBody(order, "usd")["currency_code"], "USD");
}

TEST(PurchaseEditorFormTest, LinesNeedAProductAPositiveQuantityAndNoNegativeCost) {
    struct Case {
        const char* name;
        std::vector<PurchaseLineInput> lines;
        PurchaseLinesProblem problem;
    };
    // Only rows with a product are judged, so a blank row with quantity 0 and cost -1 does no harm
    // beside a good one. A cost of zero is allowed, a quantity of zero is not, and an empty
    // quantity counts as zero.
    const Case cases[] = {
        {"no line has a product", {line(std::nullopt, "1", "0")}, PurchaseLinesProblem::noProduct},
        {"a good line", {line("p1", "1", "0")}, PurchaseLinesProblem::none},
        {"an empty line beside a good one",
         {line("p1", "2", "1"), line(std::nullopt, "0", "-1")},
         PurchaseLinesProblem::none},
        {"zero quantity", {line("p1", "0", "1")}, PurchaseLinesProblem::quantityNotPositive},
        {"empty quantity", {line("p1", "", "1")}, PurchaseLinesProblem::quantityNotPositive},
        {"negative cost", {line("p1", "1", "-0.01")}, PurchaseLinesProblem::costNegative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(purchaseLinesProblem(c.lines), c.problem);
    }
}

TEST(PurchaseEditorFormTest, RatesAndDraftTitles) {
    EXPECT_TRUE(validExchangeRateText(" 18.25 "));
    EXPECT_FALSE(validExchangeRateText("0"));
    EXPECT_FALSE(validExchangeRateText("-2"));
    EXPECT_FALSE(validExchangeRateText("1.2.3"));
    EXPECT_FALSE(validExchangeRateText(""));
    // Common C++ number parsers accept "inf" and "nan" as valid numbers, so reading the text
    // successfully is not enough; the value must also be finite and above zero.
    EXPECT_FALSE(validExchangeRateText("inf")) << "no infinite rate reaches the service";
    EXPECT_FALSE(validExchangeRateText("nan"));
    EXPECT_FALSE(validExchangeRateText("18,25")) << "the sheet hands the plain form";
    EXPECT_EQ(purchaseDraftTitle(PurchaseMode::order, "Acme"), "PO Acme");
    EXPECT_EQ(purchaseDraftTitle(PurchaseMode::entry, "Acme"), "PE Acme");
}

}  // namespace
}  // namespace nelvo
