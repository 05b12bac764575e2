#include "features/products/presentation/product_editor/product_name_suggestions.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "gate.h"
#include "manual_timers.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace nelvo {
namespace {

using namespace std::chrono_literals;

class ProductNameSuggestionsTest : public ::testing::Test {
protected:
    QCoro::Task<std::vector<CatalogProductSnapshot>> catalogue(std::string query) {
        // The query is recorded before any wait or failure, so an empty list proves that no
        // catalogue search was started.
        catalogueQueries.push_back(query);
        // Indexing the map inserts a null pointer for a query without a gate, and such a query
        // answers without waiting. The local copy of the pointer keeps the gate alive while the
        // coroutine is suspended on it.
        std::shared_ptr<test::Gate> gate = gates[query];
        if (gate) {
            co_await gate->wait();
        }
        if (catalogueFails) {
            throw std::runtime_error("catalogue down");
        }
        std::vector<CatalogProductSnapshot> hits;
        // Seven hits are more than the five the tests expect to see, so the cut made by the
        // suggestions is visible.
        for (int i = 0; i < 7; ++i) {
            hits.push_back(CatalogProductSnapshot{.id = query + std::to_string(i), .name = query});
        }
        co_return hits;
    }
    QCoro::Task<std::vector<ExternalProductSuggestion>> web(std::string query, int limit) {
        webLimits.push_back(limit);
        if (webFails) {
            throw std::runtime_error("web down");
        }
        co_return std::vector<ExternalProductSuggestion>{{.name = query + " (web)"}};
    }
    std::unique_ptr<ProductNameSuggestions> make() {
        ProductNameSearchPorts ports;
        // Both ports capture the fixture, so the suggestions must not outlive it. Each test holds
        // them in a local, which is destroyed before the fixture's members.
        ports.catalogue = [this](std::string q) { return catalogue(std::move(q)); };
        ports.web = [this](std::string q, int limit) { return web(std::move(q), limit); };
        return std::make_unique<ProductNameSuggestions>(std::move(ports), timers.factory());
    }
    static void settle() { QCoreApplication::processEvents(); }

