/*
 * Drives the product assignment page as a user would, through its filters, product list, link
 * editor cards and Done button. The page starts from a catalogue, the present link drafts, a
 * currency for new links and a format context. Filters change what is listed but not which
 * products are linked; edits and taps change the drafts, which selectedDrafts() reports and the
 * confirmed signal hands over. The tests show real widgets and send Qt key and mouse events to
 * them.
 */
#include "features/operations/presentation/components/supplier_product_assignment_page.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/operations/presentation/components/supplier_link_editor_card.h"
#include "features/operations/presentation/components/supplier_product_assignment_list.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// By name the active rows come out as Milk (p2), Tea (p1), the reverse of their ids. Old jam is
// inactive and is listed only when inactive products are shown.
std::shared_ptr<const SupplierAssignmentCatalog> catalogue() {
    SupplierAssignmentCatalog::Builder builder({});
    const struct {
        const char* id;
        const char* name;
        double stock;
        bool active;
    } rows[] = {{"p1", "Tea", 4, true}, {"p2", "Milk", 9, true}, {"p3", "Old jam", 1, false}};
    for (const auto& row : rows) {
        PosProduct product;
        product.id = row.id;
        product.name = row.name;
        product.stockOnHand = row.stock;
        product.isActive = row.active;
        product.priceMinor = 250;
        builder.add(product);
    }
    return builder.build();
}

// The store's currency here is MWK, while the pages are built with USD or EUR, so a new link's
// currency can be told to come from the constructor and not from this context.
FormatContext storeFormat() {
    FormatContext format;
    format.storeScope = NelvoStoreScope{"MWK", std::nullopt};
    return format;
}

TEST(SupplierProductAssignmentPageTest, FiltersShowInTheHeroAndResetLeavesTheLinks) {
    // The one linked product is the inactive one, so the linked filter and the inactive filter
    // pull against each other in the steps below.
    SupplierProductLinkDraft jam = SupplierProductLinkDraft::forProduct("p3", "USD");
    jam.isPreferred = true;
    SupplierProductAssignmentPage page(catalogue(), {jam}, "USD", storeFormat());
    page.resize(900, 900);
    page.show();
    EXPECT_EQ(page.heroLine(), QStringLiteral("Advanced filters"));
    EXPECT_EQ(page.heroFigures(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(page.listedIds(), (std::vector<std::string>{"p2", "p1"}));
    page.setLinkedOnly(true);
    EXPECT_TRUE(page.showsEmptyState()) << "a linked inactive product stays hidden";
    ASSERT_EQ(page.editorCards().size(), 1u) << "but its link stays editable";
    page.setShowInactive(true);
    EXPECT_EQ(page.heroLine(),
              QStringLiteral("Linked products \u2022 Show inactive \u2022 Advanced filters"));
    EXPECT_EQ(page.listedIds(), (std::vector<std::string>{"p3"}));
    // Moves the sort off its default so that the reset has something to restore.
    page.setSort(SupplierProductSort::stockDesc);
    page.resetFilters();
    EXPECT_EQ(page.filter().sort, SupplierProductSort::nameAsc);
    EXPECT_FALSE(page.filter().linkedOnly || page.filter().showInactive);
    EXPECT_EQ(page.selectedDrafts().size(), 1u);
}

TEST(SupplierProductAssignmentPageTest, EditorCardsChangeTheirLinkAndARelinkedProductStartsAfresh) {
    // The draft starts in USD although the page gets EUR. This makes a draft created afresh on the
    // page distinguishable from the one passed in.
    SupplierProductLinkDraft tea = SupplierProductLinkDraft::forProduct("p1", "USD");
    tea.leadTimeDaysText = "5";
    tea.supplierBarcode = "999";
    SupplierProductLinkDraft missing = SupplierProductLinkDraft::forProduct("gone", "USD");
    SupplierProductAssignmentPage page(catalogue(), {missing, tea}, "EUR", storeFormat());
    page.resize(900, 1400);
    page.show();
    // Cards are ordered by product name, or by id where the catalogue has no such product. "gone"
    // therefore comes before "Tea", although p1 would sort after it by id as well.
    auto cards = page.editorCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->key().productId, "gone") << "an unknown product sorts by its id";
    SupplierLinkEditorCard* card = cards[1];
    EXPECT_EQ(card->leadTimeField()->editor()->text(), QStringLiteral("5"));
    QTest::keyClicks(card->skuField()->editor(), QStringLiteral(" T-9 "));
    // The field already shows 5 from the draft. Without clearing it, the typed digits would join
    // the old ones.
    card->leadTimeField()->editor()->clear();
    QTest::keyClicks(card->leadTimeField()->editor(), QStringLiteral("1x2"));
    card->preferredSwitch()->click();
    // The edits must show up in the drafts before Done is pressed. The SKU typed with spaces
    // around it is expected trimmed.
    auto drafts = page.selectedDrafts();
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[1].supplierSku, "T-9");
    EXPECT_EQ(drafts[1].leadTimeDaysText, "12") << "only digits get into the lead time";
    EXPECT_TRUE(drafts[1].isPreferred);
    // There are two links but one preferred link, so this figure counts the preferred ones.
    EXPECT_EQ(page.heroFigures()[2], QStringLiteral("1"));

    // The first call unlinks the product and the second links it again. The new draft must equal a
    // plain one in the page's currency, without the SKU, lead time or preferred mark set above.
    page.toggleProduct("p1");
    page.toggleProduct("p1");
    drafts = page.selectedDrafts();
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[1], SupplierProductLinkDraft::forProduct("p1", "EUR"))
        << "earlier terms and barcode are gone";

    // The cards are fetched anew after the toggles, not taken from the earlier list. The button is
    // found by its object name, so renaming it breaks this lookup.
    auto* remove = page.editorCards()[0]->findChild<QToolButton*>(QStringLiteral("supplierLinkRemove"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Delete"));
    remove->click();
    // Lets the event loop run, so that work queued by the click can finish before the page is read
    // again.
    QTest::qWait(20);
    EXPECT_EQ(page.selectedDrafts().size(), 1u);
    EXPECT_EQ(page.doneButton()->text(), QStringLiteral("Done (1)"));

    // The optional tells a signal that never came from one that carried an empty list. The lambda
    // has no context object, so it runs directly inside the emitting call and may use locals by
    // reference.
    std::optional<std::vector<SupplierProductLinkDraft>> confirmed;
    QObject::connect(&page, &SupplierProductAssignmentPage::confirmed,
                     [&](const std::vector<SupplierProductLinkDraft>& links) { confirmed = links; });
    page.doneButton()->click();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->size(), 1u);
}

TEST(SupplierProductAssignmentPageTest, ATapOnAProductCardLinksIt) {
    SupplierProductAssignmentPage page(catalogue(), {}, "USD", storeFormat());
    page.resize(900, 900);
    page.show();
    SupplierProductAssignmentList* list = page.productList();
    ASSERT_EQ(list->cardCount(), 2);
    // Index 1 is the second card in name order, which is Tea and thus p1. The rectangle is in the
    // list's own coordinates, as mouseClick expects for the widget it is given.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->cardRect(1).center());
    ASSERT_EQ(page.selectedDrafts().size(), 1u);
    EXPECT_EQ(page.selectedDrafts()[0].storeProductId, "p1");
    EXPECT_EQ(page.selectedDrafts()[0].currencyCode, "USD");
}

}  // namespace
}  // namespace nelvo
