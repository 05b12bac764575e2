#include "features/analytics/presentation/pages/dashboard_page.h"
#include "features/printing/presentation/product_label_print_sheet.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "l10n/display_language_provider.h"
#include "settings/presentation/app_settings_controller.h"
#include "shop_day_steps.h"

#include "fake_second_shop.h"
#include "fake_shop_client.h"
#include "scanned_barcodes.h"

#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

namespace loja = test::second_shop;

// A valid EAN-13, which the label prints in Code 128 as it prints every barcode.
constexpr const char* kBarcode = "6009800000016";

// The day of a shop unlike the seeded kwacha one, through the whole application: it trades in rand
// in Mozambique, its screens speak Portuguese (a decimal comma), and its VAT is included in its
// prices. Each step is checked on the service's figures, the printed receipt and label, and the
// screens.
class SecondShopDay : public test::ShopDayTest {
protected:
    void seedService() override {
        test::ShopDayTest::seedService();
        test::seedSecondShop(service);
        test::FakeShopClient client(service);
        client.signIn(loja::kTenant, loja::kCredential, loja::kPassword);
        customerId = test::FakeShopClient::idOf(client.call("POST", "/customers",
                                                            Json{{"store_id", loja::kStore},
                                                                 {"customer_code", "CLI-1"},
                                                                 {"name", "Amélia Cossa"},
                                                                 {"credit_limit", 5000},
                                                                 {"debt_balance", 0},
                                                                 {"is_active", true}}));
        service.clearRequests();
    }

    // The printing service as the application makes it, in the session's currency, with a print
    // dialog that keeps what it printed.
    void overrideBeforeLaunch(ProviderContainer& c) override {
        c.overrideWith(printingFoundationServiceProvider, [this](Ref&) {
            PrintingServiceEnvironment environment;
            environment.preferences = preferences;
            environment.printDialog = labels;
            environment.receiptPrinter.port = printer;
            return std::make_shared<PrintingFoundationService>(
                []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                [](const std::optional<AppSession>&, SalePrintFormat) {}, std::move(environment));
        });
    }

    void signInAsTheOwner() {
        ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
        test::runTask(container->notifier(authControllerProvider)
                          ->login(loja::kCredential, loja::kPassword, loja::kTenant, "pt"));
        ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
        test::runTask(container->notifier(appSettingsControllerProvider)->setLanguageCode("pt"));
        ASSERT_EVENTUALLY_EQ(container->read(displayLanguageProvider), std::string("pt"));
    }

    // `read` of the shop's own records at the service, as its requests see them.
    template <class Read>
    auto atTheService(Read read) {
        decltype(read()) value{};
        service.asTenant(loja::kTenant, [&] { value = read(); });
        return value;
    }
    const Json* serviceProduct() {
        return atTheService([&]() -> const Json* {
            for (const Json& product : test::fakeCatalog(service)["products"]) {
                if (test::fakeText(product, "name") == "Farinha de milho 5kg") {
                    return &product;
                }
            }
            return nullptr;
        });
    }
    double serviceExpectedCash() {
        return atTheService([&] { return expectedCashAt(loja::kBranch); });
    }
    double serviceDebtOf(const std::string& customer) {
        return atTheService([&] { return debtOf(customer); });
    }
    QString checkoutSummary(CheckoutSheet* sheet) {
        QStringList texts;
        for (auto* label :
             sheet->findChild<QWidget*>(QStringLiteral("checkoutSummary"))->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('|'));
    }

