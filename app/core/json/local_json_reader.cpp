/*
 * Checks once that a stored record is an object, then looks its fields up by key and converts each
 * value found by a json_local rule. The optional readers give nothing for an absent field, and the
 * readers with a fallback mostly build on them. An error thrown by a rule is caught in read and
 * rethrown by named with the model's name added. The model name is held as a view, so its text
 * must outlive the reader.
 */
#include "core/json/local_json_reader.h"

#include "core/json/json_local_read.h"
#include "core/json/json_local_value.h"

#include <limits>

namespace nelvo {

namespace {

// Gives back the same reference it was handed, so that the constructor can check the record in its
// initialiser list before fields_ is built from it.
const Json& requireObject(const Json& record, std::string_view model) {
    try {
        json_local::requireObject(record);
    } catch (const JsonDecodeError& error) {
        throw JsonDecodeError(std::string(model), error.path(), error.problem());
    }
    return record;
}

// Clamps instead of casting straight away, since a plain cast would lose the high bits: 3000000000
// becomes 2147483647, not a negative number.
int heldInInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

LocalJsonReader::LocalJsonReader(const Json& record, std::string_view model)
    : fields_(requireObject(record, model)), model_(model) {}

// Turns a stored null into nullptr, which is how null and absent become the same to the readers
// built on it: {"count": null} read with wholeNumber("count", 7) gives 7.
const Json* LocalJsonReader::find(std::string_view key) const {
    const Json* found = fields_.find(key);
    return found == nullptr || found->is_null() ? nullptr : found;
}

// Makes a new error from the path and problem of the old one. It never returns, which lets read
// end its catch block without a value.
void LocalJsonReader::named(const JsonDecodeError& error) const {
    throw JsonDecodeError(std::string(model_), error.path(), error.problem());
}

// A stored null is reported as missing too, because find has already turned it into nullptr.
const Json& LocalJsonReader::required(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        throw JsonDecodeError(std::string(model_), std::string(key), "is missing");
    }
    return *value;
}

std::string LocalJsonReader::requiredText(std::string_view key) const {
    return read(required(key), key, json_local::value::text);
}

std::optional<std::string> LocalJsonReader::optionalText(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return read(*value, key, json_local::value::text);
}

std::string LocalJsonReader::text(std::string_view key, std::string_view fallback) const {
    return optionalText(key).value_or(std::string(fallback));
}

int LocalJsonReader::wholeNumber(std::string_view key, int fallback) const {
    return optionalWholeNumber(key).value_or(fallback);
}

// Reads at 64 bits first and narrows afterwards, so a number too large for an int ends at the
// int's limit while an absent field stays empty.
std::optional<int> LocalJsonReader::optionalWholeNumber(std::string_view key) const {
    const std::optional<std::int64_t> value = optionalWholeNumber64(key);
    return value ? std::optional<int>(heldInInt(*value)) : std::nullopt;
}

std::int64_t LocalJsonReader::wholeNumber64(std::string_view key, std::int64_t fallback) const {
    return optionalWholeNumber64(key).value_or(fallback);
}

std::optional<std::int64_t> LocalJsonReader::optionalWholeNumber64(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return read(*value, key, json_local::value::wholeNumber);
}

double LocalJsonReader::real(std::string_view key, double fallback) const {
    return optionalReal(key).value_or(fallback);
}

std::optional<double> LocalJsonReader::optionalReal(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return read(*value, key, json_local::value::real);
}

bool LocalJsonReader::flag(std::string_view key, bool fallback) const {
    const Json* value = find(key);
    return value == nullptr ? fallback : read(*value, key, json_local::value::flag);
}

std::optional<DateTime> LocalJsonReader::optionalDateTime(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return read(*value, key, json_local::value::dateTime);
}

DateTime LocalJsonReader::requiredDateTime(std::string_view key) const {
    return read(required(key), key, json_local::value::dateTime);
}

TextMap LocalJsonReader::textMap(std::string_view key) const {
    TextMap map;
    const Json* value = find(key);
    if (value == nullptr) {
        return map;
    }
    // The rule checks the whole map before the loop starts. A type error thrown by get inside the
    // loop would not pass through read, and so would not name the record.
    for (const auto& [name, text] : read(*value, key, json_local::value::textMap).items()) {
        map.set(name, text.get<std::string>());
    }
    return map;
}

// An absent map and a stored {} look the same here; callers that must tell them apart use
// optionalValueMap.
JsonObject LocalJsonReader::valueMap(std::string_view key) const {
    return optionalValueMap(key).value_or(JsonObject());
}

std::optional<JsonObject> LocalJsonReader::optionalValueMap(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return JsonObject(read(*value, key, json_local::value::object));
}

std::vector<std::string> LocalJsonReader::textList(std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return {};
    }
    return read(*value, key, json_local::value::textList);
}

// recordList calls this only for the error it throws and ignores the result. Unlike the readers
// above, it takes a value already found and does no lookup.
const Json& LocalJsonReader::listOf(std::string_view path, const Json& value) const {
    return read(value, path, json_local::value::array);
}

// The path may be a bare key, from readRecord, or an element such as "units[1]", from recordList,
// so an error points at the exact element.
const Json& LocalJsonReader::recordObject(std::string_view path, const Json& value) const {
    return read(value, path, json_local::value::object);
}

}  // namespace nelvo
