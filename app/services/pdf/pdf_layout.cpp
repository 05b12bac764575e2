/*
 * Measures and paints a tree of elements, which the functions at the end build from classes
 * private to this namespace. A parent asks a child for naturalWidth() where it needs one, then for
 * height() at a given width, and finally calls paint() with a rectangle. No element keeps a
 * measurement, so paint() works the sizes out again and agrees with height() only if context and
 * width are the same in both calls. The context goes down the tree unchanged, while opacity
 * travels in the painter's state. When the context has a dump, painting also appends a record of
 * what was drawn.
 */
#include "services/pdf/pdf_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTextLayout>

#include <algorithm>

namespace nelvo::pdf {

// A direction set on the element or row wins; otherwise the one in the context applies.
Direction resolve(const LayoutContext& context, const std::optional<Direction>& direction) {
    return direction.value_or(context.direction);
}

std::vector<LaidOutItem> LayoutDump::texts() const {
    std::vector<LaidOutItem> found;
    for (const LaidOutItem& item : items) {
        if (item.kind == LaidOutItem::Kind::text) {
            found.push_back(item);
        }
    }
    return found;
}

std::vector<LaidOutItem> LayoutDump::textsEqualTo(const QString& content) const {
    std::vector<LaidOutItem> found;
    for (const LaidOutItem& item : items) {
        if (item.kind == LaidOutItem::Kind::text && item.text == content) {
            found.push_back(item);
        }
    }
    return found;
}

// The page goes in front of each text: "Total" on page 2 becomes "[p2] Total". A text with line
// breaks of its own spans several lines under one prefix.
QString LayoutDump::allText() const {
    QStringList lines;
    for (const LaidOutItem& item : items) {
        if (item.kind == LaidOutItem::Kind::text) {
            lines << QStringLiteral("[p%1] ").arg(item.page) + item.text;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Page and opacity are read at the moment of the call, so an element has to record while the
// painter still has the opacity it drew with, and whoever drives the pages has to set dump->page
// before painting.
void record(const LayoutContext& context, const QPainter& painter, LaidOutItem item) {
    if (context.dump == nullptr) {
        return;
    }
    item.page = context.dump->page;
    item.opacity = painter.opacity();
    context.dump->items.push_back(std::move(item));
}

// For everything but text: the font fields keep their defaults, and a caller that passes no colour
// leaves an invalid QColor in the item.
void record(const LayoutContext& context, const QPainter& painter, LaidOutItem::Kind kind, const QRectF& rect,
            QColor color = {}) {
    LaidOutItem item;
    item.kind = kind;
    item.rect = rect;
    item.color = color;
    record(context, painter, std::move(item));
}

// Measuring and drawing both take their font from here. A setting applied in only one of the two
// would make lines wrap differently from what height() promised.
QFont fontFor(const LayoutContext& context, const TextStyle& style) {
    QFont font;
    font.setFamilies({context.fonts.primary, context.fonts.fallback});
    // Text that needs no shaping keeps the font's plain glyphs: a contextual form (Inter's "-"
    // between capitals, ":" between figures, "+" before them) has no character in the font's map,
    // so the PDF's text layer would lose it. Arabic is still shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(style.size);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    if (style.letterSpacing != 0) {
        // Absolute spacing is counted in device pixels, which are points at 72 dots per inch.
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    }
    return font;
}

// Resolved here rather than by Qt: a leading alignment would follow the script of the text, and a
// Latin line inside a right-to-left page must still start at the right.
Qt::Alignment qtAlignment(TextAlign align, Direction direction) {
    const bool rtl = direction == Direction::rightToLeft;
    switch (align) {
        case TextAlign::start:
            // AlignAbsolute keeps Qt from swapping left and right in a right-to-left paragraph.
            // Without it, the AlignRight chosen here for such a page would be mirrored back to the
            // left.
            return (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        case TextAlign::center:
            return Qt::AlignHCenter;
        case TextAlign::end:
            return (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute;
        case TextAlign::left:
            return Qt::AlignLeft | Qt::AlignAbsolute;
        case TextAlign::right:
            return Qt::AlignRight | Qt::AlignAbsolute;
    }
    // Reached only by a value that is none of the enumerators, since every case above returns.
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// A text has two directions. options_.direction decides which side start and end mean, and
// paragraphDirection() decides the order of the characters within the line. Each call shapes the
// text anew through layOut(), so one element can be painted on several pages or at several widths.
class TextElement final : public Element {
public:
    TextElement(QString content, TextOptions options) : content_(std::move(content)), options_(options) {}

    double height(const LayoutContext& context, double width) const override {
        // An empty text still takes the height of one line, so blocks below it keep their place,
        // although paint() draws and records nothing for it.
        if (content_.isEmpty()) {
            return QFontMetricsF(fontFor(context, options_.style), context.device).height();
        }
        return layOut(context, width)->boundingRect().height();
    }

    double naturalWidth(const LayoutContext& context) const override {
        if (content_.isEmpty()) {
            return 0;
        }
        // Shaped as it will be painted: a font's plain advances can fall short of the shaped line
        // (Arabic faces kern Latin figures), and the row's cell then wraps "USD 185.00".
        const auto layout = layOut(context, 1e6);
        double widest = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
        }
        // Half a point of slack: a row hands this width back to layOut(), and a small rounding
        // loss on the way must not push the last word onto a second line.
        return widest + 0.5;
    }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        if (content_.isEmpty()) {
            return;
        }
        // The wrapping is repeated for the width of the box, so the box must be as wide as the
        // width given to height(), or the text may need more lines than were reserved.
        const auto layout = layOut(context, box.width());
        painter.setPen(options_.style.color);
        layout->draw(&painter, box.topLeft());
        if (context.dump != nullptr) {
            // The recorded rectangle covers the drawn lines with their alignment offset, not the
            // whole box: a short text aligned right is reported at the right.
            QRectF drawn;
            for (int i = 0; i < layout->lineCount(); ++i) {
                drawn |= layout->lineAt(i).naturalTextRect();
            }
            LaidOutItem item;
            item.kind = LaidOutItem::Kind::text;
            item.rect = drawn.translated(box.topLeft());
            // The full content is recorded, even when maxLines kept some of its lines from being
            // drawn. The family below is likewise the primary one, even if the fallback supplied
            // glyphs.
            item.text = content_;
            item.fontFamily = context.fonts.primary;
            item.fontSize = options_.style.size;
            item.bold = options_.style.bold;
            item.italic = options_.style.italic;
            item.rightToLeft = paragraphDirection(context) == Direction::rightToLeft;
            item.color = options_.style.color;
            record(context, painter, std::move(item));
        }
    }

private:
    // The order of preference is paragraphDirection, then direction, then the context. A phone
    // number on a right-to-left page that sets only paragraphDirection to left-to-right keeps its
    // digits in order, while layOut() still aligns it by the page and starts it at the right.
    Direction paragraphDirection(const LayoutContext& context) const {
        return options_.paragraphDirection.value_or(resolve(context, options_.direction));
    }

    std::unique_ptr<QTextLayout> layOut(const LayoutContext& context, double width) const {
        QString shown = content_;
        // QTextLayout starts a new line at a line separator, not at a newline character.
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_unique<QTextLayout>(shown, fontFor(context, options_.style), context.device);
        const Direction direction = resolve(context, options_.direction);
        QTextOption option(qtAlignment(options_.align, direction));
        // A word longer than the line is broken inside rather than running past the box.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(paragraphDirection(context) == Direction::rightToLeft ? Qt::RightToLeft
                                                                                      : Qt::LeftToRight);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        double y = 0;
        // With maxLines at 0 the loop ends when createLine() has no text left. With maxLines at 2
        // it stops after counts 0 and 1, and the rest gets no line, so it is neither measured nor
        // drawn and no ellipsis marks the cut.
        for (int count = 0; options_.maxLines == 0 || count < options_.maxLines; ++count) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) {
                break;
            }
            // The width must be set before height() is read below, because setting it is what
            // fills the line with text. Widths under 1, as in a row with no room left, are raised
            // to 1.
            line.setLineWidth(std::max(1.0, width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        return layout;
    }

    QString content_;
    TextOptions options_;
};

// Start follows the direction of the context. For a box from 0 to 200 and a width of 50, the
// result is 75 when centred, 0 at the start in a left-to-right document and 150 in a right-to-left
// one.
double placeX(const LayoutContext& context, const QRectF& box, double width, HorizontalPlace place) {
    if (place == HorizontalPlace::center) {
        return box.left() + (box.width() - width) / 2;
    }
    return context.direction == Direction::rightToLeft ? box.right() - width : box.left();
}

// naturalWidth() stays at the inherited 0, so in a row a picture needs a flex factor or a
// fixedWidth() around it; otherwise it gets no width, and drawnSize() then shrinks it to nothing.
class ImageElement final : public Element {
public:
    ImageElement(QImage picture, double height, HorizontalPlace place)
        : picture_(std::move(picture)), height_(height), place_(place) {}

    double height(const LayoutContext&, double width) const override { return drawnSize(width).height(); }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        const QSizeF size = drawnSize(box.width());
        const QRectF target(placeX(context, box, size.width(), place_), box.top(), size.width(),
                            size.height());
        painter.drawImage(target, picture_);
        record(context, painter, LaidOutItem::Kind::image, target);
    }

private:
    // The height is the wish and the available width the limit. A 400 by 200 picture at height 100
    // wants 200 across; in a box 150 wide it becomes 150 by 75. A null picture measures zero, and
    // returning early also keeps the division below from a zero height.
    QSizeF drawnSize(double maxWidth) const {
        if (picture_.isNull() || picture_.height() == 0) {
            return {0, 0};
        }
        const double aspect = double(picture_.width()) / picture_.height();
        double width = height_ * aspect;
        double height = height_;
        if (width > maxWidth) {
            width = maxWidth;
            height = width / aspect;
        }
        return {width, height};
    }

    QImage picture_;
    double height_;
    HorizontalPlace place_;
};

// The matrix must hold width times height entries, as at() does not check its index. Without a
// width the symbol reports a natural width of 0 and fills whatever box it gets.
class SymbolElement final : public Element {
public:
    SymbolElement(ModuleMatrix modules, std::optional<double> width, double height)
        : modules_(std::move(modules)), width_(width), height_(height) {}

    double height(const LayoutContext&, double) const override { return height_; }
    double naturalWidth(const LayoutContext&) const override { return width_.value_or(0); }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        // Leaves before the divisions by the matrix size. height() still reserves the full height
        // for an empty matrix.
        if (modules_.width == 0 || modules_.height == 0) {
            return;
        }
        // A symbol too wide for its box is squeezed to fit while its height stays. A narrower one
        // is centred whatever the direction: 80 in a box of 100 starts 10 from the left. The
        // modules are never mirrored.
        const double width = std::min(width_.value_or(box.width()), box.width());
        const double left = box.left() + (box.width() - width) / 2;
        record(context, painter, LaidOutItem::Kind::symbol, QRectF(left, box.top(), width, height_));
        const double moduleWidth = width / modules_.width;
        const double moduleHeight = height_ / modules_.height;
        // Runs of dark modules as one rectangle each: fewer PDF operators and no seams between bars.
        QPainterPath path;
        for (int y = 0; y < modules_.height; ++y) {
            int x = 0;
            while (x < modules_.width) {
                if (!modules_.at(x, y)) {
                    ++x;
                    continue;
                }
                const int start = x;
                // The bound has to be tested before at(), since x equal to the width would read
                // the first module of the next row. For modules dark, dark, light, dark, each 10
                // wide, this gives one rectangle from 0 to 20 and one from 30 to 40.
                while (x < modules_.width && modules_.at(x, y)) {
                    ++x;
                }
                path.addRect(QRectF(left + start * moduleWidth, box.top() + y * moduleHeight,
                                    (x - start) * moduleWidth, moduleHeight));
            }
        }
        painter.fillPath(path, Qt::black);
    }

private:
    ModuleMatrix modules_;
    std::optional<double> width_;
    double height_;
};

// A fixed gap has a height and never grows; a flexible one has height 0 and lives off the spare
// height a ColumnElement hands out while painting. Both count as spacing.
class GapElement final : public Element {
public:
    GapElement(double height, bool flexible) : height_(height), flexible_(flexible) {}
    double height(const LayoutContext&, double) const override { return height_; }
    bool isFlexible() const override { return flexible_; }
    bool isSpacing() const override { return true; }
    void paint(const LayoutContext&, QPainter&, const QRectF&) const override {}

private:
    double height_;
    bool flexible_;
};

class RuleElement final : public Element {
public:
    RuleElement(double thickness, QColor color, double band)
        : thickness_(thickness), color_(color), band_(band) {}
    // A band thinner than the line is raised to the thickness, so the line always fits. A line of
    // 1 in a band of 9 is drawn 4 below the top of the box.
    double height(const LayoutContext&, double) const override { return std::max(band_, thickness_); }
    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        const double top = box.top() + (std::max(band_, thickness_) - thickness_) / 2;
        const QRectF line(box.left(), top, box.width(), thickness_);
        painter.fillRect(line, color_);
        record(context, painter, LaidOutItem::Kind::rule, line, color_);
    }

private:
    double thickness_;
    QColor color_;
    double band_;
};

// height() counts flexible children at their own height only; they grow in paint(), and only if
// the box is higher than that sum. A column is not flexible itself, so one nested in another
// column or in a row is given just the height it asked for.
class ColumnElement final : public Element {
public:
    explicit ColumnElement(std::vector<ElementPtr> children) : children_(std::move(children)) {}

