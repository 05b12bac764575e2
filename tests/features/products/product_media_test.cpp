/*
 * Checks how product images are picked, searched for, chosen and uploaded. The first tests cover
 * plain rules: file suffixes, the size cap, the candidate list and where chosen images go. The
 * search tests then hold each of the four sources at its own gate to control the order of the
 * answers. The Media section tests run the whole sheet over the sale repository and a fake
 * service, with only the file dialog and the image chooser replaced, and read user messages from
 * an attached notification queue. The last ones cover the editor page, the chooser's selection and
 * the texts accepted as image addresses.
 */
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/products/presentation/product_editor/picked_image_file.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_media_rules.h"
#include "features/products/presentation/product_editor/product_media_widgets.h"
#include "features/products/presentation/product_editor_page.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "eventually.h"
#include "fake_global_catalog.h"
#include "fixed_clock.h"
#include "gate.h"
#include "product_editor_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace nelvo {
namespace {

using namespace product_editor;

// The colour tells one test image from another. A test may call this again with the same colour
// and compare the bytes with those read from a file.
std::string pngBytes(QColor color = Qt::red) {
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QString writeFile(const QString& path, const std::string& bytes) {
    // The name may contain folders, as in "photos.v2/Shelf.JPG", and opening a file for writing
    // does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
    // The file closes as it goes out of scope here, so its bytes are written out before the caller
    // uses the path.
    return path;
}

TEST(ProductMediaRulesTest, TheUploadNameTakesOnlyTheFilesOwnPlainSuffix) {
    // The suffix is taken from the last path part, with either kind of slash, and put in lower
    // case. The dot in "photos.v2" does not count, so "Shelf" below it falls back to jpg, as do
    // empty suffixes and those with a space, a semicolon or a non-ASCII letter. The suffix need
    // not be an image type: "archive.tar.GZ" gives gz.
    for (const auto& [picked, extension] : std::vector<std::pair<std::string, std::string>>{
             {"photo.png", "png"},
             {"/home/me/photos.v2/Shelf.JPG", "jpg"},
             {"/home/me/photos.v2/Shelf", "jpg"},
             {"C:\\Users\\me\\photos.v2\\scan", "jpg"},
             {"D:\\pictures\\Front.WebP", "webp"},
             {"scan", "jpg"},
             {"label.", "jpg"},
             {"odd.jp g", "jpg"},
             {"odd.p/ng", "jpg"},
             {"evil.png;rm", "jpg"},
             {"unicode.\xC3\x89TE", "jpg"},
             {"archive.tar.GZ", "gz"},
         }) {
        EXPECT_EQ(pickedImageExtension(picked), extension) << picked;
    }
}

TEST(ProductMediaRulesTest, APickedFileAboveTheCapIsRefusedAndTheCapItselfPasses) {
    QTemporaryDir dir;
    // The cap is an argument, so tiny files are enough: with a cap of 10, ten bytes pass and
    // eleven are refused as too large. A file that does not exist gets a different refusal.
    const QString atCap = writeFile(dir.filePath("a.png"), std::string(10, 'x'));
    const QString over = writeFile(dir.filePath("b.png"), std::string(11, 'x'));
    const auto read = readPickedImageFile(atCap, 10);
    ASSERT_TRUE(std::holds_alternative<PickedImageFile>(read));
    EXPECT_EQ(std::get<PickedImageFile>(read).bytes, std::string(10, 'x'));
    EXPECT_EQ(std::get<PickedImageFile>(read).path, atCap);
    const auto refused = readPickedImageFile(over, 10);
    ASSERT_TRUE(std::holds_alternative<PickedImageRefusal>(refused));
    EXPECT_EQ(std::get<PickedImageRefusal>(refused), PickedImageRefusal::tooLarge);
    const auto missing = readPickedImageFile(dir.filePath("none.png"), 10);
    ASSERT_TRUE(std::holds_alternative<PickedImageRefusal>(missing));
    EXPECT_EQ(std::get<PickedImageRefusal>(missing), PickedImageRefusal::unreadable);
}

TEST(ProductMediaRulesTest, CandidatesKeepTheirOrderEachAddressOnceAndThreeAreOffered) {
    // Seven calls leave four entries. The missing and the empty address are dropped, and the
    // repeated one keeps its first name and source, so "Again" never appears. A missing name is
    // stored as an empty text.
    MediaCandidateList list;
    list.add("https://a/1.jpg", "One", MediaCandidateSource::catalogue);
    list.add(std::nullopt, "No image", MediaCandidateSource::web);
    list.add("", "Empty", MediaCandidateSource::web);
    list.add("https://a/1.jpg", "Again", MediaCandidateSource::web);
    list.add("https://a/2.jpg", std::nullopt, MediaCandidateSource::web);
    list.add("https://a/3.jpg", "Three", MediaCandidateSource::web);
    list.add("https://a/4.jpg", "Four", MediaCandidateSource::web);
    ASSERT_EQ(list.all().size(), 4u);
    EXPECT_EQ(list.all()[0], (MediaCandidate{"https://a/1.jpg", "One", MediaCandidateSource::catalogue}));
    EXPECT_EQ(list.all()[1].productName, "");
    // The fourth address stays in all() but is not offered.
    const std::vector<MediaCandidate> offered = list.offered();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[2].imageUrl, "https://a/3.jpg");
}

TEST(ProductMediaRulesTest, TheFirstChoiceFillsAnEmptyFeaturedImageAndTheRestJoinTheGallery) {
    const std::vector<MediaCandidate> chosen{{"https://a/2.jpg", "", MediaCandidateSource::web},
                                             {"https://a/1.jpg", "", MediaCandidateSource::catalogue}};
    ProductEditorState empty(ProductEditorInputs{"MAIN", {}, {}, std::nullopt});
    // The order of choice decides, not the source: the first entry becomes the featured image and
    // the second opens the gallery.
    applyChosenMedia(empty, chosen);
    EXPECT_EQ(empty.featuredImage.url, "https://a/2.jpg");
    ASSERT_EQ(empty.galleryImages.size(), 1u);
    EXPECT_EQ(empty.galleryImages[0]->url, "https://a/1.jpg");
    EXPECT_TRUE(empty.dirty());

    // With a featured image already set, nothing is replaced. Both chosen images go behind the
    // existing gallery entry, which makes 1 + 2 = 3.
    ProductEditorState filled(ProductEditorInputs{"MAIN", {}, {}, std::nullopt});
    filled.featuredImage.url = "https://own/f.jpg";
    filled.galleryImages.push_back(std::make_shared<MediaSlot>(MediaSlot{"https://own/g.jpg", std::nullopt}));
    applyChosenMedia(filled, chosen);
    EXPECT_EQ(filled.featuredImage.url, "https://own/f.jpg");
    ASSERT_EQ(filled.galleryImages.size(), 3u);
    EXPECT_EQ(filled.galleryImages[1]->url, "https://a/2.jpg");
    EXPECT_EQ(filled.galleryImages[2]->url, "https://a/1.jpg");
}

// The four sources of an image search, each answering when its gate opens.
class ProductMediaSearchTest : public ::testing::Test {
protected:
    // The filter is taken by value because it is read again after the wait, when the caller's
    // object may be gone.
    QCoro::Task<std::vector<CatalogProductSnapshot>> catalogue(CatalogProductFilter filter) {
        // A search by barcode and one by name go through the same port, so the key keeps them
        // apart, as in "code:590" and "catalogue:Tea". It names the gate and the entry in failing
        // alike.
        const std::string key =
            filter.barcode.empty() ? "catalogue:" + filter.query : "code:" + filter.barcode;
        asked.push_back(key);
        // Asking for a gate creates it closed. A std::map does not move its entries when others
        // are added, so a waiting source keeps a valid gate.
        co_await gates[key].wait();
        if (failing.count(key)) {
            throw std::runtime_error("down");
        }
        CatalogProductSnapshot first;
        first.name = "Catalogue tea";
        first.thumbnailUrl = "https://cat/thumb.jpg";
        if (!filter.barcode.empty()) {
            first.featuredUrl = "https://shared/tea.jpg";
        }
        // The second product is there to show that only the first one is used.
        co_return std::vector<CatalogProductSnapshot>{first, CatalogProductSnapshot{.name = "second"}};
    }
    QCoro::Task<std::optional<ExternalProductInfo>> lookup(std::string code) {
        asked.push_back("lookup:" + code);
        co_await gates["lookup"].wait();
        co_return ExternalProductInfo{std::string("Tea"), std::string("https://shared/tea.jpg")};
    }
    QCoro::Task<std::vector<ExternalProductSuggestion>> search(std::string query, int limit) {
        asked.push_back("search:" + query + "/" + std::to_string(limit));
        co_await gates["search"].wait();
        if (failing.count("search")) {
            throw std::runtime_error("down");
        }
        co_return std::vector<ExternalProductSuggestion>{{.name = "W1", .imageUrl = "https://web/1.jpg"},
                                                         {.name = "W2", .imageUrl = "https://web/2.jpg"},
                                                         {.name = "W3", .imageUrl = "https://web/3.jpg"}};
    }
    ProductMediaSearchPorts ports() {
        ProductMediaSearchPorts p;
        p.catalogue = [this](CatalogProductFilter f) { return catalogue(std::move(f)); };
        p.lookup = [this](std::string code) { return lookup(std::move(code)); };
        p.search = [this](std::string q, int limit) { return search(std::move(q), limit); };
        return p;
    }
    QCoro::Task<void> run(std::string barcode, std::string name) {
        // The ports object is a temporary that ends with this statement, before the await below.
        // The search must therefore keep its own copy to be able to go on after a source answers.
        QCoro::Task<std::vector<MediaCandidate>> searching = searchProductMedia(ports(), barcode, name);
        found = co_await std::move(searching);
        done = true;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> list;
        for (const MediaCandidate& c : found) {
            list.push_back(c.imageUrl);
        }
        return list;
    }

