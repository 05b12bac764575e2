/*
 * Turns resolved document inputs into a flat, ordered list of layout elements and hands that list
 * to the PDF writer. A record takes one of two routes, receipt or commercial, and both draw on the
 * same header, card, items-table and summary builders. Spacing is explicit: a section pushes its
 * own leading gap, so a section that is skipped leaves no hole. Print data is read through
 * optional-returning helpers that fall back from one source to the next, which makes the order of
 * candidates in those lists the rule for which source wins.
 */
#include "features/documents/presentation/components/document_pdf_layout.h"

#include "core/format/grouped_decimal_format.h"
#include "core/json/json_api_read.h"
#include "core/json/json_text.h"
#include "core/money/fixed_decimal.h"
#include "features/documents/domain/services/document_staging_math.h"
#include "features/documents/presentation/components/document_labels.h"
#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_symbols.h"
#include "services/print_text_helpers.h"

#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace nelvo {

namespace {

using namespace pdf;

const QColor kAccent = kDocumentPdfAccent;
const QColor kCardFill = kDocumentPdfCardFill;
const QColor kPanelFill(0xF8, 0xFA, 0xFC);
const QColor kTitleText(0xDC, 0xE7, 0xFF);
const QColor kFaint(0x9E, 0x9E, 0x9E);
const QColor kMuted(0x61, 0x61, 0x61);
const QColor kDots(0x75, 0x75, 0x75);
const QColor kTableLine(0xE0, 0xE0, 0xE0);
const QColor kNoteFill(0xF5, 0xF5, 0xF5);
constexpr double kThemeSize = 12;

// Bridges the record's optional standard strings to the QString candidates the fallback helpers
// take, keeping absent distinct from empty. The bytes are read as UTF-8.
std::optional<QString> q(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QString::fromStdString(*value);
}

// Shares its name with the layout library's text(); the argument types pick between them, a map
// and a key here, content and options there.
std::optional<QString> text(const Json& map, const char* key) {
    return serviceMapText(map, key);
}

// Folds absent into empty, so callers can decide whether to print a line with one isEmpty() test.
QString orEmpty(const std::optional<QString>& value) {
    return value.value_or(QString());
}

// Starts from a default TextStyle and sets four fields. Anything else, such as the title's letter
// spacing, has to be set on the returned value.
TextStyle style(double size, bool bold = false, QColor color = Qt::black, bool italic = false) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.italic = italic;
    return s;
}

// A gap of zero height held to a fixed width: the horizontal counterpart of gap(), used to inset
// table rows without adding to their height.
ElementPtr spacer(double width) {
    return fixedWidth(gap(0), width);
}

// Takes ownership of the content and frames it. The accent colours the border here, while the card
// builders also use it for their titles, so one argument keeps the two matched.
ElementPtr card(ElementPtr content, QColor accent, QColor fill) {
    BoxStyle frame;
    frame.padding = 12;
    frame.fill = fill;
    frame.borderWidth = 1;
    frame.borderColor = accent;
    frame.radius = 10;
    return box(std::move(content), frame);
}

// Label and value get equal shares of the width with 8 between them, so the values line up down
// the card whatever the label lengths. The gap of 6 also follows the last fact and adds to the
// card's bottom padding of 12, leaving 18 below the text.
ElementPtr factCard(QColor accent, const std::vector<DocumentFact>& facts, QColor fill,
                    const QString& title) {
    std::vector<ElementPtr> children{pdfTextBlock(title, style(kThemeSize, true, accent)), gap(8)};
    for (const DocumentFact& fact : facts) {
        children.push_back(row(
            {{pdfTextBlock(fact.label, style(9, true)), 1}, {pdfTextBlock(fact.value, style(9)), 1}}, {8}));
        children.push_back(gap(6));
    }
    return card(column(std::move(children)), accent, fill);
}

// One text block per line, so a long line can wrap without disturbing its neighbours. Three lines
// add 8 + 3 × 3 = 17 of gaps to the text height, the last 3 falling below the final line. An empty
// list still yields a card with its title.
ElementPtr infoCard(QColor accent, const QStringList& lines, QColor fill, const QString& title) {
    std::vector<ElementPtr> children{pdfTextBlock(title, style(kThemeSize, true, accent)), gap(8)};
    for (const QString& line : lines) {
        children.push_back(pdfTextBlock(line, style(10)));
        children.push_back(gap(3));
    }
    return card(column(std::move(children)), accent, fill);
}