    // Puts `units` of the product in the cart, for the shop's customer when `onCredit`, and opens
    // the checkout.
    CheckoutSheet* openCheckout(const PosProduct& product, int units, bool forTheCustomer) {
        auto* sale = goTo<PosPage>(QStringLiteral("/pos"));
        EXPECT_NE(sale, nullptr);
        EXPECT_EVENTUALLY(app->findChild<PosCartArea*>() != nullptr);
        auto* area = app->findChild<PosCartArea*>();
        for (int i = 0; i < units; ++i) {
            area->addProduct(product);
        }
        if (forTheCustomer) {
            pickTheFirstCustomer(area);
        }
        EXPECT_EVENTUALLY(cartQuantity() == units);
        auto* checkout = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
        EXPECT_EVENTUALLY(checkout->isEnabled());
        checkout->click();
        EXPECT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
        return page<CheckoutPage>() ? page<CheckoutPage>()->sheet() : nullptr;
    }
    void confirm(CheckoutSheet* sheet) {
        sheet->findChild<QWidget*>(QStringLiteral("checkoutNote"))->setFocus();
        auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
        ASSERT_EVENTUALLY(confirm->isEnabled());
        confirm->click();
        ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    }
    // The sale the service recorded with that grand total, or none.
    const Json* serviceSale(double grandTotal) {
        return atTheService([&]() -> const Json* {
            for (const auto& [id, sale] : service.state()["sale_records"]["sales"].items()) {
                if (sale["totals"].value("grand_total", Json(0)).get<double>() == grandTotal) {
                    return &sale;
                }
            }
            return nullptr;
        });
    }

    std::shared_ptr<test::FakePdfPrintDialog> labels = std::make_shared<test::FakePdfPrintDialog>();
    std::string customerId;
};

