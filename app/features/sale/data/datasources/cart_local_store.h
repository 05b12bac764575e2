#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/stored_cart_stamp.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

class CartLinesTextCache;
class SqlConnection;

// The stored open carts: a header row and its line rows per cart id. Every write is one job of the
// database's serialized write queue, or a part of a write the caller already opened.
class CartLocalStore {
public:
    explicit CartLocalStore(std::shared_ptr<AppDatabase> database,
                            const Clock& clock = SystemClock::shared());

    const std::shared_ptr<AppDatabase>& database() const { return database_; }

    // One write of the cart under its id: the header row with every column, and only the line rows
    // that changed (storedCartForm, writeStoredCart); with `stamp`, the cart as the stamp leaves it.
    // The cart is encoded before the call first waits, so the caller may let it go then.
    QCoro::Task<void> saveCart(const PosCart& cart, const StoredCartStamp* stamp = nullptr);
    // The stored cart of `storageId`, or an empty cart of that id when there is no row. A row that
    // no longer decodes also gives an empty cart (logged): a broken row must not keep the sale
    // screen from opening. A failing read still fails.
    QCoro::Task<PosCart> readCart(std::string storageId);
    // Deletes the cart of `storageId`, header and lines; one serialized write, or a part of the open
    // write of `connection`.
    QCoro::Task<void> clearCart(std::string storageId);
    void clearCart(SqlConnection& connection, const std::string& storageId) const;

private:
    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<CartLinesTextCache> cartLinesText_;
    // The line rows the last committed save left, so the next save of the cart need not read them.
    struct LastLineRows;
    std::shared_ptr<LastLineRows> lastLines_;
    const Clock& clock_;
};

}  // namespace nelvo
