#pragma once

#include "platform/preferences_store.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The one sale whose receipt is owed: named before the sale's commit when its receipt is to print
// after it, and let go once the print has been tried. A sale still named at the next start means
// the till stopped in between: the sale may be stored, its receipt was never printed.
class OwedReceiptStore {
public:
    static inline const QString kKey = QStringLiteral("nelvo_pos.owed_receipt_sale");

    explicit OwedReceiptStore(std::shared_ptr<PreferencesStore> preferences)
        : preferences_(std::move(preferences)) {}

    // A failing write is logged and does not stop the sale.
    void owe(const std::string& localId) const;
    // Lets go of the sale when it is the one named; another sale stays owed.
    void settle(const std::string& localId) const;
    // The owed sale, let go as it is read, so it is offered once.
    std::optional<std::string> take() const;

private:
    std::shared_ptr<PreferencesStore> preferences_;
};

}  // namespace nelvo
