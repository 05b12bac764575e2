/*
 * Answers the fake service's reporting, alert, settings and exchange-rate requests from JSON state
 * that tests can script. Most handlers first ask scriptedAnswer for a refusal, a switched failure
 * or a canned body, and only then read or change state. analyticsRoot and rates repair the shape
 * of their part of the state on each call, so the handlers can index it directly. Rate writes are
 * logged after the scripted checks, so a switched failure leaves neither a log entry nor a change.
 * The module object at the end binds handlers to paths.
 */
#include "fake_auth_session.h"
#include "fake_service.h"
#include "fake_shop_figures.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

#include <string>

// Analytics, alerts, exchange rates and the tenant's advanced settings.
//
// Per-route switches in state()["analytics"]:
// - "fail": route name -> {"status", "message"}: that route answers the error until a test removes
//   it. Route names: "dashboard-summary", "sales-overview", "inventory-overview",
//   "customer-balances", "purchasing-overview", "alerts", "recommendations", "backups",
//   "settings-advanced", "settings-advanced-save", "exchange-rates", "exchange-rates-create",
//   "exchange-rates-update", "exchange-rates-delete", "exchange-rates-default", and
//   "exchange-rates-delete:<id>" for one rate's delete alone.
// - "answers": route name -> a whole answer body, sent as it is (to send {} or a "data" of the
//   wrong kind) instead of the route's own.
// Otherwise the routes answer from state: "dashboard_summary", "inventory_overview",
// "customer_balances", "sales_overview" and "purchasing_overview" when a test set them (the last
// two by period value, e.g. ["sales_overview"]["last_7_days"]), else worked out from the shop's
// records (fake_shop_figures.h); "alerts" (seeded with four alerts of ACME),
// "recommendations", "backups" and "settings" (the "/settings/advanced" data: {"settings",
// "domains"}; a PUT lays its "settings" sections over it, a null value removing a key).
// "/analytics/payment-breakdown" answers ["payment_breakdown"] whatever the period when a test set
// it, else the period's payments of the stored sales; route name "payment-breakdown".
// Exchange rates live in state()["exchange_rates"] (a list of service records); each write is
// logged with its body in state()["exchange_rate_writes"].
// Product analytics: state()["product_analytics"][product id] is the answer's "data" (an empty
// object when none is set); state()["product_analytics_status"], when set, is answered instead
// with that status. Every request's product id and period is logged in
// state()["product_analytics_requests"].
// Every route but the events one answers 401 without a bearer token and a tenant code.

