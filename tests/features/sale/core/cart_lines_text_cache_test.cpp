/*
 * Takes one cart and one text cache through a chain of edits and, after each, compares the cached
 * line texts with newly encoded ones. Edits add up, so their order matters: the cart goes from
 * three lines to four, back to three, to four with a repeated id, to none and then to two.
 */
#include "features/sale/data/datasources/cart_lines_text_cache.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Whatever the cart went through since the last save, the reused texts are those a plain encoding
// of each line gives, each under its line's id, and a repeated id is told.
TEST(CartLinesTextCacheTest, EveryLineTextEqualsAFreshEncodingAfterEveryKindOfEdit) {
    PosCart cart = test::fullCart();
    cart.lines.push_back(test::cartLine(700, 3, std::nullopt, std::nullopt, "line-3"));
    struct Edit {
        const char* name;
        // A plain function pointer, so the edits below cannot capture anything and work only on
        // the cart they are given.
        void (*apply)(PosCart&);
        bool idsRepeat = false;
    };
    const std::vector<Edit> edits = {
        {"unchanged", [](PosCart&) {}},
        {"quantity", [](PosCart& c) { c.lines[1].quantity += 1; }},
        {"snapshot only", [](PosCart& c) { c.lines[0].productSnapshot.edit().stockOnHand = 9; }},
        {"appended",
         [](PosCart& c) { c.lines.push_back(test::cartLine(50, 1, std::nullopt, std::nullopt, "line-4")); }},
        {"removed", [](PosCart& c) { c.lines.erase(c.lines.begin() + 1); }},
        {"reordered", [](PosCart& c) { std::swap(c.lines.front(), c.lines.back()); }},
        {"same id twice",
         [](PosCart& c) {
             // The copy shares its id with the first line but differs in its note, so a text
             // looked up by id alone would be wrong for one of them.
             c.lines.push_back(c.lines[0]);
             c.lines.back().note = "other";
         },
         true},
        {"emptied", [](PosCart& c) { c.lines.clear(); }},
        {"refilled", [](PosCart& c) { c.lines = test::fullCart().lines; }},
    };
    // Shared by all the edits; a new cache for each would have nothing to reuse and the test would
    // prove little.
    CartLinesTextCache cache;
    for (const Edit& edit : edits) {
        edit.apply(cart);
        const CartLineTexts texts = cache.lineTexts(cart.lines);
        ASSERT_EQ(texts.lines.size(), cart.lines.size()) << edit.name;
        EXPECT_EQ(texts.idsRepeat, edit.idsRepeat) << edit.name;
        for (std::size_t i = 0; i < texts.lines.size(); ++i) {
            EXPECT_EQ(*texts.lines[i].key, cart.lines[i].id) << edit.name << " " << i;
            EXPECT_EQ(*texts.lines[i].text, cartLineText(cart.lines[i])) << edit.name << " " << i;
        }
    }
}

}  // namespace
}  // namespace nelvo
