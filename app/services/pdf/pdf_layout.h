#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QRectF;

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

struct LayoutContext {
    QPaintDevice* device = nullptr;
    FontFamilies fonts;
    Direction direction = Direction::leftToRight;
};

class Element {
public:
    virtual ~Element() = default;
    virtual double height(const LayoutContext& context, double width) const = 0;
    // The width the element needs on one line; rows give it to children without a flex factor.
    virtual double naturalWidth(const LayoutContext&) const { return 0; }
    // A flexible element takes the height a column has left over.
    virtual bool isFlexible() const { return false; }
    // `box` is at least as high as height() asked for.
    virtual void paint(const LayoutContext& context, QPainter& painter, const QRectF& box) const = 0;
};

using ElementPtr = std::shared_ptr<const Element>;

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
struct RowOptions {
    double gap = 0;
    // Absent: the document's direction.
    std::optional<Direction> direction{};
};
ElementPtr row(std::vector<RowChild> children, RowOptions options = {});

struct BoxStyle {
    double padding = 0;
    std::optional<QColor> fill{};
    double borderWidth = 0;
    QColor borderColor = Qt::transparent;
    double radius = 0;
};
ElementPtr box(ElementPtr child, BoxStyle style);

// What the direction of a text is under the rule of the document.
Direction resolve(const LayoutContext& context, const std::optional<Direction>& direction);

}  // namespace nelvo::pdf
