/*
 * Stores documents, their details and the outgoing command queue in local SQLite tables, and
 * answers list pages, counts and searches from them. Public calls hand one closure to write() or
 * to the database's read(). A list query becomes a ListFilter; an ASCII search is answered from
 * the in-memory search memo, under its mutex, when that is current. Otherwise the same filter runs
 * in SQL and a build of the memo starts once the read has ended. Commands enter through
 * queueCommand or stageChange, leave through pendingCommands, and are settled by
 * applyAcceptedCommand, markCommandRejected or updateCommandStatus.
 */
#include "features/documents/data/datasources/documents_local_data_source.h"

#include "features/documents/data/datasources/sale_type_totals_sql.h"

#include "core/async/start_guarded.h"
#include "core/json/json_text.h"
#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"
#include "database/core/table_registry.h"
#include "database/search/local_search_query.h"
#include "database/search/search_text_pool.h"
#include "database/search/sliced_store_memo.h"
#include "database/search/store_rows_among.h"
#include "features/documents/data/datasources/document_local_json.h"
#include "features/sync/sync.h"

#include <QString>
#include <QUuid>

#include <algorithm>
#include <iterator>
#include <limits>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace nelvo {

namespace {

using db::DocumentActivityLocalEntry;
using db::DocumentCommandOutboxEntry;
using db::DocumentLinesLocalEntry;
using db::DocumentRelationsLocalEntry;
using db::DocumentsLocalEntry;

// The list search's text of a head row, lower-cased by SQLite (ASCII letters only). The list index
// holds it after the list's order, so a keystroke walks the store's documents in list order from
// the index alone and reads a row only for the documents it keeps.
constexpr char kSearchText[] =
    "lower(coalesce(\"document_number_local\", '') || ' ' || coalesce(\"title\", '') || ' ' || "
    "coalesce(\"reference_number\", '') || ' ' || coalesce(\"external_reference\", '') || ' ' || "
    "coalesce(json_extract(\"payload_json\", '$.customer.name'), ''))";

// The id breaks ties, so two rows never share a place and a page cursor names exactly one
// position. SQLite sorts NULL below other values, which puts undated documents last under DESC.
// DocumentListSearchMemo::compare and the cursor conditions in readDocumentPage spell out this
// same order and must change together with it.
constexpr char kListOrder[] = " ORDER BY document_date DESC, updated_at DESC, id DESC";

// SQLite uses an index on an expression only where a query repeats that expression, so the search
// text and payment status come from the same constants the queries are built with. Changing one of
// those texts changes the index definition too.
const TableFamilyRegistration searchIndex{[](TableRegistry& registry) {
    // The list's order and search, and the global search's over number, type and status. The list
    // index replaces one on (store id, search text), which made every keystroke sort its matches.
    registry.addIndexSet(
        {"document search index",
         {"documents_local_entries"},
         {std::string("CREATE INDEX IF NOT EXISTS idx_documents_local_list "
                      "ON documents_local_entries (store_id, document_date, updated_at, id, ") +
              kSearchText + ")",
          "DROP INDEX IF EXISTS idx_documents_local_search", localDocumentSearchTable().indexStatement(),
          // The summary grid's counts and trends of a filter or search, from the index alone: read
          // from the rows, each keystroke's count read every document's payload (its overflow pages
          // too) to reach the customer's name and payment status, seconds at 100,000 documents.
          std::string("CREATE INDEX IF NOT EXISTS idx_documents_local_summary ON documents_local_entries "
                      "(store_id, document_type, status, ") +
              std::string(documentSummaryPaymentStatusSql()) +
              ", COALESCE(document_date, created_at), branch_id, customer_id, " + kSearchText + ")"}});
    registry.addIndexSet(saleTypeTotalsIndexSet());
}};

// The id generator used when the constructor is given none: 36 characters, lower-case hexadecimal
// with hyphens.
std::string newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Throws both for text that does not parse and for valid JSON of another kind, such as an array.
// Nothing in the read closures catches it, so one unreadable row fails the whole read instead of
// being skipped. `what` only names the kind of row in the message.
Json decodeObject(const std::string& text, const char* what) {
    std::optional<Json> json = tryParseJson(text);
    if (!json || !json->is_object()) {
        throw std::runtime_error(std::string("The stored ") + what + " is not a JSON object.");
    }
    return std::move(*json);
}

// An absent filter and an empty one both mean no filter. Code that adds a condition and code that
// binds its value must both ask this, or the placeholders and values fall out of step.
bool given(const std::optional<std::string>& filter) {
    return filter && !filter->empty();
}

// The decoded counterpart of kSearchText: the same five parts in the same order, with a single
// space between neighbours even where a part is missing. A document with just the number "A1"
// gives "a1" and four spaces. Unlike SQLite's lower(), this folds letters outside ASCII as well,
// which is why a search containing such letters is matched here.
std::string searchTextOf(const CommercialDocumentRecord& record) {
    const std::string text = record.documentNumber + " " + record.title.value_or("") + " " +
                             record.referenceNumber.value_or("") + " " +
                             record.externalReference.value_or("") + " " +
                             (record.customer ? record.customer->name : std::string());
    return QString::fromStdString(text).toLower().toStdString();
}

// The list's column filters and search as SQL with bound values. An ASCII search text is found in
// SQL, which folds ASCII letters only; one with other letters is matched after decoding.
class ListFilter {
public:
    // The needle is trimmed and lower-cased once, because both ways of matching compare it with
    // text that is already lower-cased. An all-blank search therefore becomes empty and filters
    // nothing.
    explicit ListFilter(const DocumentListQuery& query)
        : needle_(QString::fromStdString(std::string(trimUnicodeWhitespace(query.search)))
                      .toLower()
                      .toStdString()) {
        // Conditions and values are appended in pairs, so the nth placeholder belongs to the nth
        // value: a branch and a status give "store_id = ? AND branch_id = ? AND status = ?" with
        // three values. The store condition does not count as a column filter, since the memo
        // holds one store's rows anyway.
        where_ = "store_id = ?";
        params_.push_back(SqlValue(query.storeId));
        // The column name is pasted into the SQL and must stay a literal from this constructor;
        // the caller's value is only bound.
        const auto filter = [this](const char* column, const std::optional<std::string>& value) {
            if (given(value)) {
                where_ += std::string(" AND ") + column + " = ?";
                params_.push_back(SqlValue(*value));
                columnFiltered_ = true;
            }
        };
        filter("branch_id", query.branchId);
        filter("document_type", query.documentType);
        filter("status", query.status);
        filter("customer_id", query.customerId);
    }

    // False for two different reasons: there is no search, or the search has letters that SQLite's
    // lower() would not fold. A caller that must tell them apart also looks at needle().
    bool searchedInSql() const { return !needle_.empty() && isAsciiText(needle_); }
    const std::string& needle() const { return needle_; }
    bool columnFiltered() const { return columnFiltered_; }

    // Tests the search alone. The column filters have been applied by SQL by the time a record
    // gets here.
    bool keeps(const CommercialDocumentRecord& record) const {
        return needle_.empty() || searchTextOf(record).find(needle_) != std::string::npos;
    }