namespace nelvo::test {
namespace {

// Returns a reference into the service's state, so what a handler writes through it stays. "fail"
// and "answers" are replaced only when they are not objects, which lets a test preset one of them
// and still get the other as an empty object.
Json& analyticsRoot(FakeService& s) {
    Json& root = s.state()["analytics"];
    if (!root.is_object()) {
        root = Json::object();
    }
    if (!root["fail"].is_object()) {
        root["fail"] = Json::object();
    }
    if (!root["answers"].is_object()) {
        root["answers"] = Json::object();
    }
    // The seed depends on the member being absent, not on its content: a test that sets an empty
    // array keeps an empty list, and later calls do not bring the four alerts back.
    if (!root.contains("alerts")) {
        // The seeded alerts carry no "status", so alerts() counts them as "active": status=active
        // returns all four and status=resolved none. al-3 has no "last_detected_at", which gives
        // clients a record with that member missing.
        root["alerts"] =
            Json::array({{{"id", "al-1"},
                          {"category", "inventory"},
                          {"title", "Sugar 1kg is out of stock"},
                          {"message", "City Centre has no stock left; 14 sales were lost this week."},
                          {"severity", "critical"},
                          {"is_read", false},
                          {"last_detected_at", "2026-12-17T07:42:00Z"}},
                         {{"id", "al-2"},
                          {"category", "sync"},
                          {"title", "Two sales wait to sync"},
                          {"message", "Till 2 has not reached the service for 3 hours."},
                          {"severity", "high"},
                          {"is_read", false},
                          {"last_detected_at", "2026-12-17T06:10:00Z"}},
                         {{"id", "al-3"},
                          {"category", "security"},
                          {"title", "New sign-in from an unknown device"},
                          {"message", "A manager signed in from a new device in Lilongwe."},
                          {"severity", "high"},
                          {"is_read", true}},
                         {{"id", "al-4"},
                          {"category", "marketplace"},
                          {"title", "Three marketplace orders are waiting"},
                          {"message", "Confirm them before noon to keep your response rating."},
                          {"severity", "low"},
                          {"is_read", true},
                          {"last_detected_at", "2026-12-16T15:30:00Z"}}});
    }
    return root;
}

// The refusal, switched failure or scripted body of a route, when one applies.
std::optional<FakeResponse> scriptedAnswer(const FakeRequest& r, FakeService& s, const std::string& route) {
    // The refusal comes before the switches, so a call without its credentials gets it even while
    // a failure or a scripted body is set for the route.
    if (auto refused = fakeTenantCallRefusal(r)) {
        return refused;
    }
    Json& root = analyticsRoot(s);
    // An empty object is enough to make a route fail: it answers 500 with "Server error.". An
    // entry that is not an object is passed over, and the lookup goes on to "answers". A switched
    // failure therefore wins over a scripted body for the same route.
    if (const auto found = root["fail"].find(route); found != root["fail"].end() && found->is_object()) {
        return FakeResponse::json(found->value("status", 500),
                                  Json{{"message", found->value("message", std::string("Server error."))}});
    }
    // Presence decides here, whatever the kind of the value, so a test can also send null, a
    // number or a bare list as the whole body.
    if (const auto found = root["answers"].find(route); found != root["answers"].end()) {
        return FakeResponse::ok(*found);
    }
    return std::nullopt;
}

using Figures = std::function<Json(FakeService&, const FakePeriod&)>;

// A missing, malformed or impossible date such as 2026-02-30 becomes nullopt, so the period code
// receives either a valid date or none.
std::optional<QDate> dateOf(const FakeRequest& r, const char* key) {
    const QDate date = QDate::fromString(r.query.queryItemValue(key), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A figure a test set under `stateKey` answers as it stands; otherwise the shop's records give it.
FakeHandler dataRoute(std::string route, std::string stateKey, bool byPeriod, Figures figures) {
    // The handler is called after dataRoute has returned, so it captures copies; references to the
    // parameters would dangle by then.
    return [route, stateKey, byPeriod, figures](const FakeRequest& r, FakeService& s) {
        if (auto answered = scriptedAnswer(r, s, route)) {
            return *answered;
        }
        Json& root = analyticsRoot(s);
        const std::string period = r.query.queryItemValue(QStringLiteral("period")).toStdString();
        // A member that is present wins even when it is empty, so a test can set {} to see how a
        // client treats missing figures instead of getting computed ones.
        if (root.contains(stateKey)) {
            Json data = root.value(stateKey, Json::object());
            if (byPeriod) {
                // The preset is looked up by the period text of the request. With {"last_7_days":
                // X} stored, period=last_7_days answers X, while any other period answers {} and
                // does not fall back to the shop's records.
                data = data.is_object() ? data.value(period, Json::object()) : Json::object();
            }
            return FakeResponse::ok(Json{{"data", data}});
        }
        // The computed figures are not stored under stateKey. Storing them would turn them into a
        // preset, and later requests would no longer follow the shop's records.
        return FakeResponse::ok(Json{
            {"data", figures(s, fakePeriod(s, period, dateOf(r, "start_date"), dateOf(r, "end_date")))}});
    };
}

// One name serves as both the scripting name and the state key, so this fits only routes where the
// two are spelled alike, such as "backups". A pair such as "sales-overview" and "sales_overview"
// needs dataRoute.
FakeHandler dataRouteList(std::string route) {
    return [route](const FakeRequest& r, FakeService& s) {
        if (auto answered = scriptedAnswer(r, s, route)) {
            return *answered;
        }
        return FakeResponse::ok(Json{{"data", analyticsRoot(s).value(route, Json::array())}});
    };
}

// "status" filters, "per_page" cuts (both as the service does).
FakeResponse alerts(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "alerts")) {
        return *answered;
    }
    const QString status = r.query.queryItemValue(QStringLiteral("status"));
    bool numeric = false;
    // A missing or non-numeric per_page leaves numeric false, and then the list is not cut.
    // per_page=0 is numeric and gives an empty list.
    const int perPage = r.query.queryItemValue(QStringLiteral("per_page")).toInt(&numeric);
    Json data = Json::array();
    for (const Json& alert : analyticsRoot(s)["alerts"]) {
        // An alert without a status counts as active. An entry that is not an object skips the
        // filter, so a test can send malformed alerts through to the client.
        if (!status.isEmpty() && alert.is_object() &&
            alert.value("status", std::string("active")) != status.toStdString()) {
            continue;
        }
        // The cut counts alerts already taken, not alerts looked at. With statuses active,
        // resolved, active and a request for status=active and per_page=2, both active ones are
        // returned.
        if (numeric && int(data.size()) >= perPage) {
            break;
        }
        data.push_back(alert);
    }
    return FakeResponse::ok(Json{{"data", data}});
}

// Follows the same steps as dataRoute but stands alone, because fakePaymentBreakdown also takes
// the period text, which a Figures function does not receive. A preset is returned for any period.
FakeResponse paymentBreakdown(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "payment-breakdown")) {
        return *answered;
    }
    Json& root = analyticsRoot(s);
    const std::string period = r.query.queryItemValue(QStringLiteral("period")).toStdString();
    if (!root.contains("payment_breakdown")) {
        return FakeResponse::ok(Json{
            {"data", fakePaymentBreakdown(
                         s, fakePeriod(s, period, dateOf(r, "start_date"), dateOf(r, "end_date")), period)}});
    }
    return FakeResponse::ok(Json{{"data", root["payment_breakdown"]}});
}

