#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One of the tenant's exchange rates: `rate` units of the quote currency for one unit of the base
// currency. The inverse is whatever the service sent; the client never computes one.
struct ExchangeRateEntry {
    std::string id{};
    std::string baseCurrencyCode{};
    std::string quoteCurrencyCode{};
    double rate = 0;
    std::optional<double> inverseRate{};
    bool isDefault = false;
    std::string status = "active";

    // Throws JsonDecodeError when a text or the default flag has another JSON type.
    static ExchangeRateEntry fromJson(const Json& json);

    bool operator==(const ExchangeRateEntry&) const = default;
};

// The answer's "data" list (missing: empty), objects decoded in order, other items skipped.
std::vector<ExchangeRateEntry> exchangeRatesFromAnswer(const Json& answer);

}  // namespace nelvo
