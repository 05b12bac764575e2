/*
 * Sends a day of back-office requests to the fake service, each first in its valid form and then
 * with its fields made wrong, and checks that no answer reaches status 500 and that a refusal
 * carries a message. dayRequests() is an ordered script: answers to earlier requests supply the
 * ids that pathOf() and withIds() put into later ones. Other tests send huge figures, broken
 * sign-up forms, requests without a session and bodies nested too deep. Several end with an
 * ordinary request that must still succeed.
 */
#include "fake_malformed.h"
#include "fake_service.h"
#include "fake_shop.h"
#include "fake_shop_client.h"
#include "fake_shop_seed.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nelvo::test {
namespace {

// One request of a back office's day: its path may name an id an earlier answer gave ("{sale}").
struct DayRequest {
    QByteArray method;
    std::string path;
    // Null means the request has no body, and there is then nothing to make wrong. An empty object
    // is still a body and does go through the malformed round.
    Json body;
    const char* keeps = nullptr;  // the name under which the answer's id is kept
};

// The order is part of the data. A product is created before it is renamed, a transfer is
// dispatched before it is received, and the drawer is closed after its movement. An entry moved
// ahead of the one that supplies its id would be sent with the placeholder still in it. The list
// is built once, on the first call, and shared by the tests, which fill ids into copies.
const std::vector<DayRequest>& dayRequests() {
    static const std::vector<DayRequest> requests = [] {
        const Json saleLine{{"store_product_id", "prod-1"},
                            {"variant_id", "v-prod-1"},
                            {"quantity", 2},
                            {"captured_unit_price", 1.01},
                            {"captured_tax", {{"rate", 16.5}, {"is_inclusive", true}}},
                            {"discount", {{"type", "percentage"}, {"value", 10}}}};
        // Used for both the preview and the push. It names the customer created earlier in the
        // day, so it can only be sent as it stands once that id is known.
        const Json sale{{"contract_version", 1},
                        {"store_id", "store-acme-main"},
                        {"branch_id", "branch-acme-city"},
                        {"customer_id", "{customer}"},
                        {"client_reference", "day-1"},
                        {"sold_at", "2026-12-18T09:00:00.000Z"},
                        {"lines", Json::array({saleLine})},
                        {"fees", Json::array({{{"name", "Bag"}, {"type", "fixed"}, {"value", 1}}})},
                        {"payments", Json::array({{{"method", "cash"}, {"amount", 2}, {"tendered_amount", 5}},
                                                  {{"method", "credit"}, {"amount", 0.5}}})}};
        const Json purchaseLines =
            Json::array({{{"store_product_id", "prod-2"}, {"ordered_quantity", 5}, {"unit_cost", 0.4}}});
        return std::vector<DayRequest>{
            {"POST",
             "/products",
             {{"store_id", "store-acme-main"},
              {"name", "New"},
              {"price", 3},
              {"stock_on_hand", 4},
              {"branch_settings", Json::array({{{"branch_id", "branch-acme-city"}, {"stock_on_hand", 2}}})}},
             "product"},
            {"PUT", "/products/{product}", {{"name", "Renamed"}, {"stock_on_hand", 99}}},
            {"POST",
             "/customers",
             {{"store_id", "store-acme-main"}, {"name", "Ama"}, {"debt_balance", 10}},
             "customer"},
            {"PUT", "/customers/{customer}", {{"debt_balance", 5}, {"debt_due_date", "2026-12-30"}}},
            {"POST", "/sales/preview", sale},
            {"POST", "/sync/push", {{"sales", Json::array({sale})}}},
            {"GET", "/sales/{sale}", Json()},
            {"POST",
             "/sales/{sale}/refund",
             {{"reason", "Broken"},
              {"line_items", Json::array({{{"sale_line_item_id", "{sale}-line-1"}, {"quantity", 1}}})}}},
            {"POST", "/sales/{sale}/void", {{"reason", "Typo"}}},
            {"POST",
             "/cash-sessions/{drawer}/movements",
             {{"type", "pay_in"}, {"amount", 20}, {"reason", "Float"}, {"client_reference", "m-1"}}},
            {"POST",
             "/purchase-orders",
             {{"store_id", "store-acme-main"},
              {"branch_id", "branch-acme-city"},
              {"supplier_id", "suppliers-1"},
              {"lines", purchaseLines}}},
            {"POST",
             "/purchase-entries",
             {{"store_id", "store-acme-main"}, {"branch_id", "branch-acme-city"}, {"lines", purchaseLines}},
             "entry"},
            {"POST",
             "/purchase-entries/{entry}/receive",
             {{"lines", Json::array({{{"purchase_entry_line_id", "{entry}-line-1"}, {"quantity", 2}}})}}},
            {"POST",
             "/transfers",
             {{"store_id", "store-acme-main"},
              {"from_branch_id", "branch-acme-city"},
              {"to_branch_id", "branches-2"},
              {"lines", Json::array({{{"store_product_id", "prod-3"}, {"requested_quantity", 1}}})}},
             "transfer"},
            {"POST",
             "/transfers/{transfer}/dispatch",
             {{"lines", Json::array({{{"id", "{transfer}-line-1"}, {"dispatched_quantity", 1}}})}}},
            {"POST",
             "/transfers/{transfer}/receive",
             {{"lines", Json::array({{{"id", "{transfer}-line-1"}, {"received_quantity", 1}}})}}},
            {"POST",
             "/inventory/adjustments",
             {{"store_id", "store-acme-main"},
              {"branch_id", "branch-acme-city"},
              {"adjustment_type", "decrease"},
              {"lines", Json::array({{{"store_product_id", "prod-4"}, {"quantity", 1}}})}}},
            {"PATCH", "/inventory/stocks/stock-1/thresholds", {{"reorder_level", 3}, {"minimum_level", 1}}},
            {"POST",
             "/inventory/count-sessions",
             {{"store_id", "store-acme-main"},
              {"branch_id", "branch-acme-city"},
              {"scope_type", "partial"},
              {"query", "a"},
              {"supplier_id", nullptr},
              {"category_ids", Json::array({"cat-0", "cat-1"})},
              {"low_stock_only", false},
              {"out_of_stock_only", false},
              {"include_variants", true}},
             "count"},
            {"POST",
             "/inventory/count-sessions/{count}/scan",
             {{"barcode", "6001000000005"}, {"quantity", 1}, {"operation_id", "op-1"}}},
            {"PATCH", "/inventory/count-sessions/{count}/lines/{count}-line-2", {{"counted_quantity", 3}}},
            {"POST", "/inventory/count-sessions/{count}/complete", Json::object()},
            {"POST",
             "/suppliers",
             {{"name", "Supplier"}, {"links", Json::array({{{"store_product_id", "prod-1"}}})}}},
            {"POST",
             "/sync/commands/push",
             {{"commands",
               Json::array({{{"command_id", "d-1"},
                             {"command_type", "create_document"},
                             {"payload",
                              {{"document_type", "invoice"},
                               {"store_id", "store-acme-main"},
                               {"lines", Json::array({{{"quantity", 1}, {"unit_price", 5}}})}}}}})}}},
            {"POST",
             "/sync/pull",
             {{"store_id", "store-acme-main"},
              {"resources", Json::array({"products", "customers"})},
              {"cursors", {{"products", "2026-01-01T00:00:00.000Z"}}}}},
            {"POST",
             "/exchange-rates",
             {{"base_currency", "USD"}, {"quote_currency", "MWK"}, {"rate", 1700}}},
            {"PUT", "/settings/advanced", {{"settings", {{"store_config", {{"receipt_footer", "Thanks"}}}}}}},
            {"POST", "/tax-profiles", {{"store_id", "store-acme-main"}, {"name", "VAT"}, {"rate", 16.5}}},
            {"POST", "/barcodes/resolve", {{"barcode", "6001000000001"}, {"store_id", "store-acme-main"}}},
            {"PUT", "/auth/preferences", {{"locale", "fr"}, {"shortcut_preferences", Json::object()}}},
            {"POST",
             "/cash-sessions/{drawer}/close",
             {{"counted_cash", 100}, {"client_reference", "close-1"}}},
            {"POST", "/cash-sessions/{drawer}/approve-variance", {{"note", "Counted twice"}}},
        };
    }();
    return requests;
}

class FakeServiceMalformedTest : public ::testing::Test {
protected:
    void SetUp() override {
        seedFakeShop(service, 60);
        client.signIn();
        // The drawer's id comes from the seeded shop and not from an answer, so it is the one id
        // known before the first request. The shop must be seeded before the open session is
        // looked up.
        ids["drawer"] = fakeText(*fakeOpenCashSession(service, "branch-acme-city"), "id");
    }