// The first line is the branch name, then the branch code, then "-", so the card has a line even
// for an empty location. The code is printed again under its own prefix: a location with only the
// code "W1" gives "W1" and "Warehouse ID: W1".
QStringList transferLines(const Json& location, const QString& person, const QString& personPrefix) {
    QStringList lines{serviceFirstNonEmpty({text(location, "branch_name"), text(location, "branch_code")})
                          .value_or(QStringLiteral("-"))};
    if (const auto code = text(location, "branch_code"); code && !code->isEmpty()) {
        lines << QStringLiteral("Warehouse ID: ") + *code;
    }
    if (!person.isEmpty()) {
        lines << personPrefix + person;
    }
    return lines;
}

// The places come from the counterparty map but the people from the actors map: the preparer is
// shown with the sending side and the approver with the receiving side. Equal shares keep the two
// cards the same width.
ElementPtr transferHeaderCards(QColor accent, const Json& actors, const Json& counterparty,
                               const PdfLanguage& language, QColor fill) {
    const ElementPtr from =
        infoCard(accent,
                 transferLines(pdfMap(counterparty.value("from_location", Json())),
                               orEmpty(text(actors, "prepared_by")), QStringLiteral("Prepared by: ")),
                 fill, language.text(QStringLiteral("TRANSFER FROM")));
    const ElementPtr to =
        infoCard(accent,
                 transferLines(pdfMap(counterparty.value("to_location", Json())),
                               orEmpty(text(actors, "approved_by")), QStringLiteral("Approved by: ")),
                 fill, language.text(QStringLiteral("TRANSFER TO")));
    return row({{from, 1}, {to, 1}}, {12});
}

// The header's texts after the fallbacks have run. An empty string means the line is left out,
// except for the store name, which has a fixed fallback and is printed unconditionally.
struct HeaderValues {
    QString storeName;
    QString branchName;
    QString tagline;
    QString address;
    QString contact;
    QString website;
    QString taxIdentity;
};

// A prefix is added only to a number that is present, so a missing one leaves neither a bare label
// nor a separator. With tin "123" and vat "456" the result is "TIN: 123   VAT: 456"; with neither
// key it is empty, and the caller's fallback sees nothing to print.
QString taxJoin(const Json& metadata) {
    std::optional<QString> tin;
    std::optional<QString> vat;
    if (const auto value = text(metadata, "tin")) {
        tin = QStringLiteral("TIN: ") + *value;
    }
    if (const auto value = text(metadata, "vat")) {
        vat = QStringLiteral("VAT: ") + *value;
    }
    return orEmpty(serviceJoinNonEmpty({tin, vat}, QStringLiteral("   ")));
}

// Resolves each text from the branding profile first, then the thermal header for receipts, then
// the company where that is allowed. The first non-empty candidate wins, so an empty profile entry
// does not hide a filled one further down.
HeaderValues headerValues(const DocumentPdfInputs& in, bool receipt) {
    const Json& p = in.profile;
    const Json& c = in.company;
    const Json header = receipt ? pdfMap(in.thermal.value("header", Json())) : Json::object();
    const Json metadata = pdfMap(in.record.metadata);
    // Builds the candidate list for one key; the push order is the precedence. Tagline, phone and
    // email pass false for the company, so a company phone number is not printed in the header
    // even when the other sources have none.
    const auto pick = [&](const char* key, bool withCompany) {
        std::vector<std::optional<QString>> candidates{text(p, key)};
        if (receipt) {
            candidates.push_back(text(header, key));
        }
        if (withCompany) {
            candidates.push_back(text(c, key));
        }
        return candidates;
    };
    HeaderValues values;
    values.storeName = serviceFirstNonEmpty(pick("store_name", true)).value_or(QStringLiteral("Nelvo"));
    values.branchName = orEmpty(serviceFirstNonEmpty(pick("branch_name", true)));
    values.tagline = orEmpty(serviceFirstNonEmpty(pick("header_tagline", false)));
    values.address = orEmpty(serviceFirstNonEmpty(pick("address", true)));
    const auto phone = serviceFirstNonEmpty(pick("phone", false));
    const auto email = serviceFirstNonEmpty(pick("email", false));
    values.contact = orEmpty(serviceJoinNonEmpty({phone, email}, QStringLiteral("   ")));
    values.website = orEmpty(serviceFirstNonEmpty(pick("website", true)));
    // The tax line has two more sources than the other texts: a ready-made line in the record's
    // metadata, then one assembled from the separate numbers. The assembled one must stay last, or
    // it would override a line worded on purpose.
    auto tax = pick("tax_identity_line", true);
    tax.push_back(text(metadata, "tax_identity_line"));
    tax.push_back(taxJoin(metadata));
    values.taxIdentity = orEmpty(serviceFirstNonEmpty(tax));
    return values;
}

