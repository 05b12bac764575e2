#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "features/sale/data/repositories/checkout_preview_reader.h"
#include "features/sale/data/repositories/sale_payload_builder.h"

#include "cart_fixtures.h"
#include "fake_service.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::cartLine;

class CheckoutPreviewServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.start());
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
        QCoro::Task<Json> signingIn = client->postJson(
            "auth/login", Json{{"credential", "owner"},
                               {"password", "acme-owner-2025"},
                               {"tenant", "ACME"},
                               {"device", {{"device_uuid", "d-1"}, {"device_name", "Till"}}}});
        const Json session = test::runTask(std::move(signingIn));
        call = {QString::fromStdString(session.value("token", "")), QStringLiteral("ACME")};
        ASSERT_FALSE(call.token.isEmpty()) << session.dump();
    }

    PosCheckoutPreview preview(const Json& payload) {
        QCoro::Task<Json> posting = client->postJson("sales/preview", payload, call);
        const Json answer = test::runTask(std::move(posting));
        return checkoutPreviewFromApi(answer.value("data", Json()));
    }

    test::FakeService service;
    std::shared_ptr<NelvoApiClient> client;
    ApiCall call;
};

TEST_F(CheckoutPreviewServiceTest, TheServicePricesThePayloadAndNamesWhatIsWrong) {
    PosCart cart;
    cart.storeId = "s-1";
    cart.lines = {cartLine(1000, 2, test::taxProfile(10, false)), cartLine(550, 1)};
    cart.lines[1].unitPriceMinor = 500;  // changed at the counter
    cart.orderDiscount = test::fixedDiscount(300);
    const std::vector<CartPayment> payments = {CartPayment{"cash", 2000, 2500, std::nullopt}};
    const CartTotals mine{};
    const Json payload = buildSalePayload({.cart = cart,
                                           .documentType = "sale",
                                           .payments = payments,
                                           .totals = mine,
                                           .soldAt = DateTime::now()});
    const PosCheckoutPreview answered = preview(payload);
    // 2000 + 500 less 300 shared 240/60; 10 % exclusive tax on 1760.
    EXPECT_EQ(answered.totals.subtotalMinor, 2500);
    EXPECT_EQ(answered.totals.orderDiscountTotalMinor, 300);
    EXPECT_EQ(answered.totals.taxTotalMinor, 176);
    EXPECT_EQ(answered.totals.grandTotalMinor, 2376);
    EXPECT_EQ(answered.totals.paidTotalMinor, 2000);
    EXPECT_EQ(answered.totals.changeTotalMinor, 500);
    EXPECT_EQ(answered.totals.dueTotalMinor, 376);
    EXPECT_EQ(answered.totals.totalQuantity, 3);
    EXPECT_EQ(answered.totals.lineCount, 2);
    EXPECT_EQ(answered.firstError(), std::nullopt);

    cart.lines.clear();
    const Json empty = buildSalePayload({.cart = cart, .documentType = "sale", .totals = mine, .soldAt = {}});
    EXPECT_EQ(preview(empty).firstError(), "A sale needs at least one line.");
}

TEST_F(CheckoutPreviewServiceTest, WithoutASessionTheServiceRefusesThePreview) {
    call.token = QStringLiteral("unknown");
    EXPECT_THROW(preview(Json{{"contract_version", 1}, {"lines", Json::array()}}), NelvoApiException);
}

}  // namespace
}  // namespace nelvo
