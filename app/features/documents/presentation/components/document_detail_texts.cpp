/*
 * Turns a document record and its lines into display strings: labels go through the localizations,
 * and dates, quantities and money through the shared formatters. The functions keep no state and
 * can be called in any order; each result depends on the arguments alone. The document type
 * decides what the two value columns of a line hold, and titles and values pick their branch
 * separately, so both must agree. Amounts held as integer minor units are scaled to major units
 * here before they reach the money formatter.
 */
#include "features/documents/presentation/components/document_detail_texts.h"

#include "core/format/charged_money.h"
#include "core/format/date_time_format.h"
#include "core/format/grouped_decimal_format.h"
#include "core/format/number_format.h"
#include "features/documents/domain/services/document_staging_math.h"
#include "features/documents/presentation/components/document_labels.h"

#include <QStringList>

#include <cmath>

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Blank parts are dropped before joining, so a missing SKU between a variant and a unit leaves no
// doubled separator: {"Red", "", "pcs"} with a comma gives "Red,pcs". When all parts are blank the
// result is empty, which callers test to choose a fallback.
QString joinNonEmpty(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty()) {
            kept << part.trimmed();
        }
    }
    return kept.join(separator);
}

// Moves the decimal point left by `exponent` digits: 1650 with exponent 2 gives 16.5, and with
// exponent 0 stays 1650. Callers limit the exponent to 0 to 6 first.
double scaled(std::int64_t minor, std::int64_t exponent) {
    return double(minor) / std::pow(10.0, double(exponent));
}

}  // namespace