    double height(const LayoutContext& context, double width) const override {
        double total = 0;
        for (const auto& child : children_) {
            total += child->height(context, width);
        }
        return total;
    }

    double naturalWidth(const LayoutContext& context) const override {
        double widest = 0;
        for (const auto& child : children_) {
            widest = std::max(widest, child->naturalWidth(context));
        }
        return widest;
    }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        std::vector<double> heights;
        double fixed = 0;
        int flexible = 0;
        for (const auto& child : children_) {
            heights.push_back(child->height(context, box.width()));
            fixed += heights.back();
            flexible += child->isFlexible() ? 1 : 0;
        }
        // Spare height is split equally: in a box of 100 with fixed children of 30 and 20 and two
        // flexible gaps, each gap gets 25. If the children are higher than the box, the spare is 0
        // and they run past its foot.
        const double spare = flexible > 0 ? std::max(0.0, box.height() - fixed) / flexible : 0;
        double y = box.top();
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const double h = heights[i] + (children_[i]->isFlexible() ? spare : 0);
            children_[i]->paint(context, painter, QRectF(box.left(), y, box.width(), h));
            y += h;
        }
    }

private:
    std::vector<ElementPtr> children_;
};

// height() and paint() both share out the width through childWidths(), which keeps the measured
// and painted widths equal.
class RowElement final : public Element {
public:
    RowElement(std::vector<RowChild> children, RowOptions options)
        : children_(std::move(children)), options_(options) {}

