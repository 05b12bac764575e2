/*
 * Drives the suppliers page and the sheets it opens against a scripted service and a provider
 * container, both supplied by the SuppliersTest fixture. A typical test seeds suppliers, opens the
 * page, acts on its widgets, then checks either what the widgets show or the requests the service
 * received. Loading, saving and closing sheets finish later on the event loop, so those results
 * are awaited with the EVENTUALLY macros, while plain checks cover what must hold at once. Seeding
 * and provider overrides come before the page is opened, so its first load already sees them. The
 * last test writes pictures of the page and its sheets in several looks.
 */
#include "features/operations/presentation/pages/suppliers_page.h"

#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/operations/presentation/components/supplier_product_assignment_page.h"
#include "features/operations/presentation/pages/supplier_detail_sheet.h"
#include "features/operations/presentation/pages/supplier_editor_sheet.h"
#include "features/operations/presentation/pages/supplier_texts.h"
#include "features/operations/presentation/pages/suppliers_page_list.h"
#include "l10n/app_localizations.h"
#include "settings/presentation/store_config_provider.h"
#include "shell/view_refreshers.h"

#include "screenshot_cases.h"
#include "screenshot_look.h"

#include "eventually.h"
#include "suppliers_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace nelvo {
namespace {

using test::runTask;
using test::supplierJson;
using test::supplierLinkJson;

// Gives the member names in iteration order. The order expected of the request body is not
// alphabetical, so the check relies on Json keeping members in the order they were inserted.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Adds helpers for opening the page and for finding the sheets that appear in its window. The page
// built by open() belongs to the test, and pointers to sheets are borrowed from the widget tree,
// so they must not be used once the sheet has closed.
class SuppliersPageTest : public test::SuppliersTest {
protected:
    // Returns once the first load has settled on a list, an empty state or a restriction. The
    // default width of 1200 lies above the 840 limit, so the header buttons carry labels unless a
    // test asks for less.
    std::unique_ptr<SuppliersPage> open(int width = 1200) {
        auto page = std::make_unique<SuppliersPage>(&container);
        page->resize(width, 900);
        page->show();
        // Without this wait a test could read the model or the empty state while the page is still
        // loading.
        EXPECT_EVENTUALLY(page->content() != SuppliersPage::Content::loading);
        return page;
    }

    // Searches from the window because the sheet is not necessarily a descendant of the page. A
    // failed wait records an error but still returns null, so callers assert on the pointer before
    // using it.
    SupplierEditorSheet* editorOf(QWidget* page) {
        SupplierEditorSheet* sheet = nullptr;
        // The assignment sits inside the awaited condition so that each attempt searches again,
        // and the pointer keeps the result of the last attempt.
        EXPECT_EVENTUALLY((sheet = page->window()->findChild<SupplierEditorSheet*>()) != nullptr);
        return sheet;
    }

