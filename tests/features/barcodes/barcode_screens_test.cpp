/*
 * Exercises the barcode widgets from single previews up to whole pages. The plain tests check
 * texts, sizes, sheets and a long card list without a store. The fixture tests connect a container
 * to repositories over one local source and a fake service, so stored products become page rows
 * and page actions end as requests that can be read back. Pages work asynchronously, so these
 * tests wait for a condition before they rely on rows, sheets or requests. The last test saves
 * pictures in two languages and two themes.
 */
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/barcodes/data/pos_barcode_repository.h"
#include "features/barcodes/presentation/components/barcode_cards.h"
#include "features/barcodes/presentation/components/barcode_dialogs.h"
#include "features/barcodes/presentation/components/barcode_labels.h"
#include "features/barcodes/presentation/components/barcode_preview.h"
#include "features/barcodes/presentation/components/barcode_responsive_grid.h"
#include "features/barcodes/presentation/controllers/barcode_controllers.h"
#include "features/barcodes/presentation/pages/barcode_card_list.h"
#include "features/barcodes/presentation/pages/barcode_manager_page.h"
#include "features/barcodes/presentation/pages/barcode_scan_tester_page.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "fake_signed_in_store.h"
#include "fixed_clock.h"
#include "ink_middle.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

// With a null context the localizations are the English ones, which is why results can be compared
// with English literals.
const AppLocalizations& english() {
    return localizationsOf(nullptr);
}

TEST(BarcodePreviewContent, DrawsWhatTheSymbologyHoldsAndTheTextOtherwise) {
    struct Case {
        const char* name;
        QString type;
        QString value;
        bool bars;
        QString shown;
    };
    // The first value has twelve digits. Weighted 1 and 3 in turn they give 20 + 3 × 23 = 89, so
    // the check digit that reaches the next ten is 1 and the drawn text is 4006381333931. The same
    // code ending in 2 gets no symbol, and its text is shown unchanged instead of being corrected.
    const std::vector<Case> cases{
        {"EAN-13 gains its check digit", "EAN13", "400638133393", true, "4006381333931"},
        {"EAN-13 with a wrong check digit", "EAN13", "4006381333932", false, "4006381333932"},
        {"EAN-13 of letters", "EAN13", "ABC", false, "ABC"},
        {"ITF-14 of two digits", "ITF-14", "12", false, "12"},
        {"ITF-14 of fourteen", "ITF-14", "10012345000017", true, "10012345000017"},
        {"UPC-A", "UPC", "03600029145", true, "036000291452"},
        {"Code 128 of 81 characters", "Code128", QString(81, QLatin1Char('A')), false,
         QString(81, QLatin1Char('A'))},
        {"GS1-128 draws as Code 128", "GS1-128", "ABC-1", true, "ABC-1"},
        {"a value with blanks is trimmed", "QR", "  hello  ", true, "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BarcodePreviewContent content = BarcodePreviewContent::of(c.value, c.type);
        EXPECT_EQ(content.symbol.has_value(), c.bars);
        // With a symbol the text compared is the encoded one, including any check digit added;
        // without one it is the content's own value.
        EXPECT_EQ(content.symbol ? content.symbol->text : content.value, c.shown);
    }
    EXPECT_TRUE(BarcodePreviewContent::of(QStringLiteral("   "), QStringLiteral("EAN13")).isBlank());
    BarcodePreview blank(QStringLiteral("  "), QStringLiteral("EAN13"), 52, false);
    EXPECT_EQ(blank.shownText(), QStringLiteral("No barcode preview"));
    // Both results fit four times the argument with a lower bound of 160: 30 would give 120 and is
    // raised, while 52 gives 208.
    EXPECT_EQ(barcodePreviewWidth(30), 160);
    EXPECT_EQ(barcodePreviewWidth(52), 208);
    EXPECT_TRUE(
        BarcodePreviewContent::of(QStringLiteral("hello"), QStringLiteral("QR")).symbol->twoDimensional);
}

TEST(BarcodeCardTexts, QuantitiesSizesAndStatus) {
    // A whole quantity prints without decimals, and the fractional ones here with exactly two, so
    // 2.5 becomes 2.50.
    EXPECT_EQ(packagingBaseQuantityText(6) + QLatin1Char(' ') + english().barcodeManagerBaseUnits(),
              QStringLiteral("6 base units"));
    EXPECT_EQ(packagingBaseQuantityText(0.75), QStringLiteral("0.75"));
    EXPECT_EQ(packagingBaseQuantityText(2.5), QStringLiteral("2.50"));
    PosBarcodeLabelTemplate labelTemplate;
    labelTemplate.paperWidthMm = 80;
    labelTemplate.paperHeightMm = 50;
    labelTemplate.columns = 2;
    // The size chip needs both measures, and the column count adds no chip of its own. With two
    // columns set throughout, the list holds just the size, and it is empty once the height is
    // gone.
    EXPECT_EQ(labelTemplateChips(labelTemplate), QStringList{QStringLiteral("80\u00D750 mm")});
    labelTemplate.paperHeightMm.reset();
    EXPECT_TRUE(labelTemplateChips(labelTemplate).isEmpty());
    PosBarcode archived;
    // The record is active and archived at once, to show that the archive date decides the status.
    archived.isActive = true;
    archived.archivedAt = DateTime::fromMillisecondsSinceEpoch(1);
    const BarcodeStatus status = barcodeRecordStatus(english(), archived);
    EXPECT_EQ(status.label, QStringLiteral("Archived"));
    EXPECT_EQ(status.tone, BarcodeTone::muted);
    // A type in small letters comes back as it was written, not in the spelling of a known type.
    EXPECT_EQ(barcodeTypeLabel(english(), "ean13"), QStringLiteral("ean13"));
    // A level without a name or type, and with no unit to go by, still needs a text, so it is
    // described as a custom packaging type.
    PosPackagingLevel level;
    EXPECT_EQ(describePackagingLevel(english(), level, std::nullopt),
              english().barcodeManagerPackagingTypeCustom());
    PosBarcodeGenerationRule rule;
    rule.sequenceLength = 8;
    rule.step = 1;
    EXPECT_EQ(barcodeRuleSummary(english(), rule), QStringLiteral("Length 8 \u2022 Step 1"));
}

TEST(BarcodeCardTexts, LatinNamesAndCodesStartAtTheReadingStart) {
    PosBarcode code;
    code.id = "b1";
    code.storeProductId = "p1";
    code.barcode = "4006381333931";
    code.contextType = "item";
    // The primary barcode repeats the stored entry's code, so expansion gives one row, and index 0
    // below is the entry with id b1.
    const PosProduct product{.id = "p1",
                             .name = "Green tea 250 g",
                             .sku = "TEA-250",
                             .primaryBarcode = "4006381333931",
                             .barcodeDetails = {code}};
    for (const char* language : {"en", "ar"}) {
        test::ScreenshotLook look(language);
        QWidget window;
        // The direction is read from the application after the look for this language has been
        // applied. Read any earlier, the Arabic round would lay out its card from left to right.
        window.setLayoutDirection(QApplication::layoutDirection());
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new BarcodeRecordCard(expandBarcodeEntries(product)[0], {}, &window));
        window.resize(560, 360);
        window.show();
        const bool rightToLeft = QString::fromLatin1(language) == "ar";
        const auto titles = window.findChildren<QLabel*>(QStringLiteral("barcodeCardTitle"));
        const auto subtitles = window.findChildren<QLabel*>(QStringLiteral("barcodeCardSubtitle"));
        ASSERT_EQ(titles.size(), 1) << language;
        // The context comes first and the SKU second, so the count is asserted before index 1 is
        // used as the SKU.
        ASSERT_EQ(subtitles.size(), 2) << language << ": the context and the SKU";
        // A Latin product name or SKU must not fall back to the left of a right-to-left card.
        for (QLabel* label : {titles[0], subtitles[1]}) {
            // The middle is a fraction of the label's width, so a value above 0.5 means the text
            // sits in the right half, as it must in Arabic and must not in English.
            const double middle = test::inkMiddle(label);
            EXPECT_EQ(middle > 0.5, rightToLeft)
                << language << " " << label->text().toStdString() << " at " << middle;
        }
    }
}

