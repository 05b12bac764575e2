// A stored sale shown as a document: what it shows and offers for each kind of sale, the fiscal
// marks it asks the service for, and pictures of it.
#include "core/state/state.h"
#include "design_system/display/left_to_right_isolate.h"
#include "features/sale/presentation/controllers/invoice_details_view.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_fiscal_info.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/store_config_provider.h"

#include "features/sale/core/pos_sync_fixture.h"
#include "screenshot_look.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace nelvo {
namespace {

// Checks how a stored sale turns into a document, first through the plain functions that pick
// currency, rows, party lines and status looks, then through the sheet built on them. The sale
// made here is the common starting point: completed, synced and paid in cash, and each test
// changes its own copy. Sheet tests read their session, store settings and remote source from a
// provider container, and find what is shown by object name. The fiscal tests go through to the
// fake service, and the last test saves pictures.
PosSaleRecord storedSale() {
    PosSaleRecord sale;
    sale.localId = "local-1";
    sale.localSaleNumber = "S-0001";
    sale.localInvoiceNumber = "LINV-0001";
    sale.storeId = "MAIN";
    sale.status = "completed";
    sale.syncStatus = "synced";
    sale.remoteSaleId = "sale-1";
    sale.soldAt = DateTime::fromFields(2026, 3, 1, 9, 30);
    // 1.5 x 333 is 499.5 minor units, which rounds to the 500 used for the subtotal, the grand
    // total and the payment below. Change the price or quantity and those have to follow.
    sale.cartSnapshot.lines.push_back(CartLine{.id = "l1",
                                               .productId = "p1",
                                               .productName = "Sugar 1kg",
                                               .quantity = 1.5,
                                               .unitPriceMinor = 333,
                                               .baseUnitPriceMinor = 333});
    sale.subtotalMinor = 500;
    sale.grandTotalMinor = 500;
    sale.paidTotalMinor = 500;
    sale.payments.push_back(CartPayment{"cash", 500, 500});
    return sale;
}

// Puts both parties into the customer's metadata under "billing" and "shipping", where the sheet
// finds them. The arguments are taken by value and moved, so callers can pass temporaries.
PosCustomer customerWith(Json billing, Json shipping) {
    PosCustomer c;
    c.id = "c1";
    c.name = "Green Valley Traders";
    c.phone = "0999 123 456";
    c.metadata = JsonObject(Json{{"billing", std::move(billing)}, {"shipping", std::move(shipping)}});
    return c;
}

// Each row takes away the source that won the row before: store settings (KES), then scope (USD),
// the session's store (MWK), the session's tenant (ZMW), and at last the fixed SDG. The last row
// also shows that a currency of two spaces counts as none.
TEST(InvoiceDetailsView, CurrencyFallsBackInOrderAndEndsAtSdg) {
    AppSession session;
    session.store =
        WorkspaceContextSnapshot{.id = "MAIN", .name = "Main", .currencyCode = std::string("MWK")};
    session.tenant =
        TenantContextSnapshot{.id = "t", .code = "T", .name = "T", .currency = std::string("ZMW")};
    // The copy is made before the reset, so session keeps MWK for the rows that need it while
    // tenantOnly has just the tenant's ZMW left.
    AppSession tenantOnly = session;
    tenantOnly.store->currencyCode.reset();
    const NelvoStoreScope scope{"USD", std::nullopt};
    const struct {
        StoreConfigSnapshot config;
        const NelvoStoreScope* scope;
        std::optional<AppSession> session;
        const char* code;
    } cases[] = {
        {StoreConfigSnapshot{.currency = std::string("KES")}, &scope, session, "KES"},
        {StoreConfigSnapshot{}, &scope, session, "USD"},
        {StoreConfigSnapshot{}, nullptr, session, "MWK"},
        {StoreConfigSnapshot{}, nullptr, tenantOnly, "ZMW"},
        {StoreConfigSnapshot{.currency = std::string("  ")}, nullptr, std::nullopt, "SDG"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(invoiceCurrencyCode(c.config, c.scope, c.session), c.code);
    }
}

TEST(InvoiceDetailsView, LinesTotalsPartiesAndStatuses) {
    test::ScreenshotLook look("en");
    QWidget host;
    const AppLocalizations& l10n = localizationsOf(&host);
    const PosSaleRecord sale = storedSale();
    FormatContext format;
    format.storeScope = NelvoStoreScope{"MWK", std::nullopt};
    // 1.5 x 333 = 499.5, and the half is rounded up to 500.
    EXPECT_EQ(saleLineAmountMinor(sale.cartSnapshot.lines[0]), 500);
    // The quantity 1.5 is padded to two decimals. Only the start is compared, which leaves the
    // format of the price after it open.
    EXPECT_TRUE(
        saleLineQuantityText(format, sale.cartSnapshot.lines[0]).startsWith(QStringLiteral("1.50 x ")));

    // Six rows stand for a sale without change or debt. Change of 20 and debt of 100 add one row
    // each, which makes eight.
    EXPECT_EQ(invoiceTotalsRows(l10n, sale).size(), 6u);
    PosSaleRecord withExtras = sale;
    withExtras.changeTotalMinor = 20;
    withExtras.debtAmountMinor = 100;
    EXPECT_EQ(invoiceTotalsRows(l10n, withExtras).size(), 8u);

    // Four fields give three lines: the name is trimmed, the empty phone is dropped, and the TIN
    // is turned into text although it is stored as a number.
    const Json billing{{"name", " Green Valley "}, {"phone", ""}, {"address", "Plot 7"}, {"tin", 123}};
    EXPECT_EQ(customerPartyLines(billing),
              (std::vector<QString>{QStringLiteral("Green Valley"), QStringLiteral("Plot 7"),
                                    QStringLiteral("TIN: 123")}));
    // A phone reads left to right in an Arabic sheet too.
    EXPECT_EQ(customerPartyLines(Json{{"phone", "+258841112233"}}),
              std::vector<QString>{leftToRightIsolate(QStringLiteral("+258841112233"))});
    const Json shipping{{"name", "Green Valley"}, {"address", "Plot 7"}};
    // Once trimmed, name and address agree, so the TIN that billing alone carries makes the two
    // parties differ. The next check differs in outer spaces only and counts as the same party.
    EXPECT_FALSE(samePartySummary(billing, shipping));
    EXPECT_TRUE(samePartySummary(shipping, Json{{"name", "Green Valley "}, {"address", " Plot 7"}}));

    EXPECT_EQ(statusChipLook(l10n, "void_pending"),
              (StatusChipLook{QStringLiteral("Void pending MRA approval"), QRgb(0xFFB3741F)}));
    // A status without a look of its own is still readable: its underscores become spaces and it
    // gets no colour.
    EXPECT_EQ(statusChipLook(l10n, "on_hold_now"),
              (StatusChipLook{QStringLiteral("on hold now"), std::nullopt}));
    EXPECT_EQ(saleDocumentTypeLabel(l10n, std::string("receipt")), l10n.saleReceipt());
    // A payment method without a label is shown by its raw code.
    EXPECT_EQ(salePaymentLabel(l10n, "voucher"), QStringLiteral("voucher"));
}

// Opens the sheet over the signed-in session and remote source of the sync fixture. The session
// gets its void and refund permissions before configure runs, because the container receives a
// copy of it.
class InvoiceDetailsSheetTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        session.user.permissionCodes = {"tenant.sales.void", "tenant.sales.refund"};
        configure(container);
    }

