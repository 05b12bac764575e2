/*
 * Turns a commercial document record and its JSON side data into the words a PDF prints: title,
 * headings, detail facts, counterparty lines, moments, watermark and footer. A PdfLanguage is
 * built first and handed to the functions that translate; it takes words either from the message
 * catalogue or from a PdfTexts set written beside the call. The functions that vary by document
 * compare the record's documentType string and end in a general answer for types they do not name.
 * No state is changed between calls, so they can run in any order. The quotation's details and its
 * default footer both take their days from documentValidityDays, which keeps the two in agreement.
 */
#include "features/documents/presentation/components/document_pdf_texts.h"

#include "features/documents/presentation/components/document_labels.h"
#include "l10n/app_locale.h"
#include "l10n/locale_resolution.h"
#include "l10n/select_localized_text.h"
#include "services/print_text_helpers.h"

#include <QDate>
#include <QLocale>
#include <QTimeZone>

#include <array>
#include <cmath>

namespace nelvo {

namespace {

// Bridges the record's std::string fields to the QString optionals used here. A missing value
// stays missing, but an empty string stays a present, empty value, so the callers below pass the
// result on to serviceFirstNonEmpty or print it only as a candidate.
std::optional<QString> q(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QString::fromStdString(*value);
}

std::optional<QString> text(const Json& map, const char* key) {
    return serviceMapText(map, key);
}

// Only a missing value becomes the dash. A present but empty string comes back empty, which is why
// candidates go through serviceFirstNonEmpty before they reach this function.
QString orDash(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("-"));
}

using Getter = QString (AppLocalizations::*)() const;

// Pairs each English literal with the catalogue method that translates it. Member pointers rather
// than finished strings let one table serve every language, since the catalogue is chosen only at
// the call. Literals are compared whole and case-sensitively, so "Total" and "Total Due" do not
// shadow each other and the order of rows is free. A label missing from this table is printed in
// English without any error.
const std::pair<const char*, Getter> kLabelTable[] = {
    {"BILLING TO", &AppLocalizations::documentPdfBillingTo},
    {"SHIPPING TO", &AppLocalizations::documentPdfShippingTo},
    {"RECEIVED FROM", &AppLocalizations::documentPdfReceivedFrom},
    {"PAYMENT DETAILS", &AppLocalizations::documentPdfPaymentDetails},
    {"TRANSFER FROM", &AppLocalizations::documentPdfTransferFrom},
    {"TRANSFER TO", &AppLocalizations::documentPdfTransferTo},
    {"Item", &AppLocalizations::documentPdfItem},
    {"SKU", &AppLocalizations::documentPdfSku},
    {"Qty", &AppLocalizations::documentPdfQty},
    {"Unit", &AppLocalizations::documentPdfUnit},
    {"Variant / SKU", &AppLocalizations::documentPdfVariantSku},
    {"Qty Delivered", &AppLocalizations::documentPdfQtyDelivered},
    {"Price", &AppLocalizations::documentPdfPrice},
    {"Unit Price", &AppLocalizations::documentPdfUnitPrice},
    {"Receipt Amount", &AppLocalizations::documentPdfReceiptAmount},
    {"Remaining Balance", &AppLocalizations::documentPdfRemainingBalance},
    {"VAT", &AppLocalizations::documentPdfVat},
    {"Total Quote", &AppLocalizations::documentPdfTotalQuote},
    {"Total Due", &AppLocalizations::documentPdfTotalDue},
    {"Grand Total", &AppLocalizations::documentPdfGrandTotal},
    {"SUMMARY", &AppLocalizations::documentPdfSummary},
    {"TRANSFER CONFIRMATION", &AppLocalizations::documentPdfTransferConfirmation},
    {"DELIVERY CONFIRMATION", &AppLocalizations::documentPdfDeliveryConfirmation},
    {"Prepared By", &AppLocalizations::documentPdfPreparedBy},
    {"Approved By", &AppLocalizations::documentPdfApprovedBy},
    {"Received By", &AppLocalizations::documentPdfReceivedBy},
    {"Delivered By", &AppLocalizations::documentPdfDeliveredBy},
    {"Currency", &AppLocalizations::documentPdfCurrency},
    {"Reference", &AppLocalizations::documentPdfReference},
    {"Total", &AppLocalizations::documentPdfTotal},
    {"Balance", &AppLocalizations::documentPdfBalance},
    {"Days", &AppLocalizations::documentPdfDays},
};

// Filled by position, in the order Arabic, French, Portuguese, Chichewa that PdfTexts declares.
// All four are plain QStrings, so a swapped pair would compile and show the wrong language.
const PdfTexts kDays{QStringLiteral("يوما"), QStringLiteral("jours"), QStringLiteral("dias"),
                     QStringLiteral("masiku")};

}  // namespace

