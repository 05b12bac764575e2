#pragma once

#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <optional>
#include <vector>

namespace nelvo::pdf {

struct PageFormat {
    QPageSize size;
    double margin = 0;  // on every side, in points
};

struct DocumentOptions {
    PageFormat page;
    FontFamilies fonts;
    Direction direction = Direction::leftToRight;
    QString title;  // empty: none is set
    // Drawn behind the blocks of each page, from the first to the last, its padding around them.
    std::optional<BoxStyle> pagePanel{};
    // A gap that would start a page is left out.
    bool dropGapsAtPageTop = false;
    // When given, receives what was drawn on every page.
    LayoutDump* dump = nullptr;
};

// One column of blocks that continues on further pages of the same format: a block that does not
// fit below the last one starts the next page (a block taller than a page is cut at its foot). A
// table taller than a page is split between its rows instead, its header repeated on every page.
QByteArray writeFlowDocument(const DocumentOptions& options, const std::vector<ElementPtr>& blocks);

// `copies` pages, each holding `content` across the whole area inside the margins.
QByteArray writeRepeatedPages(const DocumentOptions& options, const ElementPtr& content, int copies);

}  // namespace nelvo::pdf
