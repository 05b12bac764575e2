// The settings page signed in against the fake service: what the tenant-wide controls show and
// send, the text size control, the window-size preview against a recording window, and the links.
#include "features/settings/presentation/pages/settings_page.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/overlay/snack_bar.h"
#include "features/printing/presentation/printing_settings_widgets.h"
#include "features/settings/presentation/widgets/fiscal_compliance_card.h"
#include "features/settings/presentation/widgets/fiscal_dialogs.h"
#include "features/settings/presentation/widgets/settings_link_row.h"
#include "features/settings/presentation/widgets/store_config_card.h"
#include "features/settings/presentation/widgets/store_config_search_field.h"
#include "features/settings/presentation/widgets/text_scale_row.h"
#include "features/settings/presentation/widgets/viewport_preview_section.h"
#include "platform/window_manager.h"
#include "settings/presentation/app_settings_controller.h"
#include "settings/presentation/store_config_provider.h"
#include "settings/presentation/tenant_settings_section_save.h"
#include "settings/presentation/viewport_preview_apply.h"
#include "settings/presentation/viewport_preview_notifier.h"

#include "eventually.h"
#include "features/account/account_widget_fixture.h"
#include "run_task.h"
#include "screenshot_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Records what the page asks of the window, in order.
class RecordingWindowManager final : public WindowManager {
public:
    // Worded differently from the animated call, so a test can tell a jump from an animation.
    void setSize(QSize size) override {
        calls.push_back(QStringLiteral("size %1x%2").arg(size.width()).arg(size.height()));
    }
    void setMinimumSize(QSize size) override {
        calls.push_back(QStringLiteral("minimum %1x%2").arg(size.width()).arg(size.height()));
    }
    // Recorded when called and finished without suspending, so whatever awaits it continues at
    // once and the calls can be checked right after a click.
    QCoro::Task<void> setSizeAnimated(QSize size) override {
        calls.push_back(QStringLiteral("animate %1x%2").arg(size.width()).arg(size.height()));
        co_return;
    }
    // From here on the calls leave no trace, so the expected lists hold sizes and nothing else.
    void center() override {}
    void setTitle(const QString&) override {}
    void setIcon(const QIcon&) override {}
    void show() override {}
    void focus() override {}
    void setContent(QWidget*) override {}
    QWidget* window() const override { return nullptr; }
    QStringList calls;
};

// The arguments of one save, kept in the order the page sent them.
struct SavedSection {
    std::string name;
    Json values;
};

// Opens the real settings page with the window, the tenant sections and the section save replaced
// by members of this class. A test sets `sections` and `failSaves`, calls open(), works the
// controls and then looks at `saved` or `windowManager.calls`.
class SettingsPageTest : public AccountWidgetTest {
protected:
    // The base class comes first, because the overrides need its container.
    void SetUp() override {
        AccountWidgetTest::SetUp();
        wireSettings();
    }
    // The page uses the container, so it has to go before the base class takes its own state down.
    void TearDown() override {
        page.reset();
        AccountWidgetTest::TearDown();
    }

    // Applies to the current container. After resetForNextCase() it has to be called again, as the
    // screenshot tests do.
    void wireSettings() {
        container().overrideWithValue(mainWindowManagerProvider, static_cast<WindowManager*>(&windowManager));
        // Reads `sections` when the provider runs, so a later change is seen after the provider is
        // invalidated. Unset stands for a tenant without cached settings.
        container().overrideWith(tenantSettingsSectionsProvider, [this](Ref&) { return sections; });
        container().overrideWithValue(
            tenantSettingsSectionSaveProvider,
            TenantSettingsSectionSave([this](std::string name, Json values) -> QCoro::Task<void> {
                // Recorded before the possible failure, so a refused save appears in `saved` as
                // well.
                saved.push_back({std::move(name), std::move(values)});
                if (failSaves) {
                    throw std::runtime_error("The service is unavailable.");
                }
                co_return;
            }));
    }

