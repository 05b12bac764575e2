#pragma once

#include <string_view>

namespace nelvo::db {

// The value kinds a column may hold. Booleans and date-times are stored as INTEGER.
enum class ValueKind { text, integer, real, boolean, dateTime };

constexpr std::string_view sqlTypeOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::text:
            return "TEXT";
        case ValueKind::real:
            return "REAL";
        case ValueKind::integer:
        case ValueKind::boolean:
        case ValueKind::dateTime:
            return "INTEGER";
    }
    return "TEXT";
}

}  // namespace nelvo::db
