/*
 * Checks the product editor through its real widgets: text is typed as key events, buttons are
 * clicked, and results are read from the sheet's state, its field errors and the payloads handed
 * to the save port. Most sheet tests run over fake ports whose save records the payload and then
 * waits at a gate, so a test can look at the form while a save is running and decide when and how
 * it ends. The last test puts the sale repository and a fake service behind the same sheet. A
 * separate test covers the geometry of the field grid.
 */
#include "features/products/presentation/product_editor/product_editor_sheet.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "eventually.h"
#include "features/products/presentation/product_editor/product_editor_field_grid.h"
#include "gate.h"
#include "product_editor_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// A service error as the REST client raises it.
inline NelvoApiException apiError(int status, const QString& message, FieldErrors errors = {}) {
    // The keys in errors are the service's own field names, such as cost or variants.1.sku, each
    // with a list of messages.
    NelvoApiException::Details details;
    details.message = message;
    details.statusCode = status;
    details.errors = std::move(errors);
    return NelvoApiException(std::move(details));
}

using namespace product_editor;

TEST(ProductEditorFieldGridTest, ColumnsFollowTheOfferedWidth) {
    // Both sides of each step are tried: 719 still gives one column and 720 gives two, 1099 still
    // gives two and 1100 gives three.
    for (const auto& [width, columns] :
         std::vector<std::pair<int, int>>{{719, 1}, {720, 2}, {1099, 2}, {1100, 3}}) {
        EXPECT_EQ(ProductEditorFieldGrid::columnsFor(width), columns) << width;
    }
    QWidget host;
    auto* grid = new ProductEditorFieldGrid(&host);
    std::vector<QWidget*> cells;
    for (int i = 0; i < 4; ++i) {
        cells.push_back(new QWidget(&host));
        cells.back()->setMinimumHeight(40);
        grid->addWidget(cells.back());
    }
    // The host is never shown, so the geometry is set by hand and the cells must be placed within
    // this call.
    grid->setGeometry(QRect(0, 0, 1100, 200));
    // Two gaps of 12 leave 1100 - 24 = 1076 for three columns, and 1076 / 3 rounds down to 358.
    // The third cell therefore starts at 2 * 370 = 740, and the second row at 40 + 12 = 52.
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 358, 40));
    EXPECT_EQ(cells[2]->geometry().x(), 2 * (358 + 12));
    EXPECT_EQ(cells[3]->geometry().topLeft(), QPoint(0, 52)) << "the fourth cell wraps";
    grid->setGeometry(QRect(0, 0, 719, 200));
    EXPECT_EQ(cells[1]->geometry(), QRect(0, 52, 719, 40));
}

// The sheet over fake save ports: each save waits for the test unless told otherwise.
class ProductEditorSheetTest : public ::testing::Test {
protected:
    // Without a product the form opens for a new one. The fixture owns the sheet, so the returned
    // pointer is good only until the next open() or the end of the test.
    ProductEditorSheet* open(std::optional<PosProduct> product = std::nullopt) {
        ProductEditorSheetHooks hooks;
        hooks.ports.save = [this](Json payload, std::optional<std::string> id) {
            return answer(payload, id);
        };
        // This port and the next finish at once, which leaves the gate as the one thing a fake
        // save waits for.
        hooks.ports.invalidateProducts = [](const std::string&) {};
        hooks.ports.synchronizeCart = []() -> QCoro::Task<void> { co_return; };
        hooks.handleError = [this](std::exception_ptr) { ++handled; };
        sheet = std::make_unique<ProductEditorSheet>(ProductEditorInputs{"MAIN", {}, {}, std::move(product)},
                                                     std::move(hooks));
        sheet->resize(1200, 900);
        sheet->show();
        return sheet.get();
    }
    QCoro::Task<std::optional<PosProduct>> answer(Json payload, std::optional<std::string>) {
        // The payload is recorded before the wait, so a test can see that a save has started while
        // the gate is still closed. The error is read after the wait and may be set at any time
        // until the gate opens.
        payloads.push_back(std::move(payload));
        co_await gate.wait();
        if (error) {
            std::rethrow_exception(error);
        }
        PosProduct saved;
        saved.id = "srv-1";
        saved.name = "Tea";
        co_return saved;
    }
    template <typename T>
    T* child(const char* name) {
        // Gives null when no child of this type has the name. The tests use the result directly,
        // so the object names set in the sheet must stay as they are written here.
        return sheet->findChild<T*>(QString::fromLatin1(name));
    }
    // Types without clearing the field first, so a second call adds to the name: "Tea" and then "
    // green" make "Tea green".
    void typeName(const QString& text) {
        QLineEdit* name = child<NelvoInputFrame>("productEditorName")->editor();
        name->setFocus();
        QTest::keyClicks(name, text);
    }

