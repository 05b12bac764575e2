/*
 * Drives the tax profiles page and its editor sheet against the fixture's service, checking both
 * what the widgets show and which requests arrive. Providers in one container feed the page and
 * the sheet; the profile list is fetched from the service, while the fiscal terminal is made up on
 * the spot. Loading and saving are asynchronous, so a test waits for the list state, the picker or
 * a request before it looks further. Changes made directly in the service's state reach the page
 * only through a reload.
 */
#include "features/products/presentation/tax_profiles_page.h"

#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/theme/nelvo_theme.h"
#include "eventually.h"
#include "features/fiscalization/data/fiscal_providers.h"
#include "features/products/presentation/tax_profile_editor_sheet.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "l10n/locale_controller.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Builds a profile as the service stores it. The fiscal rate key is left out on purpose, so a test
// that needs a mapping adds it to the result.
Json profileJson(const std::string& id, const std::string& name, double rate, bool isDefault,
                 bool active = true) {
    Json profile = Json::object();
    profile["id"] = id;
    profile["store_id"] = "MAIN";
    profile["code"] = "C" + id;
    profile["name"] = name;
    profile["tax_type"] = "vat";
    profile["rate"] = rate;
    profile["is_inclusive"] = false;
    profile["is_default"] = isDefault;
    profile["is_active"] = active;
    return profile;
}

class TaxProfilesPageTest : public test::LivePosSyncTest {
protected:
    // The base set-up must run first, since the remote source, the session and the service used
    // below belong to it. The overrides have to be in place before a page or sheet reads the
    // container.
    void SetUp() override {
        LivePosSyncTest::SetUp();
        container.overrideWithValue(posRemoteDataSourceProvider, remote);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>(session));
        auto source = remote;
        // Each run of this provider sends a real GET to the test service, which lets the tests
        // count reloads by counting requests. The lambda keeps its own copy of the source instead
        // of reaching through the fixture.
        container.overrideWith(
            taxProfilesProvider, [source](Ref&) -> QCoro::Task<std::vector<PosTaxProfile>> {
                QCoro::Task<std::vector<PosTaxProfile>> fetching = source->fetchTaxProfiles("MAIN");
                co_return co_await std::move(fetching);
            });
        container.overrideWith(
            fiscalTerminalProvider("MAIN"), [](Ref&) -> QCoro::Task<std::optional<FiscalTerminal>> {
                FiscalTerminal terminal;
                // These two rates are the whole choice in the editor's picker, A at index 0 and B
                // at index 1; another id, such as "Z", is unknown to the terminal.
                terminal.taxRates = {FiscalTaxRate{"A", "Standard", 16.5}, FiscalTaxRate{"B", "Zero", 0.0}};
                co_return terminal;
            });
        // Three profiles cover the cases the page treats differently: an active default, an active
        // one mapped to a fiscal rate, and an inactive one. The expected figures of 3 in total and
        // 2 active follow from this list.
        Json& profiles = service.state()["sale_records"]["tax_profiles"];
        profiles = Json::array();
        profiles.push_back(profileJson("t1", "Standard", 18.76, true));
        Json reduced = profileJson("t2", "Reduced", 8, false);
        reduced["eis_tax_rate_id"] = "B";
        profiles.push_back(reduced);
        profiles.push_back(profileJson("t3", "Old", 5, false, false));
    }
    // Returns as soon as the page is shown, before its profiles have arrived. Callers wait for the
    // "list" state before they touch a card.
    TaxProfilesPage* open() {
        page = std::make_unique<TaxProfilesPage>(&container, nullptr);
        page->resize(1000, 900);
        page->show();
        return page.get();
    }
    // Gives null both for an unknown card and for a missing child, so a test can check that a
    // button is absent. Using the result directly is right only once the list is shown.
    template <class T>
    T* inCard(const std::string& id, const char* name) {
        QWidget* card = page->card(id);
        return card ? card->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // Members are destroyed in reverse order, so the page goes before the container whose address
    // it was given. Swapping these two would leave the page with a dead pointer during its
    // destruction.
    ProviderContainer container;
    std::unique_ptr<TaxProfilesPage> page;
};

