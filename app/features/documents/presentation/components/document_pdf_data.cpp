/*
 * Prepares the content of a document's PDF, leaving fonts, branding and drawing to others. The
 * print payload is the preferred source, and the record's own lines and totals fill in where it is
 * silent. Items from either source share the same JSON keys, so one set of readers serves both.
 * Labels go through the PDF's language and amounts through a single currency format, which keeps
 * the rows of the summary consistent.
 */
#include "features/documents/presentation/components/document_pdf_data.h"

#include "core/format/grouped_decimal_format.h"
#include "core/json/json_api_read.h"
#include "core/json/json_text.h"
#include "core/money/fixed_decimal.h"
#include "features/documents/domain/services/document_staging_math.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/components/document_print_data.h"
#include "services/print_text_helpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace nelvo {
namespace {

std::optional<QString> text(const Json& map, const char* key) {
    return serviceMapText(map, key);
}

QString orEmpty(const std::optional<QString>& value) {
    return value.value_or(QString());
}

// The first date present wins, in this order. A document with both a delivery date and a document
// date is therefore shown with the delivery date, and the creation time is the last resort.
std::optional<DateTime> documentMoment(const CommercialDocumentRecord& record) {
    for (const auto& moment :
         {record.paymentDate, record.deliveryDate, record.documentDate, record.createdAt}) {
        if (moment) {
            return moment;
        }
    }
    return std::nullopt;
}

}  // namespace

// Fills in what follows from the record and the language alone. The time zone, branding profile
// and logo are set afterwards by buildDocumentPdf.
DocumentPdfInputs documentPdfInputs(const CommercialDocumentRecord& record, const QString& languageCode) {
    DocumentPdfInputs in;
    in.record = record;
    in.language = PdfLanguage(languageCode);
    in.company = printSection(record, "company");
    in.counterparty = printSection(record, "counterparty");
    in.actors = printSection(record, "actors");
    in.totals = printSection(record, "totals");
    in.notes = printSection(record, "notes");
    in.relationships = printSection(record, "relationships");
    in.thermal = printSection(record, "thermal");
    in.fiscal = printSection(record, "fiscal");
    const Json& data = record.printPayload;
    // A payload that is not an object has no keys to read, so both lists stay empty; empty items
    // are the case in which resolveDocumentItems turns to the record's lines.
    if (data.is_object()) {
        in.items = pdfMapList(data.value("items", Json()));
        in.payments = pdfMapList(data.value("payments", Json()));
    }
    in.moment = documentMoment(record);
    const std::string& type = record.documentType;
    // Other types, such as quotations and proforma invoices, leave the flag false.
    in.withTime =
        type == "invoice" || type == "receipt" || type == "delivery_note" || type == "stock_transfer_note";
    return in;
}

// The minus goes before the currency code: a deduction of 12.5 in usd gives "-USD 12.50". The flag
// reverses the sign, so a deduction of -5 comes out as "USD 5.00".
QString formatPdfCurrency(const CommercialDocumentRecord& record, double amount, bool deduction) {
    const double shown = deduction ? -amount : amount;
    const QString code = QString::fromStdString(record.currencyCode).toUpper();
    const QString figure = formatFixedDecimal(std::fabs(shown), 2);
    // The sign is decided on the rounded figure as well, so -0.001 prints as "0.00" and not as a
    // negative zero.
    const bool negative = shown < 0 && figure != QLatin1String("0.00");
    return (negative ? QStringLiteral("-") : QString()) + code + QLatin1Char(' ') + figure;
}

// The fallback serves only when the totals are not an object or lack the key. A key that is
// present is always converted, so a zero in the payload overrides a non-zero amount in the record.
double resolvePayloadAmount(const Json& totals, const char* key, double fallback) {
    if (!totals.is_object()) {
        return fallback;
    }
    const auto it = totals.find(key);
    return it == totals.end() ? fallback : json_api::real(*it);
}