    // Signs in, loads the device settings, then builds the page at "/settings". A test that opens
    // a second page resets `page` first, because the router the old page was given is replaced
    // here.
    SettingsPage& open() {
        signIn();
        // Loaded to the end before the page exists, so its controls do not start from a loading
        // state.
        runTask(container().future(appSettingsControllerProvider));
        // The linked pages are empty widgets: the tests check where a link leads, not what is
        // shown there.
        auto blank = [](const RouteState&) -> QWidget* { return new QWidget; };
        std::vector<RouteDefinition> routes{{RoutePattern("/settings"), blank, true}};
        for (const char* route :
             {"/cash-drawer", "/data-transfer", "/settings/home-widgets", "/settings/printing",
              "/settings/checkout", "/settings/document-types", "/tax-profiles", "/account", "/security",
              "/security/devices", "/security/sessions", "/notification-preferences"}) {
            routes.push_back({RoutePattern(QString::fromLatin1(route)), blank, true});
        }
        router = std::make_unique<Router>(std::move(routes), nullptr, QStringLiteral("/settings"));
        // Built through the registry by name, which also covers the page's registration.
        const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("SettingsPage"));
        EXPECT_NE(build, nullptr);
        page.reset((*build)(PageContext{router->current(), *router, &container()}));
        page->resize(1000, 900);
        page->show();
        return *dynamic_cast<SettingsPage*>(page.get());
    }

    // Picks by stored value and not by label, so it works in any language. It opens the list
    // first, then goes through the field's own choose(), as a user's pick would.
    static void choose(NelvoDropdown* field, const QString& value) {
        field->open();
        for (int i = 0; i < field->items().size(); ++i) {
            if (field->items()[i].value.toString() == value) {
                field->choose(i);
                return;
            }
        }
        // Records a failure without stopping the test, so the checks after it still run.
        ADD_FAILURE() << "no option " << value.toStdString();
    }
    // An empty string means that nothing is selected.
    static QString shown(NelvoDropdown* field) {
        const auto index = field->selectedIndex();
        return index ? field->items()[*index].label : QString();
    }

    // The three members the overrides refer to; they are read or written through `this` while the
    // page is in use.
    std::optional<Json> sections;
    std::vector<SavedSection> saved;
    bool failSaves = false;
    RecordingWindowManager windowManager;
    // Declared before `page`, so it outlives the page that refers to it.
    std::unique_ptr<Router> router;
    std::unique_ptr<QWidget> page;
};

TEST_F(SettingsPageTest, WithoutCachedSettingsTheTenantControlsShowTheirDefaultsAndAChoiceSendsOnlyItsKey) {
    SettingsPage& settings = open();
    EXPECT_EQ(shown(settings.remoteThemeDropdown()), QStringLiteral("System"));
    EXPECT_EQ(shown(settings.remoteLanguageDropdown()), QStringLiteral("English"));
    EXPECT_EQ(shown(settings.backupScheduleDropdown()), QStringLiteral("Daily"));
    EXPECT_FALSE(settings.lowStockSwitch()->isChecked());
    EXPECT_TRUE(settings.syncOnLaunchSwitch()->isChecked());

    choose(settings.remoteThemeDropdown(), QStringLiteral("dark"));
    // No waiting is needed: the replaced save completes without suspending, so the call is
    // recorded by the time choose() returns.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "appearance");
    // With no cached section there is nothing to merge, so the chosen key travels alone.
    EXPECT_EQ(saved[0].values, Json::parse(R"({"theme_mode":"dark"})"));
    // The device's own theme is another setting.
    EXPECT_EQ(container().notifier(appSettingsControllerProvider)->current().themeMode, "system");
}

TEST_F(SettingsPageTest, WithoutAServiceLanguageTheTenantsOwnLanguageShows) {
    // Set before open(), because the tenant is read when signing in; `sections` stays unset, so no
    // service language can take precedence.
    seededTenant()["locale"] = "pt";
    SettingsPage& settings = open();
    EXPECT_EQ(shown(settings.remoteLanguageDropdown()), QString::fromUtf8("Português"))
        << "a business registered in Portuguese";
}