TEST_F(TaxProfilesPageTest, FiguresCardsAndTheDefaultsDelete) {
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("list"));
    EXPECT_EQ(page->cards().size(), 2u) << "inactive profiles are hidden";
    // The figures count the hidden inactive profile too, so the total is 3 beside two cards.
    EXPECT_EQ(page->metricText(0), QStringLiteral("3"));
    EXPECT_EQ(page->metricText(1), QStringLiteral("2"));
    EXPECT_EQ(page->metricText(2), QStringLiteral("Standard"));
    EXPECT_EQ(page->countText(), QStringLiteral("2 profiles"));
    EXPECT_EQ(inCard<QLabel>("t1", "taxRateSquare")->text(), QStringLiteral("18.8%"));
    EXPECT_EQ(inCard<QLabel>("t1", "taxDetail0")->text(), QStringLiteral("18.76%"));
    // The default profile keeps its delete button, but disabled, and has no button to make it the
    // default; the other active profile can be deleted.
    EXPECT_FALSE(inCard<QToolButton>("t1", "taxDelete")->isEnabled());
    EXPECT_EQ(inCard<QPushButton>("t1", "taxSetDefault"), nullptr);
    EXPECT_TRUE(inCard<QToolButton>("t2", "taxDelete")->isEnabled());
    page->showInactiveChip()->click();
    EXPECT_EQ(page->cards().size(), 3u);
    // With inactive profiles still shown, the trimmed, case-blind search narrows three cards to
    // one.
    page->searchField()->setText(QStringLiteral(" reduced "));
    EXPECT_EQ(page->cards().size(), 1u);
    QWidget* alone = page->cards().front();
    ASSERT_EVENTUALLY(alone->isVisible() && alone->height() > 0);
    // Qt posts layout requests instead of running them at once. Without delivering them here the
    // height could still be the one from before the search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    // The two pixels are slack for the comparison; a card stretched over the free space of the 900
    // pixel page would go far beyond them.
    EXPECT_LE(alone->height(), alone->sizeHint().height() + 2) << "a lone card keeps its own height";
}

TEST_F(TaxProfilesPageTest, SetDefaultKeepsTheFiscalRateAndReloads) {
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("list"));
    inCard<QPushButton>("t2", "taxSetDefault")->click();
    ASSERT_EVENTUALLY(service.requestsTo("PUT", "/tax-profiles/t2").size() == 1u);
    const Json body = service.requestsTo("PUT", "/tax-profiles/t2")[0].json();
    EXPECT_EQ(body["is_default"], true);
    EXPECT_EQ(body["store_id"], "MAIN");
    // Only the default flag changes, yet the stored mapping must travel with the request.
    EXPECT_EQ(body["eis_tax_rate_id"], "B");
    // The first GET belongs to opening the page, so a second one proves the list was read again
    // after the change.
    ASSERT_EVENTUALLY(service.requestsTo("GET", "/tax-profiles").size() >= 2u);
}

// The header's refresh is the desktop's pull: it reads the service again, and a second press
// while its ring turns starts nothing more.
TEST_F(TaxProfilesPageTest, TheHeaderRefreshReloadsOnceAndShowsWhatTheServiceNowHolds) {
    open();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("list"));
    // Counting from here keeps the test independent of how many loads opening the page took.
    const std::size_t loads = service.requestsTo("GET", "/tax-profiles").size();
    service.state()["sale_records"]["tax_profiles"].push_back(profileJson("t4", "Luxury", 25, false));
    page->refreshButton()->click();
    EXPECT_TRUE(page->refreshButton()->isLoading());
    // Both ways in, the button and the direct call, meet a refresh that is still running. Had
    // either started a load, the count below would be above loads + 1.
    page->refreshButton()->click();
    page->refresh();
    ASSERT_EVENTUALLY(page->card("t4") != nullptr);
    EXPECT_EQ(service.requestsTo("GET", "/tax-profiles").size(), loads + 1);
    EXPECT_EQ(page->metricText(0), QStringLiteral("4"));
    // The new card may appear before the button has finished, so the end of loading is waited for
    // separately. Only then does the next press count as a new refresh.
    ASSERT_EVENTUALLY(!page->refreshButton()->isLoading());
    EXPECT_FALSE(page->isRefreshing());
    page->refreshButton()->click();
    ASSERT_EVENTUALLY(service.requestsTo("GET", "/tax-profiles").size() == loads + 2);
}

TEST_F(TaxProfilesPageTest, CancellingADeleteSendsNothing) {
    TaxProfilesPageHooks hooks;
    int asked = 0;
    // Stands in for the confirmation question and answers no. The counter shows that the question
    // was really reached; otherwise a dead delete button would pass this test too.
    hooks.confirmDelete = [&asked](QWidget*, const PosTaxProfile&) -> QCoro::Task<bool> {
        ++asked;
        co_return false;
    };
    page = std::make_unique<TaxProfilesPage>(&container, nullptr, std::move(hooks));
    page->show();
    ASSERT_EVENTUALLY(page->shownState() == QStringLiteral("list"));
    inCard<QToolButton>("t2", "taxDelete")->click();
    ASSERT_EVENTUALLY(asked == 1);
    // A request that must not come can't be waited for, so a stray one gets 50 ms to turn up
    // before the check.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("DELETE", "/tax-profiles/t2").empty());
}