    // Reads id, document date, update time and payload, in the list's order.
    SqlStatement prepare(SqlConnection& c, const std::string& extraWhere,
                         const std::vector<SqlValue>& extraParams, const std::string& limit) const {
        // extraWhere has to begin with " AND ", and its placeholders come after the search's, the
        // order in which bind() supplies the values. Callers read the four columns by position, so
        // the select list and those indexes change together.
        SqlStatement statement = c.prepare(
            "SELECT id, document_date, updated_at, payload_json FROM documents_local_entries WHERE " +
            where_ + searchSql() + extraWhere + kListOrder + limit);
        bind(statement, true, extraParams);
        return statement;
    }

    // Exact when there is no search or when SQL can decide it. A search with other letters adds no
    // condition here and would be counted as if it were absent, so countDocuments handles that
    // case by decoding.
    SqlStatement prepareCount(SqlConnection& c) const {
        SqlStatement statement =
            c.prepare("SELECT COUNT(*) FROM documents_local_entries WHERE " + where_ + searchSql());
        bind(statement, true, {});
        return statement;
    }

    // `columns` of the rows among `rowids` that the column filters keep (the search is not
    // applied), in no particular order.
    SqlStatement prepareKeptAmong(SqlConnection& c, std::span<const std::int64_t> rowids,
                                  const char* columns) const {
        // NOT INDEXED: with an index on the store SQLite would walk the store's every entry to test
        // the rowids instead of looking each one up.
        std::string sql = std::string("SELECT ") + columns +
                          " FROM documents_local_entries NOT INDEXED WHERE " + where_ + " AND rowid IN (" +
                          db::sqlPlaceholders(rowids.size()) + ")";
        SqlStatement statement = c.prepare(sql);
        // The rowids take the placeholders after the column filters' own: with a store and a
        // status bound, the first rowid is parameter 3.
        int index = bind(statement, false, {});
        for (const std::int64_t rowid : rowids) {
            statement.bindInt64(++index, rowid);
        }
        return statement;
    }

private:
    std::string searchSql() const {
        // instr looks for the needle literally, so "%" and "_" in a search have no special
        // meaning, as they would with LIKE.
        return searchedInSql() ? std::string(" AND instr(") + kSearchText + ", ?) > 0" : std::string();
    }

    // Gives the index of the last parameter bound.
    int bind(SqlStatement& statement, bool withSearch, const std::vector<SqlValue>& extra) const {
        // SQLite numbers parameters from 1, hence the increment before each use.
        int index = 0;
        for (const SqlValue& value : params_) {
            statement.bindValue(++index, value);
        }
        // This condition must mirror searchSql(), which adds its placeholder exactly when
        // searchedInSql() holds. prepareKeptAmong passes false because its SQL leaves the search
        // out.
        if (withSearch && searchedInSql()) {
            statement.bindText(++index, needle_);
        }
        for (const SqlValue& value : extra) {
            statement.bindValue(++index, value);
        }
        return index;
    }

    std::string needle_;
    std::string where_;
    std::vector<SqlValue> params_;
    bool columnFiltered_ = false;
};

CommercialDocumentRecord decodedPayload(const SqlStatement& statement, int column) {
    return CommercialDocumentRecord::fromApi(decodeObject(statement.columnText(column), "document"));
}

}  // namespace

// One store's list as its search walks it: each document's place in the list's order with its
// search text, read from the list index a slice at a time and then patched from the rows each later
// write changed. A keystroke finds its matches in memory and reads only the page's rows. Walking the
// index on every keystroke decrypted its pages each time (about 10 MB at 100,000 documents, more
// than the connection's page cache holds), so a text matching few documents took hundreds of
// milliseconds. Until the memo is whole, a search walks the index instead (see
// DocumentsLocalDataSource).
class DocumentListSearchMemo final : public db::SlicedStoreMemo {
public:
    static constexpr char kTable[] = "documents_local_entries";

    // One row of the memo. The spans refer to text held in texts_ and mean nothing without that
    // pool. documentDate counts only while `dated` is true.
    struct Place {
        std::int64_t rowid = 0;
        std::int64_t documentDate = 0;
        std::int64_t updatedAt = 0;
        db::SearchTextPool::Span id;
        db::SearchTextPool::Span text;
        bool dated = false;
    };

    explicit DocumentListSearchMemo(std::size_t sliceRows) : SlicedStoreMemo(kTable, sliceRows) {}

    // Whether a loop of steps towards the whole memo runs; one is enough.
    bool& building() { return building_; }

    std::size_t size() const { return places_.size(); }
    const Place& operator[](std::size_t index) const { return places_[index]; }

    // The stored text was folded by SQLite, ASCII letters only, so the answer is right just for a
    // lower-cased ASCII needle. Callers come here only after searchedInSql() has said yes.
    bool matches(std::size_t index, std::string_view needle) const {
        return texts_.view(places_[index].text).find(needle) != std::string_view::npos;
    }

    // The first place after `cursor` in the list's order.
    std::size_t firstAfter(const DocumentPageCursor& cursor) const {
        // The binary search depends on places_ being in the list's order. "<= 0" also passes over
        // the cursor's own place, so the result is strictly after it. The cursor's document may
        // have been deleted or moved since: the search then lands on the first place that sorts
        // after its old position, or on size() when none does.
        const auto found = std::partition_point(
            places_.begin(), places_.end(), [&](const Place& place) { return compare(place, cursor) <= 0; });
        return std::size_t(found - places_.begin());
    }

    // Copies the id out of the pool, so the cursor stays valid after the memo is patched or
    // cleared.
    DocumentPageCursor cursorAt(std::size_t index) const {
        const Place& place = places_[index];
        return DocumentPageCursor{
            place.dated ? std::optional<std::int64_t>(place.documentDate) : std::nullopt, place.updatedAt,
            std::string(texts_.view(place.id))};
    }

private:
    static constexpr char kColumns[] = "SELECT rowid, id, document_date, updated_at, ";

    // readPart resumes from the last place held, so the places and the part flag have to be reset
    // together: a leftover place would start the new walk in the middle. building_ is left alone,
    // because it belongs to the loop that is driving the slices.
    void startReading(SqlConnection&, const std::string&) override {
        places_.clear();
        texts_.clear();
        undatedPart_ = false;
    }

    // The dated documents come first in the list's order, then the undated ones; each part is
    // walked from the index after the last place read, so a slice seeks to where the last one ended.
    bool readSlice(SqlConnection& c, const std::string& storeId, std::size_t rows) override {
        std::size_t read = 0;
        // A part that returns fewer rows than asked for is exhausted. With slices of 100, 130
        // dated and 20 undated documents, the first call reads 100 dated; the second reads the
        // other 30, moves on, asks for 70 undated, gets 20 and reports the end.
        while (read < rows) {
            const std::size_t wanted = rows - read;
            const std::size_t got = readPart(c, storeId, wanted);
            read += got;
            // A full slice says nothing about whether more rows follow. If the last row happened
            // to fill it, the next call reads no rows and then reports the end.
            if (got == wanted) {
                break;
            }
            if (undatedPart_) {
                return true;
            }
            undatedPart_ = true;
        }
        return false;
    }

