#pragma once

#include "core/json/json.h"
#include "features/customers/domain/pos_customer.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace nelvo {

// One printed text in the five document languages.
struct ServiceTexts {
    QString ar;
    QString en;
    QString fr;
    QString ny;
    QString pt;
};

// "ar", "fr", "pt" or "ny" when the lower-cased code begins with them, else "en". Not trimmed: a
// leading blank gives "en".
QString normalizeServiceLanguageCode(const QString& code);
// The text of the code's language (after normalising it).
QString serviceText(const QString& languageCode, const ServiceTexts& texts);

// The first present, non-blank value, trimmed.
std::optional<QString> serviceFirstNonEmpty(const std::vector<std::optional<QString>>& values);
// The present, non-blank values trimmed and joined; nothing (not "") when none is left.
std::optional<QString> serviceJoinNonEmpty(const std::vector<std::optional<QString>>& values,
                                           const QString& separator);
// A JSON boolean as it is; otherwise the trimmed, lower-cased text: "false", "0" and "no" are
// false, everything else (absence included) true.
bool servicePayloadBool(const Json& value);
// An object as it is; anything else an empty object.
Json serviceMap(const Json& value);
// The text form of a member of an object: nothing when the value is not an object, the member is
// missing or null.
std::optional<QString> serviceMapText(const Json& map, const char* key);
// "label: value" for a present, non-blank value (trimmed), else nothing.
std::optional<QString> serviceLabelValue(const QString& label, const std::optional<QString>& value);
// Appends the trimmed text unless it is absent, blank or already one of the lines.
void appendServiceLine(QStringList& lines, const std::optional<QString>& text);

// A billing or shipping party as printed: each part trimmed and not blank, or absent.
struct ServiceContact {
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;

    bool isEmpty() const { return !name && !phone && !email && !address; }
    bool operator==(const ServiceContact&) const = default;
};

// The customer's contact for "billing" or "shipping": the metadata entry of that kind first, the
// customer's own name, phone and email after it; the address only from the entry.
ServiceContact serviceCustomerContact(const std::optional<PosCustomer>& customer, const char* kind);
// Name, phone, email and address, the non-empty ones in that order.
QStringList servicePartyLines(const ServiceContact& contact);
bool servicePartyEquals(const ServiceContact& a, const ServiceContact& b);

// True when the text holds an Arabic letter and no Latin letter comes before the first one: such a
// text is laid out right to left whatever the page's direction.
bool serviceUsesRtlDirection(const QString& text);

// "MWK 1234.50", "UGX 1500": the code, a blank and the amount (minor units, two implied decimals
// whatever the currency) in the digits it is charged in (chargedAmountDecimalDigits), rounded half
// away from zero, without grouping. Receipts, sale PDFs and labels print every amount so.
QString formatServiceMoney(const QString& currencyCode, std::int64_t amountMinor);

}  // namespace nelvo