// Store identity on the start side and the title box beside it, sharing the width 3 to 2 after a
// gap of 18. The box holds the title, document number and moment.
ElementPtr headerBlock(const DocumentPdfInputs& in, bool receipt) {
    const HeaderValues values = headerValues(in, receipt);
    std::vector<ElementPtr> start;
    if (in.logo) {
        start.push_back(image(*in.logo, 24, HorizontalPlace::start));
        start.push_back(gap(8));
    }
    start.push_back(pdfTextBlock(values.storeName, style(17, true, kAccent)));
    const std::pair<QString, TextStyle> lines[] = {
        {values.branchName, style(10)}, {values.tagline, style(9, false, kMuted, true)},
        {values.address, style(9)},     {values.contact, style(9)},
        {values.website, style(9)},     {values.taxIdentity, style(9)},
    };
    // The gap is added together with its line, so a missing tagline or website closes up instead
    // of leaving a double space.
    for (const auto& [content, textStyle] : lines) {
        if (!content.isEmpty()) {
            start.push_back(gap(3));
            start.push_back(pdfTextBlock(content, textStyle));
        }
    }
    TextStyle titleStyle = style(13, true, kTitleText);
    titleStyle.letterSpacing = 0.8;
    // A receipt shows its time whatever the flag says; the flag decides for the commercial layout
    // alone.
    const bool withTime = receipt || in.withTime;
    BoxStyle titleFrame;
    titleFrame.padding = 12;
    titleFrame.fill = kAccent;
    titleFrame.radius = 10;
    const ElementPtr titleBox = box(
        column({pdfTextBlock(documentTitleForSample(in.record, in.language), titleStyle), gap(6),
                pdfTextBlock(QString::fromStdString(in.record.documentNumber), style(10, false, kTitleText)),
                gap(4),
                pdfTextBlock(formatPdfMoment(in.moment, in.language, in.timeZone, withTime),
                             style(9, false, kTitleText))}),
        titleFrame);
    return row({{column(std::move(start)), 3}, {titleBox, 2}}, {18});
}

// Appends to the caller's blocks instead of returning an element, because there may be nothing to
// add. Its leading gap goes in with the row, so a document with no party details keeps the spacing
// of the blocks around it.
void addPartyRow(const DocumentPdfInputs& in, std::vector<ElementPtr>& blocks) {
    const Json billing = documentPartyBlock(in.record, in.counterparty, "billing_to");
    const Json shipping = documentPartyBlock(in.record, in.counterparty, "shipping_to");
    if (billing.empty() && shipping.empty()) {
        return;
    }
    // Shipping details that match the billing ones are not repeated: the billing card then stands
    // alone and, as the row's one child, has the whole width. Two different blocks give two cards
    // of equal width.
    const bool differ = !partyBlocksEqual(billing, shipping);
    std::vector<RowChild> cards;
    if (!billing.empty()) {
        cards.push_back({infoCard(kAccent, partyDetailLines(billing), kCardFill,
                                  in.language.text(QStringLiteral("BILLING TO"))),
                         1});
    }
    if (!shipping.empty() && differ) {
        cards.push_back({infoCard(kAccent, partyDetailLines(shipping), kCardFill,
                                  in.language.text(QStringLiteral("SHIPPING TO"))),
                         1});
    }
    blocks.push_back(gap(12));
    blocks.push_back(row(std::move(cards), {12}));
}