TEST_F(SettingsPageTest, CachedSectionsShowTheirValuesAndAChangeSendsTheOtherKeysBack) {
    // The odd types are deliberate: low stock is the string "true" and sync on launch is the
    // number 0, neither of them a boolean. "hourly" is not among the backup options.
    sections = Json::parse(R"({
        "notifications": {"low_stock": "true", "digest": "weekly"},
        "sync": {"sync_on_launch": 0, "interval": 5},
        "backup": {"schedule": "hourly"},
        "localization": {"language": "pt"}
    })");
    SettingsPage& settings = open();
    // Only the boolean true turns low stock on, only the boolean false turns sync on launch off.
    EXPECT_FALSE(settings.lowStockSwitch()->isChecked());
    EXPECT_TRUE(settings.syncOnLaunchSwitch()->isChecked());
    EXPECT_EQ(shown(settings.remoteLanguageDropdown()), QString::fromUtf8("Português"));
    // A stored value that is none of the options selects nothing.
    EXPECT_EQ(shown(settings.backupScheduleDropdown()), QString());

    // Low stock shows off, so the click sends true and replaces the string, while "digest" goes
    // back unchanged. Sync on launch shows on, so its click sends false along with the interval of
    // 5.
    settings.lowStockSwitch()->box()->click();
    settings.syncOnLaunchSwitch()->box()->click();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].name, "notifications");
    EXPECT_EQ(saved[0].values, Json::parse(R"({"low_stock": true, "digest": "weekly"})"));
    EXPECT_EQ(saved[1].name, "sync");
    EXPECT_EQ(saved[1].values, Json::parse(R"({"sync_on_launch": false, "interval": 5})"));
    // Until the merged sections come back the switches show what is stored.
    EXPECT_FALSE(settings.lowStockSwitch()->isChecked());
}

// The bands work on whole percents: 85 is smaller, 90 to 110 is default, 115 is larger. The reset
// button is hidden at exactly 100 and shown at the other scales tried.
TEST_F(SettingsPageTest, TheTextSizeLabelFollowsWholePercentsAndADragSavesOnce) {
    SettingsPage& settings = open();
    TextScaleRow* row = settings.textScaleRow();
    const struct {
        double scale;
        const char* label;
        bool reset;
    } cases[] = {
        {0.85, "Smaller (85%)", true}, {0.9, "Default (90%)", true},  {1.0, "Default (100%)", false},
        {1.1, "Default (110%)", true}, {1.15, "Larger (115%)", true},
    };
    for (const auto& c : cases) {
        row->setStoredScale(c.scale);
        EXPECT_EQ(row->valueLabel()->text(), QString::fromUtf8(c.label)) << c.scale;
        // Asks whether the button is hidden within its row, which does not depend on whether the
        // row itself is on screen.
        EXPECT_EQ(row->resetButton()->isVisibleTo(row), c.reset) << c.scale;
    }
    // Seven steps up from 0.75 is 1.1 by the slider's own arithmetic: still the default band.
    row->slider()->setSliderDown(true);
    // Going to the bottom first makes the next value a real change. Each step adds 0.05, so step 7
    // is 0.75 + 0.35 = 1.10 and step 10 is 0.75 + 0.50 = 1.25.
    row->slider()->setValue(0);
    row->slider()->setValue(7);
    EXPECT_EQ(row->valueLabel()->text(), QStringLiteral("Default (110%)"));
    row->slider()->setValue(10);
    EXPECT_EQ(row->valueLabel()->text(), QStringLiteral("Larger (125%)"));
    // Listening starts after the moves and before the release, so what is counted is the write
    // that the release causes.
    int writes = 0;
    container().listen(appSettingsControllerProvider, page.get(),
                       [&](const AsyncValue<AppSettings>&) { ++writes; });
    // Letting go is what saves; until then the label followed the drag without the setting being
    // stored.
    row->slider()->setSliderDown(false);
    EXPECT_TRUE(waitUntil(
        [&] { return container().notifier(appSettingsControllerProvider)->current().textScale == 1.25; }));
    EXPECT_EQ(writes, 1);
}

