/*
 * Checks that reading a stored sale's text straight into a widget summary gives the same result as
 * decoding the whole JSON and summarising that. One test dumps a fully filled record to text and
 * compares its summary with literal values too. The other runs hand-written texts, comparing both
 * paths for the readable ones and expecting an exception for the rest. The whole decoding is the
 * reference, so the two readers have to change together.
 */
#include "features/home_widgets/data/home_widget_stored_sale.h"

#include "features/sale/domain/pos_sale_record.h"

#include <gtest/gtest.h>

#include <string>

namespace nelvo {
namespace {

// A sale as the checkout stores it: every member of the record, a full product snapshot per line.
PosSaleRecord storedSale() {
    PosSaleRecord record;
    record.localId = "sale-1";
    record.localSaleNumber = "S-1";
    record.storeId = "store-1";
    record.grandTotalMinor = 2450;
    record.soldAt = DateTime::fromMillisecondsSinceEpoch(1'749'546'000'000);
    // The payments add up to the total, 2000 + 450 = 2450; the 2500 tendered in cash is kept apart
    // from the amount it settled.
    record.payments = {{.method = "cash", .amountMinor = 2000, .tenderedAmountMinor = 2500},
                       {.method = "card", .amountMinor = 450, .reference = "r-9"}};
    for (int n = 0; n < 2; ++n) {
        CartLine line;
        line.id = "line-" + std::to_string(n);
        line.productId = "p" + std::to_string(n);
        line.productName = n == 0 ? "Tea" : "Sugar";
        line.quantity = 1.5 + n;
        line.unitPriceMinor = 700 + n;
        line.productSnapshot.edit().id = line.productId;
        line.productSnapshot.edit().name = line.productName;
        line.productSnapshot.edit().costMinor = 300 + n;
        line.productSnapshot.edit().media =
            JsonObject(Json{{"thumbnail_url", "https://img.test/" + line.productId}});
        record.cartSnapshot.lines.push_back(line);
    }
    return record;
}

TEST(HomeWidgetStoredSale, ReadsWhatTheWholeDecodedSaleHolds) {
    const PosSaleRecord record = storedSale();
    const HomeWidgetSaleSummary summary = readStoredHomeWidgetSale(record.toJson().dump());
    // Equality alone would also hold if both paths dropped the same member; the literal values
    // below rule that out.
    EXPECT_EQ(summary, homeWidgetSaleSummaryFromJson(record.toJson()));
    EXPECT_EQ(summary.grandTotalMinor, 2450);
    EXPECT_EQ(summary.soldAt, record.soldAt);
    EXPECT_EQ(summary.payments, record.payments);
    ASSERT_EQ(summary.lines.size(), 2u);
    // Cost and image are set only in the line's product snapshot, so this also proves that the
    // reader descends into it.
    EXPECT_EQ(summary.lines[1], (HomeWidgetSaleLine{.productId = "p1",
                                                    .productName = "Sugar",
                                                    .quantity = 2.5,
                                                    .unitPriceMinor = 701,
                                                    .costMinor = 301,
                                                    .image = "https://img.test/p1"}));
}

// Each stored text beside the sale's own decoding of it: the same summary, or both refuse it.
TEST(HomeWidgetStoredSale, AgreesWithTheSalesOwnDecodingOnEveryMemberItUses) {
    const std::string line =
        R"({"id":"l","productId":"p","productName":"Tea","quantity":2,"unitPriceMinor":100,)"
        R"("productSnapshot":{"id":"p","name":"Tea","costMinor":40,"media":{}}})";
    // The members text is spliced in before cartSnapshot, so a non-empty one must end with its own
    // comma. The lines text must be a complete JSON value, because nothing is wrapped around it.
    const auto sale = [&](const std::string& members, const std::string& lines) {
        return R"({"localId":"s","localSaleNumber":"S","storeId":"st",)" + members +
               R"("cartSnapshot":{"id":"c","lines":)" + lines + "}}";
    };
    const struct {
        const char* name;
        std::string text;
        bool reads;
    } cases[] = {
        {"plain", sale(R"("grandTotalMinor":100,)", "[" + line + "]"), true},
        {"a repeated member keeps its last value", sale(R"("grandTotalMinor":1,"grandTotalMinor":7,)", "[]"),
         true},
        {"a whole number in a float's form", sale(R"("grandTotalMinor":100.0,)", "[]"), true},
        {"no total and no time", sale("", "[]"), true},
        {"a number beyond 64 bits elsewhere",
         sale(R"("grandTotalMinor":5,"remotePayload":{"n":123456789012345678901234567890},)", "[]"), true},
        {"a total as text", sale(R"("grandTotalMinor":"100",)", "[]"), false},
        {"a payment without its method", sale(R"("payments":[{"amountMinor":5}],)", "[]"), false},
        {"lines that are not a list", sale("", "{}"), false},
        {"a line that is not a map", sale("", "[3]"), false},
        {"a line without its snapshot", sale("", R"([{"id":"l","productId":"p","productName":"Tea"}])"),
         false},
        {"a quantity as text",
         sale("", R"([{"id":"l","productId":"p","productName":"Tea","quantity":"x","productSnapshot":{}}])"),
         false},
        {"media that is not a map",
         sale("", R"([{"id":"l","productId":"p","productName":"Tea","productSnapshot":{"media":[]}}])"),
         false},
        {"no cart", R"({"localId":"s","localSaleNumber":"S","storeId":"st"})", false},
        {"a list", "[1]", false},
        {"not JSON", "{\"grandTotalMinor\":", false},
    };
    for (const auto& c : cases) {
        // The kind of exception is left open: a refusal may come from the parser or from a member
        // of the wrong type.
        if (!c.reads) {
            EXPECT_ANY_THROW(readStoredHomeWidgetSale(c.text)) << c.name;
            continue;
        }
        // With exceptions turned off, a text that does not parse gives a discarded value, and the
        // check below then fails under the case's name.
        const Json whole = Json::parse(c.text, nullptr, false, true);
        ASSERT_TRUE(whole.is_object()) << c.name;
        EXPECT_EQ(readStoredHomeWidgetSale(c.text), homeWidgetSaleSummaryFromJson(whole)) << c.name;
    }
}

}  // namespace
}  // namespace nelvo
