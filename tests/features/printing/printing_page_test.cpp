// The printing page over the real sale data of a till: the metrics and cards as one table of
// sales, the search, a sale stored while the page is open, the width rules and the quick print.
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "features/printing/presentation/label_quick_print.h"
#include "features/printing/presentation/printing_foundation_page.h"
#include "features/printing/presentation/product_label_print_sheet.h"
#include "features/printing/presentation/sale_print_card.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"
#include "settings/presentation/store_config_provider.h"

#include "eventually.h"
#include "features/sale/history/history_fixture.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Builds on the history fixture, which supplies the container, the database and its tables. Sales
// and products are written there and the page reads them through its own providers, so a test sets
// up data and never fills the page by hand.
class PrintingPageTest : public HistoryScreenTest {
protected:
    void SetUp() override {
        HistoryScreenTest::SetUp();
        useCurrency("MWK");
    }
    // Replaces the whole store configuration, so everything except the currency is at its default.
    void useCurrency(const char* code) {
        StoreConfigSnapshot config;
        config.currency = code;
        container.overrideWithValue(storeConfigProvider, config);
    }

    // The day sets the place in the list, since the page shows the newest sale first. Without an
    // invoice number a card shows the local one, such as SALE-b, and without a customer it says
    // Walk-in customer.
    PosSaleRecord sale(const std::string& id, int day, std::int64_t totalMinor, const std::string& status,
                       std::optional<std::string> customer = {}, std::optional<std::string> invoice = {}) {
        PosSaleRecord s;
        s.localId = id;
        s.localSaleNumber = "SALE-" + id;
        s.invoiceNumber = std::move(invoice);
        s.storeId = "MAIN";
        s.customerName = std::move(customer);
        s.soldAt = localTime(2026, 3, day, 9, 30);
        s.grandTotalMinor = totalMinor;
        s.syncStatus = status;
        // An empty cart is enough, because the page takes a sale's amount from its grand total and
        // not from the lines.
        s.cartSnapshot = PosCart::empty("sold-" + id);
        return s;
    }
    // Returns once the write is done, so the sale is stored before the next step. The sale needs a
    // soldAt, which is dereferenced here.
    void write(const PosSaleRecord& s) {
        runTask(db->serializedWrite(
            [&](SqlConnection& c) { tables.posSaleEntries().upsert(c, saleToCompanion(s, *s.soldAt)); }));
    }
    // Number i gives the id p-i, the name Product 100+i and a barcode ending in 1000+i. For 65
    // these are p-65, Product 165 and 600100001065. Up to 900 products the names have equal
    // length, so sorting by name keeps the order of creation.
    void seedCatalogue(int count) {
        std::vector<PosProduct> products;
        for (int i = 0; i < count; ++i) {
            PosProduct p =
                stockedProduct("p-" + std::to_string(i), "Product " + std::to_string(100 + i), 5, 1500);
            p.primaryBarcode = "60010000" + std::to_string(1000 + i);
            p.barcodes = {*p.primaryBarcode};
            products.push_back(p);
        }
        // This replaces the stored catalogue, so a second call does not add to the products of the
        // first.
        runTask(local->replaceCatalog({}, products, "MAIN"));
    }
    // Returns before the sales are loaded, so callers wait for settled() before they read the
    // page. The page is shown because the visibility checks would otherwise be false.
    std::unique_ptr<PrintingFoundationPage> open(int width = 1100) {
        auto page = std::make_unique<PrintingFoundationPage>(container, nullptr);
        page->resize(width, 900);
        page->show();
        page->startNow();
        return page;
    }
    // The list and the counts are loaded separately, and cards and metrics are complete only when
    // both are done. Right after a change in the search this may still be true for the old result,
    // so tests wait for the expected cards as well.
    static bool settled(PrintingFoundationPage& page) {
        return !page.sales()->isLoading() && !page.sales()->isCounting();
    }
    // Gives the numbers in the order of the cards, so a comparison checks the sorting too.
    static QStringList cardNumbers(PrintingFoundationPage& page) {
        QStringList numbers;
        for (SalePrintCard* card : page.saleCards()) {
            numbers << card->findChild<QLabel*>(QStringLiteral("saleCardNumber"))->text();
        }
        return numbers;
    }
};

