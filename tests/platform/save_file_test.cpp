// Writing a chosen file whole, and the names our own shared files are given.
#include "platform/files/desktop_file_share.h"
#include "platform/files/save_file_dialog.h"

#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using SaveFileTest = test::TempDirTest;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST_F(SaveFileTest, ReplacesAFileWholeAndReportsAFolderThatIsNotThere) {
    const QString target = filePath(QStringLiteral("INV 7.pdf"));
    writeFileReplacing(target, QByteArray("first, longer content"));
    writeFileReplacing(target, QByteArray("second"));
    EXPECT_EQ(contentOf(target), QByteArray("second"));

    const QString nowhere = filePath(QStringLiteral("missing/INV.pdf"));
    EXPECT_THROW(writeFileReplacing(nowhere, QByteArray("x")), FileWriteFailed);
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(SafeFileName, KeepsNamesAndDefusesPathsFromOutside) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"INV-2025-0001.pdf", "INV-2025-0001.pdf"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"  .hidden.pdf", "hidden.pdf"},
        {"", "document.pdf"},
        {"...", "document.pdf"},
        {"\xd9\x81\xd8\xa7\xd8\xaa\xd9\x88\xd8\xb1\xd8\xa9.pdf",
         "\xd9\x81\xd8\xa7\xd8\xaa\xd9\x88\xd8\xb1\xd8\xa9.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.name), QStringLiteral("document.pdf")),
                  QString::fromUtf8(c.safe))
            << c.name;
    }
}

TEST(SafeFileName, WindowsDeviceNamesAndLongNamesStayUsable) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"com1.csv", "_com1.csv"},
        {"LPT9.pdf", "_LPT9.pdf"},
        {"CONSOLE.pdf", "CONSOLE.pdf"},
        {"com10.csv", "com10.csv"},
        {"aux .pdf", "_aux .pdf"},
        {"report.", "report"},
        {".CON", "_CON"},
        {"..nul..", "_nul"},
        {"CON.", "_CON"},
        {"conout$.txt", "_conout$.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.name), QStringLiteral("document.pdf")),
                  QString::fromUtf8(c.safe))
            << c.name;
    }
    // A cut never leaves half of a character behind: an emoji is two UTF-16 units.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x93\xa6");
    const QString cut = safeFileName(QString(kMaxSafeFileNameLength - 1, u'a') + emoji, QString());
    EXPECT_EQ(cut, QString(kMaxSafeFileNameLength - 1, u'a'));
    EXPECT_EQ(safeFileName(QString(400, u'b'), QString()).size(), kMaxSafeFileNameLength);
    // Cut down to a device name: the blanks before the cut go, and the name is a device's.
    const QString cutToDevice = QStringLiteral("CON") + QString(kMaxSafeFileNameLength, u' ') + u'x';
    EXPECT_EQ(safeFileName(cutToDevice, QString()), QStringLiteral("_CON"));
    // A device name that fills the length keeps its "_" and stays within it.
    const QString longDevice = QStringLiteral("com1.") + QString(kMaxSafeFileNameLength, u'c');
    const QString kept = safeFileName(longDevice, QString());
    EXPECT_TRUE(kept.startsWith(QStringLiteral("_com1.")));
    EXPECT_EQ(kept.size(), kMaxSafeFileNameLength);
}

TEST(SafeFileName, ALoneSurrogateBecomesAnUnderscoreAndAPairStays) {
    const QChar high(char16_t(0xD83D));
    const QChar low(char16_t(0xDCE6));
    EXPECT_EQ(safeFileName(QString(high) + QStringLiteral("a.pdf"), QString()), QStringLiteral("_a.pdf"));
    EXPECT_EQ(safeFileName(QStringLiteral("a") + low + QStringLiteral(".pdf"), QString()),
              QStringLiteral("a_.pdf"));
    const QString pair = QStringLiteral("a") + high + low + QStringLiteral(".pdf");
    EXPECT_EQ(safeFileName(pair, QString()), pair);
}

}  // namespace
}  // namespace nelvo
