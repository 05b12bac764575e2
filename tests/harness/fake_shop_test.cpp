#include "fake_shop.h"
#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_shop_client.h"
#include "fake_shop_seed.h"
#include "fake_state_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace nelvo::test {
namespace {

constexpr const char* kStore = "store-acme-main";
constexpr const char* kCity = "branch-acme-city";
constexpr const char* kLake = "branch-lake";

// A shop of two branches, two products (10 of each in City Centre, 4 of the first at Lakeside) and
// one customer without debt, on a fixed clock.
class FakeShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeShop(service)["now"] = "2026-12-18T10:00:00.000Z";
        client.signIn();
        fakeEnsureTenantBranch(service, service.state()["auth"]["tenants"]["ACME"]);
        fakeBranches(service).push_back(Json{{"id", kLake}, {"store_id", kStore}, {"name", "Lakeside"}});
        for (const char* id : {"p1", "p2"}) {
            ASSERT_EQ(client
                          .call("POST", "/products",
                                Json{{"store_id", kStore},
                                     {"name", std::string("Product ") + id},
                                     {"price", 100},
                                     {"cost", 60},
                                     {"branch_settings",
                                      Json::array({{{"branch_id", kCity}, {"stock_on_hand", 10}}})}})
                          .status,
                      201);
        }
        products = {idOfProduct("Product p1"), idOfProduct("Product p2")};
        fakeChangeStock(service, {kStore, kLake, products[0], {}, 4, "opening_stock", "test"});
        customer = FakeShopClient::idOf(client.call(
            "POST", "/customers", Json{{"store_id", kStore}, {"name", "Ama"}, {"debt_balance", 0}}));
    }

    std::string idOfProduct(const std::string& name) {
        for (const Json& product : fakeCatalog(service)["products"]) {
            if (fakeText(product, "name") == name) {
                return fakeText(product, "id");
            }
        }
        return {};
    }

    Json sale(const std::string& reference, std::vector<std::pair<std::string, double>> lines,
              const std::string& method, double amount, const std::string& customerId = {}) {
        Json sent = Json::array();
        for (const auto& [product, quantity] : lines) {
            sent.push_back(
                Json{{"store_product_id", product}, {"quantity", quantity}, {"captured_unit_price", 100}});
        }
        Json payload{{"contract_version", 1},
                     {"store_id", kStore},
                     {"branch_id", kCity},
                     {"client_reference", reference},
                     {"sold_at", "2026-12-18T09:00:00.000Z"},
                     {"lines", sent},
                     {"payments", Json::array({{{"method", method}, {"amount", amount}}})}};
        if (!customerId.empty()) {
            payload["customer_id"] = customerId;
        }
        return payload;
    }

    // Pushes one sale and answers its service id.
    std::string push(const Json& payload) {
        const FakeShopClient::Answer answer =
            client.call("POST", "/sync/push", Json{{"sales", Json::array({payload})}},
                        QByteArray::fromStdString("push-" + fakeText(payload, "client_reference")));
        EXPECT_EQ(answer.status, 200);
        const Json synced = answer.data().value("synced", Json::array());
        return synced.empty() ? std::string() : fakeText(synced[0], "sale_id");
    }

    double onHand(const std::string& branch, const std::string& product) {
        return fakeOnHand(service, branch, product);
    }

    double debtOf(const std::string& id) {
        return fakeNumber(*fakeFindById(fakeCatalog(service)["customers"], id), "debt_balance");
    }

    double expectedCash() {
        return fakeNumber(client.call("GET", "/cash-sessions/current?branch_id=branch-acme-city").data(),
                          "expected_cash");
    }

    double todaySales() {
        return fakeNumber(
            client.call("GET", "/analytics/dashboard-summary").data().value("periods", Json::object()),
            "today_sales");
    }

    FakeService service;
    FakeShopClient client{service};
    std::vector<std::string> products;
    std::string customer;
};