    std::size_t readPart(SqlConnection& c, const std::string& storeId, std::size_t rows) {
        // A pointer into places_, which the appends below may reallocate. Its values are bound
        // before the first row is stepped, and it must not be used after that.
        const Place* last = places_.empty() ? nullptr : &places_.back();
        // The last place can serve as a starting point only if it belongs to the part being read.
        // When the undated part has just begun, the last place is still a dated one and the part
        // starts from its top.
        const bool resume = last != nullptr && last->dated != undatedPart_;
        std::string sql =
            std::string(kColumns) + kSearchText + " FROM documents_local_entries WHERE store_id = ?";
        if (undatedPart_) {
            // The parts are read separately because a row comparison that meets a NULL date gives
            // NULL and would lose the undated rows. With the date fixed to NULL, the index already
            // yields them by update time and id.
            sql += " AND document_date IS NULL";
            sql += resume ? " AND (updated_at, id) < (?, ?)" : "";
            sql += " ORDER BY updated_at DESC, id DESC LIMIT ?";
        } else {
            sql += " AND document_date IS NOT NULL";
            // Compares left to right, matching the descending order: after (200, 50, "b") the row
            // (200, 50, "a") is read, while (200, 60, "a") was already passed.
            sql += resume ? " AND (document_date, updated_at, id) < (?, ?, ?)" : "";
            sql += std::string(kListOrder) + " LIMIT ?";
        }
        SqlStatement statement = c.prepare(sql);
        int index = 0;
        statement.bindText(++index, storeId);
        if (resume) {
            if (!undatedPart_) {
                statement.bindInt64(++index, last->documentDate);
            }
            statement.bindInt64(++index, last->updatedAt);
            statement.bindText(++index, std::string(texts_.view(last->id)));
        }
        statement.bindInt64(++index, std::int64_t(rows));
        std::size_t read = 0;
        while (statement.step()) {
            places_.push_back(placeOf(statement));
            ++read;
        }
        return read;
    }

    bool mostlyStale() const override { return texts_.mostlyStale(); }

    // Reads by position: rowid, id, date and update time from kColumns, then the search text that
    // both callers append. Appending to texts_ here means a place that is later dropped has to
    // release its spans, as patch does.
    Place placeOf(const SqlStatement& statement) {
        Place place;
        place.rowid = statement.columnInt64(0);
        // Taken from the NULL test and not from the number, so a stored date of 0 stays distinct
        // from no date.
        place.dated = !statement.isNull(2);
        place.documentDate = statement.columnInt64(2);
        place.updatedAt = statement.columnInt64(3);
        place.id = texts_.append(statement.columnText(1));
        place.text = texts_.append(statement.columnText(4));
        return place;
    }

    // The changed rows leave their places and those still the store's come back where the list's
    // order puts them now.
    void patch(SqlConnection& c, const std::string& storeId,
               const std::vector<std::int64_t>& rowids) override {
        // `rowids` must be sorted ascending for the binary search. std::erase_if asks once about
        // each place, so its two spans are released once, and before the place that names them is
        // gone.
        std::erase_if(places_, [&](const Place& place) {
            if (!std::binary_search(rowids.begin(), rowids.end(), place.rowid)) {
                return false;
            }
            texts_.release(place.id);
            texts_.release(place.text);
            return true;
        });
        std::vector<Place> fresh;
        // A changed row that was deleted, or that now belongs to another store, is not returned
        // here, so its removal above is final. An edited or new row comes back with its present
        // values.
        db::forEachStoreRowAmong(c,
                                 std::string(kColumns) + kSearchText +
                                     " FROM documents_local_entries NOT INDEXED WHERE store_id = ?",
                                 storeId, rowids,
                                 [&](const SqlStatement& statement) { fresh.push_back(placeOf(statement)); });
        const auto before = [this](const Place& a, const Place& b) { return comesBefore(a, b); };
        std::sort(fresh.begin(), fresh.end(), before);
        std::vector<Place> merged;
        merged.reserve(places_.size() + fresh.size());
        // Erasing kept the remaining places in order, so sorting the few fresh ones and merging is
        // enough; the whole list is not sorted again. Both steps use the same comparison, without
        // which the merged result would not be ordered.
        std::merge(places_.begin(), places_.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
                   before);
        places_ = std::move(merged);
    }

    // Turns the second place into a cursor so that sorting and paging go through the one compare()
    // and cannot disagree. "< 0" makes the order strict, as std::sort and std::merge require.
    bool comesBefore(const Place& a, const Place& b) const {
        return compare(
                   a, DocumentPageCursor{b.dated ? std::optional<std::int64_t>(b.documentDate) : std::nullopt,
                                         b.updatedAt, std::string(texts_.view(b.id))}) < 0;
    }

    // Below zero when the place comes before the cursor in the list's order (document date newest
    // first, undated last, then latest update, then local id, each descending).
    int compare(const Place& place, const DocumentPageCursor& cursor) const {
        // Having a date is compared before the dates themselves: a dated place precedes an undated
        // cursor whatever its date, and the reverse gives 1.
        const bool cursorDated = cursor.documentDateSeconds.has_value();
        if (place.dated != cursorDated) {
            return place.dated ? -1 : 1;
        }
        // Both sides agree on being dated by now, so testing the place is enough to know that the
        // cursor's optional holds a value. Two undated entries skip straight to the update time.
        if (place.dated && place.documentDate != *cursor.documentDateSeconds) {
            return place.documentDate > *cursor.documentDateSeconds ? -1 : 1;
        }
        if (place.updatedAt != cursor.updatedAtSeconds) {
            return place.updatedAt > cursor.updatedAtSeconds ? -1 : 1;
        }
        // SQLite compares text bytewise, as string_view does.
        const int byId = texts_.view(place.id).compare(cursor.localId);
        // The sign is turned round because ids run descending: place "b" against cursor "a" gives
        // -1. Zero means the place is the cursor's own document.
        return byId > 0 ? -1 : (byId < 0 ? 1 : 0);
    }

    // Read and written under the memo's mutex, by buildSearchMemo.
    bool building_ = false;
    // Whether the slices have reached the undated documents.
    bool undatedPart_ = false;
    // Kept in the list's order at all times. While slices are still arriving it holds the start of
    // the list, and its last element tells readPart where to go on.
    std::vector<Place> places_;
    // Holds the characters behind the spans of places_, so the two are cleared together.
    db::SearchTextPool texts_{"The documents' search texts outgrow the list's search memo."};
};

