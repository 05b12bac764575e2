/*
 * Checks the rules that turn a document record and a set of rights into the buttons offered, the
 * request a button sends, the types a document converts to and the amount a receipt is issued for.
 * Records are built in memory and passed straight to the rule functions. Button lists are compared
 * as whole vectors, so their order is part of the rule as much as their content. Type, status,
 * open balance, rights and sync state each narrow the list.
 */
#include "features/documents/domain/services/document_action_rules.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using A = DocumentAction;

// A balance left out is 0, so such a record has nothing open to receipt; the document number is
// not set here either, and a test that depends on it must assign it.
CommercialDocumentRecord documentOf(const std::string& type, const std::string& status, double balance = 0) {
    CommercialDocumentRecord record;
    record.id = "d-1";
    record.documentType = type;
    record.status = status;
    record.remainingBalance = balance;
    return record;
}

TEST(DocumentActionBar, ButtonsByTypeStatusAndRight) {
    const DocumentActionGates viewOnly{};
    // The flags are positional: in the table below the first opens edit, convert and receipt, the
    // second confirm and cancel, the third preview.
    const DocumentActionGates manage{true, false, false};
    const DocumentActionGates approve{false, true, false};
    const DocumentActionGates all{true, true, true};
    struct Case {
        std::string type;
        std::string status;
        double balance;
        DocumentActionGates gates;
        std::vector<A> shown;
    };
    // The invoice rows show how the conditions combine: with all rights, a draft owing 10 gets a
    // receipt button, a confirmed one owing 0 loses edit, confirm and receipt, and a cancelled one
    // gets no receipt although 50 is open.
    const std::vector<Case> cases{
        {"invoice", "draft", 10, viewOnly, {}},
        {"invoice", "draft", 10, approve, {A::confirm, A::cancel}},
        {"invoice", "draft", 10, manage, {A::edit, A::convert, A::receipt}},
        {"invoice", "draft", 10, all, {A::edit, A::confirm, A::convert, A::receipt, A::cancel, A::preview}},
        {"invoice", "confirmed", 0, all, {A::convert, A::cancel, A::preview}},
        {"invoice", "cancelled", 50, all, {A::convert, A::preview}},
        {"quotation", "draft", 0, all, {A::edit, A::markSent, A::convert, A::cancel, A::preview}},
        {"quotation", "sent", 0, all, {A::edit, A::accept, A::convert, A::cancel, A::preview}},
        {"proforma_invoice", "accepted", 0, manage, {A::edit, A::convert}},
        {"delivery_note", "delivered", 0, all, {A::preview}},
        {"delivery_note", "cancelled", 0, all, {A::deliver, A::preview}},
        {"delivery_note", "draft", 0, approve, {A::cancel}},
        {"receipt", "issued", 0, all, {A::cancel, A::preview}},
        {"stock_transfer_note", "voided", 0, {false, false, true}, {A::preview}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(documentActionsFor(documentOf(c.type, c.status, c.balance), c.gates), c.shown)
            << c.type << " " << c.status;
    }
}

TEST(DocumentActionBar, ADocumentTheServiceRefusedToCreateOffersOnlyEditingAndPreview) {
    CommercialDocumentRecord refused = documentOf("invoice", "draft", 120);
    refused.documentNumber = "LOCAL-INV-ABCDEF01";
    // The refusal is an error text with pending_sync false; the LOCAL- number is what limits the
    // actions, since changing only the number below brings them back.
    refused.metadata = Json{{"pending_sync", false}, {"sync_error", "The due date must be a date."}};
    EXPECT_EQ(documentActionsFor(refused, {true, true, true}), (std::vector<A>{A::edit, A::preview}));
    // A refused change of a document the service holds keeps its actions.
    refused.documentNumber = "INV-0007";
    EXPECT_EQ(documentActionsFor(refused, {true, true, true}),
              (std::vector<A>{A::edit, A::confirm, A::convert, A::receipt, A::cancel, A::preview}));
}

TEST(DocumentActionBar, DeliveringSendsEveryLineInFull) {
    CommercialDocumentRecord note = documentOf("delivery_note", "draft");
    DocumentLineRecord first;
    first.id = "l-1";
    // With 1 of 3 already delivered the request still carries 3.0, the line's whole quantity, and
    // not the remaining 2.
    first.quantity = 3;
    first.deliveredQuantity = 1;
    DocumentLineRecord second;
    second.id = "l-2";
    second.quantity = 1.5;
    note.lines = {first, second};
    EXPECT_EQ(documentTransitionInput(A::deliver, note),
              (Json{{"action", "deliver"},
                    {"lines", Json::array({{{"document_line_id", "l-1"}, {"delivered_quantity", 3.0}},
                                           {{"document_line_id", "l-2"}, {"delivered_quantity", 1.5}}})}}));
    EXPECT_EQ(documentTransitionInput(A::markSent, note), (Json{{"action", "send"}}));
    EXPECT_EQ(documentConversionTargets("quotation"),
              (std::vector<std::string>{"proforma_invoice", "invoice", "delivery_note"}));
    EXPECT_EQ(documentConversionTargets("invoice"), (std::vector<std::string>{"delivery_note"}));
    EXPECT_TRUE(documentConversionTargets("receipt").empty());
}

TEST(DocumentReceiptAmount, OnlyAnAmountAboveZeroIsIssued) {
    struct Case {
        std::string text;
        std::optional<double> amount;
    };
    // Blank text stands for the full balance of 100, and blanks around a number are ignored. The
    // word inf has its own row because common number parsers accept it, and it would pass a plain
    // check for being above zero.
    const Case cases[] = {
        {"", 100.0},           {"  ", 100.0},         {"40", 40.0},           {" 12.50 ", 12.5},
        {"-", std::nullopt},   {"0", std::nullopt},   {"0.00", std::nullopt}, {"-5", std::nullopt},
        {"abc", std::nullopt}, {"inf", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(documentReceiptAmount(c.text, 100), c.amount) << c.text;
    }
    EXPECT_EQ(documentReceiptAmountText(125.5), "125.50");
}

}  // namespace
}  // namespace nelvo
