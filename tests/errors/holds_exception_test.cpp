/*
 * Checks that holdsException matches a stored exception by its type or a base of it, as a catch
 * clause would.
 */
#include "core/errors/holds_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

struct Cancelled : std::runtime_error {
    Cancelled() : std::runtime_error("cancelled") {}
};
// Adds nothing of its own; it only gives the tests a second level of inheritance.
struct CancelledByTimeout : Cancelled {};

TEST(HoldsExceptionTest, TellsTheHeldTypeAndItsBasesApart) {
    const std::exception_ptr none;
    const std::exception_ptr cancelled = std::make_exception_ptr(Cancelled());
    const std::exception_ptr derived = std::make_exception_ptr(CancelledByTimeout());
    const std::exception_ptr other = std::make_exception_ptr(std::logic_error("bug"));
    // An exception pointer can hold any copyable value, so even an int must be told apart from
    // std::exception.
    const std::exception_ptr notAnException = std::make_exception_ptr(42);

    EXPECT_FALSE(holdsException<Cancelled>(none));
    EXPECT_FALSE(holdsException<std::exception>(none));
    EXPECT_TRUE(holdsException<Cancelled>(cancelled));
    EXPECT_TRUE(holdsException<std::runtime_error>(cancelled));
    // Matching goes towards bases only: a Cancelled is no CancelledByTimeout.
    EXPECT_FALSE(holdsException<CancelledByTimeout>(cancelled));
    EXPECT_TRUE(holdsException<Cancelled>(derived));
    EXPECT_FALSE(holdsException<Cancelled>(other));
    EXPECT_TRUE(holdsException<std::logic_error>(other));
    EXPECT_FALSE(holdsException<std::exception>(notAnException));
    EXPECT_TRUE(holdsException<int>(notAnException));
}

}  // namespace
}  // namespace nelvo
