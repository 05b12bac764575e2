#include "features/sale/data/datasources/cart_local_store.h"

#include "core/logging/nelvo_logger.h"
#include "features/sale/data/datasources/pos_cart_rows.h"

namespace nelvo {

CartLocalStore::CartLocalStore(std::shared_ptr<AppDatabase> database, const Clock& clock)
    : database_(std::move(database)), cartLinesText_(std::make_shared<CartLinesTextCache>()), clock_(clock) {}

QCoro::Task<void> CartLocalStore::saveCart(const PosCart& cart) {
    // Encoded before the first wait: the caller's cart need not outlive the call's start.
    const StoredCartForm form = storedCartForm(cart, DateTime::now(clock_), cartLinesText_.get());
    QCoro::Task<void> writing = database_->serializedWrite(
        [this, &form](SqlConnection& connection) { writeStoredCart(connection, *database_, form); });
    co_await std::move(writing);
}

QCoro::Task<PosCart> CartLocalStore::readCart(std::string storageId) {
    QCoro::Task<std::optional<StoredCartRows>> reading = database_->read(
        [&](SqlConnection& connection) { return readStoredCartRows(connection, *database_, storageId); });
    const std::optional<StoredCartRows> rows = co_await std::move(reading);
    if (!rows) {
        co_return PosCart::empty(storageId, clock_);
    }
    try {
        co_return cartFromRows(*rows);
    } catch (const std::exception& error) {
        NelvoLogger("CartLocalStore")
            .warning("cart_row_undecodable", Json{{"cart_id", storageId}}, errorText(error));
    }
    co_return PosCart::empty(storageId, clock_);
}

void CartLocalStore::clearCart(SqlConnection& connection, const std::string& storageId) const {
    deleteStoredCart(connection, *database_, storageId);
}

QCoro::Task<void> CartLocalStore::clearCart(std::string storageId) {
    QCoro::Task<void> deleting =
        database_->serializedWrite([&](SqlConnection& connection) { clearCart(connection, storageId); });
    co_await std::move(deleting);
}

}  // namespace nelvo
