/*
 * Keeps one sale id under a single preference key: owe overwrites it, settle removes it on a
 * match, and take reads and removes it. A PreferencesWriteError in these calls is logged and goes
 * no further.
 */
#include "features/sale/data/datasources/owed_receipt_store.h"

#include "core/logging/nelvo_logger.h"

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("OwedReceiptStore");
    return instance;
}

}  // namespace

void OwedReceiptStore::owe(const std::string& localId) const {
    try {
        preferences_->setString(kKey, QString::fromStdString(localId));
    } catch (const PreferencesWriteError& error) {
        logger().warning("owed_receipt_not_kept", Json{{"local_id", localId}}, errorText(error));
    }
}

void OwedReceiptStore::settle(const std::string& localId) const {
    // With no key stored the empty optional compares unequal to any id, so a settle with nothing
    // owed ends here.
    if (preferences_->getString(kKey) != QString::fromStdString(localId)) {
        return;
    }
    try {
        preferences_->remove(kKey);
    } catch (const PreferencesWriteError& error) {
        logger().warning("owed_receipt_not_settled", Json{{"local_id", localId}}, errorText(error));
    }
}

std::optional<std::string> OwedReceiptStore::take() const {
    const std::optional<QString> owed = preferences_->getString(kKey);
    if (!owed) {
        return std::nullopt;
    }
    try {
        preferences_->remove(kKey);
    } catch (const PreferencesWriteError& error) {
        // Offered again at the next start rather than never.
        logger().warning("owed_receipt_not_taken", Json{{"local_id", owed->toStdString()}}, errorText(error));
    }
    // Checked after the removal, so a key that holds an empty id is cleared too, and the caller
    // gets no sale.
    if (owed->isEmpty()) {
        return std::nullopt;
    }
    return owed->toStdString();
}

}  // namespace nelvo
