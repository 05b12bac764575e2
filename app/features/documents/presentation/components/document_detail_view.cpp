/*
 * Turns one commercial document record into the plain texts and lists that the detail sheet shows,
 * without creating a widget. documentDetailView is the way in: it fills the view section by
 * section, and the helpers of the unnamed namespace build single sections from the record, the
 * localized captions and the format context. The counterparty section of the print data is read
 * once and passed to both the facts and the party panels, so they work from the same block. The
 * helpers share no state and take the record as const, so a section can be changed without
 * disturbing the others.
 */
#include "features/documents/presentation/components/document_detail_view.h"

#include "core/format/date_time_format.h"
#include "features/documents/domain/services/document_sync_marks.h"
#include "features/documents/presentation/components/document_labels.h"

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// The facts keep a fixed order and number: a missing value still gets its row, with "-" for an
// absent reference. A record without a document date shows its creation time instead. Each amount
// hands formatDocumentAmount both a key such as "total_minor" and the record's own figure.
std::vector<DocumentFact> factsOf(const AppLocalizations& t, const FormatContext& format,
                                  const CommercialDocumentRecord& record, const Json& counterparty) {
    return {
        {t.checkoutCustomer(), documentPrimaryCustomerName(record, counterparty)},
        {t.docDate(), formatDateTime(format, record.documentDate ? record.documentDate : record.createdAt)},
        {t.docDue(), formatDateTime(format, record.dueDate)},
        {t.documentPdfTotal(), formatDocumentAmount(format, record, "total_minor", record.total)},
        {t.docPaid(), formatDocumentAmount(format, record, "amount_paid_minor", record.amountPaid)},
        {t.docBalance(),
         formatDocumentAmount(format, record, "remaining_balance_minor", record.remainingBalance)},
        {t.docReference(), qtext(record.referenceNumber.value_or("-"))},
        {t.invoicesDocumentdetailPrintCount(), QString::number(qlonglong(record.printCount))},
        {t.invoicesDocumentdetailLastPrinted(), formatDateTime(format, record.lastPrintedAt)},
    };
}

std::vector<DocumentPartyPanel> partiesOf(const AppLocalizations& t, const CommercialDocumentRecord& record,
                                          const Json& counterparty) {
    const Json billing = documentPartyBlock(record, counterparty, "billing_to");
    const Json shipping = documentPartyBlock(record, counterparty, "shipping_to");
    std::vector<DocumentPartyPanel> panels;
    if (!billing.empty()) {
        panels.push_back({t.customersBillingTo(), partyDetailLines(billing)});
    }
    // A shipping block that partyBlocksEqual finds equal to the billing one gets no panel, so a
    // customer with one address is shown once. An empty block gets none either, which makes the
    // result zero, one or two panels, billing first.
    if (!shipping.empty() && !partyBlocksEqual(billing, shipping)) {
        panels.push_back({t.customersShippingTo(), partyDetailLines(shipping)});
    }
    return panels;
}

// Called only when the record has a print history. Without a stored template key the document type
// stands in for it, and an unknown printer shows as "-".
std::vector<DocumentFact> printFactsOf(const AppLocalizations& t, const FormatContext& format,
                                       const CommercialDocumentRecord& record) {
    return {
        {t.invoicesDocumentdetailFirstPrinted(), formatDateTime(format, record.firstPrintedAt)},
        {t.invoicesDocumentdetailLastPrintedBy(),
         record.lastPrintedBy ? qtext(record.lastPrintedBy->name) : QStringLiteral("-")},
        {t.invoicesDocumentdetailTemplate(),
         qtext(record.lastPrintTemplateKey.value_or(record.documentType))},
    };
}

std::vector<DocumentPaymentRow> paymentsOf(const FormatContext& format,
                                           const CommercialDocumentRecord& record) {
    // value() may only be called on a JSON object, so a payload of any other kind is treated as
    // one without payments.
    const Json paymentsValue =
        record.printPayload.is_object() ? record.printPayload.value("payments", Json()) : Json();
    std::vector<DocumentPaymentRow> rows;
    for (const Json& payment : pdfMapList(paymentsValue)) {
        // Reads one field as text whatever its JSON type: a missing or null field gives an empty
        // string, a string comes without its quotes, and the number 12 comes as "12" through
        // dump(). The contains() test must come first, because operator[] on a const object needs
        // an existing key.
        const auto textAt = [&](const char* key) {
            const Json& v = payment.contains(key) ? payment[key] : Json();
            return v.is_null() ? QString() : v.is_string() ? qtext(v.get<std::string>()) : qtext(v.dump());
        };
        const QString method = textAt("method");
        QStringList sub;
        // Blank parts are dropped before joining, so no bullet is left dangling: status "paid"
        // with reference " A7 " gives "paid • A7", status alone gives "paid", and neither gives
        // "-".
        for (const QString& part : {textAt("status"), textAt("reference_number")}) {
            if (!part.trimmed().isEmpty()) {
                sub << part.trimmed();
            }
        }
        rows.push_back({humanizeIdentifier(method.isEmpty() ? QStringLiteral("payment") : method),
                        sub.isEmpty() ? QStringLiteral("-") : sub.join(QStringLiteral(" \u2022 ")),
                        formatDocumentAmountFromPayload(format, payment.value("amount", Json()))});
    }
    return rows;
}

