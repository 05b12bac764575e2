/*
 * Checks the plain functions behind the transfer screens, without widgets, service or store.
 * Editor input is tested first for problems and then as the body of a create request; a stored
 * transfer is turned into dispatch and receive bodies; and status texts are mapped to an action, a
 * label and a tone.
 */
#include "features/operations/domain/transfer_forms.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// One input is changed step by step, and each check looks at its own field: the destination is
// judged while the quantity is still unset, and the quantity is judged without regard to the
// branches.
TEST(TransferFormsTest, EachFieldGivesItsFirstProblem) {
    TransferEditorInput input;
    input.fromBranchId = "b1";
    input.productId = "p1";
    EXPECT_EQ(transferDestinationProblem(input), TransferFieldProblem::required) << "one branch only";
    input.toBranchId = "b1";
    EXPECT_EQ(transferDestinationProblem(input), TransferFieldProblem::sameBranch);
    input.toBranchId = "b2";
    EXPECT_EQ(transferDestinationProblem(input), TransferFieldProblem::none);
    struct Case {
        const char* quantity;
        TransferFieldProblem problem;
    };
    // Text that is blank, zero or negative counts as an invalid quantity, while text that can't be
    // read as a number has its own problem. Fractions such as 2.5 are accepted.
    const Case cases[] = {{"0", TransferFieldProblem::invalidQuantity},
                          {"-1", TransferFieldProblem::invalidQuantity},
                          {" ", TransferFieldProblem::invalidQuantity},
                          {"1.2.3", TransferFieldProblem::notANumber},
                          {"2.5", TransferFieldProblem::none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        input.quantityText = c.quantity;
        EXPECT_EQ(transferQuantityProblem(input), c.problem);
    }
    input.productId.reset();
    EXPECT_EQ(transferProductProblem(input), TransferFieldProblem::required);
    input.fromBranchId.reset();
    EXPECT_EQ(transferSourceProblem(input), TransferFieldProblem::required);
}

TEST(TransferFormsTest, TheCreateBodyCarriesOneLine) {
    TransferEditorInput input;
    input.storeId = "s1";
    input.fromBranchId = "b1";
    input.toBranchId = "b2";
    input.productId = "p1";
    // The spaces are deliberate: the quantity is trimmed before it is read, so " 3.5 " is sent as
    // the number 3.5. Notes of spaces alone become null, and so does a unit code that was never
    // set; both keys stay in the body.
    input.quantityText = " 3.5 ";
    input.notes = "   ";
    Json body = createTransferBody(input);
    EXPECT_TRUE(body["notes"].is_null());
    EXPECT_TRUE(body["lines"][0]["unit_code"].is_null());
    EXPECT_EQ(body["lines"][0]["requested_quantity"], 3.5);
    input.notes = " urgent ";
    input.productUnitCode = "pc";
    body = createTransferBody(input);
    EXPECT_EQ(body["notes"], "urgent");
    EXPECT_EQ(
        body["lines"],
        (Json::array({{{"store_product_id", "p1"}, {"unit_code", "pc"}, {"requested_quantity", 3.5}}})));
}

TEST(TransferFormsTest, DispatchAndReceiveSendTheFixedQuantities) {
    StockTransferRecord transfer;
    // Each line holds its id, product, requested quantity and dispatched quantity. Dispatch sends
    // what was requested (4 and 2), receive sends what was dispatched (0 and 1.5), so the unequal
    // numbers show which one was used.
    transfer.lines = {{"l1", "p1", 4, 0}, {"l2", "p2", 2, 1.5}};
    EXPECT_EQ(dispatchTransferBody(transfer),
              (Json{{"lines", Json::array({{{"id", "l1"}, {"dispatched_quantity", 4.0}},
                                           {{"id", "l2"}, {"dispatched_quantity", 2.0}}})}}));
    EXPECT_EQ(receiveTransferBody(transfer),
              (Json{{"lines", Json::array({{{"id", "l1"}, {"received_quantity", 0.0}},
                                           {{"id", "l2"}, {"received_quantity", 1.5}}})}}));
    // A transfer without lines still sends the key, with an empty array.
    EXPECT_EQ(dispatchTransferBody(StockTransferRecord{}), (Json{{"lines", Json::array()}}));
}

TEST(TransferFormsTest, StatusesDecideTheActionAndThePill) {
    struct Case {
        const char* status;
        bool dispatch;
        bool receive;
        TransferStatusLabel label;
        TransferStatusTone tone;
    };
    // The mixed spellings "Draft" and "IN_TRANSIT" show that case doesn't matter. A status outside
    // the known set, here "approved", offers no action and falls back to the label "other" with
    // the waiting tone.
    const Case cases[] = {
        {"pending", true, false, TransferStatusLabel::pending, TransferStatusTone::waiting},
        {"Draft", true, false, TransferStatusLabel::draft, TransferStatusTone::waiting},
        {"IN_TRANSIT", false, true, TransferStatusLabel::inTransit, TransferStatusTone::inProgress},
        {"dispatched", false, true, TransferStatusLabel::dispatched, TransferStatusTone::inProgress},
        {"cancelled", false, false, TransferStatusLabel::cancelled, TransferStatusTone::failed},
        {"rejected", false, false, TransferStatusLabel::rejected, TransferStatusTone::failed},
        {"received", false, false, TransferStatusLabel::received, TransferStatusTone::success},
        {"completed", false, false, TransferStatusLabel::completed, TransferStatusTone::success},
        {"approved", false, false, TransferStatusLabel::other, TransferStatusTone::waiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(transferCanDispatch(c.status), c.dispatch);
        EXPECT_EQ(transferCanReceive(c.status), c.receive);
        EXPECT_EQ(transferStatusLabel(c.status), c.label);
        EXPECT_EQ(transferStatusTone(c.status), c.tone);
    }
    // Only the exact lower-case type yields no plain label. Other types get their underscores
    // turned into spaces and keep their capitals, which is why "Stock_Transfer_Note" does give
    // one.
    EXPECT_FALSE(plainDocumentTypeLabel("stock_transfer_note"));
    EXPECT_EQ(plainDocumentTypeLabel("delivery_note_draft"), "delivery note draft");
    EXPECT_EQ(plainDocumentTypeLabel("Stock_Transfer_Note"), "Stock Transfer Note");
}

}  // namespace
}  // namespace nelvo
