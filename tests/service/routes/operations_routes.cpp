/*
 * Answers its routes from JSON lists kept inside the fake service's own state, so what one request
 * writes a later one reads. Lists go through one pager, new records through `create` and field
 * edits through `change`; a route's `prepare` step checks and completes a new record before it
 * joins its list. Receipts, transfers, adjustments and approved counts also change stock through
 * shared shop helpers, relying on the ids and quantities the record got when it was created. A
 * body is checked in full before any stock moves, because nothing here takes a stock change back.
 */
#include "fake_auth_session.h"
#include "fake_catalog.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_shop.h"
#include "fake_shop_figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Inventory activity, stock-take, purchasing, supplier, transfer and branch routes. Lists come a
// page at a time ("page", "per_page", with "meta" naming the page and the last page); a write
// answers the stored record under "data". Every route answers 401 without a live session and 422
// for a body that is not an object.

namespace nelvo::test {

// Returns the live state, not a copy, so handlers edit records in place through it. Each call
// repairs the shape first: a list that is missing or is not an array becomes an empty one, which
// lets callers loop over it or append to it without checking. A list that is already an array
// keeps its records.
Json& fakeOperations(FakeService& service) {
    Json& state = service.state()["operations"];
    if (!state.is_object()) {
        state = Json::object();
    }
    for (const char* list :
         {"movements", "reorder_suggestions", "warehouses", "adjustments", "alerts", "count_sessions",
          "purchase_orders", "purchase_entries", "purchase_returns", "transfers", "suppliers", "branches"}) {
        if (!state[list].is_array()) {
            state[list] = Json::array();
        }
    }
    // Made here with the lists: a route holds a session or a line while it records a scan, and a
    // member added to this object then would move the lists under it.
    if (!state["scan_operations"].is_object()) {
        state["scan_operations"] = Json::object();
    }
    return state;
}

namespace {

// A stored figure: a record a test or an earlier body left with a text or null there counts as 0.
double numberOf(const Json& record, const char* key) {
    // `find` on a value that is not an object gives `end()`, so a malformed record also counts as
    // 0 here instead of raising an error.
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<double>() : 0.0;
}

FakeResponse unauthenticated() {
    return FakeResponse::json(401,
                              Json{{"message", "Unauthenticated."}, {"error_code", "auth_unauthenticated"}});
}

FakeResponse notFound() {
    return FakeResponse::json(404, Json{{"message", "Not found."}});
}

FakeResponse invalidBody() {
    return FakeResponse::json(
        422, Json{{"message", "The body must be an object."}, {"error_code", "VALIDATION_FAILED"}});
}

// Reads a whole number above zero from the query. A parameter that is absent, not a number, too
// large for an int, zero or negative gives `fallback`: "25" gives 25, while "0", "-3" and "abc" do
// not count.
int positiveNumber(const FakeRequest& r, const char* key, int fallback) {
    bool ok = false;
    const int value = r.query.queryItemValue(key).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// A filter that is absent or empty lets every record through. Once the request names a value, the
// record must hold that exact text: one that lacks the key, or holds a number or null there, is
// left out.
bool matchesQuery(const FakeRequest& r, const Json& record, const char* key) {
    const std::string wanted = r.query.queryItemValue(key).toStdString();
    if (wanted.empty()) {
        return true;
    }
    const auto found = record.find(key);
    return found != record.end() && found->is_string() && found->get<std::string>() == wanted;
}

// Only a stored `false` makes a record inactive. One with no "is_active", or with null there,
// counts as active and stays in the lists.
bool inactiveRecord(const Json& record) {
    const auto active = record.find("is_active");
    return active != record.end() && *active == false;
}

// One page of `list`, of the asked store and branch (and status) when the request names them;
// suppliers belong to no store, and inactive ones come only with "include_inactive" true.
FakeResponse pageOf(const FakeRequest& r, FakeService& svc, const char* list) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    const bool inactive = r.query.queryItemValue("include_inactive") == "true";
    // A request may ask for at most 500 records a page; a larger "per_page" is lowered to 500
    // rather than refused, and "meta" reports the size really used.
    const int perPage = std::min(positiveNumber(r, "per_page", 100), 500);
    const int page = positiveNumber(r, "page", 1);
    Json data = Json::array();
    int total = 0;
    // Index of the page's first record among the matching ones: page 2 at 100 a page starts at 100
    // and covers 100 to 199.
    const int first = (page - 1) * perPage;
    for (const Json& record : fakeOperations(svc)[list]) {
        if (!matchesQuery(r, record, "store_id") || !matchesQuery(r, record, "branch_id") ||
            !matchesQuery(r, record, "status") || (!inactive && inactiveRecord(record))) {
            continue;
        }
        // Until the loop ends, `total` is the index of the current matching record, which is why
        // records outside the page still have to be counted. A page past the last one gives an
        // empty "data" with the right total.
        if (total >= first && total < first + perPage) {
            data.push_back(record);
        }
        ++total;
    }
    // Rounds up, and an empty list still has one page: 201 records at 100 a page give (201 + 99) /
    // 100 = 3, and 0 records give 1.
    const int lastPage = std::max(1, (total + perPage - 1) / perPage);
    return FakeResponse::ok(
        Json{{"data", std::move(data)},
             {"meta",
              {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}});
}

// Returns a pointer into the stored list, or null when no record has the id. The pointer holds
// only while that list neither grows nor shrinks, so callers finish with it before records are
// added or removed. Ids compare as JSON text, so a record whose id is a number or is missing does
// not match.
Json* findRecord(FakeService& svc, const char* list, const QString& id) {
    for (Json& record : fakeOperations(svc)[list]) {
        if (record.value("id", Json()) == Json(id.toStdString())) {
            return &record;
        }
    }
    return nullptr;
}

// Gives each body line an id ("<record id>-line-<n>") and the quantities that start at 0, so later
// receipts, dispatches and counts can name the line.
void numberLines(Json& record, const char* startsAtZero) {
    // A record created without "lines" gets an empty array here, so later steps can loop over it.
    // The record's own id must be set before this runs, because the line ids are built from it.
    Json& lines = record["lines"];
    if (!lines.is_array()) {
        lines = Json::array();
    }
    int n = 0;
    for (Json& line : lines) {
        if (!line.is_object()) {
            line = Json::object();
        }
        // The number counts every line, including those that bring their own id, so it gives the
        // line's position: the second line of "transfers-3" becomes "transfers-3-line-2" even if
        // the first had an id already.
        ++n;
        if (fakeText(line, "id").empty()) {
            line["id"] = fakeText(record, "id") + "-line-" + std::to_string(n);
        }
        // A quantity the body already gives is kept. Null for `startsAtZero` means that this kind
        // of record has no such quantity to start.
        if (startsAtZero != nullptr && !line.contains(startsAtZero)) {
            line[startsAtZero] = 0;
        }
    }
}

// A purchase as the service answers it: each line with its product's name and total, the
// purchase's total, its supplier and branch by name.
void completePurchase(FakeService& svc, Json& purchase) {
    // Runs after `numberLines`, which leaves "lines" as an array of objects. The totals are worked
    // out here from the lines and replace any the body sent.
    double total = 0;
    for (Json& line : purchase["lines"]) {
        const std::string productId = fakeText(line, "store_product_id");
        // A line whose product is not in the catalogue stays in the purchase and still counts
        // towards the total; it only goes without a "product" and a default unit.
        if (const Json* product = fakeFindById(fakeCatalog(svc)["products"], productId)) {
            line["product"] = Json{{"id", productId}, {"name", fakeText(*product, "name")}};
            if (!line.contains("unit_code")) {
                line["unit_code"] = product->value("base_unit_code", Json("piece"));
            }
        }
        // A missing or null quantity or cost counts as 0, so the line adds nothing. With 3 at 2.5
        // and 2 at 4, the line totals are 7.5 and 8 and the purchase's total is 15.5.
        line["line_total"] = numberOf(line, "ordered_quantity") * numberOf(line, "unit_cost");
        total += numberOf(line, "line_total");
    }
    purchase["total"] = total;
    purchase["grand_total"] = total;
    const std::string supplierId = fakeText(purchase, "supplier_id");
    // The supplier is described only when it is on record, while "branch" below is written in
    // either case, with whatever name the lookup gives.
    if (const Json* supplier = fakeFindById(fakeOperations(svc)["suppliers"], supplierId)) {
        purchase["supplier"] = Json{{"id", supplierId}, {"name", fakeText(*supplier, "name")}};
    }
    const std::string branchId = fakeText(purchase, "branch_id");
    purchase["branch"] = Json{{"id", branchId}, {"name", fakeBranchName(svc, branchId)}};
}

// The body's lines for a record with ids: any that are not objects, or name no number where one
// is needed, refuse the write.
bool linesAreValid(const Json& body, const char* quantityKey) {
    // A body may leave "lines" out altogether, but if the member is there it must be an array;
    // null is refused.
    const auto lines = body.find("lines");
    if (lines == body.end()) {
        return true;
    }
    if (!lines->is_array()) {
        return false;
    }
    return std::all_of(lines->begin(), lines->end(), [quantityKey](const Json& line) {
        if (!line.is_object()) {
            return false;
        }
        // Null or no quantity passes, because `numberOf` later reads it as 0. Text is refused,
        // even "3", since it would otherwise be stored and silently count as 0. One call checks
        // one key, so purchases call this twice, for the quantity and for the cost.
        const auto quantity = line.find(quantityKey);
        return quantity == line.end() || quantity->is_number() || quantity->is_null();
    });
}

std::string lineProduct(const Json& line) {
    return fakeText(line, "store_product_id");
}

// Lines may name their variant under either of two keys. The longer one wins when both are filled.
std::string lineVariant(const Json& line) {
    const std::string variant = fakeText(line, "store_product_variant_id");
    return variant.empty() ? fakeText(line, "variant_id") : variant;
}

// Decides the sign of an adjustment. Any type not named here, including an empty or unknown one,
// adds stock.
bool decreases(const std::string& adjustmentType) {
    return adjustmentType == "decrease" || adjustmentType == "damaged" || adjustmentType == "lost" ||
           adjustmentType == "correction_decrease";
}

// A `list` that is not an array holds nothing, and items that are not text are passed over.
bool holds(const Json& list, const std::string& value) {
    return list.is_array() && std::any_of(list.begin(), list.end(), [&](const Json& item) {
               return item.is_string() && item.get<std::string>() == value;
           });
}

bool containsFolded(const std::string& text, const QString& query) {
    return QString::fromStdString(text).contains(query, Qt::CaseInsensitive);
}

// The products a count covers: those of its categories ("category_ids", none: every category), its
// supplier ("supplier_id") and its search text ("query": in the name, SKU or barcode).
std::set<std::string> countedProducts(FakeService& svc, const Json& session) {
    // The three filters combine: a product has to pass each one that is set. For example, a
    // category and the search text "tea" keep only that category's products with "tea" in the
    // name, SKU or barcode, in any letter case.
    const Json categories = session.value("category_ids", Json::array());
    const std::string supplier = fakeText(session, "supplier_id");
    const QString query = QString::fromStdString(fakeText(session, "query")).trimmed();
    std::set<std::string> products;
    for (const Json& product : fakeCatalog(svc)["products"]) {
        if (!product.is_object()) {
            continue;
        }
        // An empty "category_ids", or one that is not an array, sets no limit. Without this check
        // an empty list would match no product and the count would have no lines.
        if (categories.is_array() && !categories.empty() &&
            !holds(categories, fakeText(product, "category_id"))) {
            continue;
        }
        if (!supplier.empty() && fakeText(product, "supplier_id") != supplier) {
            continue;
        }
        if (!query.isEmpty() && !containsFolded(fakeText(product, "name"), query) &&
            !containsFolded(fakeText(product, "sku"), query) &&
            !containsFolded(fakeText(product, "primary_barcode"), query)) {
            continue;
        }
        // A set, because `countLinesOf` asks for each stock row whether its product is covered,
        // and one product can have several rows.
        products.insert(fakeText(product, "id"));
    }
    return products;
}

// A count session's lines: one per stock row of its branch within its scope (its products, only
// rows low or out of stock when it asks, variants' rows unless it leaves them out), expecting the
// row's on-hand quantity.
Json countLinesOf(FakeService& svc, const Json& session) {
    // The session must already have its id and its scope fields, which `create` takes care of
    // before it calls `prepare`. The lines are fixed at this moment: stock that moves later does
    // not change what they expect.
    Json lines = Json::array();
    const std::string branchId = fakeText(session, "branch_id");
    const std::set<std::string> products = countedProducts(svc, session);
    const bool lowOnly = session.value("low_stock_only", false) == true;
    const bool outOnly = session.value("out_of_stock_only", false) == true;
    const bool variants = session.value("include_variants", true) != false;
    for (const Json& row : fakeCatalog(svc)["inventory_stocks"]) {
        // The conditions add up, so a row must pass all that apply. When only out-of-stock rows
        // are asked for, a negative on-hand quantity passes as well as 0.
        if (fakeText(row, "branch_id") != branchId || !products.count(fakeText(row, "store_product_id")) ||
            (!variants && !fakeText(row, "store_product_variant_id").empty()) ||
            (outOnly && fakeNumber(row, "on_hand_quantity") > 0) ||
            (lowOnly && fakeStockStatus(row) == "healthy")) {
            continue;
        }
        const Json product = row.value("product", Json::object());
        // The number comes from the lines already taken, not from the stock row, so skipped rows
        // leave no gap: the first line of "count_sessions-2" is "count_sessions-2-line-1".
        // "counted_quantity" starts as null and not 0, because 0 is a real count that would later
        // empty the stock.
        lines.push_back(Json{{"id", fakeText(session, "id") + "-line-" + std::to_string(lines.size() + 1)},
                             {"store_product_id", fakeText(row, "store_product_id")},
                             {"store_product_variant_id", row.value("store_product_variant_id", Json())},
                             {"product_name", fakeText(product, "name")},
                             {"sku", fakeText(product, "sku")},
                             {"primary_barcode", fakeText(product, "barcode")},
                             {"unit_code", row.value("base_unit_code", Json("piece"))},
                             {"expected_quantity", fakeNumber(row, "on_hand_quantity")},
                             {"counted_quantity", nullptr},
                             {"discrepancy_quantity", nullptr},
                             {"scan_count", 0},
                             {"count_state", "pending"}});
    }
    return lines;
}

// The session's progress figures, worked out from its lines after every change to them.
void countFigures(Json& session) {
    std::int64_t total = 0;
    std::int64_t counted = 0;
    std::int64_t differing = 0;
    double expected = 0;
    double countedQuantity = 0;
    // Loops over a copy of the lines, so writing the figures into the session below does not touch
    // what is being read.
    for (const Json& line : session.value("lines", Json::array())) {
        if (!line.is_object()) {
            continue;
        }
        ++total;
        expected += fakeNumber(line, "expected_quantity");
        // A number, even 0, means the line has been counted; null means it has not. The expected
        // total takes in both kinds, whereas the counted and differing figures take in only the
        // counted ones.
        if (line.value("counted_quantity", Json()).is_number()) {
            ++counted;
            countedQuantity += fakeNumber(line, "counted_quantity");
            differing += fakeNumber(line, "discrepancy_quantity") != 0 ? 1 : 0;
        }
    }
    session["total_lines"] = total;
    session["counted_lines"] = counted;
    session["remaining_lines"] = total - counted;
    session["discrepancy_lines"] = differing;
    session["expected_total_quantity"] = expected;
    session["counted_total_quantity"] = countedQuantity;
    // With 4 lines, 3 of them counted and 1 of those differing, progress is 75, one line remains
    // and accuracy is 100 * 2 / 3, about 66.7. A session without lines is 100 percent done, and
    // one with nothing counted yet is 100 percent accurate; both cases also avoid dividing by
    // zero.
    session["progress_percentage"] = total == 0 ? 100.0 : 100.0 * static_cast<double>(counted) / total;
    session["accuracy_percentage"] =
        counted == 0 ? 100.0 : 100.0 * static_cast<double>(counted - differing) / counted;
}

// A finished count sets each counted line's stock to what was counted, once.
void applyCount(FakeService& svc, const std::string& sessionId) {
    // Approving the same session again must not set the stock twice, as sales or receipts may have
    // moved it since. "stock_applied" is the guard, and it is written before any stock is touched.
    Json* session = findRecord(svc, "count_sessions", QString::fromStdString(sessionId));
    if (session == nullptr || session->value("stock_applied", false) == true) {
        return;
    }
    (*session)["stock_applied"] = true;
    // Works from a copy, so the loop does not depend on `session` while the stock helper changes
    // the service's state.
    const Json counted = *session;
    for (const Json& line : counted.value("lines", Json::array())) {
        // A line nobody counted leaves its stock alone, while a line counted as 0 sets its stock
        // to 0.
        if (line.is_object() && line.value("counted_quantity", Json()).is_number()) {
            // The 0 in the change is only its quantity slot; the counted figure is passed by
            // itself as the last argument, since a count gives the new level and not a difference.
            fakeCountStock(svc,
                           {fakeText(counted, "store_id"), fakeText(counted, "branch_id"), lineProduct(line),
                            lineVariant(line), 0, "stock_count", fakeText(counted, "session_number")},
                           fakeNumber(line, "counted_quantity"));
        }
    }
}

// A new record from the body: its fields, an id and the document number the service gives.
// `prepare` completes the record before it is stored (line ids, stock moved), or refuses the body.
using Prepare = std::function<std::optional<FakeResponse>(FakeService&, Json&)>;

// Shared by the POST routes that add a record. Null for `numberKey` means the record gets no
// document number, and null for `status` keeps whatever status the body has. The answer is the
// record as it was stored, after `prepare` has worked on it.
FakeResponse create(const FakeRequest& r, FakeService& svc, const char* list, const char* numberKey,
                    const char* prefix, const char* status, const Prepare& prepare = {}) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    Json record = r.json();
    if (!record.is_object()) {
        return invalidBody();
    }
    Json& records = fakeOperations(svc)[list];
    // Numbering follows the length of the list: with two orders stored, the next gets the id
    // "purchase_orders-3" and the number "PO-3". Both replace any the body sent.
    const std::string number = std::to_string(records.size() + 1);
    record["id"] = std::string(list) + "-" + number;
    // `prefix` is read only inside this check, so a caller without a document number may pass null
    // for both.
    if (numberKey != nullptr) {
        record[numberKey] = std::string(prefix) + number;
    }
    if (status != nullptr) {
        record["status"] = status;
    }
    // A test may send its own "created_at" to place a record in time; otherwise the shop's clock
    // sets it, not the machine's.
    if (!record.contains("created_at")) {
        record["created_at"] = fakeShopNow(svc).toString(Qt::ISODate).toStdString();
    }
    if (prepare) {
        // Runs once the id, number and status are set, since line ids and stock movements are
        // built from them. A refusal returns before the record is stored, so the list stays as it
        // was.
        if (auto refused = prepare(svc, record)) {
            return *refused;
        }
    }
    // The list is looked up again rather than reached through `records`, because `prepare` has run
    // in between and works on the same state.
    fakeOperations(svc)[list].push_back(record);
    return FakeResponse::json(201, Json{{"data", record}});
}

// The record of ":id" with the body's members laid over it.
FakeResponse change(const FakeRequest& r, FakeService& svc, const char* list, const char* status) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    // An object is needed even where the route sets the status by itself, such as approving a
    // count; without one the answer is 422 and the record stays unchanged.
    const Json body = r.json();
    if (!body.is_object()) {
        return invalidBody();
    }
    Json* record = findRecord(svc, list, r.params.value("id"));
    if (record == nullptr) {
        return notFound();
    }
    for (const auto& [key, value] : body.items()) {
        // Lines in the body are ignored. The stored ones hold received and counted quantities that
        // a plain edit would otherwise overwrite.
        if (key != "lines") {
            (*record)[key] = value;
        }
    }
    // Written after the body's members, so the route's status wins over a "status" in the body.
    // When it is null, the body's status stands.
    if (status != nullptr) {
        (*record)["status"] = status;
    }
    return FakeResponse::ok(Json{{"data", *record}});
}

// A saved supplier as the service answers it: the body's "links" become its "product_links",
// each with its product's name when the catalogue has the product.
FakeResponse supplierSaved(FakeResponse response, FakeService& svc) {
    // Works on the finished answer of `create` or `change`, so a refusal passes through untouched
    // and the supplier is already stored by the time the links are handled.
    if (response.status >= 300) {
        return response;
    }
    // With exceptions turned off, a body that cannot be parsed gives a value that is not an
    // object, and the answer is returned as it came.
    Json answer = Json::parse(response.body.toStdString(), nullptr, false);
    if (!answer.is_object() || !answer.contains("data")) {
        return response;
    }
    Json& supplier = answer["data"];
    if (!supplier.contains("links")) {
        return response;
    }
    Json links = Json::array();
    for (Json link : supplier.value("links", Json::array())) {
        const std::string productId = link.value("store_product_id", std::string());
        // A link to a product the catalogue does not have is kept, only without a "product"
        // member.
        for (const Json& product : fakeCatalog(svc)["products"]) {
            if (product.value("id", std::string()) == productId) {
                link["product"] = Json{{"id", productId}, {"name", product.value("name", std::string())}};
            }
        }
        links.push_back(std::move(link));
    }
    supplier["product_links"] = links;
    // The stored supplier gets the same "product_links" as the answer, so a later list request
    // shows them too. Without this they would appear only in the answer to the save.
    for (Json& record : fakeOperations(svc)["suppliers"]) {
        if (record.value("id", Json()) == supplier.value("id", Json())) {
            record["product_links"] = links;
        }
    }
    // Keeps the status of the first answer, so a new supplier still answers 201.
    return FakeResponse::json(response.status, answer);
}

FakeResponse show(const FakeRequest& r, FakeService& svc, const char* list) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    Json* record = findRecord(svc, list, r.params.value("id"));
    return record != nullptr ? FakeResponse::ok(Json{{"data", *record}}) : notFound();
}