// One sale for each sync status. All four count as invoices and in the total, 150000 + 20050 +
// 100000 + 5000 = 275050, or MWK 2,750.50. The conflict and the failed sale appear in neither the
// synced nor the pending count.
TEST_F(PrintingPageTest, MetricsAndCardsReadTheSalesAsOneTable) {
    ScreenshotLook look("en");
    write(sale("a", 1, 150000, "synced", "Green Valley", "INV-1"));
    write(sale("b", 2, 20050, "pending_sync"));
    write(sale("c", 3, 100000, "conflict", "Lake Shore"));
    write(sale("d", 4, 5000, "failed"));
    auto page = open();
    ASSERT_EVENTUALLY(settled(*page));
    // Invoices, Synced, Pending sync, Sales total: kwacha sales keep their tambala, as on every
    // screen that shows a sale.
    EXPECT_EQ(page->metricValues(), (QStringList{"4", "1", "1", "MWK 2,750.50"}));
    EXPECT_EQ(cardNumbers(*page), (QStringList{"SALE-d", "SALE-c", "SALE-b", "INV-1"}));
    // The index is the place on the page, where the newest sale is 0: sale d from day 4 is card 0
    // and sale a from day 1 is card 3.
    const struct {
        int card;
        const char* chip;
        const char* detailStart;
        const char* total;
    } cards[] = {
        {1, "Not synced yet", "Lake Shore \u2022 ", "MWK 1,000.00"},
        {2, "Pending sync", "Walk-in customer \u2022 ", "MWK 200.50"},
        {3, "Synced", "Green Valley \u2022 ", "MWK 1,500.00"},
        {0, "Failed", "Walk-in customer \u2022 ", "MWK 50.00"},
    };
    for (const auto& c : cards) {
        SalePrintCard* card = page->saleCards()[std::size_t(c.card)];
        EXPECT_EQ(card->statusChip()->text(), QString::fromUtf8(c.chip));
        EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("saleCardDetail"))
                        ->text()
                        .startsWith(QString::fromUtf8(c.detailStart)));
        EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("saleCardTotal"))->text(),
                  QString::fromUtf8(c.total));
    }
}

TEST_F(PrintingPageTest, TheSearchNarrowsMetricsAndCardsAndNothingFoundShowsTheEmptyCard) {
    ScreenshotLook look("en");
    write(sale("a", 1, 1000, "synced", "Green Valley", "INV-1"));
    write(sale("b", 2, 2000, "pending_sync", "Lake Shore"));
    auto page = open();
    ASSERT_EVENTUALLY(settled(*page));
    // Spaces around the text and its case do not matter for the match, so this finds Lake Shore.
    page->searchField()->setText(QStringLiteral("  LAKE "));
    EXPECT_EVENTUALLY(settled(*page) && page->saleCards().size() == 1u);
    EXPECT_EQ(page->metricValues(), (QStringList{"1", "0", "1", "MWK 20.00"}));
    // The provider keeps the text as it was typed; trimming happens only for the match.
    EXPECT_EQ(container.read(salesQueryProvider), "  LAKE ");

    page->searchField()->setText(QStringLiteral("nothing like it"));
    EXPECT_EVENTUALLY(settled(*page) && page->saleCards().empty());
    // The metrics follow the search down to zero instead of keeping the totals of all sales, and
    // the amount still carries its currency.
    EXPECT_EQ(page->metricValues(), (QStringList{"0", "0", "0", "MWK 0.00"}));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("printingEmptySales"))->isVisible());
}

TEST_F(PrintingPageTest, ASaleStoredWhileThePageIsOpenShowsOnTopWithoutRefresh) {
    ScreenshotLook look("en");
    write(sale("a", 1, 1000, "synced"));
    auto page = open();
    ASSERT_EVENTUALLY(settled(*page) && page->saleCards().size() == 1u);
    // Day 9 is later than day 1, so the new sale belongs above the one already shown.
    write(sale("z", 9, 4000, "pending_sync"));
    EXPECT_EVENTUALLY(cardNumbers(*page) == (QStringList{"SALE-z", "SALE-a"}));
    // Waited for on its own, since the counts may arrive after the cards.
    EXPECT_EVENTUALLY(page->metricValues().value(0) == "2");
}