    std::map<std::string, test::Gate> gates;
    std::set<std::string> failing;
    std::vector<std::string> asked;
    std::vector<MediaCandidate> found;
    bool done = false;
};

TEST_F(ProductMediaSearchTest, EachSourceAsksAtOnceAndAnswersAddInTheOrderTheyArrive) {
    struct Case {
        std::string barcode, name;
        std::vector<std::string> asked;
    };
    for (const Case& c : std::vector<Case>{
             {"", "Tea", {"catalogue:Tea", "search:Tea/3"}},
             {"590", "", {"code:590", "lookup:590"}},
             {"590", "Tea", {"code:590", "lookup:590", "catalogue:Tea", "search:Tea/3"}},
         }) {
        // Fresh gates are closed again. Those left from the previous case are open and would let
        // the answers through at once.
        gates.clear();
        asked.clear();
        done = false;
        // A QCoro task starts running when it is called and returns at its first wait, so the list
        // of requests is complete here. The task object is kept until the case ends.
        QCoro::Task<void> running = run(c.barcode, c.name);
        EXPECT_EQ(asked, c.asked) << "every request is sent before any answer";
        EXPECT_FALSE(done);
        // Opening a gate resumes its waiting source within the call, so done can be checked right
        // after the loop with no event loop in between.
        for (auto& [key, gate] : gates) {
            gate.open();
        }
        EXPECT_TRUE(done);
    }

    // Web search first, then the lookup (an address the catalogue also has), then the catalogues.
    gates.clear();
    done = false;
    QCoro::Task<void> running = run("590", "Tea");
    gates["search"].open();
    gates["lookup"].open();
    gates["code:590"].open();
    gates["catalogue:Tea"].open();
    ASSERT_TRUE(done);
    // The web search brings three addresses and the lookup adds the shared one. The barcode
    // catalogue then brings that same address again, which adds nothing, and the catalogue search
    // by name adds the thumbnail last.
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://web/1.jpg", "https://web/2.jpg", "https://web/3.jpg",
                                                "https://shared/tea.jpg", "https://cat/thumb.jpg"}))
        << "the address found twice is offered once; only the catalogue's first product counts";
}

