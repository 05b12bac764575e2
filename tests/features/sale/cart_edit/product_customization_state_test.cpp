/*
 * Tests the state behind the product configuration sheet without any widget. A state is built from
 * a seed, which holds the product and an edited line's values, and an environment, which holds the
 * document type, the cart and the price permission. Tests then toggle options, set a quantity or
 * swap the environment, and call submit. Submit returns a variant holding either the finished
 * choice or the reason for refusing, so tests check which alternative is present before reading
 * it.
 */
#include "features/sale/presentation/controllers/product_customization_state.h"

#include "cart_edit_fixture.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using State = ProductCustomizationState;
using test::group;
using test::option;

// Defaults to a sale with an empty cart, so stock limits apply unless a test asks for another
// document type. The price permission is left as the type sets it.
ProductCustomizationEnvironment environment(std::string documentType = "sale",
                                            PosCart cart = PosCart::empty()) {
    ProductCustomizationEnvironment e;
    e.documentType = std::move(documentType);
    e.cart = std::move(cart);
    return e;
}

// Seeds the product alone, which means a new configuration and not the editing of an existing
// line.
State stateFor(PosProduct product, ProductCustomizationEnvironment env = environment()) {
    ProductCustomizationSeed seed;
    seed.product = std::move(product);
    return State(std::move(seed), std::move(env));
}

TEST(ProductCustomizationState, SingleChoiceGroupReplacesTheSelectionWithoutWarning) {
    PosProduct p = test::plainProduct("p", 500);
    // The second argument is the most options the group allows, here one.
    p.modifierGroups = {group("size", 1, {option("s"), option("m")})};
    State state = stateFor(p);
    // Refers to the test's own product. stateFor took a copy, so the reference stays valid while
    // the state is used.
    const PosModifierGroup& g = p.modifierGroups[0];
    EXPECT_EQ(state.toggleModifier(g, g.options[0], true), State::Toggle::Changed);
    // At a maximum of one, choosing another option swaps it in and reports Changed, not the limit.
    EXPECT_EQ(state.toggleModifier(g, g.options[1], true), State::Toggle::Changed);
    EXPECT_FALSE(state.isSelected("s"));
    EXPECT_TRUE(state.isSelected("m"));
}

TEST(ProductCustomizationState, FullGroupRefusesAnotherOptionUntilOneIsCleared) {
    PosProduct p = test::plainProduct("p", 500);
    p.modifierGroups = {group("extras", 2, {option("a"), option("b"), option("c")})};
    State state = stateFor(p);
    const PosModifierGroup& g = p.modifierGroups[0];
    state.toggleModifier(g, g.options[0], true);
    state.toggleModifier(g, g.options[1], true);
    // With a maximum above one nothing is swapped: the third option is refused and the first two
    // stay until one is cleared.
    EXPECT_EQ(state.toggleModifier(g, g.options[2], true), State::Toggle::SelectionLimitReached);
    EXPECT_FALSE(state.isSelected("c"));
    state.toggleModifier(g, g.options[0], false);
    EXPECT_EQ(state.toggleModifier(g, g.options[2], true), State::Toggle::Changed);
    EXPECT_TRUE(state.isSelected("c"));
}