TEST_F(SecondShopDay, FromTheFirstProductToTheClosedDrawerInRandAndInPortuguese) {
    signInAsTheOwner();
    sync();

    // Morning: the drawer opens with a float of 500 rand.
    openDrawer(QStringLiteral("500,00"));
    EXPECT_EQ(serviceExpectedCash(), 500);

    // The first product, its price typed with the decimal comma: the service stores 18.99.
    auto* editorPage = goTo<ProductEditorPage>(QStringLiteral("/products/editor"));
    ASSERT_NE(editorPage, nullptr);
    ASSERT_EVENTUALLY(editorPage->editor() != nullptr && editorPage->editor()->isVisible());
    const auto field = [&](const char* name) { return editorField(editorPage, name); };
    type(field("productEditorName"), QStringLiteral("Farinha de milho 5kg"));
    type(field("productEditorPrice"), QStringLiteral("18,99"));
    type(field("productEditorStock"), QStringLiteral("20"));
    type(field("productEditorBarcode"), QString::fromLatin1(kBarcode));
    editorPage->editor()->save();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/products"));
    ASSERT_NE(serviceProduct(), nullptr);
    EXPECT_EQ(test::fakeNumber(*serviceProduct(), "price"), 18.99);
    const std::string productId = test::fakeText(*serviceProduct(), "id");
    sync();
    std::optional<PosProduct> flour;
    ASSERT_EVENTUALLY(
        (flour = test::runTask(container->read(posLocalDataSourceProvider)->readProduct(productId)))
            .has_value());
    EXPECT_EQ(flour->priceMinor, 1899);

    // Its label scans as the code it carries.
    auto* labelSheet = new ProductLabelPrintSheet(*container, *flour, app->window());
    labelSheet->printNow();
    ASSERT_EVENTUALLY(labels->printed.size() == 1u);
    if (test::barcodeDecoderInstalled()) {
        EXPECT_EQ(test::scannedBarcodes(labels->printed[0], 300),
                  QStringList{QStringLiteral("CODE-128:") + QLatin1String(kBarcode)});
    }
    delete labelSheet;

    // Two bags, paid in part by card and in part in cash with change: the VAT is inside the price.
    CheckoutSheet* sheet = openCheckout(*flour, 2, false);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EVENTUALLY(checkoutSummary(sheet).contains(QStringLiteral("37,98")));
    sheet->findChild<QPushButton*>(QStringLiteral("checkoutAddPayment"))->click();
    QList<QWidget*> rows;
    ASSERT_EVENTUALLY((rows = sheet->findChildren<QWidget*>(QStringLiteral("checkoutPaymentRow"))).size() ==
                      2);
    // The fields take the focus as a cashier's typing gives it, so the sheet sees each one entered
    // and left.
    app->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->window()));
    // Each entry is typed into the rows as they stand once the one before has been taken in: leaving
    // a field may lay the rows out again.
    const auto enter = [&](int row, const char* name, const QString& typed) {
        QLineEdit* field =
            sheet->findChildren<QWidget*>(QStringLiteral("checkoutPaymentRow"))[row]->findChild<QLineEdit*>(
                QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        type(field, typed);
        sheet->findChild<QWidget*>(QStringLiteral("checkoutNote"))->setFocus();
        QTest::qWait(300);
    };
    enter(1, "checkoutPaymentAmount", QStringLiteral("20,00"));
    enter(0, "checkoutPaymentAmount", QStringLiteral("17,98"));
    enter(0, "checkoutPaymentTendered", QStringLiteral("20,00"));
    ASSERT_EVENTUALLY(checkoutSummary(sheet).contains(QStringLiteral("2,02")))
        << checkoutSummary(sheet).toStdString();
    confirm(sheet);
    sync();
    const Json* split = serviceSale(37.98);
    ASSERT_NE(split, nullptr);
    EXPECT_NEAR((*split)["totals"].value("tax_total", Json(0)).get<double>(), 5.24, 1e-9)
        << "16 % inside 37.98";
    std::map<std::string, double> paid;
    for (const Json& payment : (*split)["payments"]) {
        paid[test::fakeText(payment, "method")] += test::fakeNumber(payment, "amount");
    }
    EXPECT_NEAR(paid["cash"], 17.98, 1e-9);
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_NEAR(serviceExpectedCash(), 517.98, 1e-9) << "the change came out of what was handed over";
    // The till keeps the change it gave; the receipt prints what each method took.
    const std::vector<PosSaleRecord> stored =
        test::runTask(container->read(posLocalDataSourceProvider)->readSales("", loja::kStore));
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.front().grandTotalMinor, 3798);
    EXPECT_EQ(stored.front().taxTotalMinor, 524);
    EXPECT_EQ(stored.front().changeTotalMinor, 202);
    ASSERT_FALSE(printer->jobs.empty());
    const QByteArray receipt = printer->jobs.back()->bytes;
    for (const char* printed : {"Farinha de milho 5kg", "ZAR 37.98", "ZAR 5.24", "ZAR 17.98", "ZAR 20.00"}) {
        EXPECT_TRUE(receipt.contains(printed)) << printed << " in " << receipt.toStdString();
    }
    EXPECT_FALSE(receipt.contains("MWK"));

    // One bag on credit to a regular: no cash, a debt of 18.99.
    sheet = openCheckout(*flour, 1, true);
    ASSERT_NE(sheet, nullptr);
    auto* methods = sheet->findChild<QWidget*>(QStringLiteral("checkoutPaymentRow"))->findChild<QComboBox*>();
    const int credit = methods->findData(QStringLiteral("credit"));
    ASSERT_GE(credit, 0);
    methods->setCurrentIndex(credit);
    Q_EMIT methods->activated(credit);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("checkoutFiscalCards")), nullptr)
        << "the Malawi authority's cards have no place in a Mozambican shop";
    confirm(sheet);
    sync();
    EXPECT_DOUBLE_EQ(serviceDebtOf(customerId), 18.99);
    EXPECT_NEAR(serviceExpectedCash(), 517.98, 1e-9) << "a credit sale brings no cash";

    // Evening: the drawer holds what the service expects; a correct count closes it.
    QDialog* summary = closeDrawer(517.98, QStringLiteral("517,98"));
    ASSERT_NE(summary, nullptr);
    const Json& closed = *atTheService([&] { return &service.state()["cash_sessions"]["sessions"][0]; });
    EXPECT_EQ(closed["status"], "closed");
    EXPECT_EQ(closed["variance"], 0.0);
    summary->accept();

    // The day on the dashboard: the two sales.
    auto* dashboard = goTo<DashboardPage>(QStringLiteral("/dashboard"));
    ASSERT_NE(dashboard, nullptr);
    dashboard->refresh();
    ASSERT_EVENTUALLY(std::abs(todayOnDashboard() - 56.97) < 1e-9);
}

}  // namespace
}  // namespace nelvo