TEST_F(ProductMediaSearchTest, AFailedSourceOffersNothingAndTheOthersStillCount) {
    failing = {"search", "catalogue:Tea"};
    QCoro::Task<void> running = run("590", "Tea");
    for (auto& [key, gate] : gates) {
        gate.open();
    }
    ASSERT_TRUE(done);
    // The barcode catalogue's first product has both a thumbnail and a featured image, and only
    // the featured address appears. The thumbnail counts only where there is no featured image.
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://shared/tea.jpg"}));
}

// The editor's Media section over the sale repository and the fake service.
class ProductMediaSectionTest : public test::ProductEditorTest {
protected:
    void SetUp() override {
        test::ProductEditorTest::SetUp();
        NotificationService::attach(&notices);
    }
    void TearDown() override {
        // The queue is a member of this fixture, so it is detached before the fixture goes away
        // and the service is left with a pointer to it.
        NotificationService::attach(nullptr);
        test::ProductEditorTest::TearDown();
    }
    ProductEditorSheet* open(std::optional<PosProduct> product = std::nullopt) {
        ProductEditorSheetHooks hooks;
        // Saving and searching use the ports built from the container. Only the two hooks that
        // would ask the user something are answered by the fixture.
        hooks.ports = productEditorSavePorts(&container);
        hooks.mediaSearch = productMediaSearchPorts(&container);
        hooks.handleError = [this](std::exception_ptr) { ++handled; };
        hooks.pickImageFile = [this](QWidget*) { return pick(); };
        hooks.chooseMedia = [this](QWidget*, std::vector<MediaCandidate> candidates) {
            return chooseAmong(std::move(candidates));
        };
        sheet = std::make_unique<ProductEditorSheet>(ProductEditorInputs{"MAIN", {}, {}, std::move(product)},
                                                     std::move(hooks));
        sheet->resize(1200, 900);
        sheet->show();
        return sheet.get();
    }
    // A copy: QCoro's return_value moves from any lvalue it is given, the fixture's own member too.
    QCoro::Task<std::optional<QString>> pick() { co_return std::optional<QString>(nextPick); }
    QCoro::Task<std::optional<std::vector<MediaCandidate>>> chooseAmong(
        std::vector<MediaCandidate> candidates) {
        offered = candidates;
        std::vector<MediaCandidate> picked;
        // The indexes in choose are followed in their own order, so {1, 0} hands back the second
        // candidate first. An index past the end throws instead of picking something else.
        for (std::size_t i : choose) {
            picked.push_back(candidates.at(i));
        }
        co_return picked;
    }
    template <class T>
    T* find(const char* name) const {
        return sheet->findChild<T*>(QString::fromLatin1(name));
    }
    std::vector<QWidget*> galleryRows() const {
        std::vector<QWidget*> rows;
        // Child widgets come back in the order of the parent's child list, which need not be the
        // order on screen. Hidden rows are left out, and the rest are sorted by their place in the
        // layout.
        for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("productMediaGalleryRow"))) {
            if (!row->isHidden()) {
                rows.push_back(row);
            }
        }
        const auto place = [](QWidget* row) { return row->parentWidget()->layout()->indexOf(row); };
        std::sort(rows.begin(), rows.end(), [&](QWidget* a, QWidget* b) { return place(a) < place(b); });
        return rows;
    }
    QStringList errors() const {
        QStringList messages;
        for (const auto& entry : notices.entries()) {
            if (entry.type == NotificationType::error) {
                messages << entry.message;
            }
        }
        return messages;
    }
    void typeName(const QString& name) {
        QLineEdit* field = find<NelvoInputFrame>("productEditorName")->editor();
        field->setFocus();
        QTest::keyClicks(field, name);
    }

    test::FixedClock clock;
    int nextId = 0;
    // Must stay below the clock and nextId: members are built in the order they are declared, and
    // this one is given the clock and counts its ids with nextId.
    NotificationQueueController notices{[this] { return QString::number(++nextId); }, clock};
    std::unique_ptr<ProductEditorSheet> sheet;
    // Empty stands for a file dialog that was closed without a choice.
    std::optional<QString> nextPick;
    std::vector<std::size_t> choose;
    std::vector<MediaCandidate> offered;
    int handled = 0;
    QTemporaryDir files;
};

