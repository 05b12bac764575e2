/*
 * Runs a whole checkout confirmation against a fake world and compares the order of its effects.
 * The fake supplies callbacks for the cart, printer, stock, dialog and navigation, and each adds a
 * line to one shared log or stores what it was given. A confirmation first judges the payments,
 * then writes the order details to the cart, stores the sale, and only then prints, moves stock
 * and shows the dialog or leaves the screen. The tests change one condition at a time, such as a
 * failing printer, a quotation or a short payment, and look at which effects remain.
 */
#include "features/sale/presentation/checkout/checkout_completion.h"
#include "checkout_fixture.h"
#include "core/errors/nelvo_api_exception.h"
#include "features/sale/domain/checkout_payment_calculator.h"
#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo::test {
namespace {

// The cart controller, the printer and the screen around a confirmation, recording what happened.
struct FakeCheckoutWorld {
    std::vector<std::string> log;
    std::string adjustedSaleId;
    std::vector<std::vector<CartPayment>> checkouts;
    std::exception_ptr checkoutFailure;
    std::exception_ptr printFailure;
    std::vector<CheckoutValidationError> warnings;
    std::vector<std::exception_ptr> handled;
    // When set, the success dialog stays open until the test opens the gate; when empty, it closes
    // at once.
    std::optional<Gate> dialog;

    // The callbacks point back at this object, so it must outlive every task started with them.
    // Those that are coroutines read their captures through the callback object, which therefore
    // has to live until the task ends.
    CheckoutSubmitPorts ports(PrintingSettings settings = PrintingSettings::defaults()) {
        // Copied into each callback below, because this local is gone once ports() returns.
        auto step = [this](std::string name) { log.push_back(std::move(name)); };
        CheckoutSubmitPorts ports;
        ports.cart.setOrderDiscount = [step](std::optional<CartDiscount>) -> QCoro::Task<void> {
            step("discount");
            co_return;
        };
        ports.cart.setFees = [step](std::vector<CartFee>) -> QCoro::Task<void> {
            step("fees");
            co_return;
        };
        ports.cart.setNote = [step](std::optional<std::string>) -> QCoro::Task<void> {
            step("note");
            co_return;
        };
        ports.cart.setVat5Certificate = [step](std::optional<CartVat5Certificate>) -> QCoro::Task<void> {
            step("vat5");
            co_return;
        };
        ports.cart.setBuyerAuthorizationCode = [step](std::optional<std::string>) -> QCoro::Task<void> {
            step("code");
            co_return;
        };
        ports.cart.checkout = [this](std::vector<CartPayment> payments,
                                     std::string type) -> QCoro::Task<PosCheckoutResult> {
            // Thrown before anything is logged, so a refused checkout leaves neither a store line
            // nor recorded payments. The exception surfaces where the task is awaited.
            if (checkoutFailure) {
                std::rethrow_exception(checkoutFailure);
            }
            log.push_back("store " + type);
            checkouts.push_back(std::move(payments));
            PosCheckoutResult result;
            result.sale.cartSnapshot = cartOfTotal(10000, 10000);
            result.sale.localId = "sale-local-1";
            co_return result;
        };
        ports.afterSale.settings = settings;
        ports.afterSale.printSale = [this](SalePrintFormat format, PosSaleRecord) -> QCoro::Task<void> {
            // Logged before the failure is thrown, so a failed print still shows up as an attempt.
            log.push_back(format == SalePrintFormat::thermal ? "print thermal" : "print a4");
            if (printFailure) {
                std::rethrow_exception(printFailure);
            }
            co_return;
        };
        ports.afterSale.showPrintError = [this](std::exception_ptr) { log.push_back("print error"); };
        ports.afterSale.adjustStock = [this](PosCart, std::string, std::string saleId) -> QCoro::Task<void> {
            log.push_back("stock");
            // Kept so a test can check that stock is moved under the id of the sale just stored,
            // not some other id.
            adjustedSaleId = saleId;
            co_return;
        };
        ports.afterSale.showSuccessDialog = [this](PosCheckoutResult, std::string) -> QCoro::Task<void> {
            log.push_back("dialog");
            if (dialog) {
                co_await dialog->wait();
            }
            log.push_back("dialog closed");
        };
        ports.afterSale.finishCheckoutFlow = [this] { log.push_back("/pos sale"); };
        ports.afterSale.handleError = [this](std::exception_ptr e) { handled.push_back(e); };
        ports.showValidationWarning = [this](CheckoutValidationError e) { warnings.push_back(e); };
        return ports;
    }
};

// The cart writes in the order they must come, all before the sale is stored. A quotation makes
// them too.
const std::vector<std::string> kWrites{"discount", "fees", "note", "vat5", "code"};

std::vector<std::string> withWrites(std::vector<std::string> rest) {
    std::vector<std::string> all = kWrites;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(CheckoutCompletion, DefaultSettingsPrintTheReceiptThenReturnToTheSaleScreen) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    FakeCheckoutWorld world;
    runTask(submitCheckout(sheet.model, nullptr, world.ports()));
    EXPECT_EQ(world.log, withWrites({"store sale", "print thermal", "stock", "/pos sale"}));
    ASSERT_EQ(world.checkouts.size(), 1u);
    // Amounts are in minor units: 10000 is 100.00, paid in full by one cash line.
    EXPECT_EQ(world.checkouts[0], (std::vector<CartPayment>{{"cash", 10000, 10000, {}}}));
    EXPECT_EQ(world.adjustedSaleId, "sale-local-1");
    EXPECT_FALSE(sheet.model->submitting());
}

TEST(CheckoutCompletion, APrintFailureIsShownAndTheFlowGoesOn) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    FakeCheckoutWorld world;
    world.printFailure = std::make_exception_ptr(std::runtime_error("no printer"));
    PrintingSettings settings = PrintingSettings::defaults();
    settings.showCheckoutSuccessDialog = true;
    runTask(submitCheckout(sheet.model, nullptr, world.ports(settings)));
    // The print error stands between the print and the stock line, so the failure ends neither the
    // sale nor the stock movement. With the dialog turned on, nothing follows its closing:
    // finishCheckoutFlow is not called.
    EXPECT_EQ(world.log,
              withWrites({"store sale", "print thermal", "print error", "stock", "dialog", "dialog closed"}));
}

