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
    writer.setResolution(72);
    writer.setTitle(options.title);
    writer.setCreator(QStringLiteral("Nelvo POS"));
    writer.setPageLayout(
        QPageLayout(options.page.size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw std::runtime_error("the PDF writer could not start a page");
    }
    const LayoutContext context{&writer, options.fonts, options.direction};
    const QRectF page = QRectF(painter.viewport());
    const double m = options.page.margin;
    draw(writer, painter, context, page.adjusted(m, m, -m, -m));
    if (!painter.end()) {
        throw std::runtime_error("the PDF could not be finished");
    }
}

}  // namespace

QByteArray writeFlowDocument(const DocumentOptions& options, const std::vector<ElementPtr>& blocks) {
    QByteArray bytes;
    withPainter(options, bytes,
                [&](QPdfWriter& writer, QPainter& painter, const LayoutContext& context, const QRectF& area) {
                    double y = area.top();
                    for (const ElementPtr& block : blocks) {
                        const double h = block->height(context, area.width());
                        if (y + h > area.bottom() && y > area.top()) {
                            writer.newPage();
                            y = area.top();
                        }
                        block->paint(context, painter, QRectF(area.left(), y, area.width(), h));
                        y += h;
                    }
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
                        if (copy > 0) {
                            writer.newPage();
                        }
                        paintShrunkToFit(*content, context, painter, area);
                    }
                });
    return bytes;
}

}  // namespace nelvo::pdf