    // Replaces each "{name}" whose id is known, as often as it occurs, and leaves unknown names as
    // they are. With count kept as "c-9", "{count}/lines/{count}-line-2" becomes
    // "c-9/lines/c-9-line-2".
    QString pathOf(const std::string& pattern) {
        std::string path = pattern;
        for (const auto& [name, id] : ids) {
            // The search starts from the front after each replacement, so an id must not contain
            // its own placeholder or the loop would not end. The 2 covers the braces.
            for (std::size_t at; (at = path.find("{" + name + "}")) != std::string::npos;) {
                path.replace(at, name.size() + 2, id);
            }
        }
        return QString::fromStdString(path);
    }

    // Fills in ids by way of the body's text: written out, replaced, then parsed again. In that
    // text the brace of an object is followed by a quote or a closing brace, so it is not taken
    // for a placeholder. The ids must need no escaping in JSON, or the parse would throw. A null
    // body comes back as null.
    Json withIds(const Json& body) { return Json::parse(pathOf(body.dump()).toStdString()); }

    // A refused request gets the error shape the application reads: an object with a message.
    void expectAnswered(const FakeShopClient::Answer& answer, const std::string& what) {
        // A failed ASSERT leaves only this helper, so the caller carries on with its next
        // malformed body and one run can report several.
        ASSERT_LT(answer.status, 500) << what << " answered " << answer.body.dump().substr(0, 300);
        if (answer.status >= 400) {
            ASSERT_TRUE(answer.body.contains("message") && answer.body["message"].is_string()) << what;
        }
    }

