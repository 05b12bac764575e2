#include "fake_auth_session.h"
#include "fake_service.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

// Commercial documents and their command push.
// State under state()["documents"]: "records" (service documents with "id", "store_id",
// "document_type", "status", "document_number", ...), "next_number" (the service's numbering), and
// "outcomes": by command type, or "*" for any, the answer to give instead of applying a command:
// {"server_status": "rejected", "message": "...", "errors": {...}}, {"server_status": "accepted",
// "omit_data": true} (accepted without the document), or any other status (pushed again later).

namespace nelvo::test {
namespace {

Json& documents(FakeService& s) {
    Json& state = s.state()["documents"];
    if (!state.is_object()) {
        state = Json::object();
    }
    // Every member is made before a command holds a record: one added later (a test that seeded
    // only "records") would move the list under it.
    if (!state["records"].is_array()) {
        state["records"] = Json::array();
    }
    if (!state["next_number"].is_number_integer()) {
        state["next_number"] = 1;
    }
    if (!state["outcomes"].is_object()) {
        state["outcomes"] = Json::object();
    }
    return state;
}

std::string text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double number(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string lower(std::string value) {
    for (char& c : value) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return value;
}

Json* recordWithId(Json& records, const std::string& id) {
    for (Json& record : records) {
        if (text(record, "id") == id) {
            return &record;
        }
    }
    return nullptr;
}

FakeResponse list(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const std::string storeId = r.query.queryItemValue("store_id").toStdString();
    if (storeId.empty()) {
        return FakeResponse::json(422, Json{{"message", "The store id field is required."}});
    }
    const std::string q = lower(r.query.queryItemValue("q").toStdString());
    Json matching = Json::array();
    for (const Json& record : documents(s)["records"]) {
        bool keep = text(record, "store_id") == storeId;
        for (const char* key : {"branch_id", "document_type", "status", "customer_id"}) {
            const QString wanted = r.query.queryItemValue(key);
            keep = keep && (wanted.isEmpty() || text(record, key) == wanted.toStdString());
        }
        const std::string haystack = lower(text(record, "document_number") + " " + text(record, "title"));
        if (keep && (q.empty() || haystack.find(q) != std::string::npos)) {
            matching.push_back(record);
        }
    }
    const int perPage = std::max(1, r.query.queryItemValue("per_page").toInt());
    const int page = std::max(1, r.query.queryItemValue("page").toInt());
    Json data = Json::array();
    for (std::size_t i = std::size_t((page - 1) * perPage);
         i < matching.size() && data.size() < std::size_t(perPage); ++i) {
        data.push_back(matching[i]);
    }
    const int total = int(matching.size());
    return FakeResponse::ok(Json{{"data", data},
                                 {"meta",
                                  {{"current_page", page},
                                   {"per_page", perPage},
                                   {"total", total},
                                   {"last_page", std::max(1, (total + perPage - 1) / perPage)}}}});
}

FakeResponse summary(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const std::string storeId = r.query.queryItemValue("store_id").toStdString();
    std::int64_t total = 0, invoices = 0, paid = 0, quotations = 0, receipts = 0;
    for (const Json& record : documents(s)["records"]) {
        if (text(record, "store_id") != storeId) {
            continue;
        }
        ++total;
        const std::string type = text(record, "document_type");
        invoices += type == "invoice";
        paid += type == "invoice" && text(record, "payment_status") == "paid";
        quotations += type == "quotation";
        receipts += type == "receipt";
    }
    return FakeResponse::ok(
        Json{{"data",
              {{"documents",
                {{"total", total},
                 {"invoices", {{"total", invoices}, {"paid", paid}, {"open", invoices - paid}}},
                 {"quotations", {{"total", quotations}}},
                 {"receipts", {{"issued", receipts}}}}}}}});
}

FakeResponse show(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    Json* record = recordWithId(documents(s)["records"], r.params.value("id").toStdString());
    if (record == nullptr) {
        return FakeResponse::json(404, Json{{"message", "Document not found."}, {"error_code", "not_found"}});
    }
    return FakeResponse::ok(Json{{"data", *record}});
}

std::string numberPrefix(const std::string& type) {
    if (type == "quotation") {
        return "QT";
    }
    if (type == "proforma_invoice") {
        return "PF";
    }
    if (type == "delivery_note") {
        return "DN";
    }
    if (type == "receipt") {
        return "RC";
    }
    return "INV";
}

// The service's own figures: quantity times unit price, nothing else.
void priceLines(Json& record) {
    double total = 0.0;
    for (Json& line : record["lines"]) {
        line["line_total"] = number(line, "quantity") * number(line, "unit_price");
        total += line["line_total"].get<double>();
    }
    record["subtotal"] = total;
    record["total"] = total;
    record["total_minor"] = std::llround(total * 100.0);
    record["currency_exponent"] = 2;
}

Json newRecord(FakeService& s, const std::string& type, const Json& payload) {
    Json& state = documents(s);
    const int n = state["next_number"].get<int>();
    state["next_number"] = n + 1;
    char number[32];
    std::snprintf(number, sizeof number, "%s-%04d", numberPrefix(type).c_str(), n);
    Json record = Json::object();
    record["id"] = "srv-doc-" + std::to_string(n);
    record["document_type"] = type;
    record["document_number"] = number;
    record["status"] = type == "receipt" ? "issued" : "draft";
    for (const char* key : {"store_id", "branch_id", "customer_id", "title", "currency_code", "notes"}) {
        if (payload.contains(key)) {
            record[key] = payload[key];
        }
    }
    record["lines"] = Json::array();
    if (payload.contains("lines") && payload["lines"].is_array()) {
        for (const Json& line : payload["lines"]) {
            Json stored = line;
            stored["id"] = "srv-line-" + std::to_string(n) + "-" + std::to_string(record["lines"].size());
            record["lines"].push_back(stored);
        }
    }
    priceLines(record);
    record["metadata"] = Json{{"version_no", 1}};
    return record;
}

std::string transitioned(const std::string& status, const std::string& action) {
    static const std::map<std::string, std::string> table{
        {"send", "sent"},        {"accept", "accepted"},   {"confirm", "confirmed"},
        {"cancel", "cancelled"}, {"deliver", "delivered"}, {"partial_deliver", "partially_delivered"}};
    const auto found = table.find(action);
    return found != table.end() ? found->second : status;
}

int bumpVersion(Json& record) {
    Json& metadata = record["metadata"];
    if (!metadata.is_object()) {
        metadata = Json::object();
    }
    const int version = metadata.value("version_no", 0) + 1;
    metadata["version_no"] = version;
    return version;
}

// Applies one command; the document it leaves, or null when it names none the service holds.
Json apply(FakeService& s, const Json& command) {
    Json& records = documents(s)["records"];
    const std::string type = text(command, "command_type");
    const Json payload = command.value("payload", Json::object());
    const std::string serverId = text(command, "aggregate_server_id");
    if (type.rfind("create_", 0) == 0) {
        const std::string documentType = type == "create_document" ? payload.value("document_type", "invoice")
                                         : type == "create_proforma" ? "proforma_invoice"
                                                                     : type.substr(7);
        records.push_back(newRecord(s, documentType, payload));
        return records.back();
    }
    Json* existing = recordWithId(records, serverId);
    if (existing == nullptr) {
        return nullptr;
    }
    if (type == "post_receipt") {
        const double amount = number(payload, "amount_paid");
        (*existing)["amount_paid"] = number(*existing, "amount_paid") + amount;
        (*existing)["payment_status"] =
            number(*existing, "amount_paid") >= number(*existing, "total") ? "paid" : "partially_paid";
        Json receipt = newRecord(s, "receipt", *existing);
        receipt["lines"] = Json::array();
        receipt["total"] = amount;
        receipt["total_minor"] = std::llround(amount * 100.0);
        receipt["source_document_id"] = serverId;
        records.push_back(receipt);
        return records.back();
    }
    if (type == "convert_to_invoice" || type == "convert_document") {
        Json source = *existing;
        Json converted = newRecord(s, payload.value("target_type", "invoice"), source);
        converted["source_document_id"] = serverId;
        records.push_back(converted);
        return records.back();
    }
    if (type == "update_document" || type == "update_quotation") {
        for (const char* key : {"title", "notes", "customer_id", "lines"}) {
            if (payload.contains(key)) {
                (*existing)[key] = payload[key];
            }
        }
        priceLines(*existing);
    } else if (type == "log_print") {
        (*existing)["print_count"] = existing->value("print_count", 0) + 1;
    } else {
        (*existing)["status"] = transitioned(text(*existing, "status"), text(payload, "action"));
    }
    bumpVersion(*existing);
    return *existing;
}

Json acknowledgement(FakeService& s, const Json& command) {
    Json ack{{"command_id", command.value("command_id", Json())},
             {"aggregate_local_id", command.value("aggregate_local_id", Json())},
             {"aggregate_server_id", command.value("aggregate_server_id", Json())},
             {"server_version_no", nullptr},
             {"received_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    const Json& outcomes = documents(s)["outcomes"];
    const std::string type = text(command, "command_type");
    const Json outcome = outcomes.contains(type) ? outcomes[type] : outcomes.value("*", Json::object());
    const std::string status = outcome.value("server_status", "accepted");
    ack["server_status"] = status;
    if (status != "accepted") {
        Json response = Json::object();
        for (const char* key : {"message", "errors"}) {
            if (outcome.contains(key)) {
                response[key] = outcome[key];
            }
        }
        ack["response"] = response;
        return ack;
    }
    const Json record = apply(s, command);
    if (record.is_null()) {
        ack["server_status"] = "rejected";
        ack["response"] = Json{{"message", "Document not found."}};
        return ack;
    }
    ack["aggregate_server_id"] = record["id"];
    ack["server_version_no"] = record["metadata"].value("version_no", 1);
    ack["response"] = outcome.value("omit_data", false) ? Json::object() : Json{{"data", record}};
    return ack;
}

FakeResponse push(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    const Json body = r.json();
    if (!body.is_object() || !body.contains("commands") || !body["commands"].is_array()) {
        return FakeResponse::json(422, Json{{"message", "The commands field is required."}});
    }
    Json acks = Json::array();
    for (const Json& command : body["commands"]) {
        acks.push_back(acknowledgement(s, command.is_object() ? command : Json::object()));
    }
    return FakeResponse::ok(Json{{"data", {{"commands", acks}}}});
}

const FakeRouteModule documentRoutes{"documents", [](FakeService& s) {
                                         s.route("GET", "/documents", list);
                                         s.route("GET", "/documents/summary", summary);
                                         s.route("GET", "/documents/:id", show);
                                         s.route("POST", "/sync/commands/push", push);
                                     }};

}  // namespace
}  // namespace nelvo::test