    double height(const LayoutContext& context, double width) const override {
        double tallest = 0;
        const auto widths = childWidths(context, width);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            tallest = std::max(tallest, children_[i].element->height(context, widths[i]));
        }
        return tallest;
    }

    double naturalWidth(const LayoutContext& context) const override {
        // The size becomes a double before 1 is taken off; as an unsigned number, an empty row
        // would wrap round to a huge count of gaps.
        double total = options_.gap * std::max<double>(0, double(children_.size()) - 1);
        for (const auto& child : children_) {
            total += child.element->naturalWidth(context);
        }
        return total;
    }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        const auto widths = childWidths(context, box.width());
        const bool rtl = resolve(context, options_.direction) == Direction::rightToLeft;
        double offset = 0;
        // Children are centred against the tallest child, not the box, so extra box height stays
        // below the row. With a tallest child of 40, one of 10 is moved down by 15.
        double tallest = 0;
        std::vector<double> heights;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            heights.push_back(children_[i].element->height(context, widths[i]));
            tallest = std::max(tallest, heights.back());
        }
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const double h = heights[i];
            // In a right-to-left row the offset is counted from the right edge, so the first child
            // is the rightmost. With the edge at 200, a gap of 10 and widths 50 and 100, the
            // children start at 150 and 40. Only the order is mirrored: the children still get the
            // unchanged context, not the row's own direction.
            const double x = rtl ? box.right() - offset - widths[i] : box.left() + offset;
            const double top =
                options_.crossAlign == CrossAlign::center ? box.top() + (tallest - h) / 2 : box.top();
            children_[i].element->paint(context, painter, QRectF(x, top, widths[i], h));
            offset += widths[i] + options_.gap;
        }
    }

