/*
 * Checks a memo that maps a text to the list decoded from it, within a bound on the bytes of text
 * kept. The decoder counts its calls, so each test can tell an answer from the memo from a fresh
 * decode.
 */
#include "core/json/decoded_list_memo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace nelvo {
namespace {

// Decodes a text to its length, counting how often it was asked.
struct CountingDecode {
    // Each call passes a new temporary decoder, so the count lives outside it and is shared
    // through this pointer.
    int* calls;
    std::vector<int> operator()(std::string_view text) const {
        ++*calls;
        if (text == "bad") {
            throw std::runtime_error("not a list");
        }
        return {int(text.size())};
    }
};

TEST(DecodedListMemoTest, DecodesEachTextOnceAndNeverKeepsAFailure) {
    DecodedListMemo<int> memo;
    int calls = 0;
    EXPECT_EQ(memo.decoded("[1,2]", CountingDecode{&calls}), std::vector<int>{5});
    EXPECT_EQ(memo.decoded("[1,2]", CountingDecode{&calls}), std::vector<int>{5});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(memo.decoded("[1,2,3]", CountingDecode{&calls}), std::vector<int>{7});
    EXPECT_EQ(calls, 2);

    EXPECT_THROW(memo.decoded("bad", CountingDecode{&calls}), std::runtime_error);
    EXPECT_THROW(memo.decoded("bad", CountingDecode{&calls}), std::runtime_error);
    EXPECT_EQ(calls, 4);

    // Decoding "[9]" would give its length, 3, so 42 can only be the remembered list.
    memo.remember("[9]", {42});
    EXPECT_EQ(memo.decoded("[9]", CountingDecode{&calls}), std::vector<int>{42});
    EXPECT_EQ(calls, 4);
}

TEST(DecodedListMemoTest, StartsOverPastItsBoundAndKeepsNoTextLongerThanIt) {
    DecodedListMemo<int> memo(8);
    int calls = 0;
    memo.decoded("aaaa", CountingDecode{&calls});
    memo.decoded("bbbb", CountingDecode{&calls});
    memo.decoded("aaaa", CountingDecode{&calls});
    EXPECT_EQ(calls, 2);                         // both fit in 8 bytes
    memo.decoded("cc", CountingDecode{&calls});  // past the bound: the memo starts over
    memo.decoded("cc", CountingDecode{&calls});
    // "cc" would have brought the memo to 10 bytes, over its 8, so "aaaa" was dropped and is
    // decoded again; the two now take 6 bytes together.
    memo.decoded("aaaa", CountingDecode{&calls});
    EXPECT_EQ(calls, 4);

    // These 13 bytes exceed the bound alone, so both calls decode and nothing is stored.
    memo.decoded("longer than 8", CountingDecode{&calls});
    memo.decoded("longer than 8", CountingDecode{&calls});
    EXPECT_EQ(calls, 6);
    memo.decoded("cc", CountingDecode{&calls});  // a text too long to keep cleared nothing
    EXPECT_EQ(calls, 6);
}

}  // namespace
}  // namespace nelvo