TEST_F(SettingsPageTest, PresetsResizeTheWindowAndTheActiveOneLeavesItAlone) {
    SettingsPage& settings = open();
    ViewportPreviewSection* preview = settings.viewportPreview();
    // With no preset active there is nothing to reset.
    EXPECT_FALSE(preview->resetButton()->isVisibleTo(preview));

    preview->chip("mobile")->click();
    // The minimum has to come down before the resize: 390 is narrower than the usual minimum width
    // of 1180, which would otherwise hold the window open.
    EXPECT_EQ(windowManager.calls, QStringList({"minimum 360x600", "animate 390x844"}));
    EXPECT_TRUE(preview->chip("mobile")->isChecked());
    EXPECT_EQ(preview->previewingLabel()->text(),
              QStringLiteral("Previewing Mobile 390x844 - resize freely or pick another preset."));

    // A second click on the active preset must neither resize again nor uncheck the chip, as a
    // plain checkable button would.
    preview->chip("mobile")->click();
    EXPECT_EQ(windowManager.calls.size(), 2);
    EXPECT_TRUE(preview->chip("mobile")->isChecked());

    preview->resetButton()->click();
    // The earlier calls are still in the list; the reset adds the last two, again with the minimum
    // first.
    EXPECT_EQ(windowManager.calls,
              QStringList({"minimum 360x600", "animate 390x844", "minimum 1180x760", "animate 1180x760"}));
    // No preset at all, as opposed to one with the desktop size.
    EXPECT_EQ(container().read(viewportPreviewProvider), std::nullopt);
    EXPECT_FALSE(preview->chip("mobile")->isChecked());
}

TEST_F(SettingsPageTest, EveryLinkOpensItsPageAboveTheSettings) {
    SettingsPage& settings = open();
    // The notification preferences are missing from this list because a separate button leads
    // there, which is tried after the loop.
    for (const char* route :
         {"/cash-drawer", "/data-transfer", "/settings/home-widgets", "/settings/printing",
          "/settings/checkout", "/settings/document-types", "/tax-profiles", "/account", "/security",
          "/security/devices", "/security/sessions"}) {
        SettingsLinkRow* row = settings.linkTo(QString::fromLatin1(route));
        ASSERT_NE(row, nullptr) << route;
        // A click lands where the row is on screen, so it has to be scrolled into view first.
        settings.findChild<QScrollArea*>()->ensureWidgetVisible(row);
        // Lets pending events run, so the row is at its scrolled position when the click is aimed
        // at it.
        QTest::qWait(0);
        QTest::mouseClick(row, Qt::LeftButton);
        EXPECT_EQ(router->current().location.toString(), QString::fromLatin1(route));
        // Being able to pop shows that the page was pushed on top of the settings and did not
        // replace them. Popping returns to the settings for the next link.
        ASSERT_TRUE(router->canPop());
        router->pop();
    }
    QWidget* studio = settings.findChild<QWidget*>(QStringLiteral("settingsOpenStudio"));
    settings.findChild<QScrollArea*>()->ensureWidgetVisible(studio);
    QTest::qWait(0);
    QTest::mouseClick(studio, Qt::LeftButton);
    EXPECT_EQ(router->current().location.toString(), QStringLiteral("/notification-preferences"));
}

TEST_F(SettingsPageTest, DevicePreferencesSaveOnThisDevice) {
    SettingsPage& settings = open();
    choose(settings.densityDropdown(), QStringLiteral("compact"));
    choose(settings.documentLanguageDropdown(), QStringLiteral("fr"));
    // The sidebar starts pinned, so one click turns it off.
    settings.sidebarPinnedSwitch()->box()->click();
    // Waits for the three changes together, since each is stored asynchronously and a later one
    // must not undo an earlier one.
    ASSERT_TRUE(waitUntil([&] {
        const AppSettings current = container().notifier(appSettingsControllerProvider)->current();
        return current.density == "compact" && current.documentLanguageCode == "fr" &&
               !current.sidebarPinnedOpen;
    }));
    EXPECT_EQ(shown(settings.densityDropdown()), QStringLiteral("Compact"));
    // Device preferences must not be sent to the tenant's settings.
    EXPECT_TRUE(saved.empty());
}

