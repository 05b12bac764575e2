/*
 * Renders the document type settings page to PNG files for people to look at, with assertions just
 * for the steps leading to each picture. Each look gets new preferences, a new container and a new
 * window, so nothing carries over between pictures. The logo is drawn in memory and uploaded
 * through the card to the fake service, and the test waits for the preview to show it before
 * grabbing. One picture is taken of the branding and a second after scrolling down to the
 * prefixes.
 */
#include "features/settings/presentation/pages/doc_type_settings_page.h"
#include "features/settings/presentation/pages/store_document_customization_card.h"

#include "doc_type_settings_fixture.h"
#include "eventually.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace nelvo::test {
namespace {

// A suite name of its own, so the pictures can be selected or skipped with a test filter.
class DocTypeSettingsScreenshotsTest : public DocTypeSettingsTest {};

// Draws a real picture, since the preview has to decode it; the fixture's signature-only file
// would not do. The square spans x 16 to 176 and the text starts at 200, which leaves a 24 pixel
// gap.
QByteArray logoPng() {
    QImage image(512, 256, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it has to be filled before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x0E, 0x7C, 0x66));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(16, 48, 160, 160), 36, 36);
    painter.setPen(QColor(0x0E, 0x7C, 0x66));
    QFont font = painter.font();
    font.setPixelSize(88);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(200, 40, 300, 176), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ACME"));
    // The painter must finish before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The page with a store's branding and an uploaded logo, in both languages and themes, for a look
// by eye (build/screenshots).
TEST_F(DocTypeSettingsScreenshotsTest, Screens) {
    const QString dir = screenshotsFolder();
    using Look = ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1200, 900}, "en-light"},
                             Look{"en", ThemeMode::dark, {1200, 900}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1200, 900}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1200, 900}, "ar-dark"},
                             Look{"en", ThemeMode::light, {600, 900}, "en-narrow"}}) {
        SCOPED_TRACE(look.name);
        // In force before the page is built, so that texts, direction and colours are taken from
        // it.
        ScreenshotLook applied(look.language, look.mode);
        preferences = std::make_shared<InMemoryPreferencesStore>();
        StoreDocumentCustomization branded;
        branded.headerTagline = "Wholesale and retail";
        branded.address = "12 Kamuzu Procession Rd\nLilongwe";
        branded.phone = "+265 999 123 456";
        branded.email = "hello@acme.test";
        branded.footerText = "Goods sold are not returnable after 7 days.";
        storeSettings(DocTypeSettings()
                          .withPrefix("invoice", "ACME-INV")
                          .withStoreCustomization("store-acme-main", branded));
        ProviderContainer fresh;
        prepare(fresh);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(look.name));
        QWidget window;
        window.setObjectName(QStringLiteral("docTypeShotWindow"));
        window.resize(look.size);
        // The selector names the window, so the background is not inherited as a rule by every
        // widget inside it.
        window.setStyleSheet(QStringLiteral("QWidget#docTypeShotWindow{background:%1;}")
                                 .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
        auto* page = new DocTypeSettingsPage(fresh, &window);
        page->resize(look.size);
        window.show();
        StoreDocumentCustomizationCard* card = page->customizationCard();
        // Hands over the bytes directly, without the file dialog.
        card->uploadLogoFile(logoPng(), "acme-logo.png");
        ASSERT_EVENTUALLY(!card->isUploading());
        // A finished upload does not yet mean a visible logo; the preview reports separately when
        // it shows the image.
        ASSERT_EVENTUALLY(card->logoPanel()->preview()->shown() == LogoPreview::Shown::image);
        QTest::qWait(80);
        ASSERT_TRUE(window.grab().save(dir + "/doc-types-branding" + suffix));
        auto* scroll = page->findChild<QScrollArea*>();
        // Brings the tiles' positions up to date first, because the scroll distance is worked out
        // from them.
        page->tile("sale")->parentWidget()->layout()->activate();
        scroll->ensureWidgetVisible(page->tile("stock_transfer_note"), 0, 24);
        QTest::qWait(80);
        ASSERT_TRUE(window.grab().save(dir + "/doc-types-prefixes" + suffix));
    }
}

}  // namespace
}  // namespace nelvo::test
