/*
 * Carries a customer through the editor: CustomerEditorFields::from turns the record into field
 * texts, the copy methods move contact details between sections, and customerEditorPayload turns
 * the texts back into the service form. Amounts are shown as text made from minor units and sent
 * as major-unit numbers. The payload step reports no errors, as unreadable amounts become 0 and
 * unreadable day counts null, so the separate error functions are what tell the user about bad
 * input.
 */
#include "features/customers/presentation/controllers/customer_editor_form.h"

#include "core/format/typed_number.h"

#include "core/money/money_minor.h"
#include "core/validation/nelvo_validators.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

// Contact maps leave out the details they lack, so a missing key is normal here and gives an empty
// field, as does a value that is not text.
QString textOf(const Json& contact, const char* key) {
    if (!contact.is_object()) {
        return {};
    }
    const auto found = contact.find(key);
    if (found == contact.end() || !found->is_string()) {
        return {};
    }
    return QString::fromStdString(found->get<std::string>());
}

CustomerContactInputs contactInputs(const Json& contact) {
    return {textOf(contact, "name"), textOf(contact, "phone"), textOf(contact, "email"),
            textOf(contact, "address")};
}

// Blank input is sent as an explicit null rather than as an empty string or a missing key.
Json trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : Json(trimmed.toStdString());
}

Json contactPayload(const CustomerContactInputs& contact) {
    return Json{{"name", trimmedOrNull(contact.name)},
                {"phone", trimmedOrNull(contact.phone)},
                {"email", trimmedOrNull(contact.email)},
                {"address", trimmedOrNull(contact.address)}};
}

QString fromOptional(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

}  // namespace

CustomerEditorFields CustomerEditorFields::from(const std::optional<PosCustomer>& customer) {
    CustomerEditorFields fields;
    const auto amount = [](std::int64_t minor) { return QString::fromStdString(minorToText(minor)); };
    // Set before the early return so that a new customer's amount fields start with a formatted
    // zero instead of empty text.
    fields.creditLimit = amount(0);
    fields.prepaidBalance = amount(0);
    fields.openingDebt = amount(0);
    if (!customer) {
        return fields;
    }
    fields.name = QString::fromStdString(customer->name);
    fields.phone = fromOptional(customer->phone);
    fields.email = fromOptional(customer->email);
    // These contacts already have the customer's own name, phone and email filled in where
    // metadata has none. A customer with a phone but no billing entry therefore shows that phone
    // under billing, and saving the form writes it into the billing metadata.
    fields.billing = contactInputs(customer->billingContact());
    fields.shipping = contactInputs(customer->shippingContact());
    fields.referenceCode = fromOptional(customer->referenceCode);
    fields.tin = fromOptional(customer->tin());
    fields.creditLimit = amount(customer->creditLimitMinor);
    fields.prepaidBalance = amount(customer->prepaidBalanceMinor);
    fields.openingDebt = amount(customer->debtBalanceMinor);
    fields.creditDays = customer->creditDays ? QString::number(*customer->creditDays) : QString();
    fields.notes = fromOptional(customer->notes);
    fields.debtDueDate = customer->debtDueDate;
    fields.isActive = customer->isActive;
    return fields;
}

// The billing address stays as typed, since the customer section has none to copy.
void CustomerEditorFields::copyCustomerToBilling() {
    billing.name = name;
    billing.phone = phone;
    billing.email = email;
}

// Copies all of the contact, the address included, over whatever shipping held.
void CustomerEditorFields::copyBillingToShipping() {
    shipping = billing;
}

// Text that readPlainMoney cannot read gives 0, the same as a typed zero, so callers cannot tell
// the two apart.
double textToDouble(const QString& text) {
    const std::optional<MoneyMinor> parsed = readPlainMoney(text);
    return parsed ? parsed->toDouble() : 0.0;
}

// Takes whole numbers only: " 30 " gives 30, while "30.5" and "abc" give none. A negative number
// is accepted.
std::optional<std::int64_t> nullIfEmptyInt(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (trimmed.isEmpty() || !ok) {
        return std::nullopt;
    }
    return std::int64_t(value);
}

// Every key is present whatever was filled in, with null for blank optional texts. The name is the
// exception: it is trimmed but stays a string, so a blank one is sent as "".
Json customerEditorPayload(const CustomerEditorFields& fields, const std::string& storeId,
                           const std::optional<std::string>& branchId, const std::string& preferredLocale) {
    const std::optional<std::int64_t> creditDays = nullIfEmptyInt(fields.creditDays);
    return Json{
        {"store_id", storeId},
        {"branch_id", branchId ? Json(*branchId) : Json(nullptr)},
        {"name", fields.name.trimmed().toStdString()},
        {"phone", trimmedOrNull(fields.phone)},
        {"email", trimmedOrNull(fields.email)},
        {"reference_code", trimmedOrNull(fields.referenceCode)},
        {"credit_limit", textToDouble(fields.creditLimit)},
        {"prepaid_balance", textToDouble(fields.prepaidBalance)},
        {"debt_balance", textToDouble(fields.openingDebt)},
        {"credit_days", creditDays ? Json(*creditDays) : Json(nullptr)},
        {"debt_due_date", fields.debtDueDate ? Json(fields.debtDueDate->toIso8601String()) : Json(nullptr)},
        {"is_active", fields.isActive},
        {"notes", trimmedOrNull(fields.notes)},
        {"preferred_locale", preferredLocale},
        {"metadata", Json{{"tin", trimmedOrNull(fields.tin)},
                          {"billing", contactPayload(fields.billing)},
                          {"shipping", contactPayload(fields.shipping)}}},
    };
}

ValidatorMessages validatorMessagesOf(const AppLocalizations& l10n) {
    // Starting from the English set leaves a usable text for each message not replaced below.
    ValidatorMessages messages = ValidatorMessages::english();
    // The lambdas keep this pointer and ask for the text when a message is needed, so `l10n` must
    // outlive the returned messages and every copy of them.
    const AppLocalizations* texts = &l10n;
    messages.required = [texts] { return texts->validatorRequired(); };
    messages.minLength = [texts](int minimum) { return texts->validatorMinLength(minimum); };
    messages.maxLength = [texts](int maximum) { return texts->validatorMaxLength(maximum); };
    messages.email = [texts] { return texts->validatorEmail(); };
    messages.phone = [texts] { return texts->validatorPhone(); };
    messages.phoneInvalidChars = [texts] { return texts->validatorPhoneInvalidChars(); };
    return messages;
}

// Checks the name as passed in, while customerEditorPayload sends it trimmed to at most the same
// length.
std::optional<QString> customerNameError(const ValidatorMessages& messages, const QString& name) {
    const NelvoValidators validators(messages);
    return NelvoValidators::combine(
        {validators.required(), validators.minLength(), validators.maxLength(120)})(name);
}

std::optional<QString> customerPhoneError(const ValidatorMessages& messages, const QString& phone) {
    // The temporary validators object lasts until the end of this expression, so the rule it hands
    // out runs while it still exists.
    return NelvoValidators(messages).phone()(phone);
}

std::optional<QString> customerEmailError(const ValidatorMessages& messages, const QString& email) {
    return NelvoValidators(messages).email()(email);
}

// Limits only the length, to 40; there is no required rule, so the tax number may be left empty.
std::optional<QString> customerTinError(const ValidatorMessages& messages, const QString& tin) {
    return NelvoValidators(messages).maxLength(40)(tin);
}

}  // namespace nelvo