TEST_F(TaxProfilesPageTest, TheEditorValidatesPreviewsAndSaves) {
    TaxProfileEditorSheet sheet(&container, "MAIN", std::nullopt, nullptr);
    sheet.show();
    // Real key presses go through the field's own input handling, so the blank and the hyphen
    // vanish and the letters turn upper case while typing.
    QTest::keyClicks(sheet.codeField(), QStringLiteral("st-d 2"));
    EXPECT_EQ(sheet.codeField()->text(), QStringLiteral("STD2"));
    QTest::keyClicks(sheet.rateField(), QStringLiteral("101"));
    // Saving with an empty name and a rate of 101 reports both problems at once and stops before
    // any request is sent.
    sheet.save();
    EXPECT_EQ(sheet.nameError(), QStringLiteral("Name is required"));
    EXPECT_EQ(sheet.rateError(), QStringLiteral("Enter a valid rate between 0 and 100"));
    EXPECT_TRUE(service.requestsTo("POST", "/tax-profiles").empty());
    // Typing adds to what is there, so the refused 101 has to be cleared before 10 is typed.
    sheet.rateField()->clear();
    QTest::keyClicks(sheet.rateField(), QStringLiteral("10"));
    sheet.inclusiveSwitch()->setChecked(true);
    const TaxPreview preview = sheet.preview();
    EXPECT_EQ(preview.basePrice, QStringLiteral("90.91"));
    EXPECT_EQ(preview.tax, QStringLiteral("+9.09"));
    EXPECT_EQ(preview.total, QStringLiteral("100.00"));
    QTest::keyClicks(sheet.nameField(), QStringLiteral("Standard"));
    // The picker shows up only after the terminal's rates have arrived, and it starts with nothing
    // chosen.
    ASSERT_EVENTUALLY(sheet.fiscalRatePicker()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.fiscalRatePicker()->currentIndex(), -1);
    sheet.fiscalRatePicker()->setCurrentIndex(0);
    // In Qt, setting the index from code does not emit activated, which reports a choice by the
    // user. It is sent by hand so the sheet sees index 0, rate A, as picked.
    emit sheet.fiscalRatePicker()->activated(0);
    sheet.save();
    // The saving flag is set before save() returns, while the stored profile comes back later and
    // has to be awaited.
    EXPECT_TRUE(sheet.isSaving());
    ASSERT_EVENTUALLY(sheet.saved().has_value());
    const Json body = service.requestsTo("POST", "/tax-profiles")[0].json();
    EXPECT_EQ(body["code"], "STD2");
    EXPECT_EQ(body["rate"], 10.0);
    EXPECT_EQ(body["is_inclusive"], true);
    EXPECT_EQ(body["eis_tax_rate_id"], "A");
}

// The tax-code suggestions pop up as a window of their own: a transparent list there is black (or
// see-through) with dark text on it.
TEST_F(TaxProfilesPageTest, TheCodeSuggestionsAreDrawnOnTheMenusSurfaceInBothThemes) {
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The look is applied before the sheet is built and lasts until the end of the pass, so
        // the popup and the expected colour come from the same theme.
        test::ScreenshotLook look("en", mode);
        TaxProfileEditorSheet sheet(&container, "MAIN", std::nullopt, nullptr);
        sheet.show();
        QCompleter* completer = sheet.codeField()->completer();
        ASSERT_NE(completer, nullptr);
        // Opens the list without any typing, so the test does not depend on which suggestions
        // match.
        completer->complete();
        ASSERT_EVENTUALLY(completer->popup()->isVisible());
        const QImage shown = completer->popup()->grab().toImage();
        // One pixel, six in from the right and bottom edges, stands for the list's background. It
        // must be fully opaque, and its three channels may differ from the menu colour by 12 taken
        // together, for example 4 each.
        const QColor pixel = shown.pixelColor(shown.width() - 6, shown.height() - 6);
        const QColor surface = QColor::fromRgba(NelvoTheme::current().menu.surface.background);
        EXPECT_EQ(pixel.alpha(), 255);
        EXPECT_LE(std::abs(pixel.red() - surface.red()) + std::abs(pixel.green() - surface.green()) +
                      std::abs(pixel.blue() - surface.blue()),
                  12)
            << pixel.name().toStdString() << " vs " << surface.name().toStdString();
        // The popup is a window of its own, so it is closed before its sheet goes away and the
        // next theme begins.
        completer->popup()->hide();
    }
}

