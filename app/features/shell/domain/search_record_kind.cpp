/*
 * Maps the raw fields of a found record to a search hit with title, subtitle, route and icon. The
 * kind decides what each field position means, so a source must deliver its fields in the order
 * the matching case reads them. Routes lead to a list page, not to the single record.
 */
#include "features/shell/domain/search_record_kind.h"

namespace nelvo {

namespace {

// A position past the end and a field without a value both read as empty text, so short field
// lists need no check in the cases below.
QString field(const SearchRecordFields& fields, std::size_t i) {
    return i < fields.size() ? fields[i].value_or(QString()) : QString();
}

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// An empty detail shows as a dash: "Customer · -".
QString subtitle(const QString& list, const QString& detail) {
    return list + QStringLiteral(" · ") + orDash(detail);
}

}  // namespace

SearchRecordHit searchRecordHit(SearchRecordKind kind, const SearchRecordFields& fields,
                                const SearchRecordLabels& labels) {
    switch (kind) {
        case SearchRecordKind::product:
            return {field(fields, 0), subtitle(labels.product, field(fields, 1)),
                    QStringLiteral("/inventory"), QStringLiteral("inventory")};
        case SearchRecordKind::customer:
            return {field(fields, 0), subtitle(labels.customer, field(fields, 1)),
                    QStringLiteral("/customers"), QStringLiteral("person")};
        case SearchRecordKind::sale: {
            // Field 0 is the preferred title and field 1 stands in when it is empty. Without a
            // value in field 0, and with "S-17" and "Ann" after it, the title is "S-17" and the
            // detail "Ann".
            const QString invoice = field(fields, 0);
            return {invoice.isEmpty() ? field(fields, 1) : invoice, subtitle(labels.sales, field(fields, 2)),
                    QStringLiteral("/invoices"), QStringLiteral("description")};
        }
        case SearchRecordKind::staffMember:
            // Fields: name, e-mail (the user name and phone are searched, not shown).
            return {field(fields, 0), subtitle(labels.staff, field(fields, 1)), QStringLiteral("/staff"),
                    QStringLiteral("people")};
        case SearchRecordKind::supplier: {
            // Fields: name, phone, company name (the code is searched, not shown).
            const QString phone = field(fields, 1);
            // The company name is shown only when there is no phone; with neither, the detail is a
            // dash.
            return {field(fields, 0), subtitle(labels.suppliers, phone.isEmpty() ? field(fields, 2) : phone),
                    QStringLiteral("/suppliers"), QStringLiteral("local_shipping")};
        }
        case SearchRecordKind::purchaseOrder:
            return {field(fields, 0), subtitle(labels.purchases, field(fields, 1)),
                    QStringLiteral("/purchases"), QStringLiteral("shopping_cart")};
        // Both ends get their own dash, so a transfer with only field 2 set to "North" reads
        // "Stock transfers · - → North".
        case SearchRecordKind::stockTransfer:
            return {field(fields, 0),
                    subtitle(labels.transfers, field(fields, 1)) + QStringLiteral(" → ") +
                        orDash(field(fields, 2)),
                    QStringLiteral("/transfers"), QStringLiteral("swap_horiz")};
        case SearchRecordKind::branch:
            // Fields: name, code.
            return {field(fields, 0), subtitle(labels.branches, field(fields, 1)),
                    QStringLiteral("/branches"), QStringLiteral("store")};
        case SearchRecordKind::taxProfile:
            // Fields: name, code.
            return {field(fields, 0), subtitle(labels.taxProfiles, field(fields, 1)),
                    QStringLiteral("/tax-profiles"), QStringLiteral("receipt_long")};
        // The title joins both currencies with a slash, as in "USD/EUR", and the rate becomes the
        // detail.
        case SearchRecordKind::exchangeRate:
            // Fields: base currency, quote currency, the rate's text.
            return {field(fields, 0) + u'/' + field(fields, 1),
                    subtitle(labels.exchangeRates, field(fields, 2)), QStringLiteral("/exchange-rates"),
                    QStringLiteral("currency_exchange")};
        // Opens the same page with the same icon as a sale, so only the subtitle's label tells the
        // two kinds apart.
        case SearchRecordKind::commercialDocument:
            return {field(fields, 0), subtitle(labels.documents, field(fields, 1)),
                    QStringLiteral("/invoices"), QStringLiteral("description")};
        default:
            break;
    }
    // Lists whose features do not feed the search yet.
    return {field(fields, 0), field(fields, 1), QString(), QString()};
}

}  // namespace nelvo
