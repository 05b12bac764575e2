/*
 * Drives a fake shop service through client calls and checks that stock, cash, debt, sales figures
 * and documents move together. The FakeShopTest fixture builds the same small shop before each of
 * its tests, and its helpers push sales and read figures back, some through endpoints and some
 * straight from the service's state. Amounts build up step by step within a test, so a quantity
 * changed early shifts the expectations after it. Tests outside the fixture make their own service
 * to cover the zip check, saved state and a seeded shop. The export test also needs unzip and
 * python3 on the path.
 */
#include "fake_shop.h"
#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_second_shop.h"
#include "fake_service.h"
#include "fake_shop_client.h"
#include "fake_shop_seed.h"
#include "fake_state_file.h"

#include <gtest/gtest.h>

#include "platform/files/readable_zip.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace nelvo::test {
namespace {

// kStore and kCity have to equal the ids the service uses for the ACME tenant, while kLake names a
// branch that SetUp adds itself. Some request paths below spell the store and city ids out, so a
// change here has to be made there as well.
constexpr const char* kStore = "store-acme-main";
constexpr const char* kCity = "branch-acme-city";
constexpr const char* kLake = "branch-lake";

// A shop of two branches, two products (10 of each in City Centre, 4 of the first at Lakeside) and
// one customer without debt, on a fixed clock.
class FakeShopTest : public ::testing::Test {
protected:
    // The order matters: the clock first, then the sign-in, then both branches, then the products.
    // Lakeside has to exist before the products are made, because making a product also makes its
    // stock rows, one per branch. A fatal failure in here makes googletest skip the test body.
    void SetUp() override {
        // sale() dates its sales one hour before this moment, on the same day, so they count
        // towards today_sales.
        fakeShop(service)["now"] = "2026-12-18T10:00:00.000Z";
        client.signIn();
        fakeEnsureTenantBranch(service, service.state()["auth"]["tenants"]["ACME"]);
        fakeBranches(service).push_back(Json{{"id", kLake}, {"store_id", kStore}, {"name", "Lakeside"}});
        // Opening stock is given for City Centre only; the Lakeside rows of both products begin at
        // 0.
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
        // Raises the first product from 0 to 4 at Lakeside and leaves the second at 0 there. The
        // first product thus starts with 14 in the whole shop, the second with 10.
        fakeChangeStock(service, {kStore, kLake, products[0], {}, 4, "opening_stock", "test"});
        customer = FakeShopClient::idOf(client.call(
            "POST", "/customers", Json{{"store_id", kStore}, {"name", "Ama"}, {"debt_balance", 0}}));
    }

    // Finds the id by name in the stored catalogue, since the service hands out the ids. The first
    // match wins, and an unknown name gives an empty string instead of a test failure.
    std::string idOfProduct(const std::string& name) {
        for (const Json& product : fakeCatalog(service)["products"]) {
            if (fakeText(product, "name") == name) {
                return fakeText(product, "id");
            }
        }
        return {};
    }

    // Builds the payload of one City Centre sale without sending it. The amount paid is given
    // apart from the lines and is not compared with them, so a test can pay less than the sale is
    // worth: one piece at 100 with an amount of 30 leaves 70 open.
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
        // A sale without a customer has no customer_id key at all, rather than an empty one.
        if (!customerId.empty()) {
            payload["customer_id"] = customerId;
        }
        return payload;
    }

    // Pushes one sale and answers its service id.
    std::string push(const Json& payload) {
        // The command key comes from the client reference: r-1 is pushed as push-r-1. Pushing a
        // reference twice through this helper therefore repeats the command too; a test that wants
        // to repeat only the reference has to call the client itself with another key.
        const FakeShopClient::Answer answer =
            client.call("POST", "/sync/push", Json{{"sales", Json::array({payload})}},
                        QByteArray::fromStdString("push-" + fakeText(payload, "client_reference")));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
        // compile in a function that returns a string. If nothing was synced, the caller gets an
        // empty id.
        EXPECT_EQ(answer.status, 200);
        const Json synced = answer.data().value("synced", Json::array());
        return synced.empty() ? std::string() : fakeText(synced[0], "sale_id");
    }

    // Reads the service's state without a request, so it shows what was booked and not what an
    // endpoint reports.
    double onHand(const std::string& branch, const std::string& product) {
        return fakeOnHand(service, branch, product);
    }

    // The id has to name a stored customer, as the record found is dereferenced at once.
    double debtOf(const std::string& id) {
        return fakeNumber(*fakeFindById(fakeCatalog(service)["customers"], id), "debt_balance");
    }

    // Asks for the City Centre drawer only. The figure is the opening float plus the cash taken,
    // less the cash given back by refunds and voids.
    double expectedCash() {
        return fakeNumber(client.call("GET", "/cash-sessions/current?branch_id=branch-acme-city").data(),
                          "expected_cash");
    }

    // Asks as the fixture's client, so this is the day of the ACME shop even when another tenant
    // trades on the same service.
    double todaySales() {
        return fakeNumber(
            client.call("GET", "/analytics/dashboard-summary").data().value("periods", Json::object()),
            "today_sales");
    }

    // Declared before the client that is built on it: members are constructed in this order and
    // destroyed in reverse, so the service outlives its client.
    FakeService service;
    FakeShopClient client{service};
    // Index 0 is the product stocked in both branches, index 1 the one stocked in City Centre
    // only. The expected figures in the tests rest on this order.
    std::vector<std::string> products;
    std::string customer;
};

