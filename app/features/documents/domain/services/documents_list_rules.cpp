/*
 * Decides which sales the documents list keeps and what a document's card says. Filtering goes
 * from the cheap exact tests (type, status) to the text search, and one failed test drops the
 * sale. The display functions work by fallback: each tries its preferred source, checks its JSON
 * shape before reading it, and moves on when it is missing or malformed.
 */
#include "features/documents/domain/services/documents_list_rules.h"

#include "core/text/unicode_trim.h"
#include "features/documents/domain/services/documents_summary_rules.h"

#include <QString>

#include <cmath>

namespace nelvo {
namespace {

// An empty string means no choice, just as nullopt does, so neither narrows the list.
bool chosen(const std::optional<std::string>& value) {
    return value && !value->empty();
}

// Goes through QString so that letters beyond ASCII fold too: "É" and "é" compare equal.
std::string lowered(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// Blanks alone count as empty, but a kept value is returned untrimmed, so " Shop " keeps its
// spaces.
std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
    if (value && !QString::fromStdString(*value).trimmed().isEmpty()) {
        return value;
    }
    return std::nullopt;
}

}  // namespace

bool DocumentListFilters::active() const {
    return !search.empty() || chosen(documentType) || chosen(status);
}

std::string documentSaleNumber(const PosSaleRecord& sale) {
    // Presence decides here, not content: an invoice number that is set but empty still wins over
    // the later ones.
    if (sale.invoiceNumber) {
        return *sale.invoiceNumber;
    }
    if (sale.localInvoiceNumber) {
        return *sale.localInvoiceNumber;
    }
    return sale.localSaleNumber;
}

bool saleMatchesDocumentFilters(const PosSaleRecord& sale, const DocumentListFilters& filters) {
    if (chosen(filters.documentType) && *filters.documentType != saleDocumentType(sale)) {
        return false;
    }
    if (chosen(filters.status) && *filters.status != sale.status && *filters.status != sale.syncStatus) {
        return false;
    }
    const std::string query = lowered(std::string(trimUnicodeWhitespace(filters.search)));
    if (query.empty()) {
        return true;
    }
    // The fields are joined with spaces into one text, so a query can run across neighbours: "shop
    // paid" finds the customer "Shop" with status "paid".
    const std::string text =
        lowered(documentSaleNumber(sale) + " " + sale.saleNumber.value_or("") + " " + sale.localSaleNumber +
                " " + sale.customerName.value_or("") + " " + sale.status + " " + sale.syncStatus);
    return text.find(query) != std::string::npos;
}

double documentDisplayTotal(const CommercialDocumentRecord& record) {
    // Metadata that is not an object yields end(), so the test below handles it together with a
    // missing member.
    const auto totals =
        record.metadata.is_object() ? record.metadata.find("totals_minor") : record.metadata.end();
    if (totals != record.metadata.end() && totals->is_object()) {
        const auto minor = totals->find("total_minor");
        if (minor != totals->end() && minor->is_number_integer()) {
            int exponent = 2;
            const auto given = totals->find("currency_exponent");
            if (given != totals->end() && given->is_number_integer()) {
                const auto value = given->get<std::int64_t>();
                if (value >= 0 && value <= 6) {
                    exponent = int(value);
                }
            }
            // A minor total of 250050 at exponent 3 gives 250.05; an exponent of 7 is ignored and
            // the division uses 2.
            return double(minor->get<std::int64_t>()) / std::pow(10.0, exponent);
        }
    }
    return record.total;
}

std::optional<std::string> documentCounterpartyName(const CommercialDocumentRecord& record) {
    if (record.customer) {
        if (auto name = nonEmpty(record.customer->name)) {
            return name;
        }
    }
    if (record.printPayload.is_object()) {
        const auto counterparty = record.printPayload.find("counterparty");
        if (counterparty != record.printPayload.end() && counterparty->is_object()) {
            const auto name = counterparty->find("name");
            if (name != counterparty->end() && !name->is_null()) {
                // A name that is not a string is shown as its JSON text, so the number 42 becomes
                // "42".
                const std::string text = name->is_string() ? name->get<std::string>() : name->dump();
                if (auto given = nonEmpty(text)) {
                    return given;
                }
            }
        }
    }
    if (record.branch) {
        if (auto name = nonEmpty(record.branch->name)) {
            return name;
        }
    }
    return std::nullopt;
}

QRgb documentChipTone(const std::string& status) {
    if (status == "paid" || status == "confirmed" || status == "delivered") {
        return 0xFF187D79;
    }
    if (status == "overdue" || status == "cancelled" || status == "voided") {
        return 0xFFB1452F;
    }
    return kDocumentPendingTone;
}

}  // namespace nelvo