TEST(CheckoutCompletion, AQuotationHasNoPaymentsIsNeverPrintedAndMovesNoStock) {
    SheetHarness sheet(cartOfTotal(10000, 10000), "quotation");
    FakeCheckoutWorld world;
    runTask(submitCheckout(sheet.model, nullptr, world.ports()));
    EXPECT_EQ(world.log, withWrites({"store quotation", "/pos sale"}));
    // The checkout call still happens, with an empty payment list; at() throws if it never did.
    EXPECT_TRUE(world.checkouts.at(0).empty());
}

TEST(CheckoutCompletion, PrintAndStockRunWhileTheDialogIsOpenAndAfterTheSheetIsGone) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    FakeCheckoutWorld world;
    world.dialog.emplace();
    PrintingSettings settings = PrintingSettings::defaults();
    settings.showCheckoutSuccessDialog = true;
    // The lambda has no captures and takes its arguments by value, so they live in the coroutine's
    // own frame. The returned task is dropped on purpose: waiting for it here would never end, as
    // the gate is opened further down.
    [](auto model, auto ports) -> QCoro::Task<> {
        co_await submitCheckout(model, nullptr, std::move(ports));
    }(sheet.model, world.ports(settings));
    // Stands for the sheet closing while the confirmation is still suspended in the dialog; the
    // remaining steps must not depend on it.
    sheet.model->dispose();
    // Print and stock are already done although the dialog is open, and the missing last line
    // shows that the task is still waiting.
    EXPECT_EQ(world.log, withWrites({"store sale", "print thermal", "stock", "dialog"}));
    world.dialog->open();
    EXPECT_EQ(world.log.back(), "dialog closed");
}

TEST(CheckoutCompletion, AValidationProblemWarnsAndWritesNothing) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    // 20.00 is entered against a total of 100.00, so the sale is not settled.
    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "20.00"); }, false);
    FakeCheckoutWorld world;
    runTask(submitCheckout(sheet.model, nullptr, world.ports()));
    EXPECT_TRUE(world.log.empty());
    EXPECT_EQ(world.warnings, (std::vector<CheckoutValidationError>{CheckoutValidationError::mustSettle}));
    EXPECT_FALSE(sheet.model->submitting());
}

