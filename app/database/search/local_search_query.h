#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

class SqlConnection;

// A local table the global search reads without decoding its rows: the lower-case search text is
// an expression that an index of the table holds beside the shown columns, so a keystroke walks
// one store's stretch of that index and stops at the limit. The texts are constants of the code;
// nothing typed reaches them.
struct LocalSearchTable {
    std::string_view table;
    std::string_view index;
    // SQL over the row giving its search text, already lower-cased.
    std::string_view searchText;
    // The shown columns, read back in this order.
    std::vector<std::string_view> columns;

    // CREATE INDEX IF NOT EXISTS for the table's search index.
    std::string indexStatement() const;
    // The search: ?1 the store id, ?2 the lower-case text, ?3 the limit.
    std::string searchStatement() const;
};

using LocalSearchRow = std::vector<std::optional<QString>>;

// The first `limit` rows of the store whose search text contains `query` (compared in lower case;
// an empty query matches every row), in search-text order.
std::vector<LocalSearchRow> searchLocalTable(SqlConnection& connection, const LocalSearchTable& table,
                                             std::string_view storeId, const QString& query, int limit);

// The tables of the global search that live in the local database.
const LocalSearchTable& localProductSearchTable();   // name, sku
const LocalSearchTable& localCustomerSearchTable();  // name, phone
const LocalSearchTable& localSaleSearchTable();      // invoice number, local sale number, customer name
const LocalSearchTable& localDocumentSearchTable();  // document number, status (type searched, not shown)

}  // namespace nelvo