TEST_F(PrintingPageTest, WidthDecidesTheHeaderButtonsThePrintLabelAndTheModeCards) {
    ScreenshotLook look("en");
    seedCatalogue(3);
    // The widths 841 and 840 stand on both sides of the point where Refresh moves to the front and
    // the print button loses its text. At 600 Refresh is the only header button left. The mode
    // cards change elsewhere, somewhere between 900 and 1280.
    const struct {
        int width;
        QStringList buttons;
        bool printLabelled;
        bool modesInOneRow;
    } cases[] = {
        {1280, {"Scan tester", "Barcode Manager", "Refresh"}, true, true},
        {900, {"Scan tester", "Barcode Manager", "Refresh"}, true, false},
        {841, {"Scan tester", "Barcode Manager", "Refresh"}, true, false},
        {840, {"Refresh", "Scan tester", "Barcode Manager"}, false, false},
        {600, {"Refresh"}, false, false},
    };
    for (const auto& c : cases) {
        auto page = open(c.width);
        ASSERT_EVENTUALLY(settled(*page));
        EXPECT_EQ(page->headerButtonTexts(), c.buttons) << c.width;
        // A button without text is the form used on narrow pages, so its label is checked by
        // whether the text is empty.
        EXPECT_EQ(!page->labelQuickPrint()->printButton()->text().isEmpty(), c.printLabelled) << c.width;
        const QList<QFrame*> modes = page->findChildren<QFrame*>(QStringLiteral("printingModeCard"));
        ASSERT_EQ(modes.size(), 3) << c.width;
        for (const QFrame* mode : modes) {
            if (c.modesInOneRow) {
                // In one row the three cards keep a fixed width and share the same y.
                EXPECT_EQ(mode->width(), 280) << c.width;
                EXPECT_EQ(mode->y(), modes[0]->y()) << c.width;
            } else {
                // Alone in its row, a card spans it rather than leaving half the row empty.
                EXPECT_EQ(mode->width(), mode->parentWidget()->width()) << c.width;
            }
        }
        // A scroll bar whose maximum is 0 has nothing to scroll, so the content fits the width.
        // All scroll areas in the page are checked, nested ones too.
        for (const QScrollArea* scroll : page->findChildren<QScrollArea*>()) {
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << c.width << ": nothing scrolls sideways";
        }
    }
}

TEST_F(PrintingPageTest, AnEmptyCatalogueAsksForASyncFirstUntilTheCatalogueIsStored) {
    ScreenshotLook look("en");
    auto page = open();
    ASSERT_EVENTUALLY(settled(*page));
    // Waited for separately, because settled() covers the sales only and says nothing about the
    // catalogue.
    EXPECT_EVENTUALLY(page->labelQuickPrint()->message()->isVisible());
    EXPECT_EQ(page->labelQuickPrint()->message()->text(),
              QStringLiteral("Sync products first to print labels."));

    // A sync that stores the catalogue while the page is open brings its products to the quick
    // print without leaving the page.
    seedCatalogue(3);
    ASSERT_EVENTUALLY(page->labelQuickPrint()->productField()->items().size() == 3);
    EXPECT_FALSE(page->labelQuickPrint()->message()->isVisible());
    // The first product is chosen by itself once the catalogue arrives, so the user can print
    // without picking one.
    EXPECT_EQ(page->labelQuickPrint()->currentProductId(), "p-0");
}

TEST_F(PrintingPageTest, TheQuickPrintSearchesTheCatalogueAndOpensTheSheetForTheProduct) {
    ScreenshotLook look("en");
    // More products than the field lists, so the size check shows that the list is cut off. The
    // search below looks for number 65, so the catalogue must hold at least 66.
    seedCatalogue(LabelQuickPrint::kListedProducts + 20);
    auto page = open();
    LabelQuickPrint* quick = page->labelQuickPrint();
    ASSERT_EVENTUALLY(quick->productField()->items().size() == LabelQuickPrint::kListedProducts);
    EXPECT_EQ(quick->currentProductId(), "p-0");
    quick->searchField()->setText(QStringLiteral("Product 165"));
    ASSERT_EVENTUALLY(quick->productField()->items().size() == 1);
    // The product chosen before is no longer listed: the first listed one is printed.
    EXPECT_EQ(quick->currentProductId(), "p-65");
    quick->printButton()->click();
    ProductLabelPrintSheet* sheet = nullptr;
    // The assignment is part of the condition: the search is repeated until the sheet exists, and
    // the pointer is then kept for the checks.
    ASSERT_EVENTUALLY((sheet = page->window()->findChild<ProductLabelPrintSheet*>()) != nullptr);
    // Ends in 1065, the barcode of p-65, so the sheet was opened for the product found and not for
    // p-0, which was chosen before.
    EXPECT_EQ(sheet->chosenBarcode(), "600100001065");
    // Closes the sheet while the page still exists, so no dialog stays open when the test ends.
    sheet->reject();
}

TEST_F(PrintingPageTest, ViewInvoiceOpensTheDetailsSheetOfTheSale) {
    ScreenshotLook look("en");
    write(sale("a", 1, 1000, "synced", "Green Valley", "INV-1"));
    auto page = open();
    ASSERT_EVENTUALLY(settled(*page) && page->saleCards().size() == 1u);
    page->saleCards()[0]->detailsButton()->click();
    InvoiceDetailsSheet* sheet = nullptr;
    ASSERT_EVENTUALLY((sheet = page->window()->findChild<InvoiceDetailsSheet*>()) != nullptr);
    // Compared by local id, which each sale has, while the invoice number is optional.
    EXPECT_EQ(sheet->sale().localId, "a");
    sheet->reject();
}

