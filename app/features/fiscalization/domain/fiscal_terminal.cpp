/*
 * Decodes a store's till with its tax rates and makes the texts shown for both.
 * FiscalTerminal::fromJson reads the members one by one and calls FiscalTaxRate::fromJson for the
 * rates; an error in a rate is thrown on with its place in the list.
 */
#include "features/fiscalization/domain/fiscal_terminal.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"

#include "core/text/unicode_trim.h"

namespace nelvo {

namespace {

bool hasNonBlank(const std::optional<std::string>& text) {
    return text && !trimUnicodeWhitespace(*text).empty();
}

}  // namespace

std::string FiscalTaxRate::label() const {
    std::string text = name + " (" + id + ")";
    // Tests for presence, not for a value above zero, so a rate of 0 still shows as "0.0%".
    if (rate) {
        // The shortest text that reads back as the same rate, with ".0" when whole.
        text += " \u2014 " + json_api::textForm(Json(*rate)) + "%";
    }
    return text;
}

FiscalTaxRate FiscalTaxRate::fromJson(const Json& object) {
    FiscalTaxRate rate;
    rate.id = json_api::text(object, "id");
    rate.name = json_api::text(object, "name");
    rate.rate = json_api::strict::optionalNumber(object, "rate");
    return rate;
}

// Blanks only decide which text is chosen. The chosen one is returned untrimmed, so " Front "
// keeps its blanks.
std::string FiscalTerminal::displayLabel() const {
    if (hasNonBlank(label)) {
        return *label;
    }
    if (hasNonBlank(terminalId)) {
        return *terminalId;
    }
    return "Till";
}

FiscalTerminal FiscalTerminal::fromJson(const Json& object) {
    FiscalTerminal terminal;
    terminal.id = json_api::textOrNone(object, "id").value_or("");
    terminal.status = json_api::textOrNone(object, "status").value_or("pending_activation");
    terminal.label = json_api::textOrNone(object, "label");
    // A till whose answer says nothing about it counts as primary.
    terminal.isPrimary = json_api::strict::flag(object, "is_primary", true);
    terminal.tin = json_api::textOrNone(object, "tin");
    terminal.siteId = json_api::textOrNone(object, "site_id");
    terminal.terminalId = json_api::textOrNone(object, "terminal_id");
    terminal.blockedReason = json_api::textOrNone(object, "blocked_reason");
    terminal.lastConfigSyncedAt = json_api::strict::date(object, "last_config_synced_at");
    // Read by nothing, but a value of the wrong kind still says the answer is not what we expect.
    for (const char* key : {"store_id", "country_code", "provider", "environment"}) {
        (void)json_api::textOrNone(object, key);
    }
    (void)json_api::strict::date(object, "activated_at");
    if (const Json* rates = json_api::arrayOrNone(object, "tax_rates")) {
        for (std::size_t i = 0; i < rates->size(); ++i) {
            const Json& element = (*rates)[i];
            // Elements that are not objects are passed over, whereas an object with a bad member
            // fails the whole terminal.
            if (!element.is_object()) {
                continue;
            }
            try {
                terminal.taxRates.push_back(FiscalTaxRate::fromJson(element));
            } catch (const JsonDecodeError& error) {
                // The index is the place in the received array, skipped elements counted: a bad
                // third element is reported under "tax_rates[2]".
                throw error.within("tax_rates[" + std::to_string(i) + "]");
            }
        }
    }
    return terminal;
}

}  // namespace nelvo
