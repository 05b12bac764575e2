// The preview page as the user sees it: which buttons work while the document builds, after it
// built and after it failed, and pictures of it.
#include "features/printing/presentation/document_preview_page.h"
#include "features/printing/presentation/print_format_sheet.h"

#include "eventually.h"
#include "gate.h"
#include "screenshot_look.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nelvo {
namespace {

// Makes a real PDF in memory, so the page has something it can render in the pictures.
QByteArray onePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(28);
    painter.setFont(font);
    // The units are those of the writer's default 1200 dots per inch. A4 is about 9900 of them
    // wide, so a box 8000 wide covers about 6.7 inches.
    painter.drawText(QRect(600, 600, 8000, 1200), Qt::AlignLeft, QStringLiteral("INVOICE INV-2026-0042"));
    painter.drawRect(600, 2200, 8000, 4000);
    // Ending the painter finishes the page and writes the rest of the PDF into the buffer.
    // Returning before this would hand out an incomplete document.
    painter.end();
    return bytes;
}

// With a gate the build waits until the test opens it; with null it goes straight on. The failure
// is thrown after the gate, so a failing document also passes through the building state first.
DocumentPreviewRequest request(test::Gate* build, bool fails) {
    DocumentPreviewRequest r;
    r.documentNumber = QStringLiteral("INV-2026-0042");
    r.fileName = r.documentNumber;
    r.kindLabel = QStringLiteral("Invoice");
    r.subtitle = QStringLiteral("Green Valley Traders \u2022 Mar 1, 2026 09:30");
    r.statusLabel = QStringLiteral("Paid");
    r.buildPdf = [build, fails]() -> QCoro::Task<QByteArray> {
        if (build) {
            co_await build->wait();
        }
        if (fails) {
            throw std::runtime_error("The document could not be built.");
        }
        co_return onePagePdf();
    };
    return r;
}

// findChild returns null when no button has that object name, so the names used here must stay the
// same as those the page sets.
bool enabled(DocumentPreviewPage& page, const char* name) {
    return page.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
}

TEST(DocumentPreviewPage, ButtonsFollowTheDocument) {
    test::ScreenshotLook look("en");
    for (const bool fails : {false, true}) {
        test::Gate build;
        int copies = 0;
        DocumentPreviewPorts ports;
        // Only the copy port is filled, because Copy is the only button this test clicks. A test
        // that clicks another one has to supply its port as well.
        ports.copyText = [&copies](const QString&) { ++copies; };
        DocumentPreviewPage page(request(&build, fails), ports);
        // isVisible() is true only for a child of a shown window, so the check on the error label
        // at the end needs this call.
        page.show();
        EXPECT_FALSE(enabled(page, "documentPreviewPrint"));
        EXPECT_FALSE(enabled(page, "documentPreviewShare"));
        EXPECT_FALSE(enabled(page, "documentPreviewDownload"));
        EXPECT_TRUE(enabled(page, "documentPreviewCopy"));
        page.findChild<QPushButton*>(QStringLiteral("documentPreviewCopy"))->click();
        EXPECT_EQ(copies, 1);
        // The buttons are read straight afterwards without an event loop, so the page has to
        // update them while the gate opens.
        build.open();
        EXPECT_EQ(enabled(page, "documentPreviewPrint"), !fails);
        EXPECT_EQ(enabled(page, "documentPreviewDownload"), !fails);
        EXPECT_TRUE(enabled(page, "documentPreviewCopy"));
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("documentPreviewError"))->isVisible(), fails);
    }
}

TEST(DocumentPreviewPage, InArabicTheTitlesStandOnTheRight) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        test::ScreenshotLook look(language);
        DocumentPreviewPage page(request(nullptr, false), DocumentPreviewPorts{});
        page.show();
        // The number and subtitle are Latin text; they follow the screen's direction, not their script's.
        const Qt::Alignment side =
            (language == std::string("ar") ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        for (const char* name : {"documentPreviewNumber", "documentPreviewSubtitle"}) {
            const QLabel* label = page.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            // AlignAbsolute keeps Qt from swapping left and right in a right-to-left layout, so
            // the flag is compared together with the side. The mask drops the vertical part, which
            // may be anything.
            EXPECT_EQ(label->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), side) << name;
        }
    }
}

TEST(DocumentPreviewPage, Screenshots) {
    // The pictures go into a screenshots folder beside the test program's own directory, whatever
    // the working directory is.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // The look is declared before the page, so the page is built under the language and
            // theme and destroyed before they are released.
            test::ScreenshotLook look(language, mode);
            DocumentPreviewPage page(request(nullptr, false), DocumentPreviewPorts{});
            page.resize(1100, 760);
            page.show();
            // Keeps the event loop running for a while, so that rendering and painting still
            // queued can happen before the page is grabbed.
            QTest::qWait(300);
            ASSERT_TRUE(page.grab().save(QDir(dir).absoluteFilePath(
                QStringLiteral("document-preview-%1-%2.png")
                    .arg(QString::fromLatin1(language), mode == ThemeMode::dark ? "dark" : "light"))));
        }
    }
    test::ScreenshotLook look("en");
    PrintFormatSheet sheet(QStringLiteral("Print receipt"), QStringLiteral("Print A4"));
    // The width is fixed and the height is what the sheet asks for, so the picture has no empty
    // space below the buttons.
    sheet.resize(420, sheet.sizeHint().height());
    sheet.show();
    QTest::qWait(50);
    ASSERT_TRUE(
        sheet.grab().save(QDir(dir).absoluteFilePath(QStringLiteral("print-format-sheet-en-light.png"))));
}

}  // namespace
}  // namespace nelvo