// The cards of one list are filled again with the next list's sales: each shows its own sale's
// texts and chip, and its buttons open that sale, whichever sale the card showed before.
TEST_F(PrintingPageTest, CardsFilledAgainByASearchShowAndOpenTheirNewSale) {
    ScreenshotLook look("en");
    write(sale("a", 1, 1000, "synced", "Green Valley", "INV-1"));
    write(sale("b", 2, 2000, "pending_sync", "Lake Shore"));
    write(sale("c", 3, 3000, "failed", "Lake Shore"));
    auto page = open();
    ASSERT_EVENTUALLY(settled(*page) && page->saleCards().size() == 3u);
    // The number of cards goes from three to one, two, three and back to one, so cards are put
    // away and taken up again with other sales. detailsOpen names the sale that the first card
    // must open in that step.
    const struct {
        const char* search;
        QStringList numbers;
        QStringList chips;
        const char* detailsOpen;
    } steps[] = {
        {"green", {"INV-1"}, {"Synced"}, "a"},
        {"lake", {"SALE-c", "SALE-b"}, {"Failed", "Pending sync"}, "c"},
        {"", {"SALE-c", "SALE-b", "INV-1"}, {"Failed", "Pending sync", "Synced"}, "c"},
        {"SALE-b", {"SALE-b"}, {"Pending sync"}, "b"},
    };
    for (const auto& step : steps) {
        page->searchField()->setText(QString::fromUtf8(step.search));
        // The numbers are part of the condition because settled() alone could still describe the
        // list of the step before.
        ASSERT_EVENTUALLY(settled(*page) && cardNumbers(*page) == step.numbers) << step.search;
        QStringList chips;
        for (SalePrintCard* card : page->saleCards()) {
            chips << card->statusChip()->text();
            // A card that was hidden for a shorter list has to be shown again when it is reused.
            EXPECT_TRUE(card->isVisible()) << step.search;
        }
        EXPECT_EQ(chips, step.chips) << step.search;
        // findChildren also counts hidden cards, so the number stays 3 even when the search leaves
        // one on the page. A higher number would mean that new cards were made instead of reusing
        // the old ones.
        EXPECT_EQ(page->findChildren<SalePrintCard*>().size(), 3) << "no card is built twice";
        page->saleCards()[0]->detailsButton()->click();
        InvoiceDetailsSheet* sheet = nullptr;
        ASSERT_EVENTUALLY((sheet = page->window()->findChild<InvoiceDetailsSheet*>()) != nullptr);
        EXPECT_EQ(sheet->sale().localId, step.detailsOpen) << step.search;
        sheet->reject();
        // The old sheet has to be gone before the next step, or findChild could return it and the
        // check would read the sale of the step before.
        ASSERT_EVENTUALLY(page->window()->findChild<InvoiceDetailsSheet*>() == nullptr);
    }
}

TEST_F(PrintingPageTest, WithoutAStoreOnlyTheMessageShows) {
    ScreenshotLook look("en");
    // Set before the page is opened, so the page finds no store from the start and the checks need
    // no waiting.
    container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>(""));
    auto page = open();
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("printingNoStore"))->isVisible());
    // The search field exists but is hidden, so searchField() can be called without a store too.
    EXPECT_FALSE(page->searchField()->isVisible());
}

TEST_F(PrintingPageTest, Screenshots) {
    write(sale("a", 1, 150000, "synced", "Green Valley", "INV-2026-0001"));
    write(sale("b", 2, 20050, "pending_sync"));
    write(sale("c", 3, 100000, "conflict", "Lake Shore Traders"));
    write(sale("d", 4, 5000, "failed", "Mzuzu Coffee"));
    seedCatalogue(4);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    // Two languages, two themes and two widths give eight pictures, each with its own file name.
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            for (const int width : {1280, 600}) {
                // Made before the page and destroyed after it, so the page lives entirely under
                // one language and theme.
                ScreenshotLook look(language, mode);
                auto page = open(width);
                // All four sales must be on the page before the picture is taken, otherwise it
                // could show a loading state.
                ASSERT_EVENTUALLY(settled(*page) && page->saleCards().size() == 4u);
                // Lets the event loop run a little longer, so pending layout and painting are in
                // the picture.
                QTest::qWait(150);
                ASSERT_TRUE(page->grab().save(QDir(dir).absoluteFilePath(
                    QStringLiteral("printing-page-%1-%2-%3.png")
                        .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light",
                             width > 800 ? "wide" : "narrow"))));
            }
        }
    }
}

}  // namespace
}  // namespace nelvo::test
