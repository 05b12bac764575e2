/*
 * Fixes how a customer is read from two sources and what documents take from it. fromApi is
 * lenient, turning most unusable values into a default, while fromJson reads the application's own
 * stored form and throws on a wrong type. The later tests cover the contact details, where billing
 * and shipping data in the metadata come first and the customer's own fields fill the gaps.
 */
#include "features/customers/domain/pos_customer.h"
#include "core/json/json_decode_error.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(PosCustomerFromApi, OnlyTheBooleanFalseMakesItInactive) {
    // Neither 0 nor the text "false" counts as false, so an oddly typed flag leaves the customer
    // active, as does a missing one.
    const std::pair<Json, bool> cases[] = {
        {nullptr, true}, {0, true}, {"false", true}, {false, false}, {true, true}};
    for (const auto& [value, active] : cases) {
        EXPECT_EQ(PosCustomer::fromApi(Json{{"is_active", value}}).isActive, active) << value.dump();
    }
    EXPECT_TRUE(PosCustomer::fromApi(Json::object()).isActive);
}

TEST(PosCustomerFromApi, BalancesReadDecimalCommas) {
    // Amounts become hundredths, rounded to the nearest: 12.345 gives 1235. "1,234.50" gives 0,
    // because with its comma read as a decimal sign it is not a number.
    const std::pair<Json, std::int64_t> cases[] = {{12.5, 1250},       {"12.5", 1250},  {"12,5", 1250},
                                                   {12.345, 1235},     {"abc", 0},      {true, 0},
                                                   {Json::array(), 0}, {"1,234.50", 0}, {nullptr, 0}};
    for (const auto& [value, minor] : cases) {
        SCOPED_TRACE(value.dump());
        const PosCustomer c = PosCustomer::fromApi(Json{{"credit_limit", value},
                                                        {"prepaid_balance", value},
                                                        {"debt_balance", value},
                                                        {"net_balance", value},
                                                        {"current_balance", value}});
        EXPECT_EQ(c.creditLimitMinor, minor);
        EXPECT_EQ(c.prepaidBalanceMinor, minor);
        EXPECT_EQ(c.debtBalanceMinor, minor);
        EXPECT_EQ(c.netBalanceMinor, minor);
        EXPECT_EQ(c.currentBalanceMinor, minor);
    }
}

TEST(PosCustomerFromApi, TextsDatesAndCreditDays) {
    const PosCustomer c = PosCustomer::fromApi(
        Json{{"id", 7}, {"customer_code", "C1"}, {"debt_due_date", "someday"}, {"credit_days", 30.9}});
    EXPECT_EQ(c.id, "7");
    EXPECT_EQ(c.storeId, "");
    EXPECT_EQ(c.phone, std::nullopt);
    EXPECT_EQ(c.debtDueDate, std::nullopt);
    // The fraction is cut off, not rounded: 30.9 gives 30.
    EXPECT_EQ(c.creditDays, 30);
    EXPECT_EQ(PosCustomer::fromApi(Json{{"credit_days", nullptr}}).creditDays, std::nullopt);
    // Credit days are an exception to the lenient reading: a number in text form throws, while
    // null simply means no value.
    EXPECT_THROW(PosCustomer::fromApi(Json{{"credit_days", "30"}}), JsonDecodeError);
    EXPECT_EQ(PosCustomer::fromApi(Json{{"metadata", "x"}}).metadata, JsonObject());
}