// A receipt adds each body line's "quantity" to the "received_quantity" of the entry line whose
// "id" is its "purchase_entry_line_id"; the entry is "received" once every line has arrived in
// full, else "partially_received".
FakeResponse receiveEntry(const FakeRequest& r, FakeService& svc) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    const Json body = r.json();
    if (!body.is_object()) {
        return invalidBody();
    }
    Json* entry = findRecord(svc, "purchase_entries", r.params.value("id"));
    if (entry == nullptr) {
        return notFound();
    }
    Json& lines = (*entry)["lines"];
    if (!lines.is_array()) {
        lines = Json::array();
    }
    const Json receivedLines = body.value("lines", Json::array());
    // The whole receipt is checked before the first line is changed, so one bad quantity refuses
    // all of it and leaves the entry as it was. A body without "lines" passes as an empty receipt.
    if (!receivedLines.is_array() ||
        !std::all_of(receivedLines.begin(), receivedLines.end(),
                     [](const Json& line) { return line.is_object() && fakeNumber(line, "quantity") > 0; })) {
        return FakeResponse::json(422, Json{{"message", "Each received line needs a quantity above zero."},
                                            {"error_code", "VALIDATION_FAILED"}});
    }
    // Stock changes are gathered here and carried out only after the entry is complete and copied,
    // so `entry` and its lines are not used once the stock helper is at work.
    std::vector<FakeStockChange> arrivals;
    for (const Json& received : receivedLines) {
        for (Json& line : lines) {
            if (line.is_object() &&
                line.value("id", Json()) == received.value("purchase_entry_line_id", Json())) {
                // Receipts add up. For 10 ordered, a receipt of 4 gives 4 and
                // "partially_received", and a second one of 6 gives 10 and "received". The arrival
                // below carries only the newly received quantity, not the sum, or earlier receipts
                // would enter the stock again.
                line["received_quantity"] =
                    numberOf(line, "received_quantity") + numberOf(received, "quantity");
                arrivals.push_back({fakeText(*entry, "store_id"), fakeText(*entry, "branch_id"),
                                    lineProduct(line), lineVariant(line), numberOf(received, "quantity"),
                                    "purchase_receipt", fakeText(*entry, "entry_number")});
            }
        }
    }
    // Every line of the entry is looked at, not only those in this receipt. More than ordered also
    // counts as arrived in full, a line with no ordered quantity asks for nothing, and an entry
    // without lines is complete.
    bool complete = true;
    for (const Json& line : lines) {
        complete = complete && numberOf(line, "received_quantity") >= numberOf(line, "ordered_quantity");
    }
    (*entry)["status"] = complete ? "received" : "partially_received";
    const Json answer = *entry;
    for (const FakeStockChange& arrival : arrivals) {
        fakeChangeStock(svc, arrival);
    }
    return FakeResponse::ok(Json{{"data", answer}});
}

