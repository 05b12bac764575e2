/*
 * Pins the printer commands for the receipt's barcode and QR code byte by byte. Both builders
 * return a complete command sequence, or an empty array when the value can't be carried, so the
 * tests check limits by looking for emptiness. Where one field matters, they read it at a fixed
 * offset, which shifts if a command is added or removed before it.
 */
#include "features/printing/services/receipt_symbols.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Finds the GS w command and returns its argument, or -1 when there is none, as for an empty
// sequence.
int moduleWidth(const QByteArray& commands) {
    const qsizetype at = commands.indexOf(QByteArray("\x1dw", 2));
    return at < 0 ? -1 : commands[at + 2];
}

TEST(Code128Commands, ModuleWidthIsTwoWhileTheSymbolFitsThePaper) {
    struct Case {
        int dots;
        int characters;
        int width;
    };
    // Code 128 takes 11 modules per character plus 35 for start, check and stop. With 10 blank
    // modules on each side, 21 characters need 286 modules, or 572 dots at width two, and 22 need
    // 594, too many for 576. On 384 dots the step falls between 374 and 396.
    for (const Case& c : {Case{576, 21, 2}, Case{576, 22, 1}, Case{384, 12, 2}, Case{384, 13, 1}}) {
        EXPECT_EQ(moduleWidth(code128Commands(QString(c.characters, 'A'), c.dots)), c.width)
            << c.characters << " characters on " << c.dots << " dots";
    }
}

TEST(Code128Commands, CodeSetBDataWithBracesDoubledAndCounted) {
    const QByteArray commands = code128Commands(QStringLiteral("A{1"), 576);
    // The count 6 covers the two bytes that select code set B and the four data bytes, the brace
    // being sent twice.
    const char expected[] = {29,  104, 96, 29,  119, 2,   29,  72,  0,  29,
                             107, 73,  6,  '{', 'B', 'A', '{', '{', '1'};
    EXPECT_EQ(commands, QByteArray(expected, sizeof expected));
}

TEST(Code128Commands, AReferenceBeyondTheOneByteCountGetsNoBarcode) {
    // Byte 12 is the count, after three settings of three bytes and the three-byte barcode prefix.
    // 253 characters and the two selector bytes give 255, the most one byte holds.
    EXPECT_EQ(static_cast<unsigned char>(code128Commands(QString(253, 'A'), 576)[12]), 255);
    EXPECT_TRUE(code128Commands(QString(254, 'A'), 576).isEmpty());
    // A doubled brace counts against the limit.
    EXPECT_TRUE(code128Commands(QString(252, 'A') + "{", 576).isEmpty());
}

TEST(Code128Commands, AReferenceOutsidePrintableAsciiGetsNoBarcode) {
    struct Case {
        QString reference;
        bool barcode;
    };
    const Case cases[] = {
        {QStringLiteral("INV-2024/0001 ~"), true},
        {QStringLiteral("INV-\u00E9-1"), false},  // an accented letter from a service number
        {QStringLiteral("INV\n1"), false},
        {QStringLiteral("INV\t1"), false},
        {QStringLiteral("INV\u007F"), false},
        {QStringLiteral("\u0645-1"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!code128Commands(c.reference, 576).isEmpty(), c.barcode) << c.reference.toStdString();
    }
}

TEST(QrCommands, StoresTheUtf8BytesWithTheirCountPlusThree) {
    const QString value = QStringLiteral("MRA|\u0645");                            // 4 + 2 UTF-8 bytes
    // The last count is 9: six value bytes and the three bytes 49, 80, 48 before them.
    const char expected[] = {29,  40,         107,        4,  0,  49,  65, 50, 0,  // model 2
                             29,  40,         107,        3,  0,  49,  67, 6,      // module 6
                             29,  40,         107,        3,  0,  49,  69, 49,     // level M
                             29,  40,         107,        9,  0,  49,  80, 48, 'M', 'R', 'A',
                             '|', char(0xD9), char(0x85), 29, 40, 107, 3,  0,  49,  81,  48};  // print
    EXPECT_EQ(qrCommands(value), QByteArray(expected, sizeof expected));

    const QByteArray big = qrCommands(QString(300, 'x'));
    // Bytes 28 and 29 are the low and high count bytes, after 25 bytes of settings and a
    // three-byte prefix. 300 + 3 = 303 is sent as 47 and 1.
    EXPECT_EQ(static_cast<unsigned char>(big[28]), 303 % 256);
    EXPECT_EQ(static_cast<unsigned char>(big[29]), 303 / 256);
    // 70003 doesn't fit the two-byte count, whose limit is 65535.
    EXPECT_TRUE(qrCommands(QString(70000, 'x')).isEmpty());
}

}  // namespace
}  // namespace nelvo