// A 16.5 % profile the product names by id only: the sale is priced with it (116.50). Whatever the
// cash line holds when Confirm is pressed is what is judged and stored; a line short of the total
// is refused and left as it was, never topped up to the total behind the cashier's back.
TEST(CheckoutCompletion, ConfirmJudgesThePaymentsAsEnteredAndNeverTopsThemUp) {
    struct Case {
        const char* name;
        std::optional<const char*> typed;  // none: the line as the sheet filled it
        bool sheetKnowsTheTax;             // whether the sheet's own pricing has the profile
        bool accepted;
        std::int64_t storedCashMinor;
    };
    // The tax on 100.00 is 16.50, making 11650 in minor units. In the last row the sheet fills in
    // 100.00 because it knows no tax, while the confirmation prices the sale at 116.50 and refuses
    // the line as 16.50 short.
    const Case cases[] = {
        {"filled with the taxed total", std::nullopt, true, true, 11650},
        {"exact cash typed", "116.50", true, true, 11650},
        {"short cash typed", "100.00", true, false, 0},
        {"filled before the profiles were known", std::nullopt, false, false, 0},
    };
    PosTaxProfile vat;
    vat.id = "vat-std";
    vat.rate = 16.5;
    // The same pricing serves the sheet and the confirmation. It holds its own copy of the
    // profile, and the lookup returns that profile for every product.
    const auto priced = [vat](const PosCart& cart, std::span<const CartPayment> payments) {
        return CheckoutPaymentCalculator().settle(cart, payments, false, std::nullopt,
                                                  [vat](const PosProduct&) { return std::optional(vat); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetHarness sheet(cartOfTotal(10000, 10000), "sale", true, {},
                           c.sheetKnowsTheTax ? SheetHarness::Settle(priced) : SheetHarness::Settle{});
        if (c.typed) {
            sheet.model->editPayments([&](CheckoutPaymentDrafts& p) { p.setAmount(0, *c.typed); }, false);
        }
        // Taken after any typing and before the confirmation, so the comparison below shows
        // whether confirming rewrote the line, in accepted and refused cases alike.
        const std::string before = sheet.first().amount;
        FakeCheckoutWorld world;
        CheckoutSubmitPorts ports = world.ports();
        ports.taxProfiles = [vat]() -> QCoro::Task<std::vector<PosTaxProfile>> {
            co_return std::vector<PosTaxProfile>{vat};
        };
        // The profile list handed in is ignored; the price comes from the captured profile, so it
        // matches the sheet's wherever the sheet knows the tax.
        ports.settle = [priced](const PosCart& cart, std::vector<CartPayment> payments,
                                const std::vector<PosTaxProfile>&) { return priced(cart, payments); };
        runTask(submitCheckout(sheet.model, nullptr, std::move(ports)));
        EXPECT_EQ(sheet.first().amount, before);
        if (c.accepted) {
            EXPECT_TRUE(world.warnings.empty());
            ASSERT_EQ(world.checkouts.size(), 1u);
            EXPECT_EQ(world.checkouts[0],
                      (std::vector<CartPayment>{{"cash", c.storedCashMinor, c.storedCashMinor, {}}}));
        } else {
            EXPECT_EQ(world.warnings,
                      (std::vector<CheckoutValidationError>{CheckoutValidationError::mustSettle}));
            EXPECT_TRUE(world.checkouts.empty());
            // Not even the discount was written, so the payments are judged before the first cart
            // write.
            EXPECT_TRUE(world.log.empty());
        }
    }
}

TEST(CheckoutCompletion, ARefusalShowsItsFieldMessageOtherFailuresGoToTheHandler) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    FakeCheckoutWorld world;
    world.checkoutFailure = apiFailure(422, "Invalid", {{"customer_id", {"Customer is blocked."}}});
    runTask(submitCheckout(sheet.model, nullptr, world.ports()));
    // The message tied to the field wins over the general "Invalid".
    EXPECT_EQ(sheet.model->serverMessage(), "Customer is blocked.");
    // The refusal blocks Confirm until an entry is edited, so the same rejected data cannot simply
    // be sent again.
    EXPECT_FALSE(sheet.model->canConfirm());
    EXPECT_TRUE(world.handled.empty());
    sheet.model->editEntries([](CheckoutOrderEntries& e) { e.note = "x"; });
    EXPECT_TRUE(sheet.model->canConfirm());

    world.checkoutFailure = std::make_exception_ptr(std::runtime_error("disk full"));
    runTask(submitCheckout(sheet.model, nullptr, world.ports()));
    EXPECT_EQ(world.handled.size(), 1u);
    // A failure that is not an API refusal goes to the handler and leaves no message on the sheet,
    // and the sheet is free for another try.
    EXPECT_FALSE(sheet.model->serverMessage());
    EXPECT_FALSE(sheet.model->submitting());
}

TEST(CheckoutCompletion, OnlyTheValidatedFiscalDataIsWritten) {
    PosCart cart = cartOfTotal(10000, 10000);
    cart.buyerAuthorizationCode = "AUTH-1";
    SheetHarness sheet(cart);
    // Created without service callbacks, since this test asks for no check.
    auto fiscal = CheckoutFiscalChecks::create(cart, {});
    // The cart's AUTH-1 counts as validated only while it is unchanged. Typing AUTH-2 withdraws
    // it, and AUTH-2 itself has not been checked.
    fiscal->setAuthorizationCode("AUTH-2");
    FakeCheckoutWorld world;
    auto ports = world.ports();
    // The outer optional tells whether the write happened at all, the inner one which code it
    // carried.
    std::optional<std::optional<std::string>> written;
    ports.cart.setBuyerAuthorizationCode = [&written](std::optional<std::string> code) -> QCoro::Task<void> {
        written = code;
        co_return;
    };
    runTask(submitCheckout(sheet.model, fiscal, std::move(ports)));
    ASSERT_TRUE(written);
    // The write is made with no code: neither the old AUTH-1 nor the unchecked AUTH-2 goes with
    // the sale.
    EXPECT_FALSE(*written);
}

}  // namespace
}  // namespace nelvo::test
