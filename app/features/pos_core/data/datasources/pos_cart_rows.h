#pragma once

#include "core/time/date_time.h"
#include "database/tables/pos_cart_entries.h"
#include "features/pos_core/data/datasources/cart_lines_text_cache.h"
#include "features/pos_core/domain/pos_cart.h"

namespace nelvo {

// The row of an open cart: every column present, so storing a cart again under its id replaces
// all of it (a customer, discount or note taken off the cart leaves the row too). Totals are
// all zero when the cart has none, the time is `now` when the cart has none. The VAT relief
// certificate and the buyer authorization code have no column: they live only on screen.
// `linesText`, when given, reuses the text of lines stored before.
db::PosCartEntriesCompanion cartToCompanion(const PosCart& cart, const DateTime& now,
                                            CartLinesTextCache* linesText = nullptr);

// The cart of a stored row; the customer comes from its JSON, not from `customer_id`. Throws
// JsonDecodeError when a JSON column does not hold what was written.
PosCart cartFromEntry(const db::PosCartEntry& row);

}  // namespace nelvo