ElementPtr ledgerCell(const QString& content, bool end, bool bold, QColor color = Qt::black) {
    return pdfTextBlock(content, style(9, bold, color), end ? TextAlign::end : TextAlign::start);
}

// Cells are matched to columns by position, and the loop stops at the shorter list, so a surplus
// on either side is dropped without an error. Cells must therefore be pushed in the column order.
// Both header and body rows pass through here, which keeps their shares and insets aligned.
ElementPtr ledgerRow(const std::vector<LedgerColumn>& columns, std::vector<ElementPtr> cells, bool header) {
    // A share of 0 gives the spacer its own width, and the real columns divide what is left. The
    // row's gap of 8 applies beside the spacer too, so text starts 10 + 8 = 18 in from the table's
    // edge.
    std::vector<RowChild> children{{spacer(10), 0}};
    for (std::size_t i = 0; i < cells.size() && i < columns.size(); ++i) {
        children.push_back({cells[i], columns[i].share});
    }
    children.push_back({spacer(10), 0});
    RowOptions options{8};
    options.crossAlign = header ? CrossAlign::center : CrossAlign::top;
    const ElementPtr line = column({gap(8), row(std::move(children), options), gap(8)});
    if (header) {
        BoxStyle fill;
        fill.fill = kAccent;
        // Only the top corners are rounded, by the same 10 as the table's frame, so the fill
        // follows the frame above and meets the first body row squarely below.
        fill.corners = std::array<double, 4>{10, 10, 0, 0};
        return box(line, fill);
    }
    // The rule goes above a body row, not below it, so the last row ends at the table's frame
    // without a doubled line.
    return column({rule(1, kTableLine, 1), line});
}

// Opens with the same rule as a body row, which sets the note off from its item. The note spans
// the full width between the spacers and ignores the columns.
ElementPtr ledgerNoteRow(const QString& note) {
    BoxStyle fill;
    fill.padding = 8;
    fill.fill = kNoteFill;
    fill.radius = 8;
    const ElementPtr content =
        box(pdfTextBlock(QStringLiteral("Note: ") + note, style(8.5, false, kMuted)), fill);
    return column(
        {rule(1, kTableLine, 1), gap(8), row({{spacer(10), 0}, {content, 1}, {spacer(10), 0}}), gap(10)});
}

// The SKU is trimmed before the test, so a value of blanks adds no empty second line under the
// description.
ElementPtr itemLeadCell(const Json& item) {
    std::vector<ElementPtr> children{pdfTextBlock(itemDescription(item), style(9, true))};
    if (const QString sku = orEmpty(text(item, "sku")).trimmed(); !sku.isEmpty()) {
        children.push_back(gap(2));
        children.push_back(pdfTextBlock(sku, style(8.2, false, kMuted)));
    }
    return column(std::move(children));
}

// Text, not a drawn line: 40 dots joined by blanks make a string of 79 characters, centred across
// the width.
ElementPtr dottedSeparator() {
    QStringList dots;
    for (int i = 0; i < 40; ++i) {
        dots << QStringLiteral(".");
    }
    return pdfTextBlock(dots.join(QLatin1Char(' ')), style(8, false, kDots), TextAlign::center);
}

// The amount has share 0 and takes the width it needs, while the label has share 1 and gets the
// rest, so a long label wraps before the amount does. Gaps go between rows only: four rows have
// three gaps of 6, and nothing extra is added to the bottom padding.
ElementPtr summaryCard(const CommercialDocumentRecord& record, const PdfLanguage& language,
                       const Json& totals) {
    std::vector<ElementPtr> children{
        pdfTextBlock(language.text(QStringLiteral("SUMMARY")), style(kThemeSize, true, kAccent)), gap(8)};
    const auto rows = documentSummaryRows(record, language, totals);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            children.push_back(gap(6));
        }
        children.push_back(row({{pdfTextBlock(rows[i].first, style(9)), 1},
                                {pdfTextBlock(rows[i].second, style(9, true), TextAlign::end), 0}},
                               {8}));
    }
    return atRightEdge(fixedWidth(card(column(std::move(children)), kAccent, kCardFill), 220));
}