// A plain figure for a message: 3 rather than 3.000000.
std::string fakeNumberText(double value) {
    // Twelve significant digits hide the rounding of doubles: 0.1 + 0.2 reads 0.3.
    return QString::number(value, 'g', 12).toStdString();
}

// A transfer's dispatch takes each line's quantity out of the sending branch; its receipt brings it
// into the receiving one. Each happens once: a transfer already past the step answers as it is.
FakeResponse moveTransfer(const FakeRequest& r, FakeService& svc, bool dispatch) {
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    const Json body = r.json();
    // Only the quantity that belongs to this step is checked, because the other one is not read
    // from the body.
    if (!body.is_object() || !linesAreValid(body, dispatch ? "dispatched_quantity" : "received_quantity")) {
        return invalidBody();
    }
    Json* transfer = findRecord(svc, "transfers", r.params.value("id"));
    if (transfer == nullptr) {
        return notFound();
    }
    const std::string status = fakeText(*transfer, "status");
    // The status alone decides whether stock may move. It keeps a repeated dispatch or receipt
    // from moving goods twice, and it also means that receiving a transfer that has not been
    // dispatched changes nothing.
    const bool due =
        dispatch ? (status == "pending" || status == "draft" || status == "requested" || status == "approved")
                 : (status == "in_transit" || status == "dispatched");
    if (!due) {
        return FakeResponse::ok(Json{{"data", *transfer}});
    }
    const char* key = dispatch ? "dispatched_quantity" : "received_quantity";
    const std::string branchId = fakeText(*transfer, dispatch ? "from_branch_id" : "to_branch_id");
    std::vector<FakeStockChange> moves;
    Json& lines = (*transfer)["lines"];
    // The first loop only works out and checks the quantities; the second one writes them. A
    // shortage on the last line therefore leaves the earlier lines, the status and the stock
    // untouched.
    std::vector<double> quantities;
    // Lines that are missing or not an array are replaced by an empty array inside the transfer
    // itself, so `lines` can be looped over again further down.
    for (Json& line : lines.is_array() ? lines : (lines = Json::array())) {
        // Used when the body does not name the line: a dispatch sends what was requested, and a
        // receipt takes in what was dispatched. With 5 requested and a body that says 4, the
        // dispatch records 4, and a receipt without lines then brings in 4, not 5.
        double quantity =
            dispatch ? numberOf(line, "requested_quantity") : numberOf(line, "dispatched_quantity");
        // Body lines are matched by id, not by position, so the body may list only the lines that
        // differ. If it names a line twice, the later number counts.
        for (const Json& sent : body.value("lines", Json::array())) {
            if (fakeText(sent, "id") == fakeText(line, "id") && sent.value(key, Json()).is_number()) {
                quantity = sent[key].get<double>();
            }
        }
        // The sending branch gives only what it holds: a dispatch beyond it moves nothing.
        const double held = fakeOnHand(svc, branchId, lineProduct(line), lineVariant(line));
        if (dispatch && quantity > held) {
            const std::string branch = fakeBranchName(svc, branchId);
            const std::string message = "Not enough stock at " + (branch.empty() ? branchId : branch) +
                                        " to dispatch this transfer: " + fakeNumberText(held) + " on hand, " +
                                        fakeNumberText(quantity) + " to send.";
            return FakeResponse::json(422, Json{{"message", message},
                                                {"error_code", "INSUFFICIENT_STOCK"},
                                                {"errors", {{"lines", Json::array({message})}}}});
        }
        quantities.push_back(quantity);
    }
    // `quantities` has one entry for each line in the same order, so this index and the loop move
    // together. The lines must not be added to or reordered between the two loops.
    std::size_t at = 0;
    for (Json& line : lines) {
        const double quantity = quantities[at++];
        line[key] = quantity;
        // The same quantity leaves as a negative change and arrives as a positive one: 4 is -4 at
        // the sending branch and, after the receipt, +4 at the receiving one.
        moves.push_back({fakeText(*transfer, "store_id"), branchId, lineProduct(line), lineVariant(line),
                         dispatch ? -quantity : quantity, dispatch ? "transfer_out" : "transfer_in",
                         fakeText(*transfer, "transfer_number")});
    }
    (*transfer)["status"] = dispatch ? "in_transit" : "received";
    // The answer is copied before the stock changes begin, so `transfer` is not needed after them.
    const Json answer = *transfer;
    for (const FakeStockChange& move : moves) {
        fakeChangeStock(svc, move);
    }
    return FakeResponse::ok(Json{{"data", answer}});
}

