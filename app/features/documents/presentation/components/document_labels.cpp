/*
 * Turns the stored identifiers, quantities and party blocks of a document into the text that
 * people read. Known codes get a translated label and unknown ones go through humanizeIdentifier,
 * so a new code still shows something legible. Party details are reduced to a list of printable
 * lines, and that same list decides whether two parties are equal. The functions keep no state
 * between calls beyond one constant table.
 */
#include "features/documents/presentation/components/document_labels.h"

#include "core/json/json_text.h"
#include "core/money/fixed_decimal.h"
#include "core/money/rounding.h"
#include "l10n/select_localized_text.h"
#include "services/print_text_helpers.h"

#include <cmath>

namespace nelvo {

QString humanizeIdentifier(const QString& text) {
    // Returned early because the first character is written below, and an empty string has none.
    if (text.isEmpty()) {
        return text;
    }
    QString shown = text;
    shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    shown[0] = shown[0].toUpper();
    return shown;
}

QString documentStatusLabel(const AppLocalizations& catalogue, const QString& status) {
    using Getter = QString (AppLocalizations::*)() const;
    // Holds pointers to catalogue getters, not texts, so one table built on the first call serves
    // whichever language's catalogue is passed in. Matching is exact and case-sensitive.
    static const std::pair<const char*, Getter> table[] = {
        {"draft", &AppLocalizations::commonDraft},
        {"sent", &AppLocalizations::invoicesStatusSent},
        {"accepted", &AppLocalizations::invoicesStatusAccepted},
        {"confirmed", &AppLocalizations::invoicesStatusConfirmed},
        {"converted", &AppLocalizations::invoicesStatusConverted},
        {"paid", &AppLocalizations::docPaid},
        {"sending", &AppLocalizations::invoicesPendingSync},
        {"cancelled", &AppLocalizations::invoicesStatusCancelled},
        {"voided", &AppLocalizations::invoicesStatusVoided},
        {"delivered", &AppLocalizations::docDelivered},
        {"partially_delivered", &AppLocalizations::invoicesStatusPartiallyDelivered},
        {"unpaid", &AppLocalizations::invoicesStatusUnpaid},
        {"partially_paid", &AppLocalizations::invoicesStatusPartiallyPaid},
    };
    for (const auto& [key, getter] : table) {
        if (status == QLatin1String(key)) {
            return (catalogue.*getter)();
        }
    }
    if (status == QLatin1String("issued")) {
        return selectLocalizedText(catalogue, QStringLiteral("صادر"), QStringLiteral("Issued"),
                                   QStringLiteral("Émis"), QStringLiteral("Yatulutsidwa"),
                                   QStringLiteral("Emitido"), false);
    }
    if (status == QLatin1String("pending")) {
        return selectLocalizedText(catalogue, QStringLiteral("معلق"), QStringLiteral("Pending"),
                                   QStringLiteral("En attente"), QStringLiteral("Yodikirira"),
                                   QStringLiteral("Pendente"), false);
    }
    if (status == QLatin1String("overdue")) {
        return selectLocalizedText(catalogue, QStringLiteral("متأخر"), QStringLiteral("Overdue"),
                                   QStringLiteral("En retard"), QStringLiteral("Yachedwa"),
                                   QStringLiteral("Em atraso"), false);
    }
    // An unlisted status such as "on_hold" reads "On hold" in whatever language the catalogue has.
    return humanizeIdentifier(status);
}

QString documentTypeLabel(const AppLocalizations& catalogue, const QString& type) {
    if (type == QLatin1String("invoice")) {
        return catalogue.docTypeInvoice();
    }
    if (type == QLatin1String("quotation")) {
        return catalogue.docTypeQuotation();
    }
    if (type == QLatin1String("proforma_invoice")) {
        return catalogue.docTypeProforma();
    }
    if (type == QLatin1String("delivery_note")) {
        return catalogue.docTypeDelivery();
    }
    if (type == QLatin1String("receipt")) {
        return catalogue.docReceipt();
    }
    return humanizeIdentifier(type);
}

QString documentPrimaryCustomerName(const CommercialDocumentRecord& record, const Json& counterparty) {
    // The metadata and the snapshot inside it each pass through serviceMap before a key is read,
    // as either may be missing from the record.
    const Json snapshot = serviceMap(serviceMap(record.metadata).value("customer_snapshot", Json()));
    std::optional<QString> customer;
    if (record.customer) {
        customer = QString::fromStdString(record.customer->name);
    }
    return serviceFirstNonEmpty(
               {serviceMapText(counterparty, "name"), serviceMapText(snapshot, "name"), customer})
        .value_or(QStringLiteral("-"));
}

QString formatPdfQuantity(double quantity) {
    if (!std::isfinite(quantity)) {
        quantity = 0;
    }
    const std::int64_t whole = roundHalfAwayFromZero(quantity);
    // The range test comes before the comparison, so a quantity too large for a 64-bit integer
    // takes the two-decimal form. For 2.5 the nearest whole number is 3, the gap is 0.5, and
    // "2.50" is printed; 2.99995 is only 0.00005 away and prints "3".
    if (roundsWithinInt64(quantity) && std::fabs(quantity - double(whole)) < 0.0001) {
        return QString::number(whole);
    }
    return formatFixedDecimal(quantity, 2);
}

QStringList partyDetailLines(const Json& block) {
    QStringList lines;
    const auto add = [&lines](const std::optional<QString>& text) {
        if (text && !text->trimmed().isEmpty()) {
            lines << text->trimmed();
        }
    };
    for (const char* key : {"name", "phone", "email", "address"}) {
        add(serviceMapText(block, key));
    }
    if (const auto tin = serviceMapText(block, "tin")) {
        add(QStringLiteral("TIN: ") + *tin);
    }
    return lines;
}

// Compares what would be printed, not the JSON: keys that partyDetailLines does not read make no
// difference, nor do blanks around the name, and two blocks without details are equal. The case of
// letters counts.
bool partyBlocksEqual(const Json& a, const Json& b) {
    return partyDetailLines(a) == partyDetailLines(b);
}

}  // namespace nelvo
