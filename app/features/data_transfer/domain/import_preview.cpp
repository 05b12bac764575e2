/*
 * Decodes the service's answers to an import preview and to its commit into plain structs. Each
 * fromApi reads through member(), which gives a null value for a missing key, so a partial answer
 * yields empty texts, zero counts and empty lists. ImportPreview::fromApi builds its nested rows
 * and columns through objects().
 */
#include "features/data_transfer/domain/import_preview.h"

#include "core/json/json_api_read.h"

namespace nelvo::data_transfer {
namespace {

// Returns a reference either into `object` or to one shared null, so `object` must outlive the
// result. A value that is not an object also gives the null, which lets lookups be chained without
// checks.
const Json& member(const Json& object, const char* key) {
    static const Json absent;
    if (!object.is_object()) {
        return absent;
    }
    const auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

// The text forms of a list's items; anything but a list is an empty list.
std::vector<std::string> texts(const Json& value) {
    return json_api::textList(value);
}

// The result can be shorter than the list: [{}, 3, {}] gives two items, and their order is kept.
template <class T>
std::vector<T> objects(const Json& value) {
    std::vector<T> out;
    if (!value.is_array()) {
        return out;
    }
    for (const Json& item : value) {
        if (item.is_object()) {
            out.push_back(T::fromApi(item));
        }
    }
    return out;
}

}  // namespace

// Booleans, lists and objects have no text form that reads as a whole number, so they are 0 too.
std::int64_t countValue(const Json& value) {
    return json_api::integerOrZero(value);
}

ImportColumn ImportColumn::fromApi(const Json& json) {
    ImportColumn column;
    const Json& name = member(json, "column");
    column.column = name.is_null() ? std::string() : json_api::textForm(name);
    const Json& field = member(json, "field");
    // Absent and null both leave the field as none, which means the column is not imported.
    if (!field.is_null()) {
        column.field = json_api::textForm(field);
    }
    return column;
}

ImportPreviewRow ImportPreviewRow::fromApi(const Json& json) {
    ImportPreviewRow row;
    row.line = countValue(member(json, "line"));
    const Json& action = member(json, "action");
    row.action = action.is_null() ? std::string() : json_api::textForm(action);
    row.data = json_api::objectOrEmpty(member(json, "data"));
    row.errors = texts(member(json, "errors"));
    return row;
}

ImportPreview ImportPreview::fromApi(const Json& json) {
    ImportPreview preview;
    const Json& token = member(json, "token");
    preview.token = token.is_null() ? std::string() : json_api::textForm(token);
    const Json& fileName = member(json, "file_name");
    preview.fileName = fileName.is_null() ? std::string() : json_api::textForm(fileName);
    // Counts sit one level down: {"summary":{"create":"3"}} gives a createCount of 3 and leaves
    // the other two at 0.
    const Json& summary = json_api::objectOrEmpty(member(json, "summary"));
    preview.createCount = countValue(member(summary, "create"));
    preview.updateCount = countValue(member(summary, "update"));
    preview.errorCount = countValue(member(summary, "error"));
    preview.ignoredColumns = texts(member(json, "ignored_columns"));
    preview.rows = objects<ImportPreviewRow>(member(json, "rows"));
    // The columns arrive under "header", not under a key named after the struct's member.
    preview.columns = objects<ImportColumn>(member(json, "header"));
    preview.fields = texts(member(json, "fields"));
    return preview;
}

ImportResult ImportResult::fromApi(const Json& json) {
    return ImportResult{.created = countValue(member(json, "created")),
                        .updated = countValue(member(json, "updated")),
                        .skipped = countValue(member(json, "skipped"))};
}

// Null counts as absent, so {"name":null,"sku":"A-1"} is labelled "A-1". An empty text is present
// and ends the search.
std::optional<std::string> previewRowLabel(const ImportPreviewRow& row) {
    for (const char* key : {"name", "sku", "supplier_code", "email"}) {
        const Json& value = member(row.data, key);
        if (!value.is_null()) {
            return json_api::textForm(value);
        }
    }
    return std::nullopt;
}

}  // namespace nelvo::data_transfer
