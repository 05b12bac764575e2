// The printing and checkout settings pages over a print system in memory: the printer list, the
// switches and segments and what they store, the test print's messages, and a write that fails.
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/overlay/snack_bar.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/printing/data/datasources/printing_settings_store.h"
#include "features/printing/presentation/checkout_settings_page.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "features/printing/presentation/printing_settings_page.h"
#include "features/printing/presentation/printing_settings_widgets.h"
#include "features/printing/presentation/receipt_printer_section.h"
#include "features/printing/services/raw_printer_port_provider.h"
#include "platform/preferences_store_provider.h"

#include "eventually.h"
#include "fake_raw_printer_port.h"
#include "run_task.h"
#include "screenshot_look.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Reads go to the inner store and every write throws, so a page can load its settings normally and
// then fail only at the moment it saves a change. The inner store starts empty, which makes the
// settings load as their defaults.
class UnwritablePreferences final : public PreferencesStore {
public:
    std::optional<QString> getString(const QString& key) const override { return inner.getString(key); }
    void setString(const QString&, const QString&) override { throw PreferencesWriteError("disk full"); }
    std::optional<QStringList> getStringList(const QString& key) const override {
        return inner.getStringList(key);
    }
    void setStringList(const QString&, const QStringList&) override {
        throw PreferencesWriteError("disk full");
    }
    void remove(const QString&) override { throw PreferencesWriteError("disk full"); }
    bool contains(const QString& key) const override { return inner.contains(key); }
    InMemoryPreferencesStore inner;
};

class PrintingSettingsPagesTest : public ::testing::Test {
protected:
    // The fixture keeps the port under its concrete type, because the tests change the fake's
    // lists after the container has been given the same object as a plain RawPrinterPort.
    void SetUp() override {
        port = std::make_shared<FakeRawPrinterPort>();
        container.overrideWithValue(rawPrinterPortProvider, std::shared_ptr<RawPrinterPort>(port));
    }