private:
    // Gaps come off first, then children without a flex factor in their order, and the rest is
    // shared by factor. For a width of 300, a gap of 10, a natural width of 80 and factors 1 and
    // 2, 200 remains and is split into about 66.7 and 133.3.
    std::vector<double> childWidths(const LayoutContext& context, double width) const {
        std::vector<double> widths(children_.size(), 0);
        double remaining = width - options_.gap * std::max<double>(0, double(children_.size()) - 1);
        double flexTotal = 0;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i].flex > 0) {
                flexTotal += children_[i].flex;
            } else {
                // A child cannot take more than is left, so when space is short the earlier ones
                // keep their natural width and the later ones shrink, down to 0.
                widths[i] = std::min(children_[i].element->naturalWidth(context), std::max(0.0, remaining));
                remaining -= widths[i];
            }
        }
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (children_[i].flex > 0) {
                // flexTotal is above 0 here because the first loop added this same factor.
                // remaining must stay untouched in this loop, or later shares would be too small.
                widths[i] = std::max(0.0, remaining) * children_[i].flex / flexTotal;
            }
        }
        return widths;
    }

    std::vector<RowChild> children_;
    RowOptions options_;
};

QPainterPath roundedPath(const QRectF& r, const std::array<double, 4>& corners) {
    // Half the shorter side is the largest radius at which neighbouring arcs do not overlap: in a
    // 100 by 20 rectangle a corner of 15 becomes 10. The rectangle must not have a negative side,
    // as std::clamp needs an upper bound no lower than 0.
    const double limit = std::min(r.width(), r.height()) / 2;
    const double tl = std::clamp(corners[0], 0.0, limit);
    const double tr = std::clamp(corners[1], 0.0, limit);
    const double br = std::clamp(corners[2], 0.0, limit);
    const double bl = std::clamp(corners[3], 0.0, limit);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // arcTo() takes the square around the full circle and counts angles counter-clockwise from
    // three o'clock, so a sweep of -90 follows the outline clockwise. A radius of 0 leaves a
    // square corner, since the line before it already ends there.
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// The border takes no room of its own: it lies inside the box, and only the padding moves the
// child inwards. A box 200 wide with padding 8 measures its child at 184, and a child 30 high
// makes the box 46 high.
class BoxElement final : public Element {
public:
    BoxElement(ElementPtr child, BoxStyle style) : child_(std::move(child)), style_(style) {}

    double height(const LayoutContext& context, double width) const override {
        return child_->height(context, std::max(0.0, width - 2 * style_.padding)) + 2 * style_.padding;
    }

    double naturalWidth(const LayoutContext& context) const override {
        return child_->naturalWidth(context) + 2 * style_.padding;
    }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        // A stroke is centred on its path, so the path is moved in by half the border to keep the
        // outer edge within the box.
        const double half = style_.borderWidth / 2;
        const QRectF frame = box.adjusted(half, half, -half, -half);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen of width 0 would still draw a hairline in Qt, so a box without a border needs no
        // pen at all.
        painter.setPen(style_.borderWidth > 0 ? QPen(style_.borderColor, style_.borderWidth)
                                              : QPen(Qt::NoPen));
        painter.setBrush(style_.fill ? QBrush(*style_.fill) : QBrush(Qt::NoBrush));
        if (style_.corners) {
            painter.drawPath(roundedPath(frame, *style_.corners));
        } else {
            painter.drawRoundedRect(frame, style_.radius, style_.radius);
        }
        // Restored before the child is painted, so that it does not inherit the pen, brush and
        // antialiasing of the frame.
        painter.restore();
        // The whole box is recorded, not the inset frame, and before the child, so the dump lists
        // a box ahead of its content.
        record(context, painter, LaidOutItem::Kind::box, box, style_.fill.value_or(QColor()));
        child_->paint(context, painter,
                      box.adjusted(style_.padding, style_.padding, -style_.padding, -style_.padding));
    }

private:
    ElementPtr child_;
    BoxStyle style_;
};