    // Works like editorOf, for the product picker opened from the editor. It finds whichever
    // picker is in the window, so a previous one must be gone before the next is looked up.
    SupplierProductAssignmentPage* pickerOf(QWidget* page) {
        SupplierProductAssignmentPage* picker = nullptr;
        EXPECT_EVENTUALLY((picker = page->window()->findChild<SupplierProductAssignmentPage*>()) != nullptr);
        return picker;
    }
};

// The limit is inclusive: 840 still shows icons, with the label moved to the tooltip, and 841
// shows text. The second half resizes the same page, so the header has to react to a resize and
// not just to its width at creation.
TEST_F(SuppliersPageTest, TheHeaderShowsIconButtonsAt840AndLabelledOnesAbove) {
    const auto page = open(840);
    EXPECT_FALSE(page->headerLabelled());
    EXPECT_TRUE(page->refreshButton()->text().isEmpty());
    EXPECT_EQ(page->refreshButton()->toolTip(), QStringLiteral("Refresh"));
    EXPECT_EQ(page->newButton()->toolTip(), QStringLiteral("New supplier"));
    page->resize(841, 900);
    EXPECT_TRUE(page->headerLabelled());
    EXPECT_EQ(page->refreshButton()->text(), QStringLiteral("Refresh"));
    EXPECT_EQ(page->newButton()->text(), QStringLiteral("New supplier"));
}

// Works through the totals with two active suppliers and one inactive one. By default the inactive
// one is left out, giving 2 listed, 2 active and 40.5 + 10 = 50.50 of exposure.
TEST_F(SuppliersPageTest, MetricsCountTheListedSuppliersAndAPositiveExposureIsAWarning) {
    seedSuppliers({supplierJson("s1", "Acme", 40.5), supplierJson("s2", "", 10),
                   supplierJson("s3", "Zed", -100, false)});
    const auto page = open();
    ASSERT_EQ(page->content(), SuppliersPage::Content::list);
    auto metrics = page->metricTexts();
    EXPECT_EQ(metrics[0], QStringLiteral("2"));
    EXPECT_EQ(metrics[1], QStringLiteral("2")) << "without inactive ones the active figure equals the count";
    EXPECT_EQ(metrics[3], QStringLiteral("USD 50.50"));
    EXPECT_TRUE(page->exposureHighlighted());
    // Including the inactive supplier changes the exposure to 50.50 - 100 = -49.50, while the
    // active figure stays at 2 although three rows are listed.
    page->inactiveChip()->click();
    EXPECT_EVENTUALLY_EQ(page->model()->rowCount(), 3);
    metrics = page->metricTexts();
    EXPECT_EQ(metrics[1], QStringLiteral("2"));
    // Only the digits are compared, which leaves open where the minus sign stands relative to the
    // currency.
    EXPECT_TRUE(metrics[3].contains(QStringLiteral("49.50"))) << metrics[3].toStdString();
    EXPECT_FALSE(page->exposureHighlighted()) << "a negative total is shown in the normal colour";

    // An empty name falls back to a question mark. Otherwise the first character is taken and
    // upper-cased; the multi-byte names show that this works on characters, since cutting after
    // one byte would give broken text.
    const struct {
        const char* name;
        const char* avatar;
    } avatars[] = {
        {"", "?"}, {"acme", "A"}, {"\xc3\xa9mile", "\xc3\x89"}, {"\xd8\xb3\xd9\x84\xd9\x85", "\xd8\xb3"}};
    for (const auto& c : avatars) {
        EXPECT_EQ(supplierAvatarText(c.name), QString::fromUtf8(c.avatar)) << c.name;
    }
}

// A reader may see the list and open the detail sheet, but each way into the editor is closed: the
// header button, the row button, the button in the detail sheet and a direct call to openEditor.
TEST_F(SuppliersPageTest, WithoutManagingOnlyTheListSearchAndDetailWork) {
    permissions = {"tenant.suppliers.read"};
    seedSuppliers({supplierJson("s1", "Acme")});
    const auto page = open();
    // isVisibleTo asks about the button's own state relative to the page, so the answer does not
    // depend on whether the window itself is on screen.
    EXPECT_FALSE(page->newButton()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->list()->editButtonRect(0).isNull());
    page->openDetail(0);
    auto* detail = page->window()->findChild<SupplierDetailSheet*>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->editButton(), nullptr);
    page->openEditor(std::nullopt);
    // An absence cannot be awaited, so the event loop runs for a moment to let a sheet that opens
    // late appear before the check.
    QTest::qWait(50);
    EXPECT_EQ(page->window()->findChild<SupplierEditorSheet*>(), nullptr);

    // The permissions are emptied before the provider is invalidated, so that the rebuilt session
    // sees the new set. The page that is already open must then switch to the restricted notice.
    permissions = {};
    container.invalidate(signedInSessionProvider);
    EXPECT_EVENTUALLY_EQ(page->content(), SuppliersPage::Content::restricted);
    EXPECT_EQ(page->gateText(), QStringLiteral("You don't have permission to access this area."));
}

// The one supplier is inactive and therefore hidden, yet the page says there are none rather than
// that none match. The wording depends on whether a search text is set, not on the inactive
// filter.
TEST_F(SuppliersPageTest, TheEmptyStateFollowsTheSearchTextOnly) {
    seedSuppliers({supplierJson("s1", "Dormant", 0, false)});
    const auto page = open();
    ASSERT_EQ(page->content(), SuppliersPage::Content::empty);
    EXPECT_EQ(page->emptyState()->titleLabel()->text(), QStringLiteral("No suppliers yet"));
    ASSERT_NE(page->emptyState()->primaryButton(), nullptr);
    container.notifier(supplierSearchProvider)->set("nothing");
    // The null check comes first because the page may have no empty state for a moment while the
    // new search loads.
    EXPECT_EVENTUALLY(page->emptyState() &&
                      page->emptyState()->titleLabel()->text() == QStringLiteral("No matching suppliers"));
    // With a search text set, the button of the empty state clears the search. It must leave the
    // inactive filter off, so the hidden supplier does not suddenly appear.
    page->emptyState()->primaryButton()->click();
    EXPECT_EQ(container.read(supplierSearchProvider), "");
    EXPECT_FALSE(container.read(supplierIncludeInactiveProvider));
}

