#pragma once

#include "core/json/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::data_transfer {

// The import types the service accepts, in the order the page offers them.
inline const std::vector<std::string>& importTypes() {
    static const std::vector<std::string> types{"products", "customers", "suppliers"};
    return types;
}

// A column of the uploaded file and the field it is imported into (none: not imported).
struct ImportColumn {
    std::string column{};
    std::optional<std::string> field{};

    static ImportColumn fromApi(const Json& json);
    bool operator==(const ImportColumn&) const = default;
};

struct ImportPreviewRow {
    std::int64_t line = 0;
    // "create", "update", anything else for a row in error.
    std::string action{};
    Json data = Json::object();
    std::vector<std::string> errors{};

    static ImportPreviewRow fromApi(const Json& json);
    bool operator==(const ImportPreviewRow&) const = default;
};

// The service's dry run of an import; it lives only between the preview and its commit.
struct ImportPreview {
    std::string token{};
    std::string fileName{};
    std::int64_t createCount = 0;
    std::int64_t updateCount = 0;
    std::int64_t errorCount = 0;
    std::vector<std::string> ignoredColumns{};
    std::vector<ImportPreviewRow> rows{};
    std::vector<ImportColumn> columns{};
    std::vector<std::string> fields{};

    // Tolerant: members of the wrong shape read as empty, list items that are not objects are
    // skipped, counts go through countValue.
    static ImportPreview fromApi(const Json& json);
    bool operator==(const ImportPreview&) const = default;
};

struct ImportResult {
    std::int64_t created = 0;
    std::int64_t updated = 0;
    std::int64_t skipped = 0;

    static ImportResult fromApi(const Json& json);
    bool operator==(const ImportResult&) const = default;
};

// A count as the service may send it: a number truncated, else its text read as a whole number
// ("3"); anything else (absent, "2.5", "x") is 0.
std::int64_t countValue(const Json& value);

// What a preview row is called after its line number: the first of its "name", "sku",
// "supplier_code" and "email" values that is present, in its text form; none when none is.
std::optional<std::string> previewRowLabel(const ImportPreviewRow& row);

}  // namespace nelvo::data_transfer
