/*
 * Draws sample documents to PDF and checks what lands on the page. The layout tests build a
 * CommercialDocumentRecord with sampleRecord, pass it to draw and query the LayoutDump that is
 * filled while the PDF is written: texts, boxes and symbols with their page, rectangle, font size
 * and direction. The totals cases instead stage a record from an editor payload and read the
 * finished bytes back as text, so projection, layout and text output are tested in one run. The
 * last tests cover the builder around the layout, the logo cache, and a rendering to PNG that
 * needs pdftoppm on the machine.
 */
#include "features/documents/presentation/components/document_pdf_layout.h"
#include "features/documents/domain/services/document_local_projection_service.h"
#include "features/documents/presentation/components/document_pdf_builder.h"
#include "services/network_logo_loader.h"
#include "services/print_assets.h"
#include "settings/data/doc_type_settings_store.h"

#include "fixed_clock.h"
#include "pdf_text.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace nelvo {
namespace {

using pdf::LaidOutItem;
using pdf::LayoutDump;

// An A4 page in PDF points of 1/72 inch: 210 mm / 25.4 * 72 = 595.2756, and 297 mm gives 841.8898.
// The dump's rectangles are compared with these directly, so both must stay in points.
constexpr double kPageWidth = 595.2756;
constexpr double kPageHeight = 841.8898;
// Inside the page margins (24) and the panel's padding (18).
constexpr double kContentRight = kPageWidth - 42;
// 24 + 18 = 42 on each side, so content ends at about 553.28 across and 799.89 down. Vertical
// positions grow downwards, so a row fits when its bottom is not above this number.
constexpr double kContentBottom = kPageHeight - 42;

// Each line is 2 kg at 10, so 20 a line and 20 * lines for the document. With the default three
// lines the total is 60, which keeps "USD 20.00" a text that can come from a line total but not
// from the summary. Ids count from l0, while descriptions and SKUs count from 1.
CommercialDocumentRecord sampleRecord(const std::string& type, int lines = 3) {
    CommercialDocumentRecord r;
    r.id = "d1";
    r.documentType = type;
    r.documentNumber = "INV-2025-001";
    r.status = "issued";
    r.currencyCode = "USD";
    r.documentDate = DateTime::fromFields(2025, 3, 3, 9, 30, 0, 0, 0, true);
    for (int i = 0; i < lines; ++i) {
        DocumentLineRecord line;
        line.id = "l" + std::to_string(i);
        line.description = "Sugar " + std::to_string(i + 1);
        line.sku = "SKU-" + std::to_string(i + 1);
        line.unitCode = "kg";
        line.quantity = 2;
        line.deliveredQuantity = 2;
        line.unitPrice = 10;
        line.lineTotal = 20;
        r.lines.push_back(line);
    }
    r.subtotal = 20.0 * lines;
    r.total = r.subtotal;
    r.printPayload = Json{{"counterparty", {{"name", "Ann Banda"}}}};
    return r;
}

struct Drawn {
    LayoutDump dump;
    QByteArray pdf;
};

// The dump and the bytes come from the same call, so what the dump reports belongs to the PDF
// returned with it. The fonts are chosen by the inputs' language, which has to be settled before
// this is called.
Drawn draw(const DocumentPdfInputs& in) {
    Drawn drawn;
    const pdf::FontFamilies fonts = loadPrintFonts(PrintAssets::bundled(), in.language.isArabic());
    drawn.pdf = writeDocumentPdf(in, fonts, &drawn.dump);
    return drawn;
}

// Fixes the time zone so that printed times don't depend on the machine, then resolves the
// branding from the record's own print payload with default store settings. Both must be set on
// the inputs before drawing, since the layout reads them from there.
Drawn draw(const CommercialDocumentRecord& record, const QString& language = "en") {
    DocumentPdfInputs in = documentPdfInputs(record, language);
    in.timeZone = "Africa/Blantyre";
    in.profile =
        resolveDocumentBrandingProfile(printSection(record, "branding"), in.company, {}, record, in.notes);
    return draw(in);
}

// The items table's header cells, from the start edge of the page.
QStringList headerCells(const LayoutDump& dump, bool rightToLeft = false) {
    // Header cells carry no marker in the dump, so they are recognised by their style: bold, size
    // 9, white, on the first page. A change to that style in the layout empties this list and
    // fails the column tests.
    std::vector<LaidOutItem> cells;
    for (const LaidOutItem& item : dump.texts()) {
        if (item.page == 0 && item.bold && item.fontSize == 9 && item.color == QColor(Qt::white)) {
            cells.push_back(item);
        }
    }
    // Reading order starts at the left edge, or at the right edge for a mirrored table, where the
    // cell with the largest right coordinate is the first column.
    std::sort(cells.begin(), cells.end(), [rightToLeft](const LaidOutItem& a, const LaidOutItem& b) {
        return rightToLeft ? a.rect.right() > b.rect.right() : a.rect.left() < b.rect.left();
    });
    QStringList texts;
    for (const LaidOutItem& cell : cells) {
        texts << cell.text;
    }
    return texts;
}

// The column set decides what else is expected: a type with a Total column shows the line total of
// USD 20.00, and one without shows no such amount. Delivery and transfer notes get signature
// fields and no summary; the four other types get the summary and no signatures.
TEST(DocumentPdfLayoutTest, ColumnsPerDocumentType) {
    const struct {
        const char* type;
        QStringList columns;
    } cases[] = {
        {"invoice", {"Item", "Qty", "Price", "Total"}},
        {"quotation", {"Item", "Qty", "Unit Price", "Total"}},
        {"proforma_invoice", {"Item", "Qty", "Unit Price", "Total"}},
        {"receipt", {"Item", "Qty", "Unit Price", "Total"}},
        {"delivery_note", {"Item", "Variant / SKU", "Qty Delivered"}},
        {"stock_transfer_note", {"Item", "SKU", "Qty", "Unit"}},
    };
    for (const auto& c : cases) {
        const Drawn drawn = draw(sampleRecord(c.type));
        EXPECT_EQ(headerCells(drawn.dump), c.columns) << c.type;
        const bool priced = c.columns.contains("Total");
        EXPECT_EQ(drawn.dump.hasText("USD 20.00"), priced) << c.type;
        const bool signatures =
            std::string(c.type) == "delivery_note" || std::string(c.type) == "stock_transfer_note";
        EXPECT_EQ(drawn.dump.hasText("Received By"), signatures) << c.type;
        EXPECT_EQ(drawn.dump.hasText("SUMMARY"), !signatures) << c.type;
    }
    const Drawn transfer = draw(sampleRecord("stock_transfer_note"));
    EXPECT_TRUE(transfer.dump.hasText("TRANSFER FROM"));
    EXPECT_TRUE(transfer.dump.hasText("Prepared By"));
    // The sample has no warehouse, so the label must not be printed with nothing behind it. The
    // cards show a dash in its place.
    EXPECT_FALSE(transfer.dump.hasText("Warehouse ID: ")) << transfer.dump.allText().toStdString();
    EXPECT_EQ(transfer.dump.textsEqualTo("-").size(), 2u);  // both cards without a location
    const Drawn delivery = draw(sampleRecord("delivery_note"));
    EXPECT_TRUE(delivery.dump.hasText("SKU-1"));  // the variant and SKU cell without a variant
}

// The same word is drawn twice on a quotation, so the two are told apart by order and opacity. The
// watermark must be the first text of the page, because later drawing covers earlier drawing and
// the mark has to lie under the content. Size 34 then serves as its fingerprint: an issued invoice
// must have no text of that size.
TEST(DocumentPdfLayoutTest, TheWatermarkIsFaintAndFirst) {
    CommercialDocumentRecord quotation = sampleRecord("quotation");
    const Drawn drawn = draw(quotation);
    const auto marks = drawn.dump.textsEqualTo("QUOTATION");
    ASSERT_EQ(marks.size(), 2u);  // the watermark and the title
    EXPECT_NEAR(marks.front().opacity, 0.14, 1e-6);
    EXPECT_EQ(marks.front().fontSize, 34);
    EXPECT_NEAR(marks.back().opacity, 1, 1e-6);
    EXPECT_EQ(drawn.dump.texts().front().text, "QUOTATION");
    const Drawn draft = draw(sampleRecord("invoice"));
    for (const LaidOutItem& item : draft.dump.texts()) {
        EXPECT_NE(item.fontSize, 34) << item.text.toStdString();
    }
}

// A document as the editor's payload makes it on the device, numbered and addressed as printed.
CommercialDocumentRecord stagedDocument(const Json& payload) {
    static test::FixedClock clock;
    // The counter restarts on each call, so the lines are line-1, line-2 and so on for each
    // document. The id function holds it by reference, which works because the service is a local
    // declared after it and is gone before it.
    int ids = 0;
    const DocumentLocalProjectionService staging(clock, [&ids] { return "line-" + std::to_string(++ids); });
    CommercialDocumentRecord record =
        staging.stageCreate("MWK", "3f2a9c1e-aaaa-4bbb-8ccc-dddddddddddd", payload);
    // The number and the printed customer are put on after staging, as they are not part of the
    // editor's payload. The currency passed to stageCreate is what a payload without currency_code
    // ends up with; a payload that names ZAR keeps ZAR.
    record.documentNumber = "INV-0010";
    record.printPayload = Json{{"counterparty", {{"name", "Ann Banda"}, {"phone", "+258841112233"}}}};
    return record;
}

// The rate is a percentage, 16.5 for 16.5%. An inclusive line is marked in its metadata, and the
// key is left out altogether for an exclusive one.
Json taxedLine(double quantity, double price, double rate, bool inclusive = false) {
    Json line{{"description", "Item"}, {"quantity", quantity}, {"unit_price", price}, {"tax_rate", rate}};
    if (inclusive) {
        line["metadata"] = Json{{"tax_inclusive", true}};
    }
    return line;
}

TEST(DocumentPdfTextTest, TotalsTaxesAndDatesReadBackFromThePdfsText) {
    // 2 * 50 = 100, less 10% leaves 90, and the tax is taken from that: 90 * 0.165 = 14.85. The
    // total is 90 + 14.85 = 104.85. Taxing before the discount would show 16.50.
    Json discounted = taxedLine(2, 50, 16.5);
    discounted["discount_type"] = "percentage";
    discounted["discount_value"] = 10;
    struct Case {
        const char* name;
        Json payload;
        const char* language;
        // Label and amount pairs of the summary, each on one line of the page.
        std::vector<std::pair<QString, QString>> rows;
        std::vector<QString> texts;  // anywhere on the page
    };
    // The expected sums: 3 * 3000 = 9000 plus 16.5% is 10485. A price of 95 with 15% inside holds
    // 95 * 15 / 115 = 12.39 of tax and the total stays 95. With two rates the lines are grouped,
    // 200 at 16.5% giving 33 and 200 at 5% giving 10, so 400 + 43 = 443. From 29 December to 5
    // January is 7 days, though only the first date carries an hour. 01:38 UTC prints as 03:38 in
    // Blantyre.
    const std::vector<Case> cases{
        {"VAT added on top",
         {{"document_type", "invoice"},
          {"document_date", "2026-12-29T01:38:00Z"},
          {"due_date", "2027-01-12"},
          {"lines", Json::array({taxedLine(3, 3000, 16.5)})}},
         "en",
         {{"Subtotal", "MWK 9000.00"}, {"VAT 16.5%", "MWK 1485.00"}, {"Grand Total", "MWK 10485.00"}},
         {"INV-0010", "29 Dec 2026, 03:38 CAT", "+258841112233", "Due Date", "12 Jan 2027"}},
        {"VAT included in the price",
         {{"document_type", "invoice"},
          {"currency_code", "ZAR"},
          {"lines", Json::array({taxedLine(1, 95, 15, true)})}},
         "pt",
         {{"Subtotal", "ZAR 95.00"}, {"IVA 15% (incluído)", "ZAR 12.39"}, {"Total Geral", "ZAR 95.00"}},
         {}},
        {"a discount before the tax",
         {{"document_type", "invoice"}, {"lines", Json::array({discounted})}},
         "en",
         {{"Subtotal", "MWK 100.00"},
          {"Discount", "-MWK 10.00"},
          {"VAT 16.5%", "MWK 14.85"},
          {"Grand Total", "MWK 104.85"}},
         {}},
        {"two tax rates",
         {{"document_type", "invoice"},
          {"lines", Json::array({taxedLine(1, 100, 16.5), taxedLine(1, 200, 5), taxedLine(2, 50, 16.5)})}},
         "en",
         {{"VAT 16.5%", "MWK 33.00"}, {"VAT 5%", "MWK 10.00"}, {"Grand Total", "MWK 443.00"}},
         {}},
        {"a quotation with its validity",
         {{"document_type", "quotation"},
          {"document_date", "2026-12-29T10:00:00"},
          {"validity_date", "2027-01-05"},
          {"lines", Json::array({taxedLine(1, 100, 15, true)})}},
         "pt",
         {{"Validade", "7 dias"}, {"Total do orçamento", "MWK 100.00"}},
         {"Esta cotacao e valida por 7 dias."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text =
            test::pdfText(draw(stagedDocument(c.payload), QString::fromLatin1(c.language)).pdf);
        ASSERT_FALSE(text.isEmpty());
        for (const auto& [label, amount] : c.rows) {
            // Label and amount must stand on one line with nothing but spaces between them, so an
            // amount printed beside the wrong label fails. Both are escaped because "16.5%",
            // "(incluído)" and the decimal points hold characters that mean something in a
            // pattern.
            const QRegularExpression row(QRegularExpression::escape(label) + QStringLiteral(" +") +
                                         QRegularExpression::escape(amount));
            EXPECT_TRUE(row.match(text).hasMatch())
                << label.toStdString() << " " << amount.toStdString() << "\n"
                << text.toStdString();
        }
        for (const QString& shown : c.texts) {
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        }
        // Fourteen days is the footer's wording for a quotation without a validity date, so it
        // must not appear when one is given. "VAT 17%" is what 16.5 would become if the rate were
        // rounded to a whole number.
        EXPECT_FALSE(text.contains(QStringLiteral("14 dias")));
        EXPECT_FALSE(text.contains(QStringLiteral("VAT 17%")));
    }
}

// The language code is normalised first, so "PT_br" selects Portuguese. "Subtotal" is the same
// word there by choice of the texts, while "Grand Total" must be translated. A language without
// texts, such as "de", and an empty code both fall back to English.
TEST(DocumentPdfLayoutTest, APortugueseInvoiceKeepsSubtotalInEnglish) {
    const Drawn drawn = draw(sampleRecord("invoice"), "PT_br");
    EXPECT_TRUE(drawn.dump.hasText("DETALHES DA FATURA"));
    EXPECT_TRUE(drawn.dump.hasText("FATURADO PARA"));
    EXPECT_TRUE(drawn.dump.hasText("Subtotal"));
    EXPECT_FALSE(drawn.dump.hasText("Grand Total"));
    EXPECT_TRUE(draw(sampleRecord("invoice"), "de").dump.hasText("INVOICE DETAILS"));
    EXPECT_TRUE(draw(sampleRecord("invoice"), "").dump.hasText("INVOICE DETAILS"));
}

// Direction is decided for each text and not for the whole document: this one is English, yet the
// mixed name starts with an Arabic word and runs from the right, while the document number beside
// it runs from the left.
TEST(DocumentPdfLayoutTest, AnArabicNameRunsRightToLeftAndTheNumberDoesNot) {
    CommercialDocumentRecord r = sampleRecord("invoice");
    const QString name = QString::fromUtf8("محمد Smith");
    r.printPayload = Json{{"counterparty", {{"name", name.toStdString()}}}};
    const Drawn drawn = draw(r);
    const auto names = drawn.dump.textsEqualTo(name);
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(names.front().rightToLeft);
    const auto numbers = drawn.dump.textsEqualTo("INV-2025-001");
    ASSERT_FALSE(numbers.empty());
    EXPECT_FALSE(numbers.front().rightToLeft);
}

// Covers what turns around in Arabic and what must not. Columns are read from the right and the
// halves of the header change places, but the summary box stays at the right edge and digits keep
// their order.
TEST(DocumentPdfLayoutTest, AnArabicDocumentMirrorsItsRowsAndKeepsTheSummaryAtTheRightEdge) {
    const PdfLanguage ar("ar");
    const Drawn arabic = draw(sampleRecord("invoice"), "ar");
    const QStringList expected{ar.text("Item"), ar.text("Qty"), ar.text("Price"), ar.text("Total")};
    EXPECT_EQ(headerCells(arabic.dump, true), expected);
    for (const Drawn* drawn : {&arabic}) {
        bool found = false;
        for (const LaidOutItem& item : drawn->dump.items) {
            // The summary box is found by its width of 220 points, as boxes have no name in the
            // dump. The flag makes the test fail when no box of that width exists; without it the
            // loop would pass with nothing checked.
            if (item.kind == LaidOutItem::Kind::box && std::abs(item.rect.width() - 220) < 0.01) {
                EXPECT_NEAR(item.rect.right(), kContentRight, 0.5);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
    // A phone number keeps its order and starts at the right of its card.
    CommercialDocumentRecord withPhone = sampleRecord("invoice");
    withPhone.printPayload["counterparty"]["phone"] = "+265 888 222 333";
    const Drawn phoned = draw(withPhone, "ar");
    const auto phones = phoned.dump.textsEqualTo("+265 888 222 333");  // the party card, then billing
    ASSERT_EQ(phones.size(), 2u);
    EXPECT_FALSE(phones.front().rightToLeft);
    const auto customer = phoned.dump.textsEqualTo("Ann Banda");
    ASSERT_FALSE(customer.empty());
    // Both end at the same right edge although one runs from the left and the other from the
    // right: alignment follows the document, direction follows the text. The next check puts the
    // whole number in the right half of the page.
    EXPECT_NEAR(phones.front().rect.right(), customer.front().rect.right(), 1.5);
    EXPECT_GT(phones.front().rect.left(), kPageWidth / 2);
    // The header's halves swap sides: the title box stands at the left.
    const auto titles = arabic.dump.textsEqualTo(ar.catalogue().docTypeInvoice().toUpper());
    ASSERT_FALSE(titles.empty());
    EXPECT_LT(titles.front().rect.right(), kPageWidth / 2);
}

// The sample is dated 09:30 UTC, which is 11:30 in the zone that draw sets. The invoice prints
// that time with its abbreviation; the quotation prints the day alone.
TEST(DocumentPdfLayoutTest, AQuotationsDateHasNoTime) {
    const Drawn drawn = draw(sampleRecord("quotation"));
    EXPECT_TRUE(drawn.dump.hasText("03 Mar 2025")) << drawn.dump.allText().toStdString();
    const Drawn invoice = draw(sampleRecord("invoice"));
    EXPECT_TRUE(invoice.dump.hasText("03 Mar 2025, 11:30 CAT")) << invoice.dump.allText().toStdString();
}

TEST(DocumentPdfLayoutTest, AHundredAndFiftyLinesPaginateWithTheHeaderOnEveryPageAndNoRowCut) {
    const Drawn drawn = draw(sampleRecord("invoice", 150));
    ASSERT_GE(drawn.dump.pageCount, 3);
    // Maps each page to the top of its table header. The header repeats on each page the table
    // reaches, so the texts equal to "Item" give one entry per such page.
    std::map<int, double> headerTop;
    for (const LaidOutItem& item : drawn.dump.textsEqualTo("Item")) {
        headerTop[item.page] = item.rect.top();
    }
    std::set<int> pagesWithRows;
    for (int i = 1; i <= 150; ++i) {
        // The comparison is with the whole text, so "Sugar 1" doesn't also find "Sugar 10". One
        // match for each number means that no row is lost or repeated at a page break.
        const auto rows = drawn.dump.textsEqualTo("Sugar " + QString::number(i));
        ASSERT_EQ(rows.size(), 1u) << i;
        const LaidOutItem& row = rows.front();
        pagesWithRows.insert(row.page);
        EXPECT_LE(row.rect.bottom(), kContentBottom + 0.5) << i;
        // This has to come before the lookup below: indexing the map with an unknown page would
        // insert a top of 0, which lets the row check pass and adds a page to the count compared
        // at the end.
        ASSERT_TRUE(headerTop.count(row.page)) << "page " << row.page;
        EXPECT_GT(row.rect.top(), headerTop[row.page]) << i;
        const auto skus = drawn.dump.textsEqualTo("SKU-" + QString::number(i));
        ASSERT_EQ(skus.size(), 1u);
        // The description and the SKU under it are separate texts, so a row cut by a page break
        // shows up as two different pages.
        EXPECT_EQ(skus.front().page, row.page) << "row " << i << " split from its SKU line";
        EXPECT_LE(skus.front().rect.bottom(), kContentBottom + 0.5) << i;
    }
    // Each row's page is known to have a header, so equal counts also rule out the reverse, a
    // header repeated on a page that has no rows left for it.
    EXPECT_EQ(pagesWithRows.size(), headerTop.size());
    EXPECT_TRUE(drawn.dump.hasText("SUMMARY"));
}

TEST(DocumentPdfLayoutTest, WithoutItemsTheTableIsItsHeaderAlone) {
    const Drawn drawn = draw(sampleRecord("invoice", 0));
    EXPECT_EQ(headerCells(drawn.dump), (QStringList{"Item", "Qty", "Price", "Total"}));
    EXPECT_EQ(drawn.dump.pageCount, 1);
}

TEST(DocumentPdfLayoutTest, PrintDataItemsReplaceTheRecordsLines) {
    CommercialDocumentRecord r = sampleRecord("invoice");
    // Payload items take the place of the record's lines as a whole; the two are not merged. The
    // amounts are printed as sent and not worked out again: 2.5 at 4 would be 10, but the given
    // -40 is shown, with the minus before the currency. The price also comes as a string here.
    r.printPayload["items"] = Json::array({Json{{"product_name", "Tea"},
                                                {"variant_name", "Green"},
                                                {"quantity", 2.5},
                                                {"unit_price", "4"},
                                                {"line_total", -40},
                                                {"note", "Keep dry"}}});
    const Drawn drawn = draw(r);
    EXPECT_FALSE(drawn.dump.hasText("Sugar 1"));
    EXPECT_TRUE(drawn.dump.hasText("Tea\nGreen"));
    EXPECT_TRUE(drawn.dump.hasText("2.50"));
    EXPECT_TRUE(drawn.dump.hasText("-USD 40.00"));
    EXPECT_TRUE(drawn.dump.hasText("Note: Keep dry"));
}

// Two equal blocks print once under the billing title. When shipping is the sole block given, its
// card keeps its own title and no billing card is made up from it.
TEST(DocumentPdfLayoutTest, EqualBillingAndShippingPrintOneCard) {
    CommercialDocumentRecord r = sampleRecord("invoice");
    r.printPayload["counterparty"] =
        Json{{"billing_to", {{"name", "Ann"}}}, {"shipping_to", {{"name", "Ann"}}}};
    const Drawn same = draw(r);
    EXPECT_TRUE(same.dump.hasText("BILLING TO"));
    EXPECT_FALSE(same.dump.hasText("SHIPPING TO"));
    r.printPayload["counterparty"] = Json{{"shipping_to", {{"name", "Bob"}}}};
    const Drawn shipping = draw(r);
    EXPECT_TRUE(shipping.dump.hasText("SHIPPING TO"));
    EXPECT_FALSE(shipping.dump.hasText("BILLING TO"));
}

// The payment method is trimmed and put into words, and the customer comes from the thermal header
// because there is no counterparty in this payload. The check on size 34 confirms that receipts
// carry no watermark.
TEST(DocumentPdfLayoutTest, AReceiptShowsItsPaymentFactsBarcodeAndFiscalMark) {
    CommercialDocumentRecord r = sampleRecord("receipt");
    r.printPayload =
        Json{{"payments", Json::array({Json{{"method", " Mobile_Money "}}})},
             {"thermal", {{"header", {{"customer", "Walk-in"}}}}},
             {"fiscal", {{"qr_value", "https://fiscal/1"}, {"provider_invoice_number", "MRA-9"}}}};
    const Drawn drawn = draw(r);
    EXPECT_TRUE(drawn.dump.hasText("Mobile money"));
    EXPECT_TRUE(drawn.dump.hasText("Walk-in"));
    EXPECT_TRUE(drawn.dump.hasText("MRA-9"));
    EXPECT_TRUE(drawn.dump.hasText("Payment received with thanks."));
    const auto symbols =
        std::count_if(drawn.dump.items.begin(), drawn.dump.items.end(),
                      [](const LaidOutItem& item) { return item.kind == LaidOutItem::Kind::symbol; });
    // The barcode and the fiscal code. Below, the document number and the fiscal section are both
    // taken away, and then no symbol may be drawn; the missing values print as a dash.
    EXPECT_EQ(symbols, 2);
    for (const LaidOutItem& item : drawn.dump.texts()) {
        EXPECT_NE(item.fontSize, 34);
    }
    r.documentNumber.clear();
    r.printPayload = Json::object();
    const Drawn bare = draw(r);
    EXPECT_EQ(std::count_if(bare.dump.items.begin(), bare.dump.items.end(),
                            [](const LaidOutItem& item) { return item.kind == LaidOutItem::Kind::symbol; }),
              0);
    EXPECT_TRUE(bare.dump.hasText("-"));
}

// The store's settings are found through the record's storeId, which is why r.storeId must match
// the key "s1". A logo that can't be fetched must not stop the document: the loader is asked once,
// gives nothing, and a PDF still comes out.
TEST(DocumentPdfBuilderTest, BuildsWithTheStoresBrandingAndTheWordmarkWhenTheLogoFails) {
    auto preferences = std::make_shared<InMemoryPreferencesStore>();
    preferences->setString(
        kDocTypeSettingsKey,
        QStringLiteral(R"({"store_customizations":{"s1":{"store_display_name":"Lakeside Mart",
                               "logo_url":"https://logo.invalid/a.png"}}})"));
    int fetches = 0;
    DocumentPdfEnvironment environment;
    environment.preferences = preferences;
    // The loader is a coroutine, so the url is taken by value to live in its frame, and the lambda
    // itself must outlive the task. It does, since the environment holds it until runTask has
    // returned.
    environment.logoLoader = [&fetches](QString url) -> QCoro::Task<std::optional<QImage>> {
        ++fetches;
        EXPECT_EQ(url, "https://logo.invalid/a.png");
        co_return std::nullopt;
    };
    CommercialDocumentRecord r = sampleRecord("invoice");
    r.storeId = "s1";
    const QByteArray bytes = test::runTask(buildDocumentPdf(r, std::nullopt, "en", environment));
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(fetches, 1);

    DocumentPdfEnvironment broken;
    broken.preferences = preferences;
    // Unlike a missing logo, a missing font is fatal, and the exception has to come out through
    // the task to the caller. The lambda needs its return type written out because its body only
    // throws and would otherwise be deduced as void.
    broken.assets.loadFont = [](const QString& asset) -> QString {
        throw PrintAssetError(asset.toStdString());
    };
    EXPECT_THROW(test::runTask(buildDocumentPdf(r, std::nullopt, "en", broken)), PrintAssetError);
}

TEST(DocumentPdfBuilderTest, TheTimeZoneComesFromTheTenantThenTheUser) {
    EXPECT_EQ(documentPdfTimeZone(std::nullopt), "Africa/Blantyre");
    AppSession session;
    session.user.timezone = "Africa/Lusaka";
    EXPECT_EQ(documentPdfTimeZone(session), "Africa/Lusaka");
    // From here a tenant is present, and its zone wins even when it is empty: the result is "" and
    // not the user's Africa/Lusaka. The default zone is used when there is no session at all.
    session.tenant = TenantContextSnapshot{};
    session.tenant->timezone = "";
    EXPECT_EQ(documentPdfTimeZone(session), "");
}

// The number is kept as it is for display, but the file name can't hold a slash or a space, so
// both become hyphens: "QUO/2025 01" gives "QUO-2025-01". The PDF isn't built here; the request
// merely has to carry the function for it.
TEST(DocumentPdfBuilderTest, ThePreviewRequestCarriesTheNumberTypeAndStatus) {
    CommercialDocumentRecord r = sampleRecord("quotation");
    r.documentNumber = "QUO/2025 01";
    r.status = "sent";
    const DocumentPreviewRequest request = documentPdfPreviewRequest(r, std::nullopt, "en");
    EXPECT_EQ(request.documentNumber, "QUO/2025 01");
    EXPECT_EQ(request.kindLabel, "Quotation");
    EXPECT_EQ(request.statusLabel, QString("Sent"));
    EXPECT_EQ(request.fileName, "QUO-2025-01");
    ASSERT_TRUE(request.buildPdf);
}

TEST(CachedNetworkLogoLoaderTest, KeepsTheLastLogosAndAsksAgainAfterAFailure) {
    std::vector<QString> asked;
    bool fail = false;
    auto loader = cachedNetworkLogoLoader(
        [&](QString url) -> QCoro::Task<std::optional<QImage>> {
            // Recorded before the failure branch, so failed requests count too. The size of this
            // list is how the test tells a fetch from a picture that was kept.
            asked.push_back(url);
            if (fail) {
                co_return std::nullopt;
            }
            QImage picture(2, 2, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            co_return picture;
        },
        2);
    EXPECT_TRUE(test::runTask(loader("https://a/1.png")).has_value());
    EXPECT_TRUE(test::runTask(loader(" https://a/1.png ")).has_value());
    // Each hit hands out the kept picture whole, the third as the second.
    const std::optional<QImage> third = test::runTask(loader("https://a/1.png"));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->size(), QSize(2, 2));
    EXPECT_EQ(third->pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(asked.size(), 1u);
    // With room for two, fetching 2 and 3 pushes out 1, which was both added and last used before
    // them. Asking for 1 again is therefore the fourth fetch, after 1, 2 and 3.
    test::runTask(loader("https://a/2.png"));
    test::runTask(loader("https://a/3.png"));  // the first drops out
    test::runTask(loader("https://a/1.png"));
    EXPECT_EQ(asked.size(), 4u);
    // A failure is not kept: the same address is asked for twice, taking the count from 4 to 6. A
    // logo that was out of reach for a moment can thus still appear in a later document.
    fail = true;
    EXPECT_FALSE(test::runTask(loader("https://a/4.png")).has_value());
    EXPECT_FALSE(test::runTask(loader("https://a/4.png")).has_value());
    EXPECT_EQ(asked.size(), 6u);
}

// A fuller record for the pictures, in English or Arabic. It starts from a sample without lines,
// so the totals that sampleRecord worked out are 0 and have to be set again below. A type other
// than "invoice" gets the quotation's number and status.
CommercialDocumentRecord showcase(const std::string& type, bool arabic) {
    CommercialDocumentRecord r = sampleRecord(type, 0);
    r.documentNumber = type == "invoice" ? "INV-2025-001" : "QUO-2025-014";
    r.status = type == "invoice" ? "partially_paid" : "sent";
    r.validityDate = DateTime::fromFields(2025, 3, 20, 9, 30, 0, 0, 0, true);
    r.referenceNumber = "PO-7781";
    const char* names[][2] = {{"Sugar 1 kg", "سكر 1 كغ"},
                              {"Cooking oil 2 L", "زيت طبخ 2 لتر"},
                              {"Rice 5 kg", "أرز 5 كغ"},
                              {"Tea leaves 250 g", "شاي 250 غ"}};
    // Quantities run from 1 to 4 and prices from 12.5 in steps of 3, so the lines are 12.5, 31,
    // 55.5 and 86, together 185. Tax is 30.525, and with 5 off the total is 210.525. The invoice
    // has 50 paid, which leaves 160.525.
    double subtotal = 0;
    for (int i = 0; i < 4; ++i) {
        DocumentLineRecord line;
        line.description = names[i][arabic ? 1 : 0];
        line.sku = "SKU-" + std::to_string(1001 + i);
        line.quantity = 1 + i;
        line.unitPrice = 12.5 + 3 * i;
        line.lineTotal = line.quantity * line.unitPrice;
        line.taxRate = 16.5;
        if (i == 1) {
            line.note = arabic ? "يحفظ بعيدا عن الحرارة" : "Keep away from heat";
        }
        subtotal += line.lineTotal;
        r.lines.push_back(line);
    }
    r.subtotal = subtotal;
    r.taxTotal = 0.165 * subtotal;
    r.discountTotal = 5;
    r.total = subtotal + r.taxTotal - 5;
    r.amountPaid = type == "invoice" ? 50 : 0;
    r.remainingBalance = r.total - r.amountPaid;
    r.printPayload = Json{
        {"company",
         {{"store_name", arabic ? "متجر البحيرة" : "Lakeside Mart"},
          {"branch_name", arabic ? "الفرع الرئيسي" : "Main branch"},
          {"address", "Plot 12, Lake Road, Mangochi"},
          {"phone", "+265 999 000 111"},
          {"email", "hello@lakeside.example"},
          {"tax_identity_line", "TIN 100200300"}}},
        {"branding", {{"header_tagline", arabic ? "كل ما تحتاجه" : "Everything for the home"}}},
        {"counterparty",
         {{"name", arabic ? "محمد علي" : "Ann Banda"},
          {"phone", "+265 888 222 333"},
          {"email", "ann@example.com"},
          {"delivery_address", "Area 47, Lilongwe"}}},
        {"actors",
         {{"cashier", arabic ? "غريس" : "Grace Phiri"},
          {"prepared_by", "Grace Phiri"},
          {"terminal_name", "Till 2"}}},
    };
    return r;
}

// Pictures of an English invoice and an Arabic quotation in <build>/screenshots/ to look at.
TEST(DocumentPdfScreenshotTest, AnEnglishInvoiceAndAnArabicQuotationRender) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    DocumentPdfEnvironment environment;
    environment.preferences = std::make_shared<InMemoryPreferencesStore>();
    environment.logoLoader = nullptr;
    const std::pair<const char*, QByteArray> documents[] = {
        {"document-pdf-invoice-en",
         test::runTask(buildDocumentPdf(showcase("invoice", false), std::nullopt, "en", environment))},
        {"document-pdf-quotation-ar",
         test::runTask(buildDocumentPdf(showcase("quotation", true), std::nullopt, "ar", environment))},
    };
    for (const auto& [name, bytes] : documents) {
        const QString pdfPath = dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdf");
        QFile out(pdfPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing writes out what is still buffered. It has to happen before pdftoppm starts,
        // which reads the file from disk in another process.
        out.close();
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdfPath,
                       dir + QLatin1Char('/') + QLatin1String(name)});
        // Also false when the program can't be started, so a machine without pdftoppm fails here
        // and not at the exit code. The limit is one minute for each document.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // pdftoppm adds the page number to the given prefix and pads it to the width of the last
        // one, so the first page is "-1" as long as the document has fewer than ten pages.
        EXPECT_TRUE(QFile::exists(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("-1.png")));
    }
}

}  // namespace
}  // namespace nelvo