// Typed text reaches the search provider only after a pause. Clearing the search has to cancel the
// pending text as well as empty the field, or the half-typed letters would come back later.
TEST_F(SuppliersPageTest, TypingFiltersAfterAPauseAndClearingInBetweenDropsTheHalfTypedText) {
    seedSuppliers({supplierJson("s1", "Acme"), supplierJson("s2", "Beta")});
    const auto page = open();
    QLineEdit* field = page->searchField()->editor();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Ac"));
    page->clearSearch();
    // Waits longer than the typing pause, so a pending update that had not been cancelled would
    // have arrived by now.
    QTest::qWait(400);
    EXPECT_EQ(container.read(supplierSearchProvider), "");
    QTest::keyClicks(field, QStringLiteral("bet"));
    // Checked straight after the last key, while the pause is still running: the provider must not
    // follow each keystroke.
    EXPECT_EQ(container.read(supplierSearchProvider), "");
    // The exact value also shows that clearSearch emptied the field, since leftover letters would
    // have produced \"Acbet\".
    EXPECT_EVENTUALLY_EQ(container.read(supplierSearchProvider), "bet");
    EXPECT_EVENTUALLY(page->content() == SuppliersPage::Content::list && page->model()->rowCount() == 1);
    EXPECT_EQ(page->model()->supplier(0).name, "Beta");
}

// The request counts are totals since the start of the test. Reaching 1 after the top bar's
// refresh and 2 after the button means that opening the page sent no request of its own.
TEST_F(SuppliersPageTest, TheTopBarsRefreshAndTheButtonAskTheServiceForTheSuppliers) {
    const auto page = open();
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::suppliers, ViewRefreshContext{container, page.get()},
                                 page.get()));
    EXPECT_EVENTUALLY_EQ(service.requestsTo("GET", "/suppliers").size(), 1u);
    // Added after the first refresh was answered, so the row that appears at the end can only come
    // from the button's request.
    fakeOperations(service)["suppliers"].push_back(supplierJson("s9", "From the service"));
    page->refreshButton()->click();
    EXPECT_EVENTUALLY_EQ(service.requestsTo("GET", "/suppliers").size(), 2u);
    EXPECT_EVENTUALLY_EQ(page->model()->rowCount(), 1);
}

// Three links cover the cases of the subtitle: all terms present, a lead time of zero, and no
// terms at all.
TEST_F(SuppliersPageTest, TheDetailSheetShowsEachLinkWithItsTermsCostAndBadge) {
    Json supplier = supplierJson("s1", "Acme", 12);
    supplier["company_name"] = "Acme Holdings";
    Json blue = supplierLinkJson("p1", "Shirt");
    blue["store_product_variant_id"] = "v-blue";
    blue["variant"] = {{"name", "Blue"}};
    blue["supplier_sku"] = "B-2";
    blue["lead_time_days"] = 3;
    blue["min_order_quantity"] = 6;
    blue["last_purchase_cost"] = 4.5;
    blue["currency_code"] = "EUR";
    blue["is_preferred"] = true;
    Json sameDay = supplierLinkJson("p2", "Cap");
    // Zero is a real lead time and must show as \"0 days\", unlike the missing value of the next
    // link, which leaves the subtitle empty.
    sameDay["lead_time_days"] = 0;
    Json bare = supplierLinkJson("p3", "Sock");
    supplier["product_links"] = Json::array({blue, sameDay, bare});
    seedSuppliers({supplier, supplierJson("s2", "Bare")});
    const auto page = open();
    page->openDetail(0);
    auto* detail = page->window()->findChild<SupplierDetailSheet*>();
    ASSERT_NE(detail, nullptr);
    QStringList subtitles;
    for (QLabel* label : detail->findChildren<QLabel*>(QStringLiteral("supplierLinkSubtitle"))) {
        subtitles << label->text();
    }
    // The terms that exist are joined by bullets in a fixed order, and missing ones leave no stray
    // bullet behind. The minimum quantity of 6 is written with one decimal.
    EXPECT_EQ(subtitles, (QStringList{QStringLiteral("Blue \u2022 B-2 \u2022 3 days \u2022 MOQ: 6.0"),
                                      QStringLiteral("0 days"), QString()}));
    const auto costs = detail->findChildren<QLabel*>(QStringLiteral("supplierLinkCost"));
    // Each link has a cost label even when it has no cost, so the size is asserted before
    // indexing. The badge below, by contrast, exists only for the preferred link.
    ASSERT_EQ(costs.size(), 3);
    EXPECT_EQ(costs[0]->text(), QStringLiteral("EUR 4.50")) << "a link's cost is in its own currency";
    EXPECT_EQ(detail->findChildren<QLabel*>(QStringLiteral("supplierPreferredBadge")).size(), 1);
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("supplierAvatar"))->text(), QStringLiteral("A"));

    ASSERT_NE(detail->editButton(), nullptr);
    // Editing from the detail sheet must carry the whole supplier over, including fields the list
    // has no need of and all three links.
    detail->editButton()->click();
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->fields().companyName, "Acme Holdings");
    EXPECT_EQ(editor->linkDrafts().size(), 3u);
}

