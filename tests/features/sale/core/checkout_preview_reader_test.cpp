#include "features/sale/data/repositories/checkout_preview_reader.h"

#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(CheckoutPreviewReaderTest, AmountsReadAsMinorUnits) {
    const std::vector<std::pair<Json, std::int64_t>> cases = {
        {19.99, 1999}, {"19.99", 1999}, {" 20 ", 2000}, {0.005, 1}, {-0.005, -1},       {7, 700},
        {"abc", 0},    {nullptr, 0},    {"12,5", 0},    {true, 0},  {Json::array(), 0},
    };
    for (const auto& [value, minor] : cases) {
        EXPECT_EQ(cartTotalsFromApi(Json{{"subtotal", value}}).subtotalMinor, minor) << value.dump();
    }
}

TEST(CheckoutPreviewReaderTest, ServiceTotalsMapOntoCartTotals) {
    const Json data = Json::parse(R"({"totals": {"subtotal": 20, "line_discount_total": "0.10",
        "order_discount_total": 0.2, "tax_total": 0.3, "fee_total": 0.4, "grand_total": "19.99",
        "paid_total": 21, "change_total": 1.01, "due_total": 0, "customer_balance_applied": 0.5,
        "debt_amount": null, "total_quantity": 2.5, "item_count": 3.9}, "other": 1})");
    const PosCheckoutPreview preview = checkoutPreviewFromApi(data);
    EXPECT_EQ(preview.totals, (CartTotals{2000, 10, 20, 30, 40, 1999, 2100, 101, 0, 50, 0, 2.5, 3}));
    EXPECT_TRUE(preview.validationErrors.empty());
    EXPECT_EQ(checkoutPreviewFromApi(Json::object()).totals, CartTotals{});
    EXPECT_EQ(checkoutPreviewFromApi(Json{{"totals", nullptr}}).totals, CartTotals{});
}

TEST(CheckoutPreviewReaderTest, MisshapenAnswersFailAsDecodeErrors) {
    for (const char* text : {R"([])", R"({"totals": []})", R"({"totals": {"total_quantity": "2"}})",
                             R"({"totals": {"item_count": "3"}})"}) {
        EXPECT_THROW(checkoutPreviewFromApi(Json::parse(text)), JsonDecodeError) << text;
    }
}

TEST(CheckoutPreviewReaderTest, FirstErrorIsTheFirstMessageOfTheFirstNonEmptyList) {
    struct Case {
        const char* errors;
        std::optional<std::string> firstError;
        std::size_t fields;
    };
    const std::vector<Case> cases = {
        {R"({"payments": ["Too little."], "lines": []})", "Too little.", 2},
        {R"({"payments": [], "lines": ["No lines.", "Again."]})", "No lines.", 2},
        {R"({"payments": "Too little.", "lines": "No lines."})", std::nullopt, 0},
        {R"(["Too little."])", std::nullopt, 0},
        {R"({"code": [42, null]})", "42", 1},
    };
    for (const Case& c : cases) {
        const PosCheckoutPreview preview = checkoutPreviewFromApi(Json{{"errors", Json::parse(c.errors)}});
        EXPECT_EQ(preview.firstError(), c.firstError) << c.errors;
        EXPECT_EQ(preview.validationErrors.size(), c.fields) << c.errors;
    }
    const auto read = validationErrorsFromJson(Json::parse(R"({"code": [42, null]})"));
    EXPECT_EQ(read[0].messages, (std::vector<std::string>{"42", "null"}));
}

}  // namespace
}  // namespace nelvo