TEST_F(ProductMediaSectionTest, APickedThumbnailShowsAtOnceAndIsUploadedUnderItsKindAfterTheSave) {
    open();
    auto* box = find<MediaPreviewTile>("productMediaThumbnailBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->shown(), MediaPreviewTile::Shown::placeholder);
    // Both the dotted folder and the upper-case suffix matter for the file name checked in the
    // upload below.
    nextPick = writeFile(files.filePath("photos.v2/Shelf.JPG"), pngBytes());
    find<QPushButton>("productMediaUploadThumbnail")->click();
    ASSERT_EVENTUALLY(box->shown() == MediaPreviewTile::Shown::image);
    // Until the save the slot's url holds the local path, which is why the payload is checked for
    // it further down.
    EXPECT_EQ(sheet->state().featuredImage.url, nextPick->toStdString());
    EXPECT_TRUE(sheet->state().dirty());

    typeName(QStringLiteral("Shelf tea"));
    bool closed = false;
    QObject::connect(sheet.get(), &ProductEditorSheet::closeRequested, [&](bool saved) { closed = saved; });
    sheet->save();
    ASSERT_EVENTUALLY(closed);
    const auto posts = service.requestsTo("POST", "/products");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_FALSE(posts[0].json()["media"].contains("featured")) << "a picked file is no address";
    EXPECT_FALSE(posts[0].json()["media"].contains("thumbnail"));
    const std::string id = sheet->state().productId().value_or("");
    ASSERT_FALSE(id.empty());
    const QString path = QStringLiteral("/products/%1/media").arg(QString::fromStdString(id));
    const auto uploads = service.requestsTo("POST", path);
    ASSERT_EQ(uploads.size(), 1u);
    const QByteArray body = uploads[0].body;
    // The upload is named after its kind with the picked file's suffix in lower case, so
    // "Shelf.JPG" is sent as "thumbnail.jpg". In a multipart body an empty line separates a part's
    // headers from its value.
    EXPECT_TRUE(body.contains("name=\"image\"; filename=\"thumbnail.jpg\"")) << body.left(400).toStdString();
    EXPECT_TRUE(body.contains("name=\"type\"\r\n\r\nthumbnail")) << body.left(600).toStdString();
    // The product is read back after the upload.
    std::size_t uploadAt = 0, readAt = 0;
    // Each index ends on the last matching request. If the product were never read back, readAt
    // would stay 0 and the comparison would fail.
    for (std::size_t i = 0; i < service.requests().size(); ++i) {
        const auto& r = service.requests()[i];
        if (r.method == "POST" && r.path == path) {
            uploadAt = i;
        }
        if (r.method == "GET" && r.path == QStringLiteral("/products/") + QString::fromStdString(id)) {
            readAt = i;
        }
    }
    EXPECT_GT(readAt, uploadAt);
    // The local path has given way to the address from the service and the picked bytes are gone,
    // so the slot no longer stands for a file.
    EXPECT_NE(sheet->state().featuredImage.url.find("/storage/products/" + id + "/"), std::string::npos)
        << sheet->state().featuredImage.url;
    EXPECT_FALSE(sheet->state().featuredImage.pickedBytes);
}

TEST_F(ProductMediaSectionTest, AFileAboveTheCapIsRefusedWithAMessageAndChangesNothing) {
    open();
    // One byte above the cap is enough to be refused; the content is no image, but the size alone
    // decides the message.
    nextPick = writeFile(files.filePath("huge.png"), std::string(std::size_t(kMaxPickedImageBytes) + 1, 'x'));
    find<QPushButton>("productMediaUploadThumbnail")->click();
    ASSERT_EVENTUALLY(!errors().isEmpty());
    EXPECT_EQ(errors().front(), QStringLiteral("Maximum allowed: 10 MB"));
    EXPECT_EQ(sheet->state().featuredImage.url, "");
    EXPECT_FALSE(sheet->state().featuredImage.pickedBytes);
    EXPECT_FALSE(sheet->state().dirty());

    // The second click acts like a cancelled dialog. No message or change is expected, so there is
    // only a fixed wait.
    nextPick.reset();
    find<QPushButton>("productMediaUploadThumbnail")->click();
    QTest::qWait(20);
    EXPECT_FALSE(sheet->state().dirty()) << "a dialog closed without a file changes nothing";
}

TEST_F(ProductMediaSectionTest, GalleryRowsAddRemoveAndKeepTheirPickedImages) {
    open();
    EXPECT_TRUE(find<QLabel>("productMediaGalleryImages")->isHidden()) << "no label for an empty gallery";
    for (int i = 0; i < 3; ++i) {
        find<QPushButton>("productMediaAddGalleryImage")->click();
    }
    // These pointers are used until the end of the test. After the middle row is removed, only
    // rows[0] and rows[2] may still be touched.
    std::vector<QWidget*> rows = galleryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(find<QLabel>("productMediaGalleryImages")->isHidden());
    QLineEdit* first =
        rows[0]->findChild<NelvoInputFrame*>(QStringLiteral("productMediaGalleryUrl"))->editor();
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("https://cdn/a.jpg"));
    nextPick = writeFile(files.filePath("third.png"), pngBytes(Qt::blue));
    rows[2]->findChild<QToolButton*>(QStringLiteral("productMediaGalleryUpload"))->click();
    ASSERT_EVENTUALLY(sheet->state().galleryImages[2]->pickedBytes.has_value());
    EXPECT_EQ(
        rows[2]->findChild<NelvoInputFrame*>(QStringLiteral("productMediaGalleryUrl"))->editor()->text(),
        *nextPick)
        << "the picked file's path stands in the row's field";

    rows[1]->findChild<QToolButton*>(QStringLiteral("productMediaGalleryRemove"))->click();
    ASSERT_EVENTUALLY(galleryRows().size() == 2u);
    // The third image moves from index 2 to 1 in the state, while its widgets are still reached
    // through rows[2].
    ASSERT_EQ(sheet->state().galleryImages.size(), 2u);
    EXPECT_EQ(sheet->state().galleryImages[0]->url, "https://cdn/a.jpg");
    EXPECT_EQ(sheet->state().galleryImages[1]->pickedBytes, pngBytes(Qt::blue));
    EXPECT_EQ(galleryRows()[0], rows[0]) << "the rows left are the same widgets";

    // An address typed over a picked file keeps the picked image shown and uploaded.
    QLineEdit* last =
        rows[2]->findChild<NelvoInputFrame*>(QStringLiteral("productMediaGalleryUrl"))->editor();
    // The typed text replaces only the url. The picked bytes stay in the slot, and the tile goes
    // on showing them.
    last->selectAll();
    QTest::keyClicks(last, QStringLiteral("https://cdn/b.jpg"));
    EXPECT_EQ(sheet->state().galleryImages[1]->url, "https://cdn/b.jpg");
    EXPECT_TRUE(sheet->state().galleryImages[1]->pickedBytes.has_value());
    EXPECT_EQ(rows[2]->findChild<MediaPreviewTile*>()->shown(), MediaPreviewTile::Shown::image);
}