// A count session's report: the session as its summary, its lines, and the file name base the
// service gives ("count-" and the session number).
Json countReport(const Json& session) {
    // Builds a separate object from copies, so asking for a report leaves the stored session as it
    // is.
    Json report = Json::object();
    report["summary"] = session;
    report["lines"] = session.value("lines", Json::array());
    report["events"] = Json::array();
    report["adjustments"] = Json::array();
    report["export"] = Json{{"filename_base", "count-" + session.value("session_number", std::string())}};
    // The insights follow the lines: the share of counted lines that differ, and the line that
    // differs most.
    const Json& lines = report["lines"];
    double counted = 0;
    double differing = 0;
    const Json* largest = nullptr;
    for (const Json& line : lines) {
        // Only counted lines enter the rate and the comparison; a line still waiting has a null
        // discrepancy that would otherwise pass for a perfect match.
        if (!line.is_object() || !line.value("counted_quantity", Json()).is_number()) {
            continue;
        }
        ++counted;
        const double variance = fakeNumber(line, "discrepancy_quantity");
        differing += variance != 0 ? 1 : 0;
        // Compares sizes without their sign and keeps the first of equals. Discrepancies of 2, -5
        // and 5 pick -5, and the answer shows it with its sign. If no counted line differs,
        // `largest` stays null.
        if (variance != 0 && (largest == nullptr ||
                              std::abs(variance) > std::abs(fakeNumber(*largest, "discrepancy_quantity")))) {
            largest = &line;
        }
    }
    Json insights{
        {"discrepancy_rate_percentage", counted == 0 ? 0.0 : 100.0 * differing / counted},
        {"scan_events_per_minute", 0.0},
        {"largest_variance_line",
         largest == nullptr ? Json(nullptr)
                            : Json{{"product_name", fakeText(*largest, "product_name")},
                                   {"variant_name", fakeText(*largest, "variant_name")},
                                   {"discrepancy_quantity", fakeNumber(*largest, "discrepancy_quantity")}}}};
    // Added last, after `largest`, which points into the report's own lines, has been read.
    report["insights"] = std::move(insights);
    return report;
}

}  // namespace