TEST_F(FakeShopTest, APushedSaleIsTheSaleRecordAndMovesStockDrawerDebtAndTheDay) {
    ASSERT_EQ(client
                  .call("POST", "/cash-sessions",
                        Json{{"store_id", kStore}, {"branch_id", kCity}, {"opening_float", 500}})
                  .status,
              201);
    EXPECT_EQ(expectedCash(), 500);

    const std::string cashSale = push(sale("r-1", {{products[0], 3}, {products[1], 1}}, "cash", 400));
    const FakeShopClient::Answer record = client.call("GET", QString::fromStdString("/sales/" + cashSale));
    ASSERT_EQ(record.status, 200);
    ASSERT_EQ(record.data()["line_items"].size(), 2u);
    EXPECT_EQ(record.data()["line_items"][0]["quantity"], 3.0);
    EXPECT_EQ(record.data()["totals"]["grand_total"], 400.0);
    EXPECT_EQ(onHand(kCity, products[0]), 7);
    EXPECT_EQ(onHand(kLake, products[0]), 4) << "another branch keeps its stock";
    EXPECT_EQ(expectedCash(), 900);
    EXPECT_EQ(todaySales(), 400);
    // The product's own figures follow, and a delta pull brings the product again.
    EXPECT_EQ(fakeNumber(*fakeFindById(fakeCatalog(service)["products"], products[0]), "stock_on_hand"), 11);
    EXPECT_NE(fakeFindById(service.state()["sync"]["records"]["products"], products[0]), nullptr);

    push(sale("r-2", {{products[1], 2}}, "credit", 200, customer));
    EXPECT_EQ(debtOf(customer), 200);
    EXPECT_EQ(expectedCash(), 900) << "a credit sale brings no cash";
    EXPECT_EQ(todaySales(), 600);
    // Part paid in cash, the rest left on the customer's account as the till settled it.
    push(sale("r-3", {{products[1], 1}}, "cash", 30, customer));
    EXPECT_EQ(debtOf(customer), 270);
    EXPECT_EQ(expectedCash(), 930);
    EXPECT_EQ(todaySales(), 700);

    // The same sale pushed again (a lost answer) counts once.
    client.call("POST", "/sync/push",
                Json{{"sales", Json::array({sale("r-1", {{products[0], 3}}, "cash", 300)})}},
                "another-command");
    EXPECT_EQ(onHand(kCity, products[0]), 7);
    EXPECT_EQ(todaySales(), 700);
}

// The stock sheet's insights come from the same records: the branch's rows, the sales of the last
// 30 days less what was refunded, and what open purchase entries still bring.
TEST_F(FakeShopTest, AProductsInsightsFollowItsRowsSalesAndOpenDeliveries) {
    const std::string sold = push(sale("r-1", {{products[0], 3}}, "cash", 300));
    const Json line = client.call("GET", QString::fromStdString("/sales/" + sold)).data()["line_items"][0];
    ASSERT_TRUE(fakeRefundSale(service, sold,
                               Json::array({{{"sale_line_item_id", line["id"]}, {"quantity", 1}}}), Json(),
                               Json())
                    .refund);
    fakeOperations(service)["purchase_entries"].push_back(Json{
        {"id", "pe-open"},
        {"branch_id", kCity},
        {"status", "partially_received"},
        {"lines",
         Json::array(
             {{{"store_product_id", products[0]}, {"ordered_quantity", 20}, {"received_quantity", 5}}})}});
    const auto insights = [&](const char* branch) {
        return client
            .call("GET",
                  QString::fromStdString("/inventory/products/" + products[0] + "?store_id=" + kStore +
                                         (branch != nullptr ? std::string("&branch_id=") + branch : "")))
            .body["insights"];
    };
    const Json city = insights(kCity);
    EXPECT_EQ(city["available_stock"], 8.0);
    EXPECT_EQ(city["units_sold"], 2.0);
    EXPECT_EQ(city["incoming_stock"], 15.0);
    EXPECT_DOUBLE_EQ(city["sales_velocity"].get<double>(), 0.07);
    EXPECT_EQ(city["estimated_days_remaining"], 114.0);
    EXPECT_EQ(insights(kLake)["available_stock"], 4.0);
    EXPECT_EQ(insights(kLake)["units_sold"], 0.0);
    EXPECT_TRUE(insights(kLake)["estimated_days_remaining"].is_null()) << "nothing sold there";
    EXPECT_EQ(insights(nullptr)["available_stock"], 12.0);
}