// The company section and the notes go in twice, first to resolve the branding profile and then to
// build the lines from it, so both steps see the same values.
QStringList brandingOf(const CommercialDocumentRecord& record,
                       const StoreDocumentCustomization& customization) {
    const Json company = printSection(record, "company");
    const Json notes = record.printPayload.is_object() ? record.printPayload.value("notes", Json()) : Json();
    const Json profile = resolveDocumentBrandingProfile(printSection(record, "branding"), company,
                                                        customization, record, notes);
    return documentBrandingLines(profile, company, record, notes);
}

QStringList relationsOf(const CommercialDocumentRecord& record) {
    QStringList chips;
    // Names the document at the far end of the relation: the target for an outgoing one, the
    // source for an incoming one. Outgoing chips come first, and an unlinked end reads "-" after
    // the relation type.
    const auto chip = [&](const DocumentRelationRecord& relation,
                          const std::optional<DocumentLinkedRef>& other) {
        chips << humanizeIdentifier(qtext(relation.relationType)) + QStringLiteral(": ") +
                     (other ? qtext(other->documentNumber) : QStringLiteral("-"));
    };
    for (const DocumentRelationRecord& relation : record.outgoingRelations) {
        chip(relation, relation.targetDocument);
    }
    for (const DocumentRelationRecord& relation : record.incomingRelations) {
        chip(relation, relation.sourceDocument);
    }
    return chips;
}

// An activity's own description wins over its event type, which is humanized only as a fallback.
// An activity without an actor is credited to the docSystem caption, so the second text always has
// both a name and a time part.
std::vector<DocumentPrintLogRow> timelineOf(const AppLocalizations& t, const FormatContext& format,
                                            const CommercialDocumentRecord& record) {
    std::vector<DocumentPrintLogRow> rows;
    for (const DocumentActivityRecord& activity : record.activities) {
        rows.push_back({activity.description ? qtext(*activity.description)
                                             : humanizeIdentifier(qtext(activity.eventType)),
                        (activity.actor ? qtext(activity.actor->name) : t.docSystem()) +
                            QStringLiteral(" - ") + formatDateTime(format, activity.createdAt)});
    }
    return rows;
}

}  // namespace

DocumentDetailView documentDetailView(const AppLocalizations& t, const FormatContext& format,
                                      const CommercialDocumentRecord& record,
                                      const DocumentActionGates& gates,
                                      const StoreDocumentCustomization& customization) {
    DocumentDetailView view;
    view.number = qtext(record.documentNumber);
    view.headerLine = documentDetailHeaderLine(t, record);
    // A refusal takes precedence over waiting: when there is one, pendingSync keeps its default
    // false, so the view never reports both states at once.
    if (const std::optional<std::string> refused = documentSyncFailure(record)) {
        view.refusedReason = qtext(*refused);
    } else {
        view.pendingSync = documentAwaitsSync(record);
    }
    view.actions = documentActionsFor(record, gates);
    const Json counterparty = printSection(record, "counterparty");
    view.facts = factsOf(t, format, record, counterparty);
    view.overview = documentOverviewFacts(printSection(record, "actors"), printSection(record, "company"),
                                          record, printSection(record, "relationships"));
    view.parties = partiesOf(t, record, counterparty);
    // Either sign of printing is enough, a positive count or a log entry. Without one, printFacts
    // and printLogs stay empty.
    view.showsPrintHistory = record.printCount > 0 || !record.printLogs.empty();
    if (view.showsPrintHistory) {
        view.printFacts = printFactsOf(t, format, record);
        view.printLogs = documentPrintLogRows(t, format, record);
    }
    view.payments = paymentsOf(format, record);
    view.branding = brandingOf(record, customization);
    view.lineTitles = documentLineColumnTitles(t, record.documentType);
    for (const DocumentLineRecord& line : record.lines) {
        view.lines.push_back(documentLineTexts(t, format, record, line));
    }
    view.relations = relationsOf(record);
    view.notes = record.notes ? qtext(*record.notes) : QString();
    view.timeline = timelineOf(t, format, record);
    return view;
}

}  // namespace nelvo
