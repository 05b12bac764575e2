/*
 * Exercises the shortcuts runtime, which takes a key press, finds the actions bound to it and runs
 * a handler from one of the registered scopes. Most tests call dispatch directly with a built
 * press and read the handlers that ran from a shared list. Others send Qt key events through the
 * application filter, with scopes registered by ShortcutScope objects. Scope priority, an open
 * sheet, text input, rebinding and suspension all affect which handler runs, so the order of
 * registrations and presses within a test matters.
 */
#include "shortcuts_fixture.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/shortcuts/presentation/shortcut_key_event_filter.h"
#include "features/shortcuts/presentation/shortcut_recorder.h"
#include "features/shortcuts/presentation/shortcut_scope.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace nelvo::test {
namespace {

namespace keys = shortcut_keys;

// Builds a key-down press with no sheet open. Tests that need a key release, a missing binding or
// an open sheet build or alter the struct themselves.
ShortcutKeyPress press(ShortcutBinding binding, bool inText = false) {
    return ShortcutKeyPress{binding, true, inText};
}
// Two actions answer to this binding, pos.checkout and documents.editor.save, which is what lets
// the tests see which scope wins.
const ShortcutBinding kCtrlEnter = makeBinding(keys::kEnter, {.primary = true});

class ShortcutsRuntimeTest : public ShortcutsTest {
protected:
    // The base fixture has to be set up first, since loading the preferences works on what it
    // creates.
    void SetUp() override {
        ShortcutsTest::SetUp();
        loadPrefs();
    }
    // Context object for container listeners. As a fixture member it outlives the test body that
    // registers them.
    QObject listener_;
    std::vector<std::string> ran;
    // The handler holds its own copy of the label but a plain pointer to the fixture, so it must
    // not run after the fixture is gone. Handlers append in call order, which lets a test compare
    // the whole sequence.
    std::function<void()> note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

// The same key gives checkout at priority 100, save once a scope of 300 joins, and checkout again
// after that scope is removed. The topbar scope at 10 handles no action for this key and so never
// takes part.
TEST_F(ShortcutsRuntimeTest, TheHighestPriorityScopeThatHandlesAMatchingActionRuns) {
    auto rt = runtime();
    rt->registerScope("shell.topbar", "global", 10, {{"search.global", note("search")}});
    rt->registerScope("page.pos", "page:pos", 100, {{"pos.checkout", note("checkout")}});
    EXPECT_TRUE(rt->dispatch(press(kCtrlEnter)));
    rt->registerScope("sheet.editor", "sheet:document-editor", 300,
                      {{"documents.editor.save", note("save")}});
    EXPECT_TRUE(rt->dispatch(press(kCtrlEnter)));
    rt->unregisterScope("sheet.editor");
    EXPECT_TRUE(rt->dispatch(press(kCtrlEnter)));
    EXPECT_EQ(ran, (std::vector<std::string>{"checkout", "save", "checkout"}));
}

// A sheet over the page holds the keyboard: the page beneath runs none of its shortcuts (a key of
// the products page would open its import under the product's sheet), while the sheet's own and
// the application's still run.
TEST_F(ShortcutsRuntimeTest, WhileASheetIsOpenThePageBeneathTakesNoShortcuts) {
    auto rt = runtime();
    rt->registerScope("shell.topbar", "global", 10, {{"search.global", note("search")}});
    rt->registerScope("page.products", "page:products", 100, {{"products.import", note("import")}});
    rt->registerScope("sheet.editor", "sheet:document-editor", 300,
                      {{"documents.editor.save", note("save")}});
    // The flag is set by hand here because no real sheet exists. The same combination is sent
    // again at the end without the flag and does run the import, which shows that the flag alone
    // blocked it.
    ShortcutKeyPress overSheet = press(makeBinding('i', {.primary = true, .shift = true}));
    overSheet.sheetOpen = true;
    EXPECT_FALSE(rt->dispatch(overSheet));
    ShortcutKeyPress save = press(kCtrlEnter);
    save.sheetOpen = true;
    EXPECT_TRUE(rt->dispatch(save));
    ShortcutKeyPress search = press(makeBinding('k', {.primary = true}));
    search.sheetOpen = true;
    EXPECT_TRUE(rt->dispatch(search));
    EXPECT_TRUE(rt->dispatch(press(makeBinding('i', {.primary = true, .shift = true}))));
    EXPECT_EQ(ran, (std::vector<std::string>{"save", "search", "import"}));
}

TEST_F(ShortcutsRuntimeTest, EqualPrioritiesGoToTheEarlierRegistration) {
    auto rt = runtime();
    rt->registerScope("page.a", "page:pos", 100, {{"search.clear.current", note("first")}});
    rt->registerScope("page.b", "page:products", 100, {{"search.clear.current", note("second")}});
    // Sent as if typed in a text field: Escape is among the keys that still reach a scope from
    // there.
    EXPECT_TRUE(rt->dispatch(press(makeBinding(keys::kEscape), true)));
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

// Page search answers to both Ctrl+F and the slash. In a text field only Ctrl+F gets through, as a
// slash is ordinary text, and Ctrl+N is held back although it has a modifier. Focus therefore runs
// twice: Ctrl+F inside a field and slash outside one.
TEST_F(ShortcutsRuntimeTest, TextFieldsKeepTheirKeysExceptPageSearchWithCtrl) {
    auto rt = runtime();
    rt->registerScope("page.pos", "page:pos", 100,
                      {{"search.focus.page.pos", note("focus")}, {"pos.new_order", note("new order")}});
    EXPECT_TRUE(rt->dispatch(press(makeBinding('f', {.primary = true}), true)));
    EXPECT_FALSE(rt->dispatch(press(makeBinding(keys::kSlash), true)));
    EXPECT_FALSE(rt->dispatch(press(makeBinding('n', {.primary = true}), true)));
    EXPECT_TRUE(rt->dispatch(press(makeBinding(keys::kSlash), false)));
    EXPECT_EQ(ran, (std::vector<std::string>{"focus", "focus"}));
}

TEST_F(ShortcutsRuntimeTest, CtrlEnterGoesOnFromATextFieldToTheTopScope) {
    auto rt = runtime();
    rt->registerScope("page.pos", "page:pos", 100, {{"pos.checkout", note("checkout")}});
    EXPECT_TRUE(rt->dispatch(press(kCtrlEnter, true))) << "from the sale page's search field";
    rt->registerScope("sheet.editor", "sheet:document-editor", 300,
                      {{"documents.editor.save", note("save")}});
    EXPECT_TRUE(rt->dispatch(press(kCtrlEnter, true)));
    EXPECT_FALSE(rt->dispatch(press(makeBinding(keys::kEnter), true))) << "Enter alone stays the field's";
    EXPECT_EQ(ran, (std::vector<std::string>{"checkout", "save"}));
}

TEST_F(ShortcutsRuntimeTest, RealKeyPressesInATextFieldThroughTheApplicationFilter) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    // The filter is what turns Qt key events into presses for the runtime; without it the scope
    // below would never hear the keys.
    ShortcutKeyEventFilter::install(runtime(), &window);
    int focused = 0;
    // The scope is owned by the window and registers itself on construction, so no registerScope
    // call is needed. Its fields follow the argument order of registerScope, with an empty
    // featured list at the end.
    new ShortcutScope(
        &shortcutsContainer(),
        {"page.products", "page:products", 100, {{"search.focus.page.products", [&] { ++focused; }}}, {}},
        &window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    // Focus arrives asynchronously after show(), and the keys below only test text-field behaviour
    // once the field really has it.
    ASSERT_EVENTUALLY(QApplication::focusWidget() == field);

    QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Slash);
    QTest::keyClick(field, Qt::Key_A);

    // One run for three keys: Ctrl+F was taken by the scope, while the slash and the letter went
    // on into the field as text.
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(field->text(), QStringLiteral("/a"));
}

// Typed for real over a sheet of the page: the page's import does not open beneath the sheet, the
// sheet keeps the keyboard, and once it closed the same keys reach the page again.
TEST_F(ShortcutsRuntimeTest, RealKeysOverASheetLeaveThePageBeneathAlone) {
    QWidget window;
    window.resize(900, 700);
    ShortcutKeyEventFilter::install(runtime(), &window);
    new ShortcutScope(&shortcutsContainer(),
                      {"page.products", "page:products", 100, {{"products.import", note("import")}}, {}},
                      &window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* sheet = new NelvoSheet(QStringLiteral("Product"), &window);
    auto* field = new QLineEdit(sheet);
    sheet->column()->addWidget(field);
    // The QPointer becomes null when the sheet is destroyed, which gives the test a way to wait
    // for the close without touching a dead object.
    QPointer<NelvoSheet> shown = showInWindow(&window, sheet, InWindowPlacement::sheet(600));
    ASSERT_EVENTUALLY(QApplication::focusWidget() == field);

    QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), QStringLiteral("ab"));

    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_EVENTUALLY(!shown);
    // Sent to the window because the field was a child of the sheet and died with it.
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ran, std::vector<std::string>{"import"});
}

