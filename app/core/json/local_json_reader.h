#pragma once

#include "core/json/json.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_field_cursor.h"
#include "core/json/json_object.h"
#include "core/text/text_map.h"
#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// Reads the fields of a stored record (camelCase, written by the model's own toJson) in one pass by
// the stored records' rules (json_local): a missing required field, a value of the wrong kind or a
// date that does not parse throws JsonDecodeError naming the record and the member ("Cannot read
// PosProduct: units[1].precision: must be a number, found text"). A missing key and a null both
// take the field's default. Unknown keys are ignored. The int readers hold a whole number inside
// the range of an int.
class LocalJsonReader {
public:
    // Throws unless `record` is a JSON object.
    LocalJsonReader(const Json& record, std::string_view model);

    // The value under the key, or nullptr when absent or null.
    const Json* find(std::string_view key) const;

    std::string requiredText(std::string_view key) const;
    std::optional<std::string> optionalText(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback) const;
    // Any number, truncated toward zero.
    int wholeNumber(std::string_view key, int fallback) const;
    std::optional<int> optionalWholeNumber(std::string_view key) const;
    std::int64_t wholeNumber64(std::string_view key, std::int64_t fallback) const;
    std::optional<std::int64_t> optionalWholeNumber64(std::string_view key) const;
    double real(std::string_view key, double fallback) const;
    std::optional<double> optionalReal(std::string_view key) const;
    bool flag(std::string_view key, bool fallback) const;
    std::optional<DateTime> optionalDateTime(std::string_view key) const;
    DateTime requiredDateTime(std::string_view key) const;
    // A map whose values are all texts.
    TextMap textMap(std::string_view key) const;
    JsonObject valueMap(std::string_view key) const;
    std::optional<JsonObject> optionalValueMap(std::string_view key) const;
    std::vector<std::string> textList(std::string_view key) const;

    // Each element must be an object, read with T::fromJson.
    template <typename T>
    std::vector<T> recordList(std::string_view key) const {
        std::vector<T> records;
        const Json* list = find(key);
        if (list == nullptr) {
            return records;
        }
        listOf(key, *list);
        records.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string segment = std::string(key) + "[" + std::to_string(i) + "]";
            const Json& element = recordObject(segment, (*list)[i]);
            try {
                records.push_back(T::fromJson(element));
            } catch (const JsonDecodeError& error) {
                throw error.nestedIn(model_, segment);
            }
        }
        return records;
    }

    template <typename T>
    std::optional<T> nestedRecord(std::string_view key) const {
        const Json* value = find(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        return readRecord<T>(key, *value);
    }

    template <typename T>
    T requiredRecord(std::string_view key) const {
        const Json* value = find(key);
        if (value == nullptr) {
            throw JsonDecodeError(std::string(model_), std::string(key), "is missing");
        }
        return readRecord<T>(key, *value);
    }

private:
    // The error of a value read by json_local, naming this record.
    [[noreturn]] void named(const JsonDecodeError& error) const;
    const Json& required(std::string_view key) const;
    const Json& recordObject(std::string_view path, const Json& value) const;
    const Json& listOf(std::string_view path, const Json& value) const;

    template <typename Read>
    auto read(const Json& value, std::string_view key, Read&& rule) const -> decltype(rule(value, key)) {
        try {
            return rule(value, key);
        } catch (const JsonDecodeError& error) {
            named(error);
        }
    }

    template <typename T>
    T readRecord(std::string_view key, const Json& value) const {
        const Json& record = recordObject(key, value);
        try {
            return T::fromJson(record);
        } catch (const JsonDecodeError& error) {
            throw error.nestedIn(model_, key);
        }
    }

    JsonFieldCursor fields_;
    std::string_view model_;
};

}  // namespace nelvo
