/*
 * Drives the sheet's logic through SheetHarness and checks when it asks the server for a preview
 * and what it does with the reply. A test makes a change, advances the manual timers past the
 * wait, and answers or fails the recorded request by its index. A reply counts only if it still
 * fits the current state: a newer request, a focused payment field, a confirmation or a closed
 * sheet makes the model drop it. Time moves only through advance(), so the delays are checked to
 * the millisecond.
 */
#include "checkout_fixture.h"
#include "core/errors/nelvo_api_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo::test {
namespace {

PosCheckoutPreview answerOf(std::int64_t grandTotalMinor) {
    return PosCheckoutPreview{.totals = totalsOf(grandTotalMinor)};
}

// The answer was worked out for a payment of 100.00, but its total is 98.50. The model therefore
// corrects the row, hides those totals and asks again with 9850; the second answer matches the row
// and is shown.
TEST(CheckoutSheetModel, UntouchedSingleCashFollowsTheServerTotalAndAsksAgainSoon) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    ASSERT_EQ(sheet.first().amount, "100.00");

    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    ASSERT_EQ(sheet.service.requests.size(), 1u);
    sheet.service.answer(0, answerOf(9850));

    EXPECT_EQ(sheet.first().amount, "98.50");
    EXPECT_EQ(sheet.first().tendered, "98.50");
    EXPECT_FALSE(sheet.model->serverTotals()) << "the answer for 100.00 must not be shown";
    // 99 ms and then 1 ms pin the repeat request to exactly 100 ms after the answer.
    sheet.advance(99);
    EXPECT_EQ(sheet.service.requests.size(), 1u);
    sheet.advance(1);
    ASSERT_EQ(sheet.service.requests.size(), 2u);
    EXPECT_EQ(sheet.service.requests[1].payments.at(0).amountMinor, 9850);
    sheet.service.answer(1, answerOf(9850));
    ASSERT_TRUE(sheet.model->serverTotals());
    EXPECT_EQ(sheet.model->serverTotals()->grandTotalMinor, 9850);
    EXPECT_FALSE(sheet.model->previewPending());
}

TEST(CheckoutSheetModel, TouchedPaymentsNoLongerFollowTheServer) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    // Writing the same 100.00 again is enough to mark the payments as touched. From then on the
    // server's 98.50 is shown as a total but no longer changes the row.
    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "100.00"); }, false);
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    sheet.service.answer(0, answerOf(9850));
    EXPECT_EQ(sheet.first().amount, "100.00");
    ASSERT_TRUE(sheet.model->serverTotals());
}

TEST(CheckoutSheetModel, ABurstOfNoteEditsSendsOnePreviewAfterTheLast) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    for (int i = 0; i < 5; ++i) {
        sheet.model->editEntries([i](CheckoutOrderEntries& e) { e.note = "note " + std::to_string(i); });
        // Each edit restarts the 250 ms wait. The last one has already had 50 ms when the loop
        // ends, so 199 ms more makes 249 and nothing is sent; one more millisecond sends the
        // single request.
        sheet.advance(50);
    }
    EXPECT_TRUE(sheet.service.requests.empty());
    sheet.advance(199);
    EXPECT_TRUE(sheet.service.requests.empty());
    sheet.advance(1);
    ASSERT_EQ(sheet.service.requests.size(), 1u);
    EXPECT_EQ(sheet.service.requests[0].cart.note, "note 4");
}

TEST(CheckoutSheetModel, AnAnswerOvertakenByANewerRequestIsDropped) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    // Touching the payments matters here. An untouched row would follow the 70.00 and leave
    // serverTotals() empty for that reason, so the check below would not show that the old answer
    // was dropped.
    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "100.00"); }, false);
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    ASSERT_EQ(sheet.service.requests.size(), 2u);
    // Request 1 is already out, so the reply to request 0 is stale even though it arrives first.
    sheet.service.answer(0, answerOf(7000));
    EXPECT_FALSE(sheet.model->serverTotals());
    sheet.service.answer(1, answerOf(10000));
    ASSERT_TRUE(sheet.model->serverTotals());
    EXPECT_EQ(sheet.model->serverTotals()->grandTotalMinor, 10000);
}

TEST(CheckoutSheetModel, AnAnswerArrivingWhileAPaymentFieldHasFocusIsDropped) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    // The focus begins while the request is under way. Taking the answer would change the amount
    // to 98.50 under the cashier's hands.
    sheet.model->setPaymentFocus(0, true, false);
    sheet.service.answer(0, answerOf(9850));
    EXPECT_EQ(sheet.first().amount, "100.00");
    EXPECT_FALSE(sheet.model->serverTotals());

    // Typing sends nothing; leaving the field asks 100 ms later.
    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "120.00"); }, false);
    sheet.advance(1000);
    EXPECT_EQ(sheet.service.requests.size(), 1u);
    sheet.model->setPaymentFocus(0, false, false);
    sheet.advance(100);
    EXPECT_EQ(sheet.service.requests.size(), 2u);
}