QString pdfPaymentMethodLabel(const QString& code, const PdfLanguage& language) {
    // The code is normalised first, so " CASH " finds the "cash" entry. An unknown "GIFT_CARD" is
    // humanised from its lower-case form and reads "Gift card".
    const QString key = code.trimmed().toLower();
    if (key.isEmpty()) {
        return QStringLiteral("-");
    }
    struct Method {
        const char* code;
        const char* en;
        PdfTexts texts;
    };
    // The translations in each entry stand in the order Arabic, French, Portuguese, Chichewa, with
    // English held apart. A new entry must keep this order or its label appears in the wrong
    // language.
    static const Method methods[] = {
        {"cash", "Cash", {"نقدا", "Especes", "Dinheiro", "Ndalama"}},
        {"bank_transfer",
         "Bank transfer",
         {"تحويل بنكي", "Virement bancaire", "Transferencia bancaria", "Tumizo la kubanki"}},
        {"internal_wallet",
         "Internal wallet",
         {"محفظة داخلية", "Portefeuille interne", "Carteira interna", "Chikwama chamkati"}},
        {"credit", "Credit", {"دين", "Credit", "Credito", "Ngongole"}},
        {"prepaid_balance",
         "Prepaid balance",
         {"رصيد مسبق", "Solde prepaye", "Saldo pre-pago", "Saldo yolipiriratu"}},
        {"mobile_money",
         "Mobile money",
         {"محفظة هاتفية", "Argent mobile", "Dinheiro movel", "Ndalama pa foni"}},
        {"card", "Card", {"بطاقة", "Carte", "Cartao", "Khadi"}},
        {"mixed", "Mixed", {"مختلط", "Mixte", "Misto", "Zosakaniza"}},
        {"other", "Other", {"اخرى", "Autre", "Outro", "Zina"}},
    };
    for (const Method& method : methods) {
        if (key == QLatin1String(method.code)) {
            return language.text(QString::fromUtf8(method.en), method.texts);
        }
    }
    return humanizeIdentifier(key);
}

std::vector<Json> resolveDocumentItems(const CommercialDocumentRecord& record,
                                       const std::vector<Json>& items) {
    // The choice is all or nothing: a single payload item means that no line of the record is
    // used, and the two sources are never merged.
    if (!items.empty()) {
        return items;
    }
    std::vector<Json> lines;
    lines.reserve(record.lines.size());
    for (const DocumentLineRecord& line : record.lines) {
        Json item = Json::object();
        item["description"] = line.description;
        item["sku"] = line.sku ? Json(*line.sku) : Json(nullptr);
        item["unit_code"] = line.unitCode ? Json(*line.unitCode) : Json(nullptr);
        item["quantity"] = line.quantity;
        // The ordered quantity is stored under both names, since itemQuantity looks at this one
        // first. The delivered quantity has its own key, so a line with 10 ordered and 4 delivered
        // yields 10 and 4 from the two readers.
        item["requested_quantity"] = line.quantity;
        item["delivered_quantity"] = line.deliveredQuantity;
        item["unit_price"] = line.unitPrice;
        item["line_total"] = line.lineTotal;
        item["variant_name"] = line.variant ? Json(line.variant->name) : Json(nullptr);
        item["note"] = line.note ? Json(*line.note) : Json(nullptr);
        item["metadata"] = line.metadata;
        lines.push_back(std::move(item));
    }
    return lines;
}

namespace {

// Takes the first key whose value is not null. With a null "requested_quantity" and a "quantity"
// of 4 the result is 4, but a requested quantity of 0 counts as present and gives 0. No usable key
// gives 0 too.
double firstPresentNumber(const Json& item, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto it = item.find(key);
        if (it != item.end() && !it->is_null()) {
            return json_api::real(*it);
        }
    }
    return 0;
}

}  // namespace

double itemQuantity(const Json& item) {
    return firstPresentNumber(item, {"requested_quantity", "quantity", "received_quantity"});
}

// Does not fall back on the ordered quantity: an item that carries only "quantity" counts as
// having nothing delivered.
double itemDeliveredQuantity(const Json& item) {
    return firstPresentNumber(item, {"delivered_quantity", "received_quantity"});
}