    std::unique_ptr<ProductEditorSheet> sheet;
    std::vector<Json> payloads;
    test::Gate gate;
    // Null means the save succeeds; otherwise the save throws it once the gate is open.
    std::exception_ptr error;
    int handled = 0;
};

TEST_F(ProductEditorSheetTest, ServerMessagesShowOnTheirFieldsUntilTheNextEdit) {
    open();
    typeName(QStringLiteral("Tea"));
    error = std::make_exception_ptr(
        apiError(422, QStringLiteral("Invalid"),
                 {{QStringLiteral("variants.1.sku"), {QStringLiteral("Taken")}},
                  {QStringLiteral("cost"), {QStringLiteral("Too low")}},
                  {QStringLiteral("category_id"), {QStringLiteral("Unknown category")}}}));
    // The gate is opened before the click, so this save does not wait and goes straight on to
    // throw the error.
    gate.open();
    child<QPushButton>("productEditorHeaderSave")->click();
    auto* cost = child<FormattedNumberField>("productEditorCost");
    ASSERT_EVENTUALLY(!sheet->state().saving);
    EXPECT_EQ(cost->frame()->errorText(), QStringLiteral("Too low"));
    EXPECT_EQ(child<QLabel>("productEditorCategoryError")->text(), QStringLiteral("Unknown category"));
    for (NelvoInputFrame* frame : sheet->findChildren<NelvoInputFrame*>()) {
        EXPECT_NE(frame->errorText(), QStringLiteral("Taken")) << "a variant's message has no field";
    }
    // One edit of the name clears the messages of other fields too, here those of the cost and the
    // category.
    typeName(QStringLiteral(" green"));
    EXPECT_TRUE(cost->frame()->errorText().isEmpty());
    EXPECT_TRUE(child<QLabel>("productEditorCategoryError")->isHidden());
}

TEST_F(ProductEditorSheetTest, WithoutABaseUnitNothingIsSent) {
    open();
    typeName(QStringLiteral("Tea"));
    // The new form's only unit starts as the base unit, so this click leaves the form with none.
    child<QPushButton>("productEditorUnitBase")->click();
    EXPECT_FALSE(sheet->state().units[0]->isBaseUnit);
    child<QPushButton>("productEditorHeaderSave")->click();
    // There is no event to wait for when nothing should happen. The short wait gives a save that
    // was started by mistake time to reach the port.
    QTest::qWait(20);
    EXPECT_TRUE(payloads.empty());
    EXPECT_FALSE(sheet->state().saving);
}

TEST_F(ProductEditorSheetTest, WhileASaveRunsTheFormIsCoveredAndTakesNoSecondSave) {
    open();
    typeName(QStringLiteral("Tea"));
    auto* save = child<QPushButton>("productEditorHeaderSave");
    save->click();
    ASSERT_EVENTUALLY(payloads.size() == 1u);
    EXPECT_TRUE(child<QWidget>("productEditorBusyLayer")->isVisible());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(save->text(), QStringLiteral("Saving…"));
    EXPECT_FALSE(child<QWidget>("productEditorContent")->isEnabled()) << "no edit may be lost by the close";
    // The disabled button would ignore a click, so save() is called directly to show that the
    // sheet itself turns down a second save.
    sheet->save();
    QTest::qWait(20);
    EXPECT_EQ(payloads.size(), 1u);
    bool closed = false;
    // The flag copies the signal's argument, so the wait below ends only on a close that reports a
    // successful save.
    QObject::connect(sheet.get(), &ProductEditorSheet::closeRequested, [&](bool saved) { closed = saved; });
    gate.open();
    ASSERT_EVENTUALLY(closed);
    EXPECT_EQ(payloads.size(), 1u);
}