TEST(BarcodeResponsiveGrid, ColumnsFollowTheWidth) {
    EXPECT_EQ(BarcodeResponsiveGrid::columnsFor(700), 2);
    // Two columns share the width left after a gap of 12: (700 - 12) / 2 = 344. A single column
    // has no gap and takes the full 639.
    EXPECT_EQ(BarcodeResponsiveGrid::fieldWidth(700), 344);
    EXPECT_EQ(BarcodeResponsiveGrid::columnsFor(1000), 3);
    EXPECT_EQ(BarcodeResponsiveGrid::columnsFor(639), 1);
    EXPECT_EQ(BarcodeResponsiveGrid::fieldWidth(639), 639);
}

TEST(BarcodeSheets, ABlankCodeKeepsTheCreateSheetOpen) {
    QWidget host;
    PosProduct product{.id = "p1", .name = "Tea", .units = {PosUnit{.code = "BX", .name = "Box"}}};
    BarcodeCreateSheet sheet(product, &host);
    // Blanks alone count as an empty code, so saving must be refused just as for an untouched
    // field.
    sheet.codeField()->editor()->setText(QStringLiteral("   "));
    sheet.save();
    EXPECT_FALSE(sheet.saved());
    EXPECT_EQ(sheet.codeField()->errorText(), QStringLiteral("This field is required."));
    sheet.codeField()->editor()->setText(QStringLiteral(" 4006381333931 "));
    // The product has a unit, but choosing this context does not select it. The code is valid by
    // now, so the refusal has to appear on the unit reference and not on the code field.
    sheet.chooseContext("item_uom");
    sheet.save();
    EXPECT_FALSE(sheet.saved());
    ASSERT_NE(sheet.references()->current(), nullptr);
    EXPECT_EQ(sheet.references()->current()->errorText(), QStringLiteral("Select a unit for this barcode."));
    // Back in the item context no unit is needed, so the same code saves, and the result holds it
    // without the blanks typed around it.
    sheet.chooseContext("item");
    sheet.save();
    EXPECT_TRUE(sheet.saved());
    EXPECT_EQ(sheet.values().result()["barcode"], "4006381333931");
}

TEST(BarcodeSheets, WithoutRulesOnlyTheNoticeShows) {
    QWidget host;
    BarcodeGenerateSheet generate(PosProduct{.id = "p1", .name = "Tea"}, {}, &host);
    // Without rules the save button is not created at all, which is stricter than being hidden:
    // findChild would still return a hidden one.
    EXPECT_EQ(generate.findChild<QWidget*>(QStringLiteral("barcodeSheetSave")), nullptr);
    auto* notice = generate.findChild<QLabel*>(QStringLiteral("barcodeSheetNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Create a barcode generation rule first."));
    BulkGenerateBarcodesSheet bulk(BulkGenerateForm("s-1", {}, {"p1"}), &host);
    EXPECT_EQ(bulk.findChild<QWidget*>(QStringLiteral("barcodeSheetSave")), nullptr);
}

