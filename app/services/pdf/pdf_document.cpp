/*
 * Writes blocks or a repeated label to a PDF held in memory. withPainter() sets up the writer,
 * hands a drawing callback the page area inside the margins and closes the document; both public
 * functions supply such a callback. Flow documents go through FlowPainter, which collects the
 * blocks of a page with their rectangles and paints them only at a page break or in finish().
 * Repeated pages draw the same content once per page, shrunk if it is too tall. Both keep the
 * optional dump's page number in step with the writer.
 */
#include "services/pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <stdexcept>

namespace nelvo::pdf {

namespace {

void withPainter(
    const DocumentOptions& options, QByteArray& bytes,
    const std::function<void(QPdfWriter&, QPainter&, const LayoutContext&, const QRectF&)>& draw) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one painter unit is one point, so the page layout and the painter share the same
    // units.
    writer.setResolution(72);
    if (!options.title.isEmpty()) {
        writer.setTitle(options.title);
    }
    writer.setCreator(QStringLiteral("Nelvo POS"));
    writer.setPageLayout(
        QPageLayout(options.page.size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw std::runtime_error("the PDF writer could not start a page");
    }
    const LayoutContext context{&writer, options.fonts, options.direction, options.dump};
    // The layout has no margins of its own, so the viewport is the full page and the margin is
    // taken off once, here.
    const QRectF page = QRectF(painter.viewport());
    const double m = options.page.margin;
    draw(writer, painter, context, page.adjusted(m, m, -m, -m));
    if (options.dump != nullptr) {
        // The page number is only incremented while drawing: a dump that starts at 0 and ends at 2
        // describes 3 pages.
        options.dump->pageCount = options.dump->page + 1;
    }
    if (!painter.end()) {
        throw std::runtime_error("the PDF could not be finished");
    }
}

}  // namespace

namespace {

// Places the blocks of one page first and paints them when the page is complete, so that the
// page's panel can be drawn behind them at the height they took.
class FlowPainter {
public:
    FlowPainter(const DocumentOptions& options, QPdfWriter& writer, QPainter& painter,
                const LayoutContext& context, const QRectF& area)
        : options_(options), writer_(writer), painter_(painter), context_(context), area_(area) {
        const double padding = options.pagePanel ? options.pagePanel->padding : 0;
        content_ = area.adjusted(padding, padding, -padding, -padding);
        y_ = content_.top();
    }

    void add(const ElementPtr& block) {
        if (const auto* splittable = dynamic_cast<const SplittableElement*>(block.get());
            splittable != nullptr && splittable->rowCount() > 0) {
            addSplittable(*splittable, block);
            return;
        }
        const bool droppable = options_.dropGapsAtPageTop && block->isSpacing();
        if (droppable && y_ == content_.top()) {
            return;
        }
        const double h = block->height(context_, content_.width());
        // With content from 0 to 800 and y_ at 780, a block 30 high moves to the next page. A
        // block at the top stays even if it is too tall, since a new page would not help.
        if (y_ + h > content_.bottom() && y_ > content_.top()) {
            nextPage();
            // The page break already separates the blocks, so the gap that caused it is used up.
            if (droppable) {
                return;
            }
        }
        place(block, h);
    }

    void finish() { flush(); }

private:
    void addSplittable(const SplittableElement& table, const ElementPtr& whole) {
        const double width = content_.width();
        const double wholeHeight = whole->height(context_, width);
        if (y_ + wholeHeight <= content_.bottom()) {
            place(whole, wholeHeight);
            return;
        }
        // A table that fits a page moves whole to the next one; only a longer one is split.
        if (wholeHeight <= content_.height()) {
            nextPage();
            place(whole, wholeHeight);
            return;
        }
        const std::size_t count = table.rowCount();
        std::size_t first = 0;
        // The frame's border is the difference between the whole and its parts.
        double frame = wholeHeight - table.headerHeight(context_, width);
        for (std::size_t i = 0; i < count; ++i) {
            frame -= table.rowHeight(context_, width, i);
        }
        // With a header of 20, 30 rows of 40 and a whole of 1222, the frame is 2. On an empty page
        // 800 high, used starts at 22, 19 rows bring it to 782 and the next would reach 822, so
        // the slices are rows 0 to 18 and 19 to 29.
        while (first < count) {
            double used = table.headerHeight(context_, width) + frame;
            std::size_t last = first;
            while (last < count && y_ + used + table.rowHeight(context_, width, last) <= content_.bottom()) {
                used += table.rowHeight(context_, width, last);
                ++last;
            }
            if (last == first) {
                // No row fits in what is left. Retrying on a fresh page, and forcing one row
                // there, makes sure the loop always advances.
                if (y_ > content_.top()) {
                    nextPage();
                    continue;
                }
                // A single row taller than a page: drawn and cut at the page's foot.
                used += table.rowHeight(context_, width, last);
                ++last;
            }
            place(table.slice(first, last), used);
            first = last;
            if (first < count) {
                nextPage();
            }
        }
    }

