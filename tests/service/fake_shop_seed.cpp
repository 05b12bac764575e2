/*
 * Fills a fake service with one shop's data, mostly through requests sent by a FakeShopClient;
 * prices, opening stock, store rooms and one order status are written straight into the service's
 * state. seedFakeShop runs the steps in a fixed order because later ones use what earlier ones
 * leave behind: the tax profile's id goes onto the products, sales read the catalogue's prices,
 * and supplier, customer and Lakeside ids are handed on to the steps that need them. Amounts,
 * dates and choices come from index arithmetic and the shop's clock instead of random numbers, so
 * a figure on screen can be traced back to its index.
 */
#include "fake_shop_seed.h"

#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_shop.h"
#include "fake_shop_client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nelvo::test {
namespace {

constexpr const char* kStore = "store-acme-main";
// This branch is addressed by a fixed id, while Lakeside's id is taken from the answer that
// creates it and passed around as a parameter.
constexpr const char* kCity = "branch-acme-city";
// Products past this number stay in the catalogue but get no opening stock here. Sales draw on the
// first 200 at most, so they stay within the stocked range.
constexpr int kStockedProducts = 2000;

// The steps refer to products by number and rebuild the id with this function, so its form must
// match the ids in the catalogue. Where they differ, seedStock adds no rows and salePayload falls
// back to a price of 1.
std::string productId(int i) {
    return "prod-" + std::to_string(i);
}

// Counts from midnight UTC, so minute 527 is 08:47. A minuteOfDay of 1440 or more would run into
// the following day.
QDateTime daysAgo(FakeService& service, int days, int minuteOfDay) {
    const QDateTime now = fakeShopNow(service);
    return QDateTime(now.date().addDays(-days), QTime(0, 0), Qt::UTC).addSecs(qint64(minuteOfDay) * 60);
}

// A seeded sale's time: from eight in the morning on past days; today's in the minutes before now
// (never before midnight), so the day's figures hold no sale still to come.
QDateTime soldAt(FakeService& service, int day, int k) {
    if (day > 0) {
        // A past day has at most eight sales, so k ends at 7 and the last one falls at minute 480
        // + 7 * 47 = 809, which is 13:29 on the same day.
        return daysAgo(service, day, 8 * 60 + k * 47);
    }
    const QDateTime now = fakeShopNow(service);
    const QDateTime midnight(now.date(), QTime(0, 0), Qt::UTC);
    // A higher k lies further back: k = 0 is three minutes before now and k = 3 is twelve. At five
    // past midnight, k = 1 would fall on yesterday, so it is held at midnight; several sales may
    // then share that time.
    return std::max(midnight, now.addSecs(-qint64(k + 1) * 180));
}

// The time must be in UTC, as soldAt returns it, for the text to end in Z and not be read as local
// time.
std::string isoText(const QDateTime& at) {
    return at.toString(Qt::ISODateWithMs).toStdString();
}

// The shop's value-added tax: 16.5 %, inside its shelf prices.
constexpr double kVatRate = 16.5;

// Returns the new profile's id for priceLikeAShop to put on the products. The rate is a
// percentage, not a fraction, and salePayload repeats the same rate and inclusive flag on its
// lines, so the two have to change together.
std::string seedTaxProfile(FakeShopClient& client) {
    return FakeShopClient::idOf(client.call("POST", "/tax-profiles",
                                            Json{{"store_id", kStore},
                                                 {"code", "VAT"},
                                                 {"name", "VAT 16.5%"},
                                                 {"tax_type", "vat"},
                                                 {"rate", kVatRate},
                                                 {"is_inclusive", true},
                                                 {"is_default", true},
                                                 {"is_active", true}}));
}

// Shelf prices a shop in kwacha would ask (500 to 15,250), VAT inside, the cost four fifths of the
// price.
void priceLikeAShop(FakeService& service, const std::string& taxProfileId) {
    // Counts positions in the catalogue, whereas costOf works from the number in the product id.
    // The two agree as long as product n stands at position n.
    int i = 0;
    for (Json& product : fakeCatalog(service)["products"]) {
        // The remainder runs from 0 to 59, giving 250 * 2 = 500 up to 250 * 61 = 15,250, and the
        // prices repeat after 60 products.
        const double price = 250.0 * (2 + i % 60);
        product["price"] = price;
        product["cost"] = price * 0.8;
        product["tax_profile_id"] = taxProfileId;
        ++i;
    }
}

// Repeats the formula of priceLikeAShop so that purchase lines carry the catalogue's cost; change
// both together. Product 20 sells at 250 * 22 = 5,500 and costs 4,400.
double costOf(int i) {
    return 250.0 * (2 + i % 60) * 0.8;
}

// Opening stock in both branches: some products out, some at the minimum or the reorder level.
void seedStock(FakeService& service, int count, const std::string& lakeside) {
    for (int i = 0; i < count && i < kStockedProducts; ++i) {
        // The first matching test wins, so product 221, divisible by both 17 and 13, is out and
        // not at 1. The rest get 20 to 59: product 30 gets 20 + 210 % 40 = 30.
        const double city = i % 17 == 0 ? 0 : i % 13 == 0 ? 1 : i % 11 == 0 ? 4 : 20 + (i * 7) % 40;
        // Uses other divisors than City Centre, so most shortages fall on different products in
        // the two branches. Product 0 matches both first tests and is out everywhere, as is 323 =
        // 17 * 19.
        const double lake = i % 19 == 0 ? 0 : i % 23 == 0 ? 3 : 10 + (i * 3) % 30;
        if (const Json* product = fakeFindById(fakeCatalog(service)["products"], productId(i))) {
            fakeAddStockRows(service, Json(*product));
        }
        // The city id is wrapped in std::string because both pairs in the braced list must have
        // the same type.
        for (const auto& [branch, quantity] :
             {std::pair{std::string(kCity), city}, std::pair{lakeside, lake}}) {
            fakeChangeStock(service, {kStore, branch, productId(i), "v-" + productId(i), quantity,
                                      "opening_stock", "seed"});
        }
        // Called once per product, after both branches have their quantities, because it takes no
        // branch.
        fakeRefreshProductStock(service, productId(i));
    }
}

// The ids keep the order of the table, and seedPurchases picks suppliers by that position.
std::vector<std::string> seedSuppliers(FakeShopClient& client) {
    std::vector<std::string> ids;
    const char* names[][3] = {{"Lilongwe Wholesale", "Chikondi Banda", "+265 999 100 200"},
                              {"Blantyre Foods", "Grace Phiri", "+265 888 300 400"},
                              {"Lake Traders", "Yohane Mwale", "+265 991 500 600"},
                              {"Zomba Dairy", "Esther Tembo", "+265 884 700 800"}};
    for (const auto& supplier : names) {
        ids.push_back(FakeShopClient::idOf(client.call("POST", "/suppliers",
                                                       Json{{"name", supplier[0]},
                                                            {"contact_name", supplier[1]},
                                                            {"phone", supplier[2]},
                                                            {"email", nullptr},
                                                            {"is_active", true}})));
    }
    return ids;
}

std::vector<std::string> seedCustomers(FakeService& service, FakeShopClient& client) {
    std::vector<std::string> ids;
    const char* names[] = {"Tiyamike Chirwa", "Mphatso Gondwe", "Kondwani Nyirenda", "Chisomo Kachale",
                           "Limbani Mbewe",   "Thoko Msiska",   "Dalitso Jere",      "Takondwa Zulu",
                           "Madalo Kumwenda", "Pemphero Lungu", "Alinafe Chavula",   "Wongani Moyo"};
    const QDate today = fakeShopNow(service).date();
    // The bound must match the number of names above.
    for (int i = 0; i < 12; ++i) {
        // Customers 0, 3, 6 and 9 owe 15,000, 22,500, 30,000 and 37,500, all within the higher
        // credit limit they get below.
        const double debt = i % 3 == 0 ? 15000 + 2500.0 * i : 0;
        // Even customers fall in the past and odd ones ahead, so the debtors split evenly: 0 and 6
        // were due 10 and 16 days ago, 3 and 9 are due in 17 and 23 days. Customers without debt
        // get a null date instead.
        const QDate due = today.addDays(i % 2 == 0 ? -10 - i : 14 + i);
        // The net and current balances are prepaid money minus debt, so a debtor's is negative:
        // customer 3 has -22,500, while customer 4, with only a prepayment, has 5,000.
        Json customer{{"store_id", kStore},
                      {"branch_id", kCity},
                      {"customer_code", "CUS-" + std::to_string(1001 + i)},
                      {"name", names[i]},
                      {"phone", "+265 99" + std::to_string(1000000 + i * 7919)},
                      {"email", nullptr},
                      {"credit_limit", i % 3 == 0 ? 100000 : 50000},
                      {"credit_days", 30},
                      {"prepaid_balance", i == 4 ? 5000 : 0},
                      {"debt_balance", debt},
                      {"net_balance", (i == 4 ? 5000 : 0) - debt},
                      {"current_balance", (i == 4 ? 5000 : 0) - debt},
                      {"debt_due_date", debt > 0 ? Json(due.toString(Qt::ISODate).toStdString()) : Json()},
                      {"is_active", true}};
        ids.push_back(FakeShopClient::idOf(client.call("POST", "/customers", customer)));
    }
    return ids;
}

void seedPurchases(FakeService& service, FakeShopClient& client, const std::vector<std::string>& suppliers,
                   const std::string& lakeside, int count) {
    // Gives up to three lines and stops at the end of the catalogue, so a small shop yields fewer
    // lines or none: with 21 products, starting at 20 gives one line and starting at 23 gives an
    // empty array.
    const auto lines = [count](int first) {
        Json out = Json::array();
        for (int i = first; i < first + 3 && i < count; ++i) {
            out.push_back(
                Json{{"store_product_id", productId(i)}, {"ordered_quantity", 24}, {"unit_cost", costOf(i)}});
        }
        return out;
    };
    for (int p = 0; p < 3; ++p) {
        const FakeShopClient::Answer order =
            client.call("POST", "/purchase-orders",
                        Json{{"store_id", kStore},
                             {"branch_id", p == 2 ? lakeside : std::string(kCity)},
                             {"supplier_id", suppliers[p % suppliers.size()]},
                             {"currency_code", "MWK"},
                             {"lines", lines(p * 3)}});
        // The middle order is approved by editing its stored record in place, so the orders do not
        // all show the same status. The lookup is checked because the order may not have been
        // stored.
        if (p == 1) {
            if (Json* stored =
                    fakeFindById(fakeOperations(service)["purchase_orders"], FakeShopClient::idOf(order))) {
                (*stored)["status"] = "approved";
            }
        }
    }
    for (int e = 0; e < 2; ++e) {
        const FakeShopClient::Answer entry =
            client.call("POST", "/purchase-entries",
                        Json{{"store_id", kStore},
                             {"branch_id", kCity},
                             {"supplier_id", suppliers[(e + 1) % suppliers.size()]},
                             {"currency_code", "MWK"},
                             {"lines", lines(20 + e * 3)}});
        const std::string id = FakeShopClient::idOf(entry);
        Json received = Json::array();
        // The receipt must name the entry's own line ids, which are known only from the answer
        // that created it.
        for (const Json& line : entry.data().value("lines", Json::array())) {
            // The first entry is received in full. The second gets 10 of the 24 ordered, leaving
            // 14 of each line still to come.
            received.push_back(Json{{"purchase_entry_line_id", line["id"]}, {"quantity", e == 0 ? 24 : 10}});
        }
        client.call("POST", QString::fromStdString("/purchase-entries/" + id + "/receive"),
                    Json{{"lines", received}});
    }
}

// One sale of `lines` products, paid by `method` (a credit sale names its customer).
Json salePayload(FakeService& service, const std::string& reference, const std::string& branch,
                 const QDateTime& at, const std::vector<int>& products, const std::string& method,
                 const std::string& customerId) {
    Json lines = Json::array();
    double total = 0;
    for (std::size_t k = 0; k < products.size(); ++k) {
        // Reads the price at the time of the call, so the catalogue must already be priced. An
        // unknown product is sold at 1.
        const Json* product = fakeFindById(fakeCatalog(service)["products"], productId(products[k]));
        const double price = product != nullptr ? fakeNumber(*product, "price") : 1;
        // Gives 1 to 3 pieces: product 37 on the first line gives 1 + 37 % 3 = 2. It is never
        // below 1, which lets seedSales refund one piece of any line.
        const double quantity = 1 + double((products[k] + k) % 3);
        total += price * quantity;
        lines.push_back(Json{{"store_product_id", productId(products[k])},
                             {"variant_id", "v-" + productId(products[k])},
                             {"unit_code", "piece"},
                             {"quantity", quantity},
                             {"captured_unit_price", price},
                             {"captured_tax", {{"rate", kVatRate}, {"is_inclusive", true}}},
                             {"modifier_selections", Json::array()}});
    }
    // Rounded to cents before the payment is built, so the amount paid carries no floating-point
    // residue from the sum.
    total = std::round(total * 100) / 100;
    Json payment{{"method", method}, {"amount", total}};
    if (method == "cash") {
        // Cash is rounded up to the next ten. Seeded prices are multiples of 250, so the customer
        // then hands over the exact total; a total of 3 from the fallback price would be tendered
        // as 10.
        payment["tendered_amount"] = std::ceil(total / 10) * 10;
    }
    Json payload{{"contract_version", 1},
                 {"store_id", kStore},
                 {"document_type", "receipt"},
                 {"branch_id", branch},
                 {"currency_code", "MWK"},
                 {"client_reference", reference},
                 {"sold_at", isoText(at)},
                 {"sync_source", "offline_sync"},
                 {"lines", lines},
                 {"payments", Json::array({payment})}};
    // The key is left out, not sent empty, when the sale has no customer.
    if (!customerId.empty()) {
        payload["customer_id"] = customerId;
    }
    return payload;
}

// Sends a day's sales in one request. The first reference contains the day, so the text passed as
// the last argument differs from batch to batch.
void pushSales(FakeShopClient& client, const Json& sales, const std::string& firstReference) {
    if (!sales.empty()) {
        client.call("POST", "/sync/push", Json{{"sales", sales}},
                    QByteArray::fromStdString("seed-push:" + firstReference));
    }
}

// Three weeks of sales in both branches; today's after the drawer opened, so they are in it.
void seedSales(FakeService& service, FakeShopClient& client, const std::vector<std::string>& customers,
               const std::string& lakeside, int count) {
    const int sold = std::min(count, 200);
    // With no products there is nothing to sell, and the remainder by sold further down would
    // divide by zero.
    if (sold == 0) {
        return;
    }
    const char* methods[] = {"cash", "cash", "mobile_money", "cash", "card", "credit"};
    // Runs from the oldest day to today, so the sales reach the service in day order.
    for (int day = 20; day >= 0; --day) {
        if (day == 0) {
            client.call("POST", "/cash-sessions",
                        Json{{"store_id", kStore},
                             {"branch_id", kCity},
                             {"opening_float", 50000},
                             {"client_reference", "seed-drawer"}});
        }
        Json batch = Json::array();
        // Gives 4 to 8 sales: day 19 has 4 + 133 % 5 = 7 and today has 4. Over the 21 days that
        // makes 124.
        const int perDay = 4 + (day * 7) % 5;
        std::string first;
        for (int k = 0; k < perDay; ++k) {
            // Stays unique across days because perDay is below ten. Products, payment method,
            // customer and branch are all derived from it: n = 23 is a credit sale by customer 3
            // at Lakeside.
            const int n = day * 10 + k;
            std::vector<int> products;
            for (int l = 0; l <= n % 3; ++l) {
                // For n = 200 with 200 products, this picks 0, 11 and 22. A small catalogue wraps
                // round, and with 11 products the same one fills every line of a sale.
                products.push_back((n * 37 + l * 11) % sold);
            }
            const std::string method = methods[n % 6];
            const std::string customer =
                method == "credit" ? customers[(n / 6) % customers.size()] : std::string();
            const std::string reference = "seed-" + std::to_string(day) + "-" + std::to_string(k);
            first = first.empty() ? reference : first;
            batch.push_back(salePayload(service, reference, n % 4 == 3 ? lakeside : std::string(kCity),
                                        soldAt(service, day, k), products, method, customer));
        }
        pushSales(client, batch, first);
    }
    // A few refunds (part of one line each) and one void, across the weeks.
    const Json& stored = service.state()["sync"]["sales"];
    // The ids are copied out first, so the refund and void calls below do not change the
    // collection while it is being walked.
    std::vector<std::string> saleIds;
    for (const auto& [reference, sale] : stored.items()) {
        saleIds.push_back(fakeText(sale, "sale_id"));
    }
    // Takes positions 3, 16, 29 and so on, ten of them if all 124 sales are stored. Position 8 is
    // not among them, so the sale voided below has not been refunded here.
    for (std::size_t i = 3; i < saleIds.size(); i += 13) {
        // The sale is read back because a refund names a line by its stored id, which the pushed
        // payload did not contain.
        const FakeShopClient::Answer sale =
            client.call("GET", QString::fromStdString("/sales/" + saleIds[i]));
        const Json lines = sale.data().value("line_items", Json::array());
        if (lines.empty()) {
            continue;
        }
        client.call(
            "POST", QString::fromStdString("/sales/" + saleIds[i] + "/refund"),
            Json{{"reason", "Returned by the customer"},
                 {"line_items", Json::array({{{"sale_line_item_id", lines[0]["id"]}, {"quantity", 1}}})},
                 {"reversal_reference", "seed-refund-" + saleIds[i]}},
            QByteArray::fromStdString("seed-refund-" + saleIds[i]));
    }
    if (saleIds.size() > 8) {
        client.call("POST", QString::fromStdString("/sales/" + saleIds[8] + "/void"),
                    Json{{"reason", "Rung up twice"}});
    }
}

// Pushes five documents as one batch, then a part payment for the first. Customers are picked by
// position, so the list must not be empty.
void seedDocuments(FakeShopClient& client, const std::vector<std::string>& customers) {
    Json commands = Json::array();
    const char* types[] = {"create_document", "create_document", "create_quotation", "create_document",
                           "create_quotation"};
    // Numbers 2 and 4 are the quotations; the types table and the two tests on d below must agree
    // on that.
    for (int d = 0; d < 5; ++d) {
        commands.push_back(Json{
            {"command_id", "seed-doc-" + std::to_string(d)},
            {"command_type", types[d]},
            {"aggregate_local_id", "seed-local-" + std::to_string(d)},
            {"payload",
             {{"document_type", d == 2 || d == 4 ? "quotation" : "invoice"},
              {"store_id", kStore},
              {"branch_id", kCity},
              {"customer_id", customers[d % customers.size()]},
              {"title", d == 2 || d == 4 ? "Quotation for a school order" : "Monthly supplies"},
              {"currency_code", "MWK"},
              {"lines",
               Json::array({{{"description", "Maize flour 10kg"}, {"quantity", 4 + d}, {"unit_price", 18500}},
                            {{"description", "Cooking oil 2l"}, {"quantity", 2}, {"unit_price", 9800}}})}}}});
    }
    const FakeShopClient::Answer answer =
        client.call("POST", "/sync/commands/push", Json{{"commands", commands}});
    const Json acks = answer.data().value("commands", Json::array());
    // The receipt needs the server id of the invoice it pays, so it goes in a second push. The
    // first invoice comes to 4 * 18,500 + 2 * 9,800 = 93,600, and paying 40,000 leaves 53,600
    // open.
    if (!acks.empty()) {
        client.call("POST", "/sync/commands/push",
                    Json{{"commands", Json::array({{{"command_id", "seed-receipt-0"},
                                                    {"command_type", "post_receipt"},
                                                    {"aggregate_server_id", acks[0]["aggregate_server_id"]},
                                                    {"payload", {{"amount_paid", 40000}}}}})}});
    }
}

void seedOperations(FakeService& service, FakeShopClient& client, const std::string& lakeside, int count) {
    // The steps below use products 30, 41 and 50, which a smaller catalogue might not hold. Such a
    // shop gets no transfer, adjustment or count.
    if (count < 60) {
        return;
    }
    const FakeShopClient::Answer moved =
        client.call("POST", "/transfers",
                    Json{{"store_id", kStore},
                         {"from_branch_id", kCity},
                         {"to_branch_id", lakeside},
                         {"notes", "Weekly top-up"},
                         {"lines", Json::array({{{"store_product_id", productId(30)},
                                                 {"unit_code", "piece"},
                                                 {"requested_quantity", 5}}})}});
    const std::string movedId = FakeShopClient::idOf(moved);
    // Dispatch comes before receipt, taking this transfer through its whole course.
    client.call("POST", QString::fromStdString("/transfers/" + movedId + "/dispatch"), Json::object());
    client.call("POST", QString::fromStdString("/transfers/" + movedId + "/receive"), Json::object());
    // This one goes the other way and is only requested, so the list also holds a transfer that
    // has not been sent.
    client.call("POST", "/transfers",
                Json{{"store_id", kStore},
                     {"from_branch_id", lakeside},
                     {"to_branch_id", kCity},
                     {"notes", nullptr},
                     {"lines", Json::array({{{"store_product_id", productId(41)},
                                             {"unit_code", "piece"},
                                             {"requested_quantity", 3}}})}});
    // Product 50 opens with 20 + 350 % 40 = 50 pieces at City Centre, so there is stock to write
    // off.
    client.call(
        "POST", "/inventory/adjustments",
        Json{
            {"store_id", kStore},
            {"branch_id", kCity},
            {"adjustment_type", "damaged"},
            {"reason_code", "damaged"},
            {"note", "Crushed in the store room"},
            {"lines",
             Json::array({{{"store_product_id", productId(50)}, {"unit_code", "piece"}, {"quantity", 2}}})}});
    // The session is only opened; no counted quantities are sent for it.
    client.call(
        "POST", "/inventory/count-sessions",
        Json{{"store_id", kStore}, {"branch_id", lakeside}, {"scope_type", "full"}, {"name", "Month end"}});
    (void)service;
}

void seedExchangeRates(FakeService& service, FakeShopClient& client) {
    // Dated three days back so that the rates already apply on the shop's current day.
    const QString effective = fakeShopNow(service).date().addDays(-3).toString(Qt::ISODate);
    const std::tuple<const char*, double, bool> rates[] = {
        {"USD", 1735.5, true}, {"ZAR", 94.2, false}, {"EUR", 1890.75, false}};
    // A rate is the price of one unit of the base currency in kwacha, so one USD is 1,735.5 MWK.
    // Only one row is marked as default.
    for (const auto& [code, rate, isDefault] : rates) {
        client.call("POST", "/exchange-rates",
                    Json{{"base_currency", code},
                         {"quote_currency", "MWK"},
                         {"rate", rate},
                         {"status", "active"},
                         {"is_default", isDefault},
                         {"effective_at", effective.toStdString()},
                         {"notes", nullptr}});
    }
}

}  // namespace

