/*
 * Holds a store's commercial documents, which clients read through a list, a summary and a single
 * view and change through batches of commands. Each pushed command goes to acknowledgement(),
 * which settles the verdict and calls apply() only for a command that is to be accepted. Records
 * are built by newRecord(), while priceLines() and describeParties() derive their figures and
 * names; both have to run again when lines or customer change. All handlers share the state behind
 * documents(), so a read shows what earlier commands left. Within a batch the commands run in
 * order, and a later one can build on an earlier one.
 */
#include "fake_auth_session.h"
#include "fake_catalog.h"
#include "fake_minor_units.h"
#include "fake_service.h"
#include "fake_shop.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

// Commercial documents and their command push.
// State under state()["documents"]: "records" (service documents with "id", "store_id",
// "document_type", "status", "document_number", ...; the seeded store starts with three),
// "next_number" (the service's numbering), "acks" (the acknowledgement given to each command id, so
// a command sent again after a lost answer is answered as the first time and applied once), and
// "outcomes": by command type, or "*" for any, the answer to give instead of applying a command:
// {"server_status": "rejected", "message": "...", "errors": {...}}, {"server_status": "accepted",
// "omit_data": true} (accepted without the document), or any other status (pushed again later).

namespace nelvo::test {
namespace {

Json& documents(FakeService& s) {
    // Mends members that are missing or of the wrong type and leaves the others alone, so it can
    // be called anywhere and as often as needed. The "acks" member is not made here but by push(),
    // its only user.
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

// The time is in UTC with milliseconds.
std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// The seeded store's documents: an unpaid invoice, a sent quotation and a delivery note on its way.
Json seededDocuments() {
    const auto line = [](const char* id, const char* product, const char* description, double quantity,
                         double price) {
        return Json{{"id", id},
                    {"store_product_id", product},
                    {"description", description},
                    {"quantity", quantity},
                    {"unit_price", price},
                    {"line_total", quantity * price}};
    };
    const auto document = [](const char* id, const char* type, const char* number, const char* status,
                             const char* customer, const char* date, Json lines) {
        // The total is summed before the lines are moved into the record below; after the move the
        // list would no longer hold them.
        double total = 0.0;
        for (const Json& entry : lines) {
            total += entry["line_total"].get<double>();
        }
        return Json{{"id", id},
                    {"store_id", "store-acme-main"},
                    {"branch_id", "branch-acme-city"},
                    {"document_type", type},
                    {"document_number", number},
                    {"status", status},
                    {"currency_code", "MWK"},
                    {"customer", {{"id", std::string(id) + "-customer"}, {"name", customer}}},
                    {"document_date", date},
                    {"created_at", date},
                    {"updated_at", date},
                    {"lines", std::move(lines)},
                    {"subtotal", total},
                    {"total", total},
                    {"total_minor", fakeMinorOf(total)},
                    {"currency_exponent", 2},
                    {"metadata", {{"version_no", 1}}}};
    };
    Json records = Json::array();
    // The two lines come to 4 x 8500 = 34000 and 2 x 6200 = 12400, so the invoice totals 46400.
    Json invoice =
        document("srv-seed-1", "invoice", "INV-0001", "sent", "Mwayi Banda", "2025-03-03T09:15:00Z",
                 Json::array({line("srv-seed-1-0", "product-maize", "Maize flour 10 kg", 4, 8500),
                              line("srv-seed-1-1", "product-oil", "Cooking oil 2 l", 2, 6200)}));
    invoice["payment_status"] = "unpaid";
    // Copied from the finished record, so the invoice starts with its whole total of 46400 still
    // owed.
    invoice["remaining_balance"] = invoice["total"];
    records.push_back(std::move(invoice));
    records.push_back(document("srv-seed-2", "quotation", "QT-0002", "sent", "Lakeside Lodge",
                               "2025-03-04T11:40:00Z",
                               Json::array({line("srv-seed-2-0", "product-rice", "Rice 5 kg", 20, 9800)})));
    records.push_back(document("srv-seed-3", "delivery_note", "DN-0003", "draft", "Chikondi Phiri",
                               "2025-03-05T14:05:00Z",
                               Json::array({line("srv-seed-3-0", "product-sugar", "Sugar 2 kg", 6, 4300)})));
    return records;
}

// A missing key, a null or a value of another type gives an empty text, and so does an object that
// is none at all. The handlers can thus read fields of client data without testing each one first.
std::string text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The counterpart for figures: whatever is not a JSON number counts as 0, also a number sent as
// text such as "12".
double number(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string lower(std::string value) {
    for (char& c : value) {
        // Only the ASCII letters are changed. Bytes of longer UTF-8 characters pass as they are,
        // so a search for "é" does not find "É".
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return value;
}

// The pointer leads into the array and is lost as soon as a record is appended, so callers must
// finish with it before that.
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
    // The list insists on a store. The summary does not, and merely counts the records whose store
    // id equals the one given.
    if (storeId.empty()) {
        return FakeResponse::json(422, Json{{"message", "The store id field is required."}});
    }
    const std::string q = lower(r.query.queryItemValue("q").toStdString());
    Json matching = Json::array();
    for (const Json& record : documents(s)["records"]) {
        bool keep = text(record, "store_id") == storeId;
        // An empty filter lets everything pass, and the filters given must all hold. The customer
        // is compared with the record's own "customer_id", which the seeded documents do not have,
        // so they match no customer filter.
        for (const char* key : {"branch_id", "document_type", "status", "customer_id"}) {
            const QString wanted = r.query.queryItemValue(key);
            keep = keep && (wanted.isEmpty() || text(record, key) == wanted.toStdString());
        }
        // The space keeps number and title apart, so a search term cannot match across the seam
        // between them by accident.
        const std::string haystack = lower(text(record, "document_number") + " " + text(record, "title"));
        if (keep && (q.empty() || haystack.find(q) != std::string::npos)) {
            matching.push_back(record);
        }
    }
    // An absent or unreadable figure reads as 0 and is raised to 1, so a request without
    // "per_page" gets pages of one record. The lower bound also keeps the division for the last
    // page from dividing by 0.
    const int perPage = std::max(1, r.query.queryItemValue("per_page").toInt());
    const int page = std::max(1, r.query.queryItemValue("page").toInt());
    Json data = Json::array();
    // With 7 matches, 3 to a page and page 3, this starts at index 6 and yields one record. A page
    // past the end gives an empty list, not an error.
    for (std::size_t i = std::size_t((page - 1) * perPage);
         i < matching.size() && data.size() < std::size_t(perPage); ++i) {
        data.push_back(matching[i]);
    }
    // The total counts the matches before paging. For 7 matches and 3 to a page the last page is
    // (7 + 2) / 3 = 3, and with no match at all it is still 1.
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
        // A comparison adds 1 or 0. Types without a counter of their own, such as delivery notes,
        // show up only in the total.
        invoices += type == "invoice";
        // Only "paid" counts as paid. Invoices that are unpaid or partially paid are what remains,
        // and the answer gives them as open.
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

// A type that is not listed is numbered like an invoice.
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

// Whether the client priced the line's tax as included in its price (its metadata's
// "tax_inclusive" is true).
bool taxIncluded(const Json& line) {
    // Only a JSON true counts. Without metadata, or with a flag of another type such as the text
    // "true", the tax is added on top of the price.
    const auto metadata = line.find("metadata");
    if (metadata == line.end() || !metadata->is_object()) {
        return false;
    }
    const auto flag = metadata->find("tax_inclusive");
    return flag != metadata->end() && flag->is_boolean() && flag->get<bool>();
}

// The service's own figures: quantity times unit price, less the line's discount; the line's tax
// rate (a percentage) on what is left is added on top, or, for a tax included in the price, is the
// part of it the rate accounts for.
void priceLines(Json& record) {
    // Everything is derived anew from quantity, price, discount and tax rate, and figures already
    // in the record are overwritten. Running it twice therefore gives the same result, and totals
    // sent by a client do not survive it.
    double subtotal = 0.0;
    double discounts = 0.0;
    double taxes = 0.0;
    double total = 0.0;
    for (Json& line : record["lines"]) {
        // An entry that is no object is replaced by an empty one, which prices at 0. The line
        // keeps its place in the list.
        if (!line.is_object()) {
            line = Json::object();
        }
        const double gross = number(line, "quantity") * number(line, "unit_price");
        // A discount that is not a percentage is an amount for the whole line, not for each unit.
        // On a gross of 200, a value of 10 takes off 20 as a percentage and 10 otherwise.
        const double discount = text(line, "discount_type") == "percentage"
                                    ? gross * number(line, "discount_value") / 100.0
                                    : number(line, "discount_value");
        // A discount larger than the gross leaves 0, so neither the tax nor the line total can
        // turn negative through it.
        const double net = std::max(0.0, gross - discount);
        const double rate = number(line, "tax_rate");
        const bool included = taxIncluded(line);
        // Take a net of 116 and a rate of 16. Included in the price, the tax is 116 x 16 / 116 =
        // 16 and the line stays at 116; on top, it is 18.56 and the line comes to 134.56.
        const double tax = included ? net * rate / (100.0 + rate) : net * rate / 100.0;
        const double lineTotal = included ? net : net + tax;
        line["line_subtotal"] = gross;
        line["discount_total"] = discount;
        line["tax_total"] = tax;
        line["line_total"] = lineTotal;
        line["currency_exponent"] = 2;
        line["unit_price_minor"] = fakeMinorOf(number(line, "unit_price"));
        line["line_subtotal_minor"] = fakeMinorOf(gross);
        line["discount_total_minor"] = fakeMinorOf(discount);
        line["tax_total_minor"] = fakeMinorOf(tax);
        line["line_total_minor"] = fakeMinorOf(lineTotal);
        // The subtotal is the sum before discounts. The total is built from the line totals and
        // not from the other sums, because included tax is already part of the net and would be
        // counted twice.
        subtotal += gross;
        discounts += discount;
        taxes += tax;
        total += lineTotal;
    }
    record["subtotal"] = subtotal;
    record["discount_total"] = discounts;
    record["tax_total"] = taxes;
    record["total"] = total;
    // The record's minor figures are made from the summed amounts, not by adding up the minor
    // figures of the lines.
    record["subtotal_minor"] = fakeMinorOf(subtotal);
    record["discount_total_minor"] = fakeMinorOf(discounts);
    record["tax_total_minor"] = fakeMinorOf(taxes);
    record["total_minor"] = fakeMinorOf(total);
    record["currency_exponent"] = 2;
    // What is still owed follows the figures: the total less what receipts paid.
    const double owed = std::max(0.0, total - number(record, "amount_paid"));
    // Never below 0, so an overpaid document owes nothing. A record that was just made has no
    // "amount_paid" yet and owes its whole total.
    record["remaining_balance"] = owed;
    record["remaining_balance_minor"] = fakeMinorOf(owed);
}

// The tenant that owns a store, for the store's name and currency; null when no tenant does.
const Json* tenantOfStore(FakeService& s, const std::string& storeId) {
    const Json& auth = s.accounts();
    if (!auth.is_object() || !auth.contains("tenants") || !auth["tenants"].is_object()) {
        return nullptr;
    }
    // The first tenant whose store has this id is taken. Entries without a store object are passed
    // over.
    for (const auto& [code, tenant] : auth["tenants"].items()) {
        if (tenant.is_object() && tenant.contains("store") && tenant["store"].is_object() &&
            text(tenant["store"], "id") == storeId) {
            return &tenant;
        }
    }
    return nullptr;
}

// A missing party and one that is no object both come back as an empty object, so callers can read
// and extend the result without further tests.
Json partyOf(const Json& metadata, const char* key) {
    const auto found = metadata.find(key);
    return found != metadata.end() && found->is_object() ? *found : Json::object();
}

// What the service prepares for printing and for the record's references: the store that issues the
// document, the customer it is made out to (the shop's customer record, else the snapshot the
// client sent) and the print data's company and counterparty.
void describeParties(FakeService& s, Json& record) {
    const std::string storeId = text(record, "store_id");
    const Json* tenant = tenantOfStore(s, storeId);
    const Json store = tenant != nullptr ? (*tenant)["store"] : Json::object();
    // A currency already on the record stays. Otherwise the tenant's is taken, and "USD" if no
    // tenant owns the store or it names no currency. This has to come before the print data below,
    // which copies the currency.
    if (text(record, "currency_code").empty()) {
        const std::string currency = tenant != nullptr ? text(*tenant, "currency") : std::string();
        record["currency_code"] = currency.empty() ? Json("USD") : Json(currency);
    }
    record["store"] = Json{{"id", storeId}, {"name", text(store, "name")}};
    // The default covers missing metadata, the test covers metadata stored as null or as another
    // type.
    const Json metadata = record.value("metadata", Json::object()).is_object()
                              ? record.value("metadata", Json::object())
                              : Json::object();
    const Json snapshot = partyOf(metadata, "customer_snapshot");
    Json customer = Json::object();
    const std::string customerId = text(record, "customer_id");
    if (!customerId.empty()) {
        // The shop's own record outranks the snapshot. As this runs again on each update, a
        // customer renamed in the catalog appears under the new name from then on.
        if (const Json* known = fakeFindById(fakeCatalog(s)["customers"], customerId)) {
            customer = Json{{"id", customerId},
                            {"name", text(*known, "name")},
                            {"phone", known->value("phone", Json())},
                            {"email", known->value("email", Json())}};
        }
    }
    // Reached with an id the catalog does not know, or with no id at all. The snapshot serves only
    // if it has a name, and the id is then null or the unknown one.
    if (customer.empty() && !text(snapshot, "name").empty()) {
        customer = Json{{"id", customerId.empty() ? Json() : Json(customerId)},
                        {"name", text(snapshot, "name")},
                        {"phone", snapshot.value("phone", Json())},
                        {"email", snapshot.value("email", Json())}};
    }
    // Null, not an empty object, stands for a document made out to nobody.
    record["customer"] = customer.empty() ? Json() : customer;
    const std::string branchId = text(record, "branch_id");
    // Print data already on the record is kept; only its company and counterparty are written
    // anew.
    Json print = record.value("print_payload", Json::object()).is_object()
                     ? record.value("print_payload", Json::object())
                     : Json::object();
    print["company"] = Json{{"store_name", text(store, "name")},
                            {"branch_name", branchId.empty() ? Json() : Json(fakeBranchName(s, branchId))},
                            {"currency_code", record["currency_code"]}};
    Json counterparty = Json::object();
    if (!customer.empty()) {
        counterparty["name"] = customer["name"];
        counterparty["phone"] = customer["phone"];
        counterparty["email"] = customer["email"];
    }
    for (const char* key : {"billing_to", "shipping_to"}) {
        Json party = partyOf(metadata, key);
        // A name the client gave for billing or shipping is kept, and a party without one gets the
        // customer's. Both keys are written in either case, at least as an empty object.
        if (text(party, "name").empty() && !customer.empty()) {
            party["name"] = customer["name"];
        }
        counterparty[key] = party;
    }
    print["counterparty"] = counterparty;
    record["print_payload"] = print;
}

// Builds a record but does not add it to the list; the caller appends it. The payload may be a
// command's or a whole existing record, which is how receipts and conversions take over store,
// customer and lines.
Json newRecord(FakeService& s, const std::string& type, const Json& payload) {
    Json& state = documents(s);
    const int n = state["next_number"].get<int>();
    // One counter serves all types. After the three seeded documents a new invoice becomes
    // "INV-0004" with the id "srv-doc-4", and a quotation after it "QT-0005".
    state["next_number"] = n + 1;
    char number[32];
    // The number is padded to four digits and simply grows longer from 10000 on. The longest
    // prefix, a dash and the digits of an int fit well within the buffer.
    std::snprintf(number, sizeof number, "%s-%04d", numberPrefix(type).c_str(), n);
    Json record = Json::object();
    record["id"] = "srv-doc-" + std::to_string(n);
    record["document_type"] = type;
    record["document_number"] = number;
    record["status"] = type == "receipt" ? "issued" : "draft";
    // Only these fields pass. Id, number, status and payments are left out, so a record made from
    // an existing one does not take over its identity or what was paid on it.
    for (const char* key : {"store_id", "branch_id", "customer_id", "title", "currency_code", "notes",
                            "terms", "reference", "reference_number", "due_date", "validity_date",
                            "delivery_address", "received_by_name", "driver_name"}) {
        if (payload.contains(key)) {
            record[key] = payload[key];
        }
    }
    record["lines"] = Json::array();
    if (payload.contains("lines") && payload["lines"].is_array()) {
        for (const Json& line : payload["lines"]) {
            Json stored = line;
            // The line's id is its document's number and its position, such as "srv-line-4-0" for
            // the first. It replaces an id the client sent, and the size is read before the line
            // is appended.
            stored["id"] = "srv-line-" + std::to_string(n) + "-" + std::to_string(record["lines"].size());
            record["lines"].push_back(stored);
        }
    }
    priceLines(record);
    Json metadata = payload.value("metadata", Json::object());
    if (!metadata.is_object()) {
        metadata = Json::object();
    }
    // These keys describe the client's own copy and are not stored. Erasing a key that is absent
    // does nothing.
    for (const char* clientOnly : {"local_only", "pending_sync", "sync_error", "totals_minor"}) {
        metadata.erase(clientOnly);
    }
    // Set last, so a version taken over from a source record does not carry on in the new one.
    metadata["version_no"] = 1;
    record["metadata"] = metadata;
    // Has to follow the metadata, as the customer snapshot and the billing and shipping parties
    // are read from it.
    describeParties(s, record);
    record["created_at"] = nowText();
    record["updated_at"] = record["created_at"];
    record["document_date"] =
        payload.contains("document_date") ? payload["document_date"] : record["created_at"];
    return record;
}

// The present status is not looked at, so any listed action works from any status: "send" gives
// "sent" for a draft and for a cancelled document alike. An unknown action leaves the status as it
// is.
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
    // A record without a version counts as 0 and becomes 1; a seeded one goes from 1 to 2.
    const int version = metadata.value("version_no", 0) + 1;
    metadata["version_no"] = version;
    record["updated_at"] = nowText();
    return version;
}

// Whether a date field the service would refuse is present: it takes dates as YYYY-MM-DD only.
std::optional<Json> invalidDate(const Json& payload) {
    for (const char* key : {"due_date", "validity_date"}) {
        const auto it = payload.find(key);
        // An absent or null date is accepted, so a client can clear one by sending null.
        if (it == payload.end() || it->is_null()) {
            continue;
        }
        // A value that is no text becomes an empty string here, which is no valid date and so is
        // refused as well.
        const QString value = it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        // The length test is needed besides the parsing, which can accept a longer text that
        // begins with a date. It is what turns away "2025-03-03T09:15:00Z".
        if (!QDate::fromString(value, Qt::ISODate).isValid() || value.size() != 10) {
            const std::string field = key == std::string("due_date") ? "due date" : "validity date";
            const std::string message = "The " + field + " must be a date in the form YYYY-MM-DD.";
            // The first bad date ends the check, so a refusal names one field even when both are
            // wrong.
            return Json{{"message", message}, {"errors", {{key, Json::array({message})}}}};
        }
    }
    return std::nullopt;
}

// Applies one command; the document it leaves, or null when it names none the service holds.
Json apply(FakeService& s, const Json& command) {
    Json& records = documents(s)["records"];
    const std::string type = text(command, "command_type");
    const Json payload = command.value("payload", Json::object());
    const std::string serverId = text(command, "aggregate_server_id");
    // The type is the rest of the name after the seven characters of "create_", so
    // "create_quotation" makes a quotation. Two names are exceptions: "create_document" takes its
    // type from the payload, or "invoice" without one, and "create_proforma" makes a
    // "proforma_invoice".
    if (type.rfind("create_", 0) == 0) {
        const std::string documentType = type == "create_document" ? payload.value("document_type", "invoice")
                                         : type == "create_proforma" ? "proforma_invoice"
                                                                     : type.substr(7);
        records.push_back(newRecord(s, documentType, payload));
        return records.back();
    }
    Json* existing = recordWithId(records, serverId);
    if (existing == nullptr) {
        // This becomes a JSON null, which acknowledgement() tests for and turns into a rejection.
        return nullptr;
    }
    // A receipt changes two records: the paid document gets its new balance and a receipt is
    // appended. For a total of 46400, a first payment of 20000 leaves it "partially_paid" with
    // 26400 owed, and a second of 26400 makes it "paid" with 0 owed.
    if (type == "post_receipt") {
        const double amount = number(payload, "amount_paid");
        (*existing)["amount_paid"] = number(*existing, "amount_paid") + amount;
        (*existing)["payment_status"] =
            number(*existing, "amount_paid") >= number(*existing, "total") ? "paid" : "partially_paid";
        const double owed = std::max(0.0, number(*existing, "total") - number(*existing, "amount_paid"));
        (*existing)["remaining_balance"] = owed;
        (*existing)["remaining_balance_minor"] = fakeMinorOf(owed);
        // The receipt takes store, customer and notes from the paid document. It must be built
        // before the append below, which can move the records and leave the pointer dangling.
        Json receipt = newRecord(s, "receipt", *existing);
        // The new record came with the document's lines and a total priced from them. A receipt
        // stands for the payment alone, so the lines go and the total becomes the amount paid.
        receipt["lines"] = Json::array();
        receipt["total"] = amount;
        receipt["total_minor"] = fakeMinorOf(amount);
        receipt["amount_paid"] = amount;
        receipt["remaining_balance"] = 0.0;
        receipt["remaining_balance_minor"] = 0;
        receipt["payment_status"] = "paid";
        receipt["source_document_id"] = serverId;
        records.push_back(receipt);
        // The answer is the receipt and not the document it pays, so the client's command is tied
        // to the receipt's id.
        return records.back();
    }
    if (type == "convert_to_invoice" || type == "convert_document") {
        // The source is copied and stays as it is. The result is a new draft with a number of its
        // own that points back through "source_document_id", and it is an invoice unless the
        // payload names another target.
        Json source = *existing;
        Json converted = newRecord(s, payload.value("target_type", "invoice"), source);
        converted["source_document_id"] = serverId;
        records.push_back(converted);
        return records.back();
    }
    if (type == "update_document" || type == "update_quotation") {
        for (const char* key : {"title", "notes", "terms", "customer_id", "reference", "reference_number",
                                "due_date", "validity_date", "lines"}) {
            // A field that is absent keeps its old value, while one sent as null overwrites it.
            if (payload.contains(key)) {
                (*existing)[key] = payload[key];
            }
        }
        if (payload.contains("metadata") && payload["metadata"].is_object()) {
            // Only these three parts are merged in. The rest of the stored metadata stays, above
            // all the version, which a client cannot set this way.
            for (const char* key : {"customer_snapshot", "billing_to", "shipping_to"}) {
                if (payload["metadata"].contains(key)) {
                    (*existing)["metadata"][key] = payload["metadata"][key];
                }
            }
        }
        // New lines arrive without derived figures, and a new customer or snapshot changes the
        // names, so both steps follow the copying.
        priceLines(*existing);
        describeParties(s, *existing);
    } else if (type == "log_print") {
        (*existing)["print_count"] = existing->value("print_count", 0) + 1;
    } else {
        (*existing)["status"] = transitioned(text(*existing, "status"), text(payload, "action"));
    }
    // Updates, prints and status changes all end here. Even a command of an unknown kind, or one
    // whose action changes nothing, raises the version and renews the time of the update.
    bumpVersion(*existing);
    // The copy is made after the version was raised, so the acknowledgement reports the new one.
    return *existing;
}

Json acknowledgement(FakeService& s, const Json& command) {
    // Starts from the ids the client sent, so that it can match the answer to its command. A
    // command that is not applied keeps them, and its version stays null.
    Json ack{{"command_id", command.value("command_id", Json())},
             {"aggregate_local_id", command.value("aggregate_local_id", Json())},
             {"aggregate_server_id", command.value("aggregate_server_id", Json())},
             {"server_version_no", nullptr},
             {"received_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    const Json& outcomes = documents(s)["outcomes"];
    const std::string type = text(command, "command_type");
    // An outcome set for the command's own type replaces the one under "*" as a whole; the two are
    // not merged.
    const Json outcome = outcomes.contains(type) ? outcomes[type] : outcomes.value("*", Json::object());
    std::string status = outcome.value("server_status", "accepted");
    const bool changesFields = type.rfind("create_", 0) == 0 || type.rfind("update_", 0) == 0;
    std::optional<Json> refusal;
    // Dates are checked only for commands that write fields and would otherwise be accepted. An
    // outcome set by a test is thus never masked by a date error.
    if (status == "accepted" && changesFields) {
        refusal = invalidDate(command.value("payload", Json::object()));
    }
    if (refusal) {
        ack["server_status"] = "rejected";
        ack["response"] = *refusal;
        return ack;
    }
    ack["server_status"] = status;
    // Nothing has been applied up to here, so a rejected or postponed command leaves the records
    // untouched.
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
    // For a created document this is where the client learns the service's id. For a receipt or a
    // conversion it replaces the id that was sent with that of the new record.
    ack["aggregate_server_id"] = record["id"];
    ack["server_version_no"] = record["metadata"].value("version_no", 1);
    // Even when the document is left out the command has been applied; the id and version above
    // still tell the client so.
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
    // The reference is held through the whole loop. This works because documents(), which each
    // command calls again, never replaces this member.
    Json& given = documents(s)["acks"];
    if (!given.is_object()) {
        given = Json::object();
    }
    for (const Json& command : body["commands"]) {
        // An entry that is no object is handled as an empty command, so it still gets an answer
        // and the answers stay in step with the commands. It names no document and is rejected,
        // unless an outcome under "*" says otherwise.
        const Json sent = command.is_object() ? command : Json::object();
        const auto idIt = sent.find("command_id");
        const std::string commandId = idIt != sent.end() && idIt->is_string() ? idIt->get<std::string>() : "";
        // This also catches an id that occurs twice in one batch, since the first answer is stored
        // before the second entry is reached. A command without an id is applied each time it
        // comes.
        if (!commandId.empty() && given.contains(commandId)) {
            // Sent again after its answer was lost: the first answer, nothing applied twice.
            acks.push_back(given[commandId]);
            continue;
        }
        Json ack = acknowledgement(s, sent);
        // Only final answers are kept: a command answered with another status is tried anew.
        const std::string status = ack.value("server_status", "");
        if (!commandId.empty() && (status == "accepted" || status == "rejected")) {
            given[commandId] = ack;
        }
        acks.push_back(std::move(ack));
    }
    return FakeResponse::ok(Json{{"data", {{"commands", acks}}}});
}

const FakeRouteModule documentRoutes{"documents", [](FakeService& s) {
                                         documents(s)["records"] = seededDocuments();
                                         // The seeds carry only their basic totals. Pricing adds
                                         // the discount and tax sums, the minor figures and the
                                         // remaining balance, so they look like documents made by
                                         // a command.
                                         for (Json& record : documents(s)["records"]) {
                                             priceLines(record);
                                         }
                                         // The seeds use the numbers 1 to 3, so a lower start
                                         // would give out a number that is already taken. Adding a
                                         // seed means raising this too.
                                         documents(s)["next_number"] = 4;
                                         s.route("GET", "/documents", list);
                                         s.route("GET", "/documents/summary", summary);
                                         s.route("GET", "/documents/:id", show);
                                         s.route("POST", "/sync/commands/push", push);
                                     }};

}  // namespace
}  // namespace nelvo::test
