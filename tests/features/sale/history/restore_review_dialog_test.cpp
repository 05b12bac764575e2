/*
 * Drives the restore dialog from opening to its result, over the fixture's real repositories and a
 * fake product service. open() gives the dialog ports that fetch drafts and context from the
 * container; the dialog loads on its own, so each test waits for isLoading() to end before it
 * reads drafts, labels or buttons. The tests then change the selection or a quantity and check
 * what the dialog shows and what restoreSelected() leaves in result().
 */
#include "features/sale/presentation/pages/pos_page_restore_review.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "history_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::runTask;
using test::soldLineOf;
using test::stockedProduct;

// The price is in major units, as the service sends it: 2.5 here arrives in a draft as 250 minor
// units.
Json serviceProduct(const std::string& id, const std::string& name, double stock, double price) {
    return Json{{"id", id},
                {"store_id", "MAIN"},
                {"name", name},
                {"price", price},
                {"is_active", true},
                {"is_sellable", true},
                {"track_inventory", true},
                {"stock_on_hand", stock}};
}

// The review of a past sale over the real sale repository, the products fetched from the fake
// service (one of them failing there) or read from the local catalogue.
class RestoreReviewDialogTest : public test::HistoryScreenTest {
protected:
    void SetUp() override {
        HistoryScreenTest::SetUp();
        useLiveSession();
        // This is a reference into the fake service's own catalogue, so assigning to it changes
        // what the service answers.
        Json& products = test::fakeCatalog(service)["products"];
        products =
            Json::array({serviceProduct("tea", "Tea", 5, 2.5), serviceProduct("bread", "Bread", 10, 1.2)});
        // One product cannot be fetched: the local copy stands in for it.
        service.route("GET", "/products/:id", [](const FakeRequest& r, test::FakeService& svc) {
            const std::string id = r.params.value("id").toStdString();
            // Bread fails before the catalogue is looked at, so it answers 500 even in a test that
            // empties the list. Other ids are looked up at the time of the request and give 404
            // when absent, which lets a test swap the products after this set-up.
            if (id == "bread") {
                return FakeResponse::json(500, Json{{"message", "Down."}});
            }
            for (const Json& product : test::fakeCatalog(svc)["products"]) {
                // An entry without an id yields a null here, which equals no string, so it is
                // passed over.
                if (product.value("id", Json()) == Json(id)) {
                    return FakeResponse::ok(Json{{"data", product}});
                }
            }
            return FakeResponse::json(404, Json{{"message", "Product not found."}});
        });
    }

    // The fixture keeps ownership and the returned pointer is good until the next open() or the
    // end of the test.
    RestoreCartReviewDialog* open(const PosSaleRecord& sale) {
        RestoreReviewPorts ports;
        ports.sources = restoreDraftSourcesOf(container);
        // The sale is captured by value because the dialog may call this after open() has
        // returned, when a sale passed as a temporary no longer exists.
        ports.context = [this, sale] {
            return restoreReviewContextOf(container, sale, QStringLiteral("en"));
        };
        ports.openCartLineCount = [] { return 0; };
        dialog = std::make_unique<RestoreCartReviewDialog>(sale, std::move(ports));
        dialog->show();
        return dialog.get();
    }

    // Being a member of the derived fixture, it is destroyed before the base members that its
    // ports refer to.
    std::unique_ptr<RestoreCartReviewDialog> dialog;
};