namespace {

// The rows the column filters keep among `rowids`, by rowid, decoded.
std::unordered_map<std::int64_t, CommercialDocumentRecord> keptRows(SqlConnection& c,
                                                                    const ListFilter& filter,
                                                                    std::span<const std::int64_t> rowids) {
    // The statement gives its rows in no set order, so they are keyed by rowid for the caller to
    // pick out in list order. A rowid missing from the result was dropped by a column filter.
    std::unordered_map<std::int64_t, CommercialDocumentRecord> rows;
    SqlStatement statement = filter.prepareKeptAmong(c, rowids, "rowid, payload_json");
    while (statement.step()) {
        rows.emplace(statement.columnInt64(0), decodedPayload(statement, 1));
    }
    return rows;
}

// A page from the memo: matches are taken in the list's order a batch at a time and their rows
// read by rowid, so only the page's rows (and, with column filters, the ones those filters drop)
// are visited.
DocumentListPage memoPage(SqlConnection& c, const DocumentListSearchMemo& memo, const ListFilter& filter,
                          const std::optional<DocumentPageCursor>& after, std::size_t wanted) {
    // The caller holds the memo's mutex throughout, since indexes into the memo are used across
    // several statements and a patch in between would shift them. `wanted` is at least 1.
    DocumentListPage page;
    std::size_t at = after ? memo.firstAfter(*after) : 0;
    std::optional<std::size_t> lastKept;
    std::vector<std::size_t> batch;
    std::vector<std::int64_t> rowids;
    while (page.documents.size() < wanted && at < memo.size()) {
        // Without column filters every match is kept, so a batch is exactly what the page lacks.
        const std::size_t batchSize =
            filter.columnFiltered() ? std::max<std::size_t>(wanted, 200) : wanted - page.documents.size();
        batch.clear();
        rowids.clear();
        for (; at < memo.size() && batch.size() < batchSize; ++at) {
            if (memo.matches(at, filter.needle())) {
                batch.push_back(at);
                rowids.push_back(memo[at].rowid);
            }
        }
        // The scan reached the end of the memo without another match, so the page stays short.
        if (batch.empty()) {
            break;
        }
        std::unordered_map<std::int64_t, CommercialDocumentRecord> rows = keptRows(c, filter, rowids);
        for (const std::size_t index : batch) {
            const auto found = rows.find(memo[index].rowid);
            if (found == rows.end() || !filter.keeps(found->second)) {
                continue;
            }
            // Moving out of the map is fine because a rowid occurs once in a batch, so this record
            // is not looked up again.
            page.documents.push_back(std::move(found->second));
            lastKept = index;
            if (page.documents.size() == wanted) {
                break;
            }
        }
    }
    if (page.documents.size() == wanted && lastKept) {
        // The cursor comes from the last document kept, not from `at`, which may have run further.
        // If the 50th kept document was the 120th of a batch of 200, the next page starts after
        // the 120th; starting from `at` would lose the other 80 matches. A page that ends exactly
        // with the list still gets a cursor, and the page after it is empty.
        page.next = memo.cursorAt(*lastKept);
    }
    return page;
}

// Needs the memo's mutex held and an ASCII search, as memoPage does.
std::int64_t memoCount(SqlConnection& c, const DocumentListSearchMemo& memo, const ListFilter& filter) {
    std::vector<std::int64_t> rowids;
    for (std::size_t i = 0; i < memo.size(); ++i) {
        if (memo.matches(i, filter.needle())) {
            rowids.push_back(memo[i].rowid);
        }
    }
    // The memo holds the store's rows, so without further filters its matches are the answer and
    // no table row has to be read.
    if (!filter.columnFiltered()) {
        return std::int64_t(rowids.size());
    }
    // SQLite limits how many parameters one statement may bind, so the rowids go in groups: 1,200
    // matches are counted as 500, 500 and 200. The groups share no rowid, so their counts simply
    // add up.
    constexpr std::size_t kBatch = 500;
    std::int64_t count = 0;
    for (std::size_t from = 0; from < rowids.size(); from += kBatch) {
        const std::span<const std::int64_t> part(rowids.data() + from,
                                                 std::min(kBatch, rowids.size() - from));
        SqlStatement statement = filter.prepareKeptAmong(c, part, "rowid");
        while (statement.step()) {
            ++count;
        }
    }
    return count;
}

// Column 3 is payload_json in the select list of ListFilter::prepare; this does not fit
// prepareKeptAmong's statements.
CommercialDocumentRecord decodedListRow(const SqlStatement& statement) {
    return CommercialDocumentRecord::fromApi(decodeObject(statement.columnText(3), "document"));
}

DocumentCommandEnvelope envelopeOf(const db::DocumentCommandOutboxEntry& row) {
    DocumentCommandEnvelope envelope;
    envelope.id = row.id;
    envelope.aggregateType = row.aggregateType;
    envelope.aggregateLocalId = row.aggregateLocalId;
    envelope.aggregateServerId = row.aggregateServerId;
    envelope.commandType = row.commandType;
    envelope.idempotencyKey = row.idempotencyKey;
    envelope.expectedVersionNo = row.expectedVersionNo;
    // Throws when the stored payload is not an object, which fails the whole read of pending
    // commands. commandRow keeps its own rows clear of this by writing an object in every case.
    envelope.payload = decodeObject(row.payloadJson, "command payload");
    envelope.status = row.status;
    envelope.retries = row.retries;
    envelope.errorMessage = row.errorMessage;
    envelope.lastAttemptAt = row.lastAttemptAt;
    envelope.createdAt = row.createdAt;
    envelope.updatedAt = row.updatedAt;
    return envelope;
}

db::DocumentCommandOutboxEntry commandRow(const DocumentCommandEnvelope& envelope, const DateTime& now) {
    db::DocumentCommandOutboxEntry row;
    row.id = envelope.id;
    row.aggregateType = envelope.aggregateType;
    row.aggregateLocalId = envelope.aggregateLocalId;
    row.aggregateServerId = envelope.aggregateServerId;
    row.commandType = envelope.commandType;
    row.idempotencyKey = envelope.idempotencyKey;
    row.expectedVersionNo = envelope.expectedVersionNo;
    // A payload that is null or of another kind is stored as an empty object, the one form
    // envelopeOf can read back.
    row.payloadJson = storedJsonText(envelope.payload.is_object() ? envelope.payload : Json::object());
    row.status = envelope.status;
    row.retries = envelope.retries;
    row.errorMessage = envelope.errorMessage;
    row.lastAttemptAt = envelope.lastAttemptAt;
    // A creation time the envelope already carries is kept, because pendingCommands sends in that
    // order: stamping the present time on an older command would move it behind later ones.
    row.createdAt = envelope.createdAt.value_or(now);
    row.updatedAt = envelope.updatedAt.value_or(now);
    return row;
}

}  // namespace

std::string_view documentListSearchSql() {
    return kSearchText;
}

// json_extract raises an error on malformed JSON, so the validity test comes first; without an
// ELSE, such a row gives NULL. The summary index is built on this same text, so a query has to
// repeat it unchanged to be answered from that index.
std::string_view documentSummaryPaymentStatusSql() {
    return "CASE WHEN json_valid(payload_json) THEN json_extract(payload_json, '$.payment_status') END";
}

std::string documentListSearchText(const CommercialDocumentRecord& record) {
    return searchTextOf(record);
}

