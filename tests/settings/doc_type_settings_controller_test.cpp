/*
 * Runs the document type settings controller against an in-memory preferences store and checks
 * each change twice, in the provider's value and in what was written. The controller is obtained
 * through its provider after the first load, while stored() reads the preferences without going
 * through it. Resetting has to remove the stored key itself, so a later load finds nothing.
 */
#include "settings/presentation/doc_type_settings_controller.h"
#include "platform/preferences_store_provider.h"
#include "settings/data/doc_type_settings_store.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

class DocTypeSettingsControllerTest : public ::testing::Test {
protected:
    // Must precede the first read of the settings provider, which happens in controller() or in
    // the test body.
    void SetUp() override { container.overrideWithValue(preferencesStoreProvider, store); }

    std::shared_ptr<DocTypeSettingsController> controller() {
        test::runTask(container.future(docTypeSettingsProvider));
        return container.notifier(docTypeSettingsProvider);
    }
    DocTypeSettings stored() const { return readDocTypeSettings(*store); }

    // Declared before the container, so it is destroyed after it.
    std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
    ProviderContainer container;
};

TEST_F(DocTypeSettingsControllerTest, SetPrefixTrimsUpperCasesAndFallsBackToTheBuiltInPrefix) {
    struct Case {
        std::string kind;
        std::string prefix;
        std::string expected;
    };
    // The rows share one controller and run in order, so the blank invoice prefix has to replace
    // "INV-2025" with "INV". A kind without a built-in prefix gets "DOC" instead.
    const std::vector<Case> cases{
        {"invoice", " inv-2025 ", "INV-2025"}, {"invoice", "   ", "INV"},
        {"delivery_note", "", "DN"},           {"credit_note", "", "DOC"},
        {"credit_note", "cn", "CN"},
    };
    auto docs = controller();
    for (const Case& c : cases) {
        test::runTask(docs->setPrefix(c.kind, c.prefix));
        EXPECT_EQ(container.read(docTypeSettingsProvider).requireValue().prefixFor(c.kind), c.expected)
            << c.prefix;
        EXPECT_EQ(stored().prefixFor(c.kind), c.expected) << "written to the preferences store";
    }
}

TEST_F(DocTypeSettingsControllerTest, StoreCustomizationsAreSetClearedAndResetLeavesNothingStored) {
    auto docs = controller();
    StoreDocumentCustomization branded;
    branded.headerTagline = "Since 1990";
    test::runTask(docs->setStoreCustomization("s1", branded));
    EXPECT_EQ(stored().customizationForStore("s1"), branded);

    test::runTask(docs->clearStoreCustomization("s1"));
    EXPECT_TRUE(stored().storeCustomizations().empty());

    // Gives the store something to remove; after the clearing alone, a reset that did nothing
    // might go unnoticed.
    test::runTask(docs->setPrefix("quotation", "devis"));
    test::runTask(docs->resetToDefaults());
    EXPECT_FALSE(store->contains(kDocTypeSettingsKey));
    EXPECT_EQ(container.read(docTypeSettingsProvider).requireValue(), DocTypeSettings::defaults());
    // Discards the value in memory, so the next future loads again and proves that the defaults
    // hold for the store too.
    container.invalidate(docTypeSettingsProvider);
    EXPECT_EQ(test::runTask(container.future(docTypeSettingsProvider)), DocTypeSettings::defaults());
}

TEST_F(DocTypeSettingsControllerTest, LoadsWhatWasStoredBefore) {
    // Written before the provider is first used, so the value can come only from loading.
    store->setString(kDocTypeSettingsKey, QStringLiteral(R"({"prefixes": {"invoice": "FAC"}})"));
    EXPECT_EQ(test::runTask(container.future(docTypeSettingsProvider)).prefixFor("invoice"), "FAC");
}

}  // namespace
}  // namespace nelvo