    FakeService service;
    FakeShopClient client{service};
    std::map<std::string, std::string> ids;
};

TEST_F(FakeServiceMalformedTest, EveryFieldOfADaysRequestsMadeWrongIsAnsweredAndTheServiceGoesOn) {
    int sent = 0;
    for (const DayRequest& request : dayRequests()) {
        // Resolved inside the loop because the ids it needs are stored by the rounds before.
        const QString path = pathOf(request.path);
        // The valid form goes first. It shows that the wrong ones start from a request the service
        // accepts, and its answer gives the id that later requests name.
        const FakeShopClient::Answer valid =
            client.call(request.method, path, withIds(request.body), "valid-command");
        ASSERT_LT(valid.status, 300) << request.method.constData() << ' ' << request.path << ": "
                                     << valid.body.dump().substr(0, 300);
        if (request.keeps != nullptr) {
            ids[request.keeps] = FakeShopClient::idOf(valid);
        }
        // A push answers with a list of synced sales instead of a single record, so the keeps
        // field cannot serve here and the id is taken from the first entry.
        if (request.path == "/sync/push") {
            ids["sale"] = fakeText(valid.data()["synced"][0], "sale_id");
        }
        if (request.body.is_null()) {
            continue;
        }
        // The ids are filled in before the body is broken, so each variant differs from an
        // accepted request by the damage alone, apart from the fresh references given below.
        fakeForEachMalformed(withIds(request.body), [&](const Json& malformed) {
            ++sent;
            // A new sale reference and document command each time, so each malformed one is taken
            // as new and reaches the shop rather than answering as the first did.
            std::string text = malformed.dump();
            // For the seventh body "day-1" becomes "day-1-7". Where the reference itself was the
            // field made wrong, the text is not found and the body stays as it is. The quotes are
            // part of the search, so longer strings that merely contain the reference are left
            // alone.
            for (const std::string once : {"\"day-1\"", "\"d-1\""}) {
                if (const std::size_t at = text.find(once); at != std::string::npos) {
                    text.replace(at, once.size(),
                                 once.substr(0, once.size() - 1) + "-" + std::to_string(sent) + "\"");
                }
            }
            const Json body = Json::parse(text);
            const std::string what =
                request.method.toStdString() + ' ' + request.path + ' ' + body.dump().substr(0, 200);
            // The counter also serves as the command id, so no malformed request repeats the
            // command of another.
            expectAnswered(client.call(request.method, path, body, QByteArray::number(sent)), what);
        });
        // A body that is not JSON at all, and a command id far too long.
        expectAnswered(client.call(request.method, path, Json("{not json"), "x"), request.path);
        // Here the body is valid and only the command id, 100,000 characters long, is out of
        // bounds.
        expectAnswered(client.call(request.method, path, withIds(request.body), QByteArray(100000, 'c')),
                       request.path);
    }
    // Keeps the test from passing when hardly any malformed bodies were produced.
    EXPECT_GT(sent, 1000);

    // Still serving, over the network too.
    ASSERT_TRUE(service.start());
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(service.baseUrl() + "sync/status")));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the wait after five seconds. A reply that has not arrived has no status, which reads as
    // 0 and fails the check.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    reply->deleteLater();
}

