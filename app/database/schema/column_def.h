#pragma once

#include "core/time/date_time.h"
#include "database/schema/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace nelvo::db {

// The field type behind a row field (T or std::optional<T>) or a companion field (Value<T>).
template <class M>
struct FieldType {
    using type = M;
    static constexpr bool nullable = false;
};
template <class T>
struct FieldType<std::optional<T>> {
    using type = T;
    static constexpr bool nullable = true;
};
template <class T>
struct FieldType<Value<T>> {
    using type = T;
    static constexpr bool nullable = false;  // a companion does not know; the row's schema does
};

// A constant default of a column, kept as a compile-time literal.
struct ColumnDefault {
    enum class Kind : std::uint8_t { none, text, integer, real, boolean };
    Kind kind = Kind::none;
    std::string_view text{};
    std::int64_t integer = 0;
    double real = 0;
    bool boolean = false;
};

// One column of a table declaration: its SQL name, the field that holds it and its constant default.
template <class S, class M>
struct ColumnDef {
    using Struct = S;
    using Member = M;
    using Type = typename FieldType<M>::type;

    std::string_view sqlName;
    M S::*member;
    ColumnDefault defaultValue;
};

template <class T>
inline constexpr bool kIsColumnType =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
    std::is_same_v<T, bool> || std::is_same_v<T, DateTime>;

// A column without default. The value kind and nullability follow from the field's type:
// std::string text, std::int64_t integer, double real, bool boolean, DateTime date-time, and
// std::optional of one of them for a nullable column.
template <class S, class M>
constexpr ColumnDef<S, M> column(std::string_view sqlName, M S::*member) {
    using T = typename FieldType<M>::type;
    static_assert(kIsColumnType<T>, "unsupported column type");
    static_assert(!std::is_same_v<T, bool>, "a boolean column needs a default");
    return {sqlName, member, {}};
}

// A column with a constant default: a text literal for text, an integer for integer, a floating
// literal for real (0.0), true or false for boolean. Date-time columns have no default.
template <class S, class M, class D>
constexpr ColumnDef<S, M> column(std::string_view sqlName, M S::*member, D defaultValue) {
    using T = typename FieldType<M>::type;
    static_assert(kIsColumnType<T>, "unsupported column type");
    static_assert(!(std::is_same_v<T, bool> && FieldType<M>::nullable), "boolean columns are NOT NULL");
    ColumnDefault def;
    if constexpr (std::is_same_v<T, std::string>) {
        static_assert(std::is_convertible_v<D, std::string_view>, "a text column takes a text default");
        def.kind = ColumnDefault::Kind::text;
        def.text = defaultValue;
    } else if constexpr (std::is_same_v<T, bool>) {
        static_assert(std::is_same_v<D, bool>, "a boolean column takes true or false");
        def.kind = ColumnDefault::Kind::boolean;
        def.boolean = defaultValue;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        static_assert(std::is_integral_v<D> && !std::is_same_v<D, bool>,
                      "an integer column takes an integer");
        def.kind = ColumnDefault::Kind::integer;
        def.integer = defaultValue;
    } else if constexpr (std::is_same_v<T, double>) {
        static_assert(std::is_floating_point_v<D>, "a real column takes a floating literal such as 0.0");
        def.kind = ColumnDefault::Kind::real;
        def.real = defaultValue;
    } else {
        static_assert(!std::is_same_v<T, DateTime>, "date-time columns have no default");
    }
    return {sqlName, member, def};
}

}  // namespace nelvo::db