TEST_F(SettingsPageTest, StoreConfigurationKeepsUnsavedChoicesAndSavesOnlyOnUpdate) {
    sections = Json::parse(R"({"store_config": {"country_code": "ZA", "currency_code": "ZAR"}})");
    SettingsPage& settings = open();
    StoreConfigCard* card = settings.storeConfigCard();
    ASSERT_TRUE(card->isVisibleTo(&settings));
    // The stored codes are shown as readable names, here "South Africa" for ZA.
    EXPECT_EQ(card->countryField()->shownText(), QStringLiteral("South Africa"));
    EXPECT_EQ(card->currencyField()->shownText(), QString::fromUtf8("ZAR \u2013 South African Rand"));
    EXPECT_FALSE(card->updateButton()->isVisibleTo(card));

    // Whether there is something to save is decided by comparing with the stored values, so
    // choosing Malawi shows the button and going back to ZA hides it again.
    card->chooseCountry(QStringLiteral("MW"));
    EXPECT_TRUE(card->updateButton()->isVisibleTo(card));
    card->chooseCountry(QStringLiteral("ZA"));
    EXPECT_FALSE(card->updateButton()->isVisibleTo(card));

    card->chooseCurrency(QStringLiteral("MWK"));
    // A refresh of the tenant settings leaves the unsaved choice alone.
    sections = Json::parse(R"({"store_config": {"country_code": "ZA", "currency_code": "USD"}})");
    container().invalidate(tenantSettingsSectionsProvider);
    // Lets the refreshed sections reach the card before the choice is checked.
    QTest::qWait(0);
    EXPECT_EQ(card->selected().currency, std::optional<std::string>("MWK"));

    card->save();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "store_config");
    // Both keys are sent: the country as stored and the currency as chosen, not the USD that
    // arrived with the refresh.
    EXPECT_EQ(saved[0].values, Json::parse(R"({"country_code": "ZA", "currency_code": "MWK"})"));
    EXPECT_TRUE(waitUntil([&] { return !card->isSaving(); }));
    // After a successful save the choice counts as stored, although `sections` still says USD.
    EXPECT_FALSE(card->isDirty());
}

TEST_F(SettingsPageTest, AFailedStoreConfigurationSaveKeepsTheChoiceUnsaved) {
    // The replaced save throws from now on, and the card has to report it.
    failSaves = true;
    SettingsPage& settings = open();
    StoreConfigCard* card = settings.storeConfigCard();
    card->chooseCurrency(QStringLiteral("GBP"));
    card->save();
    // The saving state must end after a failure too; the choice then stays, with the update button
    // there for another try.
    EXPECT_TRUE(waitUntil([&] { return !card->isSaving(); }));
    EXPECT_TRUE(card->isDirty());
    EXPECT_TRUE(card->updateButton()->isVisibleTo(card));
    const auto bars = page->window()->findChildren<SnackBar*>();
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_TRUE(bars.back()->text().startsWith(QStringLiteral("Failed to save: ")))
        << bars.back()->text().toStdString();
}

