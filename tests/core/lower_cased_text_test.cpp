#include "core/text/lower_cased_text.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace nelvo {
namespace {

// The quick ASCII path must give what Qt's folding gives, or two screens that both lower-case a
// name would sort or find it apart.
TEST(LowerCasedText, EqualsQtsFoldingOnEveryPath) {
    std::string everyAscii;
    for (int c = 1; c < 0x80; ++c) {
        everyAscii.push_back(char(c));
    }
    for (const std::string& text :
         {everyAscii, std::string("MAIZE Flour 10KG"), std::string(""), std::string("ÉCLAIR"),
          std::string("İstanbul"), std::string("\xE2\x84\xAA"), std::string("ÖL and Oil"),
          std::string("\xFF\xFE bad UTF-8")}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(lowerCasedText(text),
                  QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString());
    }
    EXPECT_TRUE(isAsciiText("Sugar 1kg"));
    EXPECT_FALSE(isAsciiText("Café"));
}

}  // namespace
}  // namespace nelvo
