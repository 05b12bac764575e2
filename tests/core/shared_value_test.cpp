#include "core/value/shared_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

struct Product {
    std::string name;
    std::vector<std::string> tags;
    bool operator==(const Product&) const = default;
};

// A cart is copied to be changed while the copy it came from stays on the screen as the rollback:
// changing a line's product in one copy must leave every other copy as it was.
TEST(SharedValue, AnEditChangesOnlyTheCopyItIsMadeOn) {
    SharedValue<Product> shown(Product{"Tea", {"hot"}});
    SharedValue<Product> next = shown;
    EXPECT_EQ(&shown.get(), &next.get()) << "a copy shares the value";

    next.edit().name = "Green tea";
    next.edit().tags.push_back("leaf");
    EXPECT_EQ(shown->name, "Tea");
    EXPECT_EQ(shown->tags, std::vector<std::string>{"hot"});
    EXPECT_EQ(next->name, "Green tea");
    EXPECT_FALSE(shown == next);

    // Defaults share one empty value; editing one must not reach the others.
    SharedValue<Product> a;
    SharedValue<Product> b;
    a.edit().name = "Sugar";
    EXPECT_EQ(b->name, "");
    EXPECT_EQ(SharedValue<Product>()->name, "");

    // Equal values held apart are equal, as the cart's change detection needs.
    EXPECT_TRUE(SharedValue<Product>(Product{"Tea", {"hot"}}) == shown);
    EXPECT_TRUE(shown == (Product{"Tea", {"hot"}}));
}

}  // namespace
}  // namespace nelvo
