/*
 * Drives the whole application through its pages against a local fake service and checks each
 * step's figures there and on the screens. The fixture seeds the shop through the service, then a
 * test signs in, syncs and works through pages, sheets and dialogs. Two sources are compared: the
 * service's state, read directly, and what the application holds or shows. The steps of the long
 * test build on one another, so a change to an early quantity or price shifts the figures expected
 * after it. Page and service updates arrive asynchronously, so checks poll until a figure appears.
 */
#include "app_flow_fixture.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "core/root/nelvo_pos_app.h"
#include "core/state/state.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/pages/dashboard_page.h"
#include "features/analytics/presentation/pages/payments_analytics_page.h"
#include "features/analytics/presentation/pages/reports_page.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/auth/presentation/login_page.h"
#include "features/cash_drawer/presentation/cash_drawer_dialogs.h"
#include "features/cash_drawer/presentation/cash_drawer_page.h"
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "features/customers/presentation/pages/debt_management_page.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/customers/presentation/widgets/record_payment_sheet.h"
#include "features/documents/data/datasources/documents_local_data_source.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/presentation/components/document_editor_sheet.h"
#include "features/documents/presentation/components/document_pdf_builder.h"
#include "features/documents/presentation/pages/document_list_models.h"
#include "features/documents/presentation/pages/documents_page.h"
#include "features/operations/domain/inventory_stock_table.h"
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_session_page.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "features/operations/presentation/components/counting/inventory_counting_workspace.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_adjustment_sheet.h"
#include "features/operations/presentation/pages/inventory_detail_sheet.h"
#include "features/operations/presentation/pages/inventory_page.h"
#include "features/operations/presentation/pages/purchase_editor_sheet.h"
#include "features/operations/presentation/pages/purchase_entry_sheets.h"
#include "features/operations/presentation/pages/purchases_page.h"
#include "features/operations/presentation/pages/transfer_editor_sheet.h"
#include "features/operations/presentation/pages/transfers_page.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor_page.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/checkout_page.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "features/sale/presentation/pages/pos_page_cart_area.h"
#include "features/sale/presentation/widgets/checkout_sheet.h"
#include "features/sale/presentation/widgets/sale_reversal_dialogs.h"
#include "features/sync/data/sync_repository.h"
#include "features/sync/data/sync_repository_provider.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"
#include "platform/secure_storage_provider.h"
#include "services/printing_foundation_service_provider.h"
#include "shop_day_steps.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "eventually.h"
#include "fake_catalog.h"
#include "fake_malformed.h"
#include "fake_operations.h"
#include "fake_pdf_print_dialog.h"
#include "fake_raw_printer_port.h"
#include "fake_service.h"
#include "fake_shop.h"
#include "fake_shop_client.h"
#include "features/products/domain/inventory_stock_index.h"
#include "run_task.h"
#include "shown_widget.h"
#include "temp_dir.h"
#include "test_app_database.h"
#include "test_secure_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// These ids tie the seeded records to the checks. City Centre is the branch whose drawer and
// inventory rows the helpers read; Lakeside exists only because seedShop adds it under this id.
constexpr const char* kStore = "store-acme-main";
constexpr const char* kCity = "branch-acme-city";
constexpr const char* kLake = "branch-lake";

// A shop's day through the whole application against the local service on loopback: the shop has
// two branches, a product with stock in both, a customer, and a delivery waiting to be received.
// Each step is driven through the pages and checked on the service's figures and on the screens.
class ShopDay : public test::ShopDayTest {
protected:
    // The base seeding comes first because seedShop signs in and reads the ACME tenant out of the
    // service's state.
    void seedService() override {
        test::ShopDayTest::seedService();
        seedShop();
    }

    // The product, the customer and the delivery are posted as requests, so the service gives them
    // their ids; only the second branch is written straight into its state. The flour must come
    // before the delivery, whose line carries flourId.
    void seedShop() {
        test::FakeShopClient client(service);
        client.signIn();
        // Both branches stand before the product is posted, since its branch_settings name them by
        // id.
        test::fakeEnsureTenantBranch(service, service.state()["auth"]["tenants"]["ACME"]);
        test::fakeBranches(service).push_back(
            Json{{"id", kLake}, {"store_id", kStore}, {"name", "Lakeside"}});
        // The day's figures grow from these numbers: 10 bags at City Centre, 4 at Lakeside, and a
        // price of 185, so two bags make 370 and three make 555.
        const test::FakeShopClient::Answer flour = client.call(
            "POST", "/products",
            Json{{"store_id", kStore},
                 {"name", "Maize flour 10kg"},
                 {"sku", "MF-10"},
                 {"primary_barcode", "6009800000011"},
                 {"base_unit_code", "piece"},
                 {"units", Json::array({{{"code", "piece"}, {"name", "Piece"}, {"conversion_factor", 1}}})},
                 {"price", 185},
                 {"cost", 150},
                 {"track_inventory", true},
                 {"is_active", true},
                 {"branch_settings", Json::array({{{"branch_id", kCity}, {"stock_on_hand", 10}},
                                                  {{"branch_id", kLake}, {"stock_on_hand", 4}}})}});
        flourId = test::FakeShopClient::idOf(flour);
        // The debt starts at 0, so what the service later shows as owed comes from the day's own
        // steps. Three bags on credit, 555, stay well under the limit of 5000.
        customerId = test::FakeShopClient::idOf(client.call("POST", "/customers",
                                                            Json{{"store_id", kStore},
                                                                 {"customer_code", "CUS-1"},
                                                                 {"name", "Tiyamike Chirwa"},
                                                                 {"credit_limit", 5000},
                                                                 {"debt_balance", 0},
                                                                 {"is_active", true}}));
        // The entry only orders six bags. Stock at City Centre stays at 10 until the day's first
        // steps receive it, and then becomes 16.
        const test::FakeShopClient::Answer entry = client.call(
            "POST", "/purchase-entries",
            Json{{"store_id", kStore},
                 {"branch_id", kCity},
                 {"entry_number", "PE-1"},
                 {"lines",
                  Json::array(
                      {{{"store_product_id", flourId}, {"ordered_quantity", 6}, {"unit_cost", 150}}})}});
        entryId = test::FakeShopClient::idOf(entry);
        // Empties the log of the seeding's own requests. Otherwise the malformed replay would take
        // them for the application's, and the count of one POST to /products in the second test
        // would be wrong.
        service.clearRequests();
    }

