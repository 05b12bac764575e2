/*
 * Turns a cart into a header row and one row per line, writes only the line rows that differ from
 * the stored ones, and builds the cart again from those rows. A save goes through storedCartForm
 * and then writeStoredCart, whose returned line rows can be handed to the next write of the same
 * cart. Reading runs the other way, through readStoredCartRows and then cartFromRows. The write,
 * read and delete functions work on the caller's connection and open no transaction themselves.
 */
#include "features/sale/data/datasources/pos_cart_rows.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace nelvo {
namespace {

template <class T>
Json listJson(const std::vector<T>& items) {
    Json out = Json::array();
    for (const T& item : items) {
        out.push_back(item.toJson());
    }
    return out;
}

Json parsed(const std::string& column, std::string_view name) {
    std::optional<Json> value = tryParseJson(column);
    if (!value) {
        // The column's name goes into the error, so a caught decode failure tells which column was
        // broken.
        throw JsonDecodeError(std::string(name), "does not hold JSON text");
    }
    return std::move(*value);
}

template <class T>
std::vector<T> listFrom(const std::string& column, std::string_view name) {
    const Json list = parsed(column, name);
    if (!list.is_array()) {
        throw JsonDecodeError(std::string(name), "must be a list");
    }
    std::vector<T> out;
    out.reserve(list.size());
    for (const Json& item : list) {
        out.push_back(T::fromJson(item));
    }
    return out;
}

// The line rows of the cart `cartId`: the keys that start with its part of cartLineRowId, one
// range of the table's key.
db::Condition linesOfCart(std::string_view cartId) {
    std::string from = db::cartLineRowId(cartId, {});
    // The first text after every key that starts with `from`: its last character, the ':', one up.
    std::string until = from;
    // With the prefix "c1:" the range runs from "c1:" up to, but not including, "c1;". The key
    // "c1:9" falls inside it, while "c10:1" does not, because '0' sorts before ':'.
    until.back() = static_cast<char>(until.back() + 1);
    return db::ge(&db::PosCartLineEntry::id, from) && db::lt(&db::PosCartLineEntry::id, until);
}

}  // namespace

StoredCartForm storedCartForm(const PosCart& cart, const DateTime& now, CartLinesTextCache* linesText,
                              const StoredCartStamp* stamp) {
    StoredCartForm form{
        .header =
            db::PosCartEntriesCompanion{
                .id = stamp ? stamp->id : cart.id,
                .storeId = cart.storeId,
                .branchId = cart.branchId,
                .customerId = cart.customer ? std::optional<std::string>(cart.customer->id) : std::nullopt,
                .customerJson = cart.customer
                                    ? std::optional<std::string>(storedJsonText(cart.customer->toJson()))
                                    : std::nullopt,
                .linesJson = std::string("[]"),
                .orderDiscountJson = cart.orderDiscount ? std::optional<std::string>(
                                                              storedJsonText(cart.orderDiscount->toJson()))
                                                        : std::nullopt,
                .feesJson = storedJsonText(listJson(cart.fees)),
                .note = cart.note,
                .totalsJson =
                    storedJsonText((stamp ? stamp->totals : cart.totals.value_or(CartTotals{})).toJson()),
                .updatedAt = stamp ? stamp->updatedAt : cart.updatedAt.value_or(now),
            },
        .lines = {},
    };
    // Without a cache a temporary one encodes the lines. Its texts outlive it because the form
    // holds them through shared pointers.
    CartLineTexts texts =
        linesText ? linesText->lineTexts(cart.lines) : CartLinesTextCache().lineTexts(cart.lines);
    form.lines = std::move(texts.lines);
    // Line ids repeat only in rare carts, which the texts tell: only then are the keys made unique,
    // by suffixes.
    if (texts.idsRepeat) {
        // Three lines with the id "a" get the keys "a", "a~" and "a~~". The loop tries again until
        // the key is new, so a suffixed key that equals another line's real id is lengthened as
        // well. The keys depend on the order of the lines.
        std::unordered_set<std::string> keys;
        for (StoredCartLineText& line : form.lines) {
            std::string key = *line.key;
            while (!keys.insert(key).second) {
                key.push_back('~');
            }
            if (key != *line.key) {
                // A new string replaces the pointer; the old one is const and may be shared with
                // other holders.
                line.key = std::make_shared<const std::string>(std::move(key));
            }
        }
    }
    return form;
}

