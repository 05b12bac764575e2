#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"
#include "core/time/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One of the tenant's exchange rates: `rate` units of the quote currency for one unit of the base
// currency. The inverse and the source are whatever the service sent; the client never computes
// or sets them.
struct ExchangeRateEntry {
    std::string id{};
    std::string baseCurrencyCode{};
    std::string quoteCurrencyCode{};
    double rate = 0;
    std::optional<double> inverseRate{};
    bool isDefault = false;
    std::string status = "active";
    std::optional<DateTime> effectiveAt{};
    std::string source = "manual";
    std::optional<std::string> notes{};

    // Throws JsonDecodeError when a text, the default flag or a present effective date has another
    // JSON type.
    static ExchangeRateEntry fromJson(const Json& json);
    // Without id, inverse rate or source; the date only when set, the notes only when not empty.
    Json toJson() const;
    ExchangeRateEntry copyWith(bool defaultFlag) const;

    bool operator==(const ExchangeRateEntry&) const = default;
};

// The answer's "data" list (missing or null: empty; another kind throws JsonDecodeError), objects
// decoded in order, other items skipped.
std::vector<ExchangeRateEntry> exchangeRatesFromAnswer(const ParsedJson& answer);
std::vector<ExchangeRateEntry> exchangeRatesFromAnswer(const Json& answer);

}  // namespace nelvo