TEST(CheckoutSheetModel, A422PutsTheFirstFieldMessageInTheBannerUntilAnEdit) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    // The general message and the field with an empty list are both passed over; the banner takes
    // the first message of the first field that has one.
    sheet.service.fail(0, apiFailure(422, "The given data was invalid.",
                                     {{"payments", {}}, {"customer_id", {"Pick a customer.", "Other"}}}));
    auto error = sheet.model->shownError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->serverMessage, "Pick a customer.");
    EXPECT_FALSE(sheet.model->canConfirm());

    // An edit makes the old complaint out of date, so the banner clears and confirming is possible
    // again at once, before the new preview has been answered.
    sheet.model->editEntries([](CheckoutOrderEntries& e) { e.note = "x"; });
    EXPECT_FALSE(sheet.model->serverMessage());
    EXPECT_TRUE(sheet.model->canConfirm());
    EXPECT_TRUE(sheet.model->previewPending());
}

TEST(CheckoutSheetModel, FailuresWithoutABannerMessageChangeNothing) {
    struct Case {
        const char* name;
        std::exception_ptr failure;
    };
    // None of these gives the cashier anything to act on: no connection, a fault on the server, or
    // a 422 without any text. The sheet carries on with its local totals, and the central handler
    // is not called either.
    const Case cases[] = {
        {"offline", apiFailure(std::nullopt, "")},
        {"server fault", apiFailure(500, "Server error")},
        {"empty 422", apiFailure(422, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetHarness sheet(cartOfTotal(10000, 10000));
        sheet.model->scheduleServerPreview();
        sheet.advance(250);
        sheet.service.fail(0, c.failure);
        EXPECT_FALSE(sheet.model->serverMessage());
        EXPECT_FALSE(sheet.model->shownError());
        EXPECT_EQ(sheet.first().amount, "100.00");
        EXPECT_TRUE(sheet.handled.empty());
    }
}

TEST(CheckoutSheetModel, AFailureThatIsNoServiceAnswerReachesTheCentralHandler) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    // A plain runtime_error is not a NelvoApiException, so it is passed on through the handleError
    // port instead of being swallowed.
    sheet.service.fail(0, std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_EQ(sheet.handled.size(), 1u);
}

TEST(CheckoutSheetModel, TheStaleAllocationMessageReReadsTheTotalsInstead) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "100.00"); }, false);
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    // This one message is recognised by its text. It leads to a second request at once, with no
    // timer to advance, and without payments, so that the server gives totals that no outdated
    // allocation can block.
    sheet.service.fail(
        0, apiFailure(422, "", {{"payments", {"Payment allocation may not exceed the sale amount."}}}));
    ASSERT_EQ(sheet.service.requests.size(), 2u);
    EXPECT_TRUE(sheet.service.requests[1].payments.empty());
    sheet.service.answer(1, answerOf(10000));
    EXPECT_FALSE(sheet.model->serverMessage());
    ASSERT_TRUE(sheet.model->serverTotals());
}

TEST(CheckoutSheetModel, AQuotationHasNoPaymentsAndConfirmsAtOnce) {
    SheetHarness sheet(cartOfTotal(10000, 10000), "quotation");
    EXPECT_TRUE(sheet.model->payments().drafts().empty());
    EXPECT_TRUE(sheet.model->canConfirm());
    sheet.model->editEntries([](CheckoutOrderEntries& e) { e.note = "x"; });
    // Far longer than the 250 ms wait, so a preview that was merely delayed would show up here.
    sheet.advance(1000);
    EXPECT_TRUE(sheet.service.requests.empty());
}

TEST(CheckoutSheetModel, WithoutASessionNoPreviewRuns) {
    // The last argument is hasSession. The edit is accepted as usual, but no request follows and
    // no error is shown.
    SheetHarness sheet(cartOfTotal(10000, 10000), "sale", false);
    sheet.model->editEntries([](CheckoutOrderEntries& e) { e.note = "x"; });
    sheet.advance(1000);
    EXPECT_TRUE(sheet.service.requests.empty());
    EXPECT_FALSE(sheet.model->shownError());
}

TEST(CheckoutSheetModel, OfflineTheSettlementErrorWaitsButTheTotalsStayLocal) {
    // A fee raises the local total to 105.00; the untouched cash row keeps 100.00 until the server
    // answers, and the banner does not nag meanwhile.
    SheetHarness sheet(cartOfTotal(10000, 10000));
    sheet.model->editEntries(
        [](CheckoutOrderEntries& e) { e.feeDrafts.push_back({.name = "Delivery", .value = "5"}); });
    EXPECT_EQ(sheet.model->shownTotals().grandTotalMinor, 10500);
    EXPECT_EQ(sheet.first().amount, "100.00");
    EXPECT_FALSE(sheet.model->shownError());
}