    // Gives any container the three values that the sheet and the fiscal lookup need. The session
    // is copied at this moment, so a test that changes it afterwards must configure a fresh
    // container to see the change.
    void configure(ProviderContainer& c) {
        c.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        c.overrideWithValue(storeConfigProvider, StoreConfigSnapshot{});
        c.overrideWithValue(posRemoteDataSourceProvider, remote);
    }

    // Uses the fixture's container unless another is passed. The sheet is a child of host but
    // owned by the returned pointer; it has to be destroyed before host, which would otherwise
    // delete it a second time.
    std::unique_ptr<InvoiceDetailsSheet> open(PosSaleRecord sale,
                                              std::optional<std::string> type = std::nullopt,
                                              ProviderContainer* in = nullptr) {
        return std::make_unique<InvoiceDetailsSheet>(in ? *in : container, std::move(sale), std::move(type),
                                                     &host);
    }

    QWidget host;
    ProviderContainer container;
};

// Searches all descendants, not just direct children, and gives 0 when no widget has the name.
int count(QWidget* sheet, const char* name) {
    return int(sheet->findChildren<QWidget*>(QString::fromLatin1(name)).size());
}

TEST_F(InvoiceDetailsSheetTest, WhatEachSaleOffers) {
    test::ScreenshotLook look("en");
    PosSaleRecord local = storedSale();
    // Without a remote id the service has nothing to reverse, so this sale must offer no buttons
    // and show the note instead.
    local.remoteSaleId.reset();
    local.syncStatus = "pending_sync";
    PosSaleRecord voidPending = storedSale();
    voidPending.status = "void_pending";
    PosSaleRecord sameParties = storedSale();
    sameParties.cartSnapshot.customer = customerWith(Json{{"name", "GVT"}, {"address", "Plot 7"}},
                                                     Json{{"name", "GVT"}, {"address", "Plot 7"}});
    PosSaleRecord twoParties = sameParties;
    twoParties.cartSnapshot.customer = customerWith(Json{{"name", "GVT"}, {"address", "Plot 7"}},
                                                    Json{{"name", "GVT"}, {"address", "Warehouse 2"}});
    const struct {
        const char* name;
        PosSaleRecord sale;
        // The expected numbers in the rows below follow this order: void and refund buttons
        // together, status chips, party blocks, waiting notes. "void pending" is 0, 2, 0, 0:
        // nothing to press, and a second chip for its status.
        int reverseButtons, chips, parties, awaitingNotes;
    } cases[] = {
        {"not yet with the service", local, 0, 1, 0, 1},    {"void pending", voidPending, 0, 2, 0, 0},
        {"completed and synced", storedSale(), 2, 1, 0, 0}, {"shipping as billing", sameParties, 2, 1, 1, 0},
        {"shipping elsewhere", twoParties, 2, 1, 2, 0},
    };
    for (const auto& c : cases) {
        auto sheet = open(c.sale);
        EXPECT_EQ(count(sheet.get(), "invoicePreview"), 1) << c.name;
        EXPECT_EQ(count(sheet.get(), "invoiceVoid") + count(sheet.get(), "invoiceRefund"), c.reverseButtons)
            << c.name;
        EXPECT_EQ(count(sheet.get(), "invoiceStatusChip"), c.chips) << c.name;
        // Equal billing and shipping collapse into one block. Plot 7 against Warehouse 2 gives
        // two, and a sale without a customer gives none.
        EXPECT_EQ(count(sheet.get(), "invoicePartySummary"), c.parties) << c.name;
        // A sale still in the outbox says why it cannot be reversed yet.
        EXPECT_EQ(count(sheet.get(), "invoiceAwaitingSync"), c.awaitingNotes) << c.name;
    }
    // Without the permissions nothing can be reversed.
    session.user.permissionCodes = {};
    // The fixture's container still holds the session with both permissions, so the emptied one
    // needs a container of its own.
    ProviderContainer unprivileged;
    configure(unprivileged);
    // The temporary sheet lives until the end of this full expression, so the raw pointer is valid
    // while count runs.
    EXPECT_EQ(count(open(storedSale(), std::nullopt, &unprivileged).get(), "invoiceVoid"), 0);
}