class OpacityElement final : public Element {
public:
    OpacityElement(ElementPtr child, double opacity) : child_(std::move(child)), opacity_(opacity) {}
    double height(const LayoutContext& context, double width) const override {
        return child_->height(context, width);
    }
    double naturalWidth(const LayoutContext& context) const override { return child_->naturalWidth(context); }
    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        painter.save();
        // Multiplying lets nested elements combine: 0.5 inside 0.4 draws at 0.2, which is also
        // what record() reads from the painter. The opacity applies to each drawing step on its
        // own, so overlapping parts of the child show through one another.
        painter.setOpacity(painter.opacity() * opacity_);
        child_->paint(context, painter, box);
        painter.restore();
    }

private:
    ElementPtr child_;
    double opacity_;
};

// Reporting the fixed width as the natural one is what makes a row without a flex factor hand out
// exactly that width.
class FixedWidthElement final : public Element {
public:
    FixedWidthElement(ElementPtr child, double width) : child_(std::move(child)), width_(width) {}
    double height(const LayoutContext& context, double width) const override {
        return child_->height(context, std::min(width, width_));
    }
    double naturalWidth(const LayoutContext&) const override { return width_; }
    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        const double width = std::min(box.width(), width_);
        const bool rtl = context.direction == Direction::rightToLeft;
        const double left = rtl ? box.right() - width : box.left();
        // The child gets its own height rather than that of the box, so flexible gaps in a column
        // inside it have nothing to grow into.
        child_->paint(context, painter, QRectF(left, box.top(), width, child_->height(context, width)));
    }