// A transfer is signed by three people and a delivery by two; each label becomes one cell of equal
// width. The gap of 18 between the label and its rule is the room left for signing.
ElementPtr signatureBlock(const CommercialDocumentRecord& record, const PdfLanguage& language) {
    const bool transfer = record.documentType == "stock_transfer_note";
    const QStringList labels =
        transfer ? QStringList{QStringLiteral("Prepared By"), QStringLiteral("Approved By"),
                               QStringLiteral("Received By")}
                 : QStringList{QStringLiteral("Delivered By"), QStringLiteral("Received By")};
    std::vector<RowChild> cells;
    for (const QString& label : labels) {
        cells.push_back(
            {column({pdfTextBlock(language.text(label), style(9)), gap(18), rule(1, kFaint, 1)}), 1});
    }
    return column({pdfTextBlock(language.text(transfer ? QStringLiteral("TRANSFER CONFIRMATION")
                                                       : QStringLiteral("DELIVERY CONFIRMATION")),
                                style(kThemeSize, true)),
                   gap(12), row(std::move(cells), {12})});
}

// The matrix is built inside the try and used after it, so a rejected value is caught before any
// symbol has been added. Either path adds exactly one block that shows the value as text, and
// exceptions of other types pass to the caller.
void addCode128(const QString& value, std::vector<ElementPtr>& blocks) {
    ModuleMatrix modules;
    try {
        modules = code128Modules(value);
    } catch (const std::invalid_argument&) {
        // A number Code 128 cannot hold (Arabic letters) prints without its bars.
        blocks.push_back(pdfTextBlock(value, style(9), TextAlign::center));
        return;
    }
    blocks.push_back(column(
        {symbol(std::move(modules), 180, 42), gap(6), pdfTextBlock(value, style(9), TextAlign::center)}));
}

ElementPtr fiscalCaption() {
    return pdfTextBlock(QStringLiteral("MRA Fiscal Receipt — scan to verify"), style(8));
}

// Order of the page: watermark, header, parties, items, then either summary or signatures, then
// fiscal code and footer. The order of the push_back calls is the order of the blocks.
std::vector<ElementPtr> commercialLayout(const DocumentPdfInputs& in) {
    const CommercialDocumentRecord& record = in.record;
    std::vector<ElementPtr> blocks;
    // The watermark is an ordinary block ahead of the header, faded to 14% opacity together with
    // its gap.
    if (documentHasWatermark(record)) {
        blocks.push_back(
            withOpacity(column({pdfTextBlock(documentWatermarkLabel(in.language.catalogue(), record),
                                             style(34, true, kFaint), TextAlign::center),
                                gap(10)}),
                        0.14));
    }
    blocks.push_back(headerBlock(in, false));
    blocks.push_back(gap(18));
    // A transfer moves goods between two locations, so the from and to cards replace the
    // counterparty and detail cards, and billing and shipping are not looked at.
    if (record.documentType == "stock_transfer_note") {
        blocks.push_back(transferHeaderCards(kAccent, in.actors, in.counterparty, in.language, kCardFill));
    } else {
        blocks.push_back(
            row({{infoCard(kAccent, documentCounterpartyLines(record, in.counterparty), kCardFill,
                           documentCounterpartyHeading(record, in.language)),
                  1},
                 {factCard(kAccent,
                           documentDetailFacts(in.actors, in.company, record, in.language, in.relationships),
                           kCardFill, documentDetailHeading(record, in.language)),
                  1}},
                {12}));
        addPartyRow(in, blocks);
    }
    blocks.push_back(gap(18));
    blocks.push_back(buildDocumentItemsTable(record, in.items, in.language));
    // The trailing underscore avoids the C++ keyword signed. Delivery and transfer notes end in
    // signatures and print no amounts in a summary; the other commercial documents do the reverse.
    const bool signed_ = record.isDeliveryNote() || record.documentType == "stock_transfer_note";
    if (!signed_) {
        blocks.push_back(gap(16));
        blocks.push_back(summaryCard(record, in.language, in.totals));
    } else {
        blocks.push_back(gap(18));
        blocks.push_back(signatureBlock(record, in.language));
    }
    // The code's value decides the whole section: a provider invoice number without it is not
    // printed. The flexible gap takes the spare width and pushes the symbol and caption to the end
    // of the row.
    if (const QString qr = orEmpty(text(in.fiscal, "qr_value")); !qr.isEmpty()) {
        std::vector<ElementPtr> caption{fiscalCaption()};
        if (const QString number = orEmpty(text(in.fiscal, "provider_invoice_number")); !number.isEmpty()) {
            caption.push_back(pdfTextBlock(number, style(8)));
        }
        RowOptions options{10};
        options.crossAlign = CrossAlign::center;
        blocks.push_back(gap(16));
        blocks.push_back(
            row({{flexibleGap(), 1}, {symbol(qrModules(qr), 70, 70), 0}, {column(std::move(caption)), 0}},
                options));
    }
    const QStringList footer = documentFooterLines(in.profile, record, in.language, in.notes);
    if (!footer.isEmpty()) {
        blocks.push_back(gap(16));
        for (qsizetype i = 0; i < footer.size(); ++i) {
            if (i > 0) {
                blocks.push_back(gap(4));
            }
            blocks.push_back(pdfTextBlock(footer[i], style(9, false, kMuted, true)));
        }
    }
    return blocks;
}

