#include "core/format/charged_money.h"
#include "core/format/date_time_format.h"
#include "core/time/date_time.h"
#include "core/time/one_shot_timer.h"
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/pages/pos_page_customer_display.h"
#include "features/sale/presentation/pages/pos_page_history.h"
#include "features/sale/presentation/pages/pos_page_restore_review.h"
#include "features/sale/presentation/pages/pos_product_card_delegate.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"
#include "features/sale/presentation/widgets/sale_screen_scanner_page.h"
#include "features/sale/presentation/widgets/scanner_cart_panel.h"
#include "l10n/display_language_provider.h"
#include "settings/presentation/app_settings_controller.h"

#include "app_flow_fixture.h"
#include "fake_catalog.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTest>
#include <QToolButton>

#include <tuple>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::untrackedProduct;

// The kwacha shop of the local service, its screens in one language: every screen of the sale side
// shows a sale of 2,912.50 (2,500 and 16.5 % VAT) in kwacha, with that language's digits and
// grouping, and its dates in that language's form.
struct LanguageCase {
    const char* language;
    const char* grandTotal;  // 291250 minor units as every screen shows it
    const char* price;       // 250000 minor units, the price before tax
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.language;
}

QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

class SaleScreensFormatTest : public test::AppFlowTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The screen's texts hold the total as the shop's format gives it, and nothing in the format of
    // a context left empty (English, dollars).
    void expectShopFormat(const QStringList& texts, const char* screen, const char* amount = nullptr) const {
        SCOPED_TRACE(screen);
        const QString total = QString::fromUtf8(amount ? amount : GetParam().grandTotal);
        EXPECT_TRUE(texts.join(u'\n').contains(total)) << texts.join(QStringLiteral(" | ")).toStdString();
        const bool english = std::string(GetParam().language) == "en";
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(QStringLiteral("USD"))) << text.toStdString();
            // English puts the code before the number; Arabic, which writes the same digits and
            // separators, after it.
            EXPECT_FALSE(!english && text.contains(QStringLiteral("MWK 2,912.50"))) << text.toStdString();
        }
    }
    FormatContext shopFormat() const {
        FormatContext format;
        format.locale = NelvoLocale::parse(GetParam().language);
        format.storeScope = NelvoStoreScope{"MWK", std::string("MW")};
        return format;
    }
    template <class Widget>
    Widget* shown() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Widget*>(top); found && found->isVisible()) {
                return found;
            }
            for (Widget* found : top->findChildren<Widget*>()) {
                if (found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    void screenshot(QWidget* widget, const char* name) const {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        QTest::qWait(50);
        EXPECT_TRUE(widget->grab().save(QDir(dir).absoluteFilePath(
            QStringLiteral("%1-mwk-%2.png").arg(QLatin1String(name), QLatin1String(GetParam().language)))));
    }
    PosSaleRecord onlyStoredSale() const {
        SqlConnection connection = database->connect();
        const auto text = connection.queryValue<std::string>("SELECT sale_json FROM pos_sale_entries");
        return PosSaleRecord::fromJson(Json::parse(text.value_or("{}")));
    }
};

TEST_P(SaleScreensFormatTest, EveryScreenOfTheSaleShowsTheShopsCurrencyInTheUsersLanguage) {
    const LanguageCase& c = GetParam();
    // The format the screens get is made of the shop and the language, nothing else: checked
    // against the literal so a formatter change cannot hide behind itself.
    ASSERT_EQ(formatSaleMinor(shopFormat(), 291250), QString::fromUtf8(c.grandTotal));
    ASSERT_EQ(formatSaleMinor(shopFormat(), 250000), QString::fromUtf8(c.price));
    test::serveStandardVat(service);
    // The service knows the products too, so a catalogue refresh keeps them as they are here.
    Json& products = test::fakeCatalog(service)["products"];
    for (const auto& [id, name, price, tax] : {std::tuple{"p-maize", "Maize flour 25kg", 2912.50, ""},
                                               std::tuple{"p-rice", "Rice 10kg", 2500.0, "vat-std"}}) {
        Json product{{"id", id},       {"store_id", "store-acme-main"}, {"name", name},
                     {"price", price}, {"track_inventory", false},      {"is_active", true}};
        if (*tax) {
            product["tax_profile_id"] = tax;
        }
        products.push_back(product);
    }
    // Wide enough for the pane to offer the customer display.
    app->resize(1800, 1000);
    ASSERT_EVENTUALLY(page<LoginPage>() != nullptr);
    test::runTask(container->notifier(authControllerProvider)
                      ->login("owner@acme.test", "acme-owner-2025", "ACME", "en"));
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    test::runTask(container->notifier(appSettingsControllerProvider)->setLanguageCode(c.language));
    ASSERT_EVENTUALLY_EQ(container->read(displayLanguageProvider), std::string(c.language));

    PosProduct maize = untrackedProduct("p-maize", "Maize flour 25kg", 291250);
    test::runTask(container->read(posLocalDataSourceProvider)->upsertProduct(maize));
    ASSERT_EVENTUALLY(app->findChild<PosCartArea*>() != nullptr);
    PosPage* sale = page<PosPage>();
    ASSERT_NE(sale, nullptr);
    // Grid card: the product's shelf price.
    expectShopFormat({sale->cardDelegate()->priceText(maize)}, "grid card");

    PosProduct taxed = untrackedProduct("p-rice", "Rice 10kg", 250000);
    taxed.taxProfileId = "vat-std";
    test::runTask(container->read(posLocalDataSourceProvider)->upsertProduct(taxed));
    app->findChild<PosCartArea*>()->addProduct(taxed);
    const auto grandTotal = [this]() -> std::int64_t {
        const AsyncValue<PosCart> state = container->read(cartControllerProvider);
        return state.valueOrNull() && state.valueOrNull()->totals
                   ? state.valueOrNull()->totals->grandTotalMinor
                   : -1;
    };
    ASSERT_EVENTUALLY_EQ(grandTotal(), 291250);
    auto* pane = app->findChild<CartPane*>();
    ASSERT_NE(pane, nullptr);
    ASSERT_EVENTUALLY(labelTexts(pane).join(u'\n').contains(QString::fromUtf8(c.grandTotal)));
    expectShopFormat(labelTexts(pane), "cart pane");

    // Customer display, opened from the pane.
    pane->displayButton()->click();
    ASSERT_EVENTUALLY(shown<CustomerDisplayPage>() != nullptr);
    CustomerDisplayPage* display = shown<CustomerDisplayPage>();
    expectShopFormat(labelTexts(display), "customer display");
    EXPECT_TRUE(display->timestampLabel()->text().contains(
        formatCompactDate(shopFormat(), DateTime::fromQDateTime(QDateTime::currentDateTime()))))
        << display->timestampLabel()->text().toStdString();
    screenshot(display, "customer-display");
    display->findChild<QToolButton*>(QStringLiteral("displayClose"))->click();
    ASSERT_EVENTUALLY(shown<CustomerDisplayPage>() == nullptr);

    // Scanner cart panel, as the sale page's scanner makes it.
    {
        SaleScreenScannerServices services;
        services.preferences = preferences.get();
        services.timers = [] { return makeQtOneShotTimer(); };
        std::unique_ptr<PosCameraCaptureScannerPage> scanner(
            createSaleScreenScannerPage(*container, services));
        scanner->resize(1000, 700);
        scanner->show();
        auto* panel = scanner->findChild<ScannerCartPanel*>();
        ASSERT_NE(panel, nullptr);
        ASSERT_EVENTUALLY(labelTexts(panel).join(u'\n').contains(QString::fromUtf8(c.grandTotal)));
        expectShopFormat(labelTexts(panel), "scanner panel");
    }

    // Customer picker: a customer owing the sale's amount and holding it in advance.
    PosCustomer owing;
    owing.id = "cust-owing";
    owing.storeId = "store-acme-main";
    owing.name = "Chikondi Banda";
    owing.customerCode = "C0042";
    owing.debtBalanceMinor = 291250;
    owing.prepaidBalanceMinor = 291250;
    test::runTask(container->read(posLocalDataSourceProvider)->replaceCustomers({owing}, "store-acme-main"));
    container->invalidate(customerDirectoryProvider);
    pane->customerButton()->click();
    ASSERT_EVENTUALLY(shown<CustomerPickerDialog>() != nullptr);
    CustomerPickerDialog* picker = shown<CustomerPickerDialog>();
    ASSERT_EVENTUALLY(picker->model().rowCount() >= 1);
    const QModelIndex row = picker->model().index(0, 0);
    expectShopFormat({picker->model().data(row, CustomerPickerListModel::prepaidRole).toString(),
                      picker->model().data(row, CustomerPickerListModel::debtRole).toString()},
                     "customer picker");
    picker->reject();

    // Checkout, then the sale it stores.
    auto* checkoutButton = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
    ASSERT_EVENTUALLY(checkoutButton->isEnabled());
    checkoutButton->click();
    ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
    CheckoutSheet* checkout = page<CheckoutPage>()->sheet();
    ASSERT_EVENTUALLY(labelTexts(checkout).join(u'\n').contains(QString::fromUtf8(c.grandTotal)));
    expectShopFormat(labelTexts(checkout), "checkout");
    auto* confirm = checkout->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
    ASSERT_EVENTUALLY(confirm->isEnabled());
    confirm->click();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    ASSERT_EVENTUALLY(storedSales() == 1);
    const PosSaleRecord stored = onlyStoredSale();
    ASSERT_EQ(stored.grandTotalMinor, 291250);

    // Invoice details of that sale.
    {
        InvoiceDetailsSheet details(*container, stored, std::nullopt);
        details.resize(900, 900);
        details.show();
        expectShopFormat(labelTexts(&details), "invoice details");
    }

    // Cart history, from the new pane, and the restore review of its sale.
    ASSERT_EVENTUALLY(page<PosPage>() != nullptr && app->findChild<CartPane*>() != nullptr);
    app->findChild<CartPane*>()->findChild<QToolButton*>(QStringLiteral("cartHistoryButton"))->click();
    ASSERT_EVENTUALLY(app->findChild<CartHistoryPanel*>() != nullptr &&
                      app->findChild<CartHistoryPanel*>()->isVisible());
    CartHistoryPanel* history = app->findChild<CartHistoryPanel*>();
    ASSERT_EVENTUALLY(history->findChild<QLabel*>(QStringLiteral("historySummaryTotal"))
                          ->text()
                          .contains(QString::fromUtf8(c.grandTotal)));
    expectShopFormat(labelTexts(history), "cart history");
    screenshot(history, "cart-history");

    history->restoreSale(0);
    ASSERT_EVENTUALLY(shown<RestoreCartReviewDialog>() != nullptr);
    RestoreCartReviewDialog* review = shown<RestoreCartReviewDialog>();
    QTest::qWait(500);
    // The review prices the lines as they are now, before tax.
    expectShopFormat(labelTexts(review), "restore review", c.price);
    EXPECT_TRUE(
        labelTexts(review).join(u'\n').contains(formatCompactDate(shopFormat(), stored.soldAt->toLocal())))
        << labelTexts(review).join(QStringLiteral(" | ")).toStdString();
    review->reject();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SaleScreensFormatTest,
    ::testing::Values(LanguageCase{"en", "MWK 2,912.50", "MWK 2,500.00"},
                      LanguageCase{"pt", "MWK\u00a02.912,50", "MWK\u00a02.500,00"},
                      // Arabic writes amounts in the plain digits its texts use, never a second kind.
                      LanguageCase{"ar", "\u200f2,912.50\u00a0MWK", "\u200f2,500.00\u00a0MWK"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace nelvo