private:
    ElementPtr child_;
    double width_;
};

class RightEdgeElement final : public Element {
public:
    explicit RightEdgeElement(ElementPtr child) : child_(std::move(child)) {}
    double height(const LayoutContext& context, double width) const override {
        return child_->height(context, childWidth(context, width));
    }
    double naturalWidth(const LayoutContext& context) const override { return child_->naturalWidth(context); }
    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        const double width = childWidth(context, box.width());
        child_->paint(context, painter,
                      QRectF(box.right() - width, box.top(), width, child_->height(context, width)));
    }

private:
    // A natural width of 0 means the child states none, as with images and rules, and it then gets
    // the full width. A child of 80 in a box ending at 200 starts at 120; one wider than the box
    // is held to the box and may wrap.
    double childWidth(const LayoutContext& context, double width) const {
        const double natural = child_->naturalWidth(context);
        return natural > 0 ? std::min(natural, width) : width;
    }
    ElementPtr child_;
};

// Unlike in BoxElement, the border takes room here: it is added to the height and taken off the
// width on both sides. Of the frame style, only border, fill and radius are used.
class TableElement final : public SplittableElement {
public:
    explicit TableElement(TableParts parts) : parts_(std::move(parts)) {}

    double height(const LayoutContext& context, double width) const override {
        const double inner = innerWidth(width);
        // headerHeight() takes the outer width and removes the border itself, while rows are asked
        // directly with the inner one. Passing the inner width here would take the border off
        // twice.
        double total = headerHeight(context, width);
        for (const auto& row : parts_.rows) {
            total += row->height(context, inner);
        }
        return total + 2 * parts_.frame.borderWidth;
    }

