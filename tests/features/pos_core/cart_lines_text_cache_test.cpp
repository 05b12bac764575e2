/*
 * Compares the row built with a reused text cache against one built without it, after a series of
 * edits to one cart. A difference means that the cache returned the text of a line that had since
 * changed.
 */
#include "features/pos_core/data/datasources/pos_cart_rows.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Whatever the cart went through since the last row, the reused texts give the row a plain
// encoding would give.
TEST(CartLinesTextCacheTest, TheRowTextEqualsAFreshEncodingAfterEveryKindOfEdit) {
    const DateTime now = *DateTime::fromFields(2025, 3, 1, 10, 15, 42, 750);
    PosCart cart = test::fullCart();
    cart.lines.push_back(test::cartLine(700, 3, std::nullopt, std::nullopt, "line-3"));
    struct Edit {
        const char* name;
        void (*apply)(PosCart&);
    };
    // The edits build on each other, so their order matters: each starts from the cart the
    // previous one left.
    const std::vector<Edit> edits = {
        {"unchanged", [](PosCart&) {}},
        {"quantity", [](PosCart& c) { c.lines[1].quantity += 1; }},
        {"snapshot only", [](PosCart& c) { c.lines[0].productSnapshot.stockOnHand = 9; }},
        {"appended",
         [](PosCart& c) { c.lines.push_back(test::cartLine(50, 1, std::nullopt, std::nullopt, "line-4")); }},
        {"removed", [](PosCart& c) { c.lines.erase(c.lines.begin() + 1); }},
        {"reordered", [](PosCart& c) { std::swap(c.lines.front(), c.lines.back()); }},
        {"same id twice",
         [](PosCart& c) {
             // Two lines now share an id but differ in their note, so a text looked up by id alone
             // would be wrong for one of them.
             c.lines.push_back(c.lines[0]);
             c.lines.back().note = "other";
         }},
        {"emptied", [](PosCart& c) { c.lines.clear(); }},
        {"refilled", [](PosCart& c) { c.lines = test::fullCart().lines; }},
    };
    // One cache serves all the edits; a new one each time would have nothing outdated to reuse.
    CartLinesTextCache cache;
    for (const Edit& edit : edits) {
        edit.apply(cart);
        EXPECT_EQ(cartToCompanion(cart, now, &cache), cartToCompanion(cart, now)) << edit.name;
    }
}

}  // namespace
}  // namespace nelvo
