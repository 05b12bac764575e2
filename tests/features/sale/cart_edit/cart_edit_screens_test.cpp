// The cart area over a real cart: the customization sheet's refusals, a keyboard-only sale, and
// pictures of the pane and its sheets in English and Arabic in <build>/screenshots/.
#include "features/sale/presentation/pages/pos_page_cart_area.h"
#include "features/sale/presentation/pages/pos_page_cart_line_sheets.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/product_customization_sheet.h"
#include "features/sale/presentation/widgets/quantity_control.h"

#include "cart_edit_fixture.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/theme/theme_controller.h"
#include "eventually.h"
#include "l10n/locale_controller.h"
#include "local_stores.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace nelvo {
namespace {

using test::group;
using test::option;
using test::runTask;
using test::ScreenshotLook;

// The folder sits beside the directory of the test binary. mkpath creates missing parents and also
// succeeds when the folder exists, so repeated runs overwrite the same pictures.
QString screenshotDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

class CartEditScreensTest : public test::CartEditTest {
protected:
    // Replaces the visible warnings and error reports with records in the fixture, so a test can
    // count refusals and read their texts. The callbacks capture the fixture, which outlives the
    // widgets made in a test body.
    PosScreenServices services() {
        PosScreenServices s;
        s.showWarning = [this](const QString& title, const QString& message) {
            warnings.push_back(title + QStringLiteral(" | ") + message);
        };
        s.reportError = [this](std::exception_ptr) { ++errors; };
        return s;
    }

    // Opens a sheet whose submit handler records the choice and finishes at once without touching
    // the cart. An empty submitted list therefore means that the sheet itself held the choice
    // back.
    std::unique_ptr<ProductCustomizationSheet> sheetFor(PosProduct product, QWidget* parent = nullptr) {
        ProductCustomizationSheetInputs inputs;
        inputs.seed.product = std::move(product);
        inputs.seed.branchId = "br-1";
        inputs.onSubmit = [this](ProductConfigurationChoice choice) -> QCoro::Task<void> {
            submitted.push_back(choice);
            co_return;
        };
        auto sheet =
            std::make_unique<ProductCustomizationSheet>(container, std::move(inputs), services(), parent);
        sheet->resize(520, 700);
        // The sheet must be shown, since isVisible is false for children of a hidden window and
        // several checks rely on it.
        sheet->show();
        return sheet;
    }

