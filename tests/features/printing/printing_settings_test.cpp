/*
 * Checks the printing settings on their way from stored JSON text to the providers that the pages
 * read. Text under one key is decoded into a PrintingSettings value, the controller holds that
 * value as its state, and each change writes the whole value back. Anything unusable in the stored
 * text must fall back to a default, while a failed write must undo the change and still reach the
 * caller. The controller tests hand over a store with use() before they ask for the controller,
 * because asking for it loads the settings. Two stores that throw, one on writing and one on
 * reading, stand in for the failures.
 */
#include "features/printing/data/datasources/printing_settings_store.h"
#include "features/printing/presentation/printing_settings_controller.h"
#include "platform/preferences_store_provider.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace nelvo {
namespace {

// Takes well-formed JSON only. Text that does not parse is covered further down through
// readPrintingSettings().
PrintingSettings decoded(const char* json) {
    return PrintingSettings::fromJson(Json::parse(json));
}

TEST(PrintingSettings, EachStoredKeyIsReadByItselfAndUnknownValuesFallBack) {
    struct Case {
        const char* name;
        const char* json;
        PrintingSettings expected;
    };
    const PrintingSettings d = PrintingSettings::defaults();
    // Builds the expected value from the defaults plus the named changes, so each row also checks
    // that the other fields stay untouched. Designated initializers must follow the order in which
    // Changes declares its fields.
    const auto with = [&](PrintingSettings::Changes changes) { return d.copyWith(changes); };
    // The switches accept only real JSON booleans: "no" leaves auto print on and 1 leaves the
    // dialog off. The printer name is more lenient, since the number 42 becomes the text "42", but
    // the number 58 is not taken as a paper width. In the last row the format 7 falls back to
    // thermal while the two good keys beside it are kept.
    const Case cases[] = {
        {"empty object", "{}", d},
        {"auto print off only by false", R"({"auto_print_receipt_after_checkout": "no"})", d},
        {"auto print off", R"({"auto_print_receipt_after_checkout": false})",
         with({.autoPrintReceiptAfterCheckout = false})},
        {"dialog on only by true", R"({"show_checkout_success_dialog": 1})", d},
        {"dialog on", R"({"show_checkout_success_dialog": true})", with({.showCheckoutSuccessDialog = true})},
        {"return off", R"({"return_to_pos_after_checkout": false})",
         with({.returnToPosAfterCheckout = false})},
        {"format a4", R"({"auto_print_format": "a4"})", with({.autoPrintFormat = SalePrintFormat::a4})},
        {"format names match exactly", R"({"auto_print_format": "A4"})", d},
        {"printer trimmed", R"({"receipt_printer_name": "  POS-80 "})",
         with({.receiptPrinterName = "POS-80"})},
        {"printer number as text", R"({"receipt_printer_name": 42})", with({.receiptPrinterName = "42"})},
        {"printer null", R"({"receipt_printer_name": null})", d},
        {"paper mm58", R"({"receipt_paper_width": "mm58"})",
         with({.receiptPaperWidth = ReceiptPaperWidth::mm58})},
        {"paper mm57", R"({"receipt_paper_width": "mm57"})", d},
        {"paper number", R"({"receipt_paper_width": 58})", d},
        {"one bad key keeps the others",
         R"({"auto_print_format": 7, "receipt_paper_width": "mm58", "show_checkout_success_dialog": true})",
         with({.showCheckoutSuccessDialog = true, .receiptPaperWidth = ReceiptPaperWidth::mm58})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.json), c.expected) << c.name;
    }
}

TEST(PrintingSettingsStore, NothingUsableStoredGivesTheDefaults) {
    const PrintingSettings defaults = PrintingSettings::defaults();
    // The defaults are spelled out one by one because the other tests compare against defaults()
    // and would silently follow a change to it.
    EXPECT_TRUE(defaults.autoPrintReceiptAfterCheckout);
    EXPECT_EQ(defaults.autoPrintFormat, SalePrintFormat::thermal);
    EXPECT_FALSE(defaults.showCheckoutSuccessDialog);
    EXPECT_TRUE(defaults.returnToPosAfterCheckout);
    EXPECT_TRUE(defaults.receiptPrinterName.isEmpty());
    EXPECT_EQ(defaults.receiptPaperWidth, ReceiptPaperWidth::mm80);

    InMemoryPreferencesStore store;
    // Here the key is missing altogether, unlike the unusable texts in the loop.
    EXPECT_EQ(readPrintingSettings(store), defaults);
    // Two of these are valid JSON, an array and a string, but not objects. They must lead to the
    // defaults just as the empty and the malformed text do, without an exception.
    for (const char* stored : {"", "[1, 2]", "not json", "\"mm58\""}) {
        store.setString(kPrintingSettingsKey, QString::fromUtf8(stored));
        EXPECT_EQ(readPrintingSettings(store), defaults) << stored;
    }
}

// A store whose writes fail, as a full disk or a read-only settings file does.
class UnwritablePreferencesStore final : public PreferencesStore {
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

    // Public so that a test can put settings in directly, since setString() on the outer store
    // always throws.
    InMemoryPreferencesStore inner;
};