// Follows the commercial order but swaps the cards for payer and payment details and adds a
// barcode before the fiscal code. It has no watermark or signatures, and the summary is
// unconditional.
std::vector<ElementPtr> receiptLayout(const DocumentPdfInputs& in) {
    const CommercialDocumentRecord& record = in.record;
    const PdfLanguage& language = in.language;
    const Json header = pdfMap(in.thermal.value("header", Json()));
    const Json footerMap = pdfMap(in.thermal.value("footer", Json()));
    const Json billing = pdfMap(in.counterparty.value("billing_to", Json()));
    std::optional<QString> customerPhone;
    std::optional<QString> customerEmail;
    if (record.customer) {
        customerPhone = q(record.customer->phone);
        customerEmail = q(record.customer->email);
    }
    QString customer = documentPrimaryCustomerName(record, in.counterparty);
    // A dash is the resolver's sign that no name was found, so it is compared as a value here. The
    // thermal header's customer gets a try before the dash is accepted.
    if (customer == QLatin1String("-")) {
        customer = serviceFirstNonEmpty({text(header, "customer")}).value_or(QStringLiteral("-"));
    }
    QStringList received{customer};
    // Phone and email are resolved separately, each from the counterparty, then its billing block,
    // then the record's customer. They can come from different sources, and one that is not found
    // adds no line.
    for (const auto& value :
         {serviceFirstNonEmpty({text(in.counterparty, "phone"), text(billing, "phone"), customerPhone}),
          serviceFirstNonEmpty({text(in.counterparty, "email"), text(billing, "email"), customerEmail})}) {
        if (value) {
            received << *value;
        }
    }
    // Read only when there is a payment, since front() on an empty vector is undefined. It is a
    // fallback: the record's own method wins, and with several payments only the first is
    // considered.
    std::optional<QString> firstPaymentMethod;
    if (!in.payments.empty()) {
        firstPaymentMethod = text(in.payments.front(), "method");
    }
    // The translations are matched by position, in the order Arabic, French, Portuguese, Chichewa,
    // after the English text. A new label has to keep that order or it will appear in the wrong
    // language.
    const std::vector<DocumentFact> payment{
        {language.text(QStringLiteral("Payment Method"),
                       {QStringLiteral("طريقة الدفع"), QStringLiteral("Mode de paiement"),
                        QStringLiteral("Metodo de pagamento"), QStringLiteral("Njira yolipirira")}),
         pdfPaymentMethodLabel(orEmpty(serviceFirstNonEmpty({q(record.paymentMethod), firstPaymentMethod})),
                               language)},
        {language.text(QStringLiteral("Collected By"),
                       {QStringLiteral("تم التحصيل بواسطة"), QStringLiteral("Encaisse par"),
                        QStringLiteral("Recebido por"), QStringLiteral("Yalandiridwa ndi")}),
         serviceFirstNonEmpty(
             {text(header, "cashier"), text(in.actors, "cashier"), text(in.actors, "prepared_by")})
             .value_or(QStringLiteral("-"))},
        {language.text(QStringLiteral("Linked Invoice"),
                       {QStringLiteral("الفاتورة المرتبطة"), QStringLiteral("Facture liee"),
                        QStringLiteral("Fatura vinculada"), QStringLiteral("Invoice yolumikizidwa")}),
         serviceFirstNonEmpty({text(in.relationships, "source_document_number"),
                               text(pdfMap(record.metadata), "linked_invoice_document_number"),
                               q(record.referenceNumber)})
             .value_or(QStringLiteral("-"))},
        {language.text(QStringLiteral("Status"), {QStringLiteral("الحالة"), QStringLiteral("Statut"),
                                                  QStringLiteral("Estado"), QStringLiteral("Mkhalidwe")}),
         pdfDocumentStatusLabel(QString::fromStdString(record.status), language).toUpper()},
    };

    std::vector<ElementPtr> blocks{headerBlock(in, true), gap(18)};
    blocks.push_back(
        row({{infoCard(kAccent, received, kCardFill, language.text(QStringLiteral("RECEIVED FROM"))), 1},
             {factCard(kAccent, payment, kCardFill, language.text(QStringLiteral("PAYMENT DETAILS"))), 1}},
            {12}));
    addPartyRow(in, blocks);
    blocks.push_back(gap(18));
    blocks.push_back(buildDocumentItemsTable(record, in.items, language));
    blocks.push_back(gap(16));
    blocks.push_back(summaryCard(record, language, in.totals));
    // A barcode value in the thermal footer takes precedence over the document number. If both are
    // empty, the separator is skipped along with the bars.
    const QString barcode = serviceFirstNonEmpty({text(footerMap, "barcode_value"),
                                                  QString::fromStdString(record.documentNumber)})
                                .value_or(QString());
    if (!barcode.isEmpty()) {
        blocks.push_back(gap(16));
        blocks.push_back(dottedSeparator());
        blocks.push_back(gap(10));
        addCode128(barcode, blocks);
    }
    // The same fiscal data as in the commercial layout, but stacked and centred with a symbol of
    // 90 instead of 70. The caption is written out here because fiscalCaption() does not set
    // centred alignment.
    if (const QString qr = orEmpty(text(in.fiscal, "qr_value")); !qr.isEmpty()) {
        std::vector<ElementPtr> fiscal{
            symbol(qrModules(qr), 90, 90), gap(6),
            pdfTextBlock(QStringLiteral("MRA Fiscal Receipt — scan to verify"), style(8), TextAlign::center)};
        if (const QString number = orEmpty(text(in.fiscal, "provider_invoice_number")); !number.isEmpty()) {
            fiscal.push_back(pdfTextBlock(number, style(8), TextAlign::center));
        }
        blocks.push_back(gap(14));
        blocks.push_back(column(std::move(fiscal)));
    }
    // The separator belongs to the footer and is added only with it, so a receipt without footer
    // lines does not end in a row of dots.
    const QStringList footer = documentFooterLines(in.profile, record, language, in.notes);
    if (!footer.isEmpty()) {
        blocks.push_back(gap(14));
        blocks.push_back(dottedSeparator());
        blocks.push_back(gap(10));
        for (qsizetype i = 0; i < footer.size(); ++i) {
            if (i > 0) {
                blocks.push_back(gap(4));
            }
            blocks.push_back(pdfTextBlock(footer[i], style(9), TextAlign::center));
        }
    }
    return blocks;
}

}  // namespace

