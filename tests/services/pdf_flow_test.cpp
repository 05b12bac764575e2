/*
 * Writes small documents through the flow writer and checks page breaks and positions from the
 * layout it records, without reading the PDF. A test gives its LayoutDump to smallPage, which
 * keeps only the address, so the dump has to outlive the writeFlowDocument call. Afterwards the
 * test looks up texts or boxes by page and rectangle. Positions are points from the top left
 * corner, so the flow runs from 10 to 290 on a 300 pt page.
 */
#include "services/pdf/pdf_document.h"
#include "services/print_assets.h"

#include <gtest/gtest.h>

#include <QPageSize>

#include <map>

namespace nelvo::pdf {
namespace {

// A 200 x 300 pt page with 10 pt margins: 280 pt of height for the flow.
DocumentOptions smallPage(LayoutDump& dump, Direction direction = Direction::leftToRight) {
    DocumentOptions options;
    options.page = {QPageSize(QSizeF(200, 300), QPageSize::Point, QString(), QPageSize::ExactMatch), 10};
    options.fonts = loadPrintFonts(PrintAssets::bundled(), false);
    options.direction = direction;
    options.dropGapsAtPageTop = true;
    options.dump = &dump;
    return options;
}

ElementPtr fixedRow(const QString& label, double height) {
    // The gap lies below the text, so the recorded text rectangle ends `height` points before the
    // row does.
    return column({text(label, {{8}}), gap(height)});
}

TEST(PdfFlowTest, ALongTableSplitsBetweenRowsWithItsHeaderOnEveryPage) {
    LayoutDump dump;
    TableParts parts;
    parts.header = text(QStringLiteral("Header"), {{8}});
    for (int i = 0; i < 20; ++i) {
        parts.rows.push_back(fixedRow(QStringLiteral("Row %1").arg(i), 30));
    }
    parts.frame.borderWidth = 1;
    writeFlowDocument(smallPage(dump), {text(QStringLiteral("Title"), {{8}}), gap(10), table(parts)});
    // 20 rows of at least 30 pt need 600 pt, more than the 560 pt that two pages offer.
    ASSERT_GE(dump.pageCount, 3);
    std::map<int, int> headers;
    for (const LaidOutItem& item : dump.textsEqualTo("Header")) {
        ++headers[item.page];
    }
    for (int page = 0; page < dump.pageCount; ++page) {
        // A page without a header reads as 0 here and fails.
        EXPECT_EQ(headers[page], 1) << "page " << page;
    }
    int lastPage = 0;
    for (int i = 0; i < 20; ++i) {
        const auto rows = dump.textsEqualTo(QStringLiteral("Row %1").arg(i));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_GE(rows.front().page, lastPage);
        lastPage = rows.front().page;
        EXPECT_LE(rows.front().rect.bottom() + 30, 290.0) << i;  // the row's own space stays on its page
    }
}

TEST(PdfFlowTest, ATableThatFitsAPageMovesWholeAndAGapNeverStartsAPage) {
    LayoutDump dump;
    TableParts parts;
    parts.header = text(QStringLiteral("Header"), {{8}});
    for (int i = 0; i < 5; ++i) {
        parts.rows.push_back(fixedRow(QStringLiteral("Row %1").arg(i), 30));
    }
    // The intro leaves under 130 of 280 pt, too little for five 30 pt rows, though a fresh page
    // holds them.
    writeFlowDocument(smallPage(dump), {fixedRow(QStringLiteral("Intro"), 150), gap(40), table(parts)});
    ASSERT_EQ(dump.pageCount, 2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dump.textsEqualTo(QStringLiteral("Row %1").arg(i)).front().page, 1);
    }
    const auto header = dump.textsEqualTo("Header");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_NEAR(header.front().rect.top(), 10, 3);  // no gap above it on the new page
}

TEST(PdfFlowTest, RightEdgeFixedWidthAndOpacityInARightToLeftPage) {
    LayoutDump dump;
    BoxStyle frame;
    frame.fill = QColor(Qt::gray);
    frame.corners = std::array<double, 4>{6, 6, 0, 0};
    writeFlowDocument(smallPage(dump, Direction::rightToLeft),
                      {atRightEdge(fixedWidth(box(text(QStringLiteral("Card"), {{8}}), frame), 60)),
                       withOpacity(text(QStringLiteral("Faint"), {{8}}), 0.25)});
    bool found = false;
    for (const LaidOutItem& item : dump.items) {
        if (item.kind == LaidOutItem::Kind::box) {
            EXPECT_NEAR(item.rect.width(), 60, 0.01);
            // The right edge stays physical in a right-to-left page: 200 less the 10 pt margin.
            EXPECT_NEAR(item.rect.right(), 190, 0.01);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_NEAR(dump.textsEqualTo("Faint").front().opacity, 0.25, 1e-6);
    EXPECT_NEAR(dump.textsEqualTo("Card").front().opacity, 1, 1e-6);
}

}  // namespace
}  // namespace nelvo::pdf