class PrintingSettingsControllerTest : public ::testing::Test {
protected:
    // Call this before anything reads the settings provider, so that the settings are loaded from
    // this store.
    void use(std::shared_ptr<PreferencesStore> preferences) {
        store = std::move(preferences);
        container.overrideWithValue(preferencesStoreProvider, store);
    }
    // Waits for the settings to load before handing out the controller, so a setter called on it
    // has a state to change. A failed load is thrown from here.
    std::shared_ptr<PrintingSettingsController> controller() {
        test::runTask(container.future(printingSettingsProvider));
        return container.notifier(printingSettingsProvider);
    }
    PrintingSettings state() { return container.read(printingSettingsProvider).requireValue(); }
    // Parses the raw text instead of using readPrintingSettings(), whose fallback to defaults
    // would hide a key that was never written. It throws if nothing has been stored yet.
    Json storedJson() const {
        return Json::parse(store->getString(kPrintingSettingsKey).value().toStdString());
    }

    std::shared_ptr<PreferencesStore> store;
    ProviderContainer container;
};

TEST_F(PrintingSettingsControllerTest, EveryChangeWritesAllSixKeys) {
    use(std::make_shared<InMemoryPreferencesStore>());
    auto printing = controller();
    test::runTask(printing->setReceiptPaperWidth(ReceiptPaperWidth::mm58));
    // The expected text goes through the same parse and dump as the stored one, so the line breaks
    // and spaces in this literal do not matter.
    const Json expected =
        Json::parse(R"({"auto_print_receipt_after_checkout": true, "auto_print_format": "thermal",
        "show_checkout_success_dialog": false, "return_to_pos_after_checkout": true,
        "receipt_printer_name": "", "receipt_paper_width": "mm58"})");
    EXPECT_EQ(storedJson().dump(), expected.dump());  // order of the keys included

    test::runTask(printing->setAutoPrintFormat(SalePrintFormat::a4));
    test::runTask(printing->setReceiptPrinterName(QStringLiteral("  POS-80  ")));
    EXPECT_EQ(storedJson()["receipt_printer_name"], "POS-80");
    EXPECT_EQ(storedJson()["receipt_paper_width"], "mm58");  // the earlier change is kept
    EXPECT_EQ(storedJson()["auto_print_format"], "a4");
    // The state in memory equals what a fresh load would give, including the trimmed printer name.
    EXPECT_EQ(state(), readPrintingSettings(*store));

    // A name made only of spaces is trimmed to nothing and so stored as an empty name.
    test::runTask(printing->setReceiptPrinterName(QStringLiteral("   ")));
    EXPECT_EQ(storedJson()["receipt_printer_name"], "");
}

TEST_F(PrintingSettingsControllerTest, AFailedWritePutsTheStateBackAndReachesTheCaller) {
    auto unwritable = std::make_shared<UnwritablePreferencesStore>();
    // Written through the inner store, which accepts it. The five keys left out are read as their
    // defaults.
    unwritable->inner.setString(kPrintingSettingsKey,
                                QStringLiteral(R"({"receipt_printer_name": "POS-80"})"));
    use(unwritable);
    auto printing = controller();

    // The exception has to come out of the setter's task; if the controller swallowed it, no
    // caller could report the failure.
    EXPECT_THROW(test::runTask(printing->setReceiptPrinterName(QStringLiteral("Kitchen"))),
                 PreferencesWriteError);
    // Kitchen must not remain in the state, neither in the controller nor in the provider derived
    // from it.
    EXPECT_EQ(state().receiptPrinterName, "POS-80");
    EXPECT_EQ(container.read(printingSettingsValueProvider).receiptPrinterName, "POS-80");
}

// A store that cannot be read at all.
class UnreadablePreferencesStore final : public PreferencesStore {
public:
    // The settings are kept as one JSON string, so a throwing getString() is enough to make
    // loading fail.
    std::optional<QString> getString(const QString&) const override {
        throw std::runtime_error("unreadable");
    }
    void setString(const QString&, const QString&) override {}
    std::optional<QStringList> getStringList(const QString&) const override { return std::nullopt; }
    void setStringList(const QString&, const QStringList&) override {}
    void remove(const QString&) override {}
    bool contains(const QString&) const override { return false; }
};

TEST_F(PrintingSettingsControllerTest, ValueProviderGivesTheStoredSettingsOrTheDefaultsWhenLoadingFails) {
    use(std::make_shared<InMemoryPreferencesStore>());
    // Stored before the first read of the provider, so the load on the next line picks it up.
    store->setString(kPrintingSettingsKey, QStringLiteral(R"({"receipt_paper_width": "mm58"})"));
    test::runTask(container.future(printingSettingsProvider));
    EXPECT_EQ(container.read(printingSettingsValueProvider).receiptPaperWidth, ReceiptPaperWidth::mm58);

    // The fixture's container has already loaded its settings, so the failing load needs one of
    // its own.
    ProviderContainer failing;
    failing.overrideWithValue(preferencesStoreProvider, std::shared_ptr<PreferencesStore>(
                                                            std::make_shared<UnreadablePreferencesStore>()));
    EXPECT_THROW(test::runTask(failing.future(printingSettingsProvider)), std::runtime_error);
    EXPECT_TRUE(failing.read(printingSettingsProvider).hasError());
    // The settings provider keeps the error, but readers of the plain value get the defaults and
    // need no error handling.
    EXPECT_EQ(failing.read(printingSettingsValueProvider), PrintingSettings::defaults());
}

}  // namespace
}  // namespace nelvo