TEST_F(InvoiceDetailsSheetTest, TheNoteOfASaleNotYetSentReadsInTheLanguage) {
    // The language has to be in place before the sheet is opened, as the sheet takes its texts
    // from it.
    test::ScreenshotLook look("fr");
    PosSaleRecord local = storedSale();
    local.remoteSaleId.reset();
    local.syncStatus = "pending_sync";
    auto sheet = open(local);
    const auto* note = sheet->findChild<QLabel*>(QStringLiteral("invoiceAwaitingSync"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(),
              AppLocalizations::of(sheet.get())->posCoreInvoicedetailsAwaitingSyncForReversal());
    // The comparison above would also hold if both sides fell back to another language. The French
    // opening words rule that out.
    EXPECT_TRUE(note->text().startsWith(u"Cette vente")) << note->text().toStdString();
}

TEST_F(InvoiceDetailsSheetTest, ALineAndAnAmountWithoutAnyCurrencyKnown) {
    test::ScreenshotLook look("en");
    // The settings in configure are empty too, so with the store's code gone the sheet ends at
    // SDG, as in the fallback test.
    session.store->currencyCode.reset();
    ProviderContainer noCurrency;
    configure(noCurrency);
    auto sheet = open(storedSale(), std::nullopt, &noCurrency);
    const auto* amount = sheet->findChild<QLabel*>(QStringLiteral("invoiceLineAmount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->text().contains(QStringLiteral("SDG"))) << amount->text().toStdString();
    // The line comes to 500 minor units, shown as 5.00 with two decimals.
    EXPECT_TRUE(amount->text().contains(QStringLiteral("5.00"))) << amount->text().toStdString();
    const auto* quantity = sheet->findChild<QLabel*>(QStringLiteral("invoiceLineQuantity"));
    EXPECT_TRUE(quantity->text().startsWith(QStringLiteral("1.50 x SDG"))) << quantity->text().toStdString();
}

TEST_F(InvoiceDetailsSheetTest, FiscalMarksComeFromTheServiceAndAreNoneOnAnyTrouble) {
    // The invoice number is stored as the number 4411 and expected back as the text "4411", so the
    // reader has to convert it.
    service.state()["sale_records"]["sales"]["sale-1"] =
        Json{{"id", "sale-1"},
             {"fiscal", {{"qr_value", "https://mra.test/q/1"}, {"provider_invoice_number", 4411}}}};
    service.state()["sale_records"]["sales"]["sale-2"] = Json{{"id", "sale-2"}, {"fiscal", "not an object"}};
    PosSaleRecord sale = storedSale();
    EXPECT_EQ(test::runTask(fetchSaleFiscalInfo(container, sale)),
              (SaleFiscalInfo{std::string("4411"), std::string("https://mra.test/q/1")}));
    sale.remoteSaleId = "sale-2";
    // A "fiscal" value that is no object gives an empty result and not an exception. The unknown
    // sale-404 below ends the same way, so callers get a document without marks.
    EXPECT_EQ(test::runTask(fetchSaleFiscalInfo(container, sale)), SaleFiscalInfo{});
    sale.remoteSaleId = "sale-404";
    EXPECT_EQ(test::runTask(fetchSaleFiscalInfo(container, sale)), SaleFiscalInfo{});

    // The three lookups above left requests behind. They are cleared so that the empty list below
    // speaks for the last lookup alone.
    service.clearRequests();
    // Without a remote id there is nothing to ask for, so the result is empty and no request goes
    // out.
    sale.remoteSaleId.reset();
    EXPECT_EQ(test::runTask(fetchSaleFiscalInfo(container, sale)), SaleFiscalInfo{});
    EXPECT_TRUE(service.requests().empty());
}

// A missing type counts as a sale. The types invoice, receipt and quotation leave the thermal
// action unset, which bool() reads as false.
TEST_F(InvoiceDetailsSheetTest, OnlyASaleOffersTheThermalReceipt) {
    const struct {
        std::optional<std::string> type;
        bool thermal;
    } cases[] = {
        {std::nullopt, true}, {"sale", true}, {"invoice", false}, {"receipt", false}, {"quotation", false}};
    for (const auto& c : cases) {
        const DocumentPreviewRequest request =
            storedSalePreviewRequest(container, storedSale(), c.type, &host);
        EXPECT_EQ(bool(request.thermalPrintAction), c.thermal) << c.type.value_or("none");
        // The number comes from the sale's local invoice number, not from its sale number S-0001,
        // and it also names the file.
        EXPECT_EQ(request.documentNumber, QStringLiteral("LINV-0001"));
        EXPECT_EQ(request.fileName, request.documentNumber);
    }
}

// Compares no pixels: it fails when a sheet cannot be grabbed or saved, and leaves four pictures,
// two languages by two themes.
TEST_F(InvoiceDetailsSheetTest, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    PosSaleRecord sale = storedSale();
    sale.customerName = "Green Valley Traders";
    // The two parties differ, so both blocks are in the picture.
    sale.cartSnapshot.customer =
        customerWith(Json{{"name", "Green Valley Traders"}, {"address", "Plot 7, Area 47"}},
                     Json{{"name", "GVT Warehouse"}, {"address", "Kanengo"}});
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // Declared before the sheet, so the look is set when the sheet is built and goes away
            // after the sheet is destroyed.
            test::ScreenshotLook look(language, mode);
            auto sheet = open(sale, "sale");
            sheet->resize(760, 900);
            sheet->show();
            // Runs the event loop for a moment so that the sheet is laid out and painted before it
            // is grabbed.
            QTest::qWait(50);
            ASSERT_TRUE(sheet->grab().save(QDir(dir).absoluteFilePath(
                QStringLiteral("invoice-details-%1-%2.png")
                    .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light"))));
        }
    }
}

}  // namespace
}  // namespace nelvo