    // Reads the service's own books, not the till's, so a sale the till has not sent yet does not
    // show here. It needs the flourId that seedShop fills.
    double serviceStock(const char* branch) { return test::fakeOnHand(service, branch, flourId); }
    double serviceExpectedCash() { return expectedCashAt(kCity); }
    // What the inventory page lists for a product (the flour unless named) at City Centre, -1 when
    // it lists no such row.
    double inventoryPageStock(InventoryPage* inventory, const std::string& productId = {}) {
        const std::string wanted = productId.empty() ? flourId : productId;
        // A page that is missing or has no table yet gives -1 instead of failing, so a polling
        // check keeps asking until the rows are there.
        if (inventory == nullptr || !inventory->table()) {
            return -1;
        }
        // Goes through the rows the page currently shows, not the whole table. Product and branch
        // must both match, because the flour has stock in two branches.
        for (std::uint32_t place : inventory->visiblePlaces()) {
            const InventoryStockRecord record = inventory->table()->record(place);
            if (record.storeProductId == wanted && record.branchId == kCity) {
                return record.onHandQuantity;
            }
        }
        return -1;
    }
    // What the sale grid's stock index holds for the flour, -1 when it holds nothing.
    double saleGridStock() {
        // Takes the first entry's available quantity, not a sum over the entries. The day expects
        // City Centre's figure from it: 16 after the delivery, not 20 with Lakeside's four.
        const auto index = container->read(posInventoryBranchStockIndexProvider);
        const auto entries = index->entriesOf(flourId);
        return entries.empty() ? -1 : entries.front().availableQuantity;
    }

    // The breakdown the payments page shows, empty before it has one.
    PaymentBreakdown paymentsShown() {
        // There are two ways to have nothing yet: the provider holds no value, or its value is an
        // empty optional. Both must be ruled out before the double dereference.
        const auto breakdown = container->read(paymentBreakdownProvider);
        return breakdown.valueOrNull() && breakdown.valueOrNull()->has_value() ? **breakdown.valueOrNull()
                                                                               : PaymentBreakdown{};
    }

    // Every request with a body the app sent today (once per method and path), again with each
    // field in turn missing or wrong: each gets an answer below 500 in the error shape the app
    // reads, and the service keeps serving.
    void replayTheDayMalformed() {
        // The requests are copied out before the replay, so clearing the service's log inside the
        // loop below takes nothing away from it.
        std::vector<test::FakeRequest> sent;
        std::set<std::pair<QByteArray, QString>> seen;
        for (const test::FakeRequest& request : service.requests()) {
            // The empty body is tested first, so a request without a body does not use up its
            // method and path, and a later one with a body is still kept. The insert reports true
            // only for the first of each pair.
            if (!request.body.isEmpty() && seen.insert({request.method, request.path}).second) {
                sent.push_back(request);
            }
        }
        // Without this floor, an empty or nearly empty log would let the replay pass with hardly
        // anything checked.
        ASSERT_GT(sent.size(), 10u);
        int variants = 0;
        for (const test::FakeRequest& request : sent) {
            // Parsing with exceptions off gives a discarded value for a body that is not JSON.
            // Such a request is skipped, as it has no fields to spoil.
            const Json body = Json::parse(request.body.toStdString(), nullptr, false);
            if (body.is_discarded()) {
                continue;
            }
            test::fakeForEachMalformed(body, [&](const Json& malformed) {
                ++variants;
                // Only the body changes; the rest of the request stays as the application sent it.
                // The answer is asked of the service object directly, not over the network.
                test::FakeRequest changed = request;
                changed.body = QByteArray::fromStdString(malformed.dump());
                const test::FakeResponse answer = service.answer(changed);
                const std::string what = request.method.toStdString() + ' ' + request.path.toStdString() +
                                         ' ' + malformed.dump().substr(0, 200);
                // A status below 400 is accepted too, so a variant may be carried out and change
                // the service's records. A failed assertion here leaves only the lambda, and the
                // remaining variants still run.
                ASSERT_LT(answer.status, 500) << what;
                if (answer.status >= 400) {
                    const Json error = Json::parse(answer.body.toStdString(), nullptr, false);
                    ASSERT_TRUE(error.is_object() && error.contains("message") &&
                                error["message"].is_string())
                        << what;
                }
            });
            service.clearRequests();
        }
        // Guards the replay itself: if the generator made few variants or none, the checks above
        // would have proved little.
        EXPECT_GT(variants, 1000);
        test::FakeShopClient client(service);
        // Signs in afresh, so the last request does not lean on whatever the malformed variants
        // did to earlier sessions.
        client.signIn();
        EXPECT_EQ(client.call("GET", QStringLiteral("/branches?store_id=") + QLatin1String(kStore)).status,
                  200)
            << "still serving";
    }