// The stored total of a cart can lag behind its pricing (it was stored before the tax profiles were
// known). The cash line starts at the total as priced here, 100.00 plus 16.5 % exclusive tax, and
// follows a new cart value while untouched and unanswered: online or offline it is the same figure.
TEST(CheckoutSheetModel, TheCashLineStartsAtTheTaxedTotalAsPricedHere) {
    PosCart cart = cartOfTotal(10000, 10000);
    PosTaxProfile vat;
    vat.id = "vat";
    vat.rate = 16.5;
    // The harness's default pricing uses the profile on the product itself, so the tax has to be
    // set here. The stored total of 100.00 knows nothing of it.
    cart.lines[0].productSnapshot.edit().taxProfile = vat;
    SheetHarness sheet(cart);
    EXPECT_EQ(sheet.first().amount, "116.50");
    EXPECT_EQ(sheet.first().tendered, "116.50");
    EXPECT_FALSE(sheet.model->shownError());

    // Two units at 116.50 make 233.00, and the untouched row follows without any server answer.
    cart.lines[0].quantity = 2;
    sheet.model->replaceCart(cart);
    EXPECT_EQ(sheet.first().amount, "233.00");

    // Once typed over, the row keeps its 200.00 even though three units come to 349.50.
    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "200.00"); }, false);
    cart.lines[0].quantity = 3;
    sheet.model->replaceCart(cart);
    EXPECT_EQ(sheet.first().amount, "200.00");
}

TEST(CheckoutSheetModel, ABootstrapSettlesTheServerTotalsAndSchedulesAPreview) {
    SheetHarness sheet(cartOfTotal(10000, 0));
    // initialise() gives back a task and detach() lets it run without a caller waiting for it. The
    // first request goes out at once, without payments, because it asks only for the totals.
    sheet.model->detach(sheet.model->initialise());
    ASSERT_EQ(sheet.service.requests.size(), 1u);
    EXPECT_TRUE(sheet.service.requests[0].payments.empty());
    sheet.service.answer(0, answerOf(8000));
    EXPECT_EQ(sheet.first().amount, "80.00");
    ASSERT_TRUE(sheet.model->serverTotals());
    // The answer carries no paid total. The 8000 comes from settling the server's total against
    // the 80.00 row on this side.
    EXPECT_EQ(sheet.model->serverTotals()->paidTotalMinor, 8000);
    sheet.advance(100);
    EXPECT_EQ(sheet.service.requests.size(), 2u);
}

TEST(CheckoutSheetModel, AReplacedCartRestartsFromTheBootstrapOrAsksAtOnceOnceTouched) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    // With untouched payments the new cart waits 300 ms and then asks without payments, so the row
    // can be set from the reply.
    sheet.model->replaceCart(cartOfTotal(12000, 12000));
    sheet.advance(299);
    EXPECT_TRUE(sheet.service.requests.empty());
    sheet.advance(1);
    ASSERT_EQ(sheet.service.requests.size(), 1u);
    EXPECT_TRUE(sheet.service.requests[0].payments.empty());

    sheet.model->editPayments([](CheckoutPaymentDrafts& p) { p.setAmount(0, "120.00"); }, false);
    sheet.model->replaceCart(cartOfTotal(13000, 13000));
    // Advancing by zero runs what is due now: with touched payments the request has no wait at
    // all.
    sheet.advance(0);
    EXPECT_EQ(sheet.service.requests.size(), 2u);
}

TEST(CheckoutSheetModel, AConfirmationDropsAnswersInFlightAndAClosedSheetIgnoresThem) {
    SheetHarness sheet(cartOfTotal(10000, 10000));
    sheet.model->scheduleServerPreview();
    sheet.advance(250);
    // Only the first call may start a confirmation; the second returns false, which keeps a double
    // press from confirming twice.
    ASSERT_TRUE(sheet.model->beginConfirmation());
    EXPECT_FALSE(sheet.model->beginConfirmation());
    sheet.service.answer(0, answerOf(9850));
    EXPECT_EQ(sheet.first().amount, "100.00");

    SheetHarness closed(cartOfTotal(10000, 10000));
    closed.model->scheduleServerPreview();
    closed.advance(250);
    // The harness still holds the model after dispose(), so the late answer really reaches it and
    // must leave the row alone.
    closed.model->dispose();
    closed.service.answer(0, answerOf(9850));
    EXPECT_EQ(closed.first().amount, "100.00");
}

}  // namespace
}  // namespace nelvo::test
