/*
 * Lays out a sale as a PDF, either as a narrow thermal receipt or as an A4 page. The entry point
 * first gathers the language, reference, title and store name in one shared struct, which the
 * header, item and totals helpers read. It then builds a list of blocks from top to bottom and
 * passes it to the document writer. The two formats share the order of the sections but differ in
 * the header, the items table and the closing part. Amounts stay in minor units until they are
 * formatted as text.
 */
#include "services/sale_pdf_layout.h"

#include "core/money/rounding.h"
#include "features/printing/services/receipt_formatting.h"
#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_symbols.h"
#include "services/print_text_helpers.h"
#include "services/sale_branding_profile.h"
#include "services/sale_pdf_texts.h"

#include <QPageSize>

#include <cmath>

namespace nelvo {

namespace {

using namespace pdf;

const QColor kBrand(0x25, 0x1B, 0x82);
const QColor kTitleBoxText(0xDC, 0xE7, 0xFF);
const QColor kRuleColor(0xE2, 0xE8, 0xF0);
const QColor kCardFill(0xF8, 0xFA, 0xFC);
const QColor kGrey(0x61, 0x61, 0x61);
const QColor kDots(0x9E, 0x9E, 0x9E);

// Every printed text: right to left on its own when it starts with Arabic.
ElementPtr serviceText(const QString& content, TextStyle style = {}, TextAlign align = TextAlign::start) {
    TextOptions options{style, align};
    if (serviceUsesRtlDirection(content)) {
        options.direction = Direction::rightToLeft;
    }
    return text(content, options);
}

// Always 32 dots with spaces between them, 63 characters in all, whatever the paper width. The
// text size is kept small for that reason as much as for looks: a larger one needs more width than
// a narrow roll may have.
ElementPtr dottedSeparator() {
    QStringList dots;
    for (int i = 0; i < 32; ++i) {
        dots << QStringLiteral(".");
    }
    return text(dots.join(QLatin1Char(' ')), {{7, false, false, kDots}, TextAlign::center});
}

// Label and value have equal shares of the width, with the value set against the right edge. The
// gaps above and below belong to the row, so facts can be stacked without spacing of their own.
ElementPtr factRow(const QString& label, const QString& value) {
    return column(
        {gap(4),
         row({{serviceText(label, {12, true}), 1}, {serviceText(value, {}, TextAlign::right), 1}}, {8}),
         gap(4)});
}

ElementPtr infoCard(const QStringList& lines, const QString& title) {
    std::vector<ElementPtr> children{serviceText(title, {10, true, false, kBrand}), gap(8)};
    for (const QString& line : lines) {
        children.push_back(serviceText(line, {9}));
        children.push_back(gap(4));
    }
    return box(column(std::move(children)), {12, kCardFill, 1, kRuleColor, 10});
}

// Turns an absent value into an empty string, so callers need only an isEmpty test to cover both
// cases.
QString q(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

QString profileText(const Json& profile, const char* key) {
    return serviceMapText(profile, key).value_or(QString());
}

// Rounds each line on its own to whole minor units, since quantities can be fractional. A unit
// price of 333 and a quantity of 0.5 give 166.5, which becomes 167; with a price of -333 it
// becomes -167.
std::int64_t lineTotalMinor(const CartLine& line) {
    return static_cast<std::int64_t>(roundHalfAwayFromZero(double(line.unitPriceMinor) * line.quantity));
}

// Used on thermal receipts, where variant and options share one line: a variant "Large" with two
// options gives "Large | Extra cheese, No onion". Without a variant the bar is left out, and with
// neither the result is empty and the caller prints no line.
QString lineDetails(const CartLine& line) {
    QStringList parts;
    if (!q(line.variantName).isEmpty()) {
        parts << q(line.variantName);
    }
    QStringList options;
    for (const auto& modifier : line.modifiers) {
        options << QString::fromStdString(modifier.optionName);
    }
    if (!options.isEmpty()) {
        parts << options.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" | "));
}

// Holds references to the inputs and the sale, so it must not outlive the layout call that creates
// it. It is filled by position there, so the order of these fields has to match that list.
struct Prepared {
    const SalePdfInputs& in;
    const PosSaleRecord& sale;
    QString language;
    bool a4;
    QString reference;
    QString title;
    QString storeName;
    QString money(std::int64_t minor) const { return formatServiceMoney(in.currencyCode, minor); }
    QString label(SalePdfLabel which) const { return salePdfLabel(which, language); }
};

ElementPtr receiptHeader(const Prepared& p) {
    const Json& profile = p.in.branding;
    std::vector<ElementPtr> children;
    if (p.in.logo) {
        children.push_back(image(*p.in.logo, 20, HorizontalPlace::center));
        children.push_back(gap(6));
    }
    children.push_back(serviceText(p.storeName, {14, true, false, kBrand}, TextAlign::center));
    // Phone and email share one line. When neither has text the optional is empty, the entry below
    // becomes an empty string and the loop skips it.
    const auto contact = serviceJoinNonEmpty(
        {serviceMapText(profile, "phone"), serviceMapText(profile, "email")}, QStringLiteral("   "));
    const std::vector<std::pair<QString, TextStyle>> lines{
        {profileText(profile, "branch_name"), {9, false, false, kGrey}},
        {profileText(profile, "header_tagline"), {8, false, true, kGrey}},
        {profileText(profile, "address"), {8, false, false, kGrey}},
        {contact.value_or(QString()), {8, false, false, kGrey}},
        {profileText(profile, "website"), {8, false, false, kGrey}},
        {profileText(profile, "tax_identity_line"), {8, false, false, kGrey}},
    };
    // The gap is added together with the text, so a missing line leaves no hole in the header.
    for (const auto& [content, style] : lines) {
        if (!content.isEmpty()) {
            children.push_back(gap(2));
            children.push_back(serviceText(content, style, TextAlign::center));
        }
    }
    children.push_back(gap(8));
    children.push_back(serviceText(p.title.toUpper(), {11, true, false, kBrand, 1.5}, TextAlign::center));
    children.push_back(gap(8));
    children.push_back(dottedSeparator());
    return column(std::move(children));
}

// The store's details take three shares of the width and the coloured title box two. The box
// already carries the reference and the print date, which is why the fact rows for them are added
// only on thermal receipts.
ElementPtr a4Header(const Prepared& p) {
    const Json& profile = p.in.branding;
    std::vector<ElementPtr> start;
    if (p.in.logo) {
        start.push_back(image(*p.in.logo, 24, HorizontalPlace::start));
        start.push_back(gap(8));
    }
    start.push_back(serviceText(p.storeName, {16, true, false, kBrand}));
    const auto contact = serviceJoinNonEmpty(
        {serviceMapText(profile, "phone"), serviceMapText(profile, "email")}, QStringLiteral("   "));
    const std::vector<std::pair<QString, TextStyle>> lines{
        {profileText(profile, "branch_name"), {10, false, false, kGrey}},
        {profileText(profile, "header_tagline"), {9, false, true, kGrey}},
        {profileText(profile, "address"), {9, false, false, kGrey}},
        {contact.value_or(QString()), {9, false, false, kGrey}},
        {profileText(profile, "website"), {9, false, false, kGrey}},
        {profileText(profile, "tax_identity_line"), {9, false, false, kGrey}},
    };
    for (const auto& [content, style] : lines) {
        if (!content.isEmpty()) {
            start.push_back(gap(3));
            start.push_back(serviceText(content, style));
        }
    }
    const ElementPtr titleBox =
        box(column({serviceText(p.title.toUpper(), {13, true, false, kTitleBoxText, 1.2}), gap(6),
                    serviceText(p.reference, {10, false, false, kTitleBoxText}), gap(4),
                    serviceText(receiptDate(p.in.printTime), {9, false, false, kTitleBoxText})}),
            {12, kBrand, 0, Qt::transparent, 10});
    return column(
        {row({{column(std::move(start)), 3}, {titleBox, 2}}, {24}), gap(14), rule(1.5, kRuleColor, 1.5)});
}

// Each cart line becomes one block of its own: name, optional details, then quantity times unit
// price with the line total beside it. A separator opens the list and another closes every line,
// so an empty cart leaves just the first.
void addThermalItems(const Prepared& p, std::vector<ElementPtr>& blocks) {
    blocks.push_back(column({dottedSeparator(), gap(6)}));
    for (const CartLine& line : p.sale.cartSnapshot.lines) {
        std::vector<ElementPtr> children{serviceText(QString::fromStdString(line.productName), {10, true})};
        const QString details = lineDetails(line);
        if (!details.isEmpty()) {
            children.push_back(gap(2));
            children.push_back(serviceText(details, {8, false, false, kGrey}));
        }
        children.push_back(gap(3));
        children.push_back(row(
            {{serviceText(
                  receiptQuantity(line.quantity) + QStringLiteral(" x ") + p.money(line.unitPriceMinor), {9}),
              1},
             {serviceText(p.money(lineTotalMinor(line)), {9, true}, TextAlign::right), 0}},
            {6}));
        children.push_back(gap(5));
        children.push_back(dottedSeparator());
        children.push_back(gap(5));
        blocks.push_back(column(std::move(children)));
    }
}

ElementPtr tableCell(ElementPtr content) {
    return box(std::move(content), {6});
}

// Takes at most four cells, because each one reads its width from the table of shares by index.
// The shares add up to 9.7, so the item column gets about 46 percent of the width. Heading and
// item rows both go through here, which keeps their columns lined up.
ElementPtr tableRow(std::vector<ElementPtr> cells, std::optional<QColor> fill) {
    static const double shares[] = {4.5, 1.2, 1.8, 2.2};
    std::vector<RowChild> children;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        children.push_back({tableCell(cells[i]), shares[i]});
    }
    ElementPtr line = row(std::move(children));
    // The fill is drawn by a box without padding, so a filled row keeps the same column widths as
    // a plain one.
    if (fill) {
        line = box(line, {0, fill});
    }
    return column({line, rule(1, kRuleColor, 1)});
}

void addA4Items(const Prepared& p, std::vector<ElementPtr>& blocks) {
    const TextStyle bold{12, true};
    // The alignments are named left and right instead of start, so they do not depend on the
    // direction of the text in a cell.
    blocks.push_back(tableRow({serviceText(p.label(SalePdfLabel::item), bold, TextAlign::left),
                               serviceText(p.label(SalePdfLabel::qty), bold, TextAlign::right),
                               serviceText(p.label(SalePdfLabel::price), bold, TextAlign::right),
                               serviceText(p.label(SalePdfLabel::total), bold, TextAlign::right)},
                              kRuleColor));
    for (const CartLine& line : p.sale.cartSnapshot.lines) {
        // Unlike on the receipt, the variant and the options each get a line of their own within
        // the item cell, and an empty one is left out.
        std::vector<ElementPtr> item{
            serviceText(QString::fromStdString(line.productName), {}, TextAlign::left)};
        if (!q(line.variantName).isEmpty()) {
            item.push_back(serviceText(q(line.variantName), {}, TextAlign::left));
        }
        QStringList options;
        for (const auto& modifier : line.modifiers) {
            options << QString::fromStdString(modifier.optionName);
        }
        if (!options.isEmpty()) {
            item.push_back(serviceText(options.join(QStringLiteral(", ")), {}, TextAlign::left));
        }
        blocks.push_back(tableRow(
            {column(std::move(item)), serviceText(receiptQuantity(line.quantity), {}, TextAlign::right),
             serviceText(p.money(line.unitPriceMinor), {}, TextAlign::right),
             serviceText(p.money(lineTotalMinor(line)), {}, TextAlign::right)},
            std::nullopt));
    }
}

// Which totals appear, and in what order, is decided by saleTotalsRows; this only formats them. A4
// puts them in a card, while the receipt closes them with a dotted line.
ElementPtr totalsBlock(const Prepared& p) {
    std::vector<ElementPtr> rows;
    for (const SaleTotalsRow& total : saleTotalsRows(p.sale)) {
        rows.push_back(row({{serviceText(p.label(total.label)), 1},
                            {serviceText(p.money(total.amountMinor), {12, true}, TextAlign::right), 0}},
                           {8}));
        rows.push_back(gap(6));
    }
    if (p.a4) {
        return box(column(std::move(rows)), {12, kCardFill, 1, kRuleColor, 12});
    }
    rows.push_back(dottedSeparator());
    return column(std::move(rows));
}

}  // namespace

