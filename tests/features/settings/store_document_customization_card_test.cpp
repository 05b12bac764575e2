// The branding card over the fake service: what a save stores, dropped and picked logos, and
// failures of the upload, the save and the clear.
#include "features/settings/presentation/pages/store_document_customization_card.h"
#include "design_system/controls/nelvo_button.h"
#include "features/settings/presentation/pages/doc_type_settings_page.h"

#include "doc_type_settings_fixture.h"
#include "eventually.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace nelvo::test {
namespace {

// Drives the card through its real page, with the network, the file dialog and the preferences
// replaced by fakes from the base fixture. Tests that need one card seed the settings, call
// start() and then open(). Those that loop over cases build a new container and page per case and
// leave `page` alone.
class StoreDocumentCustomizationCardTest : public DocTypeSettingsTest {
protected:
    // The page becomes a child of `window` and is deleted with it, so the returned card must not
    // be used after the window has gone out of scope. The container has to be ready before this
    // call, because the page is built on it.
    StoreDocumentCustomizationCard* open(QWidget& window) {
        page = new DocTypeSettingsPage(container, &window);
        window.resize(1000, 800);
        // The window has no layout, so the page does not follow its size and is resized by hand.
        page->resize(1000, 800);
        window.show();
        return page->customizationCard();
    }
    // Drags `paths` over the logo panel and drops them there, as the desktop does.
    static void dropFiles(LogoUploadPanel* panel, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
        }
        data.setUrls(urls);
        const QPoint at = panel->rect().center();
        // Qt sends a drag enter before a drop, and the panel gets the same order here. sendEvent()
        // delivers at once and takes no ownership, so the events and the mime data can live on the
        // stack.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &drop);
    }
    // Gives the file name sent with the upload at `index`, counted from zero, or a null string
    // when there is no such upload or it names no file.
    QString fileNameOfUpload(std::size_t index = 0) const {
        std::size_t seen = 0;
        for (const FakeRequest& request : service.requests()) {
            // The counter stands last in the condition, so it rises for logo uploads alone; other
            // requests do not shift the index.
            if (request.method == "POST" && request.path.endsWith(QStringLiteral("/logo")) &&
                seen++ == index) {
                // The searched text is 10 characters long, so the name starts at at + 10 and runs
                // to the next quote. With at = 40 and first.jpeg, the name starts at 50, the
                // closing quote is at 60, and the length is 60 - 40 - 10 = 10.
                const qsizetype at = request.body.indexOf("filename=\"");
                return at < 0 ? QString()
                              : QString::fromUtf8(
                                    request.body.mid(at + 10, request.body.indexOf('"', at + 10) - at - 10));
            }
        }
        return {};
    }
    // Also gives the default customization when the store has no entry, so this value alone does
    // not show whether an entry exists.
    StoreDocumentCustomization storedForStore() const {
        return stored().customizationForStore(std::string("store-acme-main"));
    }

    // Set by open() and owned by the window passed to it; null in tests that build their own page.
    DocTypeSettingsPage* page = nullptr;
};