    double serviceDebt() { return debtOf(customerId); }

    // Sells `bags` of flour at the counter: for cash, the cashier typing what was handed over, or on
    // credit to the shop's customer.
    void sellFlour(int bags, const QString& handedOver, const char* method = "cash") {
        // A failed assertion in this helper ends the helper, not the test that called it. The test
        // then goes on with its next line and fails again on the figures the sale should have
        // changed.
        auto* sale = goTo<PosPage>(QStringLiteral("/pos"));
        ASSERT_NE(sale, nullptr);
        // The product comes from the till's own storage, so a sync must have brought it there
        // first. This also lets the helper sell while the service is stopped.
        const std::optional<PosProduct> flour =
            test::runTask(container->read(posLocalDataSourceProvider)->readProduct(flourId));
        ASSERT_TRUE(flour.has_value());
        ASSERT_EVENTUALLY(app->findChild<PosCartArea*>() != nullptr);
        auto* area = app->findChild<PosCartArea*>();
        for (int i = 0; i < bags; ++i) {
            area->addProduct(*flour);
        }
        // The method is a C string, so it is made a std::string before comparing; a plain == would
        // compare addresses, not text.
        if (std::string(method) == "credit") {
            pickTheFirstCustomer(area);
        }
        // Waits until the cart holds every bag before going on to the checkout. The quantity is
        // summed over the lines, so it does not matter whether the bags share one line.
        ASSERT_EVENTUALLY(cartQuantity() == bags);
        QTest::qWait(1000);
        auto* checkout = app->findChild<QPushButton*>(QStringLiteral("cartCheckoutButton"));
        ASSERT_NE(checkout, nullptr);
        ASSERT_EVENTUALLY(checkout->isEnabled());
        checkout->click();
        ASSERT_EVENTUALLY(page<CheckoutPage>() != nullptr && page<CheckoutPage>()->sheet() != nullptr);
        CheckoutSheet* sheet = page<CheckoutPage>()->sheet();
        if (std::string(method) == "credit") {
            auto* methods =
                sheet->findChild<QWidget*>(QStringLiteral("checkoutPaymentRow"))->findChild<QComboBox*>();
            ASSERT_NE(methods, nullptr);
            // findData gives -1 when no entry carries that data, so a checkout that does not offer
            // credit fails here instead of selecting nothing.
            const int credit = methods->findData(QStringLiteral("credit"));
            ASSERT_GE(credit, 0) << "credit is offered";
            methods->setCurrentIndex(credit);
            // Qt emits activated only when a user picks an entry, not when setCurrentIndex changes
            // it, so the signal is sent by hand as a cashier's choice would send it.
            Q_EMIT methods->activated(credit);
        } else {
            auto* tendered = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentTendered"));
            ASSERT_NE(tendered, nullptr);
            // The amount goes in as key presses because QLineEdit emits textEdited for typing but
            // not for setText. Selecting the text first makes the typed amount replace whatever
            // the field held instead of adding to it.
            tendered->setFocus();
            tendered->selectAll();
            QTest::keyClicks(tendered, handedOver);
        }
        // Moving the focus to the note makes the cashier leave the amount field, which is when a
        // line edit reports that editing has finished. The confirm button is looked at only after
        // that.
        sheet->findChild<QWidget*>(QStringLiteral("checkoutNote"))->setFocus();
        auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
        ASSERT_EVENTUALLY(confirm->isEnabled());
        confirm->click();
        // Being back on the sale screen means the till has finished the sale, not that the service
        // has it. Callers sync before they read the service's figures.
        ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/pos"));
    }

    // These ids are handed out by the service during seeding, so they are known only once seedShop
    // has run, and the helpers above depend on them.
    std::string flourId;
    std::string customerId;
    std::string entryId;
};

