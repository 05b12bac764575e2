#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/validation/validator_messages.h"
#include "features/customers/domain/pos_customer.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

class AppLocalizations;

// The texts of one contact's inputs.
struct CustomerContactInputs {
    QString name, phone, email, address;
    bool operator==(const CustomerContactInputs&) const = default;
};

// Everything the customer editor lets the user change, as entered.
struct CustomerEditorFields {
    QString name, phone, email;
    CustomerContactInputs billing, shipping;
    QString referenceCode, tin;
    QString creditLimit, prepaidBalance, openingDebt, creditDays;
    QString notes;
    std::optional<DateTime> debtDueDate{};
    bool isActive = true;
    bool operator==(const CustomerEditorFields&) const = default;

    // The inputs of an existing customer, or of a new one (none).
    static CustomerEditorFields from(const std::optional<PosCustomer>& customer);

    // "Same as customer": the customer's name, phone and e-mail into billing; the address stays.
    void copyCustomerToBilling();
    // "Same as billing": all four billing inputs into shipping.
    void copyBillingToShipping();
};

// A typed amount in major units to two decimals, halves away from zero; "," reads as "."; 0 when
// blank or not a number.
double textToDouble(const QString& text);
// A whole number, or none when blank or not one.
std::optional<std::int64_t> nullIfEmptyInt(const QString& text);

// The service's customer form of the inputs, keys in the order the service documents them.
Json customerEditorPayload(const CustomerEditorFields& fields, const std::string& storeId,
                           const std::optional<std::string>& branchId, const std::string& preferredLocale);

// The validators' texts in the language of `l10n`.
ValidatorMessages validatorMessagesOf(const AppLocalizations& l10n);

// The first problem of each checked input; none when it passes.
std::optional<QString> customerNameError(const ValidatorMessages& messages, const QString& name);
std::optional<QString> customerPhoneError(const ValidatorMessages& messages, const QString& phone);
std::optional<QString> customerEmailError(const ValidatorMessages& messages, const QString& email);
std::optional<QString> customerTinError(const ValidatorMessages& messages, const QString& tin);

}  // namespace nelvo
