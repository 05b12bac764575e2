#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// Print profiles have a place in every new file but no writer or reader yet; the kinds and the
// layout of options_json are still open.
template <template <class> class F>
struct PrintProfileColumns {
    static constexpr std::string_view getter = "printProfileEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> name{};
    F<std::string> type{};
    F<std::string> localeCode{};
    F<std::string> optionsJson{};

    static constexpr auto columns() {
        using S = PrintProfileColumns;
        return std::tuple{
            column("id", &S::id),
            column("name", &S::name),
            column("type", &S::type),
            column("locale_code", &S::localeCode, "en"),
            column("options_json", &S::optionsJson, "{}"),
        };
    }
    bool operator==(const PrintProfileColumns&) const = default;
};

using PrintProfileEntry = PrintProfileColumns<RowField>;
using PrintProfileEntriesTable = Table<PrintProfileEntry>;
extern template class Table<PrintProfileEntry>;

}  // namespace nelvo::db