TEST_F(FakeShopTest, APushedSaleIsTheSaleRecordAndMovesStockDrawerDebtAndTheDay) {
    // Opened before the first sale so that the cash has a drawer to go to; the float of 500 is the
    // base of the cash figures below.
    ASSERT_EQ(client
                  .call("POST", "/cash-sessions",
                        Json{{"store_id", kStore}, {"branch_id", kCity}, {"opening_float", 500}})
                  .status,
              201);
    EXPECT_EQ(expectedCash(), 500);

    // 3 and 1 pieces at 100 make 400. The city's first product goes from 10 to 7, the drawer from
    // 500 to 900 and the day from 0 to 400.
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

    // Two pieces at 100 on credit raise the debt by 200 and the day from 400 to 600. A sale counts
    // for the day when it is made, whether or not it has been paid.
    push(sale("r-2", {{products[1], 2}}, "credit", 200, customer));
    EXPECT_EQ(debtOf(customer), 200);
    EXPECT_EQ(expectedCash(), 900) << "a credit sale brings no cash";
    EXPECT_EQ(todaySales(), 600);
    // Part paid in cash, the rest left on the customer's account as the till settled it.
    push(sale("r-3", {{products[1], 1}}, "cash", 30, customer));
    // The sale is worth 100 and 30 was paid, so 70 joins the earlier 200. The drawer takes just
    // the 30, while the day takes the full 100.
    EXPECT_EQ(debtOf(customer), 270);
    EXPECT_EQ(expectedCash(), 930);
    EXPECT_EQ(todaySales(), 700);

    // The same sale pushed again (a lost answer) counts once.
    client.call("POST", "/sync/push",
                Json{{"sales", Json::array({sale("r-1", {{products[0], 3}}, "cash", 300)})}},
                "another-command");
    // The push above had a new command key and other lines, so it is the client reference r-1
    // alone that marks the sale as known. Had it been booked again, the stock would be 4 and the
    // day 1000.
    EXPECT_EQ(onHand(kCity, products[0]), 7);
    EXPECT_EQ(todaySales(), 700);
}

// The stock sheet's insights come from the same records: the branch's rows, the sales of the last
// 30 days less what was refunded, and what open purchase entries still bring.
TEST_F(FakeShopTest, AProductsInsightsFollowItsRowsSalesAndOpenDeliveries) {
    const std::string sold = push(sale("r-1", {{products[0], 3}}, "cash", 300));
    const Json line = client.call("GET", QString::fromStdString("/sales/" + sold)).data()["line_items"][0];
    // Calls the refund function directly instead of sending a request. One of the three pieces
    // goes back, which leaves 8 on hand and 2 sold.
    ASSERT_TRUE(fakeRefundSale(service, sold,
                               Json::array({{{"sale_line_item_id", line["id"]}, {"quantity", 1}}}), Json(),
                               Json())
                    .refund);
    // Put straight into the state as an entry that is already partly received. 20 ordered less 5
    // received leaves 15 to come; the stock rows do not change, as nothing is booked through a
    // receipt here.
    fakeOperations(service)["purchase_entries"].push_back(Json{
        {"id", "pe-open"},
        {"branch_id", kCity},
        {"status", "partially_received"},
        {"lines",
         Json::array(
             {{{"store_product_id", products[0]}, {"ordered_quantity", 20}, {"received_quantity", 5}}})}});
    // A null branch leaves branch_id out of the query, which asks for the figures over the whole
    // store. The insights stand beside the data in the answer, so they are read from the body.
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
    // 2 sold in 30 days is 0.0667 a day, rounded to 0.07. The days remaining come from the rounded
    // figure: 8 / 0.07 is about 114.3, while the unrounded rate would give 120. Changing where the
    // rounding happens therefore changes the next expectation too.
    EXPECT_DOUBLE_EQ(city["sales_velocity"].get<double>(), 0.07);
    EXPECT_EQ(city["estimated_days_remaining"], 114.0);
    EXPECT_EQ(insights(kLake)["available_stock"], 4.0);
    EXPECT_EQ(insights(kLake)["units_sold"], 0.0);
    EXPECT_TRUE(insights(kLake)["estimated_days_remaining"].is_null()) << "nothing sold there";
    // 8 in the city and 4 at Lakeside.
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
    // The service works both balances out itself and does not keep the -200 that was sent: prepaid
    // 50 less debt 120 gives -70.
    EXPECT_EQ(saved.data()["net_balance"], -70.0);
    EXPECT_EQ(saved.data()["current_balance"], -70.0);
}

