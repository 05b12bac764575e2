#include "core/startup/start_sequence.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(StartSequence, PlatformLanguagePicksASupportedOneElseEnglish) {
    const std::pair<const char*, const char*> cases[] = {{"fr_FR", "fr"}, {"pt_BR", "pt"}, {"de_DE", "en"},
                                                         {"ny_MW", "ny"}, {"ar_EG", "ar"}, {"he_IL", "en"}};
    for (auto [locale, language] : cases) {
        EXPECT_EQ(platformStartLanguage(QLocale(locale)), language) << locale;
    }
}

class RecordingWindow final : public WindowManager {
public:
    void setSize(QSize s) override { calls << QStringLiteral("size %1x%2").arg(s.width()).arg(s.height()); }
    void setMinimumSize(QSize s) override {
        calls << QStringLiteral("min %1x%2").arg(s.width()).arg(s.height());
    }
    void center() override { calls << "center"; }
    void setTitle(const QString& t) override { calls << "title " + t; }
    void show() override { calls << "show"; }
    void focus() override { calls << "focus"; }
    void setContent(QWidget*) override {}
    QWidget* window() const override { return nullptr; }
    QStringList calls;
};

TEST(StartSequence, WindowIsSizedCentredTitledThenShownAndFocused) {
    RecordingWindow window;
    applyMainWindowOptions(window, "Nelvo POS");
    EXPECT_EQ(window.calls,
              (QStringList{"min 1180x760", "size 1180x760", "center", "title Nelvo POS", "show", "focus"}));
}

}  // namespace
}  // namespace nelvo
