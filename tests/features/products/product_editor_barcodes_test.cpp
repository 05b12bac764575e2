/*
 * Follows a product's barcodes from typed, scanned or stored form into drafts, then into the text
 * of the form's field and the payload of a save. parseBarcodeValues splits the text,
 * replaceBarcodeDrafts matches the values against the drafts already held, and barcodeText writes
 * drafts back as text. ProductEditorState keeps text and drafts in step, and the last case drives
 * the same path through the sheet's widgets with a faked scanner.
 */
#include "features/products/presentation/product_editor/product_editor_barcodes.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "eventually.h"
#include "features/barcodes/domain/camera_scanner_feedback.h"
#include "features/products/presentation/product_editor/product_editor_barcode_scan.h"
#include "features/products/presentation/product_editor/product_editor_payload.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_editor_state.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::product_editor {
namespace {

PosBarcode code(std::string value, bool primary = false) {
    PosBarcode b;
    // The id is built from the value, so a test can tell a reused draft from a newly made one,
    // which has no id.
    b.id = "id-" + value;
    b.barcode = value;
    b.normalizedBarcode = value;
    b.contextType = "item";
    b.isPrimary = primary;
    return b;
}

// Marks the primary code with a star, so one comparison checks values, order and role together.
std::vector<std::string> codesOf(const std::vector<PosBarcode>& drafts) {
    std::vector<std::string> out;
    for (const PosBarcode& d : drafts) {
        out.push_back(d.barcode + (d.isPrimary ? "*" : ""));
    }
    return out;
}

TEST(ProductEditorBarcodesTest, TypedTextBecomesDraftsAndTheFirstIsPrimary) {
    struct Case {
        const char* text;
        std::vector<std::string> drafts;
    };
    // Commas, semicolons and white space all separate codes, and runs of them yield no empty code.
    // Repeats are dropped by exact text: the second P1 goes, while a1 and A1 stay two codes.
    for (const Case& c :
         {Case{"P1; P2 ,P1  P3", {"P1*", "P2", "P3"}}, Case{" ,; \t", {}}, Case{"a1\nA1", {"a1*", "A1"}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codesOf(replaceBarcodeDrafts({}, parseBarcodeValues(c.text), "p1")), c.drafts);
    }
    // A value with no earlier draft to reuse gets the default type and the product's id, but no id
    // of its own.
    const std::vector<PosBarcode> made = replaceBarcodeDrafts({}, {"P1"}, "p1");
    EXPECT_EQ(made[0].barcodeType, "Code128");
    EXPECT_EQ(made[0].storeProductId, "p1");
    EXPECT_FALSE(made[0].id);
    EXPECT_EQ(barcodeText(replaceBarcodeDrafts({}, parseBarcodeValues("P1; P2 ,P1  P3"), {})), "P1, P2, P3");
}

TEST(ProductEditorBarcodesTest, APrimaryCodeKeepsItsRoleWhileItStaysListed) {
    const std::vector<PosBarcode> drafts{code("A", true), code("B")};
    // The order follows the new list while the star stays with A. Once A is no longer listed, the
    // first code left takes the role.
    EXPECT_EQ(codesOf(replaceBarcodeDrafts(drafts, {"B", "A"}, {})), (std::vector<std::string>{"B", "A*"}));
    EXPECT_EQ(codesOf(replaceBarcodeDrafts(drafts, {"B"}, {})), (std::vector<std::string>{"B*"}));
    // A reused draft keeps its id.
    EXPECT_EQ(replaceBarcodeDrafts(drafts, {"B"}, {})[0].id, "id-B");
}

// A unit's code and the product's may be the same; editing the text must lose neither, or the
// save would drop the unit's barcode.
TEST(ProductEditorBarcodesTest, TwoDraftsOfOneCodeBothSurviveAnEdit) {
    // Same code as the product's own but with another id and context, so a match by value alone
    // finds two drafts for P9.
    PosBarcode unit = code("P9");
    unit.id = "unit-code";
    unit.contextType = "item_uom";
    unit.unitCode = "BX";
    PosProduct product;
    product.id = "p1";
    product.barcodeDetails = {code("P9", true), unit};
    ProductEditorState state({"MAIN", {}, {}, product});
    // Two drafts hold P9, yet the text names it once.
    EXPECT_EQ(state.barcode, "P9");
    state.setBarcodeText("P9, P10");
    // Two typed codes make three drafts: both earlier P9 drafts are kept and P10 is new.
    ASSERT_EQ(state.barcodeDrafts.size(), 3u);
    const Json payload = buildProductEditorPayload(state);
    ASSERT_EQ(payload["barcodes"].size(), 3u);
    EXPECT_EQ(payload["barcodes"][0]["context_type"], "item");
    EXPECT_EQ(payload["barcodes"][0]["is_primary"], true);
    EXPECT_EQ(payload["barcodes"][1]["unit_code"], "BX");
    EXPECT_EQ(payload["barcodes"][1]["is_primary"], false);
    EXPECT_EQ(payload["barcodes"][2]["barcode"], "P10");
    EXPECT_EQ(payload["primary_barcode"], "P9");

    // Empty text drops all drafts, the unit's included, and the payload then says so with a null
    // primary code and an empty list.
    state.setBarcodeText("");
    const Json cleared = buildProductEditorPayload(state);
    EXPECT_EQ(cleared["primary_barcode"], Json());
    EXPECT_EQ(cleared["barcodes"], Json::array());
}

TEST(ProductEditorBarcodesTest, SeedingAddsTheLegacyCodeAndSortsPrimaryFirstThenOrdinally) {
    PosProduct product;
    product.id = "p1";
    // This code has no entry among the details, so seeding has to make a draft for it, and that
    // draft becomes the primary one.
    product.primaryBarcode = "LEG";
    PosBarcode archived = code("0A");
    archived.archivedAt = DateTime::fromMicrosecondsSinceEpoch(1, true);
    product.barcodeDetails = {code("b2"), code("Z1"), archived};
    const std::vector<PosBarcode> drafts = barcodeDraftsOf(product);
    // After the primary code the order is by character value: digits, then capitals, then small
    // letters. An order that ignored case would put b2 before Z1.
    EXPECT_EQ(codesOf(drafts), (std::vector<std::string>{"LEG*", "0A", "Z1", "b2"}));
    EXPECT_EQ(drafts[0].barcodeType, "EAN13");
    EXPECT_EQ(barcodeText(drafts), "LEG, Z1, b2") << "an archived code is not in the text";
    // Pasting the archived code back brings it back live, with its id.
    const std::vector<PosBarcode> back = replaceBarcodeDrafts(drafts, {"LEG", "0A"}, "p1");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].id, "id-0A");
    EXPECT_FALSE(back[1].archivedAt);
}