// Follows a new supplier from the prefilled form through validation to the request and back into
// the list. No store currency is set here, so the form falls back to USD.
TEST_F(SuppliersPageTest, ANewSupplierReachesTheServiceWithTwelveMembersInOrderAndUsdByDefault) {
    const auto page = open();
    page->newButton()->click();
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currencyField()->editor()->text(), QStringLiteral("USD"));
    EXPECT_EQ(editor->summaryText(), QStringLiteral("No preferred product links are configured yet."));
    EXPECT_EQ(editor->linksButton()->text(), QStringLiteral("Add"));

    // A name made only of blanks counts as missing. submit() is run to its end here, so the check
    // that nothing was posted needs no further wait.
    editor->nameField()->editor()->setText(QStringLiteral("   "));
    runTask(editor->submit());
    EXPECT_EQ(editor->nameField()->errorText(), QStringLiteral("This field is required."));
    EXPECT_TRUE(service.requestsTo("POST", "/suppliers").empty());

    editor->nameField()->editor()->setText(QStringLiteral("  Fresh Farms "));
    editor->phoneField()->editor()->setText(QStringLiteral("0999"));
    editor->saveButton()->click();
    ASSERT_EVENTUALLY_EQ(service.requestsTo("POST", "/suppliers").size(), 1u);
    const Json body = service.requestsTo("POST", "/suppliers")[0].json();
    // Compares names and order together, so adding, dropping or moving a member of the request
    // fails this test.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{
                                "name", "supplier_code", "company_name", "contact_person", "phone", "email",
                                "address", "tax_number", "default_currency", "notes", "is_active", "links"}));
    // The name is sent without its surrounding blanks, and a field left empty is sent as null
    // rather than as an empty string or a missing member.
    EXPECT_EQ(body["name"], "Fresh Farms");
    EXPECT_EQ(body["company_name"], nullptr);
    EXPECT_EQ(body["default_currency"], "USD");
    EXPECT_EQ(body["links"], Json::array());
    // Success closes the sheet and brings the new supplier into the list without a manual refresh.
    EXPECT_EVENTUALLY(page->window()->findChild<SupplierEditorSheet*>() == nullptr);
    EXPECT_EVENTUALLY(page->model()->rowCount() == 1 && page->model()->supplier(0).name == "Fresh Farms");
}

// The configured code \" mwk\" has a leading blank and small letters, and both are tidied before
// it reaches the form.
TEST_F(SuppliersPageTest, TheStoresCurrencyPrefillsInUpperCase) {
    container.overrideWithValue(storeConfigProvider, StoreConfigSnapshot{std::nullopt, std::string(" mwk")});
    const auto page = open();
    page->openEditor(std::nullopt);
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currencyField()->editor()->text(), QStringLiteral("MWK"));
}

