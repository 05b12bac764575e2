/*
 * Drives the barcode and packaging controls of the product editor through real button clicks, with
 * dialogs, service calls and printing replaced by hooks. The fixture's open() builds and shows a
 * sheet whose hooks record what they receive in the fixture's members and answer with prepared
 * values. A test sets the answer, clicks, lets the event loop finish the task, then compares the
 * sheet's state with the records. The deactivation case also uses a gate to hold its request half
 * done.
 */
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "eventually.h"
#include "gate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Serves both as the product being edited and as the base of the faked service answers. It is
// built anew on each call, so changing an answer leaves the opened product alone. It starts with
// one active primary code and no packaging level.
PosProduct savedTea() {
    PosProduct p;
    p.id = "p1";
    p.storeId = "MAIN";
    p.name = "Tea";
    PosUnit piece;
    piece.code = "PC";
    piece.name = "Piece";
    piece.isBaseUnit = piece.isSaleUnit = true;
    p.units = {piece};
    PosBarcode code;
    code.id = "b1";
    code.barcode = "600111";
    code.contextType = "item";
    code.isPrimary = true;
    p.barcodeDetails = {code};
    return p;
}

// Looks the button up afresh and returns null when none is there, which some cases expect. A
// pointer from an earlier call should not be kept across a rebuild of the controls, because the
// next call here carries out the pending deletions.
QPushButton* button(QWidget* in, const char* name) {
    // The controls of an earlier rebuild are deleted from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPushButton* found : in->findChildren<QPushButton*>(QString::fromLatin1(name))) {
        if (!found->isHidden()) {
            return found;
        }
    }
    return nullptr;
}

class ProductEditorCodesTest : public ::testing::Test {
protected:
    // The hooks capture the fixture, so the sheet must not outlive it. The tests keep the sheet in
    // a local variable, which is gone before the fixture is.
    std::unique_ptr<ProductEditorSheet> open(std::optional<PosProduct> product) {
        ProductEditorSheetHooks hooks;
        hooks.handleError = [this](std::exception_ptr) { ++failures; };
        hooks.codes.createBarcodeDialog = [this](QWidget*,
                                                 PosProduct context) -> QCoro::Task<std::optional<Json>> {
            dialogContexts.push_back(context);
            // Read when the dialog is asked for, so a test may set the answer after opening the
            // sheet. An unset answer acts as a cancelled dialog.
            co_return dialogAnswer;
        };
        hooks.codes.packagingLevelDialog =
            [this](QWidget*, PosProduct,
                   std::optional<PosPackagingLevel> initial) -> QCoro::Task<std::optional<Json>> {
            packagingInitial = initial;
            co_return Json{{"code", "CTN"}, {"name", "Carton"}, {"unit_code", "PC"}, {"quantity", 12}};
        };
        hooks.codes.createPackagingLevel = [this](Json body,
                                                  std::string productId) -> QCoro::Task<PosProduct> {
            sent.push_back({productId, body});
            // The answer is a whole product, as the sheet takes its new snapshot from it; the
            // level carries the code and name that were sent.
            PosProduct answered = savedTea();
            PosPackagingLevel carton;
            carton.id = "lvl-1";
            carton.code = body.value("code", "");
            carton.name = body.value("name", "");
            carton.unitCode = "PC";
            answered.packagingLevels = {carton};
            co_return answered;
        };
        hooks.codes.archiveBarcode = [this](std::string id, std::string productId,
                                            bool deactivateOnly) -> QCoro::Task<PosProduct> {
            sent.push_back({productId, Json{{"id", id}, {"deactivate_only", deactivateOnly}}});
            // The request is recorded before the wait, and the action stays running until the test
            // opens the gate.
            co_await gate.wait();
            PosProduct answered = savedTea();
            answered.barcodeDetails[0].isActive = false;
            co_return answered;
        };
        // Acts as a dialog closed without a choice; the cases here look at whether its button is
        // enabled and do not click it.
        hooks.codes.generateBarcodeDialog = [](QWidget*, PosProduct, std::vector<PosBarcodeGenerationRule>)
            -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; };
        hooks.codes.printLabel = [this](QWidget*, const PosProduct& p) { printed.push_back(p.id); };
        auto sheet = std::make_unique<ProductEditorSheet>(
            product_editor::ProductEditorInputs{"MAIN", {}, {}, std::move(product)}, std::move(hooks));
        sheet->resize(1000, 900);
        sheet->show();
        return sheet;
    }

    // Counts errors that the sheet passes to its handler.
    int failures = 0;
    std::optional<Json> dialogAnswer;
    std::vector<PosProduct> dialogContexts;
    // Stays empty when the packaging dialog is opened for a new level and not for an existing one.
    std::optional<PosPackagingLevel> packagingInitial;
    std::vector<std::pair<std::string, Json>> sent;
    std::vector<std::string> printed;
    test::Gate gate;
};

