#pragma once

#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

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
    QString title;
};

// One column of blocks that continues on further pages of the same format: a block that does not
// fit below the last one starts the next page (a block taller than a page is cut at its foot).
QByteArray writeFlowDocument(const DocumentOptions& options, const std::vector<ElementPtr>& blocks);

// `copies` pages, each holding `content` across the whole area inside the margins.
QByteArray writeRepeatedPages(const DocumentOptions& options, const ElementPtr& content, int copies);

}  // namespace nelvo::pdf
