/*
 * Decodes a customer from two JSON forms: the service's, with snake_case keys, and the local one,
 * with camelCase keys. Each decoder wraps the input in its own reader, which carries the tolerance
 * for missing or odd values, and fills a default-built record field by field. Encoding, text and
 * hash are handed to the model_fields helpers. A new field needs a line in both decoders as well
 * as in visitFields.
 */
#include "features/customers/domain/pos_customer.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosCustomer PosCustomer::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosCustomer c;
    c.id = r.text("id");
    c.storeId = r.text("store_id");
    c.branchId = r.optionalText("branch_id");
    c.customerCode = r.text("customer_code");
    c.referenceCode = r.optionalText("reference_code");
    c.name = r.text("name");
    c.phone = r.optionalText("phone");
    c.email = r.optionalText("email");
    // The service's amounts are in major units, so they go through the money reader to become
    // minor units; fromJson reads its amounts as whole numbers that are minor units already.
    c.creditLimitMinor = r.currencyMoney("credit_limit");
    c.prepaidBalanceMinor = r.currencyMoney("prepaid_balance");
    c.debtBalanceMinor = r.currencyMoney("debt_balance");
    c.netBalanceMinor = r.currencyMoney("net_balance");
    c.currentBalanceMinor = r.currencyMoney("current_balance");
    c.creditDays = r.optionalWholeNumber("credit_days");
    c.debtDueDate = r.date("debt_due_date");
    c.isActive = r.flagOn("is_active");
    c.notes = r.optionalText("notes");
    c.preferredLocale = r.optionalText("preferred_locale");
    c.preferredCurrency = r.optionalText("preferred_currency");
    c.metadata = r.valueMap("metadata");
    return c;
}

// The id, store, customer code and name are read as required. Missing balances fall back to 0 and
// a missing active flag to true, the same values a default-built customer has.
PosCustomer PosCustomer::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosCustomer c;
    c.id = r.requiredText("id");
    c.storeId = r.requiredText("storeId");
    c.branchId = r.optionalText("branchId");
    c.customerCode = r.requiredText("customerCode");
    c.referenceCode = r.optionalText("referenceCode");
    c.name = r.requiredText("name");
    c.phone = r.optionalText("phone");
    c.email = r.optionalText("email");
    c.creditLimitMinor = r.wholeNumber64("creditLimitMinor", 0);
    c.prepaidBalanceMinor = r.wholeNumber64("prepaidBalanceMinor", 0);
    c.debtBalanceMinor = r.wholeNumber64("debtBalanceMinor", 0);
    c.netBalanceMinor = r.wholeNumber64("netBalanceMinor", 0);
    c.currentBalanceMinor = r.wholeNumber64("currentBalanceMinor", 0);
    c.creditDays = r.optionalWholeNumber("creditDays");
    c.debtDueDate = r.optionalDateTime("debtDueDate");
    c.isActive = r.flag("isActive", true);
    c.notes = r.optionalText("notes");
    c.preferredLocale = r.optionalText("preferredLocale");
    c.preferredCurrency = r.optionalText("preferredCurrency");
    c.metadata = r.valueMap("metadata");
    return c;
}

// The keys fromJson looks up are the names visitFields lists, so a rename in one place has to be
// made in the other for stored customers to read back.
Json PosCustomer::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosCustomer::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosCustomer::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
