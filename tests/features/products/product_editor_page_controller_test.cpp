/*
 * Checks how the controller behind the product editor page comes by its product: read by id from
 * the device's store, handed over by the caller, or absent for a new one. A test opens a
 * controller through the fixture, waits for the view where a read is involved, and then asks for
 * the values the page would show. The last test goes on from the editor's save hook to the request
 * the service receives and to the catalogue list.
 */
#include "features/products/presentation/product_editor/product_editor_page_controller.h"

#include "app_texts.h"
#include "eventually.h"
#include "l10n/app_localizations.h"
#include "product_editor_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

using View = ProductEditorPageController::View;

class ProductEditorPageControllerTest : public test::ProductEditorTest {
protected:
    // Connects to changed before watch, so that a change announced while watch runs is counted
    // too. Calling it again destroys the previous controller, so a reference returned earlier must
    // not be used after that.
    ProductEditorPageController& open(ProductEditorPageArgs args) {
        controller = std::make_unique<ProductEditorPageController>(&container, std::move(args));
        QObject::connect(controller.get(), &ProductEditorPageController::changed, [this] { ++changes; });
        controller->watch();
        return *controller;
    }

    std::unique_ptr<ProductEditorPageController> controller;
    int changes = 0;
    const AppLocalizations& texts = test::appTexts("en");
};

TEST_F(ProductEditorPageControllerTest, AnIdIsReadFromTheDeviceAndAnUnknownOneEndsInNotFound) {
    storeProduct("p1", "Tea");
    // The blanks around the id are dropped: " p1 " finds the product stored as "p1", and the empty
    // store id comes out as MAIN.
    ProductEditorPageController& known = open({{}, {}, {}, std::nullopt, std::string(" p1 ")});
    EXPECT_TRUE(known.editMode());
    ASSERT_EVENTUALLY(known.view() == View::editor);
    EXPECT_EQ(known.knownProduct()->name, "Tea");
    EXPECT_EQ(known.storeId(), "MAIN");
    ASSERT_EVENTUALLY(known.taxProfiles().size() == 1u);
    EXPECT_EQ(known.editorInputs(2).taxProfiles[0].id, "vat");
    EXPECT_EQ(known.editorInputs(2).product->id, "p1");
    EXPECT_GT(changes, 0);

    ProductEditorPageController& unknown = open({{}, {}, {}, std::nullopt, std::string("nope")});
    EXPECT_EQ(unknown.view(), View::loading) << "nothing is answered before the read";
    ASSERT_EVENTUALLY(unknown.view() == View::failure);
    EXPECT_EQ(unknown.failureMessage(texts), texts.errorNotFound());
    EXPECT_FALSE(unknown.knownProduct());
}

TEST_F(ProductEditorPageControllerTest, WhatTheCallerHandsOverIsNotReadAgain) {
    const struct {
        const char* name;
        ProductEditorPageArgs args;
        bool editMode;
    } cases[] = {
        {"blank id", {{}, {}, {}, std::nullopt, std::string("   ")}, false},
        {"no id", {}, false},
        {"handed product",
         {"BRANCH", {PosCategory{}}, {}, PosProduct{.id = "given", .name = "Rice"}, {}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // open takes its arguments by value, so c.args is copied and can still be compared below.
        ProductEditorPageController& shown = open(c.args);
        EXPECT_EQ(shown.editMode(), c.editMode);
        EXPECT_EQ(shown.view(), View::editor) << "a new or handed product waits for no read";
        EXPECT_EQ(shown.storeId(), c.args.storeId.empty() ? "MAIN" : c.args.storeId);
        if (!c.args.categories.empty()) {
            EXPECT_EQ(shown.categories().size(), 1u);
        }
    }
}

// A failing read of the product is worded as the application words failures, not shown raw.
TEST_F(ProductEditorPageControllerTest, AFailedReadShowsTheFailureWorded) {
    // The override is in place before open, because opening starts the read.
    container.overrideWith(productByIdProvider("p1"), [](Ref&) -> QCoro::Task<std::optional<PosProduct>> {
        throw std::runtime_error("SQLITE_CORRUPT: database disk image is malformed");
        // Never reached, but a co_return in the body makes the lambda a coroutine: the exception
        // is then kept in the task and met where it is awaited.
        co_return std::nullopt;
    });
    ProductEditorPageController& shown = open({{}, {}, {}, std::nullopt, std::string("p1")});
    ASSERT_EVENTUALLY(shown.view() == View::failure);
    const QString message = shown.failureMessage(texts);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains(QStringLiteral("SQLITE"))) << message.toStdString();
}

TEST_F(ProductEditorPageControllerTest, ASavedCatalogueProductKeepsItsInheritanceAndTheListsAreReadAgain) {
    PosProduct p = storeProduct("p2", "Rice", {{"source_type", "catalog_projection"}});
    p.sourceType = "catalog_projection";
    p.inheritedSnapshot = JsonObject(Json{{"name", "Rice"}});
    ProductEditorPageController& shown = open({"MAIN", {}, {}, p, std::nullopt});
    const ProductEditorSheetHooks hooks = shown.editorHooks();
    ASSERT_TRUE(hooks.ports.save);
    // The payload names no snapshot, so the one found in the request below was added by the save
    // hook from the product the controller was opened with.
    const std::optional<PosProduct> saved =
        test::runTask(hooks.ports.save(Json{{"name", "Rice"}, {"store_id", "MAIN"}}, std::string("p2")));
    ASSERT_TRUE(saved);
    const auto puts = service.requestsTo("PUT", "/products/p2");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json()["inherited_snapshot"], (Json{{"name", "Rice"}}));

    ASSERT_EQ(test::runTask(container.future(productCatalogProvider)).size(), 1u);
    // p3 goes straight into the local store, past the save hook, so the list grows from one
    // product to two by being read again after the invalidation.
    test::runTask(local->upsertProduct(PosProduct{.id = "p3", .storeId = "MAIN", .name = "Salt"}));
    ProductEditorPageController::invalidateCatalogue(&container, true);
    EXPECT_EQ(test::runTask(container.future(productCatalogProvider)).size(), 2u);
}

}  // namespace
}  // namespace nelvo
