/*
 * Small text rules shared by the printed documents: choosing a language, dropping blank values,
 * reading loosely typed JSON, assembling a customer's contact, detecting text direction and
 * formatting money. Absent and blank values are treated alike by the helpers that pick, join or
 * append text, so optional fields can be passed straight in. The contact helpers build on the JSON
 * and first-non-empty helpers, and the functions keep no state beyond two compiled patterns.
 */
#include "services/print_text_helpers.h"

#include "core/format/charged_money.h"
#include "core/json/json_text.h"
#include "core/money/money_minor.h"

#include <QRegularExpression>

namespace nelvo {

namespace {

// Keeps absent apart from empty: an empty string stays a present value, and dropping it is left to
// serviceFirstNonEmpty.
std::optional<QString> qtext(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QString::fromStdString(*value);
}

// Covers basic Latin letters and the accented ones up to U+024F. Compiled on first use and then
// shared.
const QRegularExpression& latinPattern() {
    static const QRegularExpression pattern(QStringLiteral("[A-Za-z\\x{00C0}-\\x{024F}]"));
    return pattern;
}

// Takes whole Unicode blocks, presentation forms included, so Arabic-Indic digits and Arabic
// punctuation match as well as letters.
const QRegularExpression& arabicPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        "[\\x{0600}-\\x{06FF}\\x{0750}-\\x{077F}\\x{08A0}-\\x{08FF}\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]"));
    return pattern;
}

}  // namespace

QString normalizeServiceLanguageCode(const QString& code) {
    const QString lower = code.toLower();
    for (const char* language : {"ar", "fr", "pt", "ny"}) {
        // Only the prefix counts, so "fr-CA" and "FR_fr" both give "fr".
        if (lower.startsWith(QLatin1String(language))) {
            return QString::fromLatin1(language);
        }
    }
    return QStringLiteral("en");
}

// Normalises the code itself, so raw locale codes and already normalised ones both work.
QString serviceText(const QString& languageCode, const ServiceTexts& texts) {
    const QString language = normalizeServiceLanguageCode(languageCode);
    if (language == QLatin1String("ar")) {
        return texts.ar;
    }
    if (language == QLatin1String("fr")) {
        return texts.fr;
    }
    if (language == QLatin1String("pt")) {
        return texts.pt;
    }
    if (language == QLatin1String("ny")) {
        return texts.ny;
    }
    return texts.en;
}

std::optional<QString> serviceFirstNonEmpty(const std::vector<std::optional<QString>>& values) {
    for (const auto& value : values) {
        if (value) {
            const QString trimmed = value->trimmed();
            if (!trimmed.isEmpty()) {
                return trimmed;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> serviceJoinNonEmpty(const std::vector<std::optional<QString>>& values,
                                           const QString& separator) {
    // With ", " as separator, " A ", an absent value, a blank and "B" give "A, B".
    QStringList kept;
    for (const auto& value : values) {
        if (value && !value->trimmed().isEmpty()) {
            kept << value->trimmed();
        }
    }
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    return kept.join(separator);
}

bool servicePayloadBool(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Must come before the text comparison: a flag that was not set counts as on.
    if (value.is_null()) {
        return true;
    }
    const QString text = QString::fromStdString(jsonValueText(value)).trimmed().toLower();
    return !(text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"));
}

// Lets callers look up members without checking the type first, since a wrong type behaves like an
// object with no members.
Json serviceMap(const Json& value) {
    return value.is_object() ? value : Json::object();
}

std::optional<QString> serviceMapText(const Json& map, const char* key) {
    if (!map.is_object()) {
        return std::nullopt;
    }
    const auto it = map.find(key);
    if (it == map.end() || it->is_null()) {
        return std::nullopt;
    }
    return QString::fromStdString(jsonValueText(*it));
}

std::optional<QString> serviceLabelValue(const QString& label, const std::optional<QString>& value) {
    if (!value || value->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return label + QStringLiteral(": ") + value->trimmed();
}

void appendServiceLine(QStringList& lines, const std::optional<QString>& text) {
    if (!text) {
        return;
    }
    const QString trimmed = text->trimmed();
    // The comparison runs on trimmed text and is case-sensitive, so " Main St " is dropped after
    // "Main St" but "main st" is kept.
    if (!trimmed.isEmpty() && !lines.contains(trimmed)) {
        lines << trimmed;
    }
}

ServiceContact serviceCustomerContact(const std::optional<PosCustomer>& customer, const char* kind) {
    if (!customer) {
        return {};
    }
    const Json* entry = customer->metadata.find(kind);
    // A missing entry becomes a null value and then an empty object, so each lookup below misses
    // and the customer's own fields take over. The fallback works field by field: an entry with
    // just a phone still gets the customer's name and email.
    const Json map = serviceMap(entry ? *entry : Json());
    return ServiceContact{
        serviceFirstNonEmpty({serviceMapText(map, "name"), QString::fromStdString(customer->name)}),
        serviceFirstNonEmpty({serviceMapText(map, "phone"), qtext(customer->phone)}),
        serviceFirstNonEmpty({serviceMapText(map, "email"), qtext(customer->email)}),
        serviceFirstNonEmpty({serviceMapText(map, "address")}),
    };
}

QStringList servicePartyLines(const ServiceContact& contact) {
    QStringList lines;
    for (const auto& part : {contact.name, contact.phone, contact.email, contact.address}) {
        const QString text = part.value_or(QString()).trimmed();
        if (!text.isEmpty()) {
            lines << text;
        }
    }
    return lines;
}

// Compares what would be printed, not the fields: surrounding blanks make no difference, and
// neither does an absent part against a blank one. The defaulted operator== is stricter.
bool servicePartyEquals(const ServiceContact& a, const ServiceContact& b) {
    return servicePartyLines(a) == servicePartyLines(b);
}

bool serviceUsesRtlDirection(const QString& text) {
    const QRegularExpressionMatch arabic = arabicPattern().match(text);
    if (!arabic.hasMatch()) {
        return false;
    }
    const QRegularExpressionMatch latin = latinPattern().match(text);
    // The first match of each script decides, so leading Western digits or spaces have no say. An
    // Arabic word followed by a Latin one is right to left; the reverse order is not.
    return !latin.hasMatch() || arabic.capturedStart() < latin.capturedStart();
}

QString formatServiceMoney(const QString& currencyCode, std::int64_t amountMinor) {
    if (chargedAmountDecimalDigits(currencyCode.toStdString()) != 0) {
        return currencyCode + QLatin1Char(' ') +
               QString::fromStdString(
                   MoneyMinor(amountMinor, MoneyMinor::kDefaultExponent).toDecimalString());
    }
    // Integer arithmetic: the amount is exact, and halves round away from zero by construction.
    const bool negative = amountMinor < 0;
    // Negating in unsigned arithmetic also holds for the smallest 64-bit value, whose positive
    // counterpart does not fit the signed type.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amountMinor) : static_cast<std::uint64_t>(amountMinor);
    // 150050 gives 1500 with remainder 50 and rounds up to 1501; -149 has magnitude 149 and gives
    // 1, printed as -1.
    const std::uint64_t whole = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    // The sign is left out when the amount rounds to zero, so -30 prints as 0 and not -0.
    return currencyCode + QLatin1Char(' ') + (negative && whole != 0 ? QStringLiteral("-") : QString()) +
           QString::number(whole);
}

}  // namespace nelvo