// The result always comes from a closed set of five codes, which is what lets isArabic and the
// Chichewa test in formatPdfMoment compare against one exact spelling. For example, " pt-BR " is
// trimmed, becomes "pt_BR", and its first section gives "pt".
QString normalizePdfLanguageCode(const QString& code) {
    QString trimmed = code.trimmed();
    trimmed.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = trimmed.section(QLatin1Char('_'), 0, 0).toLower();
    for (const char* known : {"ar", "fr", "pt", "ny"}) {
        if (language == QLatin1String(known)) {
            return language;
        }
    }
    return QStringLiteral("en");
}

// The catalogue is chosen from code_, not from the raw argument, so code_ must be initialised
// first. Members are initialised in the order the class declares them, whatever order is written
// here; moving catalogue_ above code_ in the class would read an unset string.
PdfLanguage::PdfLanguage(const QString& code)
    : code_(normalizePdfLanguageCode(code)), catalogue_(platformAppLocalizations(AppLocale::parse(code_))) {}

QString PdfLanguage::text(const QString& literal) const {
    // Rate labels carry a number, so they cannot be rows of the table. Cutting the four characters
    // "VAT " from "VAT 16%" leaves "16%", and the catalogue method receives it with its percent
    // sign. A bare "VAT" lacks the trailing space and goes on to the table.
    if (literal.startsWith(QLatin1String("VAT ")) && literal.endsWith(QLatin1Char('%'))) {
        return catalogue_->documentPdfVatRateLabel(literal.mid(4));
    }
    for (const auto& [english, getter] : kLabelTable) {
        if (literal == QLatin1String(english)) {
            // The catalogue is held in a shared pointer, which has no operator for member
            // pointers, so it is dereferenced before the getter is applied.
            return ((*catalogue_).*getter)();
        }
    }
    // A literal with no row is returned unchanged, so this overload can also be given text that
    // needs no translation.
    return literal;
}

// selectLocalizedText takes Arabic, English, French, Chichewa, Portuguese, while PdfTexts lists
// Portuguese before Chichewa. The arguments are therefore passed by name and must keep this order:
// every one is a QString, and the compiler would not notice an exchange.
QString PdfLanguage::text(const QString& english, const PdfTexts& texts) const {
    return selectLocalizedText(*catalogue_, texts.ar, english, texts.fr, texts.ny, texts.pt, false);
}

QString pdfDocumentStatusLabel(const QString& status, const PdfLanguage& language) {
    return documentStatusLabel(language.catalogue(), status);
}

// For quotations and proformas the type wins over the status, so a cancelled quotation is still
// marked with its type name. A label is returned for every record, even one without a watermark;
// documentHasWatermark answers that separate question.
QString documentWatermarkLabel(const AppLocalizations& catalogue, const CommercialDocumentRecord& record) {
    if (record.isQuotation() || record.isProforma()) {
        return documentTypeLabel(catalogue, QString::fromStdString(record.documentType)).toUpper();
    }
    return documentStatusLabel(catalogue, QString::fromStdString(record.status)).toUpper();
}

// The status is compared with the stored lower-case words, never with a translated label, so the
// answer does not depend on the language.
bool documentHasWatermark(const CommercialDocumentRecord& record) {
    return record.isQuotation() || record.isProforma() || record.status == "cancelled" ||
           record.status == "voided";
}

