#pragma once

#include "app_flow_fixture.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/cash_drawer/presentation/cash_drawer_dialogs.h"
#include "features/cash_drawer/presentation/cash_drawer_page.h"
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor_page.h"

#include "fake_catalog.h"
#include "fake_shop.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace nelvo::test {

// What every shop's day through the application reads and does, whatever the shop.
class ShopDayTest : public AppFlowTest {
protected:
    void sync() { runTask(container->read(syncRepositoryProvider)->runManualSync(true, "manual")); }

    // The service's expected cash of the branch's open drawer, -1 when none is open.
    double expectedCashAt(const std::string& branch) {
        const Json* open = fakeOpenCashSession(service, branch);
        return open != nullptr ? fakeExpectedCash(service, *open) : -1;
    }
    // What the customer owes at the service, -1 for an unknown customer.
    double debtOf(const std::string& customerId) {
        const Json* customer = fakeFindById(fakeCatalog(service)["customers"], customerId);
        return customer != nullptr ? fakeNumber(*customer, "debt_balance") : -1;
    }

    // The dashboard's figure of today's sales, -1 before it has one.
    double todayOnDashboard() {
        const auto snapshot = container->read(analyticsSnapshotProvider);
        return snapshot.hasValue() && snapshot.value()->has_value()
                   ? (*snapshot.value())->summary.periodSales.todaySales
                   : -1;
    }

    double cartQuantity() {
        const auto held = container->read(cartControllerProvider);
        const auto* cart = held.valueOrNull();
        double quantity = 0;
        for (const auto& line : cart ? cart->lines : std::vector<CartLine>{}) {
            quantity += line.quantity;
        }
        return quantity;
    }

    // The cart goes to the first customer the sale screen's picker lists.
    void pickTheFirstCustomer(PosCartArea* area) {
        area->pickCustomer();
        CustomerPickerDialog* picker = nullptr;
        ASSERT_EVENTUALLY((picker = app->window()->findChild<CustomerPickerDialog*>()) != nullptr &&
                          picker->model().rowCount() > 0);
        picker->chooseRow(0);
        ASSERT_EVENTUALLY(container->read(cartControllerProvider).valueOrNull() &&
                          container->read(cartControllerProvider).valueOrNull()->customer.has_value());
    }

    // The text field of the product editor's field of that name, nullptr (and a failure) without one.
    static QLineEdit* editorField(ProductEditorPage* editorPage, const char* name) {
        QWidget* frame = editorPage->editor()->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(frame, nullptr) << name;
        return frame != nullptr ? frame->findChild<QLineEdit*>() : nullptr;
    }

    // Morning: the closed drawer opens with the float typed.
    void openDrawer(const QString& floatTyped) {
        auto* drawer = goTo<CashDrawerPage>(QStringLiteral("/cash-drawer"));
        ASSERT_NE(drawer, nullptr);
        ASSERT_EVENTUALLY_EQ(drawer->shownState(), QStringLiteral("closed"));
        type(drawer->floatField(), floatTyped);
        drawer->button(QStringLiteral("cashOpenButton"))->click();
        ASSERT_EVENTUALLY_EQ(drawer->shownState(), QStringLiteral("open"));
    }
    // Evening: the open drawer, once it shows `expected`, closes on the count typed; the closing
    // summary is left open, nullptr when it never came.
    QDialog* closeDrawer(double expected, const QString& countTyped) {
        auto* drawer = goTo<CashDrawerPage>(QStringLiteral("/cash-drawer"));
        EXPECT_NE(drawer, nullptr);
        EXPECT_EVENTUALLY(drawer != nullptr && drawer->shownState() == QStringLiteral("open") &&
                          drawer->session() && drawer->session()->expectedCash &&
                          std::abs(*drawer->session()->expectedCash - expected) < 1e-9);
        if (drawer == nullptr) {
            return nullptr;
        }
        drawer->button(QStringLiteral("cashCloseButton"))->click();
        CashBlindCountDialog* count = nullptr;
        EXPECT_EVENTUALLY((count = app->window()->findChild<CashBlindCountDialog*>()) != nullptr);
        if (count == nullptr) {
            return nullptr;
        }
        type(count->countedField(), countTyped);
        count->confirmButton()->click();
        QDialog* summary = nullptr;
        EXPECT_EVENTUALLY((summary = app->window()->findChild<QDialog*>(
                               QStringLiteral("cashClosedSummaryDialog"))) != nullptr);
        return summary;
    }

    // Closes whatever sheet or dialog a step left open over the pages.
    void dismissSheets() {
        for (QDialog* open : app->window()->findChildren<QDialog*>()) {
            if (open->isVisible()) {
                open->reject();
            }
        }
        QTest::qWait(50);
    }
};

}  // namespace nelvo::test