FakeResponse advancedSettings(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "settings-advanced")) {
        return *answered;
    }
    Json& root = analyticsRoot(s);
    // The empty document is stored as well as answered. GET and PUT each create it, since either
    // may be the first call, and the two defaults must keep the same shape.
    if (!root["settings"].is_object()) {
        root["settings"] = {{"settings", Json::object()}, {"domains", Json::array()}};
    }
    return FakeResponse::ok(Json{{"data", root["settings"]}});
}

FakeResponse saveAdvancedSettings(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "settings-advanced-save")) {
        return *answered;
    }
    Json& root = analyticsRoot(s);
    // Logged before the body is checked, so a save refused with 422 shows in the log too. The
    // first push_back turns the missing member, a null, into an array.
    root["settings_writes"].push_back(r.json());
    if (!root["settings"].is_object()) {
        root["settings"] = {{"settings", Json::object()}, {"domains", Json::array()}};
    }
    const Json body = r.json();
    // The body's kind is tested first because value() throws on anything but an object.
    if (!body.is_object() || !body.value("settings", Json()).is_object()) {
        return FakeResponse::json(422, Json{{"message", "The settings field must be an object."}});
    }
    Json& sections = root["settings"]["settings"];
    // Sections merge key by key. With {"a": 1, "b": 2} stored and {"a": null, "c": 3} sent for the
    // same section, {"b": 2, "c": 3} remains. Sections the body does not name stay as they are.
    for (const auto& [name, values] : body["settings"].items()) {
        // operator[] adds a missing section as null, which the check below turns into an object
        // before keys are set or erased.
        Json& section = sections[name];
        if (!section.is_object()) {
            section = Json::object();
        }
        if (values.is_object()) {
            for (const auto& [key, value] : values.items()) {
                if (value.is_null()) {
                    section.erase(key);
                } else {
                    section[key] = value;
                }
            }
        }
        // A section left without keys is removed, so a later read cannot tell it from one that was
        // never set. This also clears away a section created above for a value that was not an
        // object. The reference is dead after the erase, so nothing may use it below.
        if (section.empty()) {
            sections.erase(name);
        }
    }
    return FakeResponse::ok(Json{{"data", root["settings"]}});
}

// The result refers to the stored array. Inserting or erasing a rate can move its elements, so a
// pointer from findRate must not be used after such a change.
Json& rates(FakeService& s) {
    Json& list = s.state()["exchange_rates"];
    if (!list.is_array()) {
        list = Json::array();
    }
    return list;
}

// Handlers call this before they look the rate up, so a write to an unknown id is logged although
// it answers 404. A create has no id in its path and is logged with an empty one.
void logRateWrite(FakeService& s, const char* operation, const FakeRequest& r) {
    s.state()["exchange_rate_writes"].push_back(
        Json{{"operation", operation},
             {"id", r.params.value(QStringLiteral("id")).toStdString()},
             {"body", r.json()}});
}