// Accepts the flat "variant_name", which resolveDocumentItems writes, as well as a nested
// "variant" object with a name. An empty result means that there is no variant.
QString itemVariant(const Json& item) {
    return orEmpty(serviceFirstNonEmpty(
        {text(item, "variant_name"), text(pdfMap(item.value("variant", Json())), "name")}));
}

QString itemDescription(const Json& item) {
    const QString description = serviceFirstNonEmpty({text(item, "description"), text(item, "product_name")})
                                    .value_or(QStringLiteral("-"));
    const QString variant = itemVariant(item);
    // The variant goes on a second line of the same cell, so the text may contain a line break.
    return variant.isEmpty() ? description : description + QLatin1Char('\n') + variant;
}

// The item's own note comes before one kept in its metadata; the result is empty when neither has
// text.
QString itemNote(const Json& item) {
    return orEmpty(
        serviceFirstNonEmpty({text(item, "note"), text(pdfMap(item.value("metadata", Json())), "note")}));
}

// The number and order of columns depend on the type: three for a delivery note, four otherwise.
// Rows written under these headings must supply matching cells, so a change here has to be made
// there as well.
std::vector<LedgerColumn> documentItemColumns(const CommercialDocumentRecord& record,
                                              const PdfLanguage& language) {
    const auto t = [&language](const char* literal) { return language.text(QString::fromLatin1(literal)); };
    if (record.documentType == "stock_transfer_note") {
        return {{t("Item"), 5, false}, {t("SKU"), 2, false}, {t("Qty"), 1, true}, {t("Unit"), 1, true}};
    }
    if (record.documentType == "delivery_note") {
        return {{t("Item"), 5, false}, {t("Variant / SKU"), 3, false}, {t("Qty Delivered"), 2, true}};
    }
    // Only invoices use the shorter heading; receipts, quotations and types not named above get
    // "Unit Price".
    const char* price = record.documentType == "invoice" ? "Price" : "Unit Price";
    return {{t("Item"), 5, false}, {t("Qty"), 1, true}, {t(price), 2, true}, {t("Total"), 2, true}};
}

// Sums the line taxes by rate and by whether the price includes the tax, in order of first
// appearance. Lines at 16.5 with taxes of 10 (exclusive), 5 (inclusive) and 2 (exclusive) give two
// groups, 12 and 5.
std::vector<DocumentTaxGroup> documentTaxGroups(const CommercialDocumentRecord& record) {
    std::vector<DocumentTaxGroup> groups;
    for (const DocumentLineRecord& line : record.lines) {
        // Written as a negation so that a rate that is not a number is skipped along with zero and
        // negative ones; such a rate equals nothing, itself included, and would open a new group
        // for each line.
        if (!(line.taxRate > 0)) {
            continue;
        }
        const bool inclusive = documentLineTaxInclusive(line.metadata);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const DocumentTaxGroup& g) {
            return g.rate == line.taxRate && g.inclusive == inclusive;
        });
        if (group == groups.end()) {
            groups.push_back({line.taxRate, inclusive, 0.0});
            // Adding to the vector may move its elements, so the iterator is taken again before
            // the tax is added.
            group = std::prev(groups.end());
        }
        group->tax += line.taxTotal;
    }
    return groups;
}

QString pdfTaxGroupLabel(const DocumentTaxGroup& group, const PdfLanguage& language) {
    // The rate as the tax profile gives it (16.5, never rounded to 17), in the figures of the PDF's
    // amounts.
    const QString rate = formatGroupedDecimal(FormatContext{}, group.rate, 2);
    const QString label = language.text(QStringLiteral("VAT ") + rate + QLatin1Char('%'));
    // The suffix keeps apart two groups that have the same rate but differ in whether the price
    // contains the tax.
    if (!group.inclusive) {
        return label;
    }
    return label + QLatin1Char(' ') +
           language.text(QStringLiteral("(included)"),
                         {QStringLiteral("(مشمولة)"), QStringLiteral("(incluse)"),
                          QStringLiteral("(incluído)"), QStringLiteral("(yaphatikizidwa)")});
}