TEST_F(SettingsPageTest, TheFiscalCardShowsOnlyForMalawiAndFollowsTheTerminal) {
    sections = Json::parse(R"({"store_config": {"country_code": "ZA"}})");
    SettingsPage& settings = open();
    EXPECT_FALSE(settings.fiscalCard()->isVisibleTo(&settings));
    // The first page goes before open() replaces the router it was given.
    page.reset();

    const std::string storeId = session()->store->id;
    Json& fiscal = service.state()["fiscalization"];
    // Registers an activation code with the service, together with the identity the terminal gets
    // when that code is used. The TIN of 1000 shows up on the card further down.
    fiscal["activation_codes"]["TAC-1"] = Json{{"tin", "1000"}, {"site_id", "S1"}, {"terminal_id", "T9"}};
    sections = Json::parse(R"({"store_config": {"country_code": "MW"}})");
    // The provider has already answered with the South African sections, so it must run again to
    // see Malawi.
    container().invalidate(tenantSettingsSectionsProvider);
    SettingsPage& malawi = open();
    FiscalComplianceCard* card = malawi.fiscalCard();
    // The terminals come from the service, so the card needs some time to learn that there are
    // none and to offer the activation.
    ASSERT_TRUE(waitUntil([&] {
        return card->shownTexts().contains(QStringLiteral("Activate EIS Terminal"));
    })) << card->shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(card->shownTexts().contains(QStringLiteral("How EIS activation works")));

    card->findChild<NelvoButton*>(QStringLiteral("fiscalActivateTerminal"))->click();
    auto* dialog = page->window()->findChild<FiscalActivationDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->codeField()->setText(QStringLiteral("   "));
    // Cleared just before submitting, so the empty list afterwards shows that a blank code is
    // turned down without asking the service.
    service.clearRequests();
    dialog->submit();
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Enter the Terminal Activation Code (TAC)."));
    EXPECT_TRUE(service.requests().empty());

    // The padded code still activates the terminal registered as TAC-1.
    dialog->codeField()->setText(QStringLiteral(" TAC-1 "));
    dialog->submit();
    ASSERT_TRUE(waitUntil([&] { return card->shownTexts().contains(QStringLiteral("Active")); }))
        << card->shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(card->shownTexts().contains(QStringLiteral("TIN: 1000")));
    // Waited for separately, as it may appear later than the active status.
    EXPECT_TRUE(waitUntil([&] { return card->shownTexts().contains(QStringLiteral("Primary")); }));
    EXPECT_TRUE(card->shownTexts().contains(QStringLiteral("All submitted transactions are up to date.")));
}

TEST_F(SettingsPageTest, ABlockedTerminalShowsOnlyTheBlock) {
    // Signed in ahead of open() because the store's id is needed to seed its terminal.
    signIn();
    const std::string storeId = session()->store->id;
    // The reason is empty, and the card must then show no line for it.
    service.state()["fiscalization"]["terminals"][storeId] = Json::array(
        {Json{{"id", "t1"}, {"status", "blocked"}, {"blocked_reason", ""}, {"is_primary", true}}});
    sections = Json::parse(R"({"store_config": {"country_code": "MW"}})");
    SettingsPage& settings = open();
    FiscalComplianceCard* card = settings.fiscalCard();
    // The title is one text by itself, so a second one means the terminal's state has arrived.
    ASSERT_TRUE(waitUntil([&] { return card->shownTexts().size() > 1; }));
    // Compares the whole list, so a stray fact, summary or activation button text beside the block
    // would fail the test.
    EXPECT_EQ(card->shownTexts(),
              QStringList(
                  {"MRA Fiscal Compliance (EIS)",
                   QString::fromUtf8("Blocked by MRA \u2014 sales cannot be completed at this store until it "
                                     "is unblocked."),
                   "Nelvo checks automatically every 15 minutes and will resume sales the moment MRA lifts "
                   "the block."}));
}

TEST_F(SettingsPageTest, ANoteNeedsFiveCharactersAndIsSentTrimmed) {
    // The dialog is tested alone, without opening the settings page.
    FiscalNoteDialog dialog(QStringLiteral("MRA has this invoice"),
                            QStringLiteral("The invoice will be marked."));
    dialog.noteField()->setPlainText(QStringLiteral("  call  "));
    EXPECT_FALSE(dialog.recordButton()->isEnabled());
    // The button follows the trimmed length: "call" is four characters and keeps it disabled,
    // "calls" is five and enables it.
    dialog.noteField()->setPlainText(QStringLiteral("  calls  "));
    ASSERT_TRUE(dialog.recordButton()->isEnabled());
    dialog.recordButton()->click();
    EXPECT_EQ(dialog.note(), std::optional<QString>(QStringLiteral("calls")));
}