TEST_F(FakeShopTest, RefundsAndVoidsGiveStockMoneyAndDebtBackOnce) {
    client.call("POST", "/cash-sessions",
                Json{{"store_id", kStore}, {"branch_id", kCity}, {"opening_float", 0}});
    const std::string cashSale = push(sale("r-1", {{products[0], 3}}, "cash", 300));
    // The id of a sale's first line is the sale id followed by -line-1, so the line can be named
    // without reading the sale first.
    const std::string line = cashSale + "-line-1";
    // The command key is left to the caller, so that the test can send both a new refund and a
    // repeat of an earlier one with the same quantity.
    const auto refund = [&](double quantity, const char* command) {
        return client.call(
            "POST", QString::fromStdString("/sales/" + cashSale + "/refund"),
            Json{{"reason", "Broken"},
                 {"line_items", Json::array({{{"sale_line_item_id", line}, {"quantity", quantity}}})}},
            command);
    };
    // Two of the three pieces come back at 100 each: stock goes from 7 to 9, and the drawer and
    // the day both go from 300 to 100.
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
    // The same request as the refused one, but under the first key. The key has to be looked up
    // before the quantity is checked, or this repeat would be refused as well.
    EXPECT_EQ(refund(2, "c-1").status, 200) << "a repeated command answers its first refund";
    EXPECT_EQ(onHand(kCity, products[0]), 9);

    // A void gives back what the refund left.
    ASSERT_EQ(
        client.call("POST", QString::fromStdString("/sales/" + cashSale + "/void"), Json{{"reason", "Typo"}})
            .status,
        200);
    // The refund already gave 2 pieces and 200 back, so the void returns the remaining piece and
    // 100. Giving the full sale back would leave 12 on hand and the drawer at -200.
    EXPECT_EQ(onHand(kCity, products[0]), 10);
    EXPECT_EQ(expectedCash(), 0);
    EXPECT_EQ(todaySales(), 0);
    client.call("POST", QString::fromStdString("/sales/" + cashSale + "/void"), Json{{"reason", "Again"}});
    EXPECT_EQ(onHand(kCity, products[0]), 10) << "a second void moves nothing";

    // On a credit sale the void has no cash to return; it takes the 200 off the customer's debt
    // instead.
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
    // Fatal, because the receipts below name the entry line by this id and would mean nothing
    // without it.
    ASSERT_FALSE(entryLine.empty());
    EXPECT_EQ(entry.data()["lines"][0]["product"]["name"], "Product p1");
    // Each receipt adds to what came before: 4 of 6 leaves the entry partially_received, and 2
    // more complete it. The -1 sent in between has to leave no trace, or the total would end at 5
    // and the entry would stay open.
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
    // Sent a second time on purpose, with the answer not looked at; what counts is the stock
    // afterwards. Dispatch takes the 5 out of the city, from 16 to 11, and the receipt puts them
    // in at Lakeside, from 4 to 9.
    client.call("POST", transferPath + "/dispatch", Json::object());
    EXPECT_EQ(onHand(kCity, products[0]), 11) << "dispatched once";
    EXPECT_EQ(onHand(kLake, products[0]), 4) << "not there before it is received";
    EXPECT_EQ(client.call("POST", transferPath + "/receive", Json::object()).data()["status"], "received");
    EXPECT_EQ(onHand(kLake, products[0]), 9);
    // back() is the newest movement, so these two checks have to follow the receipt directly. Any
    // stock booked in between would take its place.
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
    // Here empty is the path of the transfer out of Lakeside, not an empty value.
    const FakeShopClient::Answer refused = client.call("POST", empty + "/dispatch", Json::object());
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.body.value("message", ""),
              "Not enough stock at Lakeside to dispatch this transfer: 0 on hand, 2 to send.");
    // The prefix /transfers/ is 11 characters long, so mid(11) leaves the bare id. The status has
    // to stay pending: a transfer marked as in transit without stock taken out could later be
    // received and create pieces from nothing.
    EXPECT_EQ(
        fakeFindById(fakeOperations(service)["transfers"], empty.mid(11).toStdString())->value("status", ""),
        "pending");
    EXPECT_EQ(onHand(kCity, products[1]), 10);

    // The quantity is sent as a plain 1 without a sign. The type damaged decides that it leaves
    // the stock, so 11 becomes 10.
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
    // A copy of the lines as the count was created. Their expected quantities are the stock at
    // that moment, and their ids are used to send the counted figures.
    const Json lines = count.data()["lines"];
    ASSERT_EQ(lines.size(), 2u) << "one line per stock row of the branch";
    EXPECT_EQ(lines[0]["expected_quantity"], 10.0);
    const QString countPath =
        QString::fromStdString("/inventory/count-sessions/" + FakeShopClient::idOf(count));
    EXPECT_EQ(count.data()["remaining_lines"], 2);
    // Counting 8 where 10 were expected leaves one line to count, one discrepancy and a variance
    // of -2, which the approval books. The line not yet counted is no discrepancy and adds nothing
    // to the counted total.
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
    // Answers the dashboard figures of one branch; the same store is asked each time, so
    // differences between two answers come from the branch.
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
    // A row at 0 counts as low and as out of stock, so the two figures overlap and must not be
    // added together.
    EXPECT_EQ(lake["low_stock_products"], 2) << "4 of the first product, under its reorder level of 5, "
                                                "and none of the second";
    EXPECT_EQ(lake["out_of_stock_products"], 1) << "none of the second";

    // This draft is never counted, but its two open lines still belong to the branch's remaining
    // items and it is one of the two open sessions.
    const FakeShopClient::Answer drafted =
        client.call("POST", "/inventory/count-sessions",
                    Json{{"store_id", kStore}, {"branch_id", kCity}, {"start_immediately", false}});
    EXPECT_EQ(drafted.data()["status"], "draft");
    const FakeShopClient::Answer started =
        client.call("POST", "/inventory/count-sessions",
                    Json{{"store_id", kStore}, {"branch_id", kCity}, {"start_immediately", true}});
    EXPECT_EQ(started.data()["status"], "active");
    // One counted line, 9 against the 10 on hand, gives the single discrepancy expected below.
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
    // SetUp gave the second product a stock setting for City Centre only, yet a row at Lakeside is
    // expected as well. Without that row, a first movement there would have nothing to book on.
    std::vector<std::string> branches;
    for (const Json& row : fakeCatalog(service)["inventory_stocks"]) {
        if (fakeText(row, "store_product_id") == products[1]) {
            branches.push_back(fakeText(row, "branch_id"));
        }
    }
    EXPECT_EQ(branches, (std::vector<std::string>{kCity, kLake}));
    EXPECT_EQ(onHand(kCity, products[1]), 10);

    // Empties the stored list of branches. Listing has to bring the tenant's own branch back,
    // while Lakeside, which SetUp had only added to the list, is gone; hence one branch and not
    // two.
    fakeOperations(service)["branches"] = Json::array();
    const Json listed = client.call("GET", "/branches?store_id=store-acme-main").body["data"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "City Centre");
}