TEST(BarcodeSheets, RuleNumberFieldsKeepOnlyDigitsAndBlankPaddingIsRefused) {
    QWidget host;
    BarcodeRuleSheet sheet(BarcodeRuleForm::start("s-1", std::nullopt), false, QString(), &host);
    QLineEdit* step = sheet.field(QStringLiteral("ruleStep"))->editor();
    step->clear();
    // Keys are sent one by one so that they pass through the field's handling of typed input. The
    // letters and the minus are dropped and 2 and 3 remain, both in the editor and in the value
    // the form would send.
    QTest::keyClicks(step, QStringLiteral("a2b-3"));
    EXPECT_EQ(step->text(), QStringLiteral("23"));
    EXPECT_EQ(sheet.values().step, QStringLiteral("23"));
    // Code and name are filled so that they cannot be the reason for the refusal; what remains is
    // a padding character made of one blank, which counts as missing.
    sheet.field(QStringLiteral("ruleCode"))->editor()->setText(QStringLiteral("R1"));
    sheet.field(QStringLiteral("ruleName"))->editor()->setText(QStringLiteral("Rule"));
    sheet.field(QStringLiteral("rulePaddingCharacter"))->editor()->setText(QStringLiteral(" "));
    sheet.save();
    EXPECT_FALSE(sheet.saved());
    EXPECT_EQ(sheet.field(QStringLiteral("rulePaddingCharacter"))->errorText(),
              QStringLiteral("This field is required."));
}

TEST(BarcodeSheets, APaperWidthThatIsNoNumberIsRefused) {
    QWidget host;
    BarcodeLabelTemplateSheet sheet(BarcodeTemplateForm::start("s-1", std::nullopt), false, QString(), &host);
    sheet.field(QStringLiteral("templateCode"))->editor()->setText(QStringLiteral("T1"));
    sheet.field(QStringLiteral("templateName"))->editor()->setText(QStringLiteral("Shelf"));
    sheet.paperWidthField()->editor()->setFocus();
    // The typed text holds only digits and points and is still no number, so it is the save that
    // must refuse it. Code and name are set beforehand to keep other errors out of the way.
    QTest::keyClicks(sheet.paperWidthField()->editor(), QStringLiteral("1.2.3"));
    sheet.save();
    EXPECT_FALSE(sheet.saved());
    EXPECT_EQ(sheet.paperWidthField()->errorFor(), QStringLiteral("Enter a valid number"));
}

TEST(BarcodeCardList, AClickAfterAScrollReachesTheButtonOfTheRowUnderIt) {
    BarcodeCardListView list;
    list.resize(600, 700);
    // Rows are described on demand from their number, so 400,000 of them need no stored specs.
    // Print is enabled everywhere, actions only on even rows.
    list.setRows(400'000, [](int row) {
        BarcodeCardSpec spec;
        spec.title = QStringLiteral("Row %1").arg(row);
        spec.code = QStringLiteral("C%1").arg(row);
        spec.buttons = {{QStringLiteral("print"), QStringLiteral("Print label"), true, false},
                        {QStringLiteral("actions"), QStringLiteral("Actions"), row % 2 == 0, false}};
        return spec;
    });
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The scroll range is in pixels and relies on one height for all rows: the height of the whole
    // list less the part that is visible.
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 400'000 * list.rowHeight() - list.viewport()->height());
    list.scrollTo(list.cards()->index(250'001), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(list.visibleRows().first, 250'001);
    std::vector<std::pair<int, QString>> clicks;
    QObject::connect(&list, &BarcodeCardListView::buttonClicked,
                     [&](int row, const QString& id, const QPoint&) { clicks.emplace_back(row, id); });
    // Takes the row's present rectangle from the list and lets the delegate's own layout place the
    // buttons in it, then clicks the centre of one. The list must turn that point back into the
    // same row and button, even after a long scroll.
    const auto pressAt = [&](int row, std::size_t button) {
        const QModelIndex index = list.cards()->index(row);
        QStyleOptionViewItem option;
        option.rect = list.visualRect(index);
        option.font = list.font();
        option.direction = list.layoutDirection();
        const BarcodeCardDelegate::Geometry g = BarcodeCardDelegate::layout(
            list.cards()->describe(row), option.rect, QFontMetrics(list.font()), list.layoutDirection());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, g.buttons.at(button).center());
    };
    pressAt(250'001, 0);
    pressAt(250'002, 1);
    pressAt(250'001, 1);  // disabled on odd rows
    // Three presses leave two entries: the one on the disabled button of row 250,001 must emit
    // nothing.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, QString>>{{250'001, QStringLiteral("print")},
                                                            {250'002, QStringLiteral("actions")}}));
    // Row 250,001 lies flush with the top, so a point one pixel past its height already belongs to
    // the next row.
    EXPECT_EQ(list.indexAt(QPoint(10, list.rowHeight() + 1)).row(), 250'002);
}

constexpr char kStore[] = "store-acme-main";

// The barcode screens over a real local catalogue and the fake service on loopback.
class BarcodeScreensTest : public test::SignedInStoreTest {
protected:
    BarcodeScreensTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        // Leaves this setup at once if the base setup failed, because the lines below use the
        // database, client and outbox that the base provides.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        // This one local source is shared by both repositories and by store(), so whatever a test
        // stores is what the pages read.
        local = std::make_shared<PosLocalDataSource>(database);
        auto remote = std::make_shared<PosRemoteDataSource>(signedIn.client, signedIn.auth);
        PosRepositoryCollaborators collaborators;
        collaborators.local = local;
        collaborators.remote = remote;
        collaborators.outbox = outbox;
        repository = std::make_shared<PosRepository>(std::move(collaborators));
        barcodes = std::make_shared<PosBarcodeRepository>(local, remote, repository);
        // The pages find their services through the container, so the overrides must be in place
        // before a test builds its page.
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(posBarcodeRepositoryProvider, barcodes);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>(kStore));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        // A callback and not a fixed value, because manager is read when the session is built. A
        // test can therefore clear the flag after SetUp, as long as it does so before opening its
        // page.
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession session;
            session.token = "t";
            if (manager) {
                session.user.permissionCodes = {"tenant.products.manage"};
            }
            return session;
        });
        // Printing only records the product's name here, so no label sheet opens and a test can
        // see which product was asked for.
        container.overrideWithValue(productLabelSheetOpenerProvider,
                                    ProductLabelSheetOpener([this](QWidget*, const PosProduct& product) {
                                        labelled.push_back(product.name);
                                    }));
    }

    // An upsert: storing the same id again replaces the product, which is how a test changes it
    // behind an open page.
    void store(const PosProduct& product) { runTask(local->upsertProduct(product)); }

    // Each entry is tied to product p1 and to the item context, so it suits only tests that store
    // its owner under that id.
    PosBarcode entry(std::string id, std::string code, bool primary) {
        PosBarcode b;
        b.id = std::move(id);
        b.storeProductId = "p1";
        b.barcode = code;
        b.normalizedBarcode = code;
        b.contextType = "item";
        b.isPrimary = primary;
        return b;
    }

    bool manager = true;
    std::vector<std::string> labelled;
    ProviderContainer container;
    std::shared_ptr<PosLocalDataSource> local;
    std::shared_ptr<PosRepository> repository;
    std::shared_ptr<PosBarcodeRepository> barcodes;
};

