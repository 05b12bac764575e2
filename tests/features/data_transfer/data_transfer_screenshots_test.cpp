/*
 * Renders the data transfer page and its mapping dialog to PNG files, two for each of four looks.
 * Each round uses a fresh window and page but the same fake service, container and file dialog. It
 * first picks a file that can be previewed and takes a shot, then picks one with unmatched columns
 * and takes the dialog over the old preview. Apart from reaching these states and saving the
 * files, nothing about the pictures is checked.
 */
#include "features/data_transfer/presentation/data_transfer_page.h"

#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/state/state.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/data_transfer/data/data_transfer_providers.h"
#include "features/data_transfer/presentation/column_mapping_dialog.h"

#include "eventually.h"
#include "fake_service.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <chrono>

namespace nelvo::test {
namespace {

// The value of next stays set after an answer, so it has to be replaced before a different file is
// picked.
class OneFileDialog final : public OpenFileDialog {
public:
    QCoro::Task<std::optional<ChosenFile>> chooseFile(QWidget*, QStringList) override { co_return next; }
    std::optional<ChosenFile> next;
};

// The data transfer page with a preview, and the column mapping over it, in both languages and
// themes, for a look by eye (build/screenshots).
TEST(DataTransferScreenshots, PreviewAndMapping) {
    FakeService service;
    ASSERT_TRUE(service.start());
    HttpClientOptions options;
    options.baseUrl = QUrl(service.baseUrl());
    options.timeouts.receive = std::chrono::milliseconds(3000);
    auto client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
    AppSession session;
    session.token = "token-1";
    session.tenant = TenantContextSnapshot{.id = "tenant-acme", .code = "ACME", .name = "Acme"};
    auto picker = std::make_shared<OneFileDialog>();
    ProviderContainer container;
    container.overrideWithValue(
        dataTransferRemoteDataSourceProvider,
        std::make_shared<DataTransferRemoteDataSource>(client, [session] { return session; }));
    container.overrideWithValue(openFileDialogProvider, std::static_pointer_cast<OpenFileDialog>(picker));
    const QString dir = screenshotsFolder();
    for (const ScreenshotCase& look : {ScreenshotCase{"en", ThemeMode::light, {1100, 980}, "en-light"},
                                       ScreenshotCase{"en", ThemeMode::dark, {1100, 980}, "en-dark"},
                                       ScreenshotCase{"ar", ThemeMode::light, {1100, 980}, "ar-light"},
                                       ScreenshotCase{"ar", ThemeMode::dark, {1100, 980}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Applied before the window is built, because the background colour below is read from the
        // current theme. Being declared first, it is also destroyed after the window.
        ScreenshotLook applied(look.language, look.mode);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(look.name));
        QWidget window;
        window.setObjectName(QStringLiteral("transferShotWindow"));
        window.resize(look.size);
        // The object name in the selector limits the background to the window itself, so its child
        // widgets are not recoloured.
        window.setStyleSheet(QStringLiteral("QWidget#transferShotWindow{background:%1;}")
                                 .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
        auto* page = new DataTransferPage(&container, &window);
        page->resize(look.size);
        window.show();
        picker->next = ChosenFile{.name = QStringLiteral("products-march.csv"),
                                  .bytes =
                                      "name,sku,price,colour\nGreen tea 500 g,T-500,4.50,green\n"
                                      "Coffee beans,EX-12,12.00,brown\n,T-9,1.00,\nRooibos,T-77,3.20,red\n"};
        page->chooseFile();
        ASSERT_EVENTUALLY(!page->isBusy() && page->preview().has_value());
        // Runs the event loop for a moment so that layout and painting can catch up before the
        // grab.
        QTest::qWait(80);
        ASSERT_TRUE(window.grab().save(dir + "/data-transfer-preview" + suffix));

        picker->next =
            ChosenFile{.name = QStringLiteral("export.csv"), .bytes = "Nom,Code article,Prix\nThe,T1,2\n"};
        page->chooseFile();
        // The first preview is still there at this point, so the dialog is the sign that the
        // second pick was handled.
        ASSERT_EVENTUALLY(page->columnMappingDialog() != nullptr);
        page->columnMappingDialog()->choose(0, "name");
        // The same field twice puts the dialog in its duplicate state for the picture.
        page->columnMappingDialog()->choose(1, "name");
        QTest::qWait(120);
        ASSERT_TRUE(window.grab().save(dir + "/data-transfer-mapping" + suffix));
        page->columnMappingDialog()->cancelButton()->click();
        // Waits until the cancelled pick has ended before the page is deleted. Deleting a child
        // also takes it out of its parent, so the window does not delete it again.
        ASSERT_EVENTUALLY(!page->isBusy());
        delete page;
    }
}

}  // namespace
}  // namespace nelvo::test
