#pragma once

#include "core/time/date_time.h"
#include "database/schema/app_database_base.h"
#include "features/sale/data/datasources/cart_lines_text_cache.h"
#include "features/sale/data/datasources/entry_in_place.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/stored_cart_stamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// A cart as its rows hold it. The header has every column present, so storing a cart again under
// its id replaces all of it (a customer, discount or note taken off the cart leaves the row too);
// its `lines_json` is "[]", the lines have rows of their own. Totals are all zero when the cart has
// none, the time is `now` when the cart has none. The VAT relief certificate and the buyer
// authorization code have no column: they live only on screen.
struct StoredCartForm {
    db::PosCartEntriesCompanion header;
    std::vector<StoredCartLineText> lines;
};

// Line keys are the line ids; a repeated id gets a suffix, so every line has a row of its own.
// `linesText`, when given, reuses the text of lines stored before. With `stamp`, the header holds
// its id, totals and time instead of the cart's.
StoredCartForm storedCartForm(const PosCart& cart, const DateTime& now,
                              CartLinesTextCache* linesText = nullptr,
                              const StoredCartStamp* stamp = nullptr);

// The line rows of one cart as a write left them: each line key's place and text.
struct StoredCartLineRows {
    struct Row {
        std::int64_t position = 0;
        std::shared_ptr<const std::string> text;
        // Set for the rows the form holds while a write runs.
        bool listed = false;
    };
    std::string cartId;
    std::unordered_map<std::string, Row> byKey;
    // The rows of `byKey` in the order of the form that left them, so a line still in its place is
    // found without a look-up.
    EntriesInOrder<Row> order;
    // Whether the write that left them changed any row of the line table.
    bool written = false;
};

// Inside an open write: the header, the line rows whose text or place changed, and the removal of
// the lines the cart no longer holds. It compares with the rows as stored, not with what was last
// sent, so a write that failed before, or a cart of the older form, never leaves a line behind:
// the rows are read inside the write, unless the caller hands over `stored`, the rows of this cart
// exactly as the table holds them now. Returns the line rows as the write leaves them.
StoredCartLineRows writeStoredCart(SqlConnection& connection, const db::AppDatabaseBase& tables,
                                   const StoredCartForm& form, std::optional<StoredCartLineRows> stored = {});

// The header and line rows of a stored cart, lines in their order.
struct StoredCartRows {
    db::PosCartEntry header;
    std::vector<std::string> lineTexts;
};
std::optional<StoredCartRows> readStoredCartRows(SqlConnection& connection, const db::AppDatabaseBase& tables,
                                                 const std::string& storageId);
// The header and the lines of the cart `storageId`.
void deleteStoredCart(SqlConnection& connection, const db::AppDatabaseBase& tables,
                      const std::string& storageId);

// The cart of stored rows: the lines the header still holds (the older form, which kept every
// line in `lines_json`), then the line rows. The customer comes from its JSON, not from
// `customer_id`. Throws JsonDecodeError when a JSON column does not hold what was written.
PosCart cartFromRows(const StoredCartRows& rows);
PosCart cartFromEntry(const db::PosCartEntry& row);

}  // namespace nelvo
