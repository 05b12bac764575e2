#include "features/documents/data/datasources/documents_summary_reader.h"

#include "features/documents/data/datasources/sale_type_totals_sql.h"

#include "core/json/json_text.h"
#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"
#include "database/schema/column_storage.h"

#include <QString>

#include <optional>

namespace nelvo {
namespace {

// Two weeks and a day back, so a zone's offset never cuts off the oldest day of the trend.
constexpr std::int64_t kTrendWindowSeconds = 15 * 86'400;

std::optional<std::string> textColumn(SqlStatement& statement, int index) {
    if (statement.isNull(index)) {
        return std::nullopt;
    }
    return statement.columnText(index);
}

// The documents the list shows: its column filters and its search text. SQLite folds ASCII letters
// only, so a search with other letters is matched on each row's decoded document instead, as the
// list itself does.
struct DocumentWhere {
    std::string sql = "store_id = ?";
    std::vector<SqlValue> params;
    std::string needle;
    bool decodedSearch = false;

    explicit DocumentWhere(const DocumentListQuery& query)
        : needle(QString::fromStdString(std::string(trimUnicodeWhitespace(query.search)))
                     .toLower()
                     .toStdString()) {
        params.push_back(SqlValue(query.storeId));
        const auto add = [this](const char* column, const std::optional<std::string>& value) {
            if (value && !value->empty()) {
                sql += std::string(" AND ") + column + " = ?";
                params.push_back(SqlValue(*value));
            }
        };
        add("branch_id", query.branchId);
        add("document_type", query.documentType);
        add("status", query.status);
        add("customer_id", query.customerId);
        if (needle.empty()) {
            return;
        }
        if (isAsciiText(needle)) {
            sql += " AND instr(" + std::string(documentListSearchSql()) + ", ?) > 0";
            params.push_back(SqlValue(needle));
        } else {
            decodedSearch = true;
        }
    }

    bool keeps(SqlStatement& statement, int payloadColumn) const {
        if (!decodedSearch) {
            return true;
        }
        const std::optional<Json> payload = tryParseJson(statement.columnText(payloadColumn));
        if (!payload || !payload->is_object()) {
            return false;
        }
        return documentListSearchText(CommercialDocumentRecord::fromApi(*payload)).find(needle) !=
               std::string::npos;
    }

    void bind(SqlStatement& statement, int from = 1) const {
        for (const SqlValue& value : params) {
            statement.bindValue(from++, value);
        }
    }
};

constexpr char kSalePayloadType[] =
    "CASE WHEN json_valid(remote_payload_json) THEN json_extract(remote_payload_json, '$.document_type') END";

std::string saleTypeOf(SqlStatement& statement) {
    return saleDocumentType(textColumn(statement, 0), statement.columnInt64(1) != 0,
                            statement.columnInt64(2) != 0);
}

}  // namespace

DocumentsSummaryReader::DocumentsSummaryReader(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

QCoro::Task<DocumentsSummaryPart> DocumentsSummaryReader::documents(DocumentListQuery query, DateTime now) {
    const std::shared_ptr<AppDatabase> database = database_;
    auto task = database->read([query = std::move(query), now](SqlConnection& connection) {
        const DocumentWhere where(query);
        const std::string paymentStatus(documentSummaryPaymentStatusSql());
        DocumentsSummaryPart part;
        if (where.decodedSearch) {
            SqlStatement rows =
                connection.prepare(std::string("SELECT document_type, status, ") + paymentStatus +
                                   ", payload_json FROM documents_local_entries WHERE " + where.sql);
            where.bind(rows);
            while (rows.step()) {
                if (where.keeps(rows, 3)) {
                    part.counts.addDocument(rows.columnText(0), rows.columnText(1), textColumn(rows, 2), 1);
                }
            }
        } else {
            SqlStatement counts = connection.prepare(
                std::string("SELECT document_type, status, ") + paymentStatus +
                ", COUNT(*) FROM documents_local_entries WHERE " + where.sql + " GROUP BY 1, 2, 3");
            where.bind(counts);
            while (counts.step()) {
                part.counts.addDocument(counts.columnText(0), counts.columnText(1), textColumn(counts, 2),
                                        counts.columnInt64(3));
            }
        }
        // The payload only where the search is matched on it: an ASCII search is answered from
        // the summary index alone.
        SqlStatement recent = connection.prepare(std::string("SELECT document_type, ") + paymentStatus +
                                                 ", COALESCE(document_date, created_at) AS day, " +
                                                 (where.decodedSearch ? "payload_json" : "NULL") +
                                                 " FROM documents_local_entries WHERE " + where.sql +
                                                 " AND COALESCE(document_date, created_at) >= ?");
        where.bind(recent);
        recent.bindValue(int(where.params.size()) + 1,
                         SqlValue(db::dateTimeToStoredSeconds(now) - kTrendWindowSeconds));
        while (recent.step()) {
            if (!where.keeps(recent, 3)) {
                continue;
            }
            const auto cards = documentTrendCards(recent.columnText(0), textColumn(recent, 1));
            const DateTime time = db::dateTimeFromStoredSeconds(recent.columnInt64(2));
            for (std::size_t card = 0; card < cards.size(); ++card) {
                if (cards[card]) {
                    part.trendTimes[card].push_back(time);
                }
            }
        }
        return part;
    });
    co_return co_await std::move(task);
}

QCoro::Task<DocumentsSummaryPart> DocumentsSummaryReader::sales(std::string storeId, DateTime now) {
    const std::shared_ptr<AppDatabase> database = database_;
    auto task = database->read([storeId = std::move(storeId), now](SqlConnection& connection) {
        DocumentsSummaryPart part;
        const std::string columns = std::string("SELECT ") + kSalePayloadType +
                                    ", remote_invoice_id IS NOT NULL, invoice_number IS NOT NULL, "
                                    "CAST(ROUND(due_total * 100) AS INTEGER)";
        // The counters from the totals the sales table's triggers keep: a few rows, not every sale.
        SqlStatement counts = connection.prepare(
            "SELECT NULLIF(payload_type, ''), remote_invoice, invoice_number, due_open, sale_count FROM " +
            std::string(kSaleTypeTotalsTable) + " WHERE store_id = ?");
        counts.bindAll(storeId);
        while (counts.step()) {
            part.counts.addSale(saleTypeOf(counts), counts.columnInt64(3), counts.columnInt64(4));
        }
        SqlStatement recent = connection.prepare(columns +
                                                 ", sold_at FROM pos_sale_entries WHERE store_id = ? AND "
                                                 "sold_at >= ?");
        recent.bindAll(storeId, db::dateTimeToStoredSeconds(now) - kTrendWindowSeconds);
        while (recent.step()) {
            const auto cards = saleTrendCards(saleTypeOf(recent), recent.columnInt64(3));
            const DateTime time = db::dateTimeFromStoredSeconds(recent.columnInt64(4));
            for (std::size_t card = 0; card < cards.size(); ++card) {
                if (cards[card]) {
                    part.trendTimes[card].push_back(time);
                }
            }
        }
        return part;
    });
    co_return co_await std::move(task);
}

}  // namespace nelvo