// Returns label and amount pairs in printing order. Each main figure comes from the totals when
// they hold it, else from the record; optional rows appear only for amounts above zero.
std::vector<std::pair<QString, QString>> documentSummaryRows(const CommercialDocumentRecord& record,
                                                             const PdfLanguage& language,
                                                             const Json& totals) {
    std::vector<std::pair<QString, QString>> rows;
    const auto money = [&record](double amount, bool deduction = false) {
        return formatPdfCurrency(record, amount, deduction);
    };
    const auto t = [&language](const QString& literal) { return language.text(literal); };
    // A receipt has its own short summary and returns early. Its first three rows are shown even
    // at zero, so a fully paid receipt still states its remaining balance.
    if (record.isReceipt()) {
        rows.push_back({t(QStringLiteral("Receipt Amount")),
                        money(resolvePayloadAmount(totals, "grand_total", record.total))});
        rows.push_back({t(QStringLiteral("Paid")),
                        money(resolvePayloadAmount(totals, "amount_paid", record.amountPaid))});
        rows.push_back({t(QStringLiteral("Remaining Balance")),
                        money(resolvePayloadAmount(totals, "balance_due", record.remainingBalance))});
        // The record is not consulted for change: without the key the amount is 0 and the row is
        // left out.
        if (const double change = resolvePayloadAmount(totals, "change_returned", 0); change > 0) {
            rows.push_back({t(QStringLiteral("Change")), money(change)});
        }
        return rows;
    }
    rows.push_back(
        {t(QStringLiteral("Subtotal")), money(resolvePayloadAmount(totals, "subtotal", record.subtotal))});
    if (const double discount = resolvePayloadAmount(totals, "discount_total", record.discountTotal);
        discount > 0) {
        // The discount is held as a positive amount and printed with a minus: 5 becomes "-5.00"
        // with the currency code between sign and figure.
        rows.push_back({t(QStringLiteral("Discount")), money(discount, true)});
    }
    if (const double tax = resolvePayloadAmount(totals, "tax_total", record.taxTotal); tax > 0) {
        const std::vector<DocumentTaxGroup> groups = documentTaxGroups(record);
        if (groups.empty()) {
            rows.push_back({t(QStringLiteral("VAT")), money(tax)});
        } else if (groups.size() == 1) {
            // With one group the document's tax total is printed, not the sum of the lines. If the
            // lines add up to 16.50 and the total says 16.51, the row shows 16.51. With several
            // groups each row has to use its own sum, as the total cannot be divided among them.
            rows.push_back({pdfTaxGroupLabel(groups.front(), language), money(tax)});
        } else {
            for (const DocumentTaxGroup& group : groups) {
                rows.push_back({pdfTaxGroupLabel(group, language), money(group.tax)});
            }
        }
    }
    // Fees have no counterpart in the record here, so they appear only when the payload states
    // them.
    if (const double fees = resolvePayloadAmount(totals, "fee_total", 0); fees > 0) {
        rows.push_back({t(QStringLiteral("Fees")), money(fees)});
    }
    const QString totalLabel = record.isQuotation()  ? QStringLiteral("Total Quote")
                               : record.isProforma() ? QStringLiteral("Total Due")
                                                     : QStringLiteral("Grand Total");
    rows.push_back({t(totalLabel), money(resolvePayloadAmount(totals, "grand_total", record.total))});
    if (const double paid = resolvePayloadAmount(totals, "amount_paid", record.amountPaid); paid > 0) {
        rows.push_back({t(QStringLiteral("Paid")), money(paid)});
    }
    // Quotations and proforma invoices never show a balance, whatever the totals say, though a
    // paid amount above zero is still listed for them.
    if (const double balance = resolvePayloadAmount(totals, "balance_due", record.remainingBalance);
        balance > 0 && !record.isQuotation() && !record.isProforma()) {
        rows.push_back({t(QStringLiteral("Balance")), money(balance)});
    }
    return rows;
}

}  // namespace nelvo