// A scan counts "quantity" on the one line whose "primary_barcode" (or "barcode") is the scanned
// one; several such lines make it ambiguous, none leaves the session as it was. A scan whose
// "operation_id" the session has seen answers what it answered then and counts nothing again.
FakeResponse fakeCountSessionScan(const FakeRequest& r, FakeService& svc) {
    // Stands outside the unnamed namespace, so other sources can call it as well as the scan route
    // below.
    if (fakeSessionOf(r, svc) == nullptr) {
        return unauthenticated();
    }
    const Json body = r.json();
    if (!body.is_object()) {
        return invalidBody();
    }
    Json* session = findRecord(svc, "count_sessions", r.params.value("id"));
    if (session == nullptr) {
        return notFound();
    }
    Json& seen = fakeOperations(svc)["scan_operations"];
    // The key joins the session's id and the operation's, as in "count_sessions-1|op-7", so the
    // same operation id in two sessions stays two scans. Without a text "operation_id" the key is
    // empty and the scan is counted each time it is sent.
    const std::string operation =
        body.contains("operation_id") && body["operation_id"].is_string()
            ? session->value("id", std::string()) + "|" + body["operation_id"].get<std::string>()
            : std::string();
    // The stored answer includes the session as it stood after the first scan, so a repeat does
    // not show changes made since.
    if (!operation.empty() && seen.contains(operation)) {
        return FakeResponse::ok(Json{{"data", seen[operation]}});
    }
    Json& lines = (*session)["lines"];
    if (!lines.is_array()) {
        lines = Json::array();
    }
    const Json code = body.value("barcode", Json());
    // Pointers into the session's lines; no line is added or removed while they are in use.
    std::vector<Json*> matching;
    for (Json& line : lines) {
        if (line.value("primary_barcode", Json()) == code || line.value("barcode", Json()) == code) {
            matching.push_back(&line);
        }
    }
    Json data = Json::object();
    if (matching.size() == 1) {
        Json& line = *matching.front();
        // A scan without a quantity counts one piece. Anything but a number is refused before the
        // line is changed and before the operation is remembered, so a corrected scan may use the
        // same operation id.
        const Json quantity = body.value("quantity", Json(1.0));
        if (!quantity.is_number()) {
            return invalidBody();
        }
        // Scans add up, and a line not yet counted starts from 0. With 5 expected, a scan of 2
        // gives a discrepancy of -3 and "shortage"; another of 3 gives 5, 0 and "matched"; one
        // more gives +1 and "overstock".
        const double total = numberOf(line, "counted_quantity") + quantity.get<double>();
        const double expected = numberOf(line, "expected_quantity");
        line["counted_quantity"] = total;
        line["discrepancy_quantity"] = total - expected;
        line["scan_count"] = static_cast<int>(numberOf(line, "scan_count")) + 1;
        line["count_state"] = total == expected ? "matched" : (total < expected ? "shortage" : "overstock");
        data["status"] = "matched";
        // Copied after the line's figures are updated, so the caller gets the new count.
        data["line"] = line;
    } else if (matching.size() > 1) {
        // No line is counted here: the caller gets copies of the candidates to choose from.
        data["status"] = "ambiguous";
        data["candidates"] = Json::array();
        for (const Json* line : matching) {
            data["candidates"].push_back(*line);
        }
    } else {
        data["status"] = "not_found";
    }
    // Has to come before the session is copied into the answer, or the answer would show the
    // progress from before the scan.
    countFigures(*session);
    data["session"] = *session;
    if (!operation.empty()) {
        // Ambiguous and unknown scans are remembered too, so repeating the operation gives the
        // same outcome even if the lines have changed.
        seen[operation] = data;
    }
    return FakeResponse::ok(Json{{"data", data}});
}