// Checkout has a second binding on the numpad Enter. Moving the primary key to Ctrl+J silences
// Ctrl+Enter but leaves Ctrl+numpad Enter working, so two of the three presses run.
TEST_F(ShortcutsRuntimeTest, ARebindingMovesOnlyThePrimaryKey) {
    auto rt = runtime();
    rt->registerScope("page.pos", "page:pos", 100, {{"pos.checkout", note("checkout")}});
    runTask(prefs()->setBinding("pos.checkout", makeBinding('j', {.primary = true})));
    EXPECT_FALSE(rt->dispatch(press(kCtrlEnter)));
    EXPECT_TRUE(rt->dispatch(press(makeBinding('j', {.primary = true}))));
    EXPECT_TRUE(rt->dispatch(press(makeBinding(keys::kNumpadEnter, {.primary = true}))));
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ShortcutsRuntimeTest, NothingFiresWhileTheRecorderIsOnScreen) {
    auto rt = runtime();
    rt->registerScope("shell.topbar", "global", 10, {{"search.global", note("search")}});
    const ShortcutBinding ctrlK = makeBinding('k', {.primary = true});
    std::vector<ShortcutBinding> recorded;
    {
        // Lives in its own block because the recorder's lifetime marks the suspension: dispatch is
        // refused while it is shown and works again after the closing brace has destroyed it.
        ShortcutRecorder recorder(rt, QStringLiteral("Press"),
                                  [&](ShortcutBinding b) { recorded.push_back(b); });
        recorder.show();
        EXPECT_FALSE(rt->dispatch(press(ctrlK)));
        QTest::keyClick(&recorder, Qt::Key_K, Qt::ControlModifier);
        // A modifier pressed alone is not a complete shortcut, so the recorded list still holds
        // just Ctrl+K.
        QTest::keyClick(&recorder, Qt::Key_Shift, Qt::ShiftModifier);
    }
    EXPECT_EQ(recorded, std::vector<ShortcutBinding>{ctrlK});
    EXPECT_TRUE(rt->dispatch(press(ctrlK)));
    // An unpaired resume cannot unlock a later suspension.
    rt->resumeHandling();
    // If suspensions were a plain counter, the stray resume would take it to -1 and this call back
    // to 0, leaving shortcuts active. The refused press below shows that the count does not drop
    // below zero.
    rt->suspendHandling();
    EXPECT_FALSE(rt->dispatch(press(ctrlK)));
    EXPECT_EQ(ran, std::vector<std::string>{"search"});
}

