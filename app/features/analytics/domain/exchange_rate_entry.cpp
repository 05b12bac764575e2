/*
 * Converts exchange rates from the service's JSON into value structs and back into a request body.
 * Three local helpers do the reading and treat a missing member and a null one alike, while
 * fromJson supplies the fallback for each field. They differ on a wrong kind: the text helper
 * throws, the number helper reports no value. Lists are decoded entry by entry through fromJson.
 */
#include "features/analytics/domain/exchange_rate_entry.h"

#include "core/json/json_decode_error.h"
#include "core/json/paged_list_items.h"

namespace nelvo {
namespace {

// The pointer leads into the given json, so it must not outlive that object or be used after a
// change to it.
const Json* present(const Json& json, const char* key) {
    const auto found = json.find(key);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> textMember(const Json& json, const char* key) {
    const Json* value = present(json, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw JsonDecodeError(key, "must be text");
    }
    return value->get<std::string>();
}

// Does not throw on another kind: a "rate" sent as the text "36.5" ends up as 0, and an
// "inverse_rate" sent that way stays unset.
std::optional<double> numberMember(const Json& json, const char* key) {
    const Json* value = present(json, key);
    return value && value->is_number() ? std::optional<double>(value->get<double>()) : std::nullopt;
}

}  // namespace

ExchangeRateEntry ExchangeRateEntry::fromJson(const Json& json) {
    ExchangeRateEntry entry;
    // Anything but an object gives an entry of pure defaults with an empty id, not an exception.
    if (!json.is_object()) {
        return entry;
    }
    entry.id = textMember(json, "id").value_or("");
    entry.baseCurrencyCode = textMember(json, "base_currency").value_or("");
    entry.quoteCurrencyCode = textMember(json, "quote_currency").value_or("");
    entry.rate = numberMember(json, "rate").value_or(0);
    entry.inverseRate = numberMember(json, "inverse_rate");
    if (const Json* isDefault = present(json, "is_default")) {
        if (!isDefault->is_boolean()) {
            throw JsonDecodeError("is_default", "must be a boolean");
        }
        entry.isDefault = isDefault->get<bool>();
    }
    entry.status = textMember(json, "status").value_or("active");
    // Only the JSON type is enforced here. Text from which tryParse gets no date leaves the field
    // unset.
    if (const auto effective = textMember(json, "effective_at")) {
        entry.effectiveAt = DateTime::tryParse(*effective);
    }
    entry.source = textMember(json, "source").value_or("manual");
    entry.notes = textMember(json, "notes");
    return entry;
}

Json ExchangeRateEntry::toJson() const {
    Json json = {{"base_currency", baseCurrencyCode},
                 {"quote_currency", quoteCurrencyCode},
                 {"rate", rate},
                 {"is_default", isDefault},
                 {"status", status}};
    if (effectiveAt) {
        json["effective_at"] = effectiveAt->toIso8601String();
    }
    // Unset and empty notes look the same in the body: the key is left out, not sent as null or
    // "".
    if (notes && !notes->empty()) {
        json["notes"] = *notes;
    }
    return json;
}

// Changes the flag on the copy alone; other entries that are marked as default keep their flag.
ExchangeRateEntry ExchangeRateEntry::copyWith(bool defaultFlag) const {
    ExchangeRateEntry copy = *this;
    copy.isDefault = defaultFlag;
    return copy;
}

std::vector<ExchangeRateEntry> exchangeRatesFromAnswer(const ParsedJson& answer) {
    return decodeListAnswer(answer, "exchange-rates", ExchangeRateEntry::fromJson);
}

std::vector<ExchangeRateEntry> exchangeRatesFromAnswer(const Json& answer) {
    return exchangeRatesFromAnswer(ParsedJson::of(answer));
}

}  // namespace nelvo