// Titles come from the catalogue in upper case, except for the stock transfer note, whose texts
// are written here already capitalised.
QString documentTitleForSample(const CommercialDocumentRecord& record, const PdfLanguage& language) {
    const AppLocalizations& c = language.catalogue();
    const std::string& type = record.documentType;
    if (type == "invoice") {
        return c.docTypeInvoice().toUpper();
    }
    if (type == "quotation") {
        return c.docTypeQuotation().toUpper();
    }
    if (type == "proforma_invoice") {
        return c.docTypeProforma().toUpper();
    }
    if (type == "delivery_note") {
        return c.docTypeDelivery().toUpper();
    }
    if (type == "stock_transfer_note") {
        return language.text(
            QStringLiteral("STOCK TRANSFER NOTE"),
            {QStringLiteral("إشعار تحويل المخزون"), QStringLiteral("BON DE TRANSFERT DE STOCK"),
             QStringLiteral("NOTA DE TRANSFERENCIA DE STOCK"),
             QStringLiteral("CHIKALATA CHOSAMUTSA KATUNDU")});
    }
    if (type == "receipt") {
        return c.docReceipt().toUpper();
    }
    // A type without a case of its own is shown by its stored name, in English whatever the
    // language: "credit_note" becomes "CREDIT NOTE".
    return QString::fromStdString(type).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

QString documentDetailHeading(const CommercialDocumentRecord& record, const PdfLanguage& language) {
    const std::string& type = record.documentType;
    if (type == "invoice") {
        return language.text(
            QStringLiteral("INVOICE DETAILS"),
            {QStringLiteral("تفاصيل الفاتورة"), QStringLiteral("DETAILS DE LA FACTURE"),
             QStringLiteral("DETALHES DA FATURA"), QStringLiteral("TSATANETSATANE WA INVOICE")});
    }
    if (type == "quotation") {
        return language.text(
            QStringLiteral("QUOTATION DETAILS"),
            {QStringLiteral("تفاصيل عرض السعر"), QStringLiteral("DETAILS DU DEVIS"),
             QStringLiteral("DETALHES DA COTACAO"), QStringLiteral("TSATANETSATANE WA QUOTATION")});
    }
    if (type == "proforma_invoice") {
        return language.text(
            QStringLiteral("PROFORMA DETAILS"),
            {QStringLiteral("تفاصيل الفاتورة المبدئية"), QStringLiteral("DETAILS DE LA PROFORMA"),
             QStringLiteral("DETALHES DA PROFORMA"), QStringLiteral("TSATANETSATANE WA PROFORMA")});
    }
    if (type == "delivery_note") {
        return language.text(
            QStringLiteral("DELIVERY DETAILS"),
            {QStringLiteral("تفاصيل التسليم"), QStringLiteral("DETAILS DE LIVRAISON"),
             QStringLiteral("DETALHES DA ENTREGA"), QStringLiteral("TSATANETSATANE WA KUTUMIZA")});
    }
    // Receipts, stock transfer notes and unknown types share this general heading.
    return language.text(QStringLiteral("DETAILS"),
                         {QStringLiteral("التفاصيل"), QStringLiteral("DETAILS"), QStringLiteral("DETALHES"),
                          QStringLiteral("TSATANETSATANE")});
}

QString documentCounterpartyHeading(const CommercialDocumentRecord& record, const PdfLanguage& language) {
    const std::string& type = record.documentType;
    if (type == "invoice") {
        return language.text(QStringLiteral("BILLED TO"),
                             {QStringLiteral("تمت الفوترة إلى"), QStringLiteral("FACTURE A"),
                              QStringLiteral("FATURADO PARA"), QStringLiteral("YALIPIRIDWA KWA")});
    }
    if (type == "quotation") {
        return language.text(QStringLiteral("QUOTED TO"),
                             {QStringLiteral("عرض السعر إلى"), QStringLiteral("DEVIS POUR"),
                              QStringLiteral("COTADO PARA"), QStringLiteral("YATCHULIDWA KWA")});
    }
    if (type == "proforma_invoice") {
        return language.text(QStringLiteral("BILL TO"),
                             {QStringLiteral("الفاتورة إلى"), QStringLiteral("FACTURER A"),
                              QStringLiteral("COBRAR PARA"), QStringLiteral("BILL TO")});
    }
    if (type == "delivery_note") {
        return language.text(QStringLiteral("DELIVER TO"),
                             {QStringLiteral("التسليم إلى"), QStringLiteral("LIVRER A"),
                              QStringLiteral("ENTREGAR PARA"), QStringLiteral("PEREKANI KWA")});
    }
    // Types without a directed heading of their own, receipts and stock transfer notes among them,
    // name the other side neutrally.
    return language.text(QStringLiteral("PARTY"), {QStringLiteral("الطرف"), QStringLiteral("PARTIE"),
                                                   QStringLiteral("PARTE"), QStringLiteral("GULU")});
}

std::optional<qint64> documentValidityDays(const CommercialDocumentRecord& record) {
    if (!record.validityDate || !record.documentDate) {
        return std::nullopt;
    }
    // Calendar days, as the customer counts them: dated the 1st and valid until the 8th is 7 days,
    // whatever the hour it was made.
    const QDate issued = record.documentDate->toLocal().toQDateTime().date();
    const QDate until = record.validityDate->toLocal().toQDateTime().date();
    // The sign follows the order of the dates: from 25 January to 8 February is 14, the same day
    // is 0, and a validity date before the document date is negative. Both dates are moved to
    // local time before the hour is dropped, so they are counted on the same calendar.
    return issued.daysTo(until);
}

// Builds the label and value rows for one document type. A row whose value is missing is kept with
// a dash instead of being dropped, so a type keeps its rows in the same places; the invoice's due
// date is the one optional row.
std::vector<DocumentFact> documentDetailFacts(const Json& actors, const Json& company,
                                              const CommercialDocumentRecord& record,
                                              const PdfLanguage& language, const Json& relationships) {
    // Uses the overload with explicit texts, so the label table is not consulted. "Prepared By"
    // has a row there as well, but the facts below show preparedTexts in the other languages.
    // Changing the catalogue's wording will not change these labels.
    const auto label = [&language](const char* english, PdfTexts texts) {
        return language.text(QString::fromUtf8(english), texts);
    };
    const std::string& type = record.documentType;
    const QString reference = orDash(serviceFirstNonEmpty({q(record.referenceNumber)}));
    // Built once because several types end with it. Proformas and delivery notes reuse only its
    // label and put a linked number in the value.
    const DocumentFact referenceFact{language.text(QStringLiteral("Reference")), reference};
    const DocumentFact currencyFact{language.text(QStringLiteral("Currency")),
                                    QString::fromStdString(record.currencyCode)};
    const QString preparedBy = text(actors, "prepared_by").value_or(QStringLiteral("-"));
    const PdfTexts preparedTexts{QStringLiteral("أعد بواسطة"), QStringLiteral("Prepare par"),
                                 QStringLiteral("Preparado por"), QStringLiteral("Yakonzedwa ndi")};
    // The number of the source document comes before the record's own reference, and the fallback
    // may itself be the dash. Only proformas and delivery notes call this; quotations and the
    // remaining types show the plain reference.
    const auto linkedReference = [&] {
        if (const auto source = text(relationships, "source_document_number")) {
            return *source;
        }
        return reference;
    };
    if (type == "invoice") {
        // Held in a variable, unlike the other types, because a fifth row may follow these four.
        // The cashier falls back to whoever prepared the document, the terminal's name to its id,
        // and the payment reference to the payment method.
        std::vector<DocumentFact> facts{
            {label("Cashier", {QStringLiteral("أمين الصندوق"), QStringLiteral("Caissier"),
                               QStringLiteral("Caixa"), QStringLiteral("Kasitomala wa ndalama")}),
             orDash(serviceFirstNonEmpty({text(actors, "cashier"), text(actors, "prepared_by")}))},
            {label("Terminal", {QStringLiteral("نقطة البيع"), QStringLiteral("Terminal"),
                                QStringLiteral("Terminal"), QStringLiteral("Terminal")}),
             orDash(serviceFirstNonEmpty({text(actors, "terminal_name"), text(actors, "terminal_id")}))},
            {label("Status", {QStringLiteral("الحالة"), QStringLiteral("Statut"), QStringLiteral("Estado"),
                              QStringLiteral("Mkhalidwe")}),
             pdfDocumentStatusLabel(QString::fromStdString(record.status), language).toUpper()},
            {label("Payment Ref", {QStringLiteral("مرجع الدفع"), QStringLiteral("Ref. paiement"),
                                   QStringLiteral("Ref. pagamento"), QStringLiteral("Ref ya malipiro")}),
             orDash(serviceFirstNonEmpty({q(record.referenceNumber), q(record.paymentMethod)}))},
        };
        if (record.dueDate) {
            // A date alone: read as the day it names, not moved into another zone.
            facts.push_back(
                {label("Due Date", {QStringLiteral("تاريخ الاستحقاق"), QStringLiteral("Echeance"),
                                    QStringLiteral("Vencimento"), QStringLiteral("Tsiku lolipira")}),
                 formatPdfMoment(record.dueDate, language, QString(), false)});
        }
        return facts;
    }
    if (type == "quotation") {
        // The dash stays when either date is missing. With both, the count is joined to the word
        // for days: the 1st to the 8th reads "7 jours" in French.
        QString validity = QStringLiteral("-");
        if (const std::optional<qint64> days = documentValidityDays(record)) {
            validity =
                QString::number(*days) + QLatin1Char(' ') + language.text(QStringLiteral("Days"), kDays);
        }
        return {
            {label("Prepared By", preparedTexts), preparedBy},
            {label("Validity", {QStringLiteral("الصلاحية"), QStringLiteral("Validite"),
                                QStringLiteral("Validade"), QStringLiteral("Nthawi yovomerezeka")}),
             validity},
            currencyFact,
            referenceFact,
        };
    }
    // Payment terms never show a dash: the record's terms come first, then its payment method,
    // then the translated words for advance payment.
    if (type == "proforma_invoice") {
        return {
            {label("Prepared By", preparedTexts), preparedBy},
            {label("Payment Terms",
                   {QStringLiteral("شروط الدفع"), QStringLiteral("Conditions de paiement"),
                    QStringLiteral("Condicoes de pagamento"), QStringLiteral("Mfundo zolipirira")}),
             serviceFirstNonEmpty({q(record.terms), q(record.paymentMethod)})
                 .value_or(
                     label("Advance Payment",
                           {QStringLiteral("دفع مقدم"), QStringLiteral("Paiement anticipe"),
                            QStringLiteral("Pagamento adiantado"), QStringLiteral("Malipiro pasadakhale")}))},
            currencyFact,
            {referenceFact.label, linkedReference()},
        };
    }
    // The driver named among the actors comes before the one stored on the record. The vehicle is
    // read from the record's metadata, and the warehouse row shows the branch code in preference
    // to the branch name.
    if (type == "delivery_note") {
        return {
            {label("Driver", {QStringLiteral("السائق"), QStringLiteral("Chauffeur"),
                              QStringLiteral("Motorista"), QStringLiteral("Woyendetsa")}),
             orDash(serviceFirstNonEmpty({text(actors, "driver_name"), q(record.driverName)}))},
            {label("Vehicle", {QStringLiteral("المركبة"), QStringLiteral("Vehicule"),
                               QStringLiteral("Veiculo"), QStringLiteral("Galimoto")}),
             text(pdfMap(record.metadata), "vehicle_registration").value_or(QStringLiteral("-"))},
            {label("Warehouse", {QStringLiteral("المستودع"), QStringLiteral("Entrepot"),
                                 QStringLiteral("Armazem"), QStringLiteral("Nyumba yosungiramo katundu")}),
             orDash(serviceFirstNonEmpty({text(company, "branch_code"), text(company, "branch_name")}))},
            {referenceFact.label, linkedReference()},
        };
    }
    // Receipts, stock transfer notes and unknown types have only their own reference to show.
    return {referenceFact};
}

// The customer name is always the first line. The lines after it appear only when they have a
// value, so unlike the detail facts there are no dashes and the number of lines varies.
QStringList documentCounterpartyLines(const CommercialDocumentRecord& record, const Json& counterparty) {
    QStringList lines{documentPrimaryCustomerName(record, counterparty)};
    const QString name = text(counterparty, "name").value_or(QString());
    // A recipient equal to the counterparty's name would print the same words twice, so it is left
    // out. The comparison is exact: a difference in case or spacing earns a line of its own. A
    // missing name counts as empty here, which lets every non-empty recipient through.
    if (const auto recipient = text(counterparty, "delivery_recipient");
        recipient && !recipient->isEmpty() && *recipient != name) {
        lines << *recipient;
    }
    // These stay empty when the record has no customer, which simply removes them as candidates
    // below.
    std::optional<QString> customerPhone;
    std::optional<QString> customerEmail;
    if (record.customer) {
        customerPhone = q(record.customer->phone);
        customerEmail = q(record.customer->email);
    }
    // Phone, email and address print in this order. For each one the counterparty map comes before
    // the record, so details given for this document win over the customer's stored ones.
    for (const auto& value :
         {serviceFirstNonEmpty({text(counterparty, "phone"), customerPhone}),
          serviceFirstNonEmpty({text(counterparty, "email"), customerEmail}),
          serviceFirstNonEmpty({text(counterparty, "delivery_address"), q(record.deliveryAddress)})}) {
        if (value) {
            lines << *value;
        }
    }
    return lines;
}

std::optional<QString> pdfZoneAbbreviation(const QString& zoneName) {
    // Only the zones the shops run in carry a suffix: the zone database's own abbreviations are
    // unknown to most readers ("EAT", "+03") and differ between systems.
    static const std::array<const char*, 5> kCentralAfrica{
        "Africa/Blantyre", "Africa/Harare", "Africa/Maputo", "Africa/Lusaka", "Africa/Khartoum"};
    // Names are matched exactly. A zone outside the list loses only the suffix; formatPdfMoment
    // still converts the time to it.
    for (const char* zone : kCentralAfrica) {
        if (zoneName == QLatin1String(zone)) {
            return QStringLiteral("CAT");
        }
    }
    if (zoneName == QLatin1String("UTC")) {
        return QStringLiteral("UTC");
    }
    return std::nullopt;
}

QString formatPdfMoment(const std::optional<DateTime>& moment, const PdfLanguage& language,
                        const QString& zoneName, bool withTime) {
    if (!moment) {
        return QStringLiteral("-");
    }
    // Chichewa has no date data of its own in every Qt build: its dates read in English.
    const QLocale locale =
        language.code() == QLatin1String("ny") ? QLocale(QLocale::English) : QLocale(language.code());
    // An unknown name gives an invalid zone rather than an error. The test below checks for that
    // and for the empty name, which the invoice's due date passes on purpose.
    const QTimeZone zone(zoneName.toUtf8());
    QDateTime shown = moment->toQDateTime();
    // The time is the zone's own, so it always matches the suffix printed beside it.
    if (zone.isValid() && !zoneName.isEmpty()) {
        // Changes the clock reading, not the instant: 10:00 UTC shown for Africa/Maputo becomes
        // 12:00.
        shown = shown.toTimeZone(zone);
    } else {
        shown = shown.toLocalTime();
    }
    QString formatted = locale.toString(
        shown, withTime ? QStringLiteral("dd MMM yyyy, HH:mm") : QStringLiteral("dd MMM yyyy"));
    // The suffix explains a clock time, so a date printed alone never gets one, whatever the zone.
    if (const std::optional<QString> abbreviation = pdfZoneAbbreviation(zoneName); withTime && abbreviation) {
        formatted += QLatin1Char(' ') + *abbreviation;
    }
    return formatted;
}

// Picks one footer text, then adds the profile's own lines. The text is the first that exists of a
// custom footer, the wording tied to the document type, and the notes, with the exact order set by
// the chain below.
QStringList documentFooterLines(const Json& profile, const CommercialDocumentRecord& record,
                                const PdfLanguage& language, const Json& notes) {
    const auto shownIt = profile.find("show_powered_by");
    // A profile without this setting shows the line; only a value that reads as false hides it.
    // The hidden line is made empty here, once, so both later uses of it are covered.
    const bool poweredShown = shownIt == profile.end() || servicePayloadBool(*shownIt);
    const std::optional<QString> poweredBy = poweredShown ? text(profile, "powered_by_line") : std::nullopt;

    // A custom footer, from the profile first and the notes map second, replaces every default
    // below, including the proforma notice and the quotation's validity sentence.
    std::optional<QString> footer =
        serviceFirstNonEmpty({text(profile, "footer_text"), text(notes, "footer_text")});
    if (!footer) {
        const std::string& type = record.documentType;
        const auto givenNotes = serviceFirstNonEmpty({q(record.notes), text(notes, "notes")});
        // Proformas and quotations are tested before the notes, so notes never displace their
        // wording. For the other types notes win over the stock sentence. An invoice without notes
        // matches no branch and has no footer text.
        if (type == "proforma_invoice") {
            footer =
                language.text(QStringLiteral("This is a proforma invoice and not a tax invoice."),
                              {QStringLiteral("هذه فاتورة مبدئية وليست فاتورة ضريبية."),
                               QStringLiteral("Ceci est une facture proforma et non une facture fiscale."),
                               QStringLiteral("Esta e uma fatura proforma e nao uma fatura fiscal."),
                               QStringLiteral("Iyi ndi invoice ya proforma osati invoice ya msonkho.")});
        } else if (type == "quotation") {
            // Written terms take the place of the validity sentence, whether they come from the
            // record or from the notes map.
            footer = serviceFirstNonEmpty({q(record.terms), text(notes, "terms")});
            if (!footer) {
                // The days of the quotation's own validity when it has one, so the footer never
                // contradicts the validity among its details.
                const QString days = QString::number(documentValidityDays(record).value_or(14));
                // The number is put in after the language is chosen, so each translation can place
                // %1 where its grammar needs it. Dates from the 1st to the 8th give 7; a quotation
                // missing either date says 14.
                footer = language
                             .text(QStringLiteral("This quotation is valid for %1 days."),
                                   {QStringLiteral("هذا العرض صالح لمدة %1 يوما."),
                                    QStringLiteral("Ce devis est valable pendant %1 jours."),
                                    QStringLiteral("Esta cotacao e valida por %1 dias."),
                                    QStringLiteral("Quotation iyi ndi yovomerezeka kwa masiku %1.")})
                             .arg(days);
            }
        } else if (givenNotes) {
            footer = givenNotes;
        } else if (type == "receipt") {
            footer = language.text(QStringLiteral("Payment received with thanks."),
                                   {QStringLiteral("تم استلام الدفعة مع الشكر."),
                                    QStringLiteral("Paiement recu avec remerciements."),
                                    QStringLiteral("Pagamento recebido com agradecimento."),
                                    QStringLiteral("Malipiro alandiridwa, zikomo.")});
        } else if (type == "delivery_note") {
            footer =
                language.text(QStringLiteral("This is a system-generated delivery note."),
                              {QStringLiteral("هذه مذكرة تسليم مولدة من النظام."),
                               QStringLiteral("Ceci est un bon de livraison genere par le systeme."),
                               QStringLiteral("Esta e uma nota de entrega gerada pelo sistema."),
                               QStringLiteral("Ichi ndi chikalata chotumizira chopangidwa ndi system.")});
        } else if (type == "stock_transfer_note") {
            footer = language.text(QStringLiteral("Internal stock movement document."),
                                   {QStringLiteral("مستند حركة مخزون داخلية."),
                                    QStringLiteral("Document de mouvement interne de stock."),
                                    QStringLiteral("Documento de movimentacao interna de stock."),
                                    QStringLiteral("Chikalata chosuntha katundu mkati.")});
        }
    }
    QStringList lines;
    appendServiceLine(lines, footer);
    const auto marketing = text(profile, "marketing_line");
    // A marketing line of spaces alone counts as missing, and the powered-by line moves up into
    // its place. When that line is hidden too, an empty value is passed on.
    appendServiceLine(lines, marketing && !marketing->trimmed().isEmpty() ? marketing : poweredBy);
    appendServiceLine(lines, text(profile, "support_line"));
    appendServiceLine(lines, poweredBy);
    return lines;
}

}  // namespace nelvo