    test::ManualTimers timers;
    std::map<std::string, std::shared_ptr<test::Gate>> gates;
    std::vector<std::string> catalogueQueries;
    std::vector<int> webLimits;
    bool catalogueFails = false;
    bool webFails = false;
};

TEST_F(ProductNameSuggestionsTest, OneSearchFollowsTheLastKeystrokeAfterTheQuietPeriod) {
    auto names = make();
    names->nameChanged("c");
    timers.advance(400ms);
    EXPECT_TRUE(catalogueQueries.empty()) << "one character asks nothing";
    // The changes come 100 ms apart and the loop lasts 500 ms, longer than the 400 ms that start a
    // search elsewhere, so an empty list afterwards shows that typing restarts the wait. The last
    // advance in the loop already counts towards the quiet time of the last text, and 300 ms more
    // make it 400.
    for (const char* typed : {"co", "col", "cola", " cola ", " cola z"}) {
        names->nameChanged(typed);
        timers.advance(100ms);
    }
    EXPECT_TRUE(catalogueQueries.empty());
    timers.advance(300ms);
    settle();
    // Blanks around the text are removed while the one inside it stays, so " cola z" is asked as
    // "cola z".
    EXPECT_EQ(catalogueQueries, std::vector<std::string>{"cola z"});
    EXPECT_EQ(webLimits, std::vector<int>{5});
    EXPECT_EQ(names->catalogueHits().size(), 5u);
    ASSERT_EQ(names->webHits().size(), 1u);
    EXPECT_FALSE(names->searching());
}

TEST_F(ProductNameSuggestionsTest, AnOlderAnswerNeverReplacesANewerOne) {
    auto names = make();
    gates["tea"] = std::make_shared<test::Gate>();
    names->nameChanged("tea");
    timers.advance(400ms);
    EXPECT_TRUE(names->searching());
    names->nameChanged("rice");
    timers.advance(400ms);
    settle();
    ASSERT_FALSE(names->catalogueHits().empty());
    EXPECT_EQ(names->catalogueHits().front().name, "rice");
    // Only now can the search for "tea" finish, after "rice" has filled the list. Its seven hits
    // must be dropped.
    gates["tea"]->open();
    settle();
    EXPECT_EQ(names->catalogueHits().front().name, "rice");
}

// A name shortened below two characters supersedes the search still running: its hits would
// otherwise appear under a name that asks for none.
TEST_F(ProductNameSuggestionsTest, ANameMadeTooShortDropsTheRunningSearch) {
    auto names = make();
    gates["tea"] = std::make_shared<test::Gate>();
    names->nameChanged("tea");
    timers.advance(400ms);
    // Three characters are typed but one remains without the blanks, so the minimum length applies
    // to the trimmed text.
    names->nameChanged("  t");
    timers.advance(400ms);
    EXPECT_FALSE(names->searching());
    // The held search still runs to its end and returns hits, so the empty lists below show that
    // its answer was ignored, not that it never came.
    gates["tea"]->open();
    settle();
    EXPECT_TRUE(names->catalogueHits().empty());
    EXPECT_TRUE(names->webHits().empty());
}

TEST_F(ProductNameSuggestionsTest, AFailedWebSearchStillShowsTheCatalogueAndAFailedCatalogueKeepsTheLists) {
    auto names = make();
    webFails = true;
    names->nameChanged("milk");
    timers.advance(400ms);
    settle();
    EXPECT_EQ(names->catalogueHits().size(), 5u);
    EXPECT_TRUE(names->webHits().empty());

    // The web search still fails as well, so "bread" gets no answer from either side. The search
    // must end all the same, and the five "milk" hits stay.
    catalogueFails = true;
    names->nameChanged("bread");
    timers.advance(400ms);
    settle();
    EXPECT_FALSE(names->searching());
    ASSERT_EQ(names->catalogueHits().size(), 5u);
    EXPECT_EQ(names->catalogueHits().front().name, "milk");
}

TEST_F(ProductNameSuggestionsTest, ASuppressedChangeStartsNothing) {
    auto names = make();
    names->setSuppressed(true);
    names->nameChanged("filled name");
    // One second is well past the 400 ms that start a search in the other tests.
    timers.advance(1s);
    EXPECT_TRUE(catalogueQueries.empty());
}

// On the form: a web hit fills only what it has and starts no search; a catalogue hit with a
// barcode opens the import sheet by that barcode, and an import there closes the editor.
TEST_F(ProductNameSuggestionsTest, TheFormUsesAWebHitAndOpensTheImportSheetForACatalogueHit) {
    ProductEditorSheetHooks hooks;
    // This coroutine lambda captures nothing and takes its query by value, so it does not depend
    // on the lambda object, which moves along with the hooks.
    hooks.nameSearch.catalogue = [](std::string query) -> QCoro::Task<std::vector<CatalogProductSnapshot>> {
        co_return std::vector<CatalogProductSnapshot>{
            CatalogProductSnapshot{.id = "c-1", .name = query + " central", .primaryBarcode = "5449"}};
    };
    hooks.nameSearch.web = [](std::string query, int) -> QCoro::Task<std::vector<ExternalProductSuggestion>> {
        // The empty brand is the field the hit does not have, so the brand typed by the user must
        // survive the click. The barcode and description are there to be filled in.
        co_return std::vector<ExternalProductSuggestion>{
            {.name = query + " online", .barcode = "777", .brand = "", .description = "From the web"}};
    };
    hooks.timers = timers.factory();
    // Declared before the sheet, because the import hook kept by the sheet writes to it by
    // reference.
    std::vector<CatalogImportSheetInputs> opened;
    hooks.openCatalogImport = [&opened](QWidget*, CatalogImportSheetInputs inputs) -> QCoro::Task<bool> {
        opened.push_back(inputs);
        co_return true;
    };
    ProductEditorSheet sheet({"MAIN", {}, {}, std::nullopt}, std::move(hooks));
    QSignalSpy closed(&sheet, &ProductEditorSheet::closeRequested);
    sheet.resize(1000, 900);
    sheet.show();
    QLineEdit* brand = sheet.findChild<NelvoInputFrame*>(QStringLiteral("productEditorBrand"))->editor();
    QTest::keyClicks(brand, QStringLiteral("Typed brand"));
    QLineEdit* name = sheet.findChild<NelvoInputFrame*>(QStringLiteral("productEditorName"))->editor();
    QTest::keyClicks(name, QStringLiteral("Cola"));
    timers.advance(400ms);
    settle();
    // Finds the tiles on show for one source. Deferred deletions are sent by hand because
    // processEvents alone leaves them pending here, and old tiles would be counted with the new
    // ones. Call it afresh after each change, since a kept pointer may belong to a deleted tile.
    const auto tiles = [&](const char* source) {
        // Tiles of an earlier list are deleted from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QPushButton*> found;
        for (QPushButton* tile :
             sheet.findChildren<QPushButton*>(QStringLiteral("productEditorNameSuggestion"))) {
            if (!tile->isHidden() && tile->property("source").toString() == QLatin1String(source)) {
                found.push_back(tile);
            }
        }
        return found;
    };
    ASSERT_EQ(tiles("web").size(), 1u);
    tiles("web").front()->click();
    EXPECT_EQ(name->text(), QStringLiteral("Cola online"));
    EXPECT_EQ(brand->text(), QStringLiteral("Typed brand"));
    EXPECT_EQ(sheet.state().description, "From the web");
    EXPECT_EQ(sheet.state().barcode, "777");
    // The click changed the name to "Cola online". A search for it would have brought a web tile
    // back within this second.
    timers.advance(1s);
    settle();
    EXPECT_TRUE(tiles("web").empty()) << "filling the name searched again";

    // One real keystroke after the fill makes the form search again, so the earlier fill has not
    // left the suggestions switched off.
    QTest::keyClicks(name, QStringLiteral("!"));
    timers.advance(400ms);
    settle();
    ASSERT_EQ(tiles("catalog").size(), 1u);
    tiles("catalog").front()->click();
    settle();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].initialBarcode, "5449");
    // The sheet is opened with the barcode alone and no search text.
    EXPECT_FALSE(opened[0].initialSearch);
    EXPECT_EQ(opened[0].storeId, "MAIN");
    ASSERT_EQ(closed.count(), 1);
    // The signal's first argument is true, in line with the import hook, which returned true.
    EXPECT_EQ(closed.front().front().toBool(), true);
}

}  // namespace
}  // namespace nelvo