namespace {

const FakeRouteModule operationsRoutes{
    "operations", [](FakeService& s) {
        const std::pair<const char*, const char*> lists[] = {
            {"/inventory/movements", "movements"},
            {"/inventory/reorder-suggestions", "reorder_suggestions"},
            {"/inventory/warehouses", "warehouses"},
            {"/inventory/adjustments", "adjustments"},
            {"/inventory/alerts", "alerts"},
            {"/inventory/count-sessions", "count_sessions"},
            {"/purchase-orders", "purchase_orders"},
            {"/purchase-entries", "purchase_entries"},
            {"/purchase-returns", "purchase_returns"},
            {"/transfers", "transfers"},
            {"/suppliers", "suppliers"},
            {"/branches", "branches"},
        };
        // Each handler keeps only the pointer to the list's name. That is a string literal, so it
        // stays valid after this local table is gone.
        for (const auto& [path, list] : lists) {
            s.route("GET", path,
                    [list](const FakeRequest& r, FakeService& svc) { return pageOf(r, svc, list); });
        }
        // The signed-in tenant's own branch is one of its store's branches.
        s.route("GET", "/branches", [](const FakeRequest& r, FakeService& svc) {
            // The branch is added before the list is read, so it is part of this very answer.
            // Without a session nothing is added, and `pageOf` gives the 401. A tenant code that
            // the accounts do not know adds nothing either.
            if (const Json* session = fakeSessionOf(r, svc)) {
                const std::string tenant = r.header("X-Tenant-Code").toStdString();
                const Json& tenants = svc.accounts()["tenants"];
                if (tenants.is_object() && tenants.contains(tenant)) {
                    fakeEnsureTenantBranch(svc, tenants[tenant]);
                }
                (void)session;
            }
            return pageOf(r, svc, "branches");
        });

        s.route("POST", "/purchase-orders", [](const FakeRequest& r, FakeService& svc) {
            return create(
                r, svc, "purchase_orders", "purchase_number", "PO-", "draft",
                [](FakeService& shop, Json& order) -> std::optional<FakeResponse> {
                    // Checked before `numberLines`, which would quietly turn a line that is not an
                    // object into an empty one.
                    if (!linesAreValid(order, "ordered_quantity") || !linesAreValid(order, "unit_cost")) {
                        return invalidBody();
                    }
                    // An order's lines get ids but no starting quantity, since receipts are booked
                    // against purchase entries.
                    numberLines(order, nullptr);
                    completePurchase(shop, order);
                    return std::nullopt;
                });
        });
        s.route("POST", "/purchase-entries", [](const FakeRequest& r, FakeService& svc) {
            return create(
                r, svc, "purchase_entries", "entry_number", "PE-", "draft",
                [](FakeService& shop, Json& entry) -> std::optional<FakeResponse> {
                    if (!linesAreValid(entry, "ordered_quantity") || !linesAreValid(entry, "unit_cost")) {
                        return invalidBody();
                    }
                    // "received_quantity" starts at 0, so an entry shows what has arrived before
                    // the first receipt.
                    numberLines(entry, "received_quantity");
                    completePurchase(shop, entry);
                    return std::nullopt;
                });
        });
        s.route("GET", "/purchase-entries/:id",
                [](const FakeRequest& r, FakeService& svc) { return show(r, svc, "purchase_entries"); });
        s.route("POST", "/purchase-entries/:id/receive", receiveEntry);
        // With no `prepare`, the lines are stored as sent and no stock moves.
        s.route("POST", "/purchase-returns", [](const FakeRequest& r, FakeService& svc) {
            return create(r, svc, "purchase_returns", "return_number", "PR-", "posted");
        });
        s.route("POST", "/transfers", [](const FakeRequest& r, FakeService& svc) {
            return create(r, svc, "transfers", "transfer_number", "TR-", "pending",
                          [](FakeService& shop, Json& transfer) -> std::optional<FakeResponse> {
                              if (!linesAreValid(transfer, "requested_quantity")) {
                                  return invalidBody();
                              }
                              // Seeds only the dispatched quantity; the received one is first
                              // written when the transfer is received.
                              numberLines(transfer, "dispatched_quantity");
                              for (const char* side : {"from", "to"}) {
                                  // Builds the key from the side, so "from_branch_id" is read and
                                  // "from_branch" is written with the id and name, then the same
                                  // for "to".
                                  const std::string id =
                                      fakeText(transfer, (std::string(side) + "_branch_id").c_str());
                                  transfer[std::string(side) + "_branch"] =
                                      Json{{"id", id}, {"name", fakeBranchName(shop, id)}};
                              }
                              return std::nullopt;
                          });
        });
        s.route("POST", "/transfers/:id/dispatch",
                [](const FakeRequest& r, FakeService& svc) { return moveTransfer(r, svc, true); });
        s.route("POST", "/transfers/:id/receive",
                [](const FakeRequest& r, FakeService& svc) { return moveTransfer(r, svc, false); });
        s.route("POST", "/suppliers", [](const FakeRequest& r, FakeService& svc) {
            return supplierSaved(create(r, svc, "suppliers", nullptr, nullptr, nullptr), svc);
        });
        s.route("PUT", "/suppliers/:id", [](const FakeRequest& r, FakeService& svc) {
            return supplierSaved(change(r, svc, "suppliers", nullptr), svc);
        });
        s.route("POST", "/branches", [](const FakeRequest& r, FakeService& svc) {
            return create(r, svc, "branches", nullptr, nullptr, nullptr);
        });
        s.route("PUT", "/branches/:id",
                [](const FakeRequest& r, FakeService& svc) { return change(r, svc, "branches", nullptr); });
        s.route("DELETE", "/branches/:id", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            Json& branches = fakeOperations(svc)["branches"];
            const Json id = r.params.value("id").toStdString();
            // The length before and after tells whether the id was found, so no separate search is
            // needed; an unknown id answers 404.
            const auto before = branches.size();
            branches.erase(
                std::remove_if(branches.begin(), branches.end(),
                               [&](const Json& branch) { return branch.value("id", Json()) == id; }),
                branches.end());
            return branches.size() < before ? FakeResponse::ok(Json{{"data", nullptr}}) : notFound();
        });

        // Stock changes and stock-take.
        s.route("POST", "/inventory/adjustments", [](const FakeRequest& r, FakeService& svc) {
            return create(
                r, svc, "adjustments", "adjustment_number", "ADJ-", "posted",
                [](FakeService& shop, Json& adjustment) -> std::optional<FakeResponse> {
                    const Json lines = adjustment.value("lines", Json::array());
                    // All lines are checked before the first stock change, since a refusal halfway
                    // through would leave the earlier lines booked. An adjustment without lines is
                    // accepted and moves nothing.
                    if (!lines.is_array() || !std::all_of(lines.begin(), lines.end(), [](const Json& line) {
                            return line.is_object() && numberOf(line, "quantity") > 0;
                        })) {
                        return FakeResponse::json(422,
                                                  Json{{"message", "Each line needs a quantity above zero."},
                                                       {"error_code", "VALIDATION_FAILED"}});
                    }
                    // When it happened, as the rows it moves are stamped: a till that refreshed
                    // them after it knows not to apply it a second time.
                    if (fakeText(adjustment, "occurred_at").empty()) {
                        adjustment["occurred_at"] = fakeShopNow(shop).toString(Qt::ISODate).toStdString();
                    }
                    // Quantities arrive above zero and the type gives the direction: 3 with
                    // "damaged" changes the stock by -3, and 3 with "increase" by +3.
                    const double sign = decreases(fakeText(adjustment, "adjustment_type")) ? -1 : 1;
                    for (const Json& line : lines) {
                        // The length is noted so that a movement is labelled only if this change
                        // added one. Otherwise `back()` would relabel an earlier movement, or read
                        // from an empty list.
                        const std::size_t before = fakeOperations(shop)["movements"].size();
                        fakeChangeStock(
                            shop, {fakeText(adjustment, "store_id"), fakeText(adjustment, "branch_id"),
                                   lineProduct(line), lineVariant(line), sign * numberOf(line, "quantity"),
                                   "adjustment", fakeText(adjustment, "adjustment_number")});
                        // The movement names the adjustment it books, as the till's own record does.
                        Json& booked = fakeOperations(shop)["movements"];
                        if (booked.size() > before) {
                            booked.back()["reference_type"] = "inventory_adjustment";
                            booked.back()["reference_id"] = adjustment["id"];
                        }
                    }
                    return std::nullopt;
                });
        });
        s.route("PATCH", "/inventory/stocks/:id/thresholds", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            Json body = r.json();
            if (!body.is_object()) {
                return invalidBody();
            }
            // The id in the path replaces one in the body. The answer only hands the body back:
            // nothing is stored.
            body["id"] = r.params.value("id").toStdString();
            return FakeResponse::ok(Json{{"data", body}});
        });
        s.route("POST", "/inventory/count-sessions", [](const FakeRequest& r, FakeService& svc) {
            return create(r, svc, "count_sessions", "session_number", "CS-", "draft",
                          [](FakeService& shop, Json& session) -> std::optional<FakeResponse> {
                              // The lines come from the stock rows and replace any the body sent.
                              // The figures are worked out after them, so a new session already
                              // shows its totals.
                              session["lines"] = countLinesOf(shop, session);
                              countFigures(session);
                              // The create sheet asks for the count to begin at once unless told not to.
                              if (session.value("start_immediately", false) == true) {
                                  // Replaces the "draft" that `create` has set. A body without
                                  // "start_immediately" leaves the session a draft with no
                                  // "started_at".
                                  session["status"] = "active";
                                  session["started_at"] =
                                      fakeShopNow(shop).toString(Qt::ISODate).toStdString();
                              }
                              return std::nullopt;
                          });
        });
        s.route("GET", "/inventory/count-sessions/:id",
                [](const FakeRequest& r, FakeService& svc) { return show(r, svc, "count_sessions"); });
        // No status is imposed, so a "status" in the body takes effect. Lines in the body are
        // dropped; they change through the scan and line routes.
        s.route("PATCH", "/inventory/count-sessions/:id", [](const FakeRequest& r, FakeService& svc) {
            return change(r, svc, "count_sessions", nullptr);
        });
        s.route("GET", "/inventory/count-sessions/:id/report", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            Json* session = findRecord(svc, "count_sessions", r.params.value("id"));
            return session != nullptr ? FakeResponse::ok(Json{{"data", countReport(*session)}}) : notFound();
        });
        s.route("POST", "/inventory/count-sessions/:id/scan",
                [](const FakeRequest& r, FakeService& svc) { return fakeCountSessionScan(r, svc); });
        // A manual count sets the line's counted quantity and its state; the answer is the session.
        s.route(
            "PATCH", "/inventory/count-sessions/:id/lines/:line", [](const FakeRequest& r, FakeService& svc) {
                if (fakeSessionOf(r, svc) == nullptr) {
                    return unauthenticated();
                }
                const Json body = r.json();
                // Unlike a scan, a manual count has no default: without a number the request is
                // refused.
                if (!body.is_object() || !body.value("counted_quantity", Json()).is_number()) {
                    return invalidBody();
                }
                Json* session = findRecord(svc, "count_sessions", r.params.value("id"));
                if (session == nullptr || !(*session)["lines"].is_array()) {
                    return notFound();
                }
                for (Json& line : (*session)["lines"]) {
                    if (line.value("id", Json()) == Json(r.params.value("line").toStdString())) {
                        const double counted = body["counted_quantity"].get<double>();
                        const double expected = line.value("expected_quantity", 0.0);
                        // Sets the quantity instead of adding to it, so sending the same count
                        // twice gives the same result. A count of 0 with 4 expected gives a
                        // discrepancy of -4 and "shortage". "scan_count" stays as it was.
                        line["counted_quantity"] = counted;
                        line["discrepancy_quantity"] = counted - expected;
                        line["count_state"] =
                            counted == expected ? "matched" : (counted < expected ? "shortage" : "overstock");
                        countFigures(*session);
                        return FakeResponse::ok(Json{{"data", *session}});
                    }
                }
                return notFound();
            });
        for (const auto& [action, status] :
             {std::pair{"approve", "approved"}, std::pair{"complete", "completed"},
              std::pair{"cancel", "cancelled"}, std::pair{"reject", "rejected"}}) {
            s.route("POST", QString("/inventory/count-sessions/:id/") + action,
                    [status](const FakeRequest& r, FakeService& svc) {
                        FakeResponse answer = change(r, svc, "count_sessions", status);
                        // Made into a string so that the comparison below is between texts, not
                        // between the addresses of two literals.
                        const std::string done = status;
                        // Counted stock is booked when a manager approves the adjustments.
                        if (answer.status < 300 && done == "approved") {
                            // The answer was built before this call, so a first approval does not
                            // yet show "stock_applied"; reading the session again does.
                            applyCount(svc, r.params.value("id").toStdString());
                        }
                        return answer;
                    });
        }
        s.route("GET", "/inventory/count-dashboard", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            return FakeResponse::ok(
                Json{{"data", fakeCountDashboard(svc, r.query.queryItemValue("store_id").toStdString(),
                                                 r.query.queryItemValue("branch_id").toStdString())}});
        });
        s.route("GET", "/inventory/analytics", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            return FakeResponse::ok(
                Json{{"data", {{"store_id", r.query.queryItemValue("store_id").toStdString()}}}});
        });
        s.route("GET", "/inventory/products/:id", [](const FakeRequest& r, FakeService& svc) {
            if (fakeSessionOf(r, svc) == nullptr) {
                return unauthenticated();
            }
            const std::string productId = r.params.value("id").toStdString();
            // Without a branch in the query this is empty; the insights are then asked for with an
            // empty branch id, and the answer gives "branch_id" as null.
            const std::string branchId = r.query.queryItemValue("branch_id").toStdString();
            const Json insights = fakeProductInsights(svc, productId, branchId);
            // The stock sheet reads "insights" beside the answer's "data", not inside it.
            return FakeResponse::ok(Json{{"data",
                                          {{"store_product_id", productId},
                                           {"branch_id", branchId.empty() ? Json() : Json(branchId)},
                                           {"insights", insights}}},
                                         {"insights", insights}});
        });
    }};

}  // namespace
}  // namespace nelvo::test