    // The boxes share one object name, so the option is told apart by its optionId property.
    // Hidden boxes are skipped, and the result is null when nothing matches.
    static QCheckBox* optionBox(QWidget* sheet, const QString& id) {
        for (QCheckBox* box : sheet->findChildren<QCheckBox*>(QStringLiteral("optionCheck"))) {
            if (box->property("optionId").toString() == id && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

    void save(QWidget& widget, const QString& name) {
        // Runs the event loop for 300 ms so that pending layout and painting settle before the
        // picture is taken.
        QTest::qWait(300);
        ASSERT_TRUE(widget.grab().save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    std::vector<QString> warnings;
    std::vector<ProductConfigurationChoice> submitted;
    int errors = 0;
};

TEST_F(CartEditScreensTest, SheetWarnsWhenAGroupIsFullOrARequiredOneIsEmpty) {
    PosProduct p = test::plainProduct("p", 500);
    // Extras allows two picks, so a and b fill it and c is the one refused. Sauce is required
    // without an upper limit and is left untouched for the second half of the test.
    p.modifierGroups = {group("extras", 2, {option("a"), option("b"), option("c")}),
                        group("sauce", std::nullopt, {option("x"), option("y")}, true)};
    auto sheet = sheetFor(p);
    for (const char* id : {"a", "b", "c"}) {
        QCheckBox* box = optionBox(sheet.get(), QString::fromLatin1(id));
        ASSERT_NE(box, nullptr) << id;
        // Clicks near the left edge, on the indicator. The default target is the centre of the
        // widget, which can fall beyond the label when the box is stretched, and a check box
        // ignores clicks there.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCoreApplication::processEvents();
    }
    // Exactly one warning shows that the first two picks were accepted silently.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Selection limit reached |")));
    EXPECT_FALSE(sheet->state().isSelected("c"));

    // Extras holds two valid picks by now, so the empty sauce group is what stops this submission.
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[1].startsWith(QStringLiteral("Required selections |")));
    EXPECT_TRUE(submitted.empty());
}

TEST_F(CartEditScreensTest, InArabicTheSheetsTitlesStandOnTheRight) {
    // Created before the sheet, so the language is in place while the sheet is built and is still
    // in place when the sheet is destroyed.
    test::ScreenshotLook look("ar");
    PosProduct p = test::plainProduct("p", 500);
    p.modifierGroups = {group("extras", 2, {option("a"), option("b")})};
    auto sheet = sheetFor(p);
    // A Latin product name would otherwise sit on the left, where its own script puts it.
    const QLabel* name = sheet->findChild<QLabel*>(QStringLiteral("productName"));
    ASSERT_NE(name, nullptr);
    // The mask drops the vertical bits. AlignAbsolute has to be present as well: without it Qt
    // mirrors the alignment in a right-to-left layout, and AlignRight would end up on the left.
    EXPECT_EQ(name->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute),
              Qt::AlignRight | Qt::AlignAbsolute);
}

TEST_F(CartEditScreensTest, SheetWithoutStockUnderSaleCannotSubmit) {
    // Stock is tracked with none on hand, so the sheet opens with its button disabled and the
    // reason in the hint.
    auto sheet = sheetFor(test::trackedProduct("p", 500, 0));
    EXPECT_FALSE(sheet->submitButton()->isEnabled());
    EXPECT_EQ(sheet->stockHint()->text(), QStringLiteral("Out of stock for this selection."));
    // The document type changes while the sheet is open, so the same sheet has to enable its
    // button and hide the hint without being rebuilt.
    setDocumentType("quotation");
    EXPECT_TRUE(sheet->submitButton()->isEnabled());
    EXPECT_FALSE(sheet->stockHint()->isVisible());
}

TEST_F(CartEditScreensTest, NegativeTypedPriceIsRefusedWithAWarning) {
    // Grants the right before the sheet is built, and the check below confirms that the price
    // field is then shown.
    mayOverridePrices();
    setDocumentType("quotation");
    auto sheet = sheetFor(test::plainProduct("p", 500));
    ASSERT_TRUE(sheet->priceField()->isVisible());
    sheet->priceField()->setText(QStringLiteral("-2.00"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    EXPECT_TRUE(submitted.empty());
    ASSERT_EQ(warnings.size(), 1u);
    // Reuses the sheet to show that a refusal leaves it usable. The typed 2.00 arrives as 200
    // because prices are passed on in minor units.
    sheet->priceField()->setText(QStringLiteral("2.00"));
    QTest::mouseClick(sheet->submitButton(), Qt::LeftButton);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].unitPriceOverrideMinor, 200);
}

// A search field beside the cart area, as the sale page places them; Enter adds the first match.
class KeyboardTill : public QWidget {
public:
    // The widgets are children of this window, so Qt deletes them and the raw pointers stay valid
    // as long as the window does. The search field is created before the cart area, which puts it
    // earlier in the Tab order.
    KeyboardTill(ProviderContainer& container, PosCartAreaHooks hooks, std::vector<PosProduct> catalogue)
        : catalogue_(std::move(catalogue)) {
        auto* row = new QHBoxLayout(this);
        search = new QLineEdit(this);
        row->addWidget(search, 1);
        area = new PosCartArea(container, std::move(hooks), this);
        area->setMinimumWidth(480);
        row->addWidget(area);
        connect(search, &QLineEdit::returnPressed, this, [this] {
            for (const PosProduct& p : catalogue_) {
                // Matches part of the name in any letter case, so "tea" finds "Green tea". An
                // empty search text is contained in all names and would add the first product.
                if (QString::fromStdString(p.name).contains(search->text(), Qt::CaseInsensitive)) {
                    area->addProduct(p);
                    return;
                }
            }
        });
    }
    QLineEdit* search;
    PosCartArea* area;

private:
    std::vector<PosProduct> catalogue_;
};

// Presses Tab until the focus is on a widget of that name.
bool tabTo(QWidget& window, const QString& name) {
    // The limit ends the walk when the name is not in the Tab chain, which would otherwise go
    // round for ever. The focus is checked before the key press, so a widget that already has the
    // focus is accepted without moving on.
    for (int i = 0; i < 60; ++i) {
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name) {
            return true;
        }

        // Keys go to the widget with the focus, or to the window while nothing has it yet, so the
        // walk can start from either state.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    }
    return false;
}

class CartLoadFailureTest : public CartEditScreensTest {
protected:
    // The test framework constructs the fixture before it calls SetUp, so the flag is cleared in
    // time to skip the first load.
    CartLoadFailureTest() { loadCartAtStart = false; }
    // Renaming makes statements that name the table fail while its structure and rows are kept, so
    // renaming it back restores the cart storage as it was.
    void renameCartTable(const QString& from, const QString& to) {
        runTask(database->serializedWrite([&](SqlConnection& connection) {
            connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to).toStdString());
        }));
    }
};

TEST_F(CartLoadFailureTest, ACartThatCannotLoadShowsTheStatusCardUntilTryAgainLoadsIt) {
    // The table has to be gone before the area is created, because the area triggers the first
    // load.
    renameCartTable(QStringLiteral("pos_cart_entries"), QStringLiteral("pos_cart_entries_away"));
    PosCartAreaHooks hooks;
    hooks.services = services();
    PosCartArea area(container, std::move(hooks));
    area.resize(460, 700);
    area.show();
    // Loading is asynchronous, so the card is awaited rather than expected right after show.
    ASSERT_EVENTUALLY(area.failureCard()->isVisible());
    EXPECT_EQ(area.failureCard()->title(), QStringLiteral("Could not load cart"));
    EXPECT_FALSE(area.failureCard()->message().isEmpty());
    ASSERT_EQ(area.failureCard()->actions().size(), 1u);
    auto* retry = qobject_cast<QPushButton*>(area.failureCard()->actions()[0]);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Try again"));
    save(area, QStringLiteral("cart-pane-load-failure-en"));

    // The table must be back before the click, or the retry would meet the same failure.
    renameCartTable(QStringLiteral("pos_cart_entries_away"), QStringLiteral("pos_cart_entries"));
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EVENTUALLY(area.pane()->isVisible());
    // Nothing was ever added to this cart, so a successful load ends in the empty state rather
    // than in rows.
    EXPECT_TRUE(area.pane()->showsEmptyState());
}

TEST_F(CartEditScreensTest, CashierSellsWithTheKeyboardOnly) {
    PosProduct tea = test::plainProduct("tea", 250);
    tea.name = "Green tea";
    PosProduct rice = test::plainProduct("rice", 900);
    rice.name = "Rice";
    saveCatalogue({tea, rice});
    PosCartAreaHooks hooks;
    hooks.services = services();
    KeyboardTill till(container, std::move(hooks), {tea, rice});
    till.resize(1000, 800);
    till.show();
    till.activateWindow();
    // Qt reports no focus widget for the application while its window is inactive, and the whole
    // walk below depends on the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&till));
    till.search->setFocus();

    QTest::keyClicks(till.search, QStringLiteral("tea"));
    QTest::keyClick(till.search, Qt::Key_Return);
    // Waiting for the tea line before adding rice fixes the order, tea at index 0 and rice at
    // index 1, which the later steps rely on.
    ASSERT_EVENTUALLY(shown().lines.size() == 1u);
    // Selecting the old text makes the typing replace it. Otherwise the field would read "tearice"
    // and match no product.
    till.search->selectAll();
    QTest::keyClicks(till.search, QStringLiteral("rice"));
    QTest::keyClick(till.search, Qt::Key_Return);
    ASSERT_EVENTUALLY(shown().lines.size() == 2u);
    // Handles pending events first, so the Tab walk meets the rows in their current state.
    QCoreApplication::processEvents();

    // The walk starts in the search field and stops at the first quantity it meets, which must
    // belong to the tea line for the check on lines[0] to hold.
    ASSERT_TRUE(tabTo(till, QStringLiteral("quantityValue")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Space swaps the shown quantity for an edit field. The focus has to arrive there before
    // typing, or the digit would go to another widget.
    ASSERT_EVENTUALLY(QApplication::focusWidget() &&
                      QApplication::focusWidget()->objectName() == "quantityField");
    // The digit must become the whole quantity: added behind an existing 1 it would read 13, and
    // the check for 3 would fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EVENTUALLY(shown().lines[0].quantity == 3.0);

    // Goes back to the search field so that the first remove button reached is again that of the
    // tea line. Walking on from the quantity could reach another line's button.
    till.search->setFocus();
    ASSERT_TRUE(tabTo(till, QStringLiteral("removeLine")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EVENTUALLY(shown().lines.size() == 1u);
    EXPECT_EQ(shown().lines[0].productId, "rice");
    // The removal is written before the till goes away. The stored cart passes through one line
    // early on (tea alone), and a slow disk can still be writing those first carts here, so the
    // check names the line that must remain.
    const auto storedLines = [&] {
        // Reads the saved cart by the storage id that the fixture set as active, not the
        // controller's state in memory, so it shows what has really been written.
        std::vector<std::string> ids;
        for (const CartLine& line :
             runTask(nelvo::test::localStoresBeside(local).carts->readCart("active-cart::till")).lines) {
            ids.push_back(line.productId);
        }
        return ids;
    };
    EXPECT_EVENTUALLY_EQ(storedLines(), std::vector<std::string>{"rice"});
    // The removal and the earlier edits must not have reported an error along the way, even though
    // the final cart looks right.
    EXPECT_EQ(errors, 0);
}

TEST_F(CartEditScreensTest, ScreenshotsOfThePaneAndItsSheets) {
    // Fills in most of the optional product fields so that the pictures show the sheets with real
    // content. The stock of 12 lies above the low threshold of 5.
    PosProduct coffee = test::trackedProduct("coffee", 350, 12);
    coffee.name = "Coffee";
    coffee.localizedName.set("ar", "قهوة");
    coffee.description = "Freshly ground house blend.";
    coffee.brandName = "Nelvo Roasters";
    coffee.sku = "COF-001";
    coffee.primaryBarcode = "6001234567890";
    coffee.stockThresholdLow = 5;
    coffee.tags = {"hot", "drinks"};
    coffee.modifierGroups = {
        group("milk", 1, {option("oat", 50), option("whole")}, true),
        group("extras", 2, {option("shot", 80), option("syrup", 40), option("cream", 30)})};
    // Index 1 is the extras group, the one whose options may be taken more than once.
    coffee.modifierGroups[1].allowsQuantity = true;
    PosProduct bread = test::plainProduct("bread", 333);
    bread.name = "Sourdough loaf";
    saveCatalogue({coffee, bread});
    PosCustomer ann;
    ann.id = "c-1";
    ann.name = "Ann Banda";

    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        // Created before the widgets in each pass, so they are built in the right language and
        // layout direction, and are gone before the look is undone.
        ScreenshotLook look(language);
        // Both passes share one container, so without this the Arabic picture of the empty pane
        // would show the lines added in the English pass.
        runTask(controller()->clear());
        QWidget window;
        window.resize(1100, 820);
        auto* row = new QHBoxLayout(&window);
        PosCartAreaHooks hooks;
        hooks.services = services();
        auto* area = new PosCartArea(container, std::move(hooks), &window);
        // The stretch pushes the cart to the far end of the row. Qt mirrors a horizontal layout in
        // right-to-left languages, so the cart changes sides in the Arabic pictures.
        row->addStretch(1);
        row->addWidget(area);
        area->setFixedWidth(480);
        window.show();
        const QString suffix = QStringLiteral("-") + QString::fromLatin1(language);
        save(window, QStringLiteral("cart-pane-empty") + suffix);

        AddProductOptions withMilk;
        // The ids and the surcharge of 50 repeat the oat option of the required milk group. The
        // names come from the selection, so they are written here in the language of the pass.
        CartModifierSelection oat;
        oat.groupId = "milk";
        oat.optionId = "oat";
        // Wrapping one side in a std::string compares the characters; two plain char pointers
        // would compare addresses.
        oat.optionName = language == std::string("ar") ? "حليب الشوفان" : "Oat milk";
        oat.priceAdjustmentMinor = 50;
        withMilk.modifiers = {oat};
        withMilk.note = language == std::string("ar") ? "بدون سكر" : "No sugar, extra hot";
        withMilk.quantity = 2;
        add(coffee, withMilk);
        // 2.5 times 333 is 832.5, which is not a whole minor unit, so the picture includes a line
        // amount that calls for rounding.
        add(bread, {.quantity = 2.5});
        runTask(controller()->assignCustomer(ann));
        QCoreApplication::processEvents();
        save(window, QStringLiteral("cart-pane-lines") + suffix);

        // A copy keeps the line used by both sheets unchanged while they are opened and closed.
        const PosCart cart = shown();
        SideSheetOverlay* details = showCartLineSheet(area, cart.lines[0], FormatContext{});
        // Waits for the slide to finish plus a margin of 100 ms, or the picture could catch the
        // sheet half way in.
        QTest::qWait(SideSheetOverlay::kSlideMs + 100);
        save(window, QStringLiteral("cart-line-detail-sheet") + suffix);
        // Removed at once so that it does not cover the pane in the next picture. Deleting a child
        // widget also takes it off its parent, so the window will not delete it again.
        delete details;

        SideSheetOverlay* edit = showCartLineEditSheet(
            area, container, cart.lines[0], std::string("br-1"),
            [](ProductConfigurationChoice) -> QCoro::Task<void> { co_return; }, services());
        QTest::qWait(SideSheetOverlay::kSlideMs + 100);
        save(window, QStringLiteral("cart-line-edit-sheet") + suffix);
        delete edit;

        ProductCustomizationSheetInputs inputs;
        inputs.seed.product = coffee;
        inputs.seed.branchId = "br-1";
        inputs.onClose = [] {};
        // This sheet opens as a dialog of its own, so the dialog is grabbed instead of the window.
        // Its close handler does nothing, and the test deletes the dialog itself before the window
        // leaves scope.
        QDialog* dialog = openProductCustomizationSheet(area, container, std::move(inputs), services());
        QTest::qWait(200);
        save(*dialog, QStringLiteral("product-customization-sheet") + suffix);
        delete dialog;
    }
}

}  // namespace
}  // namespace nelvo
