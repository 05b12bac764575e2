/*
 * Checks how a C-style argument vector becomes a list of strings: the program path is dropped,
 * while order, blanks, empty strings and UTF-8 bytes are kept.
 */
#include "entrypoint_arguments.h"

#include <gtest/gtest.h>

namespace nelvo::host {
namespace {

std::vector<std::string> collect(std::vector<std::string> argv) {
    // These pointers borrow the strings' own buffers, so argv has to stay alive and unchanged
    // until the call returns.
    std::vector<char*> raw;
    for (std::string& a : argv) {
        raw.push_back(a.data());
    }
    // The null closes the vector as in C's main and is not part of the count passed below.
    raw.push_back(nullptr);
    return collectEntrypointArguments(static_cast<int>(argv.size()), raw.data());
}

TEST(EntrypointArguments, NoArgumentsGiveAnEmptyList) {
    EXPECT_TRUE(collect({"nelvo_pos"}).empty());
}

TEST(EntrypointArguments, KeepsOrderBlanksAndUtf8WithoutTheProgramPath) {
    const auto args = collect({"/opt/nelvo_pos", "a", "b c", "\xc3\xa9"});
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "a");
    EXPECT_EQ(args[1], "b c");
    EXPECT_EQ(args[2], "\xc3\xa9");
    EXPECT_EQ(args[2].size(), 2u);
}

TEST(EntrypointArguments, EmptyArgumentKeepsItsPlace) {
    const auto args = collect({"nelvo_pos", "x", "", "y"});
    EXPECT_EQ(args, (std::vector<std::string>{"x", "", "y"}));
}

}  // namespace
}  // namespace nelvo::host
