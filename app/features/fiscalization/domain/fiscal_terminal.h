#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One tax rate configured on a terminal of the tax authority.
struct FiscalTaxRate {
    std::string id{};
    std::string name{};
    std::optional<double> rate{};

    // "Standard (A) — 16.5%"; without a rate "Standard (A)".
    std::string label() const;

    // A rate that is not a number throws JsonDecodeError.
    static FiscalTaxRate fromJson(const Json& object);

    // The state container compares values to skip changes that change nothing.
    bool operator==(const FiscalTaxRate&) const = default;
};

// One terminal (a till) of a store at the tax authority's invoicing system.
struct FiscalTerminal {
    std::string id{};
    std::string status = "pending_activation";
    std::optional<std::string> label{};
    bool isPrimary = true;
    std::optional<std::string> tin{};
    std::optional<std::string> siteId{};
    std::optional<std::string> terminalId{};
    std::optional<std::string> blockedReason{};
    std::optional<DateTime> lastConfigSyncedAt{};
    std::vector<FiscalTaxRate> taxRates{};

    bool isActive() const { return status == "active"; }
    bool isBlocked() const { return status == "blocked"; }
    // The label, else the terminal id, when it holds more than blanks; else "Till".
    std::string displayLabel() const;

    // A member of the wrong kind throws JsonDecodeError; a missing one takes its default.
    static FiscalTerminal fromJson(const Json& object);

    bool operator==(const FiscalTerminal&) const = default;
};

}  // namespace nelvo