// Expects a service not yet seeded: references such as seed-20-0 are fixed, so a second run would
// send the same ones again.
void seedFakeShop(FakeService& service, int productCount) {
    FakeShopClient client(service);
    client.signIn();
    fakeEnsureTenantBranch(service, service.accounts()["tenants"]["ACME"]);
    const std::string lakeside = FakeShopClient::idOf(
        client.call("POST", "/branches",
                    Json{{"store_id", kStore}, {"code", "LAKE"}, {"name", "Lakeside"}, {"is_active", true}}));
    // Each branch keeps its stock in one store room, where counts are taken.
    for (const auto& [branch, name] : {std::pair{std::string(kCity), "City Centre store room"},
                                       std::pair{lakeside, "Lakeside store room"}}) {
        fakeOperations(service)["warehouses"].push_back(Json{{"id", "warehouse-" + branch},
                                                             {"store_id", kStore},
                                                             {"branch_id", branch},
                                                             {"name", name},
                                                             {"is_primary", true}});
    }
    seedFakeCatalog(service, kStore, productCount);
    // The tax profile is created while the argument is evaluated, so its id exists before any
    // product is priced.
    priceLikeAShop(service, seedTaxProfile(client));
    seedStock(service, productCount, lakeside);
    const std::vector<std::string> suppliers = seedSuppliers(client);
    const std::vector<std::string> customers = seedCustomers(service, client);
    // Runs after pricing and opening stock and before the sales, so received goods add to existing
    // stock before anything is sold.
    seedPurchases(service, client, suppliers, lakeside, productCount);
    seedSales(service, client, customers, lakeside, productCount);
    seedDocuments(client, customers);
    seedOperations(service, client, lakeside, productCount);
    seedExchangeRates(service, client);
    // Staff, roles, alerts and the marketplace come seeded with the tenant on their first read.
    client.call("GET", "/staff");
    client.call("GET", "/marketplace/profile");
    client.call("GET", "/alerts");
}

}  // namespace nelvo::test
