#include "features/analytics/domain/exchange_rate_entry.h"

#include "core/json/json_decode_error.h"

namespace nelvo {
namespace {

std::string textMember(const Json& json, const char* key, std::string fallback) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return fallback;
    }
    if (!found->is_string()) {
        throw JsonDecodeError(key, "must be a text");
    }
    return found->get<std::string>();
}

std::optional<double> numberMember(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number()) {
        return std::nullopt;
    }
    return found->get<double>();
}

}  // namespace

ExchangeRateEntry ExchangeRateEntry::fromJson(const Json& json) {
    ExchangeRateEntry entry;
    if (!json.is_object()) {
        return entry;
    }
    entry.id = textMember(json, "id", {});
    entry.baseCurrencyCode = textMember(json, "base_currency", {});
    entry.quoteCurrencyCode = textMember(json, "quote_currency", {});
    entry.rate = numberMember(json, "rate").value_or(0);
    entry.inverseRate = numberMember(json, "inverse_rate");
    const auto isDefault = json.find("is_default");
    if (isDefault != json.end() && !isDefault->is_null()) {
        if (!isDefault->is_boolean()) {
            throw JsonDecodeError("is_default", "must be a boolean");
        }
        entry.isDefault = isDefault->get<bool>();
    }
    entry.status = textMember(json, "status", "active");
    return entry;
}

std::vector<ExchangeRateEntry> exchangeRatesFromAnswer(const Json& answer) {
    std::vector<ExchangeRateEntry> entries;
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (!answer.is_object() || data == answer.end() || !data->is_array()) {
        return entries;
    }
    for (const Json& item : *data) {
        if (item.is_object()) {
            entries.push_back(ExchangeRateEntry::fromJson(item));
        }
    }
    return entries;
}

}  // namespace nelvo