QString documentDetailHeaderLine(const AppLocalizations& t, const CommercialDocumentRecord& record) {
    QStringList parts{documentTypeLabel(t, qtext(record.documentType)),
                      documentStatusLabel(t, qtext(record.status))};
    // An absent and an empty payment status are treated alike; without this check the line would
    // end in a dangling bullet.
    if (record.paymentStatus && !record.paymentStatus->empty()) {
        parts << documentStatusLabel(t, qtext(*record.paymentStatus));
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

std::vector<DocumentPrintLogRow> documentPrintLogRows(const AppLocalizations& t, const FormatContext& format,
                                                      const CommercialDocumentRecord& record) {
    std::vector<DocumentPrintLogRow> rows;
    for (const DocumentPrintLogRecord& log : record.printLogs) {
        // The cap counts rows already built, and each log adds exactly one row, even when its
        // subtitle ends up empty.
        if (rows.size() == 6) {
            break;
        }
        QStringList parts;
        if (log.actor && !log.actor->name.empty()) {
            parts << qtext(log.actor->name);
        }
        const QString when = formatDateTime(format, log.createdAt);
        // A "-" from the formatter is left out, so the placeholder does not appear between the
        // actor and the template.
        if (when != u"-") {
            parts << when;
        }
        if (log.templateKey && !log.templateKey->empty()) {
            parts << qtext(*log.templateKey);
        }
        rows.push_back(
            {documentStatusLabel(t, qtext(log.actionType)), parts.join(QStringLiteral(" \u2022 "))});
    }
    return rows;
}

// The branches must match those of documentLineTexts, which fills the columns under these titles.
// A type handled in only one of the two would show values under the wrong heading.
std::pair<QString, QString> documentLineColumnTitles(const AppLocalizations& t,
                                                     const std::string& documentType) {
    if (documentType == "delivery_note") {
        return {t.docVariantSku(), t.docDelivered()};
    }
    if (documentType == "stock_transfer_note") {
        return {t.docQuantityShort(), t.docUnit()};
    }
    return {t.docQuantityRate(), t.documentPdfTotal()};
}

DocumentLineTexts documentLineTexts(const AppLocalizations& t, const FormatContext& format,
                                    const CommercialDocumentRecord& record, const DocumentLineRecord& line) {
    DocumentLineTexts texts;
    const QString variant = line.variant ? qtext(line.variant->name) : QString();
    texts.item = qtext(line.description);
    texts.itemDetail =
        joinNonEmpty({variant, qtext(line.sku.value_or("")), qtext(line.unitCode.value_or(""))},
                     QStringLiteral(" \u2022 "));
    if (record.documentType == "delivery_note") {
        // A delivery note shows no prices: the first column names the goods and the second tells
        // how much was delivered. With neither variant nor SKU the first column falls back to "-".
        const QString variantSku =
            joinNonEmpty({variant, qtext(line.sku.value_or(""))}, QStringLiteral(" \u2022 "));
        texts.first = {variantSku.isEmpty() ? QStringLiteral("-") : variantSku, std::nullopt};
        const QString delivered = formatPdfQuantity(line.deliveredQuantity);
        const QString withUnit =
            joinNonEmpty({delivered, qtext(line.unitCode.value_or(""))}, QStringLiteral(" "));
        texts.second = {withUnit.isEmpty() ? delivered : withUnit, t.docDelivered()};
    } else if (record.documentType == "stock_transfer_note") {
        texts.first = {formatPdfQuantity(line.quantity), t.docRequested()};
        texts.second = {line.unitCode ? qtext(*line.unitCode) : QStringLiteral("-"), std::nullopt};
    } else {
        // Other types show quantity times unit price, with the tax text as caption; an untaxed
        // line yields nullopt there and so has no caption.
        texts.first = {formatPdfQuantity(line.quantity) + QStringLiteral(" x ") +
                           formatLineAmount(format, line, "unit_price_minor", line.unitPrice),
                       documentLineTaxText(t, format, line)};
        texts.second = {formatLineAmount(format, line, "line_total_minor", line.lineTotal), std::nullopt};
    }
    texts.note = line.note ? qtext(*line.note).trimmed() : QString();
    return texts;
}

std::optional<QString> documentLineTaxText(const AppLocalizations& t, const FormatContext& format,
                                           const DocumentLineRecord& line) {
    // Written as a negated comparison so that a NaN rate counts as untaxed too, along with zero
    // and negative rates.
    if (!(line.taxRate > 0)) {
        return std::nullopt;
    }
    // The rate as its tax profile gives it: 16.5 stays 16.5.
    const QString rate = t.docVatRate(formatGroupedDecimal(format, line.taxRate, 2));
    return documentLineTaxInclusive(line.metadata)
               ? rate + QStringLiteral(" \u2022 ") + t.productsTaxprofilesTaxIncluded()
               : rate;
}

QString formatDocumentAmount(const FormatContext& format, const CommercialDocumentRecord& record,
                             const char* key, double major) {
    // `major` stays in use unless every step down to an integer under `key` succeeds; a missing
    // object, a missing key, a text or a fractional number all leave it untouched.
    double amount = major;
    if (record.metadata.is_object()) {
        const auto totals = record.metadata.find("totals_minor");
        if (totals != record.metadata.end() && totals->is_object()) {
            const auto minor = totals->find(key);
            if (minor != totals->end() && minor->is_number_integer()) {
                // The exponent is read from the same totals object and replaces 2 only within 0 to
                // 6. A stored 12345 gives 12.345 with exponent 3, but 123.45 when the exponent is
                // absent or is 7.
                std::int64_t exponent = 2;
                const auto given = totals->find("currency_exponent");
                if (given != totals->end() && given->is_number_integer()) {
                    const auto value = given->get<std::int64_t>();
                    if (value >= 0 && value <= 6) {
                        exponent = value;
                    }
                }
                amount = scaled(minor->get<std::int64_t>(), exponent);
            }
        }
    }
    return formatChargedMoney(format, amount);
}

QString formatLineAmount(const FormatContext& format, const DocumentLineRecord& line, const char* key,
                         double major) {
    // An exponent outside 0 to 6 is replaced by 2, not clamped to the nearest bound: 9 becomes 2.
    const std::int64_t exponent =
        line.currencyExponent < 0 || line.currencyExponent > 6 ? 2 : line.currencyExponent;
    const std::string name(key);
    // For the three keys below the line's own minor field wins, even when it is 0; `major` is
    // shown only for some other key. This differs from formatDocumentAmount, which falls back
    // whenever the stored amount is missing.
    double amount = major;
    if (name == "unit_price_minor") {
        amount = scaled(line.unitPriceMinor, exponent);
    } else if (name == "line_total_minor") {
        amount = scaled(line.lineTotalMinor, exponent);
    } else if (name == "line_subtotal_minor") {
        amount = scaled(line.lineSubtotalMinor, exponent);
    }
    return formatChargedMoney(format, amount);
}

QString formatDocumentAmountFromPayload(const FormatContext& format, const Json& value) {
    double amount = 0;
    if (value.is_number()) {
        amount = value.get<double>();
    } else if (value.is_string()) {
        bool ok = false;
        amount = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(amount)) {
            amount = 0;
        }
    }
    // Not a no-op: negative zero compares equal to 0, so this replaces -0.0 with plain zero and
    // keeps a minus sign from reaching the formatter.
    if (amount == 0) {
        amount = 0;
    }
    return formatChargedMoney(format, amount);
}

}  // namespace nelvo