TEST_F(ProductEditorCodesTest, ANewProductStagesBarcodesAndAsksForASaveBeforePackaging) {
    auto sheet = open(std::nullopt);
    auto* notice = sheet->findChild<QLabel*>(QStringLiteral("productEditorPackagingSaveFirst"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Save this product first to manage packaging levels."));
    // With no saved product there is nothing to attach a level to, so the notice takes the place
    // of the add button.
    EXPECT_EQ(button(sheet.get(), "productEditorAddPackaging"), nullptr);
    ASSERT_NE(button(sheet.get(), "productEditorGenerateBarcode"), nullptr);
    EXPECT_FALSE(button(sheet.get(), "productEditorGenerateBarcode")->isEnabled());
    EXPECT_EQ(button(sheet.get(), "productEditorBarcodePrint"), nullptr);

    dialogAnswer =
        Json{{"barcode", "X-1"}, {"barcode_type", "Code128"}, {"context_type", "item"}, {"is_primary", true}};
    button(sheet.get(), "productEditorAddBarcode")->click();
    ASSERT_EVENTUALLY(sheet->state().barcodeDrafts.size() == 1);
    ASSERT_EQ(dialogContexts.size(), 1u);
    // The dialog needs a product to work with, and an unsaved one is given this placeholder id and
    // name.
    EXPECT_EQ(dialogContexts[0].id, "draft-product");
    EXPECT_EQ(dialogContexts[0].name, "Draft product");
    EXPECT_EQ(sheet->findChild<NelvoInputFrame*>(QStringLiteral("productEditorBarcode"))->editor()->text(),
              QStringLiteral("X-1"));
    // The barcode's controls appear with a rebuild that may come after the draft itself, so they
    // are waited for separately.
    ASSERT_EVENTUALLY(button(sheet.get(), "productEditorBarcodeRemove") != nullptr);
    button(sheet.get(), "productEditorBarcodeRemove")->click();
    // Checked without a wait: removing a code that was never saved has to be complete when the
    // click returns.
    EXPECT_TRUE(sheet->state().barcodeDrafts.empty());
}

TEST_F(ProductEditorCodesTest, ASavedProductAddsALevelAndPrintsItsLabel) {
    auto sheet = open(savedTea());
    ASSERT_NE(button(sheet.get(), "productEditorBarcodePrint"), nullptr);
    button(sheet.get(), "productEditorBarcodePrint")->click();
    EXPECT_EQ(printed, std::vector<std::string>{"p1"});
    ASSERT_NE(sheet->findChild<QLabel*>(QStringLiteral("productEditorNoPackaging")), nullptr);
    button(sheet.get(), "productEditorAddPackaging")->click();
    // Two tasks run behind the click, first the dialog and then the creation, and the card shows
    // up after both.
    ASSERT_EVENTUALLY(sheet->findChildren<QWidget*>(QStringLiteral("productEditorPackagingCard")).size() ==
                      1);
    EXPECT_FALSE(packagingInitial);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "p1");
    EXPECT_EQ(sent[0].second["code"], "CTN");
    EXPECT_EQ(sheet->state().product()->packagingLevels.size(), 1u);
}

// One barcode action at a time; its answer replaces the snapshot and what was typed meanwhile.
TEST_F(ProductEditorCodesTest, ADeactivationRunsAloneAndReplacesTheDrafts) {
    auto sheet = open(savedTea());
    // Used up to the click and then looked up again by name, as the controls are rebuilt while the
    // action runs.
    QPushButton* archive = button(sheet.get(), "productEditorBarcodeArchive");
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->text(), QStringLiteral("Deactivate"));
    archive->click();
    // The gate is still shut, so the running state lasts and cannot be missed by this wait.
    ASSERT_EVENTUALLY(sheet->state().barcodeActionRunning);
    EXPECT_FALSE(button(sheet.get(), "productEditorGenerateBarcode")->isEnabled());
    EXPECT_FALSE(button(sheet.get(), "productEditorBarcodeArchive")->isEnabled());
    // Typed while the request is held, to show that the answer wins: afterwards the text is 600111
    // and TYPED is gone.
    sheet->state().setBarcodeText("600111, TYPED");
    gate.open();
    ASSERT_EVENTUALLY(!sheet->state().barcodeActionRunning);
    ASSERT_EQ(sent.size(), 1u);
    // An active code is deactivated before it can be archived. The same button therefore sends the
    // deactivate flag first and reads Archive once the code is inactive.
    EXPECT_EQ(sent[0].second, (Json{{"id", "b1"}, {"deactivate_only", true}}));
    ASSERT_EQ(sheet->state().barcodeDrafts.size(), 1u);
    EXPECT_FALSE(sheet->state().barcodeDrafts[0].isActive);
    EXPECT_EQ(sheet->state().barcode, "600111");
    EXPECT_EQ(button(sheet.get(), "productEditorBarcodeArchive")->text(), QStringLiteral("Archive"));
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace nelvo