// The invoice number comes first, then the local invoice number, then the local sale number. The
// choice goes by whether a value is set, not by whether it has text.
QString saleReference(const PosSaleRecord& sale) {
    if (sale.invoiceNumber) {
        return QString::fromStdString(*sale.invoiceNumber);
    }
    if (sale.localInvoiceNumber) {
        return QString::fromStdString(*sale.localInvoiceNumber);
    }
    return QString::fromStdString(sale.localSaleNumber);
}

QByteArray layOutSalePdf(const SalePdfInputs& in, const PosSaleRecord& sale) {
    const QString language = normalizeServiceLanguageCode(in.languageCode);
    // Everything that is not thermal is laid out as A4, so a further format would take the A4 path
    // until it gets its own.
    const bool a4 = in.format != SalePrintFormat::thermal;
    const Prepared p{in,
                     sale,
                     language,
                     a4,
                     saleReference(sale),
                     docTypeTitle(in.docType, language, in.format),
                     profileText(in.branding, "store_name")};
    const PosCart& cart = sale.cartSnapshot;

    std::vector<ElementPtr> blocks;
    blocks.push_back(a4 ? a4Header(p) : receiptHeader(p));
    blocks.push_back(gap(12));
    // The name stored on the sale wins over the one in the cart's customer. With neither, the
    // walk-in label is printed, so the row is there for every sale.
    const QString customer = sale.customerName ? QString::fromStdString(*sale.customerName)
                             : cart.customer   ? QString::fromStdString(cart.customer->name)
                                               : p.label(SalePdfLabel::walkIn);
    if (!a4) {
        blocks.push_back(factRow(p.label(SalePdfLabel::reference), p.reference));
        blocks.push_back(factRow(p.label(SalePdfLabel::date), receiptDate(in.printTime)));
    }
    blocks.push_back(factRow(p.label(SalePdfLabel::customer), customer));
    if (a4) {
        const ServiceContact billing = serviceCustomerContact(cart.customer, "billing");
        const ServiceContact shipping = serviceCustomerContact(cart.customer, "shipping");
        std::vector<RowChild> cards;
        if (!billing.isEmpty()) {
            cards.push_back({infoCard(servicePartyLines(billing), p.label(SalePdfLabel::billingTo)), 1});
        }
        // The shipping card is left out when it would repeat the billing one. If only one of the
        // two contacts has content, its card stands alone in the row; with none, the row and its
        // gap are both skipped.
        if (!shipping.isEmpty() && !servicePartyEquals(billing, shipping)) {
            cards.push_back({infoCard(servicePartyLines(shipping), p.label(SalePdfLabel::shippingTo)), 1});
        }
        if (!cards.empty()) {
            blocks.push_back(gap(12));
            blocks.push_back(row(std::move(cards), {12}));
        }
    }
    blocks.push_back(gap(16));
    if (a4) {
        addA4Items(p, blocks);
    } else {
        addThermalItems(p, blocks);
    }
    blocks.push_back(gap(16));
    blocks.push_back(totalsBlock(p));
    if (!sale.payments.empty()) {
        blocks.push_back(gap(16));
        blocks.push_back(serviceText(p.label(SalePdfLabel::payments), {12, true}));
        blocks.push_back(gap(8));
        for (const CartPayment& payment : sale.payments) {
            blocks.push_back(factRow(salePaymentLabel(QString::fromStdString(payment.method), language),
                                     p.money(payment.amountMinor)));
        }
    }
    if (!q(cart.note).isEmpty()) {
        blocks.push_back(gap(16));
        blocks.push_back(serviceText(p.label(SalePdfLabel::note), {12, true}));
        blocks.push_back(gap(4));
        blocks.push_back(serviceText(q(cart.note)));
    }
    blocks.push_back(gap(18));
    if (a4) {
        blocks.push_back(rule(1, kRuleColor, 16));
        blocks.push_back(gap(8));
    } else {
        blocks.push_back(dottedSeparator());
        blocks.push_back(gap(8));
        // An empty reference would leave the barcode nothing to encode, so the symbol and its
        // caption are dropped together.
        if (!p.reference.isEmpty()) {
            blocks.push_back(
                column({symbol(code128Modules(p.reference), 140, 32), gap(4),
                        serviceText(p.reference, {8, false, false, kGrey}, TextAlign::center), gap(8)}));
        }
    }
    // The QR value alone decides whether the fiscal block appears, on both formats. A provider
    // invoice number without a QR value is not printed.
    const QString qrValue = in.fiscalQrValue.value_or(QString());
    if (!qrValue.isEmpty()) {
        std::vector<ElementPtr> fiscal{gap(8), symbol(qrModules(qrValue), 90, 90), gap(4),
                                       serviceText(QStringLiteral("MRA Fiscal Receipt — scan to verify"),
                                                   {8, false, false, kGrey}, TextAlign::center)};
        const QString number = in.fiscalProviderInvoiceNumber.value_or(QString());
        if (!number.isEmpty()) {
            fiscal.push_back(gap(2));
            fiscal.push_back(serviceText(number, {8, false, false, kGrey}, TextAlign::center));
        }
        fiscal.push_back(gap(8));
        blocks.push_back(column(std::move(fiscal)));
    }
    // Label and store name are joined with nothing between them, so any space has to come from the
    // label's own text.
    blocks.push_back(serviceText(p.label(SalePdfLabel::thanks) + p.storeName,
                                 {10, true, false, a4 ? kBrand : kGrey}, TextAlign::center));
    for (const QString& line : saleFooterLines(in.branding, language)) {
        blocks.push_back(gap(4));
        blocks.push_back(serviceText(line, {9, false, false, kGrey}, TextAlign::center));
    }

    // A receipt page is as wide as the configured paper and 240 mm high. ExactMatch keeps Qt from
    // replacing that size with a similar standard one.
    const QPageSize page = a4 ? QPageSize(QPageSize::A4)
                              : QPageSize(QSizeF(paperMetrics(in.paperWidth).millimeters, 240),
                                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // The margin of 18 is in points, 6.35 mm on each side, so paper 80 mm wide would leave 67.3 mm
    // for content. The page direction follows the document's language, while single texts can
    // still override it. Title and reference together form the document's title, for example
    // "Sales Receipt 1042".
    return writeFlowDocument(
        {{page, 18},
         in.fonts,
         language == QLatin1String("ar") ? Direction::rightToLeft : Direction::leftToRight,
         p.title + QStringLiteral(" ") + p.reference},
        blocks);
}

}  // namespace nelvo
