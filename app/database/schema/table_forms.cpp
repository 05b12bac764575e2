/*
 * Turns single non-null field values into text, JSON and hashes, one overload per value type. The
 * row and companion templates unwrap optionals first and handle missing values themselves. Nothing
 * here keeps state between calls.
 */
#include "database/schema/table_forms.h"

#include "core/json/json_text.h"

#include <cstdio>

namespace nelvo::db::detail {

std::string dateTimeText(const DateTime& value) {
    // Shown in local time, so one instant can read differently across time zones; anything below a
    // millisecond is left out.
    const DateTime local = value.toLocal();
    char text[48];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.year(), local.month(),
                  local.day(), local.hour(), local.minute(), local.second(), local.millisecond());
    return text;
}

std::string fieldText(const std::string& value) {
    return value;
}
std::string fieldText(std::int64_t value) {
    return std::to_string(value);
}
std::string fieldText(double value) {
    return formatDouble(value);
}
std::string fieldText(bool value) {
    return value ? "true" : "false";
}
std::string fieldText(const DateTime& value) {
    return dateTimeText(value);
}

Json fieldJson(const std::string& value) {
    return value;
}
Json fieldJson(std::int64_t value) {
    return value;
}
Json fieldJson(double value) {
    return value;
}
Json fieldJson(bool value) {
    return value;
}
Json fieldJson(const DateTime& value) {
    return value.millisecondsSinceEpoch();
}

std::size_t fieldHash(const std::string& value) {
    return std::hash<std::string>{}(value);
}
std::size_t fieldHash(std::int64_t value) {
    return std::hash<std::int64_t>{}(value);
}
std::size_t fieldHash(double value) {
    return std::hash<double>{}(value);
}
std::size_t fieldHash(bool value) {
    return value ? 0x2545f491 : 0x9e3779b9;
}
std::size_t fieldHash(const DateTime& value) {
    // The UTC flag flips the lowest bit, so one instant held as UTC and as local time hashes
    // differently.
    return std::hash<std::int64_t>{}(value.microsecondsSinceEpoch()) ^ (value.isUtc() ? 1u : 0u);
}

// Must always throw: rowFieldFromSql has no value to return on the paths that end here.
void failRead(const TableSchema& schema, std::size_t column, const std::string& reason) {
    throw TableReadException("Cannot read " + schema.sqlName() + "." + schema.column(column).sqlName + ": " +
                             reason);
}

}  // namespace nelvo::db::detail
