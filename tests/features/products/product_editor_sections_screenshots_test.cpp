/*
 * Saves pictures of the parts of the product editor that need particular contents: the barcode and
 * packaging tabs, the media section, the choice of found images and the name suggestions. One test
 * walks through four looks and builds a fresh widget in its own block for each group. Tabs and
 * media slots are set on the sheet's state and shown by calling its onRebuild, while the
 * suggestions are brought about by typing. The save helper turns the prepared widget into a file.
 */
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_media_widgets.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "manual_timers.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using namespace std::chrono_literals;
using Look = test::ScreenshotCase;

// A small picture with a shape on it, as a picked file's bytes.
std::string pictureBytes(QColor background, QColor shape) {
    QImage image(160, 120, QImage::Format_ARGB32);
    // The pixels of a new QImage are uninitialised, so the whole area is filled before drawing.
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(shape);
    painter.setPen(Qt::NoPen);
    // The circle is centred: 45 + 35 = 80 and 25 + 35 = 60, half of 160 and of 120.
    painter.drawEllipse(QRect(45, 25, 70, 70));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

PosProduct savedTea() {
    PosProduct p;
    p.id = "p1";
    p.storeId = "MAIN";
    p.name = "Green tea 500 g";
    p.priceMinor = 1250;
    PosUnit piece;
    piece.code = "PC";
    piece.name = "Piece";
    piece.isBaseUnit = piece.isSaleUnit = true;
    p.units = {piece};
    PosBarcode primary;
    primary.id = "b1";
    primary.barcode = "6001234567899";
    primary.barcodeType = "EAN13";
    primary.contextType = "item";
    primary.isPrimary = true;
    PosBarcode second;
    second.id = "b2";
    second.barcode = "TEA-500-LOOSE";
    second.barcodeType = "Code128";
    second.contextType = "item";
    p.barcodeDetails = {primary, second};
    PosPackagingLevel carton;
    carton.id = "lvl-1";
    carton.code = "CTN";
    carton.name = "Carton of 12";
    // The carton is counted in the unit with the code PC above, so the two codes have to change
    // together.
    carton.unitCode = "PC";
    carton.quantity = 12;
    p.packagingLevels = {carton};
    return p;
}

const Look kLooks[] = {Look{"en", ThemeMode::light, {1100, 900}, "light"},
                       Look{"en", ThemeMode::dark, {1100, 900}, "dark"},
                       Look{"ar", ThemeMode::light, {1100, 900}, "arabic"},
                       Look{"ar", ThemeMode::dark, {1100, 900}, "arabic-dark"}};

void save(QWidget* widget, const QString& name) {
    // Rebuilding a form can leave replaced widgets waiting for deleteLater. They are deleted
    // first, so that they do not show in the picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(60);
    // Some callers pass findChild results, which are null when the name is not found. A failed
    // assertion ends this function only; the test goes on to its next picture.
    ASSERT_NE(widget, nullptr) << name.toStdString();
    ASSERT_TRUE(widget->grab().save(test::screenshotsFolder() + u'/' + name + QStringLiteral(".png")))
        << name.toStdString();
}

TEST(ProductEditorSectionScreenshots, BarcodesPackagingMediaAndSuggestions) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        test::ScreenshotLook applied(look.language, look.mode);
        const QString suffix = QString::fromLatin1(look.name);
        {
            ProductEditorSheetHooks hooks;
            hooks.codes.printLabel = [](QWidget*, const PosProduct&) {};
            ProductEditorSheet sheet({"MAIN", {}, {}, savedTea()}, hooks);
            sheet.resize(look.size);
            sheet.show();
            // The tab is changed in the state and not by a click, so onRebuild is called to make
            // the form follow.
            sheet.state().tab = product_editor::ProductEditorTab::barcodes;
            sheet.state().onRebuild();
            save(&sheet, QStringLiteral("product-editor-barcodes-") + suffix);
            sheet.state().tab = product_editor::ProductEditorTab::packaging;
            sheet.state().onRebuild();
            save(&sheet, QStringLiteral("product-editor-packaging-") + suffix);
        }
        {
            // No product is given, so this is the packaging tab as it looks before the first save.
            ProductEditorSheet unsaved({"MAIN", {}, {}, std::nullopt}, ProductEditorSheetHooks{});
            unsaved.resize(look.size);
            unsaved.show();
            unsaved.state().tab = product_editor::ProductEditorTab::packaging;
            unsaved.state().onRebuild();
            save(&unsaved, QStringLiteral("product-editor-packaging-unsaved-") + suffix);
        }
        {
            ProductEditorSheet sheet({"MAIN", {}, {}, std::nullopt}, ProductEditorSheetHooks{});
            sheet.resize(look.size);
            sheet.show();
            auto& state = sheet.state();
            // The slots cover different contents: picked bytes with the file's path as url, text
            // that is no address and has no bytes, and an empty slot.
            state.featuredImage = {"/home/me/photos/front.png",
                                   pictureBytes(QColor(0xE8F1E4), QColor(0x3C8D4E))};
            state.galleryImages.push_back(
                std::make_shared<product_editor::MediaSlot>(product_editor::MediaSlot{
                    "/home/me/photos/side.png", pictureBytes(QColor(0xFFF1D6), QColor(0xD98A1C))}));
            state.galleryImages.push_back(std::make_shared<product_editor::MediaSlot>(
                product_editor::MediaSlot{"not an address", std::nullopt}));
            state.galleryImages.push_back(std::make_shared<product_editor::MediaSlot>());
            state.onRebuild();
            save(sheet.findChild<QWidget*>(QStringLiteral("productEditorMedia")),
                 QStringLiteral("product-editor-media-") + suffix);
        }
        {
            // The .invalid domain never resolves, so no image can be fetched and the picture does
            // not depend on a network. The third entry has no title.
            MediaSearchSheet choice(
                {{"https://cdn.invalid/a.jpg", "Green tea 500 g",
                  product_editor::MediaCandidateSource::catalogue},
                 {"https://cdn.invalid/b.jpg", "Loose green tea", product_editor::MediaCandidateSource::web},
                 {"https://cdn.invalid/c.jpg", "", product_editor::MediaCandidateSource::web}},
                QUrl(QStringLiteral("https://svc.invalid")));
            choice.toggle(1);
            choice.resize(620, 420);
            choice.show();
            save(&choice, QStringLiteral("product-editor-media-search-") + suffix);
        }
        {
            // Declared before the sheet and so destroyed after it, because the sheet is given the
            // factory of these timers.
            test::ManualTimers timers;
            ProductEditorSheetHooks hooks;
            hooks.timers = timers.factory();
            hooks.nameSearch.catalogue =
                [](std::string query) -> QCoro::Task<std::vector<CatalogProductSnapshot>> {
                // The names are built from the query, so the picture shows that the typed text
                // arrived: Green tea gives Green tea 500 g.
                co_return std::vector<CatalogProductSnapshot>{
                    CatalogProductSnapshot{
                        .id = "c-1", .name = query + " 500 g", .categoryName = "Beverages"},
                    CatalogProductSnapshot{
                        .id = "c-2", .name = query + " bags x 25", .categoryName = "Beverages"}};
            };
            hooks.nameSearch.web = [](std::string query,
                                      int) -> QCoro::Task<std::vector<ExternalProductSuggestion>> {
                co_return std::vector<ExternalProductSuggestion>{
                    {.name = query + " organic", .brand = std::string("Hill Farms")},
                    {.name = query + " jasmine", .brand = std::string("Lotus")}};
            };
            ProductEditorSheet sheet({"MAIN", {}, {}, std::nullopt}, std::move(hooks));
            sheet.resize(look.size);
            sheet.show();
            QLineEdit* name =
                sheet.findChild<NelvoInputFrame*>(QStringLiteral("productEditorName"))->editor();
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Green tea"));
            // The search waits on a timer after typing. Moving the clock by hand fires it without
            // a real wait, and 400 ms must cover the whole delay.
            timers.advance(400ms);
            // Gives events posted by the searches a chance to run before the section is grabbed.
            QCoreApplication::processEvents();
            save(sheet.findChild<QWidget*>(QStringLiteral("productEditorIdentity")),
                 QStringLiteral("product-editor-name-suggestions-") + suffix);
        }
    }
}

}  // namespace
}  // namespace nelvo