TEST_F(ShortcutsRuntimeTest, UnhandledAndNonKeyDownPressesFallThrough) {
    auto rt = runtime();
    EXPECT_FALSE(
        rt->dispatch(press(makeBinding(keys::kSlash))));  // "search.focus.current": nobody handles it
    rt->registerScope("shell.topbar", "global", 10, {{"search.global", note("search")}});
    // The first press has a handled binding but is not a key-down; the next is a key-down without
    // a binding. Each must be refused for its own reason.
    EXPECT_FALSE(rt->dispatch(ShortcutKeyPress{makeBinding('k', {.primary = true}), false, false}));
    EXPECT_FALSE(rt->dispatch(ShortcutKeyPress{std::nullopt, true, false}));
    // Gives a usage count time to be written, so that its absence in the store means something.
    QTest::qWait(20);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(storedText(QStringLiteral("nelvo_pos.shortcuts.analytics.local.anonymous")).has_value());
}

TEST_F(ShortcutsRuntimeTest, AFailingHandlerStillCountsAsHandledAndIsCounted) {
    auto rt = runtime();
    rt->registerScope("shell.topbar", "global", 10,
                      {{"search.global", [] { throw std::runtime_error("dialog broke"); }}});
    // The exception must not escape dispatch, and the press is still reported as taken. Otherwise
    // the key would travel on to the focused widget after its shortcut had already run.
    EXPECT_TRUE(rt->dispatch(press(makeBinding('k', {.primary = true}))));
    EXPECT_TRUE(rt->dispatch(press(makeBinding('k', {.primary = true}))));
    const QString key = QStringLiteral("nelvo_pos.shortcuts.analytics.local.anonymous");
    // The counts reach the store some time after dispatch returns, hence the wait. Both failed
    // runs are counted under the action id.
    ASSERT_EVENTUALLY(storedText(key) == QStringLiteral(R"({"search.global":2})"));
}

