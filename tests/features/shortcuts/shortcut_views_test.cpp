/*
 * Exercises the shortcut widgets as real Qt widgets: the page-search highlight, the tooltip text,
 * the key badge, the onboarding dialog and the settings section. The plain tests build their
 * object directly and need no container. Those on ShortcutViewsTest start with loaded preferences
 * and a shown window, and hand both the container and the window to the view under test. Results
 * are read back from the widget tree or from the preferences controller, polled where they arrive
 * through the event loop. One test also writes pictures to disk and then restores the
 * application-wide look.
 */
#include "shortcuts_fixture.h"

#include "design_system/controls/nelvo_button.h"
#include "features/shortcuts/presentation/page_search_shortcut.h"
#include "features/shortcuts/presentation/shortcut_badge.h"
#include "features/shortcuts/presentation/shortcut_tooltip.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "features/shortcuts/presentation/shortcuts_onboarding_dialog.h"
#include "features/shortcuts/presentation/shortcuts_settings_section.h"

#include "design_system/theme/nelvo_theme.h"
#include "design_system/theme/theme_controller.h"
#include "l10n/locale_controller.h"
#include "manual_timers.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <tuple>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo::test {
namespace {

namespace keys = shortcut_keys;
using std::chrono::milliseconds;

// Each press restarts the 480 ms countdown. Presses at 0 and 300 ms put the end at 300 + 480 = 780
// ms, so the highlight is still on at 779 and off at 780.
TEST(PageSearchShortcut, FocusesSelectsAndHighlightsUntil480MsAfterTheLastPress) {
    ManualTimers timers;
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* field = new QLineEdit(QStringLiteral("abc"), &page);
    layout->addWidget(field);
    // The field has to be shown, because a hidden one is ignored by the shortcut.
    page.show();
    PageSearchShortcut shortcut(&page, timers.factory());
    std::vector<bool> changes;
    QObject::connect(&shortcut, &PageSearchShortcut::highlightChanged,
                     [&](bool on) { changes.push_back(on); });

    shortcut.focusSearchFieldFromShortcut(field);
    EXPECT_EQ(field->selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE(shortcut.isSearchHighlighted());
    timers.advance(milliseconds(300));
    shortcut.focusSearchFieldFromShortcut(field);
    timers.advance(milliseconds(479));
    EXPECT_TRUE(shortcut.isSearchHighlighted()) << "779 ms after the first press";
    timers.advance(milliseconds(1));
    EXPECT_FALSE(shortcut.isSearchHighlighted());
    // The second press falls inside the first highlight and emits nothing, so the list is not
    // {true, true, false}.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// The page is never shown here, so its field exists but is not visible. A null field takes the
// same quiet path: no highlight and no crash.
TEST(PageSearchShortcut, AFieldThatIsNotShownIsLeftAlone) {
    ManualTimers timers;
    QWidget page;
    auto* field = new QLineEdit(&page);
    PageSearchShortcut shortcut(&page, timers.factory());
    shortcut.focusSearchFieldFromShortcut(field);
    EXPECT_FALSE(shortcut.isSearchHighlighted());
    shortcut.focusSearchFieldFromShortcut(nullptr);
    EXPECT_FALSE(shortcut.isSearchHighlighted());
}

TEST(ShortcutTooltip, ShowsTheEffectiveBindingOnlyWhileHintsAreOn) {
    UserShortcutsPreferences prefs;
    EXPECT_EQ(shortcutTooltipText("search.global", QStringLiteral("Search everything"), prefs),
              QStringLiteral("Search everything (Ctrl + K)"));
    // An override replaces the default in the text, so Ctrl + K gives way to Ctrl + / for the same
    // action.
    prefs.overrides["search.global"] = makeBinding(keys::kSlash, {.primary = true});
    EXPECT_EQ(shortcutTooltipText("search.global", QStringLiteral("Search"), prefs),
              QStringLiteral("Search (Ctrl + /)"));
    prefs.showShortcutHints = false;
    // With hints off the result is an empty optional, not the bare label, so callers must check it
    // before use.
    EXPECT_FALSE(shortcutTooltipText("search.global", QStringLiteral("Search"), prefs).has_value());
}

TEST(ShortcutBadge, ShowsUpToTheGivenNumberOfBindings) {
    // Enter and numpad Enter are two bindings with the same key label. The badge does not merge
    // them, hence the two equal entries expected below.
    const std::vector<ShortcutBinding> both{makeBinding(keys::kEnter, {.primary = true}),
                                            makeBinding(keys::kNumpadEnter, {.primary = true})};
    ShortcutBadge two(both, 2, QStringLiteral("or"));
    EXPECT_EQ(two.shownBindings(), (std::vector<QStringList>{{"Ctrl", "Enter"}, {"Ctrl", "Enter"}}));
    EXPECT_NE(two.findChild<QLabel*>(QStringLiteral("shortcutBadgeOr")), nullptr);
    ShortcutBadge one(both, 1, QStringLiteral("or"));
    EXPECT_EQ(one.shownBindings().size(), 1u);
    // The "or" label exists only between two shown bindings; a limit of 1 leaves nothing to
    // separate.
    EXPECT_EQ(one.findChild<QLabel*>(QStringLiteral("shortcutBadgeOr")), nullptr);
    // Without bindings the badge asks for no room of its own, whatever the limit.
    ShortcutBadge none({}, 2, QStringLiteral("or"));
    EXPECT_EQ(none.sizeHint(), QSize(0, 0));
}

class ShortcutViewsTest : public ShortcutsTest {
protected:
    void SetUp() override {
        ShortcutsTest::SetUp();
        // The load runs to its end before any view is built, so no test races with it.
        loadPrefs();
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        window->show();
    }
    // A member of the derived class, so it is destroyed with its child widgets before the base
    // class's stores and fakes.
    std::unique_ptr<QWidget> window;
};

// One click has three effects: the tutorial is marked done, a single manager opens under the same
// window, and the dialog goes away. The dialog pointer must not be used after the click.
TEST_F(ShortcutViewsTest, OnboardingMarksTheTutorialDoneAndCanLeadToTheManager) {
    ShortcutsOnboardingDialog* dialog = showShortcutsOnboardingDialog(&shortcutsContainer(), window.get());
    QTest::mouseClick(dialog->manageButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(prefs()->current().tutorialCompleted);
    EXPECT_EVENTUALLY(window->findChildren<ShortcutsModal*>().size() == 1);
    EXPECT_EVENTUALLY(window->findChildren<ShortcutsOnboardingDialog*>().empty());
}

// A window of its own needed a compositor to be seen at all (black under a plain X server); the
// introduction is drawn inside the window it covers, takes the focus, and Escape closes it.
TEST_F(ShortcutViewsTest, OnboardingIsDrawnInsideItsWindowAndEscapeClosesIt) {
    ShortcutsOnboardingDialog* dialog = showShortcutsOnboardingDialog(&shortcutsContainer(), window.get());
    ASSERT_EVENTUALLY(dialog->isVisible());
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_TRUE(window->isAncestorOf(dialog));
    // The dialog's corner is mapped to window coordinates, because window->rect() starts at (0, 0)
    // of the window and not of the dialog's parent.
    const QRect shown(dialog->mapTo(window.get(), QPoint(0, 0)), dialog->size());
    EXPECT_TRUE(window->rect().contains(shown)) << "the whole dialog lies inside the window";
    // The window's own focus child: an offscreen window is never the active one.
    QWidget* focused = window->focusWidget();
    EXPECT_TRUE(focused == dialog || dialog->isAncestorOf(focused));
    // The card is drawn opaque behind the dialog's own widgets.
    const QImage drawn = window->grab().toImage();
    // Takes one pixel 8 in from the left edge at half height. Lightness runs from 0 to 255, so a
    // value above 128 lies in the lighter half.
    const QColor middle = drawn.pixelColor(shown.left() + 8, shown.center().y());
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_GT(middle.lightness(), 128) << "light theme: the card is not the dimmed window";

    ASSERT_NE(focused, nullptr);
    // The key goes to whatever holds the focus, be it the dialog or one of its children, as a real
    // key press would.
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EVENTUALLY(window->findChildren<ShortcutsOnboardingDialog*>().empty());
    EXPECT_FALSE(prefs()->current().tutorialCompleted) << "closed without a choice: shown again next time";
}

// The introduction as a new user sees it, for a person to look at (build/screenshots/).
TEST_F(ShortcutViewsTest, OnboardingScreenshots) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    for (const auto& [mode, language, name] :
         {std::tuple{ThemeMode::light, "en", "en-light"}, std::tuple{ThemeMode::dark, "en", "en-dark"},
          std::tuple{ThemeMode::light, "ar", "ar-light"}, std::tuple{ThemeMode::dark, "ar", "ar-dark"}}) {
        // Theme and locale are applied before the dialog is opened, so each picture shows a dialog
        // built under its own mode and language.
        ThemeController theme(app);
        theme.setMode(mode);
        theme.setLanguageCode(QString::fromLatin1(language));
        theme.apply();
        LocaleController locale(AppLocale::parse(QString::fromLatin1(language)));
        locale.installForApplication();
        ShortcutsOnboardingDialog* dialog =
            showShortcutsOnboardingDialog(&shortcutsContainer(), window.get());
        ASSERT_EVENTUALLY(dialog->isVisible());
        QTest::qWait(30);
        EXPECT_TRUE(window->grab().save(
            folder + QStringLiteral("/shortcuts-onboarding-%1.png").arg(QLatin1String(name))));
        // Dismisses this round's dialog, so that the next picture does not show two in the same
        // window.
        dialog->reject();
        QCoreApplication::processEvents();
    }
    // Style sheet, palette, theme, language and direction belong to the whole process. The last
    // round leaves them dark and Arabic, which would break later tests that compare English texts
    // or expect a light card.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
    setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, QStringLiteral("en")));
    LocaleController english(AppLocale::parse(QStringLiteral("en")));
    english.installForApplication();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Covers both directions: the switch changes the preferences, and a change made through the
// controller moves the switch.
TEST_F(ShortcutViewsTest, TheSettingsSectionFollowsAndChangesTheSwitches) {
    auto* section = new ShortcutsSettingsSection(&shortcutsContainer(), window.get());
    // A widget can hold just one layout, so one is added only if missing. Both branches are void
    // to give the conditional a single type.
    window->layout() ? void() : void(new QVBoxLayout(window.get()));
    window->layout()->addWidget(section);
    EXPECT_TRUE(section->hintsSwitch()->isChecked());
    section->hintsSwitch()->setChecked(false);
    ASSERT_EVENTUALLY(!prefs()->current().showShortcutHints);
    // Nothing is polled after this: once the task has finished, the switch must already show the
    // new value.
    runTask(prefs()->setShowFloatingHelpButton(false));
    EXPECT_FALSE(section->floatingSwitch()->isChecked());
}

}  // namespace
}  // namespace nelvo::test