TEST_F(TaxProfilesPageTest, AnExistingProfileShowsItsRateAndKeepsAnUnknownFiscalRate) {
    PosTaxProfile stored;
    stored.id = "t2";
    stored.name = "Reduced";
    stored.code = "RED";
    stored.rate = 8.0;
    stored.eisTaxRateId = "Z";
    TaxProfileEditorSheet sheet(&container, "MAIN", stored, nullptr);
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("8"));
    // Two entries mean the terminal's rates have arrived and that no row was added for "Z".
    // Nothing is selected, yet the draft still holds "Z", so saving the sheet untouched would not
    // lose the mapping.
    ASSERT_EVENTUALLY(sheet.fiscalRatePicker()->count() == 2);
    EXPECT_EQ(sheet.fiscalRatePicker()->currentIndex(), -1);
    EXPECT_EQ(sheet.draft().eisTaxRateId, std::optional<std::string>("Z"));
    stored.rate = 8.5;
    TaxProfileEditorSheet fraction(&container, "MAIN", stored, nullptr);
    EXPECT_EQ(fraction.rateField()->text(), QStringLiteral("8.50"));
}

// In a language whose decimal mark is a comma the rate is typed and shown with it: "8,5" is 8.5 %,
// never 85 %.
TEST_F(TaxProfilesPageTest, TheRateIsTypedAndShownWithTheLanguagesDecimalMark) {
    LocaleController portuguese(AppLocale::parse(u"pt"));
    // The language must be installed before the sheets are built. The controller is also declared
    // first, so it outlives both of them.
    portuguese.installForApplication();
    TaxProfileEditorSheet sheet(&container, "MAIN", std::nullopt, nullptr);
    sheet.show();
    QTest::keyClicks(sheet.rateField(), QStringLiteral("8,5"));
    EXPECT_EQ(sheet.rateField()->text(), QStringLiteral("8,5"));
    // The field keeps the comma, but the draft carries the plain form with a dot, which is what
    // the rate rules read. The preview then works with 8.5.
    EXPECT_EQ(sheet.draft().rateText, QStringLiteral("8.5"));
    EXPECT_EQ(sheet.preview().tax, QStringLiteral("+8.50"));

    PosTaxProfile stored;
    stored.id = "t2";
    stored.name = "Reduzida";
    stored.code = "RED";
    stored.rate = 16.5;
    TaxProfileEditorSheet existing(&container, "MAIN", stored, nullptr);
    EXPECT_EQ(existing.rateField()->text(), QStringLiteral("16,50"));
}

// Writes pictures for people to look at and compares none of them. The test fails only when a page
// or picker does not come up or a file can't be saved.
TEST_F(TaxProfilesPageTest, Screenshots) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    // Covers both themes, a left-to-right and a right-to-left language, and a wide and a narrow
    // window. The name ends up in the file name, so it must differ from row to row or pictures
    // overwrite each other.
    for (const Look& look : {Look{"en", ThemeMode::light, {1200, 900}, "en-light"},
                             Look{"en", ThemeMode::dark, {1200, 900}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1200, 900}, "ar-light"},
                             Look{"en", ThemeMode::light, {560, 1000}, "narrow-en-light"},
                             Look{"ar", ThemeMode::dark, {560, 1000}, "narrow-ar-dark"}}) {
        SCOPED_TRACE(look.name);
        test::ScreenshotLook applied(look.language, look.mode);
        TaxProfilesPage shown(&container, nullptr);
        shown.resize(look.size);
        shown.show();
        ASSERT_EVENTUALLY(shown.shownState() == QStringLiteral("list"));
        QTest::qWait(100);
        ASSERT_TRUE(shown.grab().save(
            dir + QStringLiteral("/tax-profiles-page-%1.png").arg(QLatin1String(look.name))));
        // The second picture is taken 120 ms after the press, without waiting for the reload to
        // finish.
        shown.refreshButton()->click();
        QTest::qWait(120);
        ASSERT_TRUE(shown.grab().save(
            dir + QStringLiteral("/tax-profiles-refreshing-%1.png").arg(QLatin1String(look.name))));
        PosTaxProfile stored;
        stored.id = "t2";
        stored.name = "Reduced";
        stored.code = "RED";
        stored.rate = 7.5;
        stored.eisTaxRateId = "B";
        TaxProfileEditorSheet sheet(&container, "MAIN", stored, nullptr);
        // The sheet is at most 800 wide: a 1200 pixel look gives 800, a 560 pixel look keeps 560.
        sheet.resize(std::min(look.size.width(), 800), 1100);
        sheet.show();
        ASSERT_EVENTUALLY(sheet.fiscalRatePicker()->isVisibleTo(&sheet));
        QTest::qWait(100);
        ASSERT_TRUE(sheet.grab().save(
            dir + QStringLiteral("/tax-profile-editor-%1.png").arg(QLatin1String(look.name))));
    }
}

TEST_F(TaxProfilesPageTest, TheRouterBuildsThePage) {
    // The page is looked up by its name as text, so renaming it on one side only would show here.
    // The builder is found but not run.
    const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("TaxProfilesPage"));
    ASSERT_NE(build, nullptr);
}

}  // namespace
}  // namespace nelvo