    void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const override {
        const double border = parts_.frame.borderWidth;
        const QRectF inner = box.adjusted(border, border, -border, -border);
        double y = inner.top();
        // Places are worked out before anything is drawn, because the fill lies under the children
        // yet its height depends on all of them. With a border of 1, a header of 20 and two rows
        // of 15, the frame is 52 high, the same as height() returns.
        std::vector<std::pair<ElementPtr, QRectF>> placed;
        if (parts_.header) {
            const double h = parts_.header->height(context, inner.width());
            placed.push_back({parts_.header, QRectF(inner.left(), y, inner.width(), h)});
            y += h;
        }
        for (const auto& row : parts_.rows) {
            const double h = row->height(context, inner.width());
            placed.push_back({row, QRectF(inner.left(), y, inner.width(), h)});
            y += h;
        }
        // The frame goes around what was drawn, the children over its fill.
        const QRectF frame(box.left(), box.top(), box.width(), y - box.top() + border);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (parts_.frame.fill) {
            painter.setBrush(*parts_.frame.fill);
            painter.drawRoundedRect(frame, parts_.frame.radius, parts_.frame.radius);
        }
        painter.restore();
        for (const auto& [element, rect] : placed) {
            element->paint(context, painter, rect);
        }
        // Drawn after the children so that the fill of a row cannot cover the border.
        if (border > 0) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(parts_.frame.borderColor, border));
            painter.setBrush(Qt::NoBrush);
            const double half = border / 2;
            painter.drawRoundedRect(frame.adjusted(half, half, -half, -half), parts_.frame.radius,
                                    parts_.frame.radius);
            painter.restore();
        }
        // Recorded last, so in the dump the frame of a table follows its cells, whereas a
        // BoxElement comes before its child.
        record(context, painter, LaidOutItem::Kind::box, frame, parts_.frame.fill.value_or(QColor()));
    }

    std::size_t rowCount() const override { return parts_.rows.size(); }
    double headerHeight(const LayoutContext& context, double width) const override {
        return parts_.header ? parts_.header->height(context, innerWidth(width)) : 0;
    }
    // Takes the outer width, like headerHeight(). Neither includes the border, so the height of a
    // piece is the header plus its rows plus twice the border width. A row past the end makes at()
    // throw.
    double rowHeight(const LayoutContext& context, double width, std::size_t row) const override {
        return parts_.rows.at(row)->height(context, innerWidth(width));
    }
    // Pieces share the header and rows with this table rather than copying them. The end is cut to
    // the row count: of 5 rows, slice(3, 9) holds rows 3 and 4. An empty range gives a piece with
    // the header alone.
    ElementPtr slice(std::size_t first, std::size_t last) const override {
        TableParts piece{parts_.header, {}, parts_.frame};
        last = std::min(last, parts_.rows.size());
        for (std::size_t i = first; i < last; ++i) {
            piece.rows.push_back(parts_.rows[i]);
        }
        return std::make_shared<TableElement>(std::move(piece));
    }

private:
    double innerWidth(double width) const { return std::max(0.0, width - 2 * parts_.frame.borderWidth); }
    TableParts parts_;
};

}  // namespace

// Children are used without a check, here and in the other containers, so they must not be null.
// The one pointer that may be null is the header of a table.
ElementPtr withOpacity(ElementPtr child, double opacity) {
    return std::make_shared<OpacityElement>(std::move(child), opacity);
}

ElementPtr fixedWidth(ElementPtr child, double width) {
    return std::make_shared<FixedWidthElement>(std::move(child), width);
}

ElementPtr atRightEdge(ElementPtr child) {
    return std::make_shared<RightEdgeElement>(std::move(child));
}

// Returned as the splittable type so that a caller can ask for row heights and slices; it still
// converts to ElementPtr for use as an ordinary block.
std::shared_ptr<const SplittableElement> table(TableParts parts) {
    return std::make_shared<TableElement>(std::move(parts));
}

ElementPtr text(QString content, TextOptions options) {
    return std::make_shared<TextElement>(std::move(content), options);
}

ElementPtr image(QImage picture, double height, HorizontalPlace place) {
    return std::make_shared<ImageElement>(std::move(picture), height, place);
}

ElementPtr symbol(ModuleMatrix modules, std::optional<double> width, double height) {
    return std::make_shared<SymbolElement>(std::move(modules), width, height);
}

ElementPtr gap(double height) {
    return std::make_shared<GapElement>(height, false);
}
ElementPtr flexibleGap() {
    return std::make_shared<GapElement>(0, true);
}

ElementPtr rule(double thickness, QColor color, double bandHeight) {
    return std::make_shared<RuleElement>(thickness, color, bandHeight);
}

ElementPtr column(std::vector<ElementPtr> children) {
    return std::make_shared<ColumnElement>(std::move(children));
}

ElementPtr row(std::vector<RowChild> children, RowOptions options) {
    return std::make_shared<RowElement>(std::move(children), options);
}

ElementPtr box(ElementPtr child, BoxStyle style) {
    return std::make_shared<BoxElement>(std::move(child), style);
}

}  // namespace nelvo::pdf