namespace {

// Steps the memo until it is whole, unless a loop already does. One loop for one store at a time:
// a search of another store walks the index and asks for its own loop once this one ended.
QCoro::Task<void> buildSearchMemo(std::shared_ptr<AppDatabase> database,
                                  std::shared_ptr<DocumentListSearchMemo> memo, std::string storeId) {
    {
        // Tests and sets the flag under one lock, so of two callers arriving together just one
        // goes on. The block ends before the co_await below: a std::mutex must be unlocked by the
        // thread that locked it, and a coroutine may resume on another.
        const std::lock_guard lock(memo->mutex());
        if (std::exchange(memo->building(), true)) {
            co_return;
        }
    }
    // Has to run on success and on failure alike. A flag left true would make later calls return
    // at once, and the memo would not be built again.
    const auto ended = [&memo] {
        const std::lock_guard lock(memo->mutex());
        memo->building() = false;
    };
    try {
        // The callback is empty because the wish here is a whole memo, not an answer from it.
        auto reading = db::readWhenWhole(database, memo, std::move(storeId),
                                         [](DocumentListSearchMemo&, SqlConnection&) {});
        co_await std::move(reading);
    } catch (...) {
        ended();
        throw;
    }
    ended();
}

}  // namespace

// writer_ is built from *database_, so database_ has to be declared before it in the class:
// members are initialised in declaration order, whatever the order written here. The memo is
// shared so that a background build can outlive this object.
DocumentsLocalDataSource::DocumentsLocalDataSource(std::shared_ptr<AppDatabase> database, const Clock& clock,
                                                   IdGenerator newId, std::size_t searchSliceRows)
    : database_(std::move(database)),
      clock_(clock),
      writer_(*database_, newId ? std::move(newId) : IdGenerator(&newUuid)),
      searchMemo_(std::make_shared<DocumentListSearchMemo>(searchSliceRows)) {}

// One time stamp serves the whole batch, and the records are handled in a single write.
QCoro::Task<void> DocumentsLocalDataSource::upsertDocuments(std::vector<CommercialDocumentRecord> records) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, records = std::move(records), now](SqlConnection& c) {
        for (const CommercialDocumentRecord& record : records) {
            const std::string localId = writer_.resolveLocalId(c, record.id);
            // A document with commands still waiting holds local changes that the fetched copy
            // lacks, so the copy is passed over instead of overwriting them.
            if (!writer_.hasPendingCommands(c, localId)) {
                // The write that follows leaves stored details in place (its fourth argument is
                // false), so details older than the incoming record are dropped beforehand; they
                // would otherwise stay beside a newer head.
                writer_.dropDetailsOlderThan(c, record, localId);
                writer_.write(c, record, localId, false, kDocumentSynced, now, record.id);
            }
        }
    });
    co_await std::move(task);
}