// The service's record of a rate body: codes as sent, the inverse worked out, a manual source.
Json rateRecord(std::string id, const Json& body) {
    Json record = {{"id", std::move(id)}};
    // The record is built from nothing but these members, so an update replaces the old record
    // instead of merging into it: a body without "notes" leaves a rate without notes.
    for (const char* key :
         {"base_currency", "quote_currency", "rate", "status", "is_default", "effective_at", "notes"}) {
        if (body.contains(key)) {
            record[key] = body[key];
        }
    }
    // The test for a positive number avoids a division by zero. A rate of 4 gives an inverse of
    // 0.25; a rate of 0, or one sent as text, gives no "inverse_rate" at all.
    if (body.value("rate", Json()).is_number() && body["rate"].get<double>() > 0) {
        record["inverse_rate"] = 1.0 / body["rate"].get<double>();
    }
    record["source"] = "manual";
    return record;
}

// Writes the flag on every rate, true for the given id and false for the others, so it can also
// set a default. An empty id clears the flag on all rates that have an id.
void clearDefaultsBut(Json& list, const std::string& id) {
    for (Json& rate : list) {
        rate["is_default"] = rate.value("id", std::string()) == id;
    }
}

FakeResponse exchangeRates(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "exchange-rates")) {
        return *answered;
    }
    // A second switch beside "fail", read by the listing alone, so rate writes still work while
    // the list is unavailable.
    const Json status = s.state().value("exchange_rates_status", Json());
    if (status.is_number_integer()) {
        return FakeResponse::json(status.get<int>(), Json{{"message", "Exchange rates are unavailable."}});
    }
    bool numeric = false;
    const int perPage = r.query.queryItemValue(QStringLiteral("per_page")).toInt(&numeric);
    Json data = Json::array();
    for (const Json& rate : rates(s)) {
        if (numeric && int(data.size()) >= perPage) {
            break;
        }
        data.push_back(rate);
    }
    return FakeResponse::ok(Json{{"data", data}});
}

FakeResponse createRate(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "exchange-rates-create")) {
        return *answered;
    }
    logRateWrite(s, "create", r);
    // The counter is null until the first create, which makes "rate-1" and stores 2. It only
    // grows, so the id of a deleted rate is not given out again.
    Json& counter = s.state()["exchange_rate_next_id"];
    const int next = counter.is_number_integer() ? counter.get<int>() : 1;
    counter = next + 1;
    Json record = rateRecord("rate-" + std::to_string(next), r.json());
    Json& list = rates(s);
    // The old default is cleared before the new record joins the list; afterwards, the empty id
    // would clear the new record's flag as well.
    if (record.value("is_default", false)) {
        clearDefaultsBut(list, "");
    }
    // Inserted at the front, so the newest rate comes first and a small per_page keeps the latest
    // ones.
    list.insert(list.begin(), record);
    return FakeResponse::json(201, Json{{"data", record}});
}

Json* findRate(FakeService& s, const QString& id) {
    for (Json& rate : rates(s)) {
        if (rate.value("id", std::string()) == id.toStdString()) {
            return &rate;
        }
    }
    return nullptr;
}

FakeResponse rateNotFound() {
    return FakeResponse::json(404, Json{{"message", "Exchange rate not found."}});
}

FakeResponse updateRate(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "exchange-rates-update")) {
        return *answered;
    }
    logRateWrite(s, "update", r);
    // The id comes from the path, and rateRecord copies none from the body, so an update cannot
    // rename a rate.
    const QString id = r.params.value(QStringLiteral("id"));
    Json* rate = findRate(s, id);
    if (!rate) {
        return rateNotFound();
    }
    *rate = rateRecord(id.toStdString(), r.json());
    const Json record = *rate;
    // Only a rate that claims the default touches the others; any other update leaves their flags
    // alone.
    if (record.value("is_default", false)) {
        clearDefaultsBut(rates(s), id.toStdString());
    }
    return FakeResponse::ok(Json{{"data", record}});
}

