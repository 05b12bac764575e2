#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

struct SheetCase {
    const char* fixture;
    Brightness brightness;
    const char* language;
    const char* density;
    double textScale;
};

// The application sheet is long and assembled from many pieces: each theme's whole text is kept
// in a fixture, so a change to any rule, its order or its spacing shows here as a difference.
class StyleSheetGoldenTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(StyleSheetGoldenTest, SheetIsTheFixtureByteForByte) {
    const SheetCase& c = GetParam();
    NelvoTheme theme =
        buildNelvoTheme(c.brightness, QString::fromLatin1(c.language), QString::fromLatin1(c.density));
    if (c.textScale != 1.0) {
        theme = scaleNelvoThemeText(theme, c.textScale);
    }
    QFile file(QStringLiteral(NELVO_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(c.fixture));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.fixture;
    const QByteArray expected = file.readAll();
    const QByteArray actual = buildNelvoStyleSheet(theme).toUtf8();
    qsizetype differs = 0;
    while (differs < actual.size() && differs < expected.size() && actual[differs] == expected[differs]) {
        ++differs;
    }
    EXPECT_TRUE(differs == actual.size() && differs == expected.size())
        << c.fixture << " differs from byte " << differs << ": "
        << actual.mid(std::max<qsizetype>(0, differs - 60), 120).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Themes, StyleSheetGoldenTest,
    ::testing::Values(SheetCase{"style_sheet_light_en.qss", Brightness::light, "en", "comfortable", 1.0},
                      SheetCase{"style_sheet_dark_ar_compact.qss", Brightness::dark, "ar", "compact", 1.0},
                      SheetCase{"style_sheet_light_fr_scaled.qss", Brightness::light, "fr", "comfortable",
                                1.3}));

}  // namespace
}  // namespace nelvo