// Writes the header on each call, then compares line by line with the stored rows. `written`
// speaks of the line table alone and stays false when only the header was stored. Rows handed in
// for another cart id are dropped and read afresh.
StoredCartLineRows writeStoredCart(SqlConnection& connection, const db::AppDatabaseBase& tables,
                                   const StoredCartForm& form, std::optional<StoredCartLineRows> stored) {
    const std::string& cartId = form.header.id.value();
    tables.posCartEntries().upsert(connection, form.header);

    const db::PosCartLineEntriesTable& lineRows = tables.posCartLineEntries();
    if (!stored || stored->cartId != cartId) {
        stored.emplace(StoredCartLineRows{.cartId = cartId, .byKey = {}, .order = {}, .written = false});
        // Read without an order, since each row carries its position. `order` stays empty here, so
        // the first pass finds its rows by key.
        lineRows.selectEach(connection, linesOfCart(cartId), {}, std::nullopt,
                            [&](db::PosCartLineEntry&& row) {
                                stored->byKey.insert_or_assign(
                                    std::move(row.lineKey),
                                    StoredCartLineRows::Row{
                                        .position = row.position,
                                        .text = std::make_shared<const std::string>(std::move(row.lineJson)),
                                        .listed = false});
                            });
    }
    // The rows are updated in place: a save of a long cart mostly writes one line, and building
    // the map again cost more than that write.
    StoredCartLineRows& rows = *stored;
    // Rows handed over still carry the flag of the write before, so it is reset.
    rows.written = false;
    // A line keeps its stored place while the order allows it, so removing a line moves no other.
    std::int64_t previous = -1;
    // Built beside `rows.order`, which entryInPlace still reads by index during the loop. The
    // pointers survive new entries, because an unordered_map does not move its elements when it
    // rehashes.
    EntriesInOrder<StoredCartLineRows::Row> order;
    order.reserve(form.lines.size());
    for (std::size_t i = 0; i < form.lines.size(); ++i) {
        const StoredCartLineText& line = form.lines[i];
        const auto [entry, added] = entryInPlace(rows.byKey, rows.order, i, *line.key);
        order.push_back(entry);
        StoredCartLineRows::Row& row = entry->second;
        // Positions must rise strictly but may have gaps. From A0 B1 C2, removing A keeps B at 1
        // and C at 2, so neither is written. Reordering to B A C keeps B at 1, moves A to 2, and
        // then C, no longer above 2, to 3: two rows are written.
        const bool kept = !added && row.position > previous;
        const std::int64_t position = kept ? row.position : previous + 1;
        previous = position;
        // The pointers are compared first, which spares the text comparison for a line whose
        // cached text is reused. An added row has no text yet; `kept` is false for it, so its null
        // pointer is not dereferenced.
        const bool unchanged = kept && (row.text == line.text || *row.text == *line.text);
        row.position = position;
        // Taken over even when the text is equal, so that the next save can match on the pointer
        // alone.
        row.text = line.text;
        row.listed = true;
        if (unchanged) {
            continue;
        }
        lineRows.upsert(connection, db::PosCartLineEntry{.id = db::cartLineRowId(cartId, *line.key),
                                                         .cartId = cartId,
                                                         .lineKey = *line.key,
                                                         .position = position,
                                                         .lineJson = *line.text});
        rows.written = true;
    }
    for (auto it = rows.byKey.begin(); it != rows.byKey.end();) {
        // Reads the mark and clears it in one step, so the surviving rows go into the next write
        // unmarked. A row without the mark belongs to a line the form no longer holds.
        if (std::exchange(it->second.listed, false)) {
            ++it;
            continue;
        }
        // The row is deleted before the entry is erased, since its key is read from that entry.
        lineRows.deleteByKey(connection, db::cartLineRowId(cartId, it->first));
        rows.written = true;
        it = rows.byKey.erase(it);
    }
    // The rows left are the listed ones, which `order` points at.
    rows.order = std::move(order);
    // `rows` is a reference into `stored`, so a plain return would copy it. Moving keeps the map's
    // elements where they are and `order` valid; a copy's `order` would point into the map left
    // behind.
    return std::move(rows);
}

std::optional<StoredCartRows> readStoredCartRows(SqlConnection& connection, const db::AppDatabaseBase& tables,
                                                 const std::string& storageId) {
    std::optional<db::PosCartEntry> header = tables.posCartEntries().findByKey(connection, storageId);
    if (!header) {
        // The header decides whether a cart exists; line rows without one are not looked at.
        return std::nullopt;
    }
    StoredCartRows rows{.header = std::move(*header), .lineTexts = {}};
    tables.posCartLineEntries().selectEach(
        connection, linesOfCart(storageId), {db::asc(&db::PosCartLineEntry::position)}, std::nullopt,
        [&](db::PosCartLineEntry&& row) { rows.lineTexts.push_back(std::move(row.lineJson)); });
    return rows;
}

void deleteStoredCart(SqlConnection& connection, const db::AppDatabaseBase& tables,
                      const std::string& storageId) {
    // Both deletes run on the given connection, so they take effect together when the caller holds
    // a write open around them.
    tables.posCartLineEntries().deleteWhere(connection, linesOfCart(storageId));
    tables.posCartEntries().deleteByKey(connection, storageId);
}

PosCart cartFromRows(const StoredCartRows& rows) {
    PosCart cart = cartFromEntry(rows.header);
    cart.lines.reserve(cart.lines.size() + rows.lineTexts.size());
    for (const std::string& line : rows.lineTexts) {
        // The texts arrive sorted by position, and appending keeps that order. One line that does
        // not decode throws and gives up the whole cart.
        cart.lines.push_back(CartLine::fromJson(parsed(line, "lineJson")));
    }
    return cart;
}

PosCart cartFromEntry(const db::PosCartEntry& row) {
    PosCart cart;
    cart.id = row.id;
    cart.storeId = row.storeId;
    cart.branchId = row.branchId;
    if (row.customerJson) {
        cart.customer = PosCustomer::fromJson(parsed(*row.customerJson, "customerJson"));
    }
    cart.lines = listFrom<CartLine>(row.linesJson, "linesJson");
    if (row.orderDiscountJson) {
        cart.orderDiscount = CartDiscount::fromJson(parsed(*row.orderDiscountJson, "orderDiscountJson"));
    }
    cart.fees = listFrom<CartFee>(row.feesJson, "feesJson");
    cart.note = row.note;
    const Json totals = parsed(row.totalsJson, "totalsJson");
    // An empty object stands for zero totals and skips CartTotals::fromJson; anything else, a
    // value that is no object included, goes to it.
    cart.totals = totals.is_object() && totals.empty() ? CartTotals{} : CartTotals::fromJson(totals);
    cart.updatedAt = row.updatedAt;
    return cart;
}

}  // namespace nelvo
