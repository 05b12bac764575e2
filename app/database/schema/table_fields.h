#pragma once

#include "database/schema/value.h"

#include <optional>
#include <tuple>
#include <type_traits>

namespace nelvo::db {

// A table is declared once as a struct template over a field wrapper F. Instantiated with RowField
// it is the row (a NOT NULL column holds T, a nullable one std::optional<T>); with CompanionField it
// is the companion (every field a Value<T>: absent, present or present null).
template <class T>
using RowField = T;

template <class T>
struct CompanionFieldOf {
    using type = Value<T>;
};
template <class T>
struct CompanionFieldOf<std::optional<T>> {
    using type = Value<T>;
};
template <class T>
using CompanionField = typename CompanionFieldOf<T>::type;

template <class S>
struct ColumnsTemplateOf;
template <template <template <class> class> class C, template <class> class F>
struct ColumnsTemplateOf<C<F>> {
    template <template <class> class G>
    using rebind = C<G>;
};

// The row and the companion of a table, from either of them.
template <class S>
using RowOf = typename ColumnsTemplateOf<S>::template rebind<RowField>;
template <class S>
using CompanionOf = typename ColumnsTemplateOf<S>::template rebind<CompanionField>;

// A declaration lists its columns in `columns()`, or in `columnList()` when one of its fields is
// itself named `columns` (a column's field name is fixed by its SQL name).
template <class S>
concept ListsColumns = requires {
    S::columns();
}
|| requires {
    S::columnList();
};

template <class S>
constexpr auto declaredColumns() {
    if constexpr (requires { S::columnList(); }) {
        return S::columnList();
    } else {
        return S::columns();
    }
}

template <class S>
concept TableStruct = ListsColumns<S> && requires {
    S::getter;
    S::primaryKey;
};
template <class S>
concept TableRow = TableStruct<S> && std::is_same_v<S, RowOf<S>>;
template <class S>
concept TableCompanion = TableStruct<S> && std::is_same_v<S, CompanionOf<S>>;

template <TableStruct S>
inline constexpr auto kColumnsOf = declaredColumns<S>();
template <TableStruct S>
inline constexpr std::size_t kColumnCountOf = std::tuple_size_v<std::remove_cvref_t<decltype(kColumnsOf<S>)>>;

// Calls fn(index, columnDef) for every column in declaration order.
template <TableStruct S, class Fn>
constexpr void forEachColumn(Fn&& fn) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (fn(std::integral_constant<std::size_t, I>{}, std::get<I>(kColumnsOf<S>)), ...);
    }
    (std::make_index_sequence<kColumnCountOf<S>>{});
}

}  // namespace nelvo::db
