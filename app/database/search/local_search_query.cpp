/*
 * Searches local tables for text typed by the user, using SQL assembled from constant descriptions
 * of each table. A LocalSearchTable supplies both the index and the query, so the two share one
 * search expression. searchLocalTable binds the store, text and limit, then copies the shown
 * columns out of each row.
 */
#include "database/search/local_search_query.h"

#include "database/core/sql_connection.h"

#include <string>

namespace nelvo {

// store_id leads so that one store's entries lie together, sorted by search text. IF NOT EXISTS
// goes by name alone: after a change to the expression or columns, a database that already has the
// index keeps the old one.
std::string LocalSearchTable::indexStatement() const {
    std::string sql = "CREATE INDEX IF NOT EXISTS ";
    sql.append(index).append(" ON ").append(table).append(" (store_id, ").append(searchText);
    for (std::string_view column : columns) {
        sql.append(", ").append(column);
    }
    sql.append(")");
    return sql;
}

std::string LocalSearchTable::searchStatement() const {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql.append(i == 0 ? "" : ", ").append(columns[i]);
    }
    // SQLite uses an expression index only when the query repeats the indexed expression, so both
    // statements must take searchText unchanged. instr gives a position from 1, or 0 when the text
    // is absent, and unlike LIKE it treats % and _ as ordinary characters.
    sql.append(" FROM ").append(table).append(" WHERE store_id = ?1 AND instr(").append(searchText);
    sql.append(", ?2) > 0 ORDER BY ").append(searchText).append(" LIMIT ?3");
    return sql;
}

std::vector<LocalSearchRow> searchLocalTable(SqlConnection& connection, const LocalSearchTable& table,
                                             std::string_view storeId, const QString& query, int limit) {
    SqlStatement statement = connection.prepare(table.searchStatement());
    // SQLite lower-cases ASCII letters only; the index holds that form, so the query takes it too.
    const QByteArray needle = query.toUtf8().toLower();
    // The order follows ?1, ?2 and ?3 of searchStatement. SQLite reads a negative limit as no
    // limit.
    statement.bindAll(storeId, std::string_view(needle.constData(), std::size_t(needle.size())),
                      std::int64_t(limit));
    std::vector<LocalSearchRow> rows;
    while (statement.step()) {
        LocalSearchRow row;
        row.reserve(table.columns.size());
        // The select list is written from the same `columns`, so position i here is columns[i].
        // NULL stays an empty optional, distinct from an empty text.
        for (int i = 0; i < int(table.columns.size()); ++i) {
            const auto value = statement.get<std::optional<std::string>>(i);
            row.push_back(value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Joining with NULL gives NULL, which would keep a product without a sku from ever matching;
// coalesce prevents that. Name "Green Tea" with sku "GT-1" is searched as "green tea gt-1", so
// "tea gt" finds it.
const LocalSearchTable& localProductSearchTable() {
    static const LocalSearchTable table{"pos_product_entries",
                                        "idx_pos_products_search_text",
                                        "lower(name || ' ' || coalesce(sku, ''))",
                                        {"name", "sku"}};
    return table;
}

const LocalSearchTable& localCustomerSearchTable() {
    static const LocalSearchTable table{"pos_customer_entries",
                                        "idx_pos_customers_search_text",
                                        "lower(name || ' ' || coalesce(phone, ''))",
                                        {"name", "phone"}};
    return table;
}

const LocalSearchTable& localSaleSearchTable() {
    // The two adjacent literals join into one, and the break falls inside the quoted space: the
    // SQL reads ' ' there, as between the other parts.
    static const LocalSearchTable table{"pos_sale_entries",
                                        "idx_pos_sales_search_text",
                                        "lower(coalesce(invoice_number, '') || ' ' || local_sale_number || ' "
                                        "' || coalesce(customer_name, ''))",
                                        {"invoice_number", "local_sale_number", "customer_name"}};
    return table;
}

// A document with no number, of type "invoice" and status "draft", is searched as " invoice
// draft".
const LocalSearchTable& localDocumentSearchTable() {
    static const LocalSearchTable table{
        "documents_local_entries",
        "idx_documents_local_global_search",
        "lower(coalesce(document_number_local, '') || ' ' || document_type || ' ' "
        "|| status)",
        {"document_number_local", "status"}};
    return table;
}

}  // namespace nelvo