TEST_F(BarcodeScreensTest, TheTesterResolvesAScannedLineOnceAndAsksTheServiceOnlyWithFallback) {
    BarcodeScanTesterPage page(&container);
    page.resize(900, 700);
    page.show();
    // A scanner used right after the page opens types into the field.
    EXPECT_EQ(page.focusWidget(), page.field()->editor());
    // The trailing carriage return ends the scanned line and submits it; nothing here calls
    // resolve().
    page.field()->editor()->setText(QStringLiteral("4006381333931\r"));
    // Not loading is not enough, since that also holds before any scan. The pointer must be set
    // and the optional behind it must hold a resolution.
    ASSERT_EVENTUALLY(!container.read(barcodeScanTesterControllerProvider).isLoading() &&
                      container.read(barcodeScanTesterControllerProvider).valueOrNull() &&
                      container.read(barcodeScanTesterControllerProvider).valueOrNull()->has_value());
    EXPECT_EVENTUALLY(page.field()->editor()->text().isEmpty());
    const auto posts = service.requestsTo("POST", "/barcodes/resolve");
    // Exactly one request: the end of the line must not resolve the same code a second time.
    ASSERT_EQ(posts.size(), 1u);
    const Json body = posts[0].json();
    EXPECT_EQ(body["barcode"], "4006381333931");
    EXPECT_EQ(body["scan_context"], "playground");
    EXPECT_EQ(body["source_channel"], "scanner_playground");

    page.option(1)->click();  // remote fallback off
    EXPECT_FALSE(container.read(barcodeScanTesterRemoteFallbackProvider));
    page.field()->editor()->setText(QStringLiteral("123"));
    // This text has no carriage return, so the lookup has to be started by hand.
    page.resolve();
    ASSERT_EVENTUALLY(!container.read(barcodeScanTesterControllerProvider).isLoading());
    // The absence of a request cannot be waited for, so a stray one gets 50 ms to arrive. The
    // count must still be the one left by the first scan.
    QTest::qWait(50);
    EXPECT_EQ(service.requestsTo("POST", "/barcodes/resolve").size(), 1u);
    const auto state = container.read(barcodeScanTesterControllerProvider);
    const auto* shown = state.valueOrNull();
    ASSERT_TRUE(shown && shown->has_value());
    // With the service left out, the local lookup still gives a full answer with its own status,
    // not an empty state.
    EXPECT_EQ((*shown)->status, "not_found");
}

TEST_F(BarcodeScreensTest, WithoutThePermissionOnlyPrintAndTheRefreshesShow) {
    // Cleared before the page is built, so the session is made without the managing permission.
    manager = false;
    store(PosProduct{.id = "p1", .storeId = kStore, .name = "Tea", .primaryBarcode = "480100"});
    BarcodeManagerPage page(&container, nullptr);
    page.resize(1000, 800);
    page.show();
    ASSERT_EVENTUALLY(page.rows().size() == 1u && page.rows().isComplete());
    EXPECT_FALSE(page.canManage());
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("barcodeBulkGenerate"))->isVisible());
    EXPECT_FALSE(page.findChild<QWidget*>(QStringLiteral("barcodeNewRule"))->isVisibleTo(&page));
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("barcodeRefreshConfig"))->isEnabled());
    // The description of the first card is read directly from the list's model. Without the
    // permission it has no actions button at all, not a disabled one.
    const BarcodeCardSpec spec = page.list(BarcodeManagerPage::Tab::barcodes)->cards()->describe(0);
    ASSERT_EQ(spec.buttons.size(), 1u);
    EXPECT_EQ(spec.buttons[0].label, QStringLiteral("Print label"));
    ASSERT_TRUE(page.list(BarcodeManagerPage::Tab::barcodes)->pressButton(0, QStringLiteral("print")));
    EXPECT_EVENTUALLY(labelled == std::vector<std::string>{"Tea"});
    EXPECT_EQ(page.metricTexts()[0], QStringLiteral("1"));
}