TEST_F(ProductMediaSectionTest, TheImageSearchOffersAtMostThreeAndTheChoiceFillsTheForm) {
    // The catalogue product and suggestion B share one address, so the two answers overlap and the
    // checks for repeats below have something to find.
    fakeGlobalCatalog(service)["products"].push_back(
        Json{{"id", "g1"}, {"name", "Green tea"}, {"media", {{"featured", "https://cat/green.jpg"}}}});
    service.state()["external_products"]["suggestions"] =
        Json::array({Json{{"name", "Green tea A"}, {"image_url", "https://web/a.jpg"}},
                     Json{{"name", "Green tea B"}, {"image_url", "https://cat/green.jpg"}},
                     Json{{"name", "Green tea C"}, {"image_url", "https://web/c.jpg"}},
                     Json{{"name", "Green tea D"}, {"image_url", "https://web/d.jpg"}}});
    open();
    find<QPushButton>("productMediaSearchButton")->click();
    ASSERT_EVENTUALLY(!errors().isEmpty());
    EXPECT_EQ(errors().front(),
              QStringLiteral("Add a barcode or a product name first to search for images."));
    // Counted only now, so requests made while the sheet was opening do not enter the sum below.
    const std::size_t before = service.requests().size();

    typeName(QStringLiteral("Green tea"));
    choose = {1, 0};
    find<QPushButton>("productMediaSearchButton")->click();
    EXPECT_FALSE(find<QPushButton>("productMediaSearchButton")->isEnabled()) << "no second search meanwhile";
    // The chooser is answered first and the button comes back afterwards, so the form is read only
    // once the search has finished.
    ASSERT_EVENTUALLY(!offered.empty());
    ASSERT_EVENTUALLY(find<QPushButton>("productMediaSearchButton")->isEnabled());
    std::size_t searches = 0;
    for (std::size_t i = before; i < service.requests().size(); ++i) {
        const QString path = service.requests()[i].path;
        // The prefix also matches the outside search, whose path is
        // /catalog/products/external-search, so both sources are counted here.
        searches += path.startsWith(QStringLiteral("/catalog/products")) ? 1 : 0;
    }
    EXPECT_LE(searches, 4u);
    EXPECT_EQ(searches, 2u) << "a name alone asks the catalogue and the outside search";
    ASSERT_EQ(offered.size(), 3u);
    std::set<std::string> urls;
    for (const MediaCandidate& c : offered) {
        EXPECT_TRUE(urls.insert(c.imageUrl).second) << c.imageUrl << " offered twice";
    }
    // The result is compared with what was offered instead of with fixed addresses, because the
    // order of the candidates depends on which answer arrives first. The choice {1, 0} makes the
    // second one featured.
    EXPECT_EQ(sheet->state().featuredImage.url, offered[1].imageUrl);
    ASSERT_EQ(sheet->state().galleryImages.size(), 1u);
    EXPECT_EQ(sheet->state().galleryImages[0]->url, offered[0].imageUrl);
    EXPECT_EQ(galleryRows().size(), 1u);
    EXPECT_TRUE(sheet->state().dirty());
}