// One running account links the steps. City Centre's stock goes 10, 16, 14, 13, 14, 11, 8, 7, 9
// and Lakeside's 4, 7, while the drawer goes 1000, 1370, 1555, 1370. A step put in or taken out
// changes the figures after it.
TEST_F(ShopDay, FromTheDeliveryToTheClosedDrawer) {
    signInAsOwner();
    // Brings the seeded product and customer to the till, where the sales below look them up.
    sync();

    // Morning: the drawer opens with a float.
    openDrawer(QStringLiteral("1000"));
    auto* drawer = page<CashDrawerPage>();
    ASSERT_TRUE(drawer && drawer->session() && drawer->session()->expectedCash);
    EXPECT_EQ(*drawer->session()->expectedCash, 1000);

    // The delivery is received: stock rises at the service, on the inventory page and in the grid.
    auto* purchases = goTo<PurchasesPage>(QStringLiteral("/purchases"));
    ASSERT_NE(purchases, nullptr);
    purchases->setTab(PurchasesPage::entriesTab);
    ASSERT_EVENTUALLY(purchases->pane(PurchasesPage::entriesTab)->state() == OperationsTabPane::State::list);
    // Opens by position, which is why the tab must first have reached its list state. Seeding made
    // a single delivery, so row 0 is that one.
    purchases->openEntry(0);
    PurchaseEntryDetailSheet* detail = nullptr;
    ASSERT_EVENTUALLY((detail = app->window()->findChild<PurchaseEntryDetailSheet*>()) != nullptr &&
                      detail->receiveButton()->isVisibleTo(detail));
    detail->openReceiveSheet();
    PurchaseEntryOperationSheet* receive = nullptr;
    ASSERT_EVENTUALLY((receive = app->window()->findChild<PurchaseEntryOperationSheet*>(
                           QStringLiteral("receiveEntrySheet"))) != nullptr);
    ASSERT_EQ(receive->quantities().size(), 1u);
    // The sheet proposes the six bags that were ordered. The quantity is submitted untouched, so
    // the whole delivery arrives: 10 + 6 = 16.
    EXPECT_EQ(receive->quantities()[0]->text(), QStringLiteral("6.0"));
    test::runTask(receive->submit());
    ASSERT_EVENTUALLY_EQ(serviceStock(kCity), 16);
    EXPECT_EQ(serviceStock(kLake), 4);
    sync();
    auto* inventory = goTo<InventoryPage>(QStringLiteral("/inventory"));
    ASSERT_EVENTUALLY_EQ(inventoryPageStock(inventory), 16);
    ASSERT_EVENTUALLY_EQ(saleGridStock(), 16);

    // The next delivery is written down in the shop's own currency: no rate is asked for it.
    purchases = goTo<PurchasesPage>(QStringLiteral("/purchases"));
    ASSERT_NE(purchases, nullptr);
    // The task is held in a variable, not run to its end, so that the test can look at the sheet
    // while it is open. The payment, transfer and adjustment sheets below are opened the same way.
    QCoro::Task<void> writing = purchases->openPurchaseEditor(PurchaseMode::entry);
    PurchaseEditorSheet* nextEntry = nullptr;
    ASSERT_EVENTUALLY((nextEntry = app->window()->findChild<PurchaseEditorSheet*>()) != nullptr);
    EXPECT_EQ(nextEntry->currencyField()->editor()->text(), QStringLiteral("MWK"));
    EXPECT_FALSE(nextEntry->rateShown());
    // Dismissing rejects the sheet, so this second delivery is never submitted and the stock stays
    // at 16.
    dismissSheets();

    // A cash sale of two bags at the counter: stock falls, the drawer and the day's figure rise.
    sellFlour(2, QStringLiteral("400"));
    sync();
    EXPECT_EQ(serviceStock(kCity), 14);
    // The drawer gains the price, not the note handed over: 400 is tendered for 370, 30 goes back
    // as change, and 1000 + 370 = 1370.
    EXPECT_EQ(serviceExpectedCash(), 1370);
    ASSERT_EVENTUALLY_EQ(saleGridStock(), 14);
    auto* dashboard = goTo<DashboardPage>(QStringLiteral("/dashboard"));
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EVENTUALLY(todayOnDashboard() == 370);

    // The line goes down: a sale made offline waits on the till and reaches the shop once back.
    const quint16 port = service.port();
    service.stop();
    sellFlour(1, QStringLiteral("200"));
    EXPECT_EQ(serviceStock(kCity), 14) << "not sent yet";
    // The service comes back on the port it had before, where the running application goes on
    // looking for it.
    ASSERT_TRUE(service.start(port));
    sync();
    EXPECT_EQ(serviceStock(kCity), 13);
    // The sync delivers the waiting bag: stock goes from 14 to 13 and the drawer from 1370 to 1370
    // + 185 = 1555. The count of two sales below also shows that the offline one was recorded
    // once.
    EXPECT_EQ(serviceExpectedCash(), 1555);
    EXPECT_EQ(service.state()["sale_records"]["sales"].size(), 2u);
    dashboard = goTo<DashboardPage>(QStringLiteral("/dashboard"));
    ASSERT_NE(dashboard, nullptr);
    dashboard->refresh();
    ASSERT_EVENTUALLY(todayOnDashboard() == 555);

    // A bag of the first sale comes back: the refund is made from the sale's details.
    auto* documents = goTo<DocumentsPage>(QStringLiteral("/invoices"));
    ASSERT_NE(documents, nullptr);
    ASSERT_EVENTUALLY(documents->salesModel()->rowCount() == 2);
    std::optional<PosSaleRecord> first;
    // The search goes by total, so it does not depend on how the list is sorted. Totals are in
    // minor units: 37000 is the two-bag sale of 370, while the offline sale is 18500. The match is
    // copied out of the model.
    for (int row = 0; row < documents->salesModel()->rowCount(); ++row) {
        const PosSaleRecord& sale = documents->salesModel()->sale(row);
        if (sale.grandTotalMinor == 37000) {
            first = sale;
        }
    }
    // The service's id for the sale must be known here, because the refund is later looked up in
    // the service's records by it.
    ASSERT_TRUE(first && first->remoteSaleId);
    documents->openSaleDetail(*first);
    QPushButton* refund = nullptr;
    ASSERT_EVENTUALLY((refund = app->window()->findChild<QPushButton*>(QStringLiteral("invoiceRefund"))) !=
                      nullptr);
    refund->click();
    QDialog* reversal = nullptr;
    // Looks for the dialog by its object name and, failing that, by its type, so either way of
    // finding it is enough.
    ASSERT_EVENTUALLY((reversal = app->window()->findChild<QDialog*>(QStringLiteral("saleReversalDialog"))) !=
                          nullptr ||
                      (reversal = app->window()->findChild<SaleReversalDialog*>()) != nullptr);
    QWidget* line = nullptr;
    ASSERT_EVENTUALLY((line = reversal->findChild<QWidget*>(QStringLiteral("refundRow0"))) != nullptr);
    // One press of plus asks for one bag back, so the service should record a refunded quantity of
    // 1 out of the two sold.
    line->findChild<QPushButton*>(QStringLiteral("refundPlus"))->click();
    reversal->findChild<QPlainTextEdit*>(QStringLiteral("saleReversalReason"))
        ->setPlainText(QStringLiteral("Torn bag"));
    reversal->findChild<QPushButton*>(QStringLiteral("saleReversalSubmit"))->click();
    ASSERT_EVENTUALLY_EQ(serviceStock(kCity), 14);
    // The refund is paid from the drawer: 1555 - 185 = 1370. No sync comes before these checks, so
    // the refund must reach the service by itself.
    EXPECT_EQ(serviceExpectedCash(), 1370);
    const Json refunded = service.state()["sale_records"]["sales"][*first->remoteSaleId];
    EXPECT_EQ(refunded["line_items"][0]["refunded_quantity"], 1.0);
    dismissSheets();

    // A regular takes three bags on credit, then pays part of the debt on the debt page.
    sellFlour(3, QString(), "credit");
    sync();
    EXPECT_EQ(serviceStock(kCity), 11);
    EXPECT_EQ(serviceExpectedCash(), 1370) << "a credit sale brings no cash";
    EXPECT_EQ(serviceDebt(), 555);
    auto* debts = goTo<DebtManagementPage>(QStringLiteral("/debt"));
    ASSERT_NE(debts, nullptr);
    // Balances are kept in minor units, so 55500 reads as 555. A customer who is not listed gives
    // -1, which lets the polling checks wait for the row.
    const auto shownDebt = [&] {
        for (const PosCustomer* customer : debts->visibleCustomers()) {
            if (customer->id == customerId) {
                return static_cast<double>(customer->debtBalanceMinor) / 100;
            }
        }
        return -1.0;
    };
    ASSERT_EVENTUALLY_EQ(shownDebt(), 555);
    const PosCustomer* debtor = nullptr;
    for (const PosCustomer* customer : debts->visibleCustomers()) {
        debtor = customer->id == customerId ? customer : debtor;
    }
    ASSERT_NE(debtor, nullptr);
    QCoro::Task<void> paying = debts->openPaymentSheet(*debtor);
    RecordPaymentSheet* payment = nullptr;
    ASSERT_EVENTUALLY((payment = app->window()->findChild<RecordPaymentSheet*>()) != nullptr);
    payment->amountText()->setText(QStringLiteral("200"));
    payment->saveButton()->click();
    // 555 - 200 = 355, at the service first and then on the page. The 200 does not enter the
    // drawer's expected cash, which is still 1370 at closing time.
    ASSERT_EVENTUALLY_EQ(serviceDebt(), 355);
    ASSERT_EVENTUALLY_EQ(shownDebt(), 355);
    dismissSheets();

    // The regular asks for an invoice of two bags: made out to them, in the shop's currency, on the
    // shop's name, on the service's copy and on the printed page.
    documents = goTo<DocumentsPage>(QStringLiteral("/invoices"));
    ASSERT_NE(documents, nullptr);
    documents->openEditor();
    DocumentEditorSheet* invoiceEditor = nullptr;
    ASSERT_EVENTUALLY((invoiceEditor = app->window()->findChild<DocumentEditorSheet*>()) != nullptr &&
                      invoiceEditor->isReady());
    invoiceEditor->pickCustomer(customerId);
    invoiceEditor->pickLineProduct(0, flourId);
    QLineEdit* bags =
        invoiceEditor->findChild<FormattedNumberField*>(QStringLiteral("documentEditorLineQuantity"))
            ->editor();
    bags->setFocus();
    bags->selectAll();
    QTest::keyClicks(bags, QStringLiteral("2"));
    test::runTask(invoiceEditor->submit());
    // Gives a pointer into the service's records, or nullptr until the invoice arrives. A record
    // without a customer_id compares as null, so it does not match instead of throwing.
    const auto serviceInvoice = [&]() -> const Json* {
        for (const Json& record : service.state()["documents"]["records"]) {
            if (record.value("customer_id", Json()) == customerId) {
                return &record;
            }
        }
        return nullptr;
    };
    ASSERT_EVENTUALLY(serviceInvoice() != nullptr);
    EXPECT_EQ((*serviceInvoice())["currency_code"], "MWK");
    EXPECT_EQ((*serviceInvoice())["customer"]["name"], "Tiyamike Chirwa");
    // Two bags at 185 make 370. The invoice moves no stock: City Centre still has 11 bags when the
    // transfer below takes three.
    EXPECT_EQ((*serviceInvoice())["total"], 370.0);
    sync();
    std::optional<CommercialDocumentRecord> invoice;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test on the document number. The loop keeps the record by copy, for use after the list is
    // gone.
    ASSERT_EVENTUALLY(([&] {
        const auto local = container->read(documentsLocalDataSourceProvider);
        for (const CommercialDocumentRecord& record :
             test::runTask(local->readDocuments(DocumentListQuery{.storeId = kStore}))) {
            // The service's copy, under the service's number, has replaced the one staged here.
            if (record.customerId == customerId && record.documentNumber.rfind("INV-", 0) == 0) {
                invoice = record;
            }
        }
        return invoice.has_value();
    }()));
    const QByteArray printed = test::runTask(
        buildDocumentPdf(*invoice, container->read(signedInSessionProvider), QStringLiteral("en")));
    QBuffer pdfBytes;
    // The buffer is filled before it is opened, as QBuffer does not take new data while open. It
    // is declared before the document that reads from it, so it is destroyed after it.
    pdfBytes.setData(printed);
    pdfBytes.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&pdfBytes);
    ASSERT_GT(pdf.pageCount(), 0);
    const QString page = pdf.getAllText(0).text();
    for (const char* shown : {"Acme Main Store", "Tiyamike Chirwa", "MWK 370.00"}) {
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << " in " << page.toStdString();
    }
    EXPECT_FALSE(page.contains(QLatin1String("USD"))) << page.toStdString();
    dismissSheets();

    // Three bags go to Lakeside: dispatched from City Centre, then received there.
    auto* transfers = goTo<TransfersPage>(QStringLiteral("/transfers"));
    ASSERT_NE(transfers, nullptr);
    // Waits for loading to end, not for a list as on the purchases page: no transfer exists yet,
    // so the tab may well settle on an empty state.
    ASSERT_EVENTUALLY(transfers->pane(TransfersPage::transfersTab)->state() !=
                      OperationsTabPane::State::loading);
    QCoro::Task<void> editing = transfers->openTransferEditor();
    TransferEditorSheet* editor = nullptr;
    ASSERT_EVENTUALLY((editor = app->window()->findChild<TransferEditorSheet*>()) != nullptr);
    editor->chooseSource(std::string(kCity));
    editor->chooseDestination(std::string(kLake));
    editor->productPicker()->search(QStringLiteral("maize"));
    ASSERT_EVENTUALLY(editor->productPicker()->matches()->rowCount() > 0);
    editor->productPicker()->choose(0);
    editor->quantity()->setText(QStringLiteral("3"));
    test::runTask(editor->save());
    ASSERT_EVENTUALLY(test::fakeOperations(service)["transfers"].size() == 1u);
    OperationsCardModel* cards = transfers->pane(TransfersPage::transfersTab)->list()->cards();
    // The card's text tells which action runCardAction would run. Waiting for it to say Dispatch
    // here, and Receive below, keeps the second call from acting on a card that still offers the
    // first step.
    ASSERT_EVENTUALLY(cards->rowCount() == 1 && cards->card(0).actionText == QStringLiteral("Dispatch"));
    transfers->runCardAction(0);
    // Dispatch takes the three bags out of City Centre, 11 - 3 = 8, but Lakeside gets them only on
    // receipt, 4 + 3 = 7. In between they are in neither branch's stock.
    ASSERT_EVENTUALLY_EQ(serviceStock(kCity), 8);
    EXPECT_EQ(serviceStock(kLake), 4) << "on the road";
    ASSERT_EVENTUALLY(cards->rowCount() == 1 && cards->card(0).actionText == QStringLiteral("Receive"));
    transfers->runCardAction(0);
    ASSERT_EVENTUALLY_EQ(serviceStock(kLake), 7);
    EXPECT_EQ(serviceStock(kCity), 8);
    sync();
    inventory = goTo<InventoryPage>(QStringLiteral("/inventory"));
    ASSERT_EVENTUALLY_EQ(inventoryPageStock(inventory), 8);

    // The evening stock-take finds one bag fewer than the books; approving it books the loss.
    inventory->setTab(InventoryPage::auditTab);
    ASSERT_NE(inventory->countingWorkspace(), nullptr);
    inventory->countingWorkspace()->openCreateSessionSheet();
    CountCreateSessionSheet* create = nullptr;
    ASSERT_EVENTUALLY((create = app->window()->findChild<CountCreateSessionSheet*>()) != nullptr);
    create->findChild<QLineEdit*>(QStringLiteral("countSessionName"))
        ->setText(QStringLiteral("Evening count"));
    create->submit();
    CountSessionPage* counting = nullptr;
    ASSERT_EVENTUALLY((counting = app->window()->findChild<CountSessionPage*>()) != nullptr);
    // The sheet asks for the count to begin at once, so it opens counting, with nothing to start.
    ASSERT_EVENTUALLY(counting->filteredLineIds().size() == 1 &&
                      std::ranges::count(counting->shownActions(), CountSessionAction::pause) == 1);
    EXPECT_EQ(std::ranges::count(counting->shownActions(), CountSessionAction::start), 0);
    EXPECT_EQ(test::fakeOperations(service)["count_sessions"][0]["status"], "active");
    counting->scanCode()->setText(QStringLiteral("6009800000011"));
    // Seven are counted where the books hold eight, which makes the single discrepancy line
    // expected below.
    counting->scanQuantity()->setText(QStringLiteral("7"));
    counting->submitScan();
    ASSERT_EVENTUALLY(!counting->busy() &&
                      test::fakeOperations(service)["count_sessions"][0]["discrepancy_lines"] == 1);
    EXPECT_EQ(serviceStock(kCity), 8) << "nothing booked before the approval";
    // Each action is awaited before it is used, because approval is offered only once the session
    // has been completed.
    ASSERT_EVENTUALLY(std::ranges::count(counting->shownActions(), CountSessionAction::complete) == 1);
    counting->completeSession();
    ASSERT_EVENTUALLY(std::ranges::count(counting->shownActions(), CountSessionAction::approve) == 1);
    counting->approveSession();
    QDialog* approval = nullptr;
    ASSERT_EVENTUALLY((approval = test::shownWidget<QDialog>(QStringLiteral("countDecisionDialog"))) !=
                      nullptr);
    approval->findChild<NelvoButton*>(QStringLiteral("countDecisionConfirm"))->click();
    // Approval books the missing bag: 8 - 1 = 7. Lakeside now holds 7 as well, so only the branch
    // check in inventoryPageStock tells the two rows apart.
    ASSERT_EVENTUALLY_EQ(serviceStock(kCity), 7);
    EXPECT_EQ(serviceStock(kLake), 7);
    dismissSheets();
    sync();
    inventory = goTo<InventoryPage>(QStringLiteral("/inventory"));
    // The page was left on its audit tab by the stock-take, so the stock tab is chosen again
    // before its rows are read.
    inventory->setTab(InventoryPage::stockTab);
    ASSERT_EVENTUALLY_EQ(inventoryPageStock(inventory), 7);

    // Two bags turn up behind the shelf: the stock row's detail opens the adjustment, which the
    // service books and the page shows.
    std::optional<InventoryStockRecord> flourRow;
    for (std::uint32_t place : inventory->visiblePlaces()) {
        const InventoryStockRecord record = inventory->table()->record(place);
        if (record.storeProductId == flourId && record.branchId == kCity) {
            flourRow = record;
        }
    }
    ASSERT_TRUE(flourRow.has_value());
    // Sends the signal that activating a row sends, with a copy of the flour's record at City
    // Centre, in place of finding and clicking the row on screen.
    Q_EMIT inventory->stockRowActivated(*flourRow);
    InventoryDetailSheet* stockDetail = nullptr;
    ASSERT_EVENTUALLY((stockDetail = app->window()->findChild<InventoryDetailSheet*>()) != nullptr);
    QCoro::Task<void> adjusting = stockDetail->openAdjustment();
    InventoryAdjustmentSheet* adjustment = nullptr;
    ASSERT_EVENTUALLY((adjustment = app->window()->findChild<InventoryAdjustmentSheet*>()) != nullptr &&
                      adjustment->product().has_value());
    adjustment->chooseAdjustmentType("increase");
    adjustment->quantityController()->setText(QStringLiteral("2"));
    adjustment->apply();
    ASSERT_EVENTUALLY_EQ(serviceStock(kCity), 9);
    ASSERT_EVENTUALLY_EQ(inventoryPageStock(inventory), 9);
    ASSERT_EVENTUALLY(!adjustment->isVisible());
    // The polling check above passes the first time it sees 9. If the two bags were then added
    // again on top of the service's figure, the page would move on to 11, so it is read once more
    // after a pause.
    QTest::qWait(300);
    EXPECT_EQ(inventoryPageStock(inventory), 9) << "the service's figure already holds the two bags";
    // The detail still open shows the stock after the adjustment, and lists the adjustment once.
    EXPECT_EVENTUALLY_EQ(stockDetail->shownRow().onHandQuantity, 9);
    EXPECT_EQ(stockDetail->shownRow().availableQuantity, 9);
    // Its insights are read again, so they show the service's figure after the two bags too.
    const auto insightsAvailable = [&] {
        const auto value = container->read(
            inventoryProductInsightsProvider(InventoryProductInsightsKey{std::string(kCity), flourId}));
        // While the insights are read again the provider may still hold the earlier answer. An
        // empty string is given until loading ends, so an old figure cannot pass. The number is
        // compared as JSON text, hence "9".
        const Json* answer = value.valueOrNull();
        return answer != nullptr && !value.isLoading()
                   ? answer->value("insights", Json::object()).value("available_stock", Json()).dump()
                   : std::string();
    };
    EXPECT_EVENTUALLY_EQ(insightsAvailable(), "9");
    const auto adjustmentsListed = [&] {
        const auto listed = container->read(inventoryMovementsProvider(OptionalKey(flourId)));
        int count = 0;
        for (const InventoryMovementRecord& movement :
             listed.valueOrNull() ? *listed.valueOrNull() : std::vector<InventoryMovementRecord>{}) {
            // Adds one for each movement that matches on type, direction, quantity and branch, so
            // the delivery, the sales and the stock-take's loss are left out.
            count += movement.movementType == "adjustment" && movement.direction == "in" &&
                     movement.quantity == 2 && movement.branchId == kCity;
        }
        return count;
    };
    EXPECT_EVENTUALLY_EQ(adjustmentsListed(), 1);
    // A second copy could still arrive after the count first reached 1, so it is taken again after
    // a pause.
    QTest::qWait(300);
    EXPECT_EQ(adjustmentsListed(), 1) << "the till's record and the service's are one movement";
    // Drops the index the provider holds, so the next read builds it anew from the till's stored
    // stock and must come to 9 as well.
    container->invalidate(posInventoryBranchStockIndexProvider);
    EXPECT_EVENTUALLY_EQ(saleGridStock(), 9);
    QTest::qWait(300);
    EXPECT_EQ(saleGridStock(), 9);
    dismissSheets();

    // Evening: the drawer holds what the service expects; a correct count closes it without variance.
    QDialog* summary = closeDrawer(1370, QStringLiteral("1370"));
    ASSERT_NE(summary, nullptr);
    const Json& closed = service.state()["cash_sessions"]["sessions"][0];
    EXPECT_EQ(closed["status"], "closed");
    // 1000 of float, 370 and 185 from the cash sales, less 185 refunded, make 1370, the same as
    // the count typed, so the variance is 0.
    EXPECT_EQ(closed["variance"], 0.0);
    EXPECT_TRUE(closed["review_status"].is_null()) << "nothing waits for a manager";
    summary->accept();

    // The day on the dashboard and the reports: three sales worth 1110, one bag of 185 refunded.
    dashboard = goTo<DashboardPage>(QStringLiteral("/dashboard"));
    ASSERT_NE(dashboard, nullptr);
    dashboard->refresh();
    // Sales of 370, 185 and 555 make 1110, and 1110 - 185 = 925. Neither the invoice of 370 nor
    // the 200 paid on the debt counts as a sale here.
    ASSERT_EVENTUALLY(todayOnDashboard() == 925);
    auto* reports = goTo<ReportsPage>(QStringLiteral("/reports"));
    ASSERT_NE(reports, nullptr);
    ASSERT_EVENTUALLY(reports->contentState() == QStringLiteral("content"));
    // The month's figure equals the day's, because the shop was seeded without any earlier sale.
    EXPECT_EQ((*container->read(analyticsSnapshotProvider).value())->summary.periodSales.monthSales, 925);

    // The payments page shows each payment as it was taken: cash 370 + 185, credit 555.
    auto* payments = goTo<PaymentsAnalyticsPage>(QStringLiteral("/payments"));
    ASSERT_NE(payments, nullptr);
    payments->choosePreset(PaymentFilterPreset::today);
    ASSERT_EVENTUALLY(payments->contentState() == QStringLiteral("content") &&
                      paymentsShown().totalTransactions == 3);
    const PaymentBreakdown shown = paymentsShown();
    // This page does not take the refund off, unlike the dashboard: 370 + 185 + 555 = 1110,
    // against 925 there.
    EXPECT_EQ(shown.totalAmount, 1110);
    std::map<std::string, double> byMethod;
    for (const PaymentMethodStat& method : shown.methods) {
        byMethod[method.method] = method.amount;
    }
    // Comparing whole maps also proves that no other method is listed, so the refund and the debt
    // payment do not appear under one of their own.
    EXPECT_EQ(byMethod, (std::map<std::string, double>{{"cash", 555}, {"credit", 555}}));

    // Comes last because it needs the whole day's request log and because variants the service
    // accepts may alter its records, which would upset any figure checked afterwards.
    replayTheDayMalformed();
}