TEST_F(BarcodeScreensTest, RowsWithoutIdOfferNoDeactivateAndTheShortcutMovesToTheBarcodesTab) {
    store(PosProduct{.id = "p1",
                     .storeId = kStore,
                     .name = "Tea",
                     .primaryBarcode = "480100",
                     .barcodeDetails = {entry("b2", "480200", false)}});
    // The query is set before the page exists, so the page must take it over into its field. Both
    // rows match it through the product's name.
    container.notifier(barcodeManagerSearchQueryProvider)->set("tea");
    BarcodeManagerPage page(&container, nullptr);
    page.resize(1000, 800);
    page.show();
    ASSERT_EVENTUALLY(page.rows().size() == 2u);
    EXPECT_EQ(page.searchField()->editor()->text(), QStringLiteral("tea"));
    const auto labelsOf = [&](std::size_t row) {
        std::vector<QString> labels;
        for (const auto& entry : page.menuEntries(row)) {
            labels.push_back(entry.label);
        }
        return labels;
    };
    // The legacy code is primary and has no id; the stored entry has both actions.
    EXPECT_EQ(labelsOf(0), (std::vector<QString>{"Add manual barcode", "Generate barcode"}));
    EXPECT_EQ(labelsOf(1), (std::vector<QString>{"Add manual barcode", "Generate barcode", "Set as primary",
                                                 "Deactivate", "Archive"}));
    // No generation rule is stored in this test; the entry stays in the menu but cannot be chosen.
    EXPECT_FALSE(page.menuEntries(0)[1].enabled);
    // Focus is requested from another tab, so the page must first switch to the one that holds the
    // field. The old query ends up selected, so the next typed text replaces it.
    page.setTab(BarcodeManagerPage::Tab::rules);
    page.focusSearchField();
    EXPECT_EQ(page.currentTab(), BarcodeManagerPage::Tab::barcodes);
    EXPECT_EVENTUALLY(page.searchField()->editor()->selectedText() == QStringLiteral("tea"));
}

TEST_F(BarcodeScreensTest, MakePrimarySendsTheProductAsStoredNow) {
    const PosProduct original{.id = "p1",
                              .storeId = kStore,
                              .name = "Tea",
                              .barcodeDetails = {entry("b1", "111", true), entry("b2", "222", false)}};
    store(original);
    // The service's copy has the old name and no barcodes, so what the request carries below
    // cannot have come from there.
    test::fakeCatalog(service)["products"].push_back(
        Json{{"id", "p1"}, {"store_id", kStore}, {"name", "Tea"}, {"barcode_details", Json::array()}});
    BarcodeManagerPage page(&container, nullptr);
    page.resize(1000, 800);
    page.show();
    ASSERT_EVENTUALLY(page.rows().size() == 2u);
    // The product is renamed after the page has listed its rows. An action built from the row's
    // older copy would send Tea and undo the change.
    PosProduct renamed = original;
    renamed.name = "Green tea";
    store(renamed);
    // The action takes a row index, so the test first makes sure that 222 stands at 1, behind the
    // primary 111.
    ASSERT_EQ(page.rows()[1].barcode.barcode, "222");
    page.runBarcodeAction(BarcodeManagerPage::BarcodeAction::primary, 1);
    ASSERT_EVENTUALLY(service.requestsTo("PUT", "/products/p1").size() == 1u);
    const Json sent = service.requestsTo("PUT", "/products/p1")[0].json();
    EXPECT_EQ(sent["name"], "Green tea");
    ASSERT_TRUE(sent.contains("barcodes"));
    ASSERT_EQ(sent["barcodes"].size(), 2u);
    // The whole list is sent, not only the changed entry, and the flag must have moved: true for
    // 222 and false for 111. A missing flag is read as false.
    for (const Json& barcode : sent["barcodes"]) {
        EXPECT_EQ(barcode.value("is_primary", false), barcode.value("barcode", std::string()) == "222");
    }
    EXPECT_EVENTUALLY(!page.isBusy());
}

// The sheet of that kind a page has opened and shows now.
template <class Sheet>
Sheet* openSheet(QWidget* page) {
    // A sheet shown as a window of its own is found among the application's top-level widgets.
    // Hidden ones are passed over, as a closed sheet may exist until it is deleted.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<Sheet*>(widget); sheet && sheet->isVisible()) {
            return sheet;
        }
    }
    // Covers a sheet embedded in the page's window and gives null if there is none. Visibility is
    // not checked on this path, so callers waiting for a reopened sheet test it themselves.
    return page->window()->findChild<Sheet*>();
}

BarcodeRuleSheet* openRuleSheet(QWidget* page) {
    return openSheet<BarcodeRuleSheet>(page);
}