TEST_F(ProductMediaSectionTest, TheEditorPageSearchesImagesThroughTheService) {
    // No hooks are passed here, so this covers the page's own wiring of the image search to the
    // container.
    ProductEditorPage page(&container, &router, {"MAIN", {}, {}, std::nullopt, std::nullopt});
    page.resize(1200, 900);
    page.show();
    // The page may have no editor yet right after it is shown, so the pointer is tested before it
    // is used.
    ASSERT_EVENTUALLY(page.editor() && page.editor()->isVisible());
    QLineEdit* name =
        page.editor()->findChild<NelvoInputFrame*>(QStringLiteral("productEditorName"))->editor();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Oolong"));
    page.editor()->findChild<QPushButton*>(QStringLiteral("productMediaSearchButton"))->click();
    const auto imageSearches = [this] {
        std::size_t count = 0;
        for (const auto& r : service.requestsTo("GET", QStringLiteral("/catalog/products/external-search"))) {
            // Only requests with a limit of 3 are counted, the number the image search asks for.
            count += r.query.queryItemValue(QStringLiteral("limit")) == QStringLiteral("3") ? 1 : 0;
        }
        return count;
    };
    ASSERT_EVENTUALLY(imageSearches() == 1u);
    ASSERT_EVENTUALLY(errors().contains(QStringLiteral("No images were found for this product.")));
}

