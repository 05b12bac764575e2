#pragma once

#include "core/json/json.h"
#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/time/date_time.h"
#include "core/json/json_field_cursor.h"
#include "core/json/json_object.h"
#include "core/text/text_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The json_api readers (core/json/json_api_read.h) over the fields of one service record
// (snake_case) of the sale and catalogue models, which name the record in their errors: a missing
// key, a null or a malformed value gives the field's default. The one failure is a whole-number
// field holding anything but a number, which throws JsonDecodeError for the whole record.
class ServiceJsonReader {
public:
    // A record that is not an object reads as an empty one.
    ServiceJsonReader(const Json& record, std::string_view model);

    const Json& record() const { return record_; }
    // The value under the key; null when absent.
    const Json& value(std::string_view key) const;
    // True when the key is present, even with a null value.
    bool has(std::string_view key) const;

    // None stays none, anything else becomes its text form (untrimmed).
    std::optional<std::string> optionalText(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    // False only for the JSON value false.
    bool flagOn(std::string_view key) const;
    // True only for the JSON value true.
    bool flagOff(std::string_view key) const;
    // A number truncated toward zero; a value of another kind throws.
    int wholeNumber(std::string_view key, int fallback) const;
    std::optional<int> optionalWholeNumber(std::string_view key) const;
    std::int64_t wholeNumber64(std::string_view key, std::int64_t fallback) const;
    double real(std::string_view key) const;
    std::optional<double> optionalReal(std::string_view key) const;
    // Major units to minor units; unreadable gives 0.
    std::int64_t money(std::string_view key) const;
    // None when absent or null, else as money (so an unreadable value gives 0).
    std::optional<std::int64_t> optionalMoney(std::string_view key) const;
    // Major units where text may use a decimal comma.
    std::int64_t currencyMoney(std::string_view key) const;
    std::optional<DateTime> date(std::string_view key) const;
    TextMap stringMap(std::string_view key) const;
    std::vector<std::string> stringList(std::string_view key) const;
    JsonObject valueMap(std::string_view key) const;
    // "localized_name", falling back to the one inside "metadata".
    TextMap localizedName() const;

    // A nested record (T::fromApi); none when absent, not an object or empty.
    template <typename T>
    std::optional<T> nested(std::string_view key) const {
        const Json& map = json_api::objectOrEmpty(value(key));
        if (map.empty()) {
            return std::nullopt;
        }
        try {
            return T::fromApi(map);
        } catch (const JsonDecodeError& error) {
            throw error.nestedIn(model_, key);
        }
    }

    // The non-empty objects of a list, each through T::fromApi, in order.
    template <typename T>
    std::vector<T> recordList(std::string_view key) const {
        std::vector<T> records;
        const Json& list = value(key);
        if (!list.is_array()) {
            return records;
        }
        records.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& element = list[i];
            if (!element.is_object() || element.empty()) {
                continue;
            }
            try {
                records.push_back(T::fromApi(element));
            } catch (const JsonDecodeError& error) {
                throw error.nestedIn(model_, std::string(key) + "[" + std::to_string(i) + "]");
            }
        }
        return records;
    }

    // Every element of a list through T::fromApi, where none may be dropped: none gives no
    // records; a value that is not a list, or an element that is not an object, fails the record.
    template <typename T>
    std::vector<T> everyRecordOf(std::string_view key) const {
        std::vector<T> records;
        const Json& list = value(key);
        if (list.is_null()) {
            return records;
        }
        if (!list.is_array()) {
            throw JsonDecodeError(std::string(model_), std::string(key), "expected a list");
        }
        records.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
            if (!list[i].is_object()) {
                throw JsonDecodeError(std::string(model_), path, "expected an object");
            }
            try {
                records.push_back(T::fromApi(list[i]));
            } catch (const JsonDecodeError& error) {
                throw error.nestedIn(model_, path);
            }
        }
        return records;
    }

private:
    [[noreturn]] void failWholeNumber(std::string_view key, const Json& value) const;

    const Json& record_;
    JsonFieldCursor fields_;
    std::string_view model_;
};

// "a number", "the text \"2\"", ...: the kind of a JSON value for error messages.
std::string describeJsonValue(const Json& value);

}  // namespace nelvo