TEST_F(SuppliersPageTest, WithoutAConfiguredCurrencyTheTenantsCurrencyPrefills) {
    // A business just registered has no store configuration yet; its amounts show in the currency
    // of the store scope (there from its tenant).
    container.overrideWithValue(storeConfigProvider, StoreConfigSnapshot{});
    container.overrideWithValue(activeStoreScopeProvider, NelvoStoreScope{.currencyCode = "ZAR"});
    const auto page = open();
    page->openEditor(std::nullopt);
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currencyField()->editor()->text(), QStringLiteral("ZAR"));
}

// Two links share product p1 and differ only in their variant. An editor that keyed its links by
// product alone would keep one of them, and saving an unrelated change would silently lose the
// other.
TEST_F(SuppliersPageTest, APhoneOnlyEditSendsBothVariantLinksOfOneProduct) {
    Json supplier = supplierJson("s1", "Acme");
    Json red = supplierLinkJson("p1", "Shirt");
    red["store_product_variant_id"] = "v-red";
    Json blue = supplierLinkJson("p1", "Shirt");
    blue["store_product_variant_id"] = "v-blue";
    supplier["product_links"] = Json::array({red, blue});
    seedSuppliers({supplier});
    seedProducts({test::supplierTestProduct("p1", "Shirt")});
    const auto page = open();
    page->openEditor(page->model()->supplier(0));
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    editor->phoneField()->editor()->setText(QStringLiteral("0888 123"));
    editor->saveButton()->click();
    ASSERT_EVENTUALLY_EQ(service.requestsTo("PUT", "/suppliers/s1").size(), 1u);
    const Json body = service.requestsTo("PUT", "/suppliers/s1")[0].json();
    EXPECT_EQ(body["phone"], "0888 123");
    // The size is checked before the variants are gathered into a set, because a set would hide a
    // link sent twice. Using a set leaves the order of the links open.
    ASSERT_EQ(body["links"].size(), 2u);
    std::set<std::string> variants;
    for (const Json& link : body["links"]) {
        EXPECT_EQ(link["store_product_id"], "p1");
        variants.insert(link["store_product_variant_id"].get<std::string>());
    }
    EXPECT_EQ(variants, (std::set<std::string>{"v-red", "v-blue"}));
}

// The scripted answer applies to one request, so the first save is refused and the second goes
// through to the fake service.
TEST_F(SuppliersPageTest, ARefusedSaveShowsWhyAndKeepsTheSheetAsTyped) {
    seedSuppliers({supplierJson("s1", "Acme")});
    const auto page = open();
    page->openEditor(page->model()->supplier(0));
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    service.script(
        "PUT", "/suppliers/:id",
        test::FakeResponse::json(422, Json{{"message", "The name has already been taken."},
                                           {"errors", {{"name", {"The name has already been taken."}}}}}));
    editor->companyField()->editor()->setText(QStringLiteral("Acme Two"));
    editor->saveButton()->click();
    // Waits for both conditions, because the error text alone could appear while the save is still
    // finishing and the button is still disabled.
    ASSERT_EVENTUALLY(!editor->saving() && !editor->errorText().isEmpty());
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->fields().companyName, "Acme Two");
    EXPECT_NE(page->window()->findChild<SupplierEditorSheet*>(), nullptr) << "the sheet stays open";
    editor->saveButton()->click();
    EXPECT_EVENTUALLY_EQ(service.requestsTo("PUT", "/suppliers/s1").size(), 2u);
    // Equal bodies show that the refusal altered nothing in the form, so trying again sends
    // exactly what was typed.
    EXPECT_EQ(service.requestsTo("PUT", "/suppliers/s1")[0].json(),
              service.requestsTo("PUT", "/suppliers/s1")[1].json());
    EXPECT_EVENTUALLY(page->window()->findChild<SupplierEditorSheet*>() == nullptr);
}

