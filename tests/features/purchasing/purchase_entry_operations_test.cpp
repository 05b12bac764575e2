/*
 * Checks what can be done with a stored purchase entry: receiving its open quantities, returning
 * goods, wording a refusal, and showing the exchange rate it was made with. Receipts and returns
 * take one quantity text for each line of the entry, matched by position, and give no body when no
 * quantity is above zero. The caller can thus tell that there is nothing to send before a request
 * is made.
 */
#include "features/operations/domain/purchase_entry_operations.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The product id is made from the line id, "p-l1" for "l1", so a body that mixes up the two ids is
// noticed.
PurchaseLineRecord line(const std::string& id, double ordered, double received) {
    PurchaseLineRecord record;
    record.id = id;
    record.storeProductId = "p-" + id;
    record.unitCode = "pc";
    record.orderedQuantity = ordered;
    record.receivedQuantity = received;
    record.unitCost = 2.5;
    return record;
}

// The first line still has 8 - 3 = 5 open; the second received one more than was ordered, the case
// where the open quantity would drop below zero.
PurchaseEntryRecord entry() {
    PurchaseEntryRecord record;
    record.id = "e1";
    record.branchId = "b1";
    record.supplierId = "sup1";
    record.lines = {line("l1", 8, 3), line("l2", 5, 6)};
    return record;
}

TEST(PurchaseEntryOperationsTest, OpenQuantitiesAndTheirText) {
    EXPECT_EQ(plainQuantityText(openLineQuantity(line("a", 8, 3))), "5.0");
    EXPECT_EQ(plainQuantityText(openLineQuantity(line("a", 5, 6))), "0.0") << "never below zero";
    // The floor at zero belongs to the open quantity, not to the text, which shows a negative
    // number as it is.
    EXPECT_EQ(plainQuantityText(5 - 6), "-1.0");
    EXPECT_EQ(plainQuantityText(0.25), "0.25");
    // A stream's default six digits would turn this into 1.23457e+06; the text has to stay plain,
    // with at least one decimal.
    EXPECT_EQ(plainQuantityText(1234567), "1234567.0");
}

TEST(PurchaseEntryOperationsTest, AReceiptSendsOnlyQuantitiesAboveZero) {
    EXPECT_FALSE(receiveEntryBody(entry(), {"0", "0.0"}, "x").has_value());
    // Unreadable text and negative numbers count as nothing to receive, just like zero.
    EXPECT_FALSE(receiveEntryBody(entry(), {"abc", "-2"}, "x").has_value());
    // The zero drops l1, and the 2 in second place goes to l2 along with that line's own unit and
    // cost. The blank note becomes null.
    const std::optional<Json> body = receiveEntryBody(entry(), {"0", "2"}, "  ");
    ASSERT_TRUE(body);
    EXPECT_TRUE((*body)["note"].is_null());
    ASSERT_EQ((*body)["lines"].size(), 1u);
    EXPECT_EQ(
        (*body)["lines"][0],
        (Json{{"purchase_entry_line_id", "l2"}, {"unit_code", "pc"}, {"quantity", 2.0}, {"unit_cost", 2.5}}));
}

TEST(PurchaseEntryOperationsTest, AReturnNamesTheEntryItsSupplierAndEachProduct) {
    const std::optional<Json> body = purchaseReturnBody(entry(), {"3", "0"}, " damaged ", "s1");
    ASSERT_TRUE(body);
    // Collecting the keys in turn fixes their order as well as their presence.
    std::vector<std::string> keys;
    for (const auto& [key, value] : body->items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"store_id", "branch_id", "supplier_id", "purchase_entry_id",
                                              "note", "lines"}));
    EXPECT_EQ((*body)["note"], "damaged");
    EXPECT_EQ((*body)["supplier_id"], "sup1");
    ASSERT_EQ((*body)["lines"].size(), 1u);
    // A returned line names the product, whereas a received line names the line of the entry.
    EXPECT_EQ((*body)["lines"][0]["store_product_id"], "p-l1");
    EXPECT_FALSE(purchaseReturnBody(entry(), {"0", "0"}, "", "s1").has_value());
}

TEST(PurchaseEntryOperationsTest, TheSheetSentenceOfARefusal) {
    // The status is 422 throughout, so the expected sentences differ only by field errors, code
    // and message.
    const auto refusal = [](FieldErrors errors, std::optional<QString> code, QString message) {
        NelvoApiException::Details details;
        details.errors = std::move(errors);
        details.code = std::move(code);
        details.message = std::move(message);
        details.statusCode = 422;
        return NelvoApiException(details);
    };
    struct Case {
        const char* name;
        NelvoApiException error;
        QString expected;
    };
    // The rows run from the most to the least specific source. A field without messages is
    // skipped, so "Too many." comes from the second field and is the first of its two. A
    // validation code without field messages gives the general validation sentence, even though
    // the service sent "Bad"; the fallback is for a refusal with no text at all.
    const Case cases[] = {
        {"the first field with a message",
         refusal({{"lines", {}}, {"lines.0.quantity", {"Too many.", "Other."}}},
                 QStringLiteral("VALIDATION_FAILED"), "Bad"),
         "Too many."},
        {"validation without field messages",
         refusal({{"lines", {}}}, QStringLiteral("VALIDATION_FAILED"), "Bad"), "VALIDATION"},
        {"the service's message", refusal({}, QStringLiteral("CONFLICT"), "Already received."),
         "Already received."},
        {"nothing to say", refusal({}, std::nullopt, ""), "FALLBACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(operationSheetErrorMessage(c.error, "VALIDATION", "FALLBACK"), c.expected);
    }
}

TEST(PurchaseEntryOperationsTest, TheAuditLineOfAnEntryInAnotherCurrency) {
    PurchaseEntryRecord foreign;
    foreign.currencyCode = "MWK";
    foreign.baseCurrencyCode = "USD";
    foreign.exchangeRate = 0.00059;
    foreign.baseCurrencyGrandTotal = 17.7;
    const std::optional<ExchangeRateAudit> audit = exchangeRateAudit(foreign);
    ASSERT_TRUE(audit);
    // Six decimals keep a small rate readable: 0.00059 becomes 0.000590, where two decimals would
    // show 0.00.
    EXPECT_EQ(audit->rateText, "0.000590");
    EXPECT_EQ(audit->baseGrandTotal, 17.7);
    // The steps from here on change the same record. A missing rate keeps the audit line and shows
    // a dash; the line itself disappears once both currencies are the same or the base currency is
    // unknown.
    foreign.exchangeRate.reset();
    EXPECT_EQ(exchangeRateAudit(foreign)->rateText, "-");
    foreign.baseCurrencyCode = "MWK";
    EXPECT_FALSE(exchangeRateAudit(foreign));
    foreign.baseCurrencyCode.reset();
    EXPECT_FALSE(exchangeRateAudit(foreign));
}

}  // namespace
}  // namespace nelvo