TEST_F(BarcodeScreensTest, ARefusedRuleSaveReopensTheSheetWithWhatWasTyped) {
    // The refusal is scripted before the page opens, so the first save meets a 422 with a message
    // and an error for the code field.
    service.script(
        "POST", "/barcode-generation-rules",
        test::FakeResponse::json(422, Json{{"message", "The code has already been taken."},
                                           {"errors", {{"code", {"The code has already been taken."}}}}}));
    BarcodeManagerPage page(&container, nullptr);
    page.resize(1000, 800);
    page.show();
    page.editRule(std::nullopt);
    BarcodeRuleSheet* first = nullptr;
    ASSERT_EVENTUALLY((first = openRuleSheet(&page)) != nullptr);
    // The refused sheet goes and a new one comes, which may take the freed sheet's address.
    const QPointer<BarcodeRuleSheet> refused(first);
    first->field(QStringLiteral("ruleCode"))->editor()->setText(QStringLiteral("INT"));
    first->field(QStringLiteral("ruleName"))->editor()->setText(QStringLiteral("Internal"));
    first->save();
    ASSERT_EVENTUALLY(service.requestsTo("POST", "/barcode-generation-rules").size() == 1u);
    BarcodeRuleSheet* again = nullptr;
    // The QPointer becomes null once the first sheet is destroyed. Testing it first means that the
    // lookup after it cannot return the refused sheet.
    ASSERT_EVENTUALLY(!refused && (again = openRuleSheet(&page)) != nullptr && again->isVisible());
    EXPECT_EQ(again->field(QStringLiteral("ruleCode"))->editor()->text(), QStringLiteral("INT"));
    EXPECT_EQ(again->field(QStringLiteral("ruleName"))->editor()->text(), QStringLiteral("Internal"));
    auto* refusal = again->findChild<QLabel*>(QStringLiteral("barcodeSheetServiceError"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_FALSE(refusal->text().isEmpty());
    again->save();
    ASSERT_EVENTUALLY(service.requestsTo("POST", "/barcode-generation-rules").size() == 2u);
    // The second request carries the typed code although nobody typed it again, so the reopened
    // sheet holds the values in its form and does not merely display them.
    EXPECT_EQ(service.requestsTo("POST", "/barcode-generation-rules")[1].json()["code"], "INT");
}

TEST_F(BarcodeScreensTest, ARefusedTemplateSaveReopensTheSheetWithWhatWasTyped) {
    service.script(
        "POST", "/barcode-label-templates",
        test::FakeResponse::json(422, Json{{"message", "The name has already been taken."},
                                           {"errors", {{"name", {"The name has already been taken."}}}}}));
    BarcodeManagerPage page(&container, nullptr);
    page.resize(1000, 800);
    page.show();
    page.editTemplate(std::nullopt);
    BarcodeLabelTemplateSheet* first = nullptr;
    ASSERT_EVENTUALLY((first = openSheet<BarcodeLabelTemplateSheet>(&page)) != nullptr);
    // Becomes null when the first sheet is destroyed, so the wait below can tell the reopened
    // sheet from the refused one.
    const QPointer<BarcodeLabelTemplateSheet> refused(first);
    first->field(QStringLiteral("templateCode"))->editor()->setText(QStringLiteral("SHELF"));
    first->field(QStringLiteral("templateName"))->editor()->setText(QStringLiteral("Shelf label"));
    first->save();
    ASSERT_EVENTUALLY(service.requestsTo("POST", "/barcode-label-templates").size() == 1u);
    BarcodeLabelTemplateSheet* again = nullptr;
    ASSERT_EVENTUALLY(!refused && (again = openSheet<BarcodeLabelTemplateSheet>(&page)) != nullptr &&
                      again->isVisible());
    EXPECT_EQ(again->field(QStringLiteral("templateCode"))->editor()->text(), QStringLiteral("SHELF"));
    EXPECT_EQ(again->field(QStringLiteral("templateName"))->editor()->text(), QStringLiteral("Shelf label"));
    auto* refusal = again->findChild<QLabel*>(QStringLiteral("barcodeSheetServiceError"));
    ASSERT_NE(refusal, nullptr);
    // Stricter than a text that is merely not empty: the service's own wording must reach the
    // user.
    EXPECT_TRUE(refusal->text().contains(QStringLiteral("already been taken")));
    again->save();
    ASSERT_EVENTUALLY(service.requestsTo("POST", "/barcode-label-templates").size() == 2u);
    EXPECT_EQ(service.requestsTo("POST", "/barcode-label-templates")[1].json()["name"], "Shelf label");
}

TEST_F(BarcodeScreensTest, WhileABulkRunIsBusyItsControlsAreOffAndItsCountsShowAfter) {
    test::FixedClock clock;
    int next = 0;
    NotificationQueueController queue([&next] { return QString::number(++next); }, clock);
    NotificationService::attach(&queue);
    // Detaches the queue even when an ASSERT leaves the test early. It is declared after the queue
    // and so destroyed before it, which keeps the service from holding a pointer to a queue that
    // is gone.
    struct Detach {
        ~Detach() { NotificationService::attach(nullptr); }
    } detach;
    store(PosProduct{
        .id = "p1", .storeId = kStore, .name = "Tea", .barcodeDetails = {entry("b1", "111", true)}});
    PosBarcodeGenerationRule rule;
    rule.id = "r1";
    rule.storeId = kStore;
    rule.code = "INT";
    rule.name = "Internal";
    // The sheet is later saved without choosing a rule, so the default one must be preselected;
    // the request is expected to name r1.
    rule.isDefault = true;
    runTask(local->upsertBarcodeGenerationRule(rule));
    PosBarcodeLabelTemplate shelf;
    shelf.id = "t1";
    shelf.storeId = kStore;
    shelf.code = "SHELF";
    shelf.name = "Shelf";
    runTask(local->upsertBarcodeLabelTemplate(shelf));
    // The answer is held back so that the busy state lasts long enough to be examined. The checks
    // between the two waits on isBusy() must finish within that delay.
    service.script(
        "POST", "/barcodes/bulk-generate-missing",
        test::FakeResponse::ok(Json{{"data", {{"created_count", 4}, {"skipped_count", 1}}}}).after(600));
    BarcodeManagerPage page(&container, nullptr);
    page.resize(1000, 800);
    page.show();
    // Reads the button from a fresh description of the first card on each call, so it shows the
    // present state. The list must have a row by then.
    const auto buttonEnabled = [&](BarcodeManagerPage::Tab tab, const char* id) {
        for (const BarcodeCardButton& button : page.list(tab)->cards()->describe(0).buttons) {
            if (button.id == QLatin1String(id)) {
                return button.enabled;
            }
        }
        // A missing button is reported as a failure, since the returned false alone would satisfy
        // the checks that expect a disabled one.
        ADD_FAILURE() << "no button " << id;
        return false;
    };
    // Waits for all three lists, because the checks below describe row 0 of each of them.
    ASSERT_EVENTUALLY(page.rows().size() == 1u && page.rows().isComplete() &&
                      page.list(BarcodeManagerPage::Tab::rules)->cards()->rowCount() == 1 &&
                      page.list(BarcodeManagerPage::Tab::templates)->cards()->rowCount() == 1);
    const QStringList controls{"barcodeRefreshCatalog", "barcodeRefreshConfig", "barcodeBulkGenerate",
                               "barcodeNewRule", "barcodeNewTemplate"};
    // Shows that the controls are on beforehand, so finding them off later can be put down to the
    // run.
    for (const QString& name : controls) {
        EXPECT_TRUE(page.findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
    }
    page.bulkGenerate();
    BulkGenerateBarcodesSheet* sheet = nullptr;
    ASSERT_EVENTUALLY((sheet = openSheet<BulkGenerateBarcodesSheet>(&page)) != nullptr);
    sheet->save();
    ASSERT_EVENTUALLY(page.isBusy());
    for (const QString& name : controls) {
        EXPECT_FALSE(page.findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
    }
    EXPECT_FALSE(buttonEnabled(BarcodeManagerPage::Tab::barcodes, "actions"));
    // Printing stays available during the run, while the menu and the edit buttons are held back
    // until it ends.
    EXPECT_TRUE(buttonEnabled(BarcodeManagerPage::Tab::barcodes, "print"));
    EXPECT_FALSE(buttonEnabled(BarcodeManagerPage::Tab::rules, "edit"));
    EXPECT_FALSE(buttonEnabled(BarcodeManagerPage::Tab::templates, "edit"));
    // The result tells whether the press was accepted, so a disabled button must answer false,
    // even when pressed from code.
    EXPECT_FALSE(page.list(BarcodeManagerPage::Tab::barcodes)->pressButton(0, QStringLiteral("actions")));
    ASSERT_EVENTUALLY(!page.isBusy());
    EXPECT_TRUE(buttonEnabled(BarcodeManagerPage::Tab::barcodes, "actions"));
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("barcodeBulkGenerate"))->isEnabled());
    ASSERT_EQ(service.requestsTo("POST", "/barcodes/bulk-generate-missing").size(), 1u);
    EXPECT_EQ(service.requestsTo("POST", "/barcodes/bulk-generate-missing")[0].json()["rule_id"], "r1");
    ASSERT_EVENTUALLY(!queue.entries().isEmpty());
    // Both numbers come from the scripted answer, 4 created and 1 skipped, so the message must use
    // the service's counts and not the number of products sent.
    EXPECT_EQ(queue.entries().back().message, QStringLiteral("Created 4 barcodes and skipped 1."));
}

TEST_F(BarcodeScreensTest, ACodeTwoProductsShareStaysAmbiguousWhenTheServiceFindsNothing) {
    // Two products with the same code make the local lookup ambiguous, while the service knows
    // neither. Its empty answer must not replace what was found locally.
    store(PosProduct{.id = "p1", .storeId = kStore, .name = "Tea", .primaryBarcode = "4801234"});
    store(PosProduct{.id = "p2", .storeId = kStore, .name = "Coffee", .primaryBarcode = "4801234"});
    BarcodeScanTesterPage page(&container);
    page.resize(900, 700);
    page.show();
    page.field()->editor()->setText(QStringLiteral("4801234"));
    page.resolve();
    // Waits for the request before the result; a status read before the service was asked would
    // not show that its answer leaves the local one in place.
    ASSERT_EVENTUALLY(service.requestsTo("POST", "/barcodes/resolve").size() == 1u);
    ASSERT_EVENTUALLY(!container.read(barcodeScanTesterControllerProvider).isLoading() &&
                      container.read(barcodeScanTesterControllerProvider).valueOrNull() &&
                      container.read(barcodeScanTesterControllerProvider).valueOrNull()->has_value());
    EXPECT_EQ((*container.read(barcodeScanTesterControllerProvider).valueOrNull())->status, "ambiguous");
    QStringList shown;
    // The lambda runs anew on each poll and collects the labels again, since the result view may
    // change between polls. The last collection is printed if the text never appears.
    EXPECT_EVENTUALLY([&] {
        shown.clear();
        for (const QLabel* label : page.resultView()->findChildren<QLabel*>()) {
            shown << label->text();
        }
        return shown.contains(QStringLiteral("Ambiguous"));
    }()) << shown.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(BarcodeScreensTest, Screenshots) {
    PosBarcode unitCode = entry("b2", "10012345000017", false);
    unitCode.barcodeType = "ITF-14";
    unitCode.contextType = "item_uom";
    unitCode.unitCode = "BX";
    PosBarcode archived = entry("b3", "SHELF-7", false);
    archived.barcodeType = "Code128";
    archived.archivedAt = DateTime::fromMillisecondsSinceEpoch(1);
    PosPackagingLevel carton{
        .id = "l1", .code = "CT24", .name = "Carton of 24", .quantity = 24, .baseQuantity = 24};
    carton.metadata = JsonObject(Json{{"packaging_type", "carton"}});
    // Expands to three rows: the primary code, which no stored entry repeats, the unit's code and
    // the archived one. The page is later expected to list exactly these.
    const PosProduct product{.id = "p1",
                             .storeId = kStore,
                             .name = "Green tea 250 g",
                             .sku = "TEA-250",
                             .primaryBarcode = "4006381333931",
                             .barcodeDetails = {unitCode, archived},
                             .units = {PosUnit{.code = "BX", .name = "Box"}},
                             .packagingLevels = {carton}};
    store(product);
    PosBarcodeGenerationRule rule;
    rule.id = "r1";
    rule.code = "INT";
    rule.name = "Internal codes";
    rule.prefix = "20";
    rule.isDefault = true;
    PosBarcodeLabelTemplate shelf;
    shelf.id = "t1";
    shelf.code = "SHELF";
    shelf.name = "Shelf label";
    shelf.paperWidthMm = 58;
    shelf.paperHeightMm = 32;
    shelf.dpi = 203;
    shelf.columns = 2;
    shelf.rows = 3;
    // Filled by hand, so the resolution card can be drawn without a lookup.
    PosBarcodeResolution resolution;
    resolution.status = "resolved";
    resolution.rawBarcode = "4006381333931";
    resolution.normalizedBarcode = "4006381333931";
    resolution.barcode = product.barcodeDetails[0];
    resolution.product = product;
    resolution.packagingLevel = carton;
    // Pictures go below the working directory of the test run; mkpath also succeeds when the
    // folder already exists.
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const struct {
        const char* language;
        ThemeMode mode;
        const char* name;
    } looks[] = {{"en", ThemeMode::light, "light"},
                 {"en", ThemeMode::dark, "dark"},
                 {"ar", ThemeMode::light, "arabic"},
                 {"ar", ThemeMode::dark, "arabic-dark"}};
    for (const auto& look : looks) {
        // Declared first in the round and so destroyed last, which keeps the look in force until
        // the round's widgets are gone.
        test::ScreenshotLook applied(look.language, look.mode);
        // Shows the widget at a fixed size and waits 120 ms for layout and painting before
        // grabbing it. The file name joins subject and look, as in barcodes-cards-light.png, so a
        // new run overwrites the old pictures; a file that cannot be written fails the test.
        const auto save = [&](QWidget* widget, QSize size, const char* what) {
            widget->resize(size);
            widget->show();
            QTest::qWait(120);
            EXPECT_TRUE(widget->grab().save(
                dir +
                QStringLiteral("/barcodes-%1-%2.png").arg(QLatin1String(what), QLatin1String(look.name))));
        };
        {
            QWidget cards;
            cards.setAutoFillBackground(true);
            auto* column = new QVBoxLayout(&cards);
            // The rows are expanded directly from the product, so the first card does not depend
            // on what the page has loaded.
            const std::vector<BarcodeManagerItem> rows = expandBarcodeEntries(product);
            column->addWidget(new BarcodeRecordCard(rows[0], {}, &cards));
            column->addWidget(
                new PackagingLevelCard(carton, PosUnit{.code = "BX", .name = "Box"}, {}, &cards));
            column->addWidget(new BarcodeRuleCard(rule, {}, &cards));
            column->addWidget(new BarcodeLabelTemplateCard(shelf, {}, &cards));
            column->addWidget(new BarcodeResolutionCard(resolution, &cards));
            save(&cards, QSize(560, 1280), "cards");
        }
        QWidget host;
        {
            BarcodeCreateSheet sheet(product, &host);
            sheet.chooseContext("item_uom");
            // Saving with no code typed and no unit chosen is refused, so the picture shows the
            // sheet with its error texts.
            sheet.save();
            save(&sheet, QSize(760, 620), "create-sheet");
        }
        {
            BarcodeGenerateSheet sheet(product, {rule}, &host);
            save(&sheet, QSize(760, 560), "generate-sheet");
        }
        {
            PackagingLevelSheet sheet(product, carton, &host);
            save(&sheet, QSize(1040, 640), "packaging-sheet");
        }
        {
            BarcodeRuleSheet sheet(BarcodeRuleForm::start(kStore, rule), true, QString(), &host);
            save(&sheet, QSize(1040, 760), "rule-sheet");
        }
        {
            BarcodeManagerPage page(&container, nullptr);
            page.resize(1280, 900);
            page.show();
            // The page reads its rows from the local store, so it is grabbed only after all three
            // have arrived; otherwise the picture could show a partly filled list.
            ASSERT_EVENTUALLY(page.rows().size() == 3u);
            save(&page, QSize(1280, 900), "page-wide");
            // The same page is grabbed again at a smaller width, so it must rearrange itself
            // without being rebuilt.
            save(&page, QSize(600, 1000), "page-narrow");
        }
        {
            BarcodeScanTesterPage page(&container);
            save(&page, QSize(900, 700), "tester");
        }
    }
}

}  // namespace
}  // namespace nelvo