TEST(ProductMediaSheetTest, TilesToggleAndAddHandsBackTheSelectionInTheOrderChosen) {
    MediaSearchSheet sheet({{"https://a/1.jpg", "One", MediaCandidateSource::catalogue},
                            {"https://a/2.jpg", "", MediaCandidateSource::web},
                            {"https://a/3.jpg", "Three", MediaCandidateSource::web}},
                           QUrl(QStringLiteral("https://svc.example")));
    EXPECT_FALSE(sheet.addButton()->isEnabled());
    EXPECT_EQ(sheet.addButton()->text(), QStringLiteral("Add image"));
    // The selection runs through [2], [2, 0], [0] and [0, 2]. The button's text follows its size,
    // with a singular form for one image.
    sheet.toggle(2);
    EXPECT_EQ(sheet.addButton()->text(), QStringLiteral("Add 1 image"));
    sheet.toggle(0);
    sheet.toggle(2);
    sheet.toggle(2);
    EXPECT_EQ(sheet.addButton()->text(), QStringLiteral("Add 2 images"));
    ASSERT_EQ(sheet.chosen().size(), 2u);
    EXPECT_EQ(sheet.chosen()[0].imageUrl, "https://a/1.jpg") << "taken out and chosen again moves to the end";
    EXPECT_EQ(sheet.chosen()[1].imageUrl, "https://a/3.jpg");
}

TEST(ProductMediaPreviewTest, TextsThatAreNoAddressAreNeverOpened) {
    const QUrl base(QStringLiteral("https://svc.example/api"));
    // A drive letter with its colon could be read as a URL scheme, so the Windows path is a case
    // of its own. A file address and a blank text give no url either.
    EXPECT_FALSE(mediaImageSource(QStringLiteral("C:\\photos\\a.png"), base).url.has_value());
    EXPECT_FALSE(mediaImageSource(QStringLiteral("file:///etc/passwd"), base).url.has_value());
    EXPECT_FALSE(mediaImageSource(QStringLiteral("  "), base).url.has_value());
    EXPECT_FALSE(mediaImageSource(QStringLiteral("x"), base).localFile.has_value());
    // Spaces around an address are cut off before it is used.
    EXPECT_EQ(mediaImageSource(QStringLiteral(" https://cdn/a.jpg "), base).url, QUrl("https://cdn/a.jpg"));
}

}  // namespace
}  // namespace nelvo
