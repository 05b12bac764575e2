// The checkout sheet over its logic: what the cashier can press, and pictures of the sheet in
// English and Arabic in <build>/screenshots/.
#include "features/sale/presentation/widgets/checkout_sheet.h"

#include "checkout_fixture.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Builds and shows a sheet over the harness's model. The harness and the confirmed counter must
// outlive the sheet, since the callback keeps the bare pointer; pass null when presses need not be
// counted. mayAdjust sets the discount and fee rights together.
std::unique_ptr<CheckoutSheet> sheetOver(SheetHarness& harness, int* confirmed = nullptr,
                                         bool mayAdjust = true) {
    CheckoutSheetInputs inputs;
    inputs.model = harness.model;
    inputs.canApplyDiscounts = mayAdjust;
    inputs.canApplyFees = mayAdjust;
    inputs.onConfirm = [confirmed] {
        if (confirmed) {
            ++*confirmed;
        }
    };
    auto sheet = std::make_unique<CheckoutSheet>(std::move(inputs), PosScreenServices{});
    sheet->resize(720, 900);
    // The sheet must be shown, because isVisible() is false for a child of a hidden window.
    sheet->show();
    return sheet;
}

TEST(CheckoutSheetWidget, TheOnlyPaymentRowCannotBeRemoved) {
    ScreenshotLook look("en");
    SheetHarness harness(cartOfTotal(10000, 10000));
    auto sheet = sheetOver(harness);
    auto removes = sheet->findChildren<QToolButton*>(QStringLiteral("checkoutRemovePayment"));
    ASSERT_EQ(removes.size(), 1);
    EXPECT_FALSE(removes[0]->isEnabled());

    sheet->findChild<QPushButton*>(QStringLiteral("checkoutAddPayment"))->click();
    QCoreApplication::processEvents();
    // The buttons are looked up again because the earlier list holds only the one from the single
    // row. With two rows, even the first can be removed.
    removes = sheet->findChildren<QToolButton*>(QStringLiteral("checkoutRemovePayment"));
    ASSERT_EQ(removes.size(), 2);
    EXPECT_TRUE(removes[0]->isEnabled());
    // Adding a row counts as touching the payments, so the server's total no longer rewrites them.
    EXPECT_TRUE(harness.model->payments().touched());
}

TEST(CheckoutSheetWidget, AQuotationShowsNoPaymentsAndConfirmsAtOnce) {
    ScreenshotLook look("en");
    SheetHarness harness(cartOfTotal(10000, 10000), "quotation");
    int confirmed = 0;
    auto sheet = sheetOver(harness, &confirmed);
    // The payments card must not exist at all for a quotation; a hidden one would still be found
    // here.
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("checkoutPaymentsCard")), nullptr);
    auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"));
    ASSERT_TRUE(confirm->isEnabled());
    confirm->click();
    EXPECT_EQ(confirmed, 1);
}

TEST(CheckoutSheetWidget, ACashShortfallShowsTheBannerAndBlocksConfirm) {
    ScreenshotLook look("en");
    SheetHarness harness(cartOfTotal(10000, 10000));
    auto sheet = sheetOver(harness);
    auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("checkoutPaymentAmount"));
    amount->setFocus();
    QCoreApplication::processEvents();
    // Selecting the old text makes the keys replace "100.00" instead of being added to it. The row
    // then holds "20", which leaves 80.00 of the sale unpaid.
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("20"));
    EXPECT_EQ(harness.first().amount, "20");
    // The model has to know about the focus, since it drops server answers while a payment field
    // is in use.
    EXPECT_TRUE(harness.model->paymentFieldFocused());
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("checkoutErrorBanner"))->isVisible());
    // The text is compared word for word, so this check depends on the English look set at the
    // top.
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("checkoutErrorText"))->text(),
              QStringLiteral("Payments must settle the sale exactly."));
    EXPECT_FALSE(sheet->findChild<QPushButton*>(QStringLiteral("checkoutConfirm"))->isEnabled());
}

TEST(CheckoutSheetWidget, WithoutTheRightsTheCartsDiscountAndFeesStayAsTheyAre) {
    ScreenshotLook look("en");
    PosCart cart = cartOfTotal(10000, 10000);
    // The cart brings its own fee and discount, so that there is a fee row to find. Without the
    // rights these controls are still built but disabled, and the cashier can see the values
    // without changing them.
    cart.fees.push_back(CartFee{.name = "Delivery", .calculationMethod = "fixed", .amountMinor = 500});
    cart.orderDiscount = CartDiscount{.type = "fixed", .valueMinor = 1000};
    SheetHarness harness(cart);
    auto sheet = sheetOver(harness, nullptr, false);
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("checkoutDiscountSwitch"))->isEnabled());
    EXPECT_FALSE(sheet->findChild<QLineEdit*>(QStringLiteral("checkoutDiscountValue"))->isEnabled());
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("checkoutFeeRow"))->isEnabled());
    EXPECT_FALSE(sheet->findChild<QPushButton*>(QStringLiteral("checkoutAddFee"))->isEnabled());
}

TEST(CheckoutSheetWidget, Screenshots) {
    // The folder sits beside the one that holds the test program, and mkpath() creates it if it is
    // missing.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    // Arabic runs from right to left, so the second picture shows the mirrored layout.
    for (const char* language : {"en", "ar"}) {
        ScreenshotLook look(language);
        PosCart cart = cartOfTotal(10000, 10000);
        cart.fees.push_back(CartFee{.name = "Delivery", .calculationMethod = "fixed", .amountMinor = 500});
        cart.orderDiscount = CartDiscount{.type = "percentage", .valueMinor = 0, .valuePercent = 10};
        SheetHarness harness(cart);
        // The second payment row is added before the sheet is built, so the picture shows several
        // rows from the start.
        harness.model->editPayments([](CheckoutPaymentDrafts& p) { p.add({}); }, false);
        auto sheet = sheetOver(harness);
        // This waits in real time so that the sheet can lay itself out and paint. The model's own
        // timers are manual and stand still meanwhile, so no preview request changes the picture.
        QTest::qWait(300);
        // Only saving the file is checked; the pictures are meant to be looked at and are not
        // compared with anything.
        ASSERT_TRUE(sheet->grab().save(QDir(dir).absoluteFilePath(
            QStringLiteral("checkout-sheet-%1.png").arg(QString::fromLatin1(language)))));
    }
}

}  // namespace
}  // namespace nelvo::test
