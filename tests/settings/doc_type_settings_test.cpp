/*
 * Covers document prefixes and per-store customizations as plain values, then the functions that
 * load them from preferences. Decoding is strict about the outer shapes and lenient about single
 * entries, and the loader turns the remaining failures into the defaults. Customizations are kept
 * only while they differ from an untouched one, so an empty entry is never stored.
 */
#include "settings/domain/doc_type_settings.h"
#include "core/json/json_decode_error.h"
#include "platform/preferences_store.h"
#include "settings/data/doc_type_settings_store.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

TEST(DocTypeSettings, DefaultPrefixesAndTheFallbackForOtherKinds) {
    const DocTypeSettings& d = DocTypeSettings::defaults();
    EXPECT_EQ(d.prefixFor("invoice"), "INV");
    EXPECT_EQ(d.prefixFor("receipt"), "RCPT");
    // Sales and receipts share one prefix.
    EXPECT_EQ(d.prefixFor("sale"), "RCPT");
    EXPECT_EQ(d.prefixFor("stock_transfer_note"), "STN");
    // A kind without its own prefix is derived from its name: upper case, with the underscore
    // turned into a hyphen.
    EXPECT_EQ(d.prefixFor("credit_note"), "CREDIT-NOTE");
    EXPECT_EQ(d.customizationForStore("store-1"), StoreDocumentCustomization{});
    EXPECT_EQ(d.customizationForStore(std::nullopt), StoreDocumentCustomization{});
}

TEST(DocTypeSettings, ReadsStoredPrefixesOverTheDefaultsAndCustomizationsAsStored) {
    // Mixes valid and odd entries: a number as prefix is read as the text "12", blank or null
    // texts become absent, and the entry for "s2" is dropped because it is no object, without
    // failing the rest.
    const Json stored = Json::parse(R"({
        "prefixes": {"invoice": "FAC", "credit_note": 12},
        "store_customizations": {
            "s1": {"use_store_branding": "false", "show_powered_by": false, "footer_text": "  Thanks  ",
                   "phone": "   ", "address": null},
            "s2": "not an object"
        }})");
    const DocTypeSettings settings = DocTypeSettings::fromJson(stored);
    EXPECT_EQ(settings.prefixFor("invoice"), "FAC");
    EXPECT_EQ(settings.prefixFor("quotation"), "QT");
    EXPECT_EQ(settings.prefixFor("credit_note"), "12");
    // The stored invoice prefix replaces a built-in one, so only credit_note adds to the count:
    // seven built-in kinds and one more.
    EXPECT_EQ(settings.prefixes().size(), 8u);
    ASSERT_EQ(settings.storeCustomizations().size(), 1u);
    // The id is trimmed before the lookup, so " s1 " finds "s1".
    const StoreDocumentCustomization s1 = settings.customizationForStore(" s1 ");
    EXPECT_TRUE(s1.useStoreBranding) << "only the JSON false turns a flag off";
    EXPECT_FALSE(s1.showPoweredBy);
    EXPECT_EQ(s1.footerText, "Thanks");
    EXPECT_EQ(s1.phone, std::nullopt);
    EXPECT_EQ(s1.address, std::nullopt);
    EXPECT_EQ(DocTypeSettings::fromJson(Json::parse(settings.toJson().dump())), settings);
}

TEST(DocTypeSettings, ShapesThatAreNotObjectsFailTheDecoding) {
    EXPECT_THROW(DocTypeSettings::fromJson(Json{{"prefixes", Json::array()}}), JsonDecodeError);
    EXPECT_THROW(DocTypeSettings::fromJson(Json{{"store_customizations", "x"}}), JsonDecodeError);
    EXPECT_THROW(DocTypeSettings::fromJson(Json::array()), JsonDecodeError);
    // Null counts as missing, unlike an array or a text in the same place.
    EXPECT_EQ(DocTypeSettings::fromJson(Json{{"prefixes", nullptr}}), DocTypeSettings::defaults());
}

TEST(DocTypeSettings, AStoreCustomizationWithoutExplicitValuesRemovesTheEntry) {
    StoreDocumentCustomization branded;
    branded.marketingLine = "Fresh every day";
    // A blank id and no id at all share the key "__default__", which is why the customization set
    // under "  " is found again with nullopt.
    const DocTypeSettings withBranding = DocTypeSettings::defaults().withStoreCustomization("  ", branded);
    EXPECT_EQ(withBranding.storeCustomizations().count("__default__"), 1u);
    EXPECT_EQ(withBranding.customizationForStore(std::nullopt), branded);

    StoreDocumentCustomization blank;
    // Text made of spaces counts as no value, so saving this customization erases the entry
    // instead of storing an empty one.
    blank.footerText = "   ";
    EXPECT_FALSE(blank.hasExplicitValues());
    const DocTypeSettings cleared = withBranding.withStoreCustomization(std::nullopt, blank);
    EXPECT_TRUE(cleared.storeCustomizations().empty());
    EXPECT_EQ(cleared.customizationForStore(std::nullopt), StoreDocumentCustomization{});

    StoreDocumentCustomization noPoweredBy;
    // The flags start as true, so switching one off is already a choice worth keeping.
    noPoweredBy.showPoweredBy = false;
    EXPECT_TRUE(noPoweredBy.hasExplicitValues());
}

TEST(StoreDocumentCustomization, WritesFlagsAlwaysAndOnlyTextsThatAreNotBlank) {
    StoreDocumentCustomization c;
    c.storeDisplayName = "Acme";
    c.email = " ";
    c.supportLine = "Call us";
    // Flags are written even at their default, while the blank email and the texts never set are
    // left out.
    EXPECT_EQ(
        c.toJson().dump(),
        R"({"use_store_branding":true,"show_powered_by":true,"store_display_name":"Acme","support_line":"Call us"})");
}

TEST(DocTypeSettingsStore, UnreadableStoredTextLoadsTheDefaults) {
    auto store = std::make_shared<InMemoryPreferencesStore>();
    // Some of these are no JSON and others are JSON of the wrong shape; fromJson throws for the
    // latter, but loading must yield the defaults for both.
    for (const char* text : {"not json", R"({"prefixes": ["INV"]})", "[]", ""}) {
        store->setString(kDocTypeSettingsKey, QString::fromUtf8(text));
        EXPECT_EQ(test::runTask(loadDocTypeSettings(store)), DocTypeSettings::defaults()) << text;
    }
    store->setString(kDocTypeSettingsKey,
                     QStringLiteral(R"({"store_customizations": {"s9": {"phone": "123"}}})"));
    EXPECT_EQ(test::runTask(loadDocumentCustomizationForStore("s9", store)).phone, "123");
}

}  // namespace
}  // namespace nelvo
