#include "fake_auth_session.h"
#include "fake_service.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

const std::map<std::string, std::vector<std::string>>& fieldsByType() {
    static const std::map<std::string, std::vector<std::string>> fields{
        {"products", {"name", "sku", "barcode", "price", "cost", "category", "unit"}},
        {"customers", {"name", "phone", "email", "address", "credit_limit"}},
        {"suppliers", {"name", "supplier_code", "phone", "email", "contact_person"}},
    };
    return fields;
}

struct Part {
    QByteArray name;
    QByteArray fileName;
    QByteArray body;
};

// The parts of a multipart/form-data body, by their Content-Disposition names.
std::vector<Part> multipartParts(const FakeRequest& r) {
    std::vector<Part> parts;
    const QByteArray type = r.header("content-type");
    const int at = type.indexOf("boundary=");
    if (at < 0) {
        return parts;
    }
    const QByteArray boundary = "--" + type.mid(at + 9);
    int from = r.body.indexOf(boundary);
    while (from >= 0) {
        const int start = from + boundary.size();
        if (r.body.mid(start, 2) == "--") {
            break;
        }
        const int next = r.body.indexOf(boundary, start);
        if (next < 0) {
            break;
        }
        const QByteArray chunk = r.body.mid(start + 2, next - start - 4);  // CRLF after, CRLF before
        const int split = chunk.indexOf("\r\n\r\n");
        const QByteArray head = chunk.left(split);
        Part part;
        part.body = chunk.mid(split + 4);
        const int nameAt = head.indexOf("name=\"");
        if (nameAt >= 0) {
            part.name = head.mid(nameAt + 6, head.indexOf('"', nameAt + 6) - nameAt - 6);
        }
        const int fileAt = head.indexOf("filename=\"");
        if (fileAt >= 0) {
            part.fileName = head.mid(fileAt + 10, head.indexOf('"', fileAt + 10) - fileAt - 10);
        }
        parts.push_back(part);
        from = next;
    }
    return parts;
}

const Part* partNamed(const std::vector<Part>& parts, const char* name) {
    for (const Part& p : parts) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

std::vector<std::string> cells(const QByteArray& line) {
    std::vector<std::string> out;
    for (const QByteArray& cell : line.trimmed().split(',')) {
        out.push_back(cell.trimmed().toStdString());
    }
    return out;
}

Json& transferState(FakeService& s) {
    Json& state = s.state()["data_transfer"];
    if (!state.is_object()) {
        state = Json{{"previews", Json::object()}, {"next_token", 1}, {"fail", Json::object()}};
    }
    return state;
}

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
    if (known == fieldsByType().end() || file == nullptr) {
        return FakeResponse::json(422, Json{{"message", "Choose an import type and a file."}});
    }
    const std::vector<std::string>& fields = known->second;
    const std::set<std::string> fieldSet(fields.begin(), fields.end());
    QList<QByteArray> lines = file->body.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    if (lines.isEmpty()) {
        return FakeResponse::json(422, Json{{"message", "The file is empty."}});
    }
    const std::vector<std::string> header = cells(lines.first());
    Json mapping = Json::object();
    if (const Part* m = partNamed(parts, "mapping")) {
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
        if (mapping.is_object() && mapping.contains(column)) {
            const std::string chosen = mapping[column].get<std::string>();
            if (!chosen.empty() && fieldSet.count(chosen)) {
                field = chosen;
            }
        } else if (fieldSet.count(column)) {
            field = column;
        }
        hasName = hasName || field == std::optional<std::string>("name");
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
    Json rows = Json::array();
    int create = 0;
    int update = 0;
    int error = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> values = cells(lines.at(i));
        Json data = Json::object();
        for (std::size_t c = 0; c < header.size() && c < values.size(); ++c) {
            if (fieldOfColumn[c] && !values[c].empty()) {
                data[*fieldOfColumn[c]] = values[c];
            }
        }
        Json errors = Json::array();
        std::string action = "create";
        if (!data.contains("name")) {
            errors.push_back("The name is required.");
            action = "error";
            ++error;
        } else if (type == "products" && data.value("sku", std::string()).rfind("EX-", 0) == 0) {
            action = "update";
            ++update;
        } else {
            ++create;
        }
        rows.push_back({{"line", i + 1}, {"action", action}, {"data", data}, {"errors", errors}});
    }
    Json& state = transferState(s);
    const std::string token = "preview-" + std::to_string(state["next_token"].get<int>());
    state["next_token"] = state["next_token"].get<int>() + 1;
    state["previews"][token] = {{"type", type}, {"created", create}, {"updated", update}, {"skipped", error}};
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

FakeResponse commit(const FakeRequest& r, FakeService& s) {
    if (auto refused = fakeTenantCallRefusal(r)) {
        return *refused;
    }
    if (auto failed = failure(s, "commit")) {
        return *failed;
    }
    Json& previews = transferState(s)["previews"];
    const std::string token = r.params.value("token").toStdString();
    if (!previews.contains(token)) {
        return FakeResponse::json(404, Json{{"message", "This preview has expired. Upload the file again."}});
    }
    const Json done = previews[token];
    previews.erase(token);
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
    return FakeResponse::raw(200, QByteArray("PK\x03\x04nelvo-export", 16), "application/zip");
}

const FakeRouteModule dataTransferRoutes{"data_transfer", [](FakeService& s) {
                                             s.route("POST", "/data-transfer/imports/preview", preview);
                                             s.route("POST", "/data-transfer/imports/:token/commit", commit);
                                             s.route("GET", "/data-transfer/imports/:type/template",
                                                     importTemplate);
                                             s.route("GET", "/data-transfer/export", exportAll);
                                         }};

}  // namespace
}  // namespace nelvo::test