TEST_F(FakeShopTest, AProductNamesTheCategoryItWasSavedWith) {
    // Stored directly, so that the product below can refer to an id that already exists.
    fakeCatalog(service)["categories"].push_back(
        Json{{"id", "cat-flour"}, {"store_id", kStore}, {"name", "Flour"}});
    const std::string id = FakeShopClient::idOf(client.call(
        "POST", "/products", Json{{"store_id", kStore}, {"name", "Maize"}, {"category_id", "cat-flour"}}));
    // The first path answers a single product and the second a page of them. Both have to carry
    // the category with its name and not just its id.
    for (const QString& path : {QStringLiteral("/products/") + QString::fromStdString(id),
                                QStringLiteral("/products?store_id=store-acme-main&per_page=100")}) {
        SCOPED_TRACE(path.toStdString());
        const Json answer = client.call("GET", path).body["data"];
        // A list is searched for the product by id. If it is not there, the empty object gives an
        // empty name, so the check below fails instead of passing unnoticed, and the trace tells
        // which path it was.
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
    // Names are matched without regard to case or to blanks around them: the second spelling finds
    // Rice, and FLOUR finds the category stored at the start of the test. An exact comparison
    // would make a second category for the same thing.
    EXPECT_EQ(categoryOf("Rice 10kg", " rice ").first, rice.first);
    EXPECT_EQ(categoryOf("Flour 2kg", "FLOUR").first, "cat-flour");
}

// An invoice made on a till: the service keeps what the till sent about the customer and prices
// it in the store's currency with the lines' taxes, naming the store that issues it.
TEST_F(FakeShopTest, AnInvoiceIsMadeOutToItsCustomerInTheStoresCurrencyWithItsTaxes) {
    // The invoice arrives as a command in a batch. It carries no currency, store name or totals,
    // so what is checked of these below has to be filled in by the service.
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
    // The newest document is the last record. 3 x 2500 makes a subtotal of 7500, 16.5 percent of
    // it is 1237.5, and the two together are 8737.5.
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
        // The minor amount is in hundredths here, so 2500 becomes 250000.
        EXPECT_EQ((*record)["lines"][0]["unit_price_minor"], 250000);
        // What the till sent in the metadata stays there and is also found in the print payload,
        // where the counterparty takes its address from it.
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
    // With the tax inside the price, 95 stands for 115 percent of the net amount, so the tax is 95
    // x 15 / 115, about 12.39, or 1239 in minor units. Taking 15 percent of 95 would give 14.25.
    EXPECT_DOUBLE_EQ(stored["tax_total"].get<double>(), 95.0 * 15 / 115);
    EXPECT_EQ(stored["tax_total_minor"], 1239);
    EXPECT_DOUBLE_EQ(stored["total"].get<double>(), 95.0) << "an included tax is not added again";
    EXPECT_EQ(stored["lines"][0]["line_total_minor"], 9500);
}

// A business signed up from the sign-in page is a shop of its own: its store and branch names,
// its currency, and figures, catalogue and documents of its own trade only.
TEST_F(FakeShopTest, TwoTenantsTradingTheSameDaySeeOnlyTheirOwnFigures) {
    // A second client on the same service. No signIn() follows the registration, so signing up is
    // also what lets this client act for the new shop.
    FakeShopClient kuwait(service);
    const FakeShopClient::Answer registered = kuwait.registerBusiness(
        Json{{"business_name", "Souq Al Noor"}, {"owner_email", "noor@souq.test"}, {"currency", "KWD"}});
    ASSERT_EQ(registered.status, 201);
    EXPECT_EQ(registered.body["store"]["name"], "Souq Al Noor")
        << "a blank store name takes the business name";
    EXPECT_EQ(registered.body["branch"]["name"], "Main Branch");
    EXPECT_EQ(registered.body["tenant"]["currency"], "KWD");
    // Tenant code, store and branch get their ids at registration, so the test reads them from the
    // answer. The code picks the shop's state in asTenant(); the other two go into requests.
    const std::string code = registered.body["registration"]["tenant_code"].get<std::string>();
    const std::string store = registered.body["store"]["id"].get<std::string>();
    const std::string branch = registered.body["branch"]["id"].get<std::string>();
    // The clock belongs to a tenant's own state, so what SetUp set for ACME does not reach the new
    // shop. asTenant() runs the callback with the new tenant's state in place, which puts both
    // shops on the same day.
    service.asTenant(code, [&] { fakeShop(service)["now"] = "2026-12-18T10:00:00.000Z"; });

    // Asked before the new shop has added anything, while ACME already has two products; one of
    // them showing up here would mean the shops share a catalogue.
    EXPECT_TRUE(
        kuwait.call("GET", QString::fromStdString("/products?store_id=" + store)).body["data"].empty());
    EXPECT_EQ(
        kuwait.call("GET", QString::fromStdString("/documents?store_id=" + store)).body["meta"]["total"], 0);
    const Json branches =
        kuwait.call("GET", QString::fromStdString("/branches?store_id=" + store)).body["data"];
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(branches[0]["name"], "Main Branch");

    const std::string dates = FakeShopClient::idOf(
        kuwait.call("POST", "/products",
                    Json{{"store_id", store},
                         {"name", "Dates 1 kg"},
                         {"price", 1.25},
                         {"branch_settings", Json::array({{{"branch_id", branch}, {"stock_on_hand", 5}}})}}));
    ASSERT_FALSE(dates.empty());
    // Both shops sell under the reference r-1. Known references have to be kept per tenant, or the
    // second sale would pass for a repeat of this one and count nowhere.
    push(sale("r-1", {{products[0], 3}}, "cash", 300));
    // sale() fills in ACME's store and branch and a price of 100, so these are replaced below. 2
    // pieces at 1.25 make the 2.5 that is paid.
    Json theirs = sale("r-1", {{dates, 2}}, "cash", 2.5);
    theirs["store_id"] = store;
    theirs["branch_id"] = branch;
    theirs["lines"][0]["captured_unit_price"] = 1.25;
    ASSERT_EQ(kuwait.call("POST", "/sync/push", Json{{"sales", Json::array({theirs})}}, "push-k1").status,
              200);

    EXPECT_EQ(todaySales(), 300) << "the seeded shop's day holds its own sale only";
    const Json summary = kuwait.call("GET", "/analytics/dashboard-summary").data();
    EXPECT_DOUBLE_EQ(fakeNumber(summary["periods"], "today_sales"), 2.5);
    EXPECT_DOUBLE_EQ(fakeNumber(summary["periods"], "month_sales"), 2.5);
    ASSERT_EQ(summary["branch_performance"].size(), 1u);
    EXPECT_EQ(summary["branch_performance"][0]["branch_id"], branch);
    EXPECT_EQ(onHand(kCity, products[0]), 7);
    // onHand() reads ACME's state, so the new shop's stock has to be read inside asTenant(): 5
    // less 2 sold.
    service.asTenant(code, [&] { EXPECT_EQ(fakeOnHand(service, branch, dates), 3); });
    // One product in one branch makes one stock record; ACME's rows would raise the figure.
    EXPECT_EQ(fakeNumber(kuwait.call("GET", "/analytics/inventory-overview").data(), "total_records"), 1);

    // Its documents are numbered from its own first one, in its own currency.
    const Json invoice{
        {"command_id", "k-doc-1"},
        {"command_type", "create_document"},
        {"payload",
         {{"store_id", store},
          {"branch_id", branch},
          {"document_type", "invoice"},
          {"lines", Json::array({{{"description", "Dates"}, {"quantity", 1}, {"unit_price", 1.25}}})}}}};
    ASSERT_EQ(kuwait.call("POST", "/sync/commands/push", Json{{"commands", Json::array({invoice})}}).status,
              200);
    // The reference to the document is used only inside the callback, where the new tenant's state
    // is the current one.
    service.asTenant(code, [&] {
        const Json& made = service.state()["documents"]["records"].back();
        EXPECT_EQ(made["document_number"], "INV-0001");
        EXPECT_EQ(made["currency_code"], "KWD");
        EXPECT_EQ(made["store"]["name"], "Souq Al Noor");
    });
}

// The seeded second shop keeps records apart from ACME's: each lists only its own products and
// categories, and the second's shelf is priced in rand with its VAT profile.
TEST_F(FakeShopTest, TheSecondShopListsOnlyItsOwnShelf) {
    // Gives ACME a category too, so that the second shop's listing has something it must leave
    // out.
    fakeCatalog(service)["categories"].push_back(
        Json{{"id", "cat-acme"}, {"store_id", kStore}, {"name", "Flour"}});
    // Has to come before the sign-in below, which uses the tenant and credentials of the shop
    // seeded here.
    seedSecondShop(service);
    FakeShopClient loja(service);
    loja.signIn(second_shop::kTenant, second_shop::kCredential, second_shop::kPassword);

    // Hides the fixture's products member for the rest of this test. The client passed in decides
    // who asks and the store what is asked for, so the checks at the end can cross the two. A page
    // holds 100 products, so the count below works for a shelf of up to 100.
    const auto products = [](FakeShopClient& as, const std::string& store) {
        return as.call("GET", QString::fromStdString("/products?per_page=100&store_id=" + store))
            .body["data"];
    };
    const Json theirs = products(loja, second_shop::kStore);
    ASSERT_EQ(theirs.size(), static_cast<std::size_t>(second_shop::kShelfSize));
    for (const Json& product : theirs) {
        SCOPED_TRACE(fakeText(product, "name"));
        EXPECT_EQ(fakeText(product, "store_id"), second_shop::kStore);
        EXPECT_EQ(fakeText(product, "tax_profile_id"), second_shop::kVatProfile);
        EXPECT_GT(fakeNumber(product, "stock_on_hand"), 0) << "stocked in its branch";
    }
    EXPECT_DOUBLE_EQ(fakeNumber(theirs[0], "price"), 42.90);
    std::vector<std::string> categories;
    const Json listed = loja.call("GET", QString::fromStdString(std::string("/product-categories?store_id=") +
                                                                second_shop::kStore))
                            .body["data"];
    for (const Json& category : listed) {
        categories.push_back(fakeText(category, "name"));
    }
    // Sorted here, so that the check does not depend on the order of the listing.
    std::ranges::sort(categories);
    EXPECT_EQ(categories, (std::vector<std::string>{"Bebidas", "Limpeza", "Mercearia"}));

    // The requests are crossed from here on: a client that names the other shop's store gets none
    // of its products or categories, whichever way round. ACME's own two products are still there
    // after the seeding.
    EXPECT_TRUE(products(loja, kStore).empty()) << "ACME's products are not the second shop's";
    EXPECT_TRUE(loja.call("GET", "/product-categories?store_id=store-acme-main").body["data"].empty());
    EXPECT_EQ(products(client, kStore).size(), 2u);
    EXPECT_TRUE(products(client, second_shop::kStore).empty());
}

TEST_F(FakeShopTest, RegistrationOffersEveryCurrencyOfTheApp) {
    const Json options = client.call("GET", "/registration/options").data();
    std::vector<std::string> codes;
    for (const Json& currency : options["currencies"]) {
        codes.push_back(currency["code"].get<std::string>());
    }
    // The codes include currencies without decimals, such as XOF, and with three, such as KWD and
    // BHD, beside the usual two.
    for (const char* code : {"MWK", "ZAR", "USD", "XOF", "KWD", "BHD"}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    }
    EXPECT_EQ(options["currencies"][0]["label"], "Algerian Dinar") << "the name, not the code again";
}

// A file as a spreadsheet saves it: a byte order mark, a name with a comma, one with quotes, accents,
// and one row without a price.
TEST_F(FakeShopTest, ACsvImportReadsQuotedFieldsAndReportsEachBadRow) {
    // The first three bytes are the UTF-8 byte order mark. The last escape ends before the word
    // name because n is not a hexadecimal digit; a column name starting with a letter from a to f
    // would be drawn into the escape.
    std::string csv = "\xEF\xBB\xBFname,barcode,price,cost\r\n";
    csv += "\"Bolachas, sortidas\",6007000000034,1200,900\r\n";
    // Inside a quoted field two quotes stand for one, so the name holds the word extra in single
    // double quotes.
    csv += "\"Tomate \"\"extra\"\"\",6007000000035,800,600\r\n";
    csv += "Pão de açúcar,6007000000036,450,300\r\n";
    // The price field is there but empty, which makes this the one row in error.
    csv += "Sem preço,6007000000037,,300\r\n";
    // 16 plain rows bring the file to 20. The last digit of the barcode is i % 10, so items 10 to
    // 15 repeat the barcodes of items 0 to 5, and the 19 rows expected as creates include them.
    for (int i = 0; i < 16; ++i) {
        csv += "Item " + std::to_string(i) + ",600700000010" + std::to_string(i % 10) + "," +
               std::to_string(100 + i) + ",50\r\n";
    }
    const QByteArray boundary = "nelvo-boundary";
    QByteArray body;
    // A multipart body written by hand. Each part opens with two hyphens and the boundary, and an
    // empty line ends its headers. The line break before the next boundary belongs to the boundary
    // and not to the content, and the closing boundary has two more hyphens at its end.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\nproducts\r\n";
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.csv\"\r\n\r\n";
    body += QByteArray::fromStdString(csv) + "\r\n--" + boundary + "--\r\n";
    const FakeShopClient::Answer preview = client.send("POST", "/data-transfer/imports/preview",
                                                       "multipart/form-data; boundary=" + boundary, body);
    ASSERT_EQ(preview.status, 200);
    const Json& data = preview.data();
    EXPECT_EQ(data["summary"]["create"], 19);
    EXPECT_EQ(data["summary"]["error"], 1);
    ASSERT_EQ(data["rows"].size(), 20u);
    EXPECT_EQ(data["header"][0]["column"], "name") << "the byte order mark is no part of the name";
    EXPECT_EQ(data["rows"][0]["data"]["name"], "Bolachas, sortidas");
    EXPECT_EQ(data["rows"][0]["data"]["price"], 1200.0);
    EXPECT_EQ(data["rows"][1]["data"]["name"], "Tomate \"extra\"");
    const Json& missing = data["rows"][3];
    EXPECT_EQ(missing["line"], 5);
    EXPECT_EQ(missing["action"], "error");
    EXPECT_EQ(missing["errors"], Json::array({"The price is required."}));

    // The commit sends nothing but the token from the preview, so the service has to have kept the
    // rows under it. The row in error is left out without stopping the other 19.
    ASSERT_EQ(client
                  .call("POST", "/data-transfer/imports/" +
                                    QString::fromStdString(data["token"].get<std::string>()) + "/commit")
                  .data()["created"],
              19);
    const Json* imported = nullptr;
    for (const Json& product : fakeCatalog(service)["products"]) {
        // Keeps the match and goes on, so that the check below runs over every product and not
        // just those before the match. The pointer leads into the catalogue and holds only as long
        // as the list of products is not changed.
        imported = fakeText(product, "name") == "Bolachas, sortidas" ? &product : imported;
        EXPECT_NE(fakeText(product, "name"), "Sem preço") << "a row in error is not imported";
    }
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(fakeNumber(*imported, "price"), 1200);
    EXPECT_EQ(fakeText(*imported, "primary_barcode"), "6007000000034");
}

TEST_F(FakeShopTest, AnImportRowWithABadAmountOrNoNameIsAnError) {
    // Each case is a file with one data row and the errors expected for it; an empty array means
    // the row is accepted. The barcode 6007000000034 has 13 digits and so lies above the highest
    // price allowed. In the last case the semicolon separates the fields, which leaves the comma
    // in 12,50 to be the decimal sign.
    const struct {
        const char* name;
        std::string csv;
        Json errors;
    } cases[] = {
        {"price not a number", "name,price\nSugar,abc\n",
         Json::array({"The price must be a number from 0 to 999999999999.99."})},
        {"price a barcode's size", "name,price\nSugar,6007000000034\n",
         Json::array({"The price must be a number from 0 to 999999999999.99."})},
        {"negative price", "name,price\nSugar,-5\n",
         Json::array({"The price must be a number from 0 to 999999999999.99."})},
        {"no name", "name,price\n,5\n", Json::array({"The name is required."})},
        {"decimal comma of a ; file", "name;price\nSugar;12,50\n", Json::array()},
    };
    for (const auto& c : cases) {
        QByteArray body =
            "--b\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\nproducts\r\n"
            "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"f.csv\"\r\n\r\n";
        body += QByteArray::fromStdString(c.csv) + "\r\n--b--\r\n";
        const Json rows =
            client.send("POST", "/data-transfer/imports/preview", "multipart/form-data; boundary=b", body)
                .data()["rows"];
        // A row in error is still listed in the preview, with its reasons, so there is one row in
        // every case. The check is fatal because the next line reads that row.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0]["errors"], c.errors) << c.name;
    }
}

// Runs a program on a file and answers what it printed, or nothing when it failed.
std::optional<QString> runOn(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false both when the program could not be started and when 30 seconds
    // have passed; in the second case the QProcess destructor ends the program. A run that
    // succeeds without printing gives an empty string, which callers can tell from nullopt.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(FakeShopTest, TheExportIsAZipOfTheShopsTablesThatReadersOpen) {
    // A third product whose name has both a comma and quotes, so that the export has to quote the
    // field and double the quotes inside it.
    client.call("POST", "/products",
                Json{{"store_id", kStore}, {"name", "Bolachas, \"sortidas\""}, {"price", 12.5}});
    const FakeShopClient::Answer exported = client.call("GET", "/data-transfer/export");
    ASSERT_EQ(exported.status, 200);
    EXPECT_TRUE(isReadableZipArchive(exported.bytes));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("export.zip"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(exported.bytes);
    // Closed before unzip runs, as bytes still in the buffer would not be in the file it reads.
    file.close();
    const std::optional<QString> tested = runOn("unzip", {"-t", file.fileName()});
    ASSERT_TRUE(tested.has_value()) << "unzip -t refuses the archive";
    EXPECT_TRUE(tested->contains("No errors detected")) << tested->toStdString();
    // With -q a good run may print nothing, so only the presence of a result is checked and not
    // its text.
    ASSERT_TRUE(runOn("unzip", {"-q", file.fileName(), "-d", dir.filePath("out")}).has_value());

    // Every table parses with a CSV reader of its own; the products come back as they were stored.
    const char* reader = R"(import csv, json, sys, os
out = {}
for name in sorted(os.listdir(sys.argv[1])):
    with open(os.path.join(sys.argv[1], name), newline='', encoding='utf-8') as f:
        out[name] = list(csv.reader(f, strict=True))
print(json.dumps(out))
)";
    // The script opens every entry of the output folder, so the tables have to lie at the top
    // level of the archive. strict=True makes the csv module raise an error on bad quoting;
    // python3 then exits with a non-zero code and runOn() answers nothing. newline='' leaves line
    // breaks inside quoted fields to the csv module.
    const std::optional<QString> parsed = runOn("python3", {"-c", reader, dir.filePath("out")});
    ASSERT_TRUE(parsed.has_value());
    const Json tables = Json::parse(parsed->toStdString());
    for (const char* table : {"products.csv", "categories.csv", "customers.csv", "suppliers.csv", "sales.csv",
                              "stock.csv", "documents.csv"}) {
        EXPECT_TRUE(tables.contains(table)) << table;
    }
    const Json& products = tables["products.csv"];
    ASSERT_EQ(products.size(), 4u) << "a header and the three products";
    // Columns are checked by position, name at 1 and price at 4, so a column added before them
    // breaks these checks. Row 0 is the header and row 3 the product added above, after the two
    // from SetUp.
    EXPECT_EQ(products[0][1], "name");
    EXPECT_EQ(products[3][1], "Bolachas, \"sortidas\"");
    EXPECT_EQ(products[3][4], "12.5");
    ASSERT_EQ(tables["customers.csv"].size(), 2u);
    EXPECT_EQ(tables["customers.csv"][1][1], "Ama");
}

TEST(ReadableZipArchive, OnlyAWholeArchiveIsOne) {
    FakeService service;
    FakeShopClient client(service);
    client.signIn();
    // Nothing was added to this shop, yet its export has to be a readable archive too.
    const QByteArray whole = client.call("GET", "/data-transfer/export").bytes;
    ASSERT_TRUE(isReadableZipArchive(whole));
    QByteArray corrupted = whole;
    // XOR with a value other than zero changes the byte whatever it was, so this copy is sure to
    // differ from the original.
    corrupted[40] = static_cast<char>(corrupted[40] ^ 0x5a);  // inside the first entry's data
    // The signature case gives its length outright: 4 bytes of signature and 12 of text make 16.
    // It starts like a zip but has no directory after it. A zip keeps its directory at the end, so
    // the half archive has lost it as well.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"a signature and a name", QByteArray("PK\x03\x04nelvo-export", 16)},
        {"cut short", whole.left(whole.size() / 2)},
        {"a changed byte", corrupted},
        {"text", "name,price\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(isReadableZipArchive(c.bytes)) << c.name;
    }
}

// A partial count covers the products of the categories it was made for, and its report's figures
// follow its lines.
TEST_F(FakeShopTest, ACategoryCountListsThatCategoryAndItsReportFollowsTheLines) {
    // The first product makes the category Flour and the second finds it by name, so one id covers
    // both. Each product gets 6 pieces in City Centre and none at Lakeside.
    for (const auto& [name, category] : {std::pair{"Maize 10kg", "Flour"}, std::pair{"Cake flour", "Flour"},
                                         std::pair{"Rice 5kg", "Rice"}}) {
        client.call("POST", "/products",
                    Json{{"store_id", kStore},
                         {"name", name},
                         {"category_name", category},
                         {"branch_settings", Json::array({{{"branch_id", kCity}, {"stock_on_hand", 6}}})}});
    }
    std::string flour;
    for (const Json& category : fakeCatalog(service)["categories"]) {
        // Keeps the id once it is found; the service made it, so it can only be looked up by name.
        flour = fakeText(category, "name") == "Flour" ? fakeText(category, "id") : flour;
    }
    ASSERT_FALSE(flour.empty());
    // The category is the one filter that narrows this count. The others are sent as empty, null
    // or false and have to let every product through.
    const FakeShopClient::Answer created = client.call("POST", "/inventory/count-sessions",
                                                       Json{{"store_id", kStore},
                                                            {"branch_id", kCity},
                                                            {"name", "Flour shelf"},
                                                            {"scope_type", "partial"},
                                                            {"query", ""},
                                                            {"supplier_id", nullptr},
                                                            {"category_ids", Json::array({flour})},
                                                            {"low_stock_only", false},
                                                            {"out_of_stock_only", false},
                                                            {"include_variants", true},
                                                            {"start_immediately", true}});
    const Json lines = created.data()["lines"];
    std::vector<std::string> names;
    for (const Json& line : lines) {
        names.push_back(line["product_name"].get<std::string>());
    }
    // Rice 5kg belongs to another category and the two products from SetUp were saved without one,
    // so all three stay out.
    EXPECT_EQ(names, (std::vector<std::string>{"Maize 10kg", "Cake flour"}));
    EXPECT_EQ(created.data()["total_lines"], 2);

    const std::string session = FakeShopClient::idOf(created);
    // 5 counted against the 6 in stock gives the variance of -1 in the report; the second line
    // stays uncounted.
    client.call(
        "PATCH",
        QString::fromStdString("/inventory/count-sessions/" + session + "/lines/" + fakeText(lines[0], "id")),
        Json{{"counted_quantity", 5}});
    const Json report =
        client.call("GET", QString::fromStdString("/inventory/count-sessions/" + session + "/report")).data();
    EXPECT_EQ(report["summary"]["discrepancy_lines"], 1);
    // The rate is taken over the counted lines, 1 of 1. Over both lines of the count it would be
    // 50.
    EXPECT_DOUBLE_EQ(fakeNumber(report["insights"], "discrepancy_rate_percentage"), 100.0)
        << "the one counted line is off by one";
    EXPECT_EQ(report["insights"]["largest_variance_line"]["product_name"], "Maize 10kg");
    EXPECT_EQ(report["insights"]["largest_variance_line"]["discrepancy_quantity"], -1.0);

    const Json empty =
        client
            .call("POST", "/inventory/count-sessions",
                  Json{{"store_id", kStore}, {"branch_id", kLake}, {"out_of_stock_only", true}})
            .data();
    // The second product from SetUp and the three made above have 0 at Lakeside. No category is
    // given here, so the stock filter alone picks the lines.
    EXPECT_EQ(empty["total_lines"], 4) << "every product but the first, of which Lakeside holds 4";
}

TEST(FakeShopStateFile, ARestartKeepsTheShopAndAnUnreadableFileIsNotReplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder shop does not exist yet, so saving has to create it as well as the file.
    const QString path = dir.filePath("shop/state.json");
    {
        FakeService service;
        // Declared after the service it saves, so at the end of the block it is destroyed first,
        // while the shop it has to write is still there.
        FakeStateFile file(service, path);
        EXPECT_EQ(file.load(), FakeStateFile::Loaded::noFile);
        FakeShopClient client(service);
        client.signIn();
        client.call("POST", "/customers", Json{{"store_id", kStore}, {"name", "Kept"}});
        // Written on the next turn of the event loop, or when the file goes.
    }
    FakeService restarted;
    FakeStateFile file(restarted, path);
    // Fatal, because the checks below read the restored customer and would have nothing to read.
    ASSERT_EQ(file.load(), FakeStateFile::Loaded::shop);
    ASSERT_EQ(fakeCatalog(restarted)["customers"].size(), 1u);
    EXPECT_EQ(fakeCatalog(restarted)["customers"][0]["name"], "Kept");
    FakeShopClient client(restarted);
    client.signIn();
    // The customer from before the restart was the first record with such an id, so the next one
    // is srv-2. A counter that began again would hand out an id already in use.
    EXPECT_EQ(client.call("POST", "/customers", Json{{"store_id", kStore}, {"name", "Next"}}).data()["id"],
              "srv-2")
        << "ids go on from the restored shop";

    // Replaces the saved shop with JSON that breaks off in the middle of a string, as a write that
    // was interrupted might leave it.
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{\"cut off");
    broken.close();
    FakeService third;
    // A damaged file is told apart from no file at all, so a caller does not take a lost shop for
    // a first start.
    EXPECT_EQ(FakeStateFile(third, path).load(), FakeStateFile::Loaded::unreadable);
    EXPECT_TRUE(FakeStateFile::reset(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FakeShopStateFile, ARestartKeepsEachSignedUpShopApart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("state.json");
    std::string code;
    {
        FakeService service;
        FakeStateFile file(service, path);
        FakeShopClient owner(service);
        code = owner.registerBusiness(Json{{"business_name", "Loja Nova"}, {"currency", "ZAR"}})
                   .body["registration"]["tenant_code"]
                   .get<std::string>();
        // Sent by the client that signed up, so the customer belongs to the new shop and not to
        // the seeded one, though one file holds both.
        owner.call("POST", "/customers", Json{{"name", "Kept apart"}});
        ASSERT_TRUE(file.save());
    }
    FakeService restarted;
    // The state file object lasts for this statement only; what it loaded stays in the service.
    ASSERT_EQ(FakeStateFile(restarted, path).load(), FakeStateFile::Loaded::shop);
    EXPECT_TRUE(fakeCatalog(restarted)["customers"].empty()) << "the seeded shop has none";
    restarted.asTenant(code, [&] {
        ASSERT_EQ(fakeCatalog(restarted)["customers"].size(), 1u);
        EXPECT_EQ(fakeCatalog(restarted)["customers"][0]["name"], "Kept apart");
    });
    // After loading, the other shops' states are not left under this key inside the seeded shop's
    // own state; each is reached through asTenant().
    EXPECT_FALSE(restarted.state().contains("tenant_states"));
}

TEST(FakeShopSeed, TheLivingShopsFiguresAgreeWithItsRecords) {
    FakeService service;
    // 200 products in two branches make the 400 stock rows checked below. A page of 500 brings
    // them all at once; with more than 250 products the loop would see only part of the rows.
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
        // The status in the answer has to be the one worked out afresh from the row itself, so a
        // status stored earlier and gone stale would show up here.
        EXPECT_EQ(row["status"], fakeStockStatus(row));
    }
    EXPECT_GT(out, 0);
    EXPECT_GT(low, 0);

    // The month's figure is the sum of the stored sales of the month, refunds taken off.
    double month = 0;
    // Today is the shop's own clock and not the machine's, so the test gives the same result on
    // any day it runs.
    const QDate today = fakeShopNow(service).date();
    int refunded = 0;
    for (const auto& [id, sale] : service.state()["sale_records"]["sales"].items()) {
        // Read in UTC, so that a sale close to midnight falls in the same month whatever time zone
        // the machine is in.
        const QDate day =
            QDateTime::fromString(QString::fromStdString(fakeText(sale, "sold_at")), Qt::ISODateWithMs)
                .toUTC()
                .date();
        // Counted so that the test fails if the seed has no refunds, as the subtraction below
        // would then go untested.
        refunded += sale["refunds"].empty() ? 0 : 1;
        // A voided sale adds nothing, and a refunded one adds what is left of it: 300 with 100
        // refunded adds 200.
        if (fakeText(sale, "status") != "voided" && day.year() == today.year() &&
            day.month() == today.month()) {
            month += fakeNumber(sale["totals"], "grand_total") - fakeNumber(sale, "refunded_total");
        }
    }
    EXPECT_GT(refunded, 0);
    const Json summary = client.call("GET", "/analytics/dashboard-summary").data();
    // Compared to within a hundredth, since a long sum of doubles can differ in its last digits
    // with the order of adding.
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