FakeResponse deleteRate(const FakeRequest& r, FakeService& s) {
    const QString id = r.params.value(QStringLiteral("id"));
    if (auto answered = scriptedAnswer(r, s, "exchange-rates-delete")) {
        return *answered;
    }
    // The switch for all deletes is asked first, then the one for this id, so a test can make
    // rate-1 fail while rate-2 is deleted normally.
    if (auto answered = scriptedAnswer(r, s, "exchange-rates-delete:" + id.toStdString())) {
        return *answered;
    }
    logRateWrite(s, "delete", r);
    Json& list = rates(s);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->value("id", std::string()) == id.toStdString()) {
            // The erase invalidates the iterator, so the loop has to end here.
            list.erase(it);
            return FakeResponse::ok(Json{{"message", "Deleted."}});
        }
    }
    return rateNotFound();
}

FakeResponse setDefaultRate(const FakeRequest& r, FakeService& s) {
    if (auto answered = scriptedAnswer(r, s, "exchange-rates-default")) {
        return *answered;
    }
    logRateWrite(s, "default", r);
    const QString id = r.params.value(QStringLiteral("id"));
    // Checked before any flag changes: an unknown id must answer 404 and leave the current default
    // in place.
    if (!findRate(s, id)) {
        return rateNotFound();
    }
    clearDefaultsBut(rates(s), id.toStdString());
    return FakeResponse::ok(Json{{"data", *findRate(s, id)}});
}

FakeResponse productAnalytics(const FakeRequest& r, FakeService& s) {
    // Only the refusal is asked for, not scriptedAnswer, so "fail" and "answers" have no effect on
    // this route; its own status member does that work.
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const std::string id = r.params.value(QStringLiteral("id")).toStdString();
    const std::string period = r.query.queryItemValue(QStringLiteral("period")).toStdString();
    // Logged before the status switch is read, so a test can count requests that were answered
    // with an error.
    s.state()["product_analytics_requests"].push_back(Json{{"product_id", id}, {"period", period}});
    const Json status = s.state().value("product_analytics_status", Json());
    if (status.is_number_integer()) {
        return FakeResponse::json(status.get<int>(), Json{{"message", "Analytics are unavailable."}});
    }
    const Json all = s.state().value("product_analytics", Json::object());
    return FakeResponse::ok(Json{{"data", all.value(id, Json::object())}});
}

const FakeRouteModule analyticsRoutes{
    "analytics", [](FakeService& s) {
        // Product events: accepted and counted in state()["analytics_events"].
        s.route("POST", "/analytics/events", [](const FakeRequest& r, FakeService& svc) {
            svc.state()["analytics_events"].push_back(r.json());
            return FakeResponse::json(201, Json{{"ok", true}});
        });
        // This summary does not depend on a period, so the lambda drops that argument to fit the
        // Figures signature, and its preset is one object instead of one per period.
        s.route("GET", "/analytics/dashboard-summary",
                dataRoute("dashboard-summary", "dashboard_summary", false,
                          [](FakeService& svc, const FakePeriod&) { return fakeDashboardSummary(svc); }));
        s.route("GET", "/analytics/sales-overview",
                dataRoute("sales-overview", "sales_overview", true, fakeSalesOverview));
        s.route("GET", "/analytics/inventory-overview",
                dataRoute("inventory-overview", "inventory_overview", false,
                          [](FakeService& svc, const FakePeriod&) { return fakeInventoryOverview(svc); }));
        s.route("GET", "/analytics/customer-balances",
                dataRoute("customer-balances", "customer_balances", false,
                          [](FakeService& svc, const FakePeriod&) { return fakeCustomerBalances(svc); }));
        s.route("GET", "/analytics/purchasing-overview",
                dataRoute("purchasing-overview", "purchasing_overview", true, fakePurchasingOverview));
        s.route("GET", "/analytics/payment-breakdown", paymentBreakdown);
        s.route("GET", "/analytics/products/:id", productAnalytics);
        s.route("GET", "/alerts", alerts);
        s.route("GET", "/recommendations", dataRouteList("recommendations"));
        s.route("GET", "/backups", dataRouteList("backups"));
        s.route("GET", "/settings/advanced", advancedSettings);
        s.route("PUT", "/settings/advanced", saveAdvancedSettings);
        s.route("GET", "/exchange-rates", exchangeRates);
        s.route("POST", "/exchange-rates", createRate);
        s.route("PUT", "/exchange-rates/:id", updateRate);
        s.route("DELETE", "/exchange-rates/:id", deleteRate);
        s.route("PATCH", "/exchange-rates/:id/default", setDefaultRate);
    }};

}  // namespace
}  // namespace nelvo::test
