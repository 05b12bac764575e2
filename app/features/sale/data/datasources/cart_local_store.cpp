#include "features/sale/data/datasources/cart_local_store.h"

#include "core/logging/nelvo_logger.h"
#include "features/sale/data/datasources/pos_cart_rows.h"

#include <cstdint>
#include <mutex>
#include <optional>

namespace nelvo {

CartLocalStore::CartLocalStore(std::shared_ptr<AppDatabase> database, const Clock& clock)
    : database_(std::move(database)),
      cartLinesText_(std::make_shared<CartLinesTextCache>()),
      lastLines_(std::make_shared<LastLineRows>()),
      clock_(clock) {}

namespace {

constexpr char kLineTable[] = "pos_cart_line_entries";

}  // namespace

struct CartLocalStore::LastLineRows {
    std::mutex mutex;
    std::optional<StoredCartLineRows> rows;
    // The line table's generation right after the write that left `rows`.
    std::uint64_t generation = 0;
};

QCoro::Task<void> CartLocalStore::saveCart(const PosCart& cart, const StoredCartStamp* stamp) {
    // Encoded before the first wait: the caller's cart need not outlive the call's start.
    const StoredCartForm form = storedCartForm(cart, DateTime::now(clock_), cartLinesText_.get(), stamp);
    // Held by the call, not reached through the store: a save still running when the store goes
    // (a sign-out, a restart of the screens) ends on what it holds.
    const std::shared_ptr<AppDatabase> database = database_;
    const std::shared_ptr<LastLineRows> last = lastLines_;
    std::optional<StoredCartLineRows> written;
    std::uint64_t generation = 0;
    QCoro::Task<void> writing = database->serializedWrite([&](SqlConnection& connection) {
        // Writes are serialized and each one's change moves the table's generation once, right
        // after its commit: at the same generation the last save's rows are the table's rows.
        const std::uint64_t before = database->tableGeneration(kLineTable);
        std::optional<StoredCartLineRows> stored;
        {
            const std::lock_guard lock(last->mutex);
            if (last->rows && last->generation == before) {
                stored = std::move(last->rows);
            }
            last->rows.reset();
        }
        written = writeStoredCart(connection, *database, form, std::move(stored));
        generation = before + (written->written ? 1 : 0);
    });
    co_await std::move(writing);
    // Kept only once committed: a failed write leaves nothing that the next save would trust.
    const std::lock_guard lock(last->mutex);
    last->rows = std::move(written);
    last->generation = generation;
}

QCoro::Task<PosCart> CartLocalStore::readCart(std::string storageId) {
    // As in saveCart: nothing of the store is reached once the read is back.
    const std::shared_ptr<AppDatabase> database = database_;
    const Clock& clock = clock_;
    QCoro::Task<std::optional<StoredCartRows>> reading = database->read(
        [&](SqlConnection& connection) { return readStoredCartRows(connection, *database, storageId); });
    const std::optional<StoredCartRows> rows = co_await std::move(reading);
    if (!rows) {
        co_return PosCart::empty(storageId, clock);
    }
    try {
        co_return cartFromRows(*rows);
    } catch (const std::exception& error) {
        NelvoLogger("CartLocalStore")
            .warning("cart_row_undecodable", Json{{"cart_id", storageId}}, errorText(error));
    }
    co_return PosCart::empty(storageId, clock);
}

void CartLocalStore::clearCart(SqlConnection& connection, const std::string& storageId) const {
    deleteStoredCart(connection, *database_, storageId);
}

QCoro::Task<void> CartLocalStore::clearCart(std::string storageId) {
    const std::shared_ptr<AppDatabase> database = database_;
    QCoro::Task<void> deleting = database->serializedWrite(
        [&](SqlConnection& connection) { deleteStoredCart(connection, *database, storageId); });
    co_await std::move(deleting);
}

}  // namespace nelvo
