#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <QRectF>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace nelvo::pdf {

// A small box layout for the PDFs we draw ourselves with QPainter on a QPdfWriter at 72 dots per
// inch, so every length is in points. Elements are immutable and measured for a given width; a
// column hands each child the full width, a row shares its width by flex factors.

enum class Direction { leftToRight, rightToLeft };

// start and end follow the direction of the text (or of the row); left and right are absolute.
enum class TextAlign { start, center, end, left, right };
enum class HorizontalPlace { start, center };

// The font families of a document: Qt falls back from the first to the second per glyph.
struct FontFamilies {
    QString primary;
    QString fallback;
};

// What was drawn, in paint order, for tests to read instead of the PDF's text layer (which loses
// some glyphs of the embedded fonts). Rectangles are in points on the page; texts carry their font.
struct LaidOutItem {
    enum class Kind { text, box, image, symbol, rule };
    Kind kind = Kind::text;
    int page = 0;
    QRectF rect;
    QString text;
    QString fontFamily;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool rightToLeft = false;
    double opacity = 1;
    QColor color;
};

struct LayoutDump {
    int page = 0;  // the page being drawn
    int pageCount = 0;
    std::vector<LaidOutItem> items;

    std::vector<LaidOutItem> texts() const;
    // The texts equal to `content`, in paint order.
    std::vector<LaidOutItem> textsEqualTo(const QString& content) const;
    bool hasText(const QString& content) const { return !textsEqualTo(content).empty(); }
    // Every text joined by line breaks, for a failing test's message.
    QString allText() const;
};

struct LayoutContext {
    // Measuring and painting use this device's metrics, so the widths a row hands out are those
    // the texts are drawn with.
    QPaintDevice* device = nullptr;
    FontFamilies fonts;
    Direction direction = Direction::leftToRight;
    LayoutDump* dump = nullptr;
};

class Element {
public:
    virtual ~Element() = default;
    virtual double height(const LayoutContext& context, double width) const = 0;
    // The width the element needs on one line; rows give it to children without a flex factor.
    virtual double naturalWidth(const LayoutContext&) const { return 0; }
    // A flexible element takes the height a column has left over.
    virtual bool isFlexible() const { return false; }
    // Empty space: the page flow drops it at the top of a page.
    virtual bool isSpacing() const { return false; }
    // `box` is at least as high as height() asked for.
    virtual void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const = 0;
};

using ElementPtr = std::shared_ptr<const Element>;

// A block the page flow may cut between rows: the header (if any) starts every piece.
class SplittableElement : public Element {
public:
    virtual std::size_t rowCount() const = 0;
    virtual double headerHeight(const LayoutContext& context, double width) const = 0;
    virtual double rowHeight(const LayoutContext& context, double width, std::size_t row) const = 0;
    // The header with rows [first, last).
    virtual ElementPtr slice(std::size_t first, std::size_t last) const = 0;
};

struct TextStyle {
    double size = 12;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    double letterSpacing = 0;
};

struct TextOptions {
    TextStyle style{};
    TextAlign align = TextAlign::start;
    int maxLines = 0;  // 0: as many as the text needs
    // Absent: the document's direction.
    std::optional<Direction> direction{};
    // The direction the line's characters are ordered in, when it differs from the one that
    // places the line (a phone number in an Arabic page stays "+265 999" but starts at the right).
    std::optional<Direction> paragraphDirection{};
};

ElementPtr text(QString content, TextOptions options = {});
// Scaled to `height` keeping its proportions (narrower when the width is short).
ElementPtr image(QImage picture, double height, HorizontalPlace place);
// A dark-module matrix drawn black: as wide as the box when `width` is absent.
struct ModuleMatrix {
    int width = 0;
    int height = 0;
    std::vector<bool> dark;  // row by row
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
};
ElementPtr symbol(ModuleMatrix modules, std::optional<double> width, double height);
ElementPtr gap(double height);
ElementPtr flexibleGap();
// A line of `thickness` across the width, centred in a band `bandHeight` high.
ElementPtr rule(double thickness, QColor color, double bandHeight);
ElementPtr column(std::vector<ElementPtr> children);

struct RowChild {
    ElementPtr element;
    double flex = 0;  // 0: the child's natural width
};
enum class CrossAlign { top, center };
struct RowOptions {
    double gap = 0;
    // Absent: the document's direction.
    std::optional<Direction> direction{};
    CrossAlign crossAlign = CrossAlign::top;
};
ElementPtr row(std::vector<RowChild> children, RowOptions options = {});

struct BoxStyle {
    double padding = 0;
    std::optional<QColor> fill{};
    double borderWidth = 0;
    QColor borderColor = Qt::transparent;
    double radius = 0;
    // Per corner (top left, top right, bottom right, bottom left); replaces `radius` when given.
    std::optional<std::array<double, 4>> corners{};
};
ElementPtr box(ElementPtr child, BoxStyle style);

// The child drawn with its opacity multiplied by `opacity`.
ElementPtr withOpacity(ElementPtr child, double opacity);
// The child at exactly `width` (or the box's width when narrower); rows give it that width.
ElementPtr fixedWidth(ElementPtr child, double width);
// The child at its natural width against the right edge of the box, whatever the direction.
ElementPtr atRightEdge(ElementPtr child);

// A framed table whose rows the page flow may split between pages, repeating the header. The
// frame's border and radius are drawn around each piece; every row is as wide as the table.
struct TableParts {
    ElementPtr header;
    std::vector<ElementPtr> rows;
    BoxStyle frame;
};
std::shared_ptr<const SplittableElement> table(TableParts parts);

// What the direction of a text is under the rule of the document.
Direction resolve(const LayoutContext& context, const std::optional<Direction>& direction);

}  // namespace nelvo::pdf