TEST_F(FakeShopTest, ASavedCustomerCarriesTheBalancesItsDebtAndPrepaidGive) {
    // A debt payment saves the whole customer with its lower debt and the balances it last read.
    const FakeShopClient::Answer saved = client.call("PUT", QString::fromStdString("/customers/" + customer),
                                                     Json{{"store_id", kStore},
                                                          {"name", "Ama"},
                                                          {"debt_balance", 120},
                                                          {"prepaid_balance", 50},
                                                          {"net_balance", -200},
                                                          {"current_balance", -200}});
    ASSERT_EQ(saved.status, 200);
    EXPECT_EQ(saved.data()["net_balance"], -70.0);
    EXPECT_EQ(saved.data()["current_balance"], -70.0);
}

TEST_F(FakeShopTest, RefundsAndVoidsGiveStockMoneyAndDebtBackOnce) {
    client.call("POST", "/cash-sessions",
                Json{{"store_id", kStore}, {"branch_id", kCity}, {"opening_float", 0}});
    const std::string cashSale = push(sale("r-1", {{products[0], 3}}, "cash", 300));
    const std::string line = cashSale + "-line-1";
    const auto refund = [&](double quantity, const char* command) {
        return client.call(
            "POST", QString::fromStdString("/sales/" + cashSale + "/refund"),
            Json{{"reason", "Broken"},
                 {"line_items", Json::array({{{"sale_line_item_id", line}, {"quantity", quantity}}})}},
            command);
    };
    ASSERT_EQ(refund(2, "c-1").status, 200);
    EXPECT_EQ(onHand(kCity, products[0]), 9);
    EXPECT_EQ(expectedCash(), 100);
    EXPECT_EQ(todaySales(), 100);
    const Json stored = client.call("GET", QString::fromStdString("/sales/" + cashSale)).data();
    EXPECT_EQ(stored["line_items"][0]["refunded_quantity"], 2.0);
    EXPECT_EQ(stored["status"], "partially_refunded");

    // More than is left on the line, or a line the sale does not have, is refused and moves nothing.
    EXPECT_EQ(refund(2, "c-2").status, 422);
    EXPECT_EQ(client
                  .call("POST", QString::fromStdString("/sales/" + cashSale + "/refund"),
                        Json{{"line_items", Json::array({{{"sale_line_item_id", "nope"}, {"quantity", 1}}})}},
                        "c-3")
                  .status,
              422);
    EXPECT_EQ(refund(2, "c-1").status, 200) << "a repeated command answers its first refund";
    EXPECT_EQ(onHand(kCity, products[0]), 9);

    // A void gives back what the refund left.
    ASSERT_EQ(
        client.call("POST", QString::fromStdString("/sales/" + cashSale + "/void"), Json{{"reason", "Typo"}})
            .status,
        200);
    EXPECT_EQ(onHand(kCity, products[0]), 10);
    EXPECT_EQ(expectedCash(), 0);
    EXPECT_EQ(todaySales(), 0);
    client.call("POST", QString::fromStdString("/sales/" + cashSale + "/void"), Json{{"reason", "Again"}});
    EXPECT_EQ(onHand(kCity, products[0]), 10) << "a second void moves nothing";

    const std::string creditSale = push(sale("r-2", {{products[1], 2}}, "credit", 200, customer));
    client.call("POST", QString::fromStdString("/sales/" + creditSale + "/void"), Json{{"reason", "Typo"}});
    EXPECT_EQ(debtOf(customer), 0);
}

