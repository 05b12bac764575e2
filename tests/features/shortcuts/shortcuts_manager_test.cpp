/*
 * Drives the shortcuts manager and the key recorder as a user would, with mouse clicks and key
 * presses, against the real preferences and runtime controllers. Each test opens its dialogs as
 * children of one shown window, then reads entries, chips and labels from the widget tree and the
 * saved result from prefs(). Changes made by clicks are saved asynchronously and therefore polled,
 * while direct controller calls are run to their end. The runtime matters where an action must
 * count as active or where a key press must reach a handler. The last test also saves pictures in
 * both languages.
 */
#include "shortcuts_fixture.h"

#include "design_system/controls/nelvo_button.h"
#include "features/shortcuts/presentation/shortcut_key_event_filter.h"
#include "features/shortcuts/presentation/shortcut_recorder.h"
#include "features/shortcuts/presentation/shortcut_recorder_dialog.h"
#include "features/shortcuts/presentation/shortcut_scope.h"
#include "features/shortcuts/presentation/shortcuts_modal.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace nelvo::test {
namespace {

namespace keys = shortcut_keys;

// Creates the folder on demand and returns its path without the ".." part; an existing folder is
// fine.
QString screenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// Gives the ids in the order of the modal's entries, read from the "actionId" property each entry
// frame carries.
std::vector<std::string> idsOf(const ShortcutsModal& modal) {
    std::vector<std::string> ids;
    for (QFrame* entry : modal.entries()) {
        ids.push_back(entry->property("actionId").toString().toStdString());
    }
    return ids;
}

// Returns null when the action is not among the current entries, for instance because another
// category is selected.
QFrame* entryFor(const ShortcutsModal& modal, const char* id) {
    for (QFrame* entry : modal.entries()) {
        if (entry->property("actionId").toString() == QLatin1String(id)) {
            return entry;
        }
    }
    return nullptr;
}

// A null entry answers false, so the result of entryFor can be passed in directly.
bool hasChip(QFrame* entry, const char* name) {
    return entry && entry->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr;
}

// Gives each test loaded preferences and a visible window that hosts the dialogs.
class ShortcutsManagerTest : public ShortcutsTest {
protected:
    void SetUp() override {
        ShortcutsTest::SetUp();
        loadPrefs();
        window = std::make_unique<QWidget>();
        window->resize(1280, 820);
        window->show();
    }
    void TearDown() override {
        // The dialogs live under the window and were given a pointer to the container, so they go
        // before the base fixture is torn down.
        window.reset();
        ShortcutsTest::TearDown();
    }
    ShortcutsModal* openManager() {
        ShortcutsModal* modal = showShortcutsManagerDialog(&shortcutsContainer(), window.get());
        QCoreApplication::processEvents();
        return modal;
    }
    ShortcutRecorderDialog* openRecorder(const char* id) {
        auto* dialog = ShortcutRecorderDialog::open(&shortcutsContainer(), ShortcutCatalog::definitionFor(id),
                                                    window.get());
        QCoreApplication::processEvents();
        return dialog;
    }
    // The key is sent to the recorder widget inside the dialog, since that is the part that
    // captures it; the dialog itself would not be a substitute.
    static void record(ShortcutRecorderDialog* dialog, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(dialog->findChild<ShortcutRecorder*>(), key, mods);
    }
    std::unique_ptr<QWidget> window;
};

TEST_F(ShortcutsManagerTest, SearchStaysInsideTheSelectedCategory) {
    ShortcutsModal* modal = openManager();
    EXPECT_EQ(modal->category(), ShortcutCategory::global);
    EXPECT_EQ(idsOf(*modal).size(), 6u);
    // The query is trimmed and ignores case, and it matches the binding as displayed, not just the
    // action's name.
    modal->searchField()->setText(QStringLiteral("  CTRL + K "));
    EXPECT_EQ(idsOf(*modal), std::vector<std::string>{"search.global"});
    // The query stays in place when the category changes, so Ctrl + K is now looked for among the
    // navigation actions and finds none.
    modal->selectCategory(ShortcutCategory::navigation);
    EXPECT_TRUE(idsOf(*modal).empty());
    modal->searchField()->clear();
    // Empty even without a query, because this category has no actions.
    modal->selectCategory(ShortcutCategory::inventory);
    EXPECT_TRUE(idsOf(*modal).empty());
    modal->selectCategory(ShortcutCategory::pageSearch);
    EXPECT_EQ(idsOf(*modal).size(), 13u);
}

TEST_F(ShortcutsManagerTest, EntriesShowWhatIsSystemInactiveCustomAndInConflict) {
    // An action with a registered handler counts as active. These two get one;
    // "search.focus.current" does not, which gives it the inactive chip below.
    runtime()->registerScope("shell.topbar", "global", 10, {{"help.open", [] {}}, {"search.global", [] {}}});
    ShortcutsModal* modal = openManager();
    modal->selectCategory(ShortcutCategory::search);
    QFrame* legacy = entryFor(*modal, "search.focus.current");
    ASSERT_NE(legacy, nullptr);
    EXPECT_TRUE(hasChip(legacy, "chipSystem"));
    EXPECT_TRUE(hasChip(legacy, "chipInactive"));
    // The entry of a system action is shown but cannot be edited.
    EXPECT_FALSE(legacy->findChild<NelvoButton*>(QStringLiteral("editShortcut"))->isEnabled());

    // Recording Ctrl+H for the global search takes it from the help action, whose default then
    // clashes again: both show the conflict.
    ShortcutRecorderDialog* recorder = openRecorder("search.global");
    record(recorder, Qt::Key_H, Qt::ControlModifier);
    // Asks whether the label would be visible if the dialog were, so the check does not depend on
    // the dialog's own state on screen.
    EXPECT_TRUE(recorder->conflictLabel()->isVisibleTo(recorder));
    EXPECT_EQ(recorder->conflictLabel()->text(),
              QStringLiteral("This binding conflicts with: Open shortcuts help"));
    EXPECT_EQ(recorder->saveButton()->text(), QStringLiteral("Save and override"));
    QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(prefs()->current().overrides.count("search.global") == 1);
    // Overriding writes only the new binding. The help action had no override to drop, so it keeps
    // Ctrl+H by default and the clash remains.
    EXPECT_EQ(prefs()->current().overrides.count("help.open"), 0u);

    modal->selectCategory(ShortcutCategory::global);
    // The entries are looked up after the category is selected, because the list holds just that
    // category's actions.
    QFrame* search = entryFor(*modal, "search.global");
    QFrame* help = entryFor(*modal, "help.open");
    EXPECT_TRUE(hasChip(search, "chipCustom"));
    EXPECT_TRUE(hasChip(search, "chipConflict"));
    EXPECT_TRUE(hasChip(help, "chipConflict"));
    EXPECT_FALSE(hasChip(help, "chipInactive"));
    EXPECT_TRUE(search->findChild<NelvoButton*>(QStringLiteral("resetShortcut"))->isEnabled());

    QTest::mouseClick(modal->resetAllButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(prefs()->current().overrides.empty());
    // The list is fetched again after the reset, so the chips and buttons checked are the current
    // ones. With no override left there is nothing for a reset button to undo.
    for (QFrame* entry : modal->entries()) {
        EXPECT_FALSE(hasChip(entry, "chipCustom"));
        EXPECT_FALSE(entry->findChild<NelvoButton*>(QStringLiteral("resetShortcut"))->isEnabled());
    }
}

TEST_F(ShortcutsManagerTest, TheRecorderValidatesWhatItRecords) {
    ShortcutRecorderDialog* recorder = openRecorder("view.refresh");
    // A modifier pressed alone records nothing, so there is nothing to save yet.
    record(recorder, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(recorder->recorded().has_value());
    EXPECT_FALSE(recorder->saveButton()->isEnabled());
    // A plain letter is refused with a message, as it would fire during normal typing.
    record(recorder, Qt::Key_K);
    EXPECT_EQ(recorder->messageLabel()->text(),
              QStringLiteral("Use at least one modifier key or choose a supported single key."));
    EXPECT_FALSE(recorder->saveButton()->isEnabled());
    // F5 is one of the keys allowed without a modifier. Recording it also clears the message left
    // by the refused K and enables saving again.
    record(recorder, Qt::Key_F5);
    EXPECT_FALSE(recorder->messageLabel()->isVisibleTo(recorder));
    EXPECT_TRUE(recorder->saveButton()->isEnabled());
    EXPECT_EQ(recorder->saveButton()->text(), QStringLiteral("Save"));
    // Escape is recorded, not taken by the dialog.
    record(recorder, Qt::Key_Escape);
    EXPECT_TRUE(recorder->isVisible());
    EXPECT_EQ(recorder->recorded(), makeBinding(keys::kEscape));
}

TEST_F(ShortcutsManagerTest, WhileTheRecorderIsOpenCtrlKDoesNotOpenTheGlobalSearch) {
    // The filter passes key presses in the window to the runtime, and the scope below supplies the
    // handler. Both are needed for Ctrl+K to count as a search.
    ShortcutKeyEventFilter::install(runtime(), window.get());
    int searches = 0;
    new ShortcutScope(&shortcutsContainer(),
                      {"shell.topbar", "global", 10, {{"search.global", [&] { ++searches; }}}, {}},
                      window.get());
    ShortcutRecorderDialog* recorder = openRecorder("help.open");
    record(recorder, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(recorder->recorded(), makeBinding('k', {.primary = true}));
    recorder->close();
    // The second press has to wait until the dialog is gone. It then reaches the handler, which
    // proves that the earlier count of 0 came from the open recorder and not from a filter that
    // was never wired.
    ASSERT_EVENTUALLY(window->findChildren<ShortcutRecorderDialog*>().empty());
    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(searches, 1);
}

TEST_F(ShortcutsManagerTest, ExportCopiesTheJsonAndImportReplacesThePreferences) {
    runTask(prefs()->setBinding("pos.checkout", makeBinding('j', {.primary = true})));
    ShortcutsModal* modal = openManager();
    QTest::mouseClick(modal->exportButton(), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("\"pos.checkout\"")));
    // Clears the override, so that its return at the end can only come from the import.
    runTask(prefs()->resetAll());
    QTest::mouseClick(modal->importButton(), Qt::LeftButton);
    ASSERT_EVENTUALLY(window->findChild<QPlainTextEdit*>(QStringLiteral("shortcutsImportText")) != nullptr);
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("shortcutsImportText"));
    // Valid JSON, but an array where an object is required, so the import is refused.
    text->setPlainText(QStringLiteral("[]"));
    auto* confirm = window->findChild<NelvoButton*>(QStringLiteral("shortcutsImportConfirm"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // That something does not happen cannot be polled for, so a fixed wait gives a wrongly
    // accepted import time to close the dialog.
    QTest::qWait(50);
    EXPECT_TRUE(text->isVisible()) << "a refused import keeps the dialog open";
    // The same dialog and button serve the second attempt, so a refusal must leave them usable.
    text->setPlainText(copied);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_EVENTUALLY(prefs()->current().overrides.count("pos.checkout") == 1);
}

TEST_F(ShortcutsManagerTest, PrintHandsTheCheatSheetToThePrintDialog) {
    ShortcutsModal* modal = openManager();
    QTest::mouseClick(modal->printButton(), Qt::LeftButton);
    // The sheet is built and handed over after the click returns, hence the polling.
    ASSERT_EVENTUALLY(printDialog->printed.size() == 1u);
    EXPECT_TRUE(printDialog->printed[0].startsWith("%PDF"));
}

TEST_F(ShortcutsManagerTest, ScreenshotsInEnglishAndArabic) {
    runtime()->registerScope("shell.topbar", "global", 10, {{"help.open", [] {}}, {"search.global", [] {}}});
    // Gives the help entry a custom binding, so the pictures show more than defaults.
    runTask(prefs()->setBinding("help.open", makeBinding('h', {.primary = true, .shift = true})));
    ShortcutsModal* english = openManager();
    english->grab().save(screenshotDir() + QStringLiteral("/shortcuts-manager-en.png"));
    english->close();

    LocaleController arabic(AppLocale::parse(u"ar"));
    // The language is attached to this window only and not to the whole application. It has to be
    // set before the dialogs open, so that they are built in Arabic and laid out from right to
    // left.
    arabic.attachTo(window.get());
    ShortcutsModal* inArabic = openManager();
    EXPECT_EQ(inArabic->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(inArabic->windowTitle(), arabic.localizations().shortcutsTitle());
    inArabic->selectCategory(ShortcutCategory::pos);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inArabic->grab().save(screenshotDir() + QStringLiteral("/shortcuts-manager-ar.png")));
    ShortcutRecorderDialog* recorder = openRecorder("search.global");
    record(recorder, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    // Recording changes what the dialog shows, so it is fitted to its contents before the picture
    // is taken.
    recorder->adjustSize();
    EXPECT_TRUE(recorder->grab().save(screenshotDir() + QStringLiteral("/shortcuts-recorder-ar.png")));
}

}  // namespace
}  // namespace nelvo::test
