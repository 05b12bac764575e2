#include "core/json/local_json_reader.h"

#include "core/json/service_json_reader.h"
#include "core/json/whole_number.h"

namespace nelvo {

namespace {

const Json& requireObject(const Json& record, std::string_view model) {
    if (!record.is_object()) {
        throw JsonDecodeError(std::string(model), "", "expected a map, got " + describeJsonValue(record));
    }
    return record;
}

}  // namespace

LocalJsonReader::LocalJsonReader(const Json& record, std::string_view model)
    : fields_(requireObject(record, model)), model_(model) {}

const Json* LocalJsonReader::find(std::string_view key) const {
    const Json* found = fields_.find(key);
    return found == nullptr || found->is_null() ? nullptr : found;
}

void LocalJsonReader::fail(std::string_view key, std::string_view expectation, const Json& value) const {
    throw JsonDecodeError(std::string(model_), std::string(key),
                          std::string(expectation) + ", got " + describeJsonValue(value));
}

std::string LocalJsonReader::requiredText(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        throw JsonDecodeError(std::string(model_), std::string(key), "is missing");
    }
    if (!value->is_string()) {
        fail(key, "expected a text", *value);
    }
    return value->get<std::string>();
}

std::optional<std::string> LocalJsonReader::optionalText(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        fail(key, "expected a text", *value);
    }
    return value->get<std::string>();
}

std::string LocalJsonReader::text(std::string_view key, std::string_view fallback) const {
    return optionalText(key).value_or(std::string(fallback));
}

int LocalJsonReader::wholeNumber(std::string_view key, int fallback) const {
    return optionalWholeNumber(key).value_or(fallback);
}

std::optional<int> LocalJsonReader::optionalWholeNumber(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        fail(key, "expected a number", *value);
    }
    return wholeNumberToInt(*value);
}

std::int64_t LocalJsonReader::wholeNumber64(std::string_view key, std::int64_t fallback) const {
    return optionalWholeNumber64(key).value_or(fallback);
}

std::optional<std::int64_t> LocalJsonReader::optionalWholeNumber64(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        fail(key, "expected a number", *value);
    }
    return wholeNumberToInt64(*value);
}

double LocalJsonReader::real(std::string_view key, double fallback) const {
    return optionalReal(key).value_or(fallback);
}

std::optional<double> LocalJsonReader::optionalReal(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        fail(key, "expected a number", *value);
    }
    return value->get<double>();
}

bool LocalJsonReader::flag(std::string_view key, bool fallback) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        fail(key, "expected true or false", *value);
    }
    return value->get<bool>();
}

std::optional<DateTime> LocalJsonReader::optionalDateTime(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        fail(key, "expected an ISO-8601 date-time text", *value);
    }
    std::optional<DateTime> parsed = DateTime::tryParse(value->get_ref<const std::string&>());
    if (!parsed) {
        fail(key, "expected an ISO-8601 date-time text", *value);
    }
    return parsed;
}

DateTime LocalJsonReader::requiredDateTime(std::string_view key) const {
    std::optional<DateTime> value = optionalDateTime(key);
    if (!value) {
        throw JsonDecodeError(std::string(model_), std::string(key), "is missing");
    }
    return *value;
}

TextMap LocalJsonReader::textMap(std::string_view key) const {
    TextMap map;
    const Json* value = find(key);
    if (value == nullptr) {
        return map;
    }
    if (!value->is_object()) {
        fail(key, "expected a map of texts", *value);
    }
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (!it->is_string()) {
            fail(std::string(key) + "." + it.key(), "expected a text", *it);
        }
        map.set(it.key(), it->get<std::string>());
    }
    return map;
}

JsonObject LocalJsonReader::valueMap(std::string_view key) const {
    return optionalValueMap(key).value_or(JsonObject());
}

std::optional<JsonObject> LocalJsonReader::optionalValueMap(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        fail(key, "expected a map", *value);
    }
    return JsonObject(*value);
}

std::vector<std::string> LocalJsonReader::textList(std::string_view key) const {
    std::vector<std::string> texts;
    const Json* value = find(key);
    if (value == nullptr) {
        return texts;
    }
    if (!value->is_array()) {
        fail(key, "expected a list of texts", *value);
    }
    texts.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& element = (*value)[i];
        if (!element.is_string()) {
            fail(std::string(key) + "[" + std::to_string(i) + "]", "expected a text", element);
        }
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

}  // namespace nelvo
