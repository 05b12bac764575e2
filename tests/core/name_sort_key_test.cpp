#include "core/text/name_sort_key.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace nelvo {
namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

// The stored keys compare byte by byte as the names compare lower-cased by QString, code unit by
// code unit; the pairs are where a plainer key (ASCII lower-casing, UTF-8 bytes) would order them
// otherwise.
TEST(NameSortKey, BytesOrderAsTheLowerCasedNamesInUtf16) {
    struct Case {
        const char* a;
        const char* b;
    };
    for (const Case& c :
         {Case{"ÉCLAIR", "ça va"}, Case{"Éclair", "éclair"}, Case{"\U0001D49Cpple", "\uFF21pple"},
          Case{"\U0001D49C", "\uE000"}, Case{"apple", "Apple"}, Case{"apple", "apple pie"},
          Case{"Zebra", "apple"}, Case{"", "a"}, Case{"a b", "ab"}, Case{"ÖL", "oil"},
          Case{"İstanbul", "istanbul"}, Case{"ẞ", "ß"}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const QString a = QString::fromUtf8(c.a).toLower();
        const QString b = QString::fromUtf8(c.b).toLower();
        const int want = sign(QString::compare(a, b, Qt::CaseSensitive));
        EXPECT_EQ(sign(nameSortKey(c.a).compare(nameSortKey(c.b))), want);
        EXPECT_EQ(sign(nameSortKey(c.b).compare(nameSortKey(c.a))), -want);
    }
    // The case that motivated the encoding: UTF-8 bytes would order these the other way.
    EXPECT_GT(std::string("\U0001D49C").compare("\uFF21"), 0);
    EXPECT_LT(nameSortKey("\U0001D49C"), nameSortKey("\uFF21"));
    EXPECT_GT(nameSortKey("ÉCLAIR"), nameSortKey("ça va"));
}

}  // namespace
}  // namespace nelvo
