/*
 * Covers the two halves of one decision: which bytes a text becomes, and whether it has to be
 * drawn as a picture instead. encodeReceiptText puts a question mark (63) in place of what it
 * can't encode, so needsRasterReceiptLine has to recognise foreign scripts from the text itself.
 * Control characters are replaced too, yet they don't call for a picture.
 */
#include "features/printing/services/receipt_text_encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

// Returns the bytes as 0 to 255, so an accented letter compares as 233 and not as a negative char.
std::vector<int> bytesOf(const QString& text) {
    std::vector<int> out;
    for (const char byte : encodeReceiptText(text)) {
        out.push_back(static_cast<unsigned char>(byte));
    }
    return out;
}

TEST(ReceiptTextEncoding, OneWindows1252BytePerCodePoint) {
    struct Case {
        const char* name;
        QString text;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"accented letter", QStringLiteral("caf\u00E9"), {99, 97, 102, 233}},
        {"euro sign from the 0x80 row", QStringLiteral("\u20AC5"), {128, 53}},
        {"last of the 0x80 row", QStringLiteral("\u0178\u017E"), {0x9F, 0x9E}},
        {"line feed passes", QStringLiteral("a\nb"), {97, 10, 98}},
        {"tab and carriage return", QStringLiteral("\t\r"), {63, 63}},
        {"C1 control and DEL", QStringLiteral("\u0081\u007F"), {63, 63}},
        {"emoji is one code point", QStringLiteral("\U0001F600"), {63}},
        {"lone surrogate", QString(QChar(0xD800)), {63}},
        {"Arabic letter", QStringLiteral("\u0645"), {63}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bytesOf(c.text), c.bytes) << c.name;
    }
}

TEST(ReceiptTextEncoding, OnlyTextThePrinterCannotShowNeedsAPicture) {
    struct Case {
        QString text;
        bool needed;
    };
    const Case cases[] = {
        {QStringLiteral("Grand Total"), false},
        {QStringLiteral("\u00BFQu\u00E9 tal, se\u00F1or?"), false},
        {QStringLiteral("a\tb\x01"), false},
        {QString(), false},
        {QStringLiteral("Why?"), false},
        {QStringLiteral("\u201CQuoted\u201D \u2013 \u20AC"), false},
        {QStringLiteral("Shop \u0645\u062D\u0644"), true},   // Arabic
        {QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), true},  // Hebrew
        {QStringLiteral("\u041C\u0438\u0440"), true},        // Cyrillic
        {QStringLiteral("\u03A3"), true},                    // Greek
        {QStringLiteral("\u4E2D"), true},                    // Chinese
        {QStringLiteral("Tea \U0001F375"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(needsRasterReceiptLine(c.text), c.needed) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace nelvo