TEST_F(SettingsPageTest, FiscalCardAndSearchDialogScreenshots) {
    signIn();
    const std::string storeId = session()->store->id;
    Json& fiscal = service.state()["fiscalization"];
    // Two terminals, a primary one with its identifiers and a second one without, so the picture
    // shows both forms.
    fiscal["terminals"][storeId] = Json::array(
        {Json{{"id", "t1"},
              {"status", "active"},
              {"is_primary", true},
              {"label", "Front counter"},
              {"tin", "1000"},
              {"site_id", "S1"},
              {"terminal_id", "T9"}},
         Json{{"id", "t2"}, {"status", "active"}, {"is_primary", false}, {"label", "Back office"}}});
    // The numbers add up: 9 fiscalized, 2 pending and 1 rejected make 12 sales. The one sale to
    // reconcile is described by the entry below.
    fiscal["summaries"][storeId] =
        Json{{"sales", 12}, {"fiscalized", 9}, {"pending", 2}, {"rejected", 1}, {"needs_reconciliation", 1}};
    fiscal["reconciliation"][storeId] = Json::array({Json{{"id", "r1"},
                                                          {"invoice_number", "INV-77"},
                                                          {"eis_invoice_number", "MRA-5501"},
                                                          {"last_error", "Duplicate invoice number"}}});
    sections = Json::parse(R"({"store_config": {"country_code": "MW", "currency_code": "MWK"}})");
    for (const char* language : {"en", "ar"}) {
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // Comes before open(), so the page is built in this language and theme.
            ScreenshotLook look(language, mode);
            SettingsPage& settings = open();
            FiscalComplianceCard* card = settings.fiscalCard();
            // Waits for the second terminal's label, which shows that the list has loaded.
            ASSERT_TRUE(waitUntil([&] { return card->shownTexts().contains(QStringLiteral("Back office")); }))
                << card->shownTexts().join(" | ").toStdString();
            const QString suffix =
                QStringLiteral("%1-%2.png")
                    .arg(QString::fromLatin1(language),
                         mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            // The whole column, tall enough to hold the fiscal card with its tills.
            page->resize(1100, 3600);
            QTest::qWait(200);
            EXPECT_TRUE(
                settings.grab().save(screenshotDir() + QStringLiteral("/settings-fiscal-card-") + suffix));
            // Back to an ordinary size, so the search dialog is pictured over a window of usual
            // proportions.
            page->resize(1000, 900);
            // Opens the country search. The picture is taken of the window, since the dialog lies
            // over the page and not inside it.
            settings.storeConfigCard()->countryField()->pressed();
            QTest::qWait(30);
            EXPECT_TRUE(page->window()->grab().save(screenshotDir() +
                                                    QStringLiteral("/settings-country-search-") + suffix));
            // The page goes first, while its container still exists. The reset then calls for the
            // preferences and the settings overrides to be put in place again before the next
            // open().
            page.reset();
            resetForNextCase();
            container().overrideWithValue(preferencesStoreProvider,
                                          std::shared_ptr<PreferencesStore>(preferences));
            wireSettings();
        }
    }
}

TEST_F(SettingsPageTest, Screenshots) {
    sections = Json::parse(R"({"notifications": {"low_stock": true}, "localization": {"language": "ar"}})");
    for (const char* language : {"en", "ar"}) {
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            ScreenshotLook look(language, mode);
            SettingsPage& settings = open();
            // One page is resized for both pictures, which also exercises its change of layout.
            // 1100 is above the 600 limit used for the name and gives "wide", 420 gives "narrow".
            for (QSize size : {QSize(1100, 2600), QSize(420, 3600)}) {
                page->resize(size);
                // Lets the new layout settle before the picture is taken.
                QTest::qWait(20);
                const QString name =
                    QStringLiteral("settings-page-%1-%2-%3.png")
                        .arg(QString::fromLatin1(language),
                             mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"),
                             size.width() > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"));
                EXPECT_TRUE(settings.grab().save(screenshotDir() + QLatin1Char('/') + name));
            }
            // The same order as in the fiscal screenshots: page, reset, preferences, overrides.
            page.reset();
            resetForNextCase();
            container().overrideWithValue(preferencesStoreProvider,
                                          std::shared_ptr<PreferencesStore>(preferences));
            wireSettings();
        }
    }
}

}  // namespace
}  // namespace nelvo::test