TEST_F(FakeShopTest, ReceiptsTransfersAdjustmentsAndCountsMoveTheirBranchesStock) {
    const FakeShopClient::Answer entry = client.call(
        "POST", "/purchase-entries",
        Json{{"store_id", kStore},
             {"branch_id", kCity},
             {"lines",
              Json::array(
                  {{{"store_product_id", products[0]}, {"ordered_quantity", 6}, {"unit_cost", 50}}})}});
    ASSERT_EQ(entry.status, 201);
    const std::string entryLine = fakeText(entry.data()["lines"][0], "id");
    ASSERT_FALSE(entryLine.empty());
    EXPECT_EQ(entry.data()["lines"][0]["product"]["name"], "Product p1");
    const auto receive = [&](double quantity) {
        return client.call(
            "POST", QString::fromStdString("/purchase-entries/" + FakeShopClient::idOf(entry) + "/receive"),
            Json{{"lines", Json::array({{{"purchase_entry_line_id", entryLine}, {"quantity", quantity}}})}});
    };
    EXPECT_EQ(receive(4).data()["status"], "partially_received");
    EXPECT_EQ(onHand(kCity, products[0]), 14);
    EXPECT_EQ(receive(-1).status, 422);
    EXPECT_EQ(receive(2).data()["status"], "received");
    EXPECT_EQ(onHand(kCity, products[0]), 16);

    const FakeShopClient::Answer transfer = client.call(
        "POST", "/transfers",
        Json{{"store_id", kStore},
             {"from_branch_id", kCity},
             {"to_branch_id", kLake},
             {"lines", Json::array({{{"store_product_id", products[0]}, {"requested_quantity", 5}}})}});
    const QString transferPath = QString::fromStdString("/transfers/" + FakeShopClient::idOf(transfer));
    EXPECT_EQ(transfer.data()["to_branch"]["name"], "Lakeside");
    EXPECT_EQ(client.call("POST", transferPath + "/dispatch", Json::object()).data()["status"], "in_transit");
    client.call("POST", transferPath + "/dispatch", Json::object());
    EXPECT_EQ(onHand(kCity, products[0]), 11) << "dispatched once";
    EXPECT_EQ(onHand(kLake, products[0]), 4) << "not there before it is received";
    EXPECT_EQ(client.call("POST", transferPath + "/receive", Json::object()).data()["status"], "received");
    EXPECT_EQ(onHand(kLake, products[0]), 9);
    EXPECT_EQ(fakeOperations(service)["movements"].back()["direction"], "in");
    EXPECT_EQ(fakeOperations(service)["movements"].back()["quantity"], 5.0);

    // Lakeside holds none of the second product: its dispatch is refused and nothing moves.
    const QString empty = QString::fromStdString(
        "/transfers/" +
        FakeShopClient::idOf(client.call(
            "POST", "/transfers",
            Json{{"store_id", kStore},
                 {"from_branch_id", kLake},
                 {"to_branch_id", kCity},
                 {"lines", Json::array({{{"store_product_id", products[1]}, {"requested_quantity", 2}}})}})));
    const FakeShopClient::Answer refused = client.call("POST", empty + "/dispatch", Json::object());
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.body.value("message", ""),
              "Not enough stock at Lakeside to dispatch this transfer: 0 on hand, 2 to send.");
    EXPECT_EQ(
        fakeFindById(fakeOperations(service)["transfers"], empty.mid(11).toStdString())->value("status", ""),
        "pending");
    EXPECT_EQ(onHand(kCity, products[1]), 10);

    const FakeShopClient::Answer adjusted =
        client.call("POST", "/inventory/adjustments",
                    Json{{"store_id", kStore},
                         {"branch_id", kCity},
                         {"adjustment_type", "damaged"},
                         {"lines", Json::array({{{"store_product_id", products[0]}, {"quantity", 1}}})}});
    EXPECT_EQ(onHand(kCity, products[0]), 10);
    // The stock detail reads a movement's direction and shows its quantity after the sign it gives.
    const Json damaged = fakeOperations(service)["movements"].back();
    EXPECT_EQ(damaged["movement_type"], "adjustment");
    EXPECT_EQ(damaged["direction"], "out");
    EXPECT_EQ(damaged["quantity"], 1.0);
    EXPECT_EQ(damaged["unit_code"], "piece");
    EXPECT_EQ(damaged["quantity_after"], 10.0);
    // It names the adjustment it books, so a till that recorded the same change knows it.
    EXPECT_EQ(damaged["reference_type"], "inventory_adjustment");
    EXPECT_EQ(damaged["reference_id"], FakeShopClient::idOf(adjusted));

    const FakeShopClient::Answer count =
        client.call("POST", "/inventory/count-sessions", Json{{"store_id", kStore}, {"branch_id", kCity}});
    const Json lines = count.data()["lines"];
    ASSERT_EQ(lines.size(), 2u) << "one line per stock row of the branch";
    EXPECT_EQ(lines[0]["expected_quantity"], 10.0);
    const QString countPath =
        QString::fromStdString("/inventory/count-sessions/" + FakeShopClient::idOf(count));
    EXPECT_EQ(count.data()["remaining_lines"], 2);
    const Json counted =
        client
            .call("PATCH", countPath + "/lines/" + QString::fromStdString(fakeText(lines[0], "id")),
                  Json{{"counted_quantity", 8}})
            .data();
    EXPECT_EQ(counted["remaining_lines"], 1);
    EXPECT_EQ(counted["discrepancy_lines"], 1);
    EXPECT_EQ(counted["counted_total_quantity"], 8.0);
    client.call("POST", countPath + "/complete", Json::object());
    EXPECT_EQ(onHand(kCity, products[0]), 10) << "a count is booked when approved";
    client.call("POST", countPath + "/approve", Json::object());
    EXPECT_EQ(onHand(kCity, products[0]), 8) << "the variance is booked once";
    EXPECT_EQ(onHand(kCity, products[1]), 10) << "an uncounted line keeps its stock";
}