// Chooses the direction from the content, not from the document's language, so an Arabic name in
// an English PDF and a phone number in an Arabic one are both ordered correctly. The builders in
// these layouts send their text through here for that reason.
ElementPtr pdfTextBlock(const QString& content, TextStyle textStyle, TextAlign align) {
    TextOptions options{textStyle, align};
    if (serviceUsesRtlDirection(content)) {
        options.direction = Direction::rightToLeft;
    } else {
        // Placed by the page's direction, ordered left to right: laid out right to left, a phone
        // number "+265 999 000 111" in an Arabic page printed as "111 000 999 265+".
        options.paragraphDirection = Direction::leftToRight;
    }
    return text(content, options);
}

// The column list and the cells pushed below both branch on the document type and must change
// together: a transfer pushes four cells, a delivery note three, and other types four. A cell
// without a matching column would vanish in ledgerRow().
ElementPtr buildDocumentItemsTable(const CommercialDocumentRecord& record, const std::vector<Json>& items,
                                   const PdfLanguage& language) {
    const std::vector<LedgerColumn> columns = documentItemColumns(record, language);
    std::vector<ElementPtr> headerCells;
    for (const LedgerColumn& column : columns) {
        headerCells.push_back(ledgerCell(column.header, column.end, true, Qt::white));
    }
    TableParts parts;
    parts.header = ledgerRow(columns, std::move(headerCells), true);
    BoxStyle frame;
    frame.borderWidth = 1;
    frame.borderColor = kTableLine;
    frame.radius = 10;
    parts.frame = frame;
    const std::string& type = record.documentType;
    for (const Json& item : resolveDocumentItems(record, items)) {
        std::vector<ElementPtr> cells{itemLeadCell(item)};
        const QString sku = orEmpty(text(item, "sku")).trimmed();
        if (type == "stock_transfer_note") {
            const QString unit = orEmpty(text(item, "unit_code")).trimmed();
            cells.push_back(ledgerCell(sku.isEmpty() ? QStringLiteral("-") : sku, false, false));
            cells.push_back(ledgerCell(formatPdfQuantity(itemQuantity(item)), true, false));
            cells.push_back(ledgerCell(unit.isEmpty() ? QStringLiteral("-") : unit, true, false));
        } else if (type == "delivery_note") {
            // Variant and SKU share one cell. "Red" and "A-1" print as "Red | A-1", one alone
            // prints without the bar, and neither gives "-".
            cells.push_back(ledgerCell(serviceJoinNonEmpty({itemVariant(item), sku}, QStringLiteral(" | "))
                                           .value_or(QStringLiteral("-")),
                                       false, false));
            // A delivery note shows the delivered quantity, not the ordinary one the other types
            // print, and sets it in bold as the row's key figure. Elsewhere that weight goes to
            // the line total.
            cells.push_back(ledgerCell(formatPdfQuantity(itemDeliveredQuantity(item)), true, true));
        } else {
            cells.push_back(ledgerCell(formatPdfQuantity(itemQuantity(item)), true, false));
            cells.push_back(ledgerCell(
                formatPdfCurrency(record, json_api::real(item.value("unit_price", Json()))), true, false));
            cells.push_back(ledgerCell(
                formatPdfCurrency(record, json_api::real(item.value("line_total", Json()))), true, true));
        }
        ElementPtr line = ledgerRow(columns, std::move(cells), false);
        // An item and its note move between pages together.
        if (const QString note = itemNote(item); !note.isEmpty()) {
            line = column({line, ledgerNoteRow(note)});
        }
        parts.rows.push_back(std::move(line));
    }
    return table(std::move(parts));
}

// The single point where the route is chosen. It returns blocks without writing anything, so the
// layout can be built apart from a PDF.
std::vector<ElementPtr> buildDocumentPdfLayout(const DocumentPdfInputs& inputs) {
    return inputs.record.isReceipt() ? receiptLayout(inputs) : commercialLayout(inputs);
}

// Sets the page up and writes the blocks. The direction given here is the page's, which places
// columns and start-aligned text; reading order within a block is still decided by pdfTextBlock().
QByteArray writeDocumentPdf(const DocumentPdfInputs& inputs, const FontFamilies& fonts, LayoutDump* dump) {
    DocumentOptions options;
    options.page = {QPageSize(QPageSize::A4), 24};
    options.fonts = fonts;
    options.direction = inputs.language.isArabic() ? Direction::rightToLeft : Direction::leftToRight;
    BoxStyle panel;
    panel.padding = 18;
    panel.fill = kPanelFill;
    panel.radius = 18;
    options.pagePanel = panel;
    // Sections carry their gap in front of them, so one that begins a new page would otherwise
    // start with that empty space.
    options.dropGapsAtPageTop = true;
    options.dump = dump;
    return writeFlowDocument(options, buildDocumentPdfLayout(inputs));
}

}  // namespace nelvo