// Opens the picker three times on one editor. The picker works on its own selection, which reaches
// the editor's drafts only through Done, and the service sees nothing until the supplier is saved.
TEST_F(SuppliersPageTest, ThePickersDoneReplacesTheLinksAndItsCloseButtonKeepsThem) {
    Json supplier = supplierJson("s1", "Acme");
    supplier["product_links"] = Json::array({supplierLinkJson("p1", "Tea"), supplierLinkJson("p2", "Sugar")});
    seedSuppliers({supplier});
    std::vector<PosProduct> catalogue;
    for (int i = 1; i <= 9; ++i) {
        catalogue.push_back(
            test::supplierTestProduct("p" + std::to_string(i), "Product " + std::to_string(i), i));
    }
    catalogue[0].name = "Tea";
    catalogue[1].name = "Sugar";
    // Two barcodes, so that the search further down has to look beyond the first one.
    catalogue[2].barcodes = {"111", "4006381333931"};
    seedProducts(catalogue);
    const auto page = open();
    page->openEditor(page->model()->supplier(0));
    SupplierEditorSheet* editor = editorOf(page.get());
    ASSERT_NE(editor, nullptr);
    // The links were given as Tea, then Sugar; the chips come out sorted by name.
    EXPECT_EQ(editor->chipTexts(), (QStringList{QStringLiteral("Sugar"), QStringLiteral("Tea")}));

    // Closed without Done: nothing changes.
    editor->linksButton()->click();
    SupplierProductAssignmentPage* picker = pickerOf(page.get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->heroFigures(),
              (QStringList{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("0")}));
    picker->setSearchText(QStringLiteral("4006381333931"));
    EXPECT_EQ(picker->listedIds(), (std::vector<std::string>{"p3"})) << "found by its second barcode";
    picker->toggleProduct("p3");
    picker->dismiss();
    // The closing picker has to leave the window first, otherwise the next lookup could return it
    // instead of the new one.
    EXPECT_EVENTUALLY(page->window()->findChild<SupplierProductAssignmentPage*>() == nullptr);
    EXPECT_EQ(editor->linkDrafts().size(), 2u);

    // Every product linked: six chips and "+3".
    editor->linksButton()->click();
    picker = pickerOf(page.get());
    ASSERT_NE(picker, nullptr);
    // Adds seven to the two already linked, giving nine. Product p3 was toggled in the dismissed
    // picker too; had that choice survived, this toggle would remove it and the button would show
    // 8.
    for (int i = 3; i <= 9; ++i) {
        picker->toggleProduct("p" + std::to_string(i));
    }
    EXPECT_EQ(picker->doneButton()->text(), QStringLiteral("Done (9)"));
    picker->doneButton()->click();
    EXPECT_EVENTUALLY_EQ(editor->linkDrafts().size(), 9u);
    const QStringList chips = editor->chipTexts();
    // Six names plus the overflow chip make seven entries, and the last one counts the remaining 9
    // - 6 = 3.
    ASSERT_EQ(chips.size(), 7);
    EXPECT_EQ(chips.last(), QStringLiteral("+3"));
    EXPECT_EQ(editor->summaryText(), QStringLiteral("9 linked products \u2022 0 preferred supplier"));

    // Every product unlinked: Done sends no links.
    ASSERT_EVENTUALLY(page->window()->findChild<SupplierProductAssignmentPage*>() == nullptr);
    editor->linksButton()->click();
    picker = pickerOf(page.get());
    ASSERT_NE(picker, nullptr);
    // Each toggle removes one of the nine links, so Done must accept an empty selection instead of
    // treating it as no change.
    for (int i = 1; i <= 9; ++i) {
        picker->toggleProduct("p" + std::to_string(i));
    }
    EXPECT_EQ(picker->doneButton()->text(), QStringLiteral("Done (0)"));
    picker->confirmSelection();
    EXPECT_EVENTUALLY(editor->linkDrafts().empty());
    EXPECT_EQ(editor->linksButton()->text(), QStringLiteral("Add"));
    editor->saveButton()->click();
    ASSERT_EVENTUALLY_EQ(service.requestsTo("PUT", "/suppliers/s1").size(), 1u);
    // The member is sent as an empty array, which states that no links remain; leaving it out
    // would not say so.
    EXPECT_EQ(service.requestsTo("PUT", "/suppliers/s1")[0].json()["links"], Json::array());
}

// Loading the page by name depends on its registration, which this looks up without building the
// page.
TEST_F(SuppliersPageTest, TheRouterBuildsThePage) {
    ASSERT_NE(PageRegistry::instance().find(QStringLiteral("SuppliersPage")), nullptr);
}