// A customization that equals the defaults after trimming is not stored. Trimming touches the ends
// only: the line break inside the address stays, while an email of three blanks becomes absent.
TEST_F(StoreDocumentCustomizationCardTest, ASaveStoresTrimmedTextsAndLeavesNoEntryForDefaults) {
    const struct {
        const char* name;
        bool brandingOn;
        std::map<std::string, QString> typed;
        bool entryKept;
        StoreDocumentCustomization expected;
    } cases[] = {
        {"blanks only with branding on", true, {{"address", "   "}, {"footer_text", "\n"}}, false, {}},
        {"branding off keeps only the flags",
         false,
         {},
         true,
         StoreDocumentCustomization{.useStoreBranding = false}},
        {"texts trimmed, blank ones absent",
         true,
         {{"address", "  12 Kamuzu Rd\nLilongwe  "}, {"phone", " 0999 "}, {"email", "   "}},
         true,
         StoreDocumentCustomization{.address = "12 Kamuzu Rd\nLilongwe", .phone = "0999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per case keeps what one case saved from being loaded by the next. It is
        // replaced before prepare() sets up the container.
        preferences = std::make_shared<InMemoryPreferencesStore>();
        // Declared ahead of the window because locals are destroyed in reverse order: the window
        // takes the page down while the container it was built on still exists.
        ProviderContainer fresh;
        prepare(fresh);
        QWidget window;
        auto* shown = new DocTypeSettingsPage(fresh, &window);
        window.show();
        StoreDocumentCustomizationCard* card = shown->customizationCard();
        card->brandingSwitch()->setChecked(c.brandingOn);
        for (const auto& [key, text] : c.typed) {
            card->setFieldText(key, text);
        }
        card->saveButton()->click();
        // The click only begins the save, so the stored settings and the message are read after it
        // has ended.
        ASSERT_EVENTUALLY(!card->isSaving());
        // Needed beside the comparison below, since a missing entry and an entry full of defaults
        // both read as the defaults.
        EXPECT_EQ(stored().storeCustomizations().contains("store-acme-main"), c.entryKept);
        EXPECT_EQ(stored().customizationForStore(std::string("store-acme-main")), c.expected);
        EXPECT_EQ(snackText(card), "Document customization saved for Acme Main Store.");
    }
}

// The test changes one text and never touches the flag. A save that built the entry from the
// edited texts alone would lose the stored false.
TEST_F(StoreDocumentCustomizationCardTest, AStoredPoweredByOffSurvivesASaveFromTheCard) {
    StoreDocumentCustomization quiet;
    quiet.showPoweredBy = false;
    // Stored before start() and open(), so that the card has the entry when it is first filled.
    storeSettings(DocTypeSettings().withStoreCustomization("store-acme-main", quiet));
    start();
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    card->setFieldText("support_line", "Call 0888");
    card->saveButton()->click();
    ASSERT_EVENTUALLY(!card->isSaving());
    EXPECT_FALSE(storedForStore().showPoweredBy);
    EXPECT_EQ(storedForStore().supportLine, "Call 0888");
}

TEST_F(StoreDocumentCustomizationCardTest, ADroppedLogoUploadsTheFirstSupportedFileAndSavesEveryField) {
    const struct {
        const char* name;
        QStringList files;
        const char* uploadedName;  // null: nothing is uploaded
    } cases[] = {
        {"capital .PNG", {"BRAND.PNG"}, "BRAND.PNG"},
        {".bmp is ignored", {"brand.bmp"}, nullptr},
        {"of two images only the first", {"first.jpeg", "second.webp"}, "first.jpeg"},
        {"an unsupported first file stops the drop", {"notes.txt", "brand.png"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake service outlives the cases, and the counts below assume that its list starts
        // empty.
        service.clearRequests();
        preferences = std::make_shared<InMemoryPreferencesStore>();
        ProviderContainer fresh;
        prepare(fresh);
        QWidget window;
        auto* shown = new DocTypeSettingsPage(fresh, &window);
        window.resize(1000, 800);
        window.show();
        StoreDocumentCustomizationCard* card = shown->customizationCard();
        card->setFieldText("header_tagline", "  Fresh daily ");
        card->setFieldText("footer_text", "Thank you");
        QStringList paths;
        for (const QString& file : c.files) {
            paths << writeFile(file);
        }
        dropFiles(card->logoPanel(), paths);
        // The drop ends the highlighted drag state even when the file is refused.
        EXPECT_FALSE(card->logoPanel()->isDragging());
        if (!c.uploadedName) {
            // There is no event to wait for when nothing should happen, so the event loop runs for
            // a moment to let a wrong upload show up.
            QTest::qWait(100);
            EXPECT_EQ(logoUploads(), 0u);
            // A refused file must not save the typed texts either.
            EXPECT_FALSE(preferences->contains(kDocTypeSettingsKey));
            continue;
        }
        // isUploading() is also false before an upload begins, so the wait needs the request count
        // as well.
        ASSERT_EVENTUALLY(logoUploads() == 1u && !card->isUploading());
        EXPECT_EQ(fileNameOfUpload(), QString::fromLatin1(c.uploadedName));
        const StoreDocumentCustomization saved =
            stored().customizationForStore(std::string("store-acme-main"));
        // The service answers with a path below its root, and the saved link is absolute.
        // section() keeps the part of the base address ahead of /api/v1, and the storage path
        // follows it.
        EXPECT_EQ(saved.logoUrl, service.baseUrl().section("/api/v1", 0, 0).toStdString() +
                                     "/storage/stores/store-acme-main/logo.png");
        EXPECT_EQ(saved.headerTagline, "Fresh daily");
        EXPECT_EQ(saved.footerText, "Thank you");
    }
}

// A slash inside a store id has to be sent as %2F. Left as it is, north/2 would become two
// segments and the request would name another path.
TEST_F(StoreDocumentCustomizationCardTest, APickedLogoUploadsUnderTheStoreIdAsOnePathSegment) {
    const struct {
        const char* storeId;
        const char* encodedPath;
    } cases[] = {
        {"store-acme-main", "/stores/store-acme-main/logo"},
        {"north/2", "/stores/north%2F2/logo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storeId);
        service.clearRequests();
        session.store = WorkspaceContextSnapshot{.id = c.storeId, .name = "North"};
        preferences = std::make_shared<InMemoryPreferencesStore>();
        ProviderContainer fresh;
        prepare(fresh);
        // The fake dialog returns this path at once, in place of a user's choice.
        dialog->answer = writeFile("picked.gif");
        QWidget window;
        auto* shown = new DocTypeSettingsPage(fresh, &window);
        window.show();
        StoreDocumentCustomizationCard* card = shown->customizationCard();
        card->logoPanel()->pickButton()->click();
        ASSERT_EVENTUALLY(logoUploads() == 1u && !card->isUploading());
        // Held in a local because the iterators from begin() and end() must belong to one list
        // that lives until the last use of `upload`.
        const auto posted = service.requests();
        const auto upload = std::find_if(posted.begin(), posted.end(),
                                         [](const FakeRequest& r) { return r.method == "POST"; });
        ASSERT_NE(upload, posted.end());
        // Compared in encoded form, as a decoded path would no longer tell the slash in the id
        // from a separator.
        EXPECT_EQ(upload->encodedPath, QString::fromLatin1(c.encodedPath));
        EXPECT_EQ(fileNameOfUpload(), "picked.gif");
        EXPECT_TRUE(stored().customizationForStore(std::string(c.storeId)).logoUrl.has_value());
    }
}

// The old link must stay in two places, on the card and in the stored settings; otherwise a later
// save could write an empty or broken logo.
TEST_F(StoreDocumentCustomizationCardTest, AFailedUploadKeepsTheOldLogoAndSaysWhy) {
    StoreDocumentCustomization old;
    old.logoUrl = "https://cdn.example/old.png";
    storeSettings(DocTypeSettings().withStoreCustomization("store-acme-main", old));
    start();
    service.script("POST", "/stores/:id/logo",
                   FakeResponse::json(422, Json{{"message", "The logo is too large."}}));
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    dropFiles(card->logoPanel(), {writeFile("big.png")});
    ASSERT_EVENTUALLY(logoUploads() == 1u && !card->isUploading());
    EXPECT_EQ(card->logoUrl(), "https://cdn.example/old.png");
    EXPECT_EQ(storedForStore().logoUrl, "https://cdn.example/old.png");
    EXPECT_TRUE(snackText(card).startsWith("Logo upload failed: ")) << snackText(card).toStdString();
    // The panel must leave its busy state after a failure too, or the user could not try again.
    EXPECT_TRUE(card->logoPanel()->pickButton()->isEnabled());
}

TEST_F(StoreDocumentCustomizationCardTest, WhileUploadingTheLogoPanelTakesNothingButSaveStaysUsable) {
    start();
    service.script("POST", "/stores/:id/logo",
                   FakeResponse::ok(Json{{"url", "/storage/stores/store-acme-main/logo.png"}}).after(600));
    dialog->answer = writeFile("other.png");
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    dropFiles(card->logoPanel(), {writeFile("slow.png")});
    // Checked with no wait in between: the busy state has to be set during the drop itself, or a
    // second drop could slip in.
    ASSERT_TRUE(card->isUploading());
    EXPECT_FALSE(card->logoPanel()->pickButton()->isEnabled());
    EXPECT_EQ(card->logoPanel()->statusLine()->text(), "Uploading logo...");
    dropFiles(card->logoPanel(), {writeFile("again.png")});
    // A click on the panel's own surface, near its corner and away from the disabled button, must
    // not open the file dialog.
    QTest::mouseClick(card->logoPanel(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(dialog->opened, 0);
    EXPECT_TRUE(card->saveButton()->isEnabled());
    EXPECT_TRUE(card->brandingSwitch()->isEnabled());
    ASSERT_EVENTUALLY(!card->isUploading());
    // Counted after the first upload has ended, which also shows that the second drop was not kept
    // for later.
    EXPECT_EQ(logoUploads(), 1u);
}

TEST_F(StoreDocumentCustomizationCardTest, FailedSavesAndClearsSayFailedToSaveAndKeepTheEdits) {
    auto refusing = std::make_shared<UnwritablePreferences>();
    StoreDocumentCustomization before;
    before.footerText = "Old footer";
    // Writing is allowed just long enough to seed the old entry, then refused before the page
    // starts, so the load succeeds and later writes fail.
    refusing->refuse = false;
    refusing->setString(
        kDocTypeSettingsKey,
        QString::fromStdString(
            DocTypeSettings().withStoreCustomization("store-acme-main", before).toJson().dump()));
    refusing->refuse = true;
    start(refusing);
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    ASSERT_EQ(card->fieldText("footer_text"), "Old footer");
    // Both buttons meet the same edits. For the clear button this means that the fields may be
    // emptied only after the write has succeeded.
    for (NelvoButton* button : {card->saveButton(), card->clearButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        card->setFieldText("footer_text", "New footer");
        card->setFieldText("website", "acme.test");
        card->brandingSwitch()->setChecked(false);
        button->click();
        ASSERT_EVENTUALLY(!card->isSaving());
        EXPECT_TRUE(snackText(card).startsWith("Failed to save: ")) << snackText(card).toStdString();
        EXPECT_EQ(card->fieldText("footer_text"), "New footer");
        EXPECT_EQ(card->fieldText("website"), "acme.test");
        EXPECT_FALSE(card->brandingSwitch()->isChecked());
        EXPECT_TRUE(card->saveButton()->isEnabled());
        // Read from the inner store, past the refusing wrapper, to show that the old entry is
        // still whole.
        EXPECT_EQ(readDocTypeSettings(refusing->inner).customizationForStore(std::string("store-acme-main")),
                  before);
    }
}

// Clearing drops one store's entry from a shared set, so the other store's entry must remain. The
// card then shows the defaults, with branding back on although it was stored as off.
TEST_F(StoreDocumentCustomizationCardTest, ClearRemovesTheStoresEntryAndEmptiesTheFields) {
    StoreDocumentCustomization before;
    before.footerText = "Old footer";
    before.useStoreBranding = false;
    storeSettings(DocTypeSettings()
                      .withStoreCustomization("store-acme-main", before)
                      .withStoreCustomization("store-other", before));
    start();
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    card->clearButton()->click();
    ASSERT_EVENTUALLY(!card->isSaving());
    EXPECT_FALSE(stored().storeCustomizations().contains("store-acme-main"));
    EXPECT_TRUE(stored().storeCustomizations().contains("store-other"));
    EXPECT_EQ(card->fieldText("footer_text"), "");
    EXPECT_TRUE(card->brandingSwitch()->isChecked());
    EXPECT_EQ(snackText(card), "Store-specific document customization was cleared.");
}

TEST_F(StoreDocumentCustomizationCardTest, ClearLogoWaitsForTheNextSave) {
    StoreDocumentCustomization before;
    before.logoUrl = "https://cdn.example/logo.png";
    storeSettings(DocTypeSettings().withStoreCustomization("store-acme-main", before));
    start();
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    ASSERT_TRUE(card->logoPanel()->clearButton()->isVisible());
    static_cast<QAbstractButton*>(card->logoPanel()->clearButton())->click();
    EXPECT_EQ(card->logoUrl(), "");
    EXPECT_FALSE(card->logoPanel()->clearButton()->isVisible());
    // Removing the logo is an edit like any other: the card shows it as gone, while the stored
    // link stays until Save.
    EXPECT_EQ(storedForStore().logoUrl, "https://cdn.example/logo.png");
    card->saveButton()->click();
    ASSERT_EVENTUALLY(!card->isSaving());
    // The card's empty link is stored as no link, not as empty text.
    EXPECT_FALSE(storedForStore().logoUrl.has_value());
}

// The panel's own width decides the arrangement, not the window's, so the last check ties the
// result to the panel's limit.
TEST_F(StoreDocumentCustomizationCardTest, TheLogoPanelPutsThePreviewBesideItsDetailsOnlyWhenWide) {
    start();
    QWidget window;
    StoreDocumentCustomizationCard* card = open(window);
    for (const auto& [width, beside] : {std::pair{1000, true}, std::pair{520, false}}) {
        window.resize(width, 800);
        page->resize(width, 800);
        // The new arrangement may need a turn of the event loop after the resize, hence the wait.
        ASSERT_EVENTUALLY(card->logoPanel()->previewBesideDetails() == beside);
        EXPECT_EQ(card->logoPanel()->width() >= LogoUploadPanel::kSideBySideWidth, beside) << width;
    }
}

}  // namespace
}  // namespace nelvo::test
