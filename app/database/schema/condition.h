#pragma once

#include "database/schema/column_storage.h"
#include "database/schema/schema_names.h"
#include "database/schema/table_fields.h"
#include "database/schema/table_forms.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace nelvo::db {

// A WHERE condition: SQL text with "?" placeholders and the values bound to them, in order. Built
// from row fields, so column names come from the table declaration and values are converted to
// their stored form (a date-time compares as its stored second, a boolean as 0 or 1).
class Condition {
public:
    Condition() = default;  // no condition: every row
    // SQL text written by the program (never from outside input) with its bound values.
    static Condition raw(std::string sql, std::vector<SqlValue> params = {}) {
        Condition c;
        c.sql_ = std::move(sql);
        c.params_ = std::move(params);
        return c;
    }

    bool isEmpty() const { return sql_.empty(); }
    const std::string& sql() const { return sql_; }
    const std::vector<SqlValue>& params() const { return params_; }

    friend Condition operator&&(Condition a, Condition b) {
        return combine(std::move(a), std::move(b), " AND ");
    }
    friend Condition operator||(Condition a, Condition b) {
        return combine(std::move(a), std::move(b), " OR ");
    }
    friend Condition operator!(Condition a) {
        if (a.isEmpty()) {
            return a;
        }
        a.sql_ = "NOT (" + a.sql_ + ")";
        return a;
    }

private:
    static Condition combine(Condition a, Condition b, const char* op) {
        if (a.isEmpty()) {
            return b;
        }
        if (b.isEmpty()) {
            return a;
        }
        Condition c;
        c.sql_ = "(" + a.sql_ + ")" + op + "(" + b.sql_ + ")";
        c.params_ = std::move(a.params_);
        c.params_.insert(c.params_.end(), std::make_move_iterator(b.params_.begin()),
                         std::make_move_iterator(b.params_.end()));
        return c;
    }

    std::string sql_;
    std::vector<SqlValue> params_;
};

// The SQL name of the column a row field holds.
template <class R, class M>
requires TableRow<R>
const std::string& columnNameOf(M R::*member) {
    const TableSchema& schema = schemaOf<R>();
    const std::string* name = nullptr;
    forEachColumn<R>([&](auto index, const auto& def) {
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(def)>::Member, M>) {
            if (def.member == member) {
                name = &schema.column(index).sqlName;
            }
        }
    });
    if (name == nullptr) {
        throw std::logic_error("field is not a column of " + schema.sqlName());
    }
    return *name;
}

namespace detail {

template <class R, class M>
std::string quotedColumn(M R::*member) {
    return quoteIdentifier(columnNameOf(member));
}

template <class R, class M, class V>
SqlValue conditionValue(const V& value) {
    using T = typename FieldType<M>::type;
    return storedFormOf(T(value), storedSecondsRoundingOf<R>());
}

template <class R, class M, class V>
Condition compare(M R::*member, const char* op, const V& value) {
    return Condition::raw(quotedColumn(member) + " " + op + " ?", {conditionValue<R, M>(value)});
}

}  // namespace detail

template <class R, class M, class V>
Condition eq(M R::*member, const V& value) {
    return detail::compare(member, "=", value);
}
template <class R, class M, class V>
Condition notEq(M R::*member, const V& value) {
    return detail::compare(member, "<>", value);
}
template <class R, class M, class V>
Condition lt(M R::*member, const V& value) {
    return detail::compare(member, "<", value);
}
template <class R, class M, class V>
Condition le(M R::*member, const V& value) {
    return detail::compare(member, "<=", value);
}
template <class R, class M, class V>
Condition gt(M R::*member, const V& value) {
    return detail::compare(member, ">", value);
}
template <class R, class M, class V>
Condition ge(M R::*member, const V& value) {
    return detail::compare(member, ">=", value);
}
template <class R, class M>
Condition isNull(M R::*member) {
    return Condition::raw(detail::quotedColumn(member) + " IS NULL");
}
template <class R, class M>
Condition isNotNull(M R::*member) {
    return Condition::raw(detail::quotedColumn(member) + " IS NOT NULL");
}
// "col" IN (?, ?, ...); an empty list matches no row.
template <class R, class M, class Range>
Condition isIn(M R::*member, const Range& values) {
    std::vector<SqlValue> params;
    std::string list;
    for (const auto& value : values) {
        list += list.empty() ? "?" : ", ?";
        params.push_back(detail::conditionValue<R, M>(value));
    }
    if (params.empty()) {
        return Condition::raw("0");
    }
    return Condition::raw(detail::quotedColumn(member) + " IN (" + list + ")", std::move(params));
}

// One term of an ORDER BY.
struct OrderTerm {
    std::string column;  // SQL name
    bool descending = false;
};
template <class R, class M>
OrderTerm asc(M R::*member) {
    return {columnNameOf(member), false};
}
template <class R, class M>
OrderTerm desc(M R::*member) {
    return {columnNameOf(member), true};
}

}  // namespace nelvo::db
