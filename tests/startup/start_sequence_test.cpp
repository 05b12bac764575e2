/*
 * Checks which language the title and splash texts take from the platform locale, and the exact
 * order of calls that sets up the main window. The order is observed through a fake WindowManager
 * that logs calls instead of opening a window.
 */
#include "root/startup/start_sequence.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"
#include "root/startup/startup_texts.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(StartSequence, TitleAndSplashFollowThePlatformLanguageElseEnglish) {
    // German falls back to the English title, while ar_EG below finds the Arabic one from a locale
    // with a region.
    EXPECT_EQ(platformAppLocalizations(AppLocale::parse(u"de_DE"))->appTitle(), "Nelvo POS");
    EXPECT_EQ(platformAppLocalizations(AppLocale::parse(u"ar_EG"))->appTitle(),
              QStringLiteral("نيلفو نقطة البيع"));
    EXPECT_EQ(splashTextsFrom(*platformAppLocalizations(AppLocale::parse(u"fr_FR"))).poweredBy,
              QStringLiteral("Propulsé par Dravenco INC"));
}

// Adds one string for each logged call, arguments included, so a single list comparison checks
// order and values together. setContent and window() leave no trace in the list.
class RecordingWindow final : public WindowManager {
public:
    void setSize(QSize s) override { calls << QStringLiteral("size %1x%2").arg(s.width()).arg(s.height()); }
    void setMinimumSize(QSize s) override {
        calls << QStringLiteral("min %1x%2").arg(s.width()).arg(s.height());
    }
    void center() override { calls << "center"; }
    void setTitle(const QString& t) override { calls << "title " + t; }
    // A null icon is logged differently, so the expected "icon" also shows that a real one was
    // loaded.
    void setIcon(const QIcon& icon) override { calls << (icon.isNull() ? "no icon" : "icon"); }
    void show() override { calls << "show"; }
    void focus() override { calls << "focus"; }
    void setContent(QWidget*) override {}
    QWidget* window() const override { return nullptr; }
    QStringList calls;
};

TEST(StartSequence, WindowIsSizedCentredTitledThenShownAndFocused) {
    RecordingWindow window;
    applyMainWindowOptions(window, "Nelvo POS");
    EXPECT_EQ(window.calls, (QStringList{"min 1180x760", "size 1180x760", "center", "title Nelvo POS", "icon",
                                         "show", "focus"}));
}

}  // namespace
}  // namespace nelvo