// The counting dashboard adds up the rows and sessions of the branch asked; a count the create
// sheet asks to begin at once is counting from its first answer.
TEST_F(FakeShopTest, TheCountDashboardFollowsTheStockRowsAndTheSessions) {
    const auto dashboard = [&](const char* branch) {
        return client
            .call("GET", QString("/inventory/count-dashboard?store_id=") + kStore + "&branch_id=" + branch)
            .data();
    };
    const Json city = dashboard(kCity);
    EXPECT_EQ(city["total_products"], 2);
    EXPECT_EQ(city["low_stock_products"], 0);
    EXPECT_EQ(city["out_of_stock_products"], 0);
    const Json lake = dashboard(kLake);
    EXPECT_EQ(lake["total_products"], 2);
    EXPECT_EQ(lake["low_stock_products"], 2) << "4 of the first product, under its reorder level of 5, "
                                                "and none of the second";
    EXPECT_EQ(lake["out_of_stock_products"], 1) << "none of the second";

    const FakeShopClient::Answer drafted =
        client.call("POST", "/inventory/count-sessions",
                    Json{{"store_id", kStore}, {"branch_id", kCity}, {"start_immediately", false}});
    EXPECT_EQ(drafted.data()["status"], "draft");
    const FakeShopClient::Answer started =
        client.call("POST", "/inventory/count-sessions",
                    Json{{"store_id", kStore}, {"branch_id", kCity}, {"start_immediately", true}});
    EXPECT_EQ(started.data()["status"], "active");
    client.call("PATCH",
                QString::fromStdString("/inventory/count-sessions/" + FakeShopClient::idOf(started) +
                                       "/lines/" + fakeText(started.data()["lines"][0], "id")),
                Json{{"counted_quantity", 9}});
    const Json counting = dashboard(kCity);
    EXPECT_EQ(counting["counted_items"], 1);
    EXPECT_EQ(counting["remaining_items"], 3) << "one of the started count, two of the draft";
    EXPECT_EQ(counting["total_discrepancies"], 1);
    EXPECT_EQ(counting["performance_insights"]["open_sessions"], 2);
    ASSERT_EQ(counting["recent_sessions"].size(), 2u);
    EXPECT_EQ(counting["recent_sessions"][0]["id"], FakeShopClient::idOf(started)) << "newest first";
    EXPECT_TRUE(dashboard(kLake)["recent_sessions"].empty());
}

TEST_F(FakeShopTest, ANewProductHasARowInEveryBranchAndTheTenantsBranchIsListed) {
    std::vector<std::string> branches;
    for (const Json& row : fakeCatalog(service)["inventory_stocks"]) {
        if (fakeText(row, "store_product_id") == products[1]) {
            branches.push_back(fakeText(row, "branch_id"));
        }
    }
    EXPECT_EQ(branches, (std::vector<std::string>{kCity, kLake}));
    EXPECT_EQ(onHand(kCity, products[1]), 10);

    fakeOperations(service)["branches"] = Json::array();
    const Json listed = client.call("GET", "/branches?store_id=store-acme-main").body["data"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "City Centre");
}

