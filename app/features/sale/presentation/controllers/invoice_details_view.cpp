/*
 * Turns a stored sale into the texts, amounts and flags its document shows. The functions keep no
 * state, and each works only from its arguments. Most follow one pattern: candidates are tried in
 * a fixed order, an empty one counts as missing, and a last value closes the chain. Status,
 * document type and payment method arrive as stored strings and are mapped to labels, with a
 * fallback for strings not listed. Amounts are taken from the sale in minor units and formatted
 * only where a text is asked for.
 */
#include "features/sale/presentation/controllers/invoice_details_view.h"
#include "core/format/charged_money.h"

#include "core/format/number_format.h"
#include "design_system/display/left_to_right_isolate.h"
#include "core/money/scale_minor.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

// Trims as well as tests: " MWK " gives "MWK", and a value of blanks only gives none.
std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    const QString trimmed = QString::fromStdString(*value).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<std::string>(trimmed.toStdString());
}

// Reads one field of a contact whose shape is not guaranteed, and gives an empty text instead of
// failing. Numbers and booleans become their JSON text, so a phone stored as 12345 reads "12345".
// Null, arrays and objects count as empty.
QString textOf(const Json& contact, const char* key) {
    if (!contact.is_object()) {
        return {};
    }
    const auto found = contact.find(key);
    if (found == contact.end() || found->is_null()) {
        return {};
    }
    if (found->is_string()) {
        return QString::fromStdString(found->get<std::string>()).trimmed();
    }
    if (found->is_number() || found->is_boolean()) {
        return QString::fromStdString(found->dump()).trimmed();
    }
    return {};
}

}  // namespace

// Each candidate goes through nonEmpty, so a blank setting does not stop the search: a
// configuration of "  " and a scope of "MWK" give "MWK". `scope` may be null, and a session may
// lack a store or a tenant; these steps are then skipped.
std::string invoiceCurrencyCode(const StoreConfigSnapshot& config, const NelvoStoreScope* scope,
                                const std::optional<AppSession>& session) {
    if (auto code = nonEmpty(config.currency)) {
        return *code;
    }
    if (scope) {
        if (auto code = nonEmpty(scope->currencyCode)) {
            return *code;
        }
    }
    if (session && session->store) {
        if (auto code = nonEmpty(session->store->currencyCode)) {
            return *code;
        }
    }
    if (session && session->tenant) {
        if (auto code = nonEmpty(session->tenant->currency)) {
            return *code;
        }
    }
    return "SDG";
}

// A number that is present but empty counts as missing. The local sale number is the end of the
// chain and is returned unchecked.
std::string saleDocumentNumber(const PosSaleRecord& sale) {
    if (sale.invoiceNumber && !sale.invoiceNumber->empty()) {
        return *sale.invoiceNumber;
    }
    if (sale.localInvoiceNumber && !sale.localInvoiceNumber->empty()) {
        return *sale.localInvoiceNumber;
    }
    return sale.localSaleNumber;
}

std::string saleNumberShown(const PosSaleRecord& sale) {
    return sale.saleNumber && !sale.saleNumber->empty() ? *sale.saleNumber : sale.localSaleNumber;
}

QString salePartyName(const PosSaleRecord& sale, const QString& walkIn) {
    if (sale.customerName && !sale.customerName->empty()) {
        return QString::fromStdString(*sale.customerName);
    }
    if (sale.cartSnapshot.customer && !sale.cartSnapshot.customer->name.empty()) {
        return QString::fromStdString(sale.cartSnapshot.customer->name);
    }
    return walkIn;
}

// A missing type counts as a sale, but an empty string does not.
bool isSaleDocumentType(const std::optional<std::string>& documentType) {
    return !documentType || *documentType == "sale";
}

bool canReverseSale(const PosSaleRecord& sale) {
    return sale.status == "completed" && sale.remoteSaleId && !sale.remoteSaleId->empty();
}

// Never true together with canReverseSale. A completed sale without a remote id waits; one with
// status "refunded" is neither reversible nor waiting, whatever its id.
bool awaitsServiceForReversal(const PosSaleRecord& sale) {
    return sale.status == "completed" && !canReverseSale(sale);
}

// The key list sets the order of the lines. Empty fields leave no gap: a contact with a name, a
// blank phone and an address gives two lines.
std::vector<QString> customerPartyLines(const Json& contact) {
    std::vector<QString> lines;
    for (const char* key : {"name", "phone", "email", "address"}) {
        const QString text = textOf(contact, key);
        if (!text.isEmpty()) {
            // A phone reads left to right in an Arabic sheet too.
            lines.push_back(std::string_view(key) == "phone" ? leftToRightIsolate(text) : text);
        }
    }
    if (contact.is_object() && contact.contains("tin")) {
        const QString tin = (QStringLiteral("TIN: ") + textOf(contact, "tin")).trimmed();
        if (!tin.isEmpty()) {
            lines.push_back(tin);
        }
    }
    return lines;
}