TEST_F(ProductEditorSheetTest, CardsKeepTheirFieldsWhenRowsAboveThemGo) {
    open();
    auto* addUnit = child<QPushButton>("productEditorUnitsAction");
    auto removes = [this] {
        std::vector<QToolButton*> visible;
        // The search by name also returns hidden buttons, so the visible ones are filtered out by
        // hand.
        for (QToolButton* button :
             sheet->findChildren<QToolButton*>(QStringLiteral("productEditorUnitCardRemove"))) {
            if (button->isVisible()) {
                visible.push_back(button);
            }
        }
        return visible;
    };
    EXPECT_TRUE(removes().empty()) << "the only unit cannot be removed";
    addUnit->click();
    ASSERT_EQ(removes().size(), 2u);
    // Type into the second unit's code, then remove the first unit: the field and its focus stay.
    auto* second = sheet->findChildren<NelvoInputFrame*>(QStringLiteral("productEditorUnitCode")).at(1);
    second->editor()->setFocus();
    QTest::keyClicks(second->editor(), QStringLiteral("box"));
    removes().front()->click();
    QTest::qWait(10);
    ASSERT_EQ(sheet->state().units.size(), 1u);
    // The unit that was second is now at index 0 and still holds the typed code.
    EXPECT_EQ(sheet->state().units[0]->code, "box");
    EXPECT_TRUE(second->editor()->hasFocus());
    EXPECT_EQ(second->editor()->cursorPosition(), 3);
    EXPECT_TRUE(removes().empty());
}

TEST_F(ProductEditorSheetTest, NumberFieldsCheckTheirLimitsOnSave) {
    open();
    typeName(QStringLiteral("Tea"));
    // Real key events are sent, so the fields handle the change as they would a user's typing. An
    // empty text just clears the field.
    const auto replace = [](QLineEdit* editor, const QString& text) {
        editor->setFocus();
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    };
    auto* price = child<FormattedNumberField>("productEditorPrice");
    replace(price->editor(), QString());
    auto* low = child<FormattedNumberField>("productEditorLowStock");
    replace(low->editor(), QStringLiteral("-5"));
    auto* stock = child<FormattedNumberField>("productEditorStock");
    replace(stock->editor(), QStringLiteral("-5"));
    auto* precision = child<NelvoInputFrame>("productEditorQuantityPrecision");
    replace(precision->editor(), QString());
    EXPECT_EQ(sheet->state().price, "");
    // The form is checked without a save. Low stock and stock both hold -5, yet only low stock has
    // a minimum of zero.
    EXPECT_FALSE(sheet->validateForm());
    EXPECT_EQ(price->frame()->errorText(), QStringLiteral("This field is required"));
    EXPECT_EQ(low->frame()->errorText(), QStringLiteral("Minimum value is 0.0"));
    EXPECT_TRUE(stock->frame()->errorText().isEmpty()) << "a negative stock passes the form";
    EXPECT_EQ(precision->errorText(), QStringLiteral("Enter a value between 0 and 3"));
}

// The sale repository and the fake service behind the sheet.
class ProductEditorSheetServiceTest : public test::ProductEditorTest {};

TEST_F(ProductEditorSheetServiceTest, ASecondClickDuringASaveSendsOneRequest) {
    ProductEditorSheetHooks hooks;
    hooks.ports = productEditorSavePorts(&container);
    hooks.handleError = [](std::exception_ptr) {};
    ProductEditorSheet sheet(ProductEditorInputs{"MAIN", {}, {}, std::nullopt}, std::move(hooks));
    sheet.resize(900, 800);
    sheet.show();
    QLineEdit* name = sheet.findChild<NelvoInputFrame*>(QStringLiteral("productEditorName"))->editor();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Green tea"));
    bool closed = false;
    QObject::connect(&sheet, &ProductEditorSheet::closeRequested, [&](bool saved) { closed = saved; });
    auto* save = sheet.findChild<QPushButton*>(QStringLiteral("productEditorHeaderSave"));
    // Three attempts are made before the event loop runs again: two clicks and a direct call.
    save->click();
    save->click();
    sheet.save();
    ASSERT_EVENTUALLY(closed);
    const auto posts = service.requestsTo("POST", "/products");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].json()["name"], "Green tea");
    // The local store is read as well, since a doubled save could show there even with a single
    // request.
    const std::vector<PosProduct> stored = test::runTask(local->readProducts(true, "MAIN"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Green tea");
}

}  // namespace
}  // namespace nelvo