TEST_F(RestoreReviewDialogTest, AProductTheServiceCannotGiveComesFromTheLocalCatalogue) {
    // Name and stock differ from what the service lists for bread, so the draft shows which source
    // it came from.
    runTask(local->upsertProduct(stockedProduct("bread", "Local bread", 4, 120)));
    const PosProduct teaThen = stockedProduct("tea", "Tea", 9, 200);
    const PosProduct bread = stockedProduct("bread", "Bread", 9, 120);
    // Tea was sold at 200 and now costs 250, so its lines change price; bread costs 120 in both
    // and does not.
    const PosSaleRecord sale =
        storeSale("s1", localTime(2026, 3, 10, 9),
                  {soldLineOf("l1", teaThen, 3), soldLineOf("l2", bread, 2), soldLineOf("l3", teaThen, 3)});
    open(sale);
    ASSERT_EVENTUALLY(!dialog->isLoading());
    ASSERT_FALSE(dialog->errorText()) << dialog->errorText()->toStdString();
    ASSERT_EQ(dialog->drafts().size(), 3u);
    ASSERT_TRUE(dialog->drafts()[0].product);
    EXPECT_EQ(dialog->drafts()[0].product->priceMinor, 250);  // the service's price
    ASSERT_TRUE(dialog->drafts()[1].product);
    EXPECT_EQ(dialog->drafts()[1].product->name, "Local bread");
    // The request was made, so the local copy does not replace asking the service.
    EXPECT_FALSE(service.requestsTo("GET", "/products/bread").empty());

    // Tea: 3 of 5 left for the first line, 2 for the third; the price went up.
    EXPECT_EQ(dialog->statusLabels(), (QStringList{QStringLiteral("Refreshed"), QStringLiteral("Ready"),
                                                   QStringLiteral("Adjust quantity")}));
    EXPECT_FALSE(dialog->restoreButton()->isEnabled());
    EXPECT_EQ(dialog->footerMessage()->text(),
              QStringLiteral("Resolve or deselect the highlighted lines before restoring the cart."));
    const auto labels = dialog->findChildren<QLabel*>();
    const bool named = std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QStringLiteral("Reduce this line to 2 or less to match current availability.");
    });
    EXPECT_TRUE(named);

    // The result holds the selected ready lines in line order with the drafts' quantities.
    dialog->setQuantity(2, 1.5);
    dialog->setSelected(1, false);
    EXPECT_TRUE(dialog->restoreButton()->isEnabled());
    dialog->restoreSelected();
    ASSERT_TRUE(dialog->result());
    const auto& selections = dialog->result()->selections;
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[0].line.id, "l1");
    EXPECT_EQ(selections[0].quantity, 3);
    EXPECT_EQ(selections[1].line.id, "l3");
    EXPECT_EQ(selections[1].quantity, 1.5);
    // The dialog's own result() hides the one from QDialog, so the exit code has to be asked for
    // by its full name.
    EXPECT_EQ(dialog->QDialog::result(), QDialog::Accepted);
}

TEST_F(RestoreReviewDialogTest, ASaleWhoseProductsAreAllGoneCannotBeRestored) {
    // With the list empty one product gives 404 and bread still gives 500. Bread has no local copy
    // in this test, so both lines end up missing.
    test::fakeCatalog(service)["products"] = Json::array();
    const PosProduct gone = stockedProduct("gone", "Gone", 9);
    const PosProduct bread = stockedProduct("bread", "Bread", 9);
    open(storeSale("s1", localTime(2026, 3, 10, 9), {soldLineOf("l1", gone, 1), soldLineOf("l2", bread, 1)}));
    ASSERT_EVENTUALLY(!dialog->isLoading());
    EXPECT_EQ(dialog->statusLabels(), (QStringList{QStringLiteral("Missing"), QStringLiteral("Missing")}));
    for (const RestoreLineDraft& draft : dialog->drafts()) {
        EXPECT_FALSE(draft.selected);
    }
    EXPECT_FALSE(dialog->restoreButton()->isEnabled());
    // Missing lines start deselected, so nothing needs resolving and the footer counts ready lines
    // instead of asking for a change.
    EXPECT_EQ(dialog->footerMessage()->text(), QStringLiteral("0 line(s) ready to restore"));
    const auto boxes = dialog->findChildren<QCheckBox*>(QStringLiteral("restoreLineSelected"));
    // The row widgets may appear after loading has ended, so this waits for both check boxes.
    ASSERT_EVENTUALLY(dialog->findChildren<QCheckBox*>(QStringLiteral("restoreLineSelected")).size() >= 2);
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>(QStringLiteral("restoreLineSelected"))) {
        if (box->isVisible()) {
            EXPECT_FALSE(box->isEnabled());
        }
    }
    // Called directly, past the disabled button: the method itself must refuse when nothing can be
    // restored.
    dialog->restoreSelected();
    EXPECT_FALSE(dialog->result());
}

TEST_F(RestoreReviewDialogTest, SelectReadyJudgesTheLinesAsShownAndClearDeselectsAll) {
    // Two lines of 5 with 6 left, both unselected at first.
    test::fakeCatalog(service)["products"] = Json::array({serviceProduct("tea", "Tea", 6, 2.5)});
    const PosProduct tea = stockedProduct("tea", "Tea", 6, 250);
    open(storeSale("s1", localTime(2026, 3, 10, 9), {soldLineOf("l1", tea, 5), soldLineOf("l2", tea, 5)}));
    ASSERT_EVENTUALLY(!dialog->isLoading());
    dialog->clearSelections();
    EXPECT_EQ(dialog->statusLabels(), (QStringList{QStringLiteral("Skipped"), QStringLiteral("Skipped")}));
    // While both are deselected neither takes stock from the other, so each counts as ready and
    // both get selected. Only then do they compete: 5 of 6 go to the first, 1 is left, and the
    // second no longer fits.
    dialog->selectReadyLines();
    EXPECT_TRUE(dialog->drafts()[0].selected);
    EXPECT_TRUE(dialog->drafts()[1].selected);
    EXPECT_EQ(dialog->statusLabels(),
              (QStringList{QStringLiteral("Ready"), QStringLiteral("Adjust quantity")}));
    EXPECT_FALSE(dialog->restoreButton()->isEnabled());
}

}  // namespace
}  // namespace nelvo