// Compares what would be shown, not the JSON itself. Differences in other keys or in surrounding
// blanks do not count, and two contacts that are not objects are equal because both give no lines.
bool samePartySummary(const Json& billing, const Json& shipping) {
    return customerPartyLines(billing) == customerPartyLines(shipping);
}

// The colours are opaque ARGB values. A status not listed keeps its own text with underscores
// turned to spaces and has no tone, so "on_hold" reads "on hold".
StatusChipLook statusChipLook(const AppLocalizations& l10n, const std::string& status) {
    constexpr QRgb teal = 0xFF187D79;
    constexpr QRgb amber = 0xFFB3741F;
    constexpr QRgb red = 0xFFB1452F;
    if (status == "synced") {
        return {l10n.posCoreInvoicedetailsSynced(), teal};
    }
    if (status == "pending_sync") {
        return {l10n.posCoreInvoicedetailsPendingSync(), amber};
    }
    if (status == "failed") {
        return {l10n.posCoreInvoicedetailsFailed(), red};
    }
    if (status == "void_pending") {
        return {QStringLiteral("Void pending MRA approval"), amber};
    }
    if (status == "voided") {
        return {QStringLiteral("Voided"), red};
    }
    if (status == "refunded") {
        return {QStringLiteral("Refunded"), red};
    }
    if (status == "partially_refunded") {
        return {QStringLiteral("Partially refunded"), amber};
    }
    return {QString::fromStdString(status).replace(u'_', u' '), std::nullopt};
}

// No type, "sale" and every string not listed here are shown as a receipt.
QString saleDocumentTypeLabel(const AppLocalizations& l10n, const std::optional<std::string>& documentType) {
    const std::string type = documentType.value_or("");
    if (type == "invoice") {
        return l10n.docTypeInvoice();
    }
    if (type == "quotation") {
        return l10n.docTypeQuotation();
    }
    if (type == "proforma_invoice") {
        return l10n.docTypeProforma();
    }
    if (type == "delivery_note") {
        return l10n.docTypeDelivery();
    }
    return l10n.saleReceipt();
}

// A method not listed is shown exactly as stored, underscores included, unlike an unknown status.
QString salePaymentLabel(const AppLocalizations& l10n, const std::string& method) {
    if (method == "cash") {
        return l10n.checkoutCash();
    }
    if (method == "bank_transfer") {
        return l10n.checkoutBankTransfer();
    }
    if (method == "mobile_money") {
        return l10n.checkoutMobileMoney();
    }
    if (method == "card") {
        return l10n.docPaymentCard();
    }
    if (method == "internal_wallet") {
        return l10n.checkoutWallet();
    }
    if (method == "credit") {
        return l10n.checkoutCredit();
    }
    if (method == "prepaid_balance") {
        return l10n.checkoutPrepaid();
    }
    return QString::fromStdString(method);
}

// Uses the charged unit price, so an override counts, and not the base price. A price of 333 times
// 1.5 is 499.5, which becomes 500.
std::int64_t saleLineAmountMinor(const CartLine& line) {
    return scaleMinor(line.unitPriceMinor, line.quantity);
}

QString invoiceMoney(const FormatContext& format, std::int64_t minor, const std::string& currencyCode) {
    return formatSaleMinor(format, minor, currencyCode);
}

QString saleLineQuantityText(const FormatContext& format, const CartLine& line) {
    const std::string currency = format.storeScope ? format.storeScope->currencyCode : std::string();
    // QString::number ignores the language: it writes a point and no group separators, so 1234.5
    // reads "1234.50".
    return QString::number(line.quantity, 'f', 2) + QStringLiteral(" x ") +
           invoiceMoney(format, line.unitPriceMinor, currency);
}

// The amounts come from the record as stored and are not added up again here. The first six rows
// appear even when they are zero, and only the grand total is emphasised. A sale of 1000 paid with
// 1200 and a stored change of 200 gets seven rows, the last one being the change.
std::vector<InvoiceTotalsRow> invoiceTotalsRows(const AppLocalizations& l10n, const PosSaleRecord& sale) {
    std::vector<InvoiceTotalsRow> rows{
        {l10n.posSubtotal(), sale.subtotalMinor, false},
        {l10n.docDiscount(), sale.discountTotalMinor, false},
        {l10n.posTaxes(), sale.taxTotalMinor, false},
        {l10n.posFees(), sale.feeTotalMinor, false},
        {l10n.posGrandTotal(), sale.grandTotalMinor, true},
        {l10n.docPaid(), sale.paidTotalMinor, false},
    };
    if (sale.changeTotalMinor > 0) {
        rows.push_back({l10n.checkoutChange(), sale.changeTotalMinor, false});
    }
    if (sale.customerBalanceAppliedMinor > 0) {
        rows.push_back({l10n.checkoutPrepaidUsed(), sale.customerBalanceAppliedMinor, false});
    }
    if (sale.debtAmountMinor > 0) {
        rows.push_back({l10n.checkoutCreditAmount(), sale.debtAmountMinor, false});
    }
    return rows;
}

}  // namespace nelvo