TEST(ProductEditorBarcodesTest, ScannedCodesJoinOnceAndTheCurrentCodeIsTheFirstLive) {
    ProductEditorState state({"MAIN", {}, {}, std::nullopt});
    state.setBarcodeText("A1");
    // A1 is already listed and B2 comes twice, so the scan adds a single code, placed after the
    // typed one.
    state.addScannedBarcodes({"B2", "A1", "B2"});
    EXPECT_EQ(state.barcode, "A1, B2");
    EXPECT_EQ(codesOf(state.barcodeDrafts), (std::vector<std::string>{"A1*", "B2"}));
    EXPECT_EQ(currentBarcodeValue(state.barcodeDrafts, "ignored"), "A1");
    // The text passed in counts when there are no drafts, and it is trimmed first.
    EXPECT_EQ(currentBarcodeValue({}, "  typed "), "typed");
}

TEST(ProductEditorBarcodesTest, BulkScanningSoundsEveryPressAndCountsEachCodeOnce) {
    int sounds = 0;
    ProductBarcodeScanCollector bulk(
        true, [&] { ++sounds; }, [](qint64 n) { return QStringLiteral("Scanned barcodes: %1").arg(n); });
    CaptureDecodeOutcome last;
    // Four reads of one code give four sounds but one stored code, and the message counts codes,
    // not reads.
    for (int i = 0; i < 4; ++i) {
        last = bulk.accept(QStringLiteral("600123"));
    }
    EXPECT_EQ(sounds, 4);
    EXPECT_EQ(bulk.codes(), std::vector<std::string>{"600123"});
    EXPECT_FALSE(last.closeScanner);
    ASSERT_TRUE(last.feedback);
    EXPECT_EQ(last.feedback->title, QStringLiteral("600123"));
    EXPECT_EQ(last.feedback->message, QStringLiteral("Scanned barcodes: 1"));

    ProductBarcodeScanCollector single(false, [&] { ++sounds; }, {});
    // Without bulk mode the first code already asks for the scanner to be closed.
    EXPECT_TRUE(single.accept(QStringLiteral("A")).closeScanner);
    EXPECT_EQ(single.codes(), std::vector<std::string>{"A"});
}

// The field on the form: typing rebuilds the drafts and leaves the text alone; a scan rewrites it.
TEST(ProductEditorBarcodesTest, TheFormsFieldAndScanButtonsReachTheDrafts) {
    ProductEditorSheetHooks hooks;
    // Stands in for the camera: a bulk scan answers with one new and one known code, a single scan
    // with none, as when the user closes it.
    hooks.scanBarcodes = [](QWidget*, bool bulk) -> QCoro::Task<std::vector<std::string>> {
        co_return bulk ? std::vector<std::string>{"B2", "A1"} : std::vector<std::string>{};
    };
    ProductEditorSheet sheet({"MAIN", {}, {}, std::nullopt}, std::move(hooks));
    sheet.resize(1000, 900);
    sheet.show();
    // The named widget is a frame around the line edit, and the keys have to go to the inner
    // editor.
    QLineEdit* field = sheet.findChild<NelvoInputFrame*>(QStringLiteral("productEditorBarcode"))->editor();
    field->setFocus();
    // The trailing semicolon makes a rewrite visible: text rebuilt from the drafts would read A1
    // without it.
    QTest::keyClicks(field, QStringLiteral("A1;"));
    EXPECT_EQ(field->text(), QStringLiteral("A1;")) << "typing is left as typed";
    EXPECT_EQ(codesOf(sheet.state().barcodeDrafts), std::vector<std::string>{"A1*"});
    EXPECT_TRUE(sheet.state().dirty());
    sheet.findChild<QPushButton*>(QStringLiteral("productEditorScanSingle"))->click();
    // There is no change to wait for here, so the event loop runs for a fixed time in which a
    // wrong change could show up.
    QTest::qWait(20);
    EXPECT_EQ(field->text(), QStringLiteral("A1;")) << "a scanner closed without a code changes nothing";
    sheet.findChild<QPushButton*>(QStringLiteral("productEditorScanBulk"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return field->text() == QStringLiteral("A1, B2"); }));
    EXPECT_EQ(codesOf(sheet.state().barcodeDrafts), (std::vector<std::string>{"A1*", "B2"}));
}

}  // namespace
}  // namespace nelvo::product_editor
