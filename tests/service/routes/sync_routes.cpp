#include "fake_auth_session.h"
#include "fake_service.h"
#include "fake_shop.h"

#include <QDateTime>

namespace nelvo::test {
namespace {

// State under state()["sync"]: "sales" (pushed sales by client reference), "change_token",
// "records" (by resource: objects with "id" and "updated_at", oldest first), "dismissals",
// "commands" (the answer given to each push command id), "rejections" (by client reference:
// the "error" and, optionally, "validation_errors" to answer instead of storing the sale) and
// "deliveries" (by client reference: how often a push that was not a repeated command carried the
// sale; more than once is a sale that a service without idempotency would hold twice).
Json& sync(FakeService& s) {
    Json& state = s.state()["sync"];
    if (!state.is_object()) {
        state = Json::object();
    }
    // Every member is there before a route holds a reference to one: the state keeps its members in
    // a vector, so adding one later would move the others.
    const Json defaults{{"sales", Json::object()},     {"change_token", "token-1"},
                        {"records", Json::object()},   {"dismissals", Json::array()},
                        {"commands", Json::object()},  {"rejections", Json::object()},
                        {"deliveries", Json::object()}};
    for (const auto& [key, value] : defaults.items()) {
        if (!state.contains(key)) {
            state[key] = value;
        }
    }
    return state;
}

std::optional<FakeResponse> refusal(const FakeRequest& r) {
    return fakeTenantCallRefusal(r);
}

std::string text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Sales with a client reference are stored (once: a repeat answers the first sale id); sales
// without one, and those named under "rejections", are rejected. A command id seen before gets the
// answer it got the first time, whatever the body, as an idempotency key does.
FakeResponse push(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    const std::string commandId = r.header("X-Command-Id").toStdString();
    Json& commands = sync(s)["commands"];
    if (!commandId.empty() && commands.contains(commandId)) {
        return FakeResponse::ok(commands[commandId]);
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("sales") || !body["sales"].is_array()) {
        return FakeResponse::json(422, Json{{"message", "The sales field is required."}});
    }
    Json& sales = sync(s)["sales"];
    Json synced = Json::array();
    Json failed = Json::array();
    for (const Json& sale : body["sales"]) {
        const std::string reference = sale.is_object() ? text(sale, "client_reference") : std::string();
        if (reference.empty()) {
            failed.push_back(
                Json{{"client_reference", nullptr},
                     {"error", "The client reference is required."},
                     {"validation_errors", {{"client_reference", {"The client reference is required."}}}}});
            continue;
        }
        if (const Json& rejections = sync(s)["rejections"]; rejections.contains(reference)) {
            Json rejected = rejections[reference];
            rejected["client_reference"] = reference;
            failed.push_back(std::move(rejected));
            continue;
        }
        Json& deliveries = sync(s)["deliveries"];
        deliveries[reference] = deliveries.value(reference, 0) + 1;
        if (!sales.contains(reference)) {
            const std::size_t number = sales.size() + 1;
            const std::string saleId = "sale-" + std::to_string(number);
            const std::string saleNumber = "S-" + std::to_string(1000 + number);
            sales[reference] = Json{{"sale_id", saleId}, {"sale_number", saleNumber}, {"payload", sale}};
            // The sale is the shop's from now: its stock, drawer, debt and figures follow.
            fakeRecordSale(s, saleId, saleNumber, sale);
        }
        const Json& stored = sync(s)["sales"][reference];
        synced.push_back(Json{{"client_reference", reference},
                              {"sale_id", stored["sale_id"]},
                              {"sale_number", stored["sale_number"]},
                              {"status", "completed"}});
    }
    Json answer{
        {"data", {{"synced", synced}, {"failed", failed}, {"partial", !failed.empty() && !synced.empty()}}}};
    if (!commandId.empty()) {
        commands[commandId] = answer;
    }
    return FakeResponse::ok(answer);
}

// Each resource answers its records changed after the cursor (by "updated_at", then "id"), at most
// "page_size" (state, default 100) of them, with the last one as the next cursor.
FakeResponse pull(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("resources") || !body["resources"].is_array()) {
        return FakeResponse::json(422, Json{{"message", "The resources field is required."}});
    }
    const Json& state = sync(s);
    const std::size_t pageSize = state.value("page_size", std::size_t{100});
    const Json cursors = body.value("cursors", Json::object());
    const Json cursorIds = body.value("cursor_ids", Json::object());
    Json data{{"cursors", Json::object()}, {"cursor_ids", Json::object()}, {"has_more", Json::object()}};
    for (const Json& resourceValue : body["resources"]) {
        const std::string resource = resourceValue.is_string() ? resourceValue.get<std::string>() : "";
        const QDateTime after =
            QDateTime::fromString(QString::fromStdString(text(cursors, resource.c_str())), Qt::ISODateWithMs);
        const std::string afterId = text(cursorIds, resource.c_str());
        Json page = Json::array();
        bool more = false;
        for (const Json& record : state["records"].value(resource, Json::array())) {
            const QDateTime at =
                QDateTime::fromString(QString::fromStdString(text(record, "updated_at")), Qt::ISODateWithMs);
            const bool newer =
                !after.isValid() || at > after || (at == after && text(record, "id") > afterId);
            if (!newer) {
                continue;
            }
            if (page.size() == pageSize) {
                more = true;
                break;
            }
            page.push_back(record);
        }
        if (!page.empty()) {
            data["cursors"][resource] = page.back()["updated_at"];
            data["cursor_ids"][resource] = page.back()["id"];
        }
        data["has_more"][resource] = more;
        if (resource == "products") {
            const std::string branch = fakeRequestBranch(s, r);
            for (Json& product : page) {
                product = fakeProductInBranch(s, std::move(product), branch);
            }
        }
        data[resource] = std::move(page);
    }
    data["synced_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    data["protocol_version"] = 2;
    return FakeResponse::ok(Json{{"data", data}});
}

FakeResponse live(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    if (r.query.queryItemValue(QStringLiteral("store_id")).isEmpty()) {
        return FakeResponse::json(422, Json{{"message", "The store id field is required."}});
    }
    return FakeResponse::ok(
        Json{{"data", {{"change_token", sync(s)["change_token"]}, {"latest_changed_at", nullptr}}}});
}

FakeResponse status(const FakeRequest&, FakeService&) {
    return FakeResponse::ok(
        Json{{"data",
              {{"status", "ok"},
               {"server_time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}}}});
}

// The realtime channel is off until a test sets "realtime" in the sync state.
FakeResponse realtimeConfig(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    const Json& state = sync(s);
    return FakeResponse::ok(
        Json{{"data", state.value("realtime", Json{{"enabled", false}, {"driver", "pusher"}})}});
}

FakeResponse dismiss(const FakeRequest& r, FakeService& s) {
    if (auto refused = refusal(r)) {
        return *refused;
    }
    sync(s)["dismissals"].push_back(r.json());
    return FakeResponse::ok(Json{{"data", {{"dismissed", true}}}});
}

const FakeRouteModule syncRoutes{"sync", [](FakeService& s) {
                                     s.route("POST", "/sync/push", push);
                                     s.route("POST", "/sync/pull", pull);
                                     s.route("GET", "/sync/live", live);
                                     s.route("GET", "/sync/status", status);
                                     s.route("GET", "/sync/realtime-config", realtimeConfig);
                                     s.route("POST", "/sync/banner/dismiss", dismiss);
                                 }};

}  // namespace
}  // namespace nelvo::test