TEST_F(ShortcutsRuntimeTest, StateChangesOnlyWhenWhatIsHandledChanges) {
    auto rt = runtime();
    int published = 0;
    shortcutsContainer().listen(shortcutsRuntimeControllerProvider, &listener_,
                                [&](const ShortcutsRuntimeState&) { ++published; });
    rt->registerScope("page.pos", "page:pos", 100, {{"pos.checkout", note("old")}});
    EXPECT_EQ(published, 1);
    // Same scope id and same action ids, so listeners hear nothing, yet the handler itself is
    // replaced: the press below runs "new". Skipping the whole registration when the ids match
    // would leave a stale callback in place.
    rt->registerScope("page.pos", "page:pos", 100, {{"pos.checkout", note("new")}});
    EXPECT_EQ(published, 1);
    rt->dispatch(press(kCtrlEnter));
    EXPECT_EQ(ran, std::vector<std::string>{"new"});
    // A second action id changes what is handled, so this registration does publish. A new route
    // publishes as well, but repeating the same route does not.
    rt->registerScope("page.pos", "page:pos", 100,
                      {{"pos.checkout", note("new")}, {"pos.new_order", note("n")}});
    EXPECT_EQ(published, 2);
    EXPECT_TRUE(shortcutsContainer()
                    .read(shortcutsRuntimeControllerProvider)
                    .handledActionIds.count("pos.new_order"));
    rt->setCurrentRoute(QStringLiteral("/products"));
    EXPECT_EQ(published, 3);
    rt->setCurrentRoute(QStringLiteral("/products"));
    EXPECT_EQ(published, 3);
}

TEST_F(ShortcutsRuntimeTest, FeaturedActionsAreTheFirstSixHandledOnesByPriority) {
    auto rt = runtime();
    rt->registerScope("shell.topbar", "global", 10,
                      {{"search.global", {}}, {"help.open", {}}, {"profile.open", {}}, {"settings.open", {}}},
                      {"search.global", "help.open", "profile.open", "settings.open"});
    // The list is filled from the highest priority down. This scope yields pos.checkout,
    // pos.new_order and pos.add_product; nav.reports and x.y have no handler and the repeated
    // pos.checkout is dropped. The topbar then fills the three places left, and settings.open,
    // which would be seventh, is cut. Empty handlers still count as handled.
    rt->registerScope(
        "page.pos", "page:pos", 100, {{"pos.checkout", {}}, {"pos.new_order", {}}, {"pos.add_product", {}}},
        {"pos.checkout", "nav.reports", "pos.new_order", "pos.add_product", "pos.checkout", "x.y"});
    EXPECT_EQ(shortcutsContainer().read(shortcutsRuntimeControllerProvider).featuredActionIds,
              (std::vector<std::string>{"pos.checkout", "pos.new_order", "pos.add_product", "search.global",
                                        "help.open", "profile.open"}));
}

TEST_F(ShortcutsRuntimeTest, AScopeGoingAwayNeverRemovesItsSuccessor) {
    QObject firstOwner;
    auto* first =
        new ShortcutScope(&shortcutsContainer(),
                          {"page.pos", "page:pos", 100, {{"pos.checkout", note("old")}}, {}}, &firstOwner);
    (void)first;
    QObject secondOwner;
    // Uses the same scope id as the first one and so takes over its registration, as happens when
    // a new page is built before the old one is destroyed.
    new ShortcutScope(&shortcutsContainer(),
                      {"page.pos", "page:pos", 100, {{"pos.checkout", note("new")}}, {}}, &secondOwner);
    // Deletes the first scope, the only child of its owner. If its destructor unregistered by id
    // alone, it would take the second scope's handler with it and the press would go unhandled.
    delete firstOwner.children().value(0);
    EXPECT_TRUE(runtime()->dispatch(press(kCtrlEnter)));
    EXPECT_EQ(ran, std::vector<std::string>{"new"});
}

}  // namespace
}  // namespace nelvo::test