    void place(const ElementPtr& block, double h) {
        placed_.push_back({block, QRectF(content_.left(), y_, content_.width(), h)});
        y_ += h;
    }

    void nextPage() {
        // Painting must come first: the blocks belong to the page still open, and so does the
        // dump's current number.
        flush();
        writer_.newPage();
        if (options_.dump != nullptr) {
            ++options_.dump->page;
        }
        y_ = content_.top();
    }

    void flush() {
        if (options_.pagePanel && !placed_.empty()) {
            const BoxStyle& panel = *options_.pagePanel;
            // An over-tall last block does not stretch the panel past the page. With the area
            // starting at 20, padding 10 and a last block ending at 300, the panel runs from 20 to
            // 310.
            const double bottom = std::min(placed_.back().second.bottom(), content_.bottom());
            const QRectF rect(area_.left(), area_.top(), area_.width(), bottom + panel.padding - area_.top());
            box(gap(0),
                BoxStyle{0, panel.fill, panel.borderWidth, panel.borderColor, panel.radius, panel.corners})
                ->paint(context_, painter_, rect);
        }
        for (const auto& [block, rect] : placed_) {
            block->paint(context_, painter_, rect);
        }
        placed_.clear();
    }

    const DocumentOptions& options_;
    QPdfWriter& writer_;
    QPainter& painter_;
    const LayoutContext& context_;
    QRectF area_;
    QRectF content_;
    double y_ = 0;
    std::vector<std::pair<ElementPtr, QRectF>> placed_;
};

}  // namespace

QByteArray writeFlowDocument(const DocumentOptions& options, const std::vector<ElementPtr>& blocks) {
    QByteArray bytes;
    withPainter(options, bytes,
                [&](QPdfWriter& writer, QPainter& painter, const LayoutContext& context, const QRectF& area) {
                    FlowPainter flow(options, writer, painter, context, area);
                    for (const ElementPtr& block : blocks) {
                        flow.add(block);
                    }
                    flow.finish();
                });
    return bytes;
}

namespace {

// A page of fixed size (a label) whose content is taller than the page is drawn smaller as a
// whole rather than losing its last lines over the edge.
void paintShrunkToFit(const Element& content, const LayoutContext& context, QPainter& painter,
                      const QRectF& area) {
    const double needed = content.height(context, area.width());
    if (needed <= area.height() || needed <= 0) {
        content.paint(context, painter, area);
        return;
    }
    // Content needing 400 in an area 100 wide and 200 high gets scale 0.5 and is laid out 200 wide
    // by 400 high, so after scaling it fills the full width.
    const double scale = area.height() / needed;
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    content.paint(context, painter, QRectF(0, 0, area.width() / scale, area.height() / scale));
    painter.restore();
}

}  // namespace

QByteArray writeRepeatedPages(const DocumentOptions& options, const ElementPtr& content, int copies) {
    QByteArray bytes;
    withPainter(options, bytes,
                [&](QPdfWriter& writer, QPainter& painter, const LayoutContext& context, const QRectF& area) {
                    for (int copy = 0; copy < copies; ++copy) {
                        // Starting the painter opened the first page, so 3 copies need 2 breaks;
                        // zero copies leave one blank page.
                        if (copy > 0) {
                            writer.newPage();
                            if (options.dump != nullptr) {
                                ++options.dump->page;
                            }
                        }
                        paintShrunkToFit(*content, context, painter, area);
                    }
                });
    return bytes;
}

}  // namespace nelvo::pdf