TEST(PosCustomerFromJson, StrictStoredForm) {
    const Json stored = test::fullCustomer().toJson();
    // Goes through text and back, so the check covers what would really be stored and not just the
    // JSON object in memory.
    EXPECT_EQ(PosCustomer::fromJson(Json::parse(stored.dump())), test::fullCustomer());
    const std::pair<const char*, Json> broken[] = {{"customerCode", nullptr},
                                                   {"name", 5},
                                                   {"phone", 5},
                                                   {"creditLimitMinor", "12"},
                                                   {"debtDueDate", "someday"},
                                                   {"isActive", 1},
                                                   {"metadata", Json::array()},
                                                   {"creditDays", "30"}};
    for (const auto& [key, value] : broken) {
        // A fresh copy for each case, so exactly one member is wrong and the exception can be put
        // down to it.
        Json copy = stored;
        copy[key] = value;
        EXPECT_THROW(PosCustomer::fromJson(copy), JsonDecodeError) << key;
    }
    Json defaults{
        {"id", "c"}, {"storeId", "s"}, {"customerCode", "C"}, {"name", "n"}, {"creditLimitMinor", 12.9}};
    const PosCustomer c = PosCustomer::fromJson(defaults);
    // Already in minor units, so nothing is multiplied, and the fraction is cut: 12.9 gives 12,
    // where the API reading would round.
    EXPECT_EQ(c.creditLimitMinor, 12);
    EXPECT_TRUE(c.isActive);
    EXPECT_TRUE(c.metadata.empty());
}

TEST(PosCustomerContactDetails, BillingFallsBackToTheCustomer) {
    PosCustomer ann;
    ann.name = "Ann";
    ann.metadata =
        JsonObject(Json{{"billing", {{"name", "  "}, {"address", "  Area 3, Lilongwe "}}}, {"tin", " 123 "}});
    // The blank billing name counts as missing and gives way to the customer's, and texts are
    // trimmed. The tin sits at the top of the metadata, not under billing, and appears in the
    // billing contact but not in the shipping one.
    EXPECT_EQ(ann.billingContact(), (Json{{"name", "Ann"}, {"address", "Area 3, Lilongwe"}, {"tin", "123"}}));
    EXPECT_EQ(ann.shippingContact(), (Json{{"name", "Ann"}}));
    EXPECT_EQ(ann.tin(), "123");
    EXPECT_EQ(ann.shippingAddress(), std::nullopt);
    // With no shipping address, delivery goes to the billing address.
    EXPECT_EQ(ann.effectiveDeliveryAddress(), "Area 3, Lilongwe");

    ann.phone = " 0888 ";
    ann.email = "ann@example.test";
    // A numeric phone is taken as text and wins over the customer's own. Billing that is not an
    // object is treated as absent, so the customer's fields fill it.
    ann.metadata = JsonObject(Json{{"shipping", {{"phone", 99}, {"address", "Depot"}}}, {"billing", "junk"}});
    // Comparing the text checks the order of the members too.
    EXPECT_EQ(ann.shippingContact().dump(),
              R"({"name":"Ann","phone":"99","email":"ann@example.test","address":"Depot"})");
    EXPECT_EQ(ann.billingContact().dump(), R"({"name":"Ann","phone":"0888","email":"ann@example.test"})");
    EXPECT_EQ(ann.effectiveDeliveryAddress(), "Depot");
    EXPECT_EQ(ann.tin(), std::nullopt);
}

TEST(PosCustomerContactDetails, DocumentSnapshot) {
    PosCustomer c;
    c.id = "  ";
    c.customerCode = "C1";
    c.name = " Ann ";
    c.phone = " 0888 ";
    c.email = "  ";
    c.metadata = JsonObject(Json{{"tin", "T-1"}, {"billing", {{"address", "Area 3"}}}});
    // The blank id and email are left out. The snapshot keeps the name untrimmed while the two
    // contacts trim it, and shipping has no address although the delivery address falls back to
    // billing's.
    EXPECT_EQ(c.documentSnapshot().dump(),
              R"({"customer_snapshot":{"customer_code":"C1","name":" Ann ","phone":"0888","tin":"T-1"},)"
              R"("billing_to":{"name":"Ann","phone":"0888","address":"Area 3","tin":"T-1"},)"
              R"("shipping_to":{"name":"Ann","phone":"0888"},"delivery_address":"Area 3"})");
    // The three objects are present even for an empty customer; only the delivery address is
    // dropped.
    EXPECT_EQ(PosCustomer().documentSnapshot().dump(),
              R"({"customer_snapshot":{},"billing_to":{},"shipping_to":{}})");
}

}  // namespace
}  // namespace nelvo