TEST_F(FakeShopTest, AProductNamesTheCategoryItWasSavedWith) {
    fakeCatalog(service)["categories"].push_back(
        Json{{"id", "cat-flour"}, {"store_id", kStore}, {"name", "Flour"}});
    const std::string id = FakeShopClient::idOf(client.call(
        "POST", "/products", Json{{"store_id", kStore}, {"name", "Maize"}, {"category_id", "cat-flour"}}));
    for (const QString& path : {QStringLiteral("/products/") + QString::fromStdString(id),
                                QStringLiteral("/products?store_id=store-acme-main&per_page=100")}) {
        SCOPED_TRACE(path.toStdString());
        const Json answer = client.call("GET", path).body["data"];
        const Json product = answer.is_array() ? [&] {
            for (const Json& listed : answer) {
                if (fakeText(listed, "id") == id) {
                    return listed;
                }
            }
            return Json::object();
        }()
                                               : answer;
        EXPECT_EQ(product.value("category", Json::object()).value("name", ""), "Flour");
    }
    // A category named by the editor and not yet known is made once and then found by its name.
    const auto categoryOf = [&](const char* name, const char* category) {
        const Json saved = client
                               .call("POST", "/products",
                                     Json{{"store_id", kStore}, {"name", name}, {"category_name", category}})
                               .body["data"];
        return std::pair{fakeText(saved, "category_id"),
                         saved.value("category", Json::object()).value("name", "")};
    };
    const auto rice = categoryOf("Rice 5kg", "Rice");
    EXPECT_FALSE(rice.first.empty());
    EXPECT_EQ(rice.second, "Rice");
    EXPECT_EQ(categoryOf("Rice 10kg", " rice ").first, rice.first);
    EXPECT_EQ(categoryOf("Flour 2kg", "FLOUR").first, "cat-flour");
}

// An invoice made on a till: the service keeps what the till sent about the customer and prices
// it in the store's currency with the lines' taxes, naming the store that issues it.
TEST_F(FakeShopTest, AnInvoiceIsMadeOutToItsCustomerInTheStoresCurrencyWithItsTaxes) {
    const Json command{{"command_id", "cmd-1"},
                       {"command_type", "create_document"},
                       {"payload",
                        {{"store_id", kStore},
                         {"branch_id", kCity},
                         {"customer_id", customer},
                         {"document_type", "invoice"},
                         {"due_date", "2026-12-25"},
                         {"metadata",
                          {{"customer_snapshot", {{"name", "Ama"}}},
                           {"billing_to", {{"name", "Ama Traders"}, {"address", "Box 1"}}}}},
                         {"lines", Json::array({{{"store_product_id", products[0]},
                                                 {"description", "Product p1"},
                                                 {"quantity", 3},
                                                 {"unit_price", 2500},
                                                 {"tax_rate", 16.5}}})}}}};
    ASSERT_EQ(client.call("POST", "/sync/commands/push", Json{{"commands", Json::array({command})}}).status,
              200);
    const Json stored = service.state()["documents"]["records"].back();
    for (const Json* record : {&stored}) {
        EXPECT_EQ((*record)["currency_code"], "MWK");
        EXPECT_EQ((*record)["customer"]["name"], "Ama");
        EXPECT_EQ((*record)["store"]["name"], "Acme Main Store");
        EXPECT_EQ((*record)["due_date"], "2026-12-25");
        EXPECT_EQ((*record)["subtotal"], 7500.0);
        EXPECT_DOUBLE_EQ((*record)["tax_total"].get<double>(), 1237.5);
        EXPECT_DOUBLE_EQ((*record)["total"].get<double>(), 8737.5);
        EXPECT_DOUBLE_EQ((*record)["remaining_balance"].get<double>(), 8737.5) << "nothing paid yet";
        EXPECT_EQ((*record)["lines"][0]["unit_price_minor"], 250000);
        EXPECT_EQ((*record)["metadata"]["billing_to"]["name"], "Ama Traders");
        EXPECT_EQ((*record)["print_payload"]["company"]["store_name"], "Acme Main Store");
        EXPECT_EQ((*record)["print_payload"]["counterparty"]["billing_to"]["address"], "Box 1");
    }
}

TEST_F(FakeShopTest, AnInvoiceLinesTaxIncludedInItsPriceIsTheShareItsRateAccountsFor) {
    const Json command{{"command_id", "cmd-2"},
                       {"command_type", "create_document"},
                       {"payload",
                        {{"store_id", kStore},
                         {"document_type", "invoice"},
                         {"lines", Json::array({{{"description", "Oil 1l"},
                                                 {"quantity", 1},
                                                 {"unit_price", 95},
                                                 {"tax_rate", 15},
                                                 {"metadata", {{"tax_inclusive", true}}}}})}}}};
    ASSERT_EQ(client.call("POST", "/sync/commands/push", Json{{"commands", Json::array({command})}}).status,
              200);
    const Json stored = service.state()["documents"]["records"].back();
    EXPECT_DOUBLE_EQ(stored["subtotal"].get<double>(), 95.0);
    EXPECT_DOUBLE_EQ(stored["tax_total"].get<double>(), 95.0 * 15 / 115);
    EXPECT_EQ(stored["tax_total_minor"], 1239);
    EXPECT_DOUBLE_EQ(stored["total"].get<double>(), 95.0) << "an included tax is not added again";
    EXPECT_EQ(stored["lines"][0]["line_total_minor"], 9500);
}