// Saves pictures for people to look at and compares them with nothing; a failure means that a
// state was not reached or a file could not be written. The inactive supplier without a name is
// included on purpose, so the placeholder avatar is shown as well.
TEST_F(SuppliersPageTest, Screenshots) {
    Json acme = supplierJson("s1", "Acme Wholesale", 1250.5);
    acme["company_name"] = "Acme Holdings Ltd";
    acme["supplier_code"] = "SUP-001";
    acme["contact_person"] = "Grace Banda";
    acme["phone"] = "+265 991 234 567";
    acme["email"] = "orders@acme.test";
    acme["tax_number"] = "TIN-778899";
    acme["default_currency"] = "MWK";
    acme["address"] = "Plot 12, Area 47, Lilongwe";
    acme["notes"] = "Delivers on Tuesdays and Fridays.";
    Json shirt = supplierLinkJson("p1", "Cotton shirt");
    shirt["store_product_variant_id"] = "v-blue";
    shirt["variant"] = {{"name", "Blue"}};
    shirt["supplier_sku"] = "B-2";
    shirt["lead_time_days"] = 3;
    shirt["min_order_quantity"] = 6;
    shirt["last_purchase_cost"] = 4.5;
    shirt["currency_code"] = "EUR";
    shirt["is_preferred"] = true;
    Json tea = supplierLinkJson("p2", "Green tea 250 g");
    tea["lead_time_days"] = 0;
    tea["last_purchase_cost"] = 2.25;
    acme["product_links"] = Json::array({shirt, tea});
    Json dormant = supplierJson("s2", "", 0, false);
    Json beta = supplierJson("s3", "Beta Foods", -40);
    beta["contact_person"] = "John Phiri";
    beta["phone"] = "+265 888 000 111";
    seedSuppliers({acme, dormant, beta});
    std::vector<PosProduct> catalogue{test::supplierTestProduct("p1", "Cotton shirt", 12),
                                      test::supplierTestProduct("p2", "Green tea 250 g", 40),
                                      test::supplierTestProduct("p3", "Brown sugar 1 kg", 8),
                                      test::supplierTestProduct("p4", "Maize flour 5 kg", 0)};
    catalogue[0].sku = "SH-01";
    catalogue[1].sku = "TEA-250";
    catalogue[1].primaryBarcode = "6001234500012";
    catalogue[2].subcategoryName = "Pantry";
    seedProducts(catalogue);
    container.notifier(supplierIncludeInactiveProvider)->set(true);
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    // The widths lie on either side of the 840 limit, so both header forms are pictured, and each
    // is taken in a left-to-right and a right-to-left language.
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 900}, "wide-en-light"},
                             Look{"ar", ThemeMode::light, {1280, 900}, "wide-ar-light"},
                             Look{"en", ThemeMode::dark, {720, 1000}, "narrow-en-dark"},
                             Look{"ar", ThemeMode::dark, {720, 1000}, "narrow-ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Set before the page is built so that its texts and colours start in this look, and
        // declared first so that it outlives the page.
        test::ScreenshotLook applied(look.language, look.mode);
        SuppliersPage page(&container);
        page.resize(look.size);
        page.show();
        ASSERT_EVENTUALLY(page.content() == SuppliersPage::Content::list);
        QTest::qWait(80);
        const auto save = [&](const char* what) {
            EXPECT_TRUE(page.grab().save(
                dir +
                QStringLiteral("/suppliers-%1-%2.png").arg(QLatin1String(what), QLatin1String(look.name))));
        };
        save("page");
        page.openDetail(0);
        QTest::qWait(80);
        save("detail");
        // The sheet is finished at once so that the detail does not remain in the window behind
        // the editor in the next picture.
        if (auto* layer = page.findChild<NelvoSheet*>()) {
            layer->finish();
        }
        QTest::qWait(20);
        page.openEditor(page.model()->supplier(0));
        SupplierEditorSheet* editor = editorOf(&page);
        ASSERT_NE(editor, nullptr);
        QTest::qWait(80);
        save("editor");
        editor->linksButton()->click();
        SupplierProductAssignmentPage* picker = pickerOf(&page);
        ASSERT_NE(picker, nullptr);
        // Longer than the other waits, giving the picker time to load its products and settle
        // before it is pictured.
        QTest::qWait(400);
        save("picker");
        picker->dismiss();
        QTest::qWait(300);
        // With the picker dismissed, the editor's sheet is closed too, before the page is
        // destroyed at the end of the round.
        if (auto* layer = page.findChild<NelvoSheet*>()) {
            layer->finish();
        }
        QTest::qWait(20);
    }
}

}  // namespace
}  // namespace nelvo