TEST(ProductCustomizationState, SubmitNeedsEachGroupsMinimum) {
    // Each case chooses the first few options of its group, so selected must not exceed the number
    // of options.
    struct Case {
        const char* name;
        PosModifierGroup group;
        int selected;
        bool accepted;
    };
    // A required group needs one choice even though its minimum is 0, and an optional group with
    // minimum 2 rejects a single choice. An empty maximum means no upper limit.
    const Case cases[] = {
        {"required, nothing chosen", group("g", std::nullopt, {option("a"), option("b")}, true, 0), 0, false},
        {"required, one chosen", group("g", std::nullopt, {option("a"), option("b")}, true, 0), 1, true},
        {"optional with minimum 2, one chosen",
         group("g", std::nullopt, {option("a"), option("b")}, false, 2), 1, false},
        {"optional, nothing chosen", group("g", std::nullopt, {option("a"), option("b")}), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosProduct p = test::plainProduct("p", 500);
        p.modifierGroups = {c.group};
        State state = stateFor(p);
        for (int i = 0; i < c.selected; ++i) {
            state.toggleModifier(c.group, c.group.options[std::size_t(i)], true);
        }
        const State::SubmitOutcome outcome = state.submit(QString(), QString());
        EXPECT_EQ(std::holds_alternative<ProductConfigurationChoice>(outcome), c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(std::holds_alternative<State::RequiredSelectionsMissing>(outcome));
        }
    }
}

TEST(ProductCustomizationState, NoStockUnderSaleDisablesSubmitButNotUnderQuotation) {
    const PosProduct p = test::trackedProduct("p", 500, 0);
    State sale = stateFor(p, environment("sale"));
    // Zero and an empty optional mean different things: zero allows nothing, while empty, as under
    // the quotation below, sets no limit.
    EXPECT_EQ(sale.maxQuantity(), 0.0);
    EXPECT_FALSE(sale.canSubmit());
    // Submit refuses by itself as well, so a caller that skips canSubmit still gets no choice.
    EXPECT_TRUE(std::holds_alternative<State::OutOfStock>(sale.submit(QString(), QString())));

    State quotation = stateFor(p, environment("quotation"));
    EXPECT_EQ(quotation.maxQuantity(), std::nullopt);
    EXPECT_TRUE(quotation.canSubmit());
    EXPECT_TRUE(std::holds_alternative<ProductConfigurationChoice>(quotation.submit(QString(), QString())));
}

TEST(ProductCustomizationState, AFallenMaximumLowersTheQuantityBeforeAnythingIsSubmitted) {
    const PosProduct p = test::trackedProduct("p", 500, 5);
    State state = stateFor(p);
    // Allowed at this point, since all 5 in stock are still free.
    state.setQuantity(4);
    PosCart cart = PosCart::empty();
    CartLine held;
    held.id = "other";
    held.productId = "p";
    // Another line now holds 3 of the 5, which leaves 2 for this configuration.
    held.quantity = 3;
    held.unitCode = "pc";
    held.productSnapshot = p;
    cart.lines = {held};
    state.setEnvironment(environment("sale", cart));
    const State::SubmitOutcome first = state.submit(QString(), QString());
    // The first submit lowers the quantity from 4 to 2 and reports that instead of returning a
    // choice. A second submit is needed to accept the lowered quantity.
    ASSERT_TRUE(std::holds_alternative<State::StockLimitReached>(first));
    EXPECT_EQ(std::get<State::StockLimitReached>(first).maximum, 2.0);
    EXPECT_EQ(state.quantity(), 2.0);
    const State::SubmitOutcome second = state.submit(QString(), QString());
    ASSERT_TRUE(std::holds_alternative<ProductConfigurationChoice>(second));
    EXPECT_EQ(std::get<ProductConfigurationChoice>(second).quantity, 2.0);
}

TEST(ProductCustomizationState, EditedLineKeepsItsQuantityAboveStockUntilTheUnitChanges) {
    PosProduct p = test::trackedProduct("p", 500, 2);
    PosUnit box;
    box.code = "box";
    box.name = "Box";
    // A factor of 1 makes a box equal to a piece, so the drop to 2 below comes from changing the
    // unit and not from conversion.
    box.conversionFactor = 1;
    p.units.push_back(box);
    ProductCustomizationSeed seed;
    seed.product = p;
    seed.initialUnit = test::pieceUnit();
    // The edited line holds 5 with only 2 in stock. Its maximum is raised to 5, so opening it does
    // not cut the quantity.
    seed.initialQuantity = 5;
    seed.editingLineId = "line-1";
    State state(seed, environment());
    EXPECT_EQ(state.quantity(), 5.0);
    EXPECT_EQ(state.maxQuantity(), 5.0);
    // Choosing another unit ends that allowance, and the stock of 2 applies again.
    state.chooseUnit(box);
    EXPECT_EQ(state.quantity(), 2.0);
    // An edited line may be submitted with quantity 0, which is passed on unchanged.
    state.setQuantity(0);
    const State::SubmitOutcome outcome = state.submit(QString(), QString());
    ASSERT_TRUE(std::holds_alternative<ProductConfigurationChoice>(outcome));
    EXPECT_EQ(std::get<ProductConfigurationChoice>(outcome).quantity, 0.0);
}

TEST(ProductCustomizationState, TypedPriceIsSentOnlyWhereItMayBeTypedAndNeverBelowZero) {
    PosProduct p = test::plainProduct("p", 500);
    p.modifierGroups = {group("g", std::nullopt, {option("a", 150)})};
    // A default option is selected from the start, so the initial price is 500 + 150 = 650, shown
    // as 6.50.
    p.modifierGroups[0].options[0].isDefault = true;
    ProductCustomizationEnvironment allowed = environment("quotation");
    allowed.canOverridePrice = true;
    State state = stateFor(p, allowed);
    EXPECT_EQ(state.initialPriceText(), QStringLiteral("6.50"));
    struct Case {
        const char* typed;
        std::optional<std::int64_t> sent;
    };
    // Only a dot is read as the decimal separator. "4,25", empty text and letters fall back to the
    // computed 650, which is still sent as the override.
    const Case cases[] = {{"4.25", 425}, {"4,25", 650}, {"", 650}, {"abc", 650}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const State::SubmitOutcome outcome = state.submit(QString::fromUtf8(c.typed), QString());
        ASSERT_TRUE(std::holds_alternative<ProductConfigurationChoice>(outcome));
        EXPECT_EQ(std::get<ProductConfigurationChoice>(outcome).unitPriceOverrideMinor, c.sent);
    }
    // A negative amount does parse, so it is refused with its own outcome instead of falling back
    // to 650.
    EXPECT_TRUE(
        std::holds_alternative<State::NegativePrice>(state.submit(QStringLiteral("-1.00"), QString())));

    // No permission is given here, so the typed 1.00 is ignored and no override is sent. The note
    // is trimmed at both ends.
    State plain = stateFor(p, environment("sale"));
    const State::SubmitOutcome outcome = plain.submit(QStringLiteral("1.00"), QStringLiteral("  no ice "));
    ASSERT_TRUE(std::holds_alternative<ProductConfigurationChoice>(outcome));
    EXPECT_EQ(std::get<ProductConfigurationChoice>(outcome).unitPriceOverrideMinor, std::nullopt);
    EXPECT_EQ(std::get<ProductConfigurationChoice>(outcome).note, "no ice");
}

TEST(ProductCustomizationState, InactiveChoicesStayVisibleOnlyWhileSelected) {
    PosProduct p = test::plainProduct("p", 500);
    PosModifierOption hidden = option("old");
    hidden.isActive = false;
    // Being a default selects this option although it is inactive, and that keeps it visible.
    hidden.isDefault = true;
    PosModifierOption gone = option("gone");
    gone.isActive = false;
    p.modifierGroups = {group("g", std::nullopt, {hidden, gone, option("new")})};
    State state = stateFor(p);
    EXPECT_TRUE(state.isSelected("old"));
    // The two are "old", inactive but selected, and "new", which is active. "gone" is neither, so
    // it is left out.
    EXPECT_EQ(state.visibleOptions(p.modifierGroups[0]).size(), 2u);
}

}  // namespace
}  // namespace nelvo
