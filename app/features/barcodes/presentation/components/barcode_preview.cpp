/*
 * Turns a barcode value into something drawable and paints it inside a rounded frame. The value is
 * trimmed and encoded once, when the widget is constructed; each paint then picks bars, plain text
 * or the placeholder from that stored result. The drawing itself is a free function that takes a
 * painter, a frame and colours, so it needs no widget. The widget adds the fixed height and size
 * hint, and looks up the translated placeholder and the theme's colours again at every paint.
 */
#include "features/barcodes/presentation/components/barcode_preview.h"

#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <stdexcept>

namespace nelvo {

namespace {

constexpr int kFramePadding = 8;
constexpr int kTextBand = 16;

// Fills the dark modules with the colour of the painter's pen, so the caller sets the pen first.
// Dark neighbours in a row are merged: a row of dark, dark, light, dark takes two fills, columns 0
// to 1 and column 3.
void paintModules(QPainter& painter, const pdf::ModuleMatrix& modules, const QRectF& box, bool square) {
    if (modules.width <= 0 || modules.height <= 0) {
        return;
    }
    QRectF area = box;
    if (square) {
        const double side = std::min(box.width(), box.height());
        // A square code gets equal sides, centred across the box and aligned to its top: a 160 x
        // 44 box gives a 44 x 44 area that starts 58 from the left.
        area = QRectF(box.center().x() - side / 2, box.top(), side, side);
    }
    const double moduleWidth = area.width() / modules.width;
    const double moduleHeight = area.height() / modules.height;
    for (int y = 0; y < modules.height; ++y) {
        int x = 0;
        while (x < modules.width) {
            if (!modules.at(x, y)) {
                ++x;
                continue;
            }
            // `run` stops one past the last dark module. Filling the run in one piece leaves no
            // inner edges, where fractional module widths could otherwise show gaps.
            int run = x;
            while (run < modules.width && modules.at(run, y)) {
                ++run;
            }
            painter.fillRect(QRectF(area.left() + x * moduleWidth, area.top() + y * moduleHeight,
                                    (run - x) * moduleWidth, moduleHeight),
                             painter.pen().color());
            x = run;
        }
    }
}

}  // namespace

BarcodePreviewContent BarcodePreviewContent::of(const QString& value, const QString& type) {
    BarcodePreviewContent content;
    content.value = value.trimmed();
    if (content.value.isEmpty()) {
        return content;
    }
    try {
        // An exception here leaves `symbol` unset and `value` filled, the combination the painter
        // draws as text.
        content.symbol = pdf::barcodeSymbol(type, content.value);
    } catch (const std::exception&) {
        // The value is shown as text instead.
    }
    return content;
}

BarcodePreviewColors BarcodePreviewColors::current() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return {QColor::fromRgba(tokens.textPrimary), QColor::fromRgba(tokens.surface),
            QColor::fromRgba(tokens.border), QColor::fromRgba(tokens.textMuted)};
}

int barcodePreviewWidth(int height) {
    // Heights up to 40 give the minimum of 160; a height of 60 gives 240.
    return std::max(4 * height, 160);
}

void paintBarcodePreview(QPainter& painter, const QRectF& frame, const BarcodePreviewContent& content,
                         int height, bool showText, const QString& placeholder,
                         const BarcodePreviewColors& colors) {
    // Pen, font and render hints change below, so both ways out restore the painter for the
    // caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    // The half-pixel inset keeps the one-pixel border inside the frame and centres its stroke on
    // whole pixels, which keeps the straight edges sharp.
    outline.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(outline, colors.frame);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(outline);
    const QRectF inner = frame.adjusted(kFramePadding, kFramePadding, -kFramePadding, -kFramePadding);
    const int textFlags = Qt::AlignCenter | Qt::TextForceLeftToRight | Qt::TextWordWrap;
    if (content.isBlank() || !content.symbol) {
        painter.setPen(content.isBlank() ? colors.muted : colors.ink);
        painter.drawText(inner, textFlags, content.isBlank() ? placeholder : content.value);
        painter.restore();
        return;
    }
    // Bars need hard edges; smoothing would blend their borders into grey.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The preferred size gives way to the frame: at height 60 in a frame 200 wide, the inner width
    // is 184, so the symbol is 184 wide and not 240.
    const double width = std::min<double>(barcodePreviewWidth(height), inner.width());
    const double drawnHeight = std::min<double>(height, inner.height());
    const QRectF symbolBox(inner.center().x() - width / 2, inner.center().y() - drawnHeight / 2, width,
                           drawnHeight);
    const double textBand = showText ? kTextBand : 0;
    // The text band is cut from the symbol's height, not added to it: 60 with text leaves 44 for
    // the bars.
    QRectF bars = symbolBox.adjusted(0, 0, 0, -textBand);
    painter.setPen(colors.ink);
    const pdf::BarcodeSymbol& symbol = *content.symbol;
    if (symbol.bearer) {
        // The bearer frame keeps a slanted scan from reading a partial code.
        const double bearer = std::max(2.0, bars.height() / 16);
        painter.fillRect(QRectF(bars.left(), bars.top(), bars.width(), bearer), colors.ink);
        painter.fillRect(QRectF(bars.left(), bars.bottom() - bearer, bars.width(), bearer), colors.ink);
        painter.fillRect(QRectF(bars.left(), bars.top(), bearer, bars.height()), colors.ink);
        painter.fillRect(QRectF(bars.right() - bearer, bars.top(), bearer, bars.height()), colors.ink);
        // Runs after the four fills, which need the full box. With 64 high bars the bearer is 4
        // thick, so the modules move in by 16 at the sides and 8 above and below, leaving clear
        // gaps of 12 and 4.
        bars.adjust(bearer * 4, bearer * 2, -bearer * 4, -bearer * 2);
    }
    paintModules(painter, symbol.modules, bars, symbol.twoDimensional);
    if (showText) {
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        painter.drawText(QRectF(symbolBox.left(), symbolBox.bottom() - textBand, symbolBox.width(), textBand),
                         Qt::AlignCenter | Qt::TextForceLeftToRight, symbol.text);
    }
    painter.restore();
}

BarcodePreview::BarcodePreview(const QString& value, const QString& type, int height, bool showText,
                               QWidget* parent)
    : QWidget(parent),
      content_(BarcodePreviewContent::of(value, type)),
      height_(height),
      showText_(showText) {
    setObjectName(QStringLiteral("barcodePreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Adds the padding that painting takes off again: a height of 60 makes the widget 76 high and
    // leaves 60 inside.
    setFixedHeight(height_ + 2 * kFramePadding);
}

// Follows the same order of cases as paintBarcodePreview, so the two must change together. An
// empty result means that bars are drawn.
QString BarcodePreview::shownText() const {
    if (content_.isBlank()) {
        return localizationsOf(this).barcodeScanTesterNoBarcodePreview();
    }
    return content_.symbol ? QString() : content_.value;
}

QSize BarcodePreview::sizeHint() const {
    return {barcodePreviewWidth(height_) + 2 * kFramePadding, height_ + 2 * kFramePadding};
}

void BarcodePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBarcodePreview(painter, rect(), content_, height_, showText_,
                        localizationsOf(this).barcodeScanTesterNoBarcodePreview(),
                        BarcodePreviewColors::current());
}

}  // namespace nelvo
