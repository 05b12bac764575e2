#pragma once

#include "core/time/date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace nelvo {

// One payment recorded on this device while the application runs; never stored or sent.
struct DebtPaymentRecord {
    std::string id{};
    std::string customerName{};
    // Minor units, as entered: not capped at the debt it paid.
    std::int64_t amountMinor = 0;
    // The payment date chosen in the sheet.
    DateTime date{};
    // Kept for whoever reads the log later; no screen shows them.
    std::string customerId{};
    std::string method{};
    std::optional<std::string> note{};

    // A fresh version 4 UUID as the id (or `newId`'s, when given).
    static DebtPaymentRecord create(std::int64_t amountMinor, std::string customerName, DateTime date,
                                    const std::function<std::string()>& newId = {});
    bool operator==(const DebtPaymentRecord&) const = default;
};

}  // namespace nelvo