TEST(FakeShopStateFile, ARestartKeepsTheShopAndAnUnreadableFileIsNotReplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("shop/state.json");
    {
        FakeService service;
        FakeStateFile file(service, path);
        EXPECT_EQ(file.load(), FakeStateFile::Loaded::noFile);
        FakeShopClient client(service);
        client.signIn();
        client.call("POST", "/customers", Json{{"store_id", kStore}, {"name", "Kept"}});
        // Written on the next turn of the event loop, or when the file goes.
    }
    FakeService restarted;
    FakeStateFile file(restarted, path);
    ASSERT_EQ(file.load(), FakeStateFile::Loaded::shop);
    ASSERT_EQ(fakeCatalog(restarted)["customers"].size(), 1u);
    EXPECT_EQ(fakeCatalog(restarted)["customers"][0]["name"], "Kept");
    FakeShopClient client(restarted);
    client.signIn();
    EXPECT_EQ(client.call("POST", "/customers", Json{{"store_id", kStore}, {"name", "Next"}}).data()["id"],
              "srv-2")
        << "ids go on from the restored shop";

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{\"cut off");
    broken.close();
    FakeService third;
    EXPECT_EQ(FakeStateFile(third, path).load(), FakeStateFile::Loaded::unreadable);
    EXPECT_TRUE(FakeStateFile::reset(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FakeShopSeed, TheLivingShopsFiguresAgreeWithItsRecords) {
    FakeService service;
    seedFakeShop(service, 200);
    FakeShopClient client(service);
    client.signIn();

    EXPECT_EQ(client.call("GET", "/branches?store_id=store-acme-main").body["meta"]["total"], 2);
    const Json stock = client.call("GET", "/inventory/stocks?store_id=store-acme-main&per_page=500").body;
    EXPECT_EQ(stock["meta"]["total"], 400);
    int out = 0;
    int low = 0;
    for (const Json& row : stock["data"]) {
        out += row["status"] == "out_of_stock" ? 1 : 0;
        low += row["status"] == "low" || row["status"] == "critical" ? 1 : 0;
        EXPECT_EQ(row["status"], fakeStockStatus(row));
    }
    EXPECT_GT(out, 0);
    EXPECT_GT(low, 0);

    // The month's figure is the sum of the stored sales of the month, refunds taken off.
    double month = 0;
    const QDate today = fakeShopNow(service).date();
    int refunded = 0;
    for (const auto& [id, sale] : service.state()["sale_records"]["sales"].items()) {
        const QDate day =
            QDateTime::fromString(QString::fromStdString(fakeText(sale, "sold_at")), Qt::ISODateWithMs)
                .toUTC()
                .date();
        refunded += sale["refunds"].empty() ? 0 : 1;
        if (fakeText(sale, "status") != "voided" && day.year() == today.year() &&
            day.month() == today.month()) {
            month += fakeNumber(sale["totals"], "grand_total") - fakeNumber(sale, "refunded_total");
        }
    }
    EXPECT_GT(refunded, 0);
    const Json summary = client.call("GET", "/analytics/dashboard-summary").data();
    EXPECT_NEAR(fakeNumber(summary["periods"], "month_sales"), month, 0.01);
    EXPECT_GT(fakeNumber(summary["periods"], "today_sales"), 0);

    const Json drawer = client.call("GET", "/cash-sessions/current?branch_id=branch-acme-city").data();
    EXPECT_EQ(drawer["status"], "open");
    EXPECT_GT(fakeNumber(drawer, "expected_cash"), 50000) << "today's cash sales are in the drawer";
    EXPECT_GT(fakeNumber(client.call("GET", "/analytics/customer-balances").data(), "debt_total"), 0);
    EXPECT_EQ(client.call("GET", "/documents?store_id=store-acme-main").body["meta"]["total"], 9)
        << "the three the service starts with, five more and a receipt";
    EXPECT_EQ(client.call("GET", "/exchange-rates").body["data"].size(), 3u);
    EXPECT_FALSE(client.call("GET", "/purchase-entries?store_id=store-acme-main").body["data"].empty());
}

}  // namespace
}  // namespace nelvo::test