    // Writes under the key and in the JSON form that the settings are read from. Call it before
    // start(), so that the loading done there finds these values.
    void store(const PrintingSettings& settings) {
        preferences->setString(kPrintingSettingsKey, QString::fromStdString(settings.toJson().dump()));
    }
    // Passing a store replaces the in-memory one before the override is made, so stored() and the
    // container look at the same object. Without an argument, whatever store() wrote beforehand
    // stays in place. Waiting for the future means a page built afterwards finds settings that are
    // already loaded.
    void start(std::shared_ptr<PreferencesStore> chosen = nullptr) {
        if (chosen) {
            preferences = std::move(chosen);
        }
        container.overrideWithValue(preferencesStoreProvider, preferences);
        runTask(container.future(printingSettingsProvider));
    }
    // Reads from the store and not from the provider, so an expectation on it proves that a change
    // was written and not just held in memory.
    PrintingSettings stored() const { return readPrintingSettings(*preferences); }
    QStringList labels(NelvoDropdown* dropdown) const {
        QStringList out;
        for (const NelvoDropdownItem& item : dropdown->items()) {
            out << item.label;
        }
        return out;
    }
    // Picks by the text the user sees, so a test does not depend on the order of the entries. A
    // label that is not found fails the test without ending it.
    void chooseInDropdown(NelvoDropdown* dropdown, const QString& label) {
        dropdown->open();
        for (int i = 0; i < dropdown->items().size(); ++i) {
            if (dropdown->items()[i].label == label) {
                dropdown->choose(i);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << label.toStdString();
    }
    // Searches from the window down, so a bar is found even when it is not a child of the page
    // itself. With several bars the last one found counts, and with none the result is an empty
    // string.
    QString snackText(QWidget& page) const {
        const auto bars = page.window()->findChildren<SnackBar*>();
        return bars.isEmpty() ? QString() : bars.back()->text();
    }

    std::shared_ptr<FakeRawPrinterPort> port;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<InMemoryPreferencesStore>();
    // Declared last and therefore destroyed first, before the fixture releases its port and store.
    ProviderContainer container;
};

TEST_F(PrintingSettingsPagesTest, ThePrinterListKeepsAMissingConfiguredPrinterSelected) {
    // In the first row the port lists Beta before Alpha, yet the dropdown shows them sorted, with
    // the automatic entry in front and the missing Kitchen 58 at the end. The second row has no
    // system default, so the automatic entry carries no printer name.
    const struct {
        const char* name;
        std::vector<std::string> installed;
        std::optional<std::string> systemDefault;
        QString configured;
        QStringList shown;
        QString help;
    } cases[] = {
        {"a configured printer no longer installed",
         {"Beta", "Alpha"},
         "Beta",
         QStringLiteral("Kitchen 58"),
         {QString::fromUtf8("Automatic \u00B7 Beta"), "Alpha", "Beta", "Kitchen 58 (not found)"},
         QStringLiteral("Receipts only print to this printer.")},
        {"no printers and none configured",
         {},
         std::nullopt,
         QString(),
         {"Automatic"},
         QStringLiteral("Receipts go to the first receipt printer found")},
        {"an installed printer configured",
         {"Alpha"},
         std::nullopt,
         QStringLiteral("Alpha"),
         {"Automatic", "Alpha"},
         QStringLiteral("Receipts only print to this printer.")},
    };
    for (const auto& c : cases) {
        port->listed = c.installed;
        port->defaultPrinter = c.systemDefault;
        PrintingSettings settings;
        settings.receiptPrinterName = c.configured;
        store(settings);
        // Each row gets a container of its own, so nothing loaded for the row before can show up
        // in this one.
        ProviderContainer fresh;
        fresh.overrideWithValue(rawPrinterPortProvider, std::shared_ptr<RawPrinterPort>(port));
        fresh.overrideWithValue(preferencesStoreProvider, preferences);
        runTask(fresh.future(printingSettingsProvider));
        PrintingSettingsPage page(fresh, nullptr);
        NelvoDropdown* printers = page.receiptPrinterSection()->printerDropdown();
        EXPECT_EQ(labels(printers), c.shown) << c.name;
        // The value is the bare stored name, not the label: "Kitchen 58" even where the entry
        // reads "Kitchen 58 (not found)".
        EXPECT_EQ(printers->value().toString(), c.configured) << c.name;
        // With no configured printer the expected value is an empty string, which alone would not
        // tell the automatic entry from a dropdown with nothing selected.
        ASSERT_TRUE(printers->selectedIndex().has_value()) << c.name;
        EXPECT_TRUE(page.receiptPrinterSection()->helpLine()->text().startsWith(c.help)) << c.name;
    }
}

TEST_F(PrintingSettingsPagesTest, AutoPrintOffHidesTheFormatAndOnShowsTheStoredOne) {
    PrintingSettings settings;
    settings.autoPrintFormat = SalePrintFormat::a4;
    store(settings);
    start();
    PrintingSettingsPage page(container, nullptr);
    // A child widget reports itself visible only once its window is shown, so the visibility
    // checks below depend on this call.
    page.show();
    EXPECT_TRUE(page.autoPrintFormatArea()->isVisible());
    // Segment 0 stands for thermal and segment 1 for A4.
    EXPECT_EQ(page.autoPrintFormatChoice()->selected(), 1);

    // Clicking the inner box takes the same path as a user's click. The write may finish later
    // than the click, so the store is polled before the format area is checked.
    page.autoPrintSwitch()->box()->click();
    EXPECT_EVENTUALLY(!stored().autoPrintReceiptAfterCheckout);
    EXPECT_FALSE(page.autoPrintFormatArea()->isVisible());
    page.autoPrintSwitch()->box()->click();
    EXPECT_EVENTUALLY(stored().autoPrintReceiptAfterCheckout);
    EXPECT_TRUE(page.autoPrintFormatArea()->isVisible());
    // Switching off and on again must not reset the format: A4 was stored at the start and is
    // still selected.
    EXPECT_EQ(page.autoPrintFormatChoice()->selected(), 1);

    page.autoPrintFormatChoice()->segment(0)->click();
    EXPECT_EVENTUALLY(stored().autoPrintFormat == SalePrintFormat::thermal);
    // Only the chosen segment is filled.
    const auto filled = [&page](int index) {
        // The cast is unchecked, so every segment has to be a NelvoButton for variant() to be
        // meaningful.
        return static_cast<NelvoButton*>(page.autoPrintFormatChoice()->segment(index))->variant() ==
               NelvoButtonVariant::primary;
    };
    EXPECT_TRUE(filled(0));
    EXPECT_FALSE(filled(1));
    page.receiptPrinterSection()->paperWidthChoice()->segment(1)->click();
    EXPECT_EVENTUALLY(stored().receiptPaperWidth == ReceiptPaperWidth::mm58);
}

TEST_F(PrintingSettingsPagesTest, ATestPrintUsesThePrinterChosenAMomentBeforeAndSaysWhereItWent) {
    // The fake opens only what is in printers, while the page offers what is in listed. Taking a
    // name out of printers alone gives a printer that is still offered but cannot be printed to.
    port->printers = {"Front 80", "Office"};
    port->listed = {"Front 80", "Office"};
    port->defaultPrinter = "Office";
    start();
    PrintingSettingsPage page(container, nullptr);
    page.resize(900, 800);
    page.show();
    ReceiptPrinterSection* section = page.receiptPrinterSection();

    // Automatic: the printer that took the page is named, not "Automatic".
    section->printTestPage();
    // The message is read without polling, so with this port the test print has to be finished
    // when printTestPage() returns.
    EXPECT_EQ(
        snackText(page).toStdString(),
        "Test page sent to Office. The line of digits should fit on one line; if it wraps, change the paper "
        "width.");

    // Nothing waits for the choice to be stored before the next print, which checks that the test
    // page goes by the current selection and not by an older setting.
    chooseInDropdown(section->printerDropdown(), QStringLiteral("Front 80"));
    section->printTestPage();
    // Ends the test here if nothing was printed, because back() on an empty list is undefined.
    ASSERT_FALSE(port->jobs.empty());
    EXPECT_EQ(port->jobs.back()->printer, "Front 80");
    EXPECT_EQ(port->jobs.back()->documentName, "NelvoTestPage");
    EXPECT_TRUE(snackText(page).startsWith(QStringLiteral("Test page sent to Front 80.")));

    // Office could still be opened at this point. The message must nevertheless name Front 80,
    // since a printer chosen by name is not replaced by another one.
    port->printers.erase("Front 80");
    section->printTestPage();
    EXPECT_EQ(snackText(page).toStdString(),
              "Could not print to Front 80. Check that it is connected, powered on and has paper.");

    chooseInDropdown(section->printerDropdown(), QString::fromUtf8("Automatic \u00B7 Office"));
    port->printers.clear();
    section->printTestPage();
    EXPECT_EQ(snackText(page).toStdString(), "No printer could be opened. Choose a receipt printer above.");
    // The automatic choice is stored as an empty printer name.
    EXPECT_EVENTUALLY(stored().receiptPrinterName.isEmpty());
}

TEST_F(PrintingSettingsPagesTest, AFailedWriteShowsAnErrorAndTheStoredValue) {
    NotificationQueueController queue;
    NotificationService::attach(&queue);
    start(std::make_shared<UnwritablePreferences>());
    CheckoutSettingsPage page(container);
    page.show();
    ASSERT_FALSE(page.successDialogSwitch()->isChecked());
    page.successDialogSwitch()->box()->click();
    // Exactly one entry is expected, so the failure is reported once. Polling for it also gives
    // the failed write time to be undone before the switch is checked below.
    EXPECT_EVENTUALLY(queue.entries().size() == 1);
    NotificationService::attach(nullptr);
    EXPECT_FALSE(page.successDialogSwitch()->isChecked());
    EXPECT_FALSE(container.read(printingSettingsValueProvider).showCheckoutSuccessDialog);
}

// Every change writes the settings as a whole, so one switch could overwrite the other. Starting
// from off and on, the first click must give on and on, the second on and off.
TEST_F(PrintingSettingsPagesTest, TheCheckoutSwitchesAreIndependent) {
    start();
    CheckoutSettingsPage page(container);
    page.show();
    EXPECT_FALSE(page.successDialogSwitch()->isChecked());
    EXPECT_TRUE(page.returnToPosSwitch()->isChecked());
    page.successDialogSwitch()->box()->click();
    EXPECT_EVENTUALLY(stored().showCheckoutSuccessDialog);
    EXPECT_TRUE(stored().returnToPosAfterCheckout);
    page.returnToPosSwitch()->box()->click();
    EXPECT_EVENTUALLY(!stored().returnToPosAfterCheckout);
    EXPECT_TRUE(stored().showCheckoutSuccessDialog);
}

TEST_F(PrintingSettingsPagesTest, Screenshots) {
    port->listed = {"Front 80", "Office"};
    port->defaultPrinter = "Office";
    PrintingSettings settings;
    // This name is not among the listed printers, so the pictures include the entry for a missing
    // printer.
    settings.receiptPrinterName = QStringLiteral("Kitchen 58");
    store(settings);
    start();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // Saving an image does not create folders, so the directory has to exist before the first
    // grab.
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            for (const int width : {1200, 560}) {
                // Created before the pages so that they are built under this language and theme,
                // and dropped at the end of each pass. Two languages, two themes and two widths
                // give eight passes, with names such as printing-settings-ar-dark-narrow.png.
                ScreenshotLook look(language, mode);
                const QString suffix =
                    QStringLiteral("%1-%2-%3")
                        .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light",
                             width > 800 ? "wide" : "narrow");
                PrintingSettingsPage printing(container, nullptr);
                printing.resize(width, 980);
                printing.show();
                // Runs the event loop for a moment so that layout and painting can settle before
                // the grab.
                QTest::qWait(80);
                ASSERT_TRUE(
                    printing.grab().save(QDir(dir).absoluteFilePath("printing-settings-" + suffix + ".png")));
                CheckoutSettingsPage checkout(container);
                checkout.resize(width, 520);
                checkout.show();
                QTest::qWait(80);
                ASSERT_TRUE(
                    checkout.grab().save(QDir(dir).absoluteFilePath("checkout-settings-" + suffix + ".png")));
            }
        }
    }
}

}  // namespace
}  // namespace nelvo::test