// Accepts either the local or the server id, as readDocument and localIdForDocument do. An unknown
// document is reported as not stale.
QCoro::Task<bool> DocumentsLocalDataSource::detailsStale(std::string id) {
    auto task = database_->read([this, id = std::move(id)](SqlConnection& c) {
        const auto heads = database_->documentsLocalEntries().select(
            c, db::eq(&DocumentsLocalEntry::id, id) || db::eq(&DocumentsLocalEntry::serverId, id), {}, 1);
        return !heads.empty() && writer_.detailsStale(c, heads.front().id);
    });
    co_return co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::dropLocalDocument(std::string localId) {
    auto task = write([this, localId = std::move(localId)](SqlConnection& c) { writer_.drop(c, localId); });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::applyAcceptedCommand(
    std::string commandId, std::string localId, std::optional<CommercialDocumentRecord> serviceCopy,
    std::optional<std::string> serverId) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, commandId = std::move(commandId), localId = std::move(localId),
                       serviceCopy = std::move(serviceCopy), serverId = std::move(serverId),
                       now](SqlConnection& c) {
        // Leaves out the accepted command itself, whose outbox row may not have been settled yet.
        const bool laterPending = writer_.hasOtherPendingCommands(c, localId, commandId);
        // The service's copy replaces the local document, details included, only when no other
        // command waits; otherwise it would wipe out changes the service has not seen. A server id
        // passed explicitly wins over the one in the copy.
        if (serviceCopy && !laterPending) {
            writer_.write(c, *serviceCopy, localId, true, kDocumentSynced, now,
                          serverId ? serverId : std::optional<std::string>(serviceCopy->id));
            return;
        }
        // The local content stays from here on, but the server id is still worth recording. Say
        // one command is accepted with a copy numbered "s9" while a second waits: the document
        // keeps its local content, gains the server id "s9" and remains queued.
        const std::optional<std::string> mapped =
            serverId ? serverId : (serviceCopy ? std::optional<std::string>(serviceCopy->id) : std::nullopt);
        // With neither a copy nor an id there is nothing to record, and the document is left as it
        // was.
        if (!mapped) {
            return;
        }
        const auto head = database_->documentsLocalEntries().findByKey(c, localId);
        // A document dropped locally in the meantime is not brought back.
        if (!head) {
            return;
        }
        const CommercialDocumentRecord record =
            CommercialDocumentRecord::fromApi(decodeObject(head->payloadJson, "document"));
        // Writes the stored record back to itself so that the server id and status change through
        // the same writer as other projections. Details are not replaced, since the head's payload
        // is all that was read.
        writer_.write(c, record, localId, false, laterPending ? kDocumentQueued : kDocumentSynced, now,
                      mapped);
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::upsertDocument(CommercialDocumentRecord record,
                                                           bool replaceDetails) {
    const DateTime now = DateTime::now(clock_);
    // The id is resolved inside the write, so two fetches of one new document cannot both make a
    // local id for it.
    auto task = write([this, record = std::move(record), replaceDetails, now](SqlConnection& c) {
        const std::string localId = writer_.resolveLocalId(c, record.id);
        // As in upsertDocuments, waiting local changes win and the fetched copy is discarded.
        if (!writer_.hasPendingCommands(c, localId)) {
            writer_.write(c, record, localId, replaceDetails, kDocumentSynced, now, record.id);
        }
    });
    co_await std::move(task);
}

// Unlike upsertDocument, this neither resolves the id nor looks for pending commands: the caller
// names the local id and the status, and its record is written over whatever is there.
QCoro::Task<std::string> DocumentsLocalDataSource::upsertLocalProjection(CommercialDocumentRecord record,
                                                                         std::string localId,
                                                                         bool replaceDetails,
                                                                         std::string syncStatus,
                                                                         ProjectionWriteOptions options) {
    const DateTime now = options.now.value_or(DateTime::now(clock_));
    auto task = write([this, record = std::move(record), localId = std::move(localId), replaceDetails,
                       syncStatus = std::move(syncStatus), now,
                       serverId = std::move(options.serverId)](SqlConnection& c) {
        return writer_.write(c, record, localId, replaceDetails, syncStatus, now, serverId);
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::vector<CommercialDocumentRecord>> DocumentsLocalDataSource::readDocuments(
    DocumentListQuery query) {
    auto task = database_->read([query = std::move(query)](SqlConnection& c) {
        const ListFilter filter(query);
        std::vector<CommercialDocumentRecord> records;
        // No limit is applied, so the store's matching documents are all decoded in one read.
        // Column filters and an ASCII search are settled by SQL, a search with other letters by
        // keeps() below.
        SqlStatement statement = filter.prepare(c, "", {}, "");
        while (statement.step()) {
            CommercialDocumentRecord record = decodedListRow(statement);
            if (filter.keeps(record)) {
                records.push_back(std::move(record));
            }
        }
        return records;
    });
    co_return co_await std::move(task);
}

// Lets a caller have the memo read ahead of the first search. The task owns its own references to
// the database and memo and does not use this object.
QCoro::Task<void> DocumentsLocalDataSource::prepareSearch(std::string storeId) {
    return buildSearchMemo(database_, searchMemo_, std::move(storeId));
}

QCoro::Task<DocumentListPage> DocumentsLocalDataSource::readDocumentPage(
    DocumentListQuery query, std::optional<DocumentPageCursor> after, int limit) {
    // Copied before the query is moved into the closure, because the build started after the read
    // still needs it.
    const std::string storeId = query.storeId;
    bool memoMissing = false;
    // The closure writes to memoMissing by reference. That local lives in this coroutine's frame,
    // which lasts beyond the read because the task is awaited here.
    auto task = database_->read([database = database_, memo = searchMemo_, query = std::move(query),
                                 after = std::move(after), limit, &memoMissing](SqlConnection& c) {
        const ListFilter filter(query);
        // A limit of zero or below is read as 1, so a page can make progress.
        const std::int64_t wanted = std::max(limit, 1);
        if (filter.searchedInSql()) {
            // Held until memoPage has returned, so the places cannot move while the page is put
            // together.
            const std::lock_guard lock(memo->mutex());
            if (memo->current(*database, c, query.storeId)) {
                return memoPage(c, *memo, filter, after, std::size_t(wanted));
            }
            // The memo is being read (or is due): the index walk below finds the same documents.
            memoMissing = true;
        }
        // The cursor's position as SQL, for the documents that come after it in kListOrder. It
        // must select the same rows as DocumentListSearchMemo::firstAfter, since one list may be
        // paged partly from the index and partly from the memo.
        std::string afterSql;
        std::vector<SqlValue> afterParams;
        if (after && after->documentDateSeconds) {
            // Four ways to come after a dated cursor: an older date, the same date with an earlier
            // update, both equal with a smaller id, or no date at all. The date and the update
            // time are each compared twice, so each is bound twice.
            afterSql =
                " AND (document_date < ? OR (document_date = ? AND (updated_at < ? OR (updated_at = ? "
                "AND id < ?))) OR document_date IS NULL)";
            afterParams = {SqlValue(*after->documentDateSeconds), SqlValue(*after->documentDateSeconds),
                           SqlValue(after->updatedAtSeconds), SqlValue(after->updatedAtSeconds),
                           SqlValue(after->localId)};
        } else if (after) {
            // After an undated cursor only undated documents remain, ordered by update time and
            // id.
            afterSql = " AND document_date IS NULL AND (updated_at < ? OR (updated_at = ? AND id < ?))";
            afterParams = {SqlValue(after->updatedAtSeconds), SqlValue(after->updatedAtSeconds),
                           SqlValue(after->localId)};
        }
        // When SQL decides the search, the page is the first `wanted` rows; otherwise rows are
        // read until the page is full.
        const bool sqlDecides = filter.searchedInSql();
        // A LIMIT is right only when SQL applies the search itself. For a search with other
        // letters, it would cut off rows before keeps() had seen them and could end the list
        // early.
        SqlStatement statement =
            filter.prepare(c, afterSql, afterParams, sqlDecides ? " LIMIT " + std::to_string(wanted) : "");
        DocumentListPage page;
        std::int64_t read = 0;
        DocumentPageCursor last;
        // Fullness is tested before stepping, so no row is read and then thrown away once the page
        // is complete.
        while (std::int64_t(page.documents.size()) < wanted && statement.step()) {
            ++read;
            // Follows the last row read, whether or not it is kept. When the page fills up, that
            // row is also the last one kept.
            last.documentDateSeconds =
                statement.isNull(1) ? std::nullopt : std::optional<std::int64_t>(statement.columnInt64(1));
            last.updatedAtSeconds = statement.columnInt64(2);
            last.localId = statement.columnText(0);
            CommercialDocumentRecord record = decodedListRow(statement);
            if (filter.keeps(record)) {
                page.documents.push_back(std::move(record));
            }
        }
        // The second case covers a page on which SQL returned its full LIMIT but keeps() dropped a
        // row: the page is short, yet more rows may follow, and without a cursor the list would
        // stop there.
        if (std::int64_t(page.documents.size()) == wanted || (sqlDecides && read == wanted)) {
            page.next = std::move(last);
        }
        return page;
    });
    // Copied before the wait, so that nothing after the co_await touches a member of this object,
    // which may be gone by then.
    const std::shared_ptr<AppDatabase> database = database_;
    const std::shared_ptr<DocumentListSearchMemo> memo = searchMemo_;
    DocumentListPage page = co_await std::move(task);
    if (memoMissing) {
        // Not awaited: this page is returned at once, and later searches use the memo when it is
        // whole.
        startGuarded(nullptr, buildSearchMemo(database, memo, storeId), {}, {}, "documents search texts");
    }
    co_return page;
}

QCoro::Task<std::int64_t> DocumentsLocalDataSource::countDocuments(DocumentListQuery query) {
    const std::string storeId = query.storeId;
    bool memoMissing = false;
    auto task = database_->read(
        [database = database_, memo = searchMemo_, query = std::move(query), &memoMissing](SqlConnection& c) {
            const ListFilter filter(query);
            // The count follows the same choice as readDocumentPage: the memo if current, else
            // SQL, with a build of the memo started afterwards.
            if (filter.searchedInSql()) {
                const std::lock_guard lock(memo->mutex());
                if (memo->current(*database, c, query.storeId)) {
                    return memoCount(c, *memo, filter);
                }
                memoMissing = true;
            }
            // SQL can count when there is no search or it can apply the search itself. What
            // remains is a search with letters outside ASCII, for which the loop below decodes
            // each row that passes the column filters.
            if (filter.needle().empty() || filter.searchedInSql()) {
                SqlStatement statement = filter.prepareCount(c);
                // The result of step() can be ignored, because COUNT(*) without GROUP BY yields
                // one row even when nothing matches.
                statement.step();
                return statement.columnInt64(0);
            }
            std::int64_t count = 0;
            SqlStatement statement = filter.prepare(c, "", {}, "");
            while (statement.step()) {
                if (filter.keeps(decodedListRow(statement))) {
                    ++count;
                }
            }
            return count;
        });
    const std::shared_ptr<AppDatabase> database = database_;
    const std::shared_ptr<DocumentListSearchMemo> memo = searchMemo_;
    const std::int64_t count = co_await std::move(task);
    if (memoMissing) {
        startGuarded(nullptr, buildSearchMemo(database, memo, storeId), {}, {}, "documents search texts");
    }
    co_return count;
}

QCoro::Task<std::optional<CommercialDocumentRecord>> DocumentsLocalDataSource::readDocument(std::string id) {
    auto task = database_->read([this, id = std::move(id)](
                                    SqlConnection& c) -> std::optional<CommercialDocumentRecord> {
        // The id may be the local or the server one. The details below are keyed by the local id,
        // so the head has to be found first.
        const auto heads = database_->documentsLocalEntries().select(
            c, db::eq(&DocumentsLocalEntry::id, id) || db::eq(&DocumentsLocalEntry::serverId, id), {}, 1);
        if (heads.empty()) {
            return std::nullopt;
        }
        const std::string& localId = heads.front().id;
        CommercialDocumentRecord record =
            CommercialDocumentRecord::fromApi(decodeObject(heads.front().payloadJson, "document"));

        std::vector<DocumentLineRecord> lines;
        database_->documentLinesLocalEntries().selectEach(
            c, db::eq(&DocumentLinesLocalEntry::documentLocalId, localId),
            {db::asc(&DocumentLinesLocalEntry::position)}, std::nullopt, [&](DocumentLinesLocalEntry&& row) {
                lines.push_back(DocumentLineRecord::fromApi(decodeObject(row.payloadJson, "document line")));
            });
        auto relations = [&](const char* direction) {
            // Asked once per direction, so outgoing and incoming relations end up in their own
            // lists.
            std::vector<DocumentRelationRecord> found;
            database_->documentRelationsLocalEntries().selectEach(
                c,
                db::eq(&DocumentRelationsLocalEntry::documentLocalId, localId) &&
                    db::eq(&DocumentRelationsLocalEntry::direction, std::string(direction)),
                {}, std::nullopt, [&](DocumentRelationsLocalEntry&& row) {
                    found.push_back(
                        DocumentRelationRecord::fromApi(decodeObject(row.payloadJson, "document relation")));
                });
            return found;
        };
        std::vector<DocumentRelationRecord> outgoing = relations("outgoing");
        std::vector<DocumentRelationRecord> incoming = relations("incoming");
        std::vector<DocumentActivityRecord> activities;
        database_->documentActivityLocalEntries().selectEach(
            c, db::eq(&DocumentActivityLocalEntry::documentLocalId, localId),
            {db::desc(&DocumentActivityLocalEntry::createdAt)}, std::nullopt,
            [&](DocumentActivityLocalEntry&& row) {
                activities.push_back(
                    DocumentActivityRecord::fromApi(decodeObject(row.payloadJson, "document activity")));
            });
        // With no detail rows at all, the record is returned as its payload decoded, keeping
        // whatever details that payload carried. One detail row of any kind is enough to replace
        // all four lists, empty ones included: two stored lines and no activities leave the record
        // with an empty activity list.
        if (lines.empty() && outgoing.empty() && incoming.empty() && activities.empty()) {
            return record;
        }
        record.lines = std::move(lines);
        record.outgoingRelations = std::move(outgoing);
        record.incomingRelations = std::move(incoming);
        record.activities = std::move(activities);
        return record;
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<std::string>> DocumentsLocalDataSource::localIdForDocument(std::string id) {
    auto task = database_->read([this, id = std::move(id)](SqlConnection& c) -> std::optional<std::string> {
        const auto heads = database_->documentsLocalEntries().select(
            c, db::eq(&DocumentsLocalEntry::id, id) || db::eq(&DocumentsLocalEntry::serverId, id), {}, 1);
        return heads.empty() ? std::nullopt : std::optional<std::string>(heads.front().id);
    });
    co_return co_await std::move(task);
}

// Empty both for an unknown document and for one that has no server id yet. Unlike
// localIdForDocument, it looks up the local id only.
QCoro::Task<std::optional<std::string>> DocumentsLocalDataSource::serverIdForLocalDocument(
    std::string localId) {
    auto task =
        database_->read([this, localId = std::move(localId)](SqlConnection& c) -> std::optional<std::string> {
            const auto head = database_->documentsLocalEntries().findByKey(c, localId);
            return head ? head->serverId : std::nullopt;
        });
    co_return co_await std::move(task);
}

// Queues a command without touching its document; stageChange is the one that writes both.
QCoro::Task<void> DocumentsLocalDataSource::queueCommand(DocumentCommandEnvelope envelope) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, envelope = std::move(envelope), now](SqlConnection& c) {
        database_->documentCommandOutboxEntries().upsert(c, commandRow(envelope, now));
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::stageChange(std::vector<StagedProjection> projections,
                                                        DocumentCommandEnvelope command) {
    const DateTime now = DateTime::now(clock_);
    auto task = write(
        [this, projections = std::move(projections), command = std::move(command), now](SqlConnection& c) {
            for (const StagedProjection& staged : projections) {
                // The projections go first, in the same closure as the command: if one of them
                // throws, the command is not queued. Their details are replaced, and the documents
                // are marked queued.
                writer_.write(c, staged.record, staged.localId, true, kDocumentQueued, now, staged.serverId);
            }
            database_->documentCommandOutboxEntries().upsert(c, commandRow(command, now));
        });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::markCommandRejected(std::string commandId, std::string localId,
                                                                std::string message) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, commandId = std::move(commandId), localId = std::move(localId),
                       message = std::move(message), now](SqlConnection& c) {
        // A rejection is recorded in three places: the command's outbox row, the document's sync
        // state and the document row. The first two are updated before the document is looked up,
        // so they stand even if it is no longer stored.
        database_->documentCommandOutboxEntries().update(
            c,
            db::DocumentCommandOutboxEntriesCompanion{.status = std::string(db::kDocumentCommandRejected),
                                                      .errorMessage = message,
                                                      .lastAttemptAt = now,
                                                      .updatedAt = now},
            db::eq(&DocumentCommandOutboxEntry::id, commandId));
        database_->documentSyncStateEntries().update(
            c,
            db::DocumentSyncStateEntriesCompanion{.syncStatus = std::string(kDocumentRejected),
                                                  .lastAckCommandId = commandId,
                                                  .conflictDetected = true,
                                                  .errorMessage = message,
                                                  .updatedAt = now},
            db::eq(&db::DocumentSyncStateEntry::documentLocalId, localId));
        const auto head = database_->documentsLocalEntries().findByKey(c, localId);
        if (!head) {
            return;
        }
        // The record itself stops reading as waiting to sync, and carries why it did not.
        std::optional<Json> payload = tryParseJson(head->payloadJson);
        // Returns where decodeObject would throw, because an exception here would cut the
        // rejection short. The document row, its sync status included, then stays as it was.
        if (!payload || !payload->is_object()) {
            return;
        }
        // A reference into the payload, so the edits below land in the text that is written back.
        // Metadata that is missing, null or of another kind is replaced by an empty object first:
        // {"metadata":null} ends up with just pending_sync and sync_error inside.
        Json& metadata = (*payload)["metadata"];
        if (!metadata.is_object()) {
            metadata = Json::object();
        }
        metadata["pending_sync"] = false;
        metadata["sync_error"] = message;
        database_->documentsLocalEntries().update(
            c,
            db::DocumentsLocalEntriesCompanion{.syncStatus = std::string(kDocumentRejected),
                                               .payloadJson = documentJsonText(*payload)},
            db::eq(&DocumentsLocalEntry::id, localId));
    });
    co_await std::move(task);
}

QCoro::Task<std::vector<DocumentCommandEnvelope>> DocumentsLocalDataSource::pendingCommands(
    std::optional<std::string> storeId, std::vector<std::string> heldDocuments, std::int64_t limit) {
    auto task = database_->read([this, storeId = std::move(storeId), held = std::move(heldDocuments),
                                 limit](SqlConnection& c) {
        // Commands queued within one second share their created_at; the row order keeps them in the
        // order they were queued.
        std::string sql = "SELECT * FROM document_command_outbox_entries WHERE status IN ('queued', 'retry')";
        if (given(storeId)) {
            // A command whose document has no row in this store, for instance because it was
            // dropped, is not selected when a store is given.
            sql += " AND aggregate_local_id IN (SELECT id FROM documents_local_entries WHERE store_id = ?)";
        }
        if (!held.empty()) {
            // A held document blocks the commands on itself and those whose payload names it as
            // their source. The coalesce matters: NULL NOT IN (...) is NULL, so commands without a
            // source would otherwise be dropped.
            const std::string placeholders = db::sqlPlaceholders(held.size());
            sql += " AND aggregate_local_id NOT IN (" + placeholders +
                   ") AND coalesce(json_extract(payload_json, '$.source_document_local_id'), '') NOT IN (" +
                   placeholders + ")";
        }
        sql += " ORDER BY created_at ASC, rowid ASC LIMIT ?";
        SqlStatement statement = c.prepare(sql);
        int index = 0;
        if (given(storeId)) {
            statement.bindText(++index, *storeId);
        }
        // The held ids appear in two lists and are bound twice, in the order of the SQL text. With
        // a store and two held ids, the store is parameter 1, the ids are 2 and 3, then 4 and 5,
        // and the limit is 6.
        for (int pass = 0; pass < (held.empty() ? 0 : 2); ++pass) {
            for (const std::string& id : held) {
                statement.bindText(++index, id);
            }
        }
        // SQLite takes a negative LIMIT as no limit, so a negative value is raised to 0 and gives
        // no commands.
        statement.bindInt64(++index, std::max<std::int64_t>(limit, 0));
        std::vector<DocumentCommandEnvelope> envelopes;
        for (const db::DocumentCommandOutboxEntry& row :
             database_->documentCommandOutboxEntries().readAll(statement)) {
            envelopes.push_back(envelopeOf(row));
        }
        return envelopes;
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::vector<std::string>> DocumentsLocalDataSource::documentsWaitingToRetry(
    std::optional<std::string> storeId) {
    const DateTime now = DateTime::now(clock_);
    auto task = database_->read([this, storeId = std::move(storeId), now](SqlConnection& c) {
        std::string sql = "SELECT * FROM document_command_outbox_entries WHERE status = 'retry'";
        if (given(storeId)) {
            sql += " AND aggregate_local_id IN (SELECT id FROM documents_local_entries WHERE store_id = ?)";
        }
        SqlStatement statement = c.prepare(sql);
        if (given(storeId)) {
            statement.bindText(1, *storeId);
        }
        // Built once, on first use. Without jitter the delay for a given attempt is the same on
        // each call, so a document does not flip between waiting and ready from one read to the
        // next.
        static const SyncRetryPolicy backOff = [] {
            SyncRetryPolicy::Settings settings;
            settings.jitterFraction = 0.0;  // one device's documents: nothing to spread
            return SyncRetryPolicy(settings, {});
        }();
        std::vector<std::string> waiting;
        for (const db::DocumentCommandOutboxEntry& row :
             database_->documentCommandOutboxEntries().readAll(statement)) {
            // With no failed attempt counted or no attempt time there is nothing to measure a wait
            // from, so the command does not hold its document back.
            if (row.retries <= 0 || !row.lastAttemptAt) {
                continue;
            }
            const auto wait =
                std::chrono::duration_cast<std::chrono::microseconds>(backOff.delayForAttempt(row.retries));
            // The wait runs from the last attempt and ends at the exact instant: if the policy
            // gives 8 seconds after an attempt at 10:00:00, the document waits at 10:00:07 and no
            // longer at 10:00:08.
            if (now.isBefore(row.lastAttemptAt->addMicroseconds(wait.count()))) {
                // A document with two waiting commands is listed twice. Repeats make no difference
                // to a NOT IN list such as the one pendingCommands builds.
                waiting.push_back(row.aggregateLocalId);
            }
        }
        return waiting;
    });
    co_return co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::updateCommandStatus(std::string commandId,
                                                                std::optional<std::string> errorMessage,
                                                                std::int64_t retries, std::string status) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, commandId = std::move(commandId), errorMessage = std::move(errorMessage),
                       retries, status = std::move(status), now](SqlConnection& c) {
        // Stamps the attempt time on each change of status, and documentsWaitingToRetry measures
        // its wait from that stamp. An unknown command id updates nothing.
        database_->documentCommandOutboxEntries().update(
            c,
            db::DocumentCommandOutboxEntriesCompanion{.status = status,
                                                      .retries = retries,
                                                      .errorMessage = errorMessage,
                                                      .lastAttemptAt = now,
                                                      .updatedAt = now},
            db::eq(&DocumentCommandOutboxEntry::id, commandId));
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::resetStuckSendingCommands() {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, now](SqlConnection& c) {
        // pendingCommands selects queued and retry commands only, so one left at sending would not
        // be picked up again. Call this while no send is under way, or a command in flight becomes
        // eligible a second time. The retry count and attempt time are left alone, so the
        // interruption does not count as a further failure.
        database_->documentCommandOutboxEntries().update(
            c,
            db::DocumentCommandOutboxEntriesCompanion{.status = std::string(db::kDocumentCommandRetry),
                                                      .errorMessage = std::string(kInterruptedMessage),
                                                      .updatedAt = now},
            db::eq(&DocumentCommandOutboxEntry::status, db::kDocumentCommandSending));
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::recordCommandAck(DocumentCommandAckRecord ack) {
    auto task = write([this, ack = std::move(ack)](SqlConnection& c) {
        db::DocumentCommandAckEntry row;
        row.id = ack.id;
        row.commandId = ack.commandId;
        row.aggregateLocalId = ack.aggregateLocalId;
        row.aggregateServerId = ack.aggregateServerId;
        row.serverVersionNo = ack.serverVersionNo;
        row.serverStatus = ack.serverStatus;
        // As with command payloads, a response that is not an object is stored as an empty one, so
        // the column holds an object whatever came back.
        row.responseJson = storedJsonText(ack.response.is_object() ? ack.response : Json::object());
        row.receivedAt = ack.receivedAt;
        // Keeps the acknowledgement only; the command's outbox row and the document are changed by
        // other methods.
        database_->documentCommandAckEntries().upsert(c, row);
    });
    co_await std::move(task);
}

}  // namespace nelvo