// A product made in the editor with stock on the shelf: the service books that stock in the
// till's branch, and the inventory page lists it at once, before any sync.
TEST_F(ShopDay, ANewProductsOpeningStockReachesTheServiceAndTheInventoryPage) {
    signInAsOwner();
    sync();
    auto* inventory = goTo<InventoryPage>(QStringLiteral("/inventory"));
    ASSERT_NE(inventory, nullptr);
    inventory->setTab(InventoryPage::stockTab);
    // Waiting for the flour's ten bags makes sure the page has loaded its table before the new
    // product exists, so the later check covers a row joining stock that was already read.
    ASSERT_EVENTUALLY_EQ(inventoryPageStock(inventory), 10);

    auto* editorPage = goTo<ProductEditorPage>(QStringLiteral("/products/editor"));
    ASSERT_NE(editorPage, nullptr);
    ASSERT_EVENTUALLY(editorPage->editor() != nullptr && editorPage->editor()->isVisible());
    type(editorField(editorPage, "productEditorName"), QStringLiteral("Walk flour 5kg"));
    type(editorField(editorPage, "productEditorPrice"), QStringLiteral("95"));
    type(editorField(editorPage, "productEditorStock"), QStringLiteral("10"));
    editorPage->editor()->save();
    ASSERT_EVENTUALLY_EQ(location(), QStringLiteral("/products"));

    const auto posts = service.requestsTo("POST", "/products");
    // Exactly one request is expected: the seeding's own POST was cleared from the log, and saving
    // must not send the product twice.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].json()["stock_on_hand"], 10.0) << "the editor sends the stock typed";
    std::string walkId;
    // The service chose the new product's id, so it is found by the name typed in the editor.
    for (const Json& product : test::fakeCatalog(service)["products"]) {
        if (test::fakeText(product, "name") == "Walk flour 5kg") {
            walkId = test::fakeText(product, "id");
        }
    }
    ASSERT_FALSE(walkId.empty());
    EXPECT_EQ(test::fakeOnHand(service, kCity, walkId), 10) << "the opening stock is in the till's branch";
    // The opening stock belongs to one branch alone; Lakeside must not receive a copy of the ten.
    EXPECT_EQ(test::fakeOnHand(service, kLake, walkId), 0);

    inventory = goTo<InventoryPage>(QStringLiteral("/inventory"));
    inventory->setTab(InventoryPage::stockTab);
    // Listed before any sync.
    EXPECT_EVENTUALLY_EQ(inventoryPageStock(inventory, walkId), 10);

    // The next pull answers the same ten, and the page keeps showing them.
    sync();
    // Reads the till's stored copy after the pull. Opening stock counted both locally and from the
    // service would show 20 here or on the page instead of 10.
    const std::optional<PosProduct> stored =
        test::runTask(container->read(posLocalDataSourceProvider)->readProduct(walkId));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->stockOnHand, 10);
    EXPECT_EVENTUALLY_EQ(inventoryPageStock(inventory, walkId), 10);
}

}  // namespace
}  // namespace nelvo
