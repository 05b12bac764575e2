/*
 * Runs the cart actions against the fixture's container and checks the cart, the selected line,
 * the document type and the notices that result. The hooks stand in for the user interface: they
 * record notices, locations and configuration requests, and answer the clear question from a flag.
 * Tests fill the cart through the fixture's add, run an action to its end with runTask, and read
 * the cart back with shown(). Many expectations turn on the document type, since a quotation
 * ignores stock while a sale is held to it.
 */
#include "features/sale/presentation/controllers/pos_cart_actions.h"

#include "cart_edit_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class PosCartActionsTest : public test::CartEditTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the actions are built on the container that the base
        // class provides.
        CartEditTest::SetUp();
        PosCartActionHooks hooks;
        hooks.notices.outOfStock = [this] { notices.push_back("out of stock"); };
        hooks.notices.stockLimitReached = [this](double max) {
            // The cast drops the decimals, so a maximum of 3.0 is recorded as "limit 3".
            notices.push_back("limit " + std::to_string(int(max)));
        };
        hooks.notices.cartAdjusted = [this] { notices.push_back("adjusted"); };
        // Reads the flag when the question is asked, so a test can change the answer between two
        // calls.
        hooks.confirmClear = [this]() -> QCoro::Task<bool> { co_return confirmAnswer; };
        hooks.navigate = [this](const QString& location) { locations.push_back(location); };
        // Answers false, as if the sheet had been left without a choice, so the request is
        // recorded but no line is added.
        hooks.configure = [this](ProductConfigurationRequest request) -> QCoro::Task<bool> {
            configured.push_back(request.product.id);
            co_return false;
        };
        actions = std::make_shared<PosCartActions>(container, std::move(hooks));
    }

    std::vector<double> quantities() {
        std::vector<double> q;
        for (const CartLine& line : shown().lines) {
            q.push_back(line.quantity);
        }
        return q;
    }
    std::optional<std::string> selected() { return container.read(selectedCartLineIdProvider); }
    // Looks the id up in the current cart; at() throws if the index has no line.
    void select(std::size_t index) { actions->selectLine(shown().lines.at(index).id); }

    std::shared_ptr<PosCartActions> actions;
    std::vector<std::string> notices;
    std::vector<QString> locations;
    std::vector<std::string> configured;
    bool confirmAnswer = false;
};

TEST_F(PosCartActionsTest, QuickAddWithoutStockWarnsOnlyForDocumentsThatMoveStock) {
    const PosProduct empty = test::trackedProduct("p", 500, 0);
    runTask(actions->addProduct(empty, "br-1"));
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_EQ(notices, (std::vector<std::string>{"out of stock"}));

    notices.clear();
    // The same product with zero stock is now accepted, with quantity 1 and no notice.
    setDocumentType("quotation");
    runTask(actions->addProduct(empty, "br-1"));
    EXPECT_EQ(quantities(), (std::vector<double>{1}));
    EXPECT_TRUE(notices.empty());
}

TEST_F(PosCartActionsTest, AnyVariantOrModifierOrCustomizableFlagOpensTheSheet) {
    PosProduct oneVariant = test::plainProduct("v", 500);
    PosVariant only;
    only.id = "only";
    // Even a single variant that is already the default must open the sheet instead of being added
    // directly.
    only.isDefault = true;
    oneVariant.variants = {only};
    PosProduct customizable = test::plainProduct("c", 500);
    customizable.isCustomizable = true;
    runTask(actions->addProduct(oneVariant, "br-1"));
    runTask(actions->addProduct(customizable, "br-1"));
    EXPECT_EQ(configured, (std::vector<std::string>{"v", "c"}));
    EXPECT_TRUE(shown().lines.empty());
}

TEST_F(PosCartActionsTest, SteppingPastTheStockShowsTheLimitAndChangesNothing) {
    // The line already holds all 3 in stock, so a step to 4 is refused. The notice names the
    // maximum, not the quantity asked for.
    add(test::trackedProduct("p", 500, 3), {.quantity = 3});
    select(0);
    runTask(actions->adjustSelectedLineQuantity(shown(), 1));
    EXPECT_EQ(notices, (std::vector<std::string>{"limit 3"}));
    EXPECT_EQ(quantities(), (std::vector<double>{3}));
    runTask(actions->adjustSelectedLineQuantity(shown(), -1));
    EXPECT_EQ(quantities(), (std::vector<double>{2}));
}

TEST_F(PosCartActionsTest, SteppingBelowOneRemovesTheLine) {
    add(test::plainProduct("a", 500));
    select(0);
    // One minus one leaves zero, which removes the line, and with no line left the selection
    // becomes empty.
    runTask(actions->adjustSelectedLineQuantity(shown(), -1));
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_EQ(selected(), std::nullopt);
}