// Figures far past any till's are held at a bound: the preview's totals stay finite and keep their
// signs instead of wrapping around 64 bits.
TEST_F(FakeServiceMalformedTest, ASalePreviewOfHugeFiguresKeepsItsTotalsWithinBounds) {
    Json sale = dayRequests().front().body;
    for (const DayRequest& request : dayRequests()) {
        if (request.path == "/sales/preview") {
            // Only the drawer's id is known in this test, so the customer placeholder stays
            // unfilled. That is why the customer is taken out below.
            sale = withIds(request.body);
        }
    }
    sale.erase("customer_id");
    // Quantity times price would be 1e600, past the largest double of about 1.8e308, so an
    // unbounded product would become infinite.
    sale["lines"][0]["quantity"] = 1e300;
    sale["lines"][0]["captured_unit_price"] = 1e300;
    // The negative payment is there for the change and the amount due, which must not fall below
    // zero.
    sale["payments"] = Json::array({{{"method", "cash"}, {"amount", -1e300}, {"tendered_amount", 1e300}}});
    const FakeShopClient::Answer answer = client.call("POST", QStringLiteral("/sales/preview"), sale);
    ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
    // Accepts the totals either inside data or at the top level of the body.
    const Json totals = answer.data().contains("totals") ? answer.data()["totals"] : answer.body["totals"];
    for (const char* key : {"subtotal", "grand_total", "change_total", "due_total"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(totals[key].is_number());
        // A value that is not a number would fail both comparisons, and infinity the second.
        EXPECT_GE(totals[key].get<double>(), 0);
        EXPECT_LE(totals[key].get<double>(), 1e12);
    }
}

// Signing up takes no session: every field of the form made wrong is answered, and the service
// goes on serving.
TEST_F(FakeServiceMalformedTest, EveryFieldOfASignUpMadeWrongIsAnswered) {
    const Json registration{{"owner_name", "Noor"},
                            {"owner_email", "noor@souq.test"},
                            {"owner_phone", nullptr},
                            {"password", "souq-owner-2026"},
                            {"password_confirmation", "souq-owner-2026"},
                            {"business_name", "Souq"},
                            {"store_name", nullptr},
                            {"country_code", "KW"},
                            {"timezone", "Asia/Kuwait"},
                            {"currency", "KWD"},
                            {"language", "ar"},
                            {"theme_mode", "system"},
                            {"bot_trap", ""},
                            {"device", {{"uuid", "till-1"}, {"name", "Till"}}}};
    int sent = 0;
    fakeForEachMalformed(registration, [&](const Json& malformed) {
        ++sent;
        // A new client for each form, so nothing kept from an earlier sign-up goes along with the
        // next.
        FakeShopClient stranger(service);
        Json body = malformed;
        // The address is changed only when it is still the valid one; otherwise this would undo
        // the very damage being tested. Without the change the forms would share one owner, and an
        // answer could be about the repeated address instead of the broken field. A malformed body
        // may not be an object, so that is checked first.
        if (body.is_object() && body.contains("owner_email") && body["owner_email"] == "noor@souq.test") {
            body["owner_email"] = "noor" + std::to_string(sent) + "@souq.test";  // each a new owner
        }
        const FakeShopClient::Answer answer = stranger.send(
            "POST", "/registration/self-service", "application/json", QByteArray::fromStdString(body.dump()));
        expectAnswered(answer, body.dump().substr(0, 200));
    });
    EXPECT_GT(sent, 50);
    // Asked by the client that signed in during set-up, so its session must have survived the
    // sign-ups too.
    EXPECT_EQ(client.call("GET", "/branches?store_id=store-acme-main").status, 200);
}

TEST_F(FakeServiceMalformedTest, EveryRequestOfTheDayWithoutASessionIsRefused) {
    FakeShopClient stranger(service);
    for (const DayRequest& request : dayRequests()) {
        // Most placeholders are still unfilled here, since no valid request has run. The refusal
        // must therefore come before the ids are looked up, or the answer could be about a missing
        // record.
        const FakeShopClient::Answer answer =
            stranger.call(request.method, pathOf(request.path), withIds(request.body));
        EXPECT_EQ(answer.status, 401) << request.method.constData() << ' ' << request.path;
    }
}

// A body nested past any reader's depth is refused before a route copies it, whether a route
// reads it as JSON or not, with or without a session; a body just within the depth still reaches
// its route.
TEST_F(FakeServiceMalformedTest, ABodyNestedTooDeepIsRefusedAndTheServiceGoesOn) {
    // Two levels give {"credential":[[]]}. The body is written as text, so the test never has to
    // hold a JSON value 70,000 levels deep itself.
    const auto nested = [](int levels) {
        return "{\"credential\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}";
    };
    // Login works without a session and the others need one. The requests below carry a tenant
    // code but no token, so the expected 400 shows that depth is judged before the session.
    const std::pair<const char*, const char*> routes[] = {
        {"POST", "/auth/login"}, {"POST", "/products"}, {"PUT", "/customers/c-1"}, {"POST", "/sync/push"}};
    for (const auto& [method, path] : routes) {
        SCOPED_TRACE(path);
        FakeRequest request;
        request.method = method;
        request.path = QString::fromLatin1(path);
        // The request goes straight to the service without a URL being parsed, so both forms of
        // the path are set by hand.
        request.encodedPath = request.path;
        request.headers.insert("content-type", "application/json");
        request.headers.insert("x-tenant-code", "ACME");
        request.body = nested(70'000);
        const FakeResponse refused = service.answer(request);
        EXPECT_EQ(refused.status, 400);
        // The text sets this refusal apart from a 400 given for another reason.
        EXPECT_NE(refused.body.indexOf("nested too deeply"), -1) << refused.body.left(200).constData();
    }
    FakeRequest within;
    within.method = "POST";
    within.path = within.encodedPath = QStringLiteral("/auth/login");
    within.body = nested(500);
    // A list is no valid credential, so the route may well refuse it; the test asks only that the
    // answer is not the 400 used for depth.
    EXPECT_NE(service.answer(within).status, 400) << "the route answers it";
    EXPECT_EQ(client.call("GET", QStringLiteral("/sync/status")).status, 200);
}

}  // namespace
}  // namespace nelvo::test
