/*
 * Plays the import and export side of the service for tests. An uploaded CSV is parsed and judged
 * row by row in the preview, and the outcome is stored under a token. A commit with this token
 * writes the stored rows into the shared fake catalog and operations, so the file itself is read
 * only once. The template and the export stand apart from this path and store nothing in the
 * transfer state themselves. Each handler first checks the tenant call, then the test's failure
 * switch, and only then does its own work.
 */
#include "core/text/csv_text.h"
#include "fake_auth_session.h"
#include "fake_catalog.h"
#include "fake_export_archive.h"
#include "fake_operations.h"
#include "fake_service.h"
#include "fake_shop.h"
#include "features/products/domain/product_field_limits.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

// CSV import and ZIP export, in state()["data_transfer"]: "previews" (token -> the type and the
// counts a commit answers), "next_token". The preview reads the multipart parts "type", "file"
// and "mapping" (column -> field, "" for none); a header in which no column gives the "name" is
// refused with 422 and the field errors "columns" and "fields". state()["data_transfer"]["fail"]
// holds switches by route name ("preview", "commit", "template", "export"): {"status", "body",
// "content_type"} answers that error until a test removes it. Every route answers 401 without a
// bearer token and a tenant code.

namespace nelvo::test {
namespace {

// The keys are the import types that the preview and the template accept. The order of the names
// counts for the template, which writes them as its header line; the preview looks them up as a
// set.
const std::map<std::string, std::vector<std::string>>& fieldsByType() {
    static const std::map<std::string, std::vector<std::string>> fields{
        {"products", {"name", "sku", "barcode", "price", "cost", "category", "unit"}},
        {"customers", {"name", "phone", "email", "address", "credit_limit"}},
        {"suppliers", {"name", "supplier_code", "phone", "email", "contact_person"}},
    };
    return fields;
}

// One part of the upload, holding its own copies of the bytes. The file name stays empty for a
// part whose headers give none, such as "type" or "mapping".
struct Part {
    QByteArray name;
    QByteArray fileName;
    QByteArray body;
};

// The parts of a multipart/form-data body, by their Content-Disposition names.
std::vector<Part> multipartParts(const FakeRequest& r) {
    std::vector<Part> parts;
    const QByteArray type = r.header("content-type");
    // The boundary is taken as everything after "boundary=", so it has to be the last parameter of
    // the header and stand without quotes. A request without one yields no parts, which the
    // preview answers with 422.
    const int at = type.indexOf("boundary=");
    if (at < 0) {
        return parts;
    }
    const QByteArray boundary = "--" + type.mid(at + 9);
    int from = r.body.indexOf(boundary);
    while (from >= 0) {
        const int start = from + boundary.size();
        // The closing delimiter is the boundary followed by "--"; no part starts after it.
        if (r.body.mid(start, 2) == "--") {
            break;
        }
        const int next = r.body.indexOf(boundary, start);
        if (next < 0) {
            break;
        }
        // With start 10 and next 50 this takes 36 bytes, 12 to 47: bytes 10 and 11 are the line
        // end after the boundary, 48 and 49 the one before the next boundary. Leaving those in
        // would add a stray line end to each value, and "products" would no longer match its type.
        const QByteArray chunk = r.body.mid(start + 2, next - start - 4);  // CRLF after, CRLF before
        const int split = chunk.indexOf("\r\n\r\n");
        const QByteArray head = chunk.left(split);
        Part part;
        part.body = chunk.mid(split + 4);
        // The text searched for also occurs inside filename=", so the name has to come before the
        // file name in the part's headers. The 6 added below is the length of name=" itself.
        const int nameAt = head.indexOf("name=\"");
        if (nameAt >= 0) {
            part.name = head.mid(nameAt + 6, head.indexOf('"', nameAt + 6) - nameAt - 6);
        }
        const int fileAt = head.indexOf("filename=\"");
        if (fileAt >= 0) {
            part.fileName = head.mid(fileAt + 10, head.indexOf('"', fileAt + 10) - fileAt - 10);
        }
        parts.push_back(part);
        // The boundary that ends this part also opens the next one, so the scan goes on at it and
        // not behind it.
        from = next;
    }
    return parts;
}

// The first part of that name wins. The pointer leads into the given vector and holds only while
// that vector lives unchanged.
const Part* partNamed(const std::vector<Part>& parts, const char* name) {
    for (const Part& p : parts) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// A decimal of the file: digits with one "." (or, in a file of ";", one ","); none otherwise.
std::optional<double> fileDecimal(const std::string& text, char delimiter) {
    // In a file of ";" the text "12,50" becomes "12.50" and reads as 12.5, while in a file of ","
    // it fails the pattern. "1.234,50" turns into "1.234.50" and is refused, so thousands
    // separators are not understood.
    QString value = QString::fromStdString(text).trimmed();
    if (delimiter == ';') {
        value.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // Signs, exponents and a bare ".5" do not match, so an amount that gets through is never
    // negative and callers need to test the upper limit only.
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!decimal.match(value).hasMatch()) {
        return std::nullopt;
    }
    return value.toDouble();
}

// Why a row cannot be imported: a missing name, an empty price where the file gives prices, an
// amount that is not a number.
Json rowErrors(const std::string& type, Json& data, char delimiter, bool filePrices) {
    // Besides collecting messages this changes the row: an amount that passes is replaced by a
    // number, which is the form decimal() looks for at commit. An amount that fails keeps its
    // text, so the preview shows it as it was typed.
    Json errors = Json::array();
    // The caller leaves blank cells out of the data, so a missing key covers both an empty name
    // and a row too short to have one.
    if (!data.contains("name")) {
        errors.push_back("The name is required.");
    }
    // Suppliers share the second list with customers, but no column can be matched to a credit
    // limit for them, so the key is not found and nothing is checked.
    const std::vector<const char*> amounts = type == "products" ? std::vector<const char*>{"price", "cost"}
                                                                : std::vector<const char*>{"credit_limit"};
    for (const char* key : amounts) {
        if (!data.contains(key)) {
            // A price is demanded only when some column of the file gives prices. Without such a
            // column the row passes and a new product is later made at price 0. An empty cost is
            // accepted in both cases.
            if (type == "products" && filePrices && std::string(key) == "price") {
                errors.push_back("The price is required.");
            }
            continue;
        }
        const std::optional<double> amount = fileDecimal(data[key].get<std::string>(), delimiter);
        if (!amount || *amount > kProductMoneyLimit) {
            errors.push_back("The " + std::string(key == std::string("credit_limit") ? "credit limit" : key) +
                             " must be a number from 0 to 999999999999.99.");
        } else {
            data[key] = *amount;
        }
    }
    return errors;
}

Json& transferState(FakeService& s) {
    // Reading an absent key makes it null, so the type tests below mend a missing member and one
    // of the wrong type alike. Members that are already right are kept, so the token count goes on
    // between calls.
    Json& state = s.state()["data_transfer"];
    if (!state.is_object()) {
        state = Json::object();
    }
    // Every member made before a route holds one, also when a test seeded only some.
    if (!state["previews"].is_object()) {
        state["previews"] = Json::object();
    }
    if (!state["next_token"].is_number_integer()) {
        state["next_token"] = 1;
    }
    if (!state["fail"].is_object()) {
        state["fail"] = Json::object();
    }
    return state;
}

// No value means that the route should carry on. With "content_type" the body is sent as raw text
// and must be a string; without it the body is any JSON, and the status is 500 unless one is
// given.
std::optional<FakeResponse> failure(FakeService& s, const char* route) {
    const Json& fail = transferState(s)["fail"];
    if (!fail.contains(route)) {
        return std::nullopt;
    }
    const Json& f = fail[route];
    const int status = f.value("status", 500);
    if (f.contains("content_type")) {
        return FakeResponse::raw(status, QByteArray::fromStdString(f.value("body", std::string())),
                                 QByteArray::fromStdString(f["content_type"].get<std::string>()));
    }
    return FakeResponse::json(status, f.value("body", Json{{"message", "Failed"}}));
}

// Works in stages: the parts, the header, the match of columns to fields, then the rows. The token
// is taken only after the last row is judged, so a refused upload uses up none.
FakeResponse preview(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    if (auto failed = failure(s, "preview")) {
        return *failed;
    }
    const std::vector<Part> parts = multipartParts(r);
    const Part* typePart = partNamed(parts, "type");
    const Part* file = partNamed(parts, "file");
    const std::string type = typePart ? typePart->body.toStdString() : std::string();
    const auto known = fieldsByType().find(type);
    // A missing "type" part leaves an empty text, which is no key of the map, so it ends in the
    // same answer as an unknown type.
    if (known == fieldsByType().end() || file == nullptr) {
        return FakeResponse::json(422, Json{{"message", "Choose an import type and a file."}});
    }
    const std::vector<std::string>& fields = known->second;
    const std::set<std::string> fieldSet(fields.begin(), fields.end());
    // The view borrows the bytes held by the parts list, which must therefore outlive the parsing.
    const std::string_view text(file->body.constData(), static_cast<std::size_t>(file->body.size()));
    const char delimiter = csvDelimiterOf(text);
    const std::vector<CsvRecord> records = readCsvRecords(text, delimiter);
    // Only a file without a single record is refused here. One with just a header goes on and
    // gives a preview of no rows.
    if (records.empty()) {
        return FakeResponse::json(422, Json{{"message", "The file is empty."}});
    }
    std::vector<std::string> header;
    // Columns are trimmed before they are compared, so " name " still matches. The keys of the
    // client's mapping have to be the trimmed names, which are also the ones sent back to it.
    for (const std::string& column : records.front().fields) {
        header.push_back(trimmed(column));
    }
    Json mapping = Json::object();
    if (const Part* m = partNamed(parts, "mapping")) {
        // Parsing runs without exceptions: malformed text gives a value that is no object, and the
        // columns are then matched by their own names.
        mapping = Json::parse(m->body.toStdString(), nullptr, false);
    }
    Json columns = Json::array();
    Json headerJson = Json::array();
    Json ignored = Json::array();
    std::vector<std::optional<std::string>> fieldOfColumn;
    bool hasName = false;
    for (const std::string& column : header) {
        columns.push_back(column);
        std::optional<std::string> field;
        // An entry in the mapping outranks the column's own name. With {"price": ""} a column
        // "price" is ignored although it is a known field, and a field foreign to this type counts
        // as none.
        if (mapping.is_object() && mapping.contains(column)) {
            const std::string chosen = mapping[column].is_string() ? mapping[column].get<std::string>() : "";
            if (!chosen.empty() && fieldSet.count(chosen)) {
                field = chosen;
            }
        } else if (fieldSet.count(column)) {
            field = column;
        }
        hasName = hasName || field == std::optional<std::string>("name");
        // An entry is added for unmatched columns too, so that index c means the same column here,
        // in the header and in each row.
        fieldOfColumn.push_back(field);
        headerJson.push_back({{"column", column}, {"field", field ? Json(*field) : Json(nullptr)}});
        if (!field) {
            ignored.push_back(column);
        }
    }
    // Without a column for the name no row can be imported: the client is asked to map them.
    if (!hasName) {
        Json fieldList = Json::array();
        for (const std::string& f : fields) {
            fieldList.push_back(f);
        }
        return FakeResponse::json(422, Json{{"message", "We could not match your columns."},
                                            {"errors", {{"columns", columns}, {"fields", fieldList}}}});
    }
    const bool filePrices = std::find(fieldOfColumn.begin(), fieldOfColumn.end(),
                                      std::optional<std::string>("price")) != fieldOfColumn.end();
    Json rows = Json::array();
    int create = 0;
    int update = 0;
    int error = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const std::vector<std::string>& values = records[i].fields;
        Json data = Json::object();
        // A short row simply lacks its last fields, and cells beyond the header are dropped. When
        // two columns map to one field, the later cell that is not empty wins.
        for (std::size_t c = 0; c < header.size() && c < values.size(); ++c) {
            if (const std::string value = trimmed(values[c]); fieldOfColumn[c] && !value.empty()) {
                data[*fieldOfColumn[c]] = value;
            }
        }
        // This has to run before the row is stored below, since it turns the amounts in the data
        // into numbers.
        const Json errors = rowErrors(type, data, delimiter, filePrices);
        std::string action = "create";
        if (!errors.empty()) {
            action = "error";
            ++error;
        } else if (type == "products" && data.value("sku", std::string()).rfind("EX-", 0) == 0) {
            action = "update";
            ++update;
        } else {
            ++create;
        }
        rows.push_back({{"line", records[i].line}, {"action", action}, {"data", data}, {"errors", errors}});
    }
    Json& state = transferState(s);
    // With a count of 1 the token is "preview-1" and the next preview gets "preview-2".
    const std::string token = "preview-" + std::to_string(state["next_token"].get<int>());
    state["next_token"] = state["next_token"].get<int>() + 1;
    // The counts are stored under the names the commit answers with, so the rows in error appear
    // as "skipped" there.
    state["previews"][token] = {
        {"type", type}, {"created", create}, {"updated", update}, {"skipped", error}, {"rows", rows}};
    return FakeResponse::ok(Json{
        {"data",
         {{"token", token},
          {"type", type},
          {"file_name", file->fileName.toStdString()},
          {"summary",
           {{"create", create}, {"update", update}, {"error", error}, {"total", create + update + error}}},
          {"ignored_columns", ignored},
          {"rows", rows},
          {"header", headerJson},
          {"fields", Json(fields)}}}});
}

Json* productWithSku(FakeService& s, const std::string& sku) {
    for (Json& product : fakeCatalog(s)["products"]) {
        // An empty SKU matches nothing, otherwise a row without one would hit the first product
        // that lacks it too. The pointer found holds only until the product list grows.
        if (!sku.empty() && fakeText(product, "sku") == sku) {
            return &product;
        }
    }
    return nullptr;
}

// An amount the preview checked and kept as a number; 0 when the row had none.
double decimal(const Json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_number() ? found->get<double>() : 0.0;
}

// A committed import is the shop's: products are made (with a stock row in every branch) or, by
// their SKU, changed; customers and suppliers are made. Rows in error are skipped.
void applyImport(const FakeRequest& r, FakeService& s, const Json& preview) {
    const std::string type = fakeText(preview, "type");
    const Json& tenants = s.accounts()["tenants"];
    // New products and customers get the store of the tenant named in the request header; if that
    // tenant is unknown, their store id stays empty.
    const std::string tenant = r.header("X-Tenant-Code").toStdString();
    const std::string storeId = tenants.is_object() && tenants.contains(tenant)
                                    ? fakeText(tenants[tenant].value("store", Json::object()), "id")
                                    : std::string();
    // Rows whose action is "error" fit none of the branches below, which is how they are skipped.
    for (const Json& row : preview.value("rows", Json::array())) {
        const std::string action = fakeText(row, "action");
        const Json data = row.value("data", Json::object());
        if (type == "products" && action == "update") {
            if (Json* product = productWithSku(s, fakeText(data, "sku"))) {
                (*product)["name"] = fakeText(data, "name");
                // Only amounts present in the row overwrite the product, so a file without costs
                // leaves the old cost in place. The name needs no such test, as no row passes the
                // preview without one.
                for (const char* key : {"price", "cost"}) {
                    if (data.contains(key)) {
                        (*product)[key] = decimal(data, key);
                    }
                }
                fakeTouchRecord(s, "products", *product);
            }
        } else if (type == "products" && action == "create") {
            const std::string id = fakeShopId(s, "import-");
            Json product{
                {"id", id},
                {"store_id", storeId},
                {"name", fakeText(data, "name")},
                {"sku", fakeText(data, "sku")},
                {"primary_barcode", fakeText(data, "barcode")},
                {"base_unit_code", data.contains("unit") ? fakeText(data, "unit") : std::string("piece")},
                {"price", decimal(data, "price")},
                {"cost", decimal(data, "cost")},
                {"track_inventory", true},
                {"is_active", true},
                {"stock_on_hand", 0}};
            // The product joins the catalog before its stock rows are made and it is touched. The
            // helpers are handed the local copy, so nothing here holds a reference into the list
            // while it grows.
            fakeCatalog(s)["products"].push_back(product);
            fakeAddStockRows(s, product);
            fakeTouchRecord(s, "products", product);
        } else if (type == "customers" && action == "create") {
            Json customer{{"id", fakeShopId(s, "import-")},
                          {"store_id", storeId},
                          {"name", fakeText(data, "name")},
                          {"phone", fakeText(data, "phone")},
                          {"email", fakeText(data, "email")},
                          {"credit_limit", decimal(data, "credit_limit")},
                          {"debt_balance", 0},
                          {"is_active", true}};
            fakeCatalog(s)["customers"].push_back(customer);
            fakeTouchRecord(s, "customers", customer);
        } else if (type == "suppliers" && action == "create") {
            // Suppliers are kept with the operations, not in the catalog, and carry no store id.
            fakeOperations(s)["suppliers"].push_back(Json{{"id", fakeShopId(s, "import-")},
                                                          {"name", fakeText(data, "name")},
                                                          {"supplier_code", fakeText(data, "supplier_code")},
                                                          {"phone", fakeText(data, "phone")},
                                                          {"email", fakeText(data, "email")},
                                                          {"is_active", true}});
        }
    }
}

FakeResponse commit(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    // This comes before the token is looked up, so a commit made to fail leaves its preview in
    // place and can be tried again with the same token.
    if (auto failed = failure(s, "commit")) {
        return *failed;
    }
    Json& previews = transferState(s)["previews"];
    const std::string token = r.params.value("token").toStdString();
    if (!previews.contains(token)) {
        return FakeResponse::json(404, Json{{"message", "This preview has expired. Upload the file again."}});
    }
    // The preview is copied because erasing it destroys the stored value. Erasing makes the token
    // good for one commit: a second one gets the 404 above and cannot make the products twice.
    const Json done = previews[token];
    previews.erase(token);
    applyImport(r, s, done);
    return FakeResponse::ok(
        Json{{"data",
              {{"created", done["created"]}, {"updated", done["updated"]}, {"skipped", done["skipped"]}}}});
}

FakeResponse importTemplate(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    if (auto failed = failure(s, "template")) {
        return *failed;
    }
    const auto known = fieldsByType().find(r.params.value("type").toStdString());
    if (known == fieldsByType().end()) {
        return FakeResponse::json(404, Json{{"message", "Unknown import type."}});
    }
    QByteArray csv;
    for (const std::string& field : known->second) {
        // The comma goes before each field but the first. For products the line is
        // "name,sku,barcode,price,cost,category,unit", which the preview matches without any
        // mapping.
        csv += (csv.isEmpty() ? "" : ",") + QByteArray::fromStdString(field);
    }
    return FakeResponse::raw(200, csv + "\n", "text/csv");
}

FakeResponse exportAll(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    if (auto failed = failure(s, "export")) {
        return *failed;
    }
    const QByteArray archive = fakeZipArchive(fakeExportTables(s));
    // An empty archive is taken as a failure and answered with 500, so the client is not handed a
    // ZIP of no bytes.
    if (archive.isEmpty()) {
        return FakeResponse::json(500, Json{{"message", "The export could not be made."}});
    }
    return FakeResponse::raw(200, archive, "application/zip")
        .withHeader("Content-Disposition", "attachment; filename=\"export.zip\"");
}

// The placeholders ":token" and ":type" are the keys the handlers read from the request's
// parameters, so both sides have to change together.
const FakeRouteModule dataTransferRoutes{"data_transfer", [](FakeService& s) {
                                             s.route("POST", "/data-transfer/imports/preview", preview);
                                             s.route("POST", "/data-transfer/imports/:token/commit", commit);
                                             s.route("GET", "/data-transfer/imports/:type/template",
                                                     importTemplate);
                                             s.route("GET", "/data-transfer/export", exportAll);
                                         }};

}  // namespace
}  // namespace nelvo::test