TEST_F(PosCartActionsTest, SwitchingToAStockDocumentCutsLinesInOrderWithOneWarning) {
    // Starting as a quotation lets the lines exceed the stock: 3 + 4 of a product with 5, and 2 of
    // one with none.
    setDocumentType("quotation");
    const PosProduct p = test::trackedProduct("p", 500, 5);
    add(p, {.note = std::string("first"), .quantity = 3});
    add(p, {.note = std::string("second"), .quantity = 4});
    add(test::trackedProduct("gone", 500, 0), {.quantity = 2});
    runTask(actions->setDocumentType(shown(), "sale"));
    // Lines are cut in cart order against what the others hold. The first gets 5 - 4 = 1, the
    // second may then keep 5 - 1 = 4, and the line without stock is removed.
    EXPECT_EQ(quantities(), (std::vector<double>{1, 4}));
    EXPECT_EQ(notices, (std::vector<std::string>{"adjusted"}));
    EXPECT_EQ(container.read(checkoutDocumentTypeProvider), "sale");
}

TEST_F(PosCartActionsTest, LeavingPriceOverrideDocumentsRestoresCatalogPrices) {
    setDocumentType("quotation");
    // The override of 120 survives the move to a delivery note, but an invoice puts the catalog
    // price of 500 back.
    add(test::plainProduct("a", 500), {.unitPriceOverrideMinor = 120});
    runTask(actions->setDocumentType(shown(), "delivery_note"));
    EXPECT_EQ(shown().lines[0].unitPriceMinor, 120);
    runTask(actions->setDocumentType(shown(), "invoice"));
    EXPECT_EQ(shown().lines[0].unitPriceMinor, 500);
}

TEST_F(PosCartActionsTest, RemovingTheSelectedLineSelectsTheOneThatTookItsPlace) {
    struct Case {
        std::size_t lines;
        std::size_t removed;
        std::optional<std::size_t> nowSelected;  // index among the lines before the removal
    };
    // Removing the last of three selects the line before it, removing the first selects the one
    // that moves up, and removing the only line selects nothing.
    const Case cases[] = {{3, 2, 1}, {3, 0, 1}, {1, 0, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, removing " << c.removed);
        // Clears through the controller, because clearCart would ask first and the flag still says
        // no.
        runTask(controller()->clear());
        for (std::size_t i = 0; i < c.lines; ++i) {
            add(test::plainProduct("p" + std::to_string(i), 100));
        }
        // Kept from before the removal, since the expected ids are looked up by their old index.
        const PosCart before = shown();
        select(c.removed);
        runTask(actions->removeSelectedLine(before));
        ASSERT_EQ(shown().lines.size(), c.lines - 1);
        EXPECT_EQ(selected(),
                  c.nowSelected ? std::optional<std::string>(before.lines[*c.nowSelected].id) : std::nullopt);
    }
}

TEST_F(PosCartActionsTest, ClearingNeedsAYesAndThenResetsTheDocumentType) {
    add(test::plainProduct("a", 500));
    setDocumentType("invoice");
    runTask(actions->clearCart());
    // A refused question must leave both the lines and the document type as they were.
    EXPECT_EQ(shown().lines.size(), 1u);
    EXPECT_EQ(container.read(checkoutDocumentTypeProvider), "invoice");
    confirmAnswer = true;
    runTask(actions->clearCart());
    EXPECT_TRUE(shown().lines.empty());
    EXPECT_EQ(container.read(checkoutDocumentTypeProvider), "sale");
}

TEST_F(PosCartActionsTest, CheckoutLeavesOnlyWithLinesAndSelectionFollowsTheCart) {
    actions->checkout(shown());
    EXPECT_TRUE(locations.empty());
    add(test::plainProduct("a", 500));
    add(test::plainProduct("b", 500));
    actions->checkout(shown());
    EXPECT_EQ(locations, (std::vector<QString>{QStringLiteral("/pos/checkout")}));

    // An unknown id is accepted here; the sync that follows replaces it with the first line. A
    // selection that still exists is kept, as the second half shows.
    actions->selectLine("no-such-line");
    actions->syncSelectedCartLine(shown());
    EXPECT_EQ(selected(), shown().lines[0].id);
    select(1);
    actions->syncSelectedCartLine(shown());
    EXPECT_EQ(selected(), shown().lines[1].id);
}

TEST_F(PosCartActionsTest, LineMaximumNeverFallsBelowWhatTheLineHolds) {
    setDocumentType("quotation");
    add(test::trackedProduct("p", 500, 2), {.quantity = 4});
    const PosCart cart = shown();
    const CartPricingService pricing;
    EXPECT_EQ(PosCartActions::maxQuantityForCartLine(pricing, cart, cart.lines[0], "quotation"),
              std::nullopt);
    // Stock is 2 but the line holds 4, so its maximum is 4, the larger of the two. Without this
    // floor, a line already above stock would exceed its own limit.
    EXPECT_EQ(PosCartActions::maxQuantityForCartLine(pricing, cart, cart.lines[0], "sale"), 4.0);
    // Still gives 2, so the line's own 4 are not counted against the stock.
    EXPECT_EQ(PosCartActions::availableQuantityForCartLine(pricing, cart, cart.lines[0], "sale"), 2.0);
}

}  // namespace
}  // namespace nelvo
