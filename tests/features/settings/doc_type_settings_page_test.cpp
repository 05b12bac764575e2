// The document type settings page: prefixes as they are stored, labels and descriptions in each
// language, the reset dialog, and a store-less session.
#include "features/settings/presentation/pages/doc_type_settings_page.h"
#include "core/async/start_guarded.h"
#include "design_system/controls/nelvo_button.h"
#include "features/security/presentation/security_panel.h"
#include "features/settings/presentation/pages/store_document_customization_card.h"
#include "settings/domain/document_kind_options.h"

#include "doc_type_settings_fixture.h"
#include "eventually.h"
#include "screenshot_look.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

namespace nelvo::test {
namespace {

class DocTypeSettingsPageTest : public DocTypeSettingsTest {
protected:
    // Returns as soon as the click is handled; callers wait for isSaving() to turn false before
    // checking the outcome.
    void typeAndSave(DocTypeTile* tile, const QString& text) {
        tile->field()->setText(text);
        tile->saveButton()->click();
    }
    // Runs the page's reset and answers its dialog with the button named `answer`.
    void answerReset(DocTypeSettingsPage& page, const char* answer) {
        bool done = false;
        // The reset stays suspended while its dialog is open, so it is started without waiting;
        // `done` turns true once the dialog has been answered and the reset has finished.
        startGuarded(&page, page.confirmAndReset(), [&done] { done = true; });
        QDialog* shown = nullptr;
        ASSERT_EVENTUALLY((shown = page.window()->findChild<QDialog*>(QStringLiteral("docTypeResetDialog"))));
        auto* button = shown->findChild<QPushButton*>(QString::fromLatin1(answer));
        ASSERT_NE(button, nullptr) << answer;
        button->click();
        ASSERT_EVENTUALLY(done);
    }
};

// Whitespace is stripped at the ends and kept inside: " dn-b2 " becomes "DN-B2", while "q t/#1"
// becomes "Q T/#1". A text that is blank after trimming falls back to the kind's default, even
// where "ABC" was stored before.
TEST_F(DocTypeSettingsPageTest, APrefixIsStoredTrimmedAndUpperCasedAndBlankGivesTheDefault) {
    const struct {
        const char* kind;
        const char* before;  // stored beforehand, or null
        const char* typed;
        const char* stored;
    } cases[] = {
        {"delivery_note", nullptr, " dn-b2 ", "DN-B2"},
        {"invoice", nullptr, "", "INV"},
        {"invoice", "ABC", "   ", "INV"},
        {"quotation", nullptr, "q t/#1", "Q T/#1"},
        {"stock_transfer_note", "X", "\tstn-7\n", "STN-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // New preferences and a new container for each case, so no prefix saved by one case can
        // satisfy the next.
        preferences = std::make_shared<InMemoryPreferencesStore>();
        if (c.before) {
            // Seeded before prepare() loads the settings; otherwise the page would start from the
            // defaults.
            storeSettings(DocTypeSettings().withPrefix(c.kind, c.before));
        }
        ProviderContainer fresh;
        prepare(fresh);
        // Declared after `fresh`, so the window and the page it owns are destroyed before the
        // container the page uses.
        QWidget window;
        auto* page = new DocTypeSettingsPage(fresh, &window);
        window.resize(900, 700);
        window.show();
        DocTypeTile* tile = page->tile(c.kind);
        ASSERT_NE(tile, nullptr);
        typeAndSave(tile, QString::fromUtf8(c.typed));
        ASSERT_EVENTUALLY(!tile->isSaving());
        // Checked in storage and again in the field, because the field has to show the normalised
        // prefix and not what was typed.
        EXPECT_EQ(stored().prefixFor(c.kind), c.stored);
        EXPECT_EQ(tile->field()->text(), QString::fromUtf8(c.stored));
        EXPECT_EQ(snackText(page), tile->label() + QStringLiteral(" prefix updated."));
    }
}

TEST_F(DocTypeSettingsPageTest, SavingOneKindKeepsUnsavedTypingInAnother) {
    start();
    QWidget window;
    auto* page = new DocTypeSettingsPage(container, &window);
    window.show();
    // Typed but not saved. Saving the quotation changes the shared settings, and the refresh that
    // follows must not overwrite this field.
    page->tile("invoice")->field()->setText("typing");
    typeAndSave(page->tile("quotation"), "qq");
    ASSERT_EVENTUALLY(!page->tile("quotation")->isSaving());
    EXPECT_EQ(page->tile("invoice")->field()->text(), "typing");
    EXPECT_EQ(page->tile("quotation")->field()->text(), "QQ");
    EXPECT_EQ(stored().prefixFor("invoice"), "INV");
}

TEST_F(DocTypeSettingsPageTest, AFailedPrefixSaveSaysSoAndKeepsWhatWasTyped) {
    // Kept under its concrete type so that `inner` can be examined after the failure.
    auto refusing = std::make_shared<UnwritablePreferences>();
    start(refusing);
    QWidget window;
    auto* page = new DocTypeSettingsPage(container, &window);
    window.show();
    DocTypeTile* tile = page->tile("invoice");
    typeAndSave(tile, " inv-x ");
    ASSERT_EVENTUALLY(!tile->isSaving());
    EXPECT_TRUE(snackText(page).startsWith("Failed to save: ")) << snackText(page).toStdString();
    // Still with its spaces and in lower case: the normalised form is not put in the field unless
    // the save succeeds, and the enabled button allows another try.
    EXPECT_EQ(tile->field()->text(), " inv-x ");
    EXPECT_FALSE(refusing->inner.contains(kDocTypeSettingsKey));
    EXPECT_TRUE(tile->saveButton()->isEnabled());
}

TEST_F(DocTypeSettingsPageTest, LabelsAndDescriptionsFollowTheLanguage) {
    const struct {
        const char* language;
        const char* invoiceLabel;
        const char* invoiceDescription;
        const char* saleLabel;
    } cases[] = {
        {"en", "Invoice", "Formal billing document issued to customers.", "Sale / Receipt"},
        {"ny", "Invoice", "Chikalata chovomerezeka cholipiritsa chomaperekedwa kwa makasitomala.",
         "Kugulitsa / Risiti"},
        {"ar", "فاتورة", "مستند فوترة رسمي يُصدر للعملاء.", "بيع / إيصال"},
        {"fr", "Facture", "Document officiel de facturation emis aux clients.", "Vente / Recu"},
        {"pt", "Fatura", "Documento formal de cobranca emitido aos clientes.", "Venda / Recibo"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Created before the page, whose texts are built in the language in force at that moment,
        // and destroyed after it.
        ScreenshotLook look(c.language);
        DocTypeSettingsPage page(container);
        ASSERT_EQ(page.tiles().size(), 7u);
        DocTypeTile* invoice = page.tile("invoice");
        EXPECT_EQ(invoice->findChild<QLabel*>("docTypeLabel")->text(), QString::fromUtf8(c.invoiceLabel));
        EXPECT_EQ(invoice->findChild<QLabel*>("docTypeDescription")->text(),
                  QString::fromUtf8(c.invoiceDescription));
        EXPECT_EQ(page.tile("sale")->label(), QString::fromUtf8(c.saleLabel));
    }
}

// Two stores carry branding, though the session is in just one of them, to show that the reset
// reaches beyond the current store.
TEST_F(DocTypeSettingsPageTest, ResetAsksFirstAndThenRemovesEveryStoresBranding) {
    StoreDocumentCustomization branded;
    branded.footerText = "Thanks";
    storeSettings(DocTypeSettings()
                      .withPrefix("invoice", "ZZ")
                      .withStoreCustomization("store-acme-main", branded)
                      .withStoreCustomization("store-other", branded));
    start();
    QWidget window;
    auto* page = new DocTypeSettingsPage(container, &window);
    window.resize(900, 700);
    window.show();
    EXPECT_EQ(page->customizationCard()->fieldText("footer_text"), "Thanks");

    // Cancelling must leave both the branding and the prefix as they were.
    answerReset(*page, "docTypeResetCancel");
    EXPECT_EQ(stored().storeCustomizations().size(), 2u);
    EXPECT_EQ(stored().prefixFor("invoice"), "ZZ");

    answerReset(*page, "docTypeResetConfirm");
    // The key itself is removed, not rewritten with default values; reading the absent key then
    // yields the defaults.
    EXPECT_FALSE(preferences->contains(kDocTypeSettingsKey));
    EXPECT_TRUE(stored().storeCustomizations().empty());
    EXPECT_EQ(page->tile("invoice")->field()->text(), "INV");
    EXPECT_EQ(page->customizationCard()->fieldText("footer_text"), "");
}

TEST_F(DocTypeSettingsPageTest, WithoutAStoreTheCardUsesTheDefaultKeyAndOffersNoUpload) {
    // The store is cleared in both places a session is read from: `session`, which the provider
    // override returns, and the persisted copy, which SetUp wrote with a store.
    session.store.reset();
    runTask(auth->persistSession(session));
    start();
    // The dialog would deliver a real file if asked, so the zero `opened` count below means it was
    // not opened, rather than that it was cancelled.
    dialog->answer = writeFile("logo.png");
    QWidget window;
    auto* page = new DocTypeSettingsPage(container, &window);
    window.resize(900, 700);
    window.show();
    StoreDocumentCustomizationCard* card = page->customizationCard();
    EXPECT_EQ(
        card->findChild<SecurityPanel*>()->subtitle(),
        "Applied to Current store. Use the store logo and footer details when available, otherwise Nelvo "
        "branding is used as the fallback.");
    EXPECT_FALSE(card->logoPanel()->pickButton()->isEnabled());
    // Called directly, because the disabled button blocks clicks but not these two entry points;
    // both must refuse by themselves.
    card->pickAndUploadLogo();
    card->handleLogoDrop({QUrl::fromLocalFile(writeFile("drop.png"))});
    card->setFieldText("footer_text", "Counter 2");
    card->saveButton()->click();
    ASSERT_EVENTUALLY(!card->isSaving());
    // Gives a wrongly started upload time to reach the service before the counts are checked for
    // zero.
    QTest::qWait(50);
    EXPECT_EQ(dialog->opened, 0);
    EXPECT_EQ(logoUploads(), 0u);
    // No store id and the "__default__" entry are the same slot: what the card saves without a
    // store is found by looking up std::nullopt.
    EXPECT_EQ(stored().customizationForStore(std::nullopt).footerText, "Counter 2");
    EXPECT_TRUE(stored().storeCustomizations().contains("__default__"));
    EXPECT_EQ(snackText(page), "Document customization saved for Current store.");
}

TEST_F(DocTypeSettingsPageTest, ASessionInAnotherStoreShowsThatStoresBranding) {
    StoreDocumentCustomization north;
    north.footerText = "North footer";
    storeSettings(DocTypeSettings().withStoreCustomization("store-north", north));
    start();
    QWidget window;
    auto* page = new DocTypeSettingsPage(container, &window);
    window.show();
    StoreDocumentCustomizationCard* card = page->customizationCard();
    // Saving a prefix changes the settings while the store stays the same, so this unsaved text
    // has to survive.
    card->setFieldText("website", "typed for main");
    typeAndSave(page->tile("invoice"), "inv2");
    ASSERT_EVENTUALLY(!page->tile("invoice")->isSaving());
    EXPECT_EQ(card->fieldText("website"), "typed for main");

    // South has no stored branding and must show an empty footer; North follows with its own. The
    // text typed for the main store must not be carried into either.
    for (const auto& [id, name, footer] :
         {std::tuple{"store-south", "South", ""}, std::tuple{"store-north", "North", "North footer"}}) {
        SCOPED_TRACE(id);
        session.store = WorkspaceContextSnapshot{.id = id, .name = name};
        // Makes the session override run again and pick up the new store.
        container.invalidate(signedInSessionProvider);
        // The subtitle names the store, so once it changes the card has moved on and its fields
        // can be compared.
        ASSERT_EVENTUALLY(card->findChild<SecurityPanel*>()->subtitle().contains(QString::fromLatin1(name)));
        EXPECT_EQ(card->fieldText("footer_text"), QString::fromLatin1(footer));
        EXPECT_EQ(card->fieldText("website"), "");
    }
}

}  // namespace
}  // namespace nelvo::test
