#pragma once

#include "core/json/json.h"
#include "core/json/json_local_read.h"
#include "core/json/local_json_reader.h"
#include "core/json/model_fields.h"
#include "database/schema/money_column.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The catalogue tables' column forms that more than one of the catalogue store's readers and
// writers use.
namespace nelvo::catalogue_columns {

enum class Shape { Object, Array };

// A stored JSON column: text that is not JSON, or JSON of another shape, fails the read.
inline Json decodeColumn(const std::string& text, Shape shape, std::string_view column) {
    return shape == Shape::Object ? json_local::storedObject(text, column)
                                  : json_local::storedArray(text, column);
}

// A stored JSON column read as the product's field `key` by `read` (given the reader and the key),
// failing as a whole product read would.
template <class Read>
auto storedField(std::string_view text, Shape shape, std::string_view column, const char* key, Read read) {
    Json decoded = Json::object();
    decoded[key] = decodeColumn(std::string(text), shape, column);
    return read(LocalJsonReader(decoded, "PosProduct"), key);
}

// A stored list column read as the product's field `key`.
template <class T>
std::vector<T> storedRecordList(std::string_view text, std::string_view column, const char* key) {
    return storedField(text, Shape::Array, column, key,
                       [](const LocalJsonReader& r, const char* field) { return r.recordList<T>(field); });
}

// A JSON column holds the field as the product's local form writes it; each field is written by
// itself, so a row never builds the whole form only to cut it into columns.
template <class Field>
std::string storedJsonText(const Field& field, const char* fallback) {
    const Json value = model_fields::localValue(field);
    return value.is_null() ? std::string(fallback) : value.dump();
}

// The price column holds no negative amount the till could sell at: a product whose price the
// service sent unreadable or below zero is stored with this, and any negative price reads back as
// unreadable (rows stored before carried such prices as they came).
inline constexpr double kUnreadablePriceColumn = -1.0;

struct StoredPrice {
    std::int64_t minor = 0;
    bool unreadable = false;
};

inline StoredPrice storedPrice(double price) {
    return price < 0 ? StoredPrice{0, true} : StoredPrice{db::moneyMinorFromColumn(price), false};
}

inline void putStoredPrice(Json& json, double price) {
    const StoredPrice stored = storedPrice(price);
    json["priceMinor"] = stored.minor;
    if (stored.unreadable) {
        json["priceUnreadable"] = true;
    }
}

}  // namespace nelvo::catalogue_columns
