/*
 * Draws the stock and reorder lists by hand, and builds the analytics panel and the shimmering
 * loading placeholders. The list view's kind fixes its row height and tells the delegate which
 * layout to paint, so kind and model type must agree. Row texts are put together at paint time
 * from the model's records and the view's format, so a repaint is enough to show new figures. The
 * analytics side first reduces the JSON answer to capped lists of text, then makes widgets of
 * them. The placeholders share an animated base class and supply their own rectangles.
 */
#include "features/operations/presentation/pages/inventory_lists.h"

#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/json/json_api_read.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

constexpr int kInset = 16;
// The painted content fits this height: 150 less 16 of padding above and below leaves 118, and
// paintStock() uses 24 for the title, 24 for the chips from 32 on, and the tiles from 68 to 114.
constexpr int kStockRowHeight = 150;
constexpr int kReorderRowHeight = 76;
constexpr int kTrailingSpace = 12;

int rowHeight(InventoryPaneListView::Kind kind) {
    return kind == InventoryPaneListView::Kind::stock ? kStockRowHeight : kReorderRowHeight;
}

QString text(const std::optional<std::string>& value) {
    return value && !value->empty() ? QString::fromStdString(*value) : QStringLiteral("-");
}

QString blanks(const std::string& key) {
    return QString::fromStdString(key).replace(u'_', u' ');
}

// A member of the answer that has the expected shape; anything else counts as absent.
const Json* shapedMember(const Json& object, const char* key, bool array) {
    // The pointer returned leads into `object` and is good as long as that lives and is not
    // changed.
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        return nullptr;
    }
    return (array ? found->is_array() : found->is_object()) ? &*found : nullptr;
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// The pane row's outline and fill: rounded at the top for the first row, at the bottom for the
// last, square between.
QPainterPath paneShape(const QRectF& rect, bool first, bool last) {
    // Has to equal the radius in paintPane(), whose corner bands are sized by it.
    constexpr double r = 16;
    QPainterPath path;
    path.moveTo(rect.left(), rect.top() + (first ? r : 0));
    if (first) {
        // Angles count counter-clockwise from three o'clock: starting at 180, the left side, a
        // sweep of -90 runs clockwise to the top. The other corners follow the same way round the
        // shape.
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    } else {
        path.lineTo(rect.right(), rect.top());
    }
    if (last) {
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    } else {
        path.lineTo(rect.right(), rect.bottom());
        path.lineTo(rect.left(), rect.bottom());
    }
    path.closeSubpath();
    return path;
}

QFont styleFont(NelvoTextStyle style, int weight = -1) {
    const NelvoTheme& theme = NelvoTheme::current();
    QFont font = theme.textStyle(style).font(theme.fontFamily);
    if (weight > 0) {
        font.setWeight(QFont::Weight(weight));
    }
    return font;
}

// The raster engine hands any fill of 96 or more spans (about one per pixel row a shape covers)
// to its thread pool and waits for it. A pane row is taller than that, so drawn as one path it
// woke the pool for its fill and again for its outline, every row of every paint. Its straight
// part is filled as rectangles in bands of fewer rows; only the rounded corners, a few rows each,
// are drawn from the path, clipped to them.
void fillInBands(QPainter& p, const QRect& rect, const QColor& color) {
    // The limit counts device rows, while the painter works in logical ones: at a ratio of 2 a
    // band of 32 covers 64 device rows.
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int band = std::max(1, int(64 / ratio));
    // QRect::bottom() is the last row inside the rectangle, hence <= and the + 1. A rectangle 148
    // high at ratio 1 is filled as 64, 64 and 20 rows.
    for (int top = rect.top(); top <= rect.bottom(); top += band) {
        p.fillRect(QRect(rect.left(), top, rect.width(), std::min(band, rect.bottom() + 1 - top)), color);
    }
}

// A rounded rectangle drawn in horizontal bands of a few pixel rows, each clipped: its curved
// edges give several spans a row, so even a chip 24 pixels tall would be one fill for the pool.
void drawRoundedRectInBands(QPainter& p, const QRectF& rect, double radius) {
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int band = std::max(1, int(12 / ratio));
    const QRect covered = rect.toAlignedRect().adjusted(-1, -1, 1, 1);
    for (int top = covered.top(); top <= covered.bottom(); top += band) {
        // IntersectClip narrows the clip already set. Without save and restore the second band
        // would be cut down to its overlap with the first, which is empty.
        p.save();
        p.setClipRect(QRect(covered.left(), top, covered.width(), band), Qt::IntersectClip);
        p.drawRoundedRect(rect, radius, radius);
        p.restore();
    }
}

// Paints one list row's share of the pane in two parts: the straight middle as plain rectangles,
// and the 17 rows at a rounded end from the path. A first row 150 high that is not the last has
// its straight part from row 17 on, 133 rows high; a middle row is all straight, and a sole row is
// rounded at top and bottom.
void paintPane(QPainter& p, const QRect& pane, bool first, bool last, const QColor& fill,
               const QColor& border) {
    constexpr int r = 16;
    const int topBand = first ? r + 1 : 0;
    const int bottomBand = last ? r + 1 : 0;
    const QRect straight = pane.adjusted(0, topBand, 0, -bottomBand);
    if (straight.height() > 0) {
        // The outline runs through the edge pixels' centres: the path's fill covered half of each
        // under the border, as here.
        const QColor half = withAlpha(fill, fill.alphaF() / 2);
        // The outer columns are left to the edge rectangles. The horizontal edges added below take
        // their width from this, so no pixel gets two edges: a translucent fill laid twice would
        // be stronger there.
        QRect interior = straight.adjusted(1, 0, -1, 0);
        std::vector<QRect> edges{QRect(straight.left(), straight.top(), 1, straight.height()),
                                 QRect(straight.right(), straight.top(), 1, straight.height())};
        if (!first) {
            edges.emplace_back(interior.left(), interior.top(), interior.width(), 1);
            interior.setTop(interior.top() + 1);
        }
        if (!last) {
            edges.emplace_back(interior.left(), interior.bottom(), interior.width(), 1);
            interior.setBottom(interior.bottom() - 1);
        }
        fillInBands(p, interior, fill);
        for (const QRect& edge : edges) {
            fillInBands(p, edge, half);
            fillInBands(p, edge, border);
        }
    }
    if (topBand == 0 && bottomBand == 0) {
        return;
    }
    // The half pixel puts the one-pixel outline on pixel centres, in line with the edge rectangles
    // drawn above.
    const QPainterPath shape = paneShape(QRectF(pane).adjusted(0.5, 0.5, -0.5, -0.5), first, last);
    const QPen pen(border, 1);
    const auto drawClipped = [&](const QRect& band) {
        // Each corner apart: a clip as wide as the pane would make one fill of all its spans.
        for (const QRect& piece :
             {QRect(band.left(), band.top(), r + 1, band.height()),
              QRect(band.left() + r + 1, band.top(), band.width() - 2 * (r + 1), band.height()),
              QRect(band.right() - r, band.top(), r + 1, band.height())}) {
            // The middle piece is what two corners of 17 leave over: 334 of a pane 368 wide, and
            // nothing for a pane of 34 or less.
            if (piece.width() <= 0) {
                continue;
            }
            p.save();
            p.setClipRect(piece, Qt::IntersectClip);
            p.fillPath(shape, fill);
            p.strokePath(shape, pen);
            p.restore();
        }
    };
    if (first) {
        drawClipped(QRect(pane.left(), pane.top(), pane.width(), std::min(topBand, pane.height())));
    }
    if (last) {
        drawClipped(QRect(pane.left(), pane.bottom() + 1 - bottomBand, pane.width(),
                          std::min(bottomBand, pane.height())));
    }
}

// Draws the badge at the end edge of `endAt`, as wide as its label plus 20, and reports the
// rectangle through `placed` if asked. The caller needs it to know how much room the title has.
void paintBadge(QPainter& p, const QRectF& endAt, const InventoryStatusBadge& badge, bool rtl,
                QRectF* placed) {
    const QFont font = styleFont(NelvoTextStyle::labelSmall, 700);
    const QFontMetricsF metrics(font);
    // Whole pixels, so that the badge is copied from its kept drawing.
    const double w = std::ceil(metrics.horizontalAdvance(badge.label)) + 20;
    const double h = 24;
    const QRectF rect(rtl ? endAt.left() : endAt.right() - w, endAt.top(), w, h);
    paintCard(p, rect, CardLook{withAlpha(badge.color, 0.14), Qt::transparent, h / 2, 0});
    p.setPen(badge.color);
    p.setFont(font);
    p.drawText(rect, Qt::AlignCenter, badge.label);
    if (placed) {
        *placed = rect;
    }
}

// Paints the rows of both lists itself, without the style's item drawing; the view's kind decides
// between the two layouts. The view is also its parent, so the delegate is deleted with it.
class StockRowDelegate final : public QStyledItemDelegate {
public:
    explicit StockRowDelegate(InventoryPaneListView* view) : QStyledItemDelegate(view), view_(view) {}

    // Every row has one height, so the view places rows by arithmetic; the space after the last
    // row is scroll range the view adds, not a taller last row.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {200, rowHeight(view_->kind())};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QPainter& p = *painter;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        const int rows = index.model()->rowCount();
        const bool first = index.row() == 0;
        const bool last = index.row() + 1 == rows;
        const QRect paneRect = option.rect.adjusted(kInset, 0, -kInset, 0);
        const QRectF pane(paneRect);
        QColor fill = QColor::fromRgba(tokens.surface);
        if (option.state & QStyle::State_MouseOver) {
            fill = QColor::fromRgba(tokens.surfaceMuted);
        }
        paintPane(p, paneRect, first, last, fill, QColor::fromRgba(tokens.border));
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRectF content = pane.adjusted(16, 16, -16, -16);
        const AppLocalizations& texts = localizationsOf(view_);
        if (view_->kind() == InventoryPaneListView::Kind::stock) {
            paintStock(p, content, texts, index, rtl, tokens);
        } else {
            paintReorder(p, content, texts, index, rtl, tokens);
        }
        p.restore();
    }

private:
    // Works from the end edge inwards: the chevron takes 28 of the width, the badge takes what its
    // label needs, and the title gets the rest. Chips and tiles then run from the start edge.
    // Positions are computed for both directions by hand, since the painter does not mirror
    // rectangles.
    void paintStock(QPainter& p, const QRectF& content, const AppLocalizations& texts,
                    const QModelIndex& index, bool rtl, const NelvoThemeTokens& tokens) const {
        // The cast is unchecked: a view of kind stock must have an InventoryStockListModel itself
        // as its model, not a proxy over it.
        const auto* model = static_cast<const InventoryStockListModel*>(index.model());
        const InventoryStockRowTexts row = inventoryStockRowTexts(
            texts, view_->format(), model->representative(index.row()), model->group(index.row()));
        // AlignAbsolute keeps left and right as written; without it Qt may swap them in a
        // right-to-left layout, undoing the choice made here.
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        // Chevron at the end edge.
        const double chevronW = 20;
        const QRectF body = content.adjusted(rtl ? chevronW + 8 : 0, 0, rtl ? 0 : -chevronW - 8, 0);
        p.setPen(QPen(QColor::fromRgba(tokens.textMuted), 1.6));
        const double cx = rtl ? content.left() + 6 : content.right() - 6;
        const double cy = content.center().y();
        const double d = rtl ? 4 : -4;
        p.drawLine(QPointF(cx + d, cy - 6), QPointF(cx, cy));
        p.drawLine(QPointF(cx, cy), QPointF(cx + d, cy + 6));

        QRectF badgeRect;
        // Before the title, whose rectangle ends 8 pixels from the badge just placed.
        paintBadge(p, QRectF(body.left(), body.top(), body.width(), 24), row.badge, rtl, &badgeRect);
        const QRectF titleRect =
            rtl ? QRectF(badgeRect.right() + 8, body.top(), body.right() - badgeRect.right() - 8, 24)
                : QRectF(body.left(), body.top(), badgeRect.left() - body.left() - 8, 24);
        const QFont titleFont = styleFont(NelvoTextStyle::titleSmall, 700);
        p.setFont(titleFont);
        p.setPen(QColor::fromRgba(tokens.textPrimary));
        p.drawText(titleRect, start | Qt::AlignVCenter,
                   QFontMetricsF(titleFont).elidedText(row.title, Qt::ElideRight, titleRect.width()));

        // Chips, laid from the start edge; those that do not fit are left out.
        const QFont chipFont = styleFont(NelvoTextStyle::labelSmall);
        const QFontMetricsF chipMetrics(chipFont);
        p.setFont(chipFont);
        // x is the edge where the next chip starts and moves away from the start side: left to
        // right from 0, a label 60.3 wide gives a chip of 61 + 16 = 77, and the next one begins at
        // 83.
        double x = rtl ? body.right() : body.left();
        const double chipTop = body.top() + 32;
        // Whole pixels, so that each chip is copied from its kept drawing.
        const CardLook chipLook{QColor::fromRgba(tokens.surfaceMuted), QColor::fromRgba(tokens.border), 12,
                                1};
        for (const QString& chip : row.chips) {
            // Capped at half the row, so that one long text leaves room for others; its label is
            // elided.
            const double w =
                std::min(std::ceil(chipMetrics.horizontalAdvance(chip)) + 16, std::floor(body.width() / 2));
            if ((rtl && x - w < body.left()) || (!rtl && x + w > body.right())) {
                // Stops at the first chip that does not fit instead of trying later, shorter ones,
                // so the chips shown are the leading ones in order.
                break;
            }
            const QRectF rect(rtl ? x - w : x, chipTop, w, 24);
            paintCard(p, rect, chipLook);
            p.setPen(QColor::fromRgba(tokens.textSecondary));
            p.drawText(rect.adjusted(8, 0, -8, 0), Qt::AlignCenter,
                       chipMetrics.elidedText(chip, Qt::ElideRight, rect.width() - 16));
            x += rtl ? -(w + 6) : w + 6;
        }

        // Four equal tiles.
        const double tileTop = chipTop + 36;
        const double tileW = body.width() / 4;
        const QFont labelFont = styleFont(NelvoTextStyle::bodySmall);
        const QFont valueFont = styleFont(NelvoTextStyle::titleMedium, 700);
        // The bound matches the four labels and four values that inventoryStockRowTexts() puts in;
        // they are paired by index. Right to left, tile 0 is the rightmost.
        for (int i = 0; i < 4; ++i) {
            const double left = rtl ? body.right() - (i + 1) * tileW : body.left() + i * tileW;
            const QRectF label(left, tileTop, tileW - 8, 18);
            const QRectF value(left, tileTop + 22, tileW - 8, 24);
            p.setFont(labelFont);
            p.setPen(QColor::fromRgba(tokens.textSecondary));
            p.drawText(label, start | Qt::AlignVCenter, row.tileLabels[i]);
            p.setFont(valueFont);
            p.setPen(QColor::fromRgba(tokens.textPrimary));
            p.drawText(value, start | Qt::AlignVCenter, row.tileValues[i]);
        }
    }

    // Three columns: the icon of 28 with 12 of space after it, the names, and 96 at the end edge
    // for the suggested quantity. The names get what the fixed columns leave and are elided to it.
    void paintReorder(QPainter& p, const QRectF& content, const AppLocalizations& texts,
                      const QModelIndex& index, bool rtl, const NelvoThemeTokens& tokens) const {
        const auto* model = static_cast<const InventoryReorderListModel*>(index.model());
        const ReorderSuggestionRecord& suggestion = model->suggestion(index.row());
        const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
        const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;
        const QRectF icon(rtl ? content.right() - 28 : content.left(), content.center().y() - 14, 28, 28);
        nelvoIconPaint(p, icon, tokens);
        const double quantityW = 96;
        const QRectF names = content.adjusted(rtl ? quantityW : 40, 0, rtl ? -40 : -quantityW, 0);
        const QFont titleFont = styleFont(NelvoTextStyle::titleSmall, 700);
        p.setFont(titleFont);
        p.setPen(QColor::fromRgba(tokens.textPrimary));
        p.drawText(QRectF(names.left(), names.top(), names.width(), 22), start | Qt::AlignVCenter,
                   QFontMetricsF(titleFont).elidedText(QString::fromStdString(suggestion.productName),
                                                       Qt::ElideRight, names.width()));
        const QFont small = styleFont(NelvoTextStyle::bodySmall);
        p.setFont(small);
        p.setPen(QColor::fromRgba(tokens.textSecondary));
        p.drawText(QRectF(names.left(), names.top() + 24, names.width(), 20), start | Qt::AlignVCenter,
                   QFontMetricsF(small).elidedText(inventoryReorderSubtitle(suggestion), Qt::ElideRight,
                                                   names.width()));
        const QRectF quantity(rtl ? content.left() : content.right() - quantityW, content.top(), quantityW,
                              22);
        p.setFont(styleFont(NelvoTextStyle::titleMedium, 700));
        p.setPen(QColor::fromRgba(tokens.textPrimary));
        p.drawText(quantity, end | Qt::AlignVCenter,
                   formatCompactNumber(view_->format(), suggestion.suggestedQuantity));
        p.setFont(small);
        p.setPen(QColor::fromRgba(tokens.textSecondary));
        p.drawText(quantity.translated(0, 24), end | Qt::AlignVCenter, texts.inventorySuggested());
    }

    // A rounded square with a plain outlined one inside: 8 taken off each side of 28 leaves 12.
    // Pen and brush stay changed, so the caller sets its own pen before drawing text.
    static void nelvoIconPaint(QPainter& p, const QRectF& rect, const NelvoThemeTokens& tokens) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(tokens.brandSoft));
        drawRoundedRectInBands(p, rect, 8);
        p.setPen(QPen(QColor::fromRgba(tokens.brand), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(8, 8, -8, -8));
    }

    InventoryPaneListView* view_;
};

}  // namespace

// Status keys are compared exactly. One that is not known here is still shown: "on_hold" reads "on
// hold", in the theme's primary colour.
InventoryStatusBadge inventoryStatusBadge(const AppLocalizations& texts, const std::string& status) {
    if (status == "healthy") {
        return {texts.branchesHealthy(), operationsToneColor(OperationsTone::teal)};
    }
    if (status == "low") {
        return {texts.inventoryLowStockMetric(), operationsToneColor(OperationsTone::amber)};
    }
    if (status == "critical") {
        return {texts.alertsCritical(), operationsToneColor(OperationsTone::red)};
    }
    if (status == "out_of_stock") {
        return {texts.inventoryOutOfStockMetric(), operationsToneColor(OperationsTone::darkRed)};
    }
    return {blanks(status), QColor::fromRgba(NelvoTheme::current().colorScheme.primary)};
}

// Moves the reference into a pool task, so that if it is the last one, the table is taken apart
// there. The caller has to give up its own reference as well: a copy kept on the calling thread
// could otherwise be the last to go.
void releaseOffUiThread(std::shared_ptr<const InventoryStockTable> table) {
    if (table) {
        QThreadPool::globalInstance()->start([table = std::move(table)]() mutable { table.reset(); });
    }
}

// Table and groups are replaced together, because a group refers to its representative through the
// table. rowsRepainted is for views that redraw from the model, as InventoryPaneListView does; it
// stands in for the model's own change signals.
void InventoryStockListModel::setContent(std::shared_ptr<const InventoryStockTable> table,
                                         InventoryGroupList groups) {
    // As many rows as before (a stock write, most often): the rows keep their places, so the views
    // only repaint them. A reset would have them lay out every row again, 100,000 of them.
    if (table && table_ && !groups.empty() && groups.size() == groups_.size()) {
        table_ = std::move(table);
        groups_ = std::move(groups);
        emit rowsRepainted();
        return;
    }
    beginResetModel();
    table_ = std::move(table);
    groups_ = std::move(groups);
    endResetModel();
}

int InventoryStockListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would be a row, and rows have no children. Without a table there are no rows
    // whatever the groups say, which keeps data() from reading through a null table.
    return parent.isValid() || !table_ ? 0 : int(groups_.size());
}

QVariant InventoryStockListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QString::fromStdString(table_->stored(group(index.row()).representative).productName);
    }
    return {};
}

void InventoryReorderListModel::setSuggestions(std::vector<ReorderSuggestionRecord> suggestions) {
    beginResetModel();
    suggestions_ = std::move(suggestions);
    endResetModel();
}

int InventoryReorderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(suggestions_.size());
}

QVariant InventoryReorderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QString::fromStdString(suggestions_[std::size_t(index.row())].productName);
    }
    return {};
}

// The representative supplies the name, branch, SKU and unit, the group the status, variant count
// and figures. Nothing is kept: the delegate calls this for a stock row on each paint.
InventoryStockRowTexts inventoryStockRowTexts(const AppLocalizations& texts, const FormatContext& format,
                                              const InventoryStockRecord& representative,
                                              const InventoryStockGroup& group) {
    InventoryStockRowTexts row;
    row.title = QString::fromStdString(representative.productName);
    row.badge = inventoryStatusBadge(texts, group.status);
    row.chips << text(representative.branchName);
    if (group.variantCount >= 1) {
        row.chips << texts.operationsInventoryVariantCount(group.variantCount);
    }
    row.chips << text(representative.sku) << text(representative.baseUnitCode);
    row.tileLabels << texts.inventoryOnHand() << texts.inventoryAvailable() << texts.inventoryInTransit()
                   << texts.inventoryReorder();
    // Same order as the labels above: the painter matches them by position.
    for (double value :
         {group.onHandQuantity, group.availableQuantity, group.inTransitQuantity, group.reorderLevel}) {
        row.tileValues << formatCompactNumber(format, value);
    }
    return row;
}

QString inventoryReorderSubtitle(const ReorderSuggestionRecord& suggestion) {
    QString line = QString::fromStdString(suggestion.branchName);
    if (suggestion.supplierName && !suggestion.supplierName->empty()) {
        line += QStringLiteral(" \u2022 ") + QString::fromStdString(*suggestion.supplierName);
    }
    return line;
}

InventoryPaneListView::InventoryPaneListView(Kind kind, QWidget* parent)
    : UniformRowListView(parent), kind_(kind) {
    setObjectName(kind == Kind::stock ? QStringLiteral("inventoryStockList")
                                      : QStringLiteral("inventoryReorderList"));
    setItemDelegate(new StockRowDelegate(this));
    setAttribute(Qt::WA_Hover);
    // The qualified name picks the free function that sizeHint() uses too, so the view's
    // arithmetic and the delegate agree: 150 for stock rows, 76 for reorder rows.
    setRowHeight(nelvo::rowHeight(kind));
    setTrailingSpace(kTrailingSpace);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (kind_ == Kind::stock && index.isValid()) {
            emit rowActivated(index.row());
        }
    });
}

void InventoryPaneListView::setModel(QAbstractItemModel* model) {
    // Has to run before the base call, while model() still returns the old model. A view left
    // connected would go on repainting for a model it no longer shows, and setting the same model
    // twice would connect it twice.
    if (auto* previous = qobject_cast<InventoryStockListModel*>(this->model())) {
        disconnect(previous, &InventoryStockListModel::rowsRepainted, this, nullptr);
    }
    UniformRowListView::setModel(model);
    if (auto* stock = qobject_cast<InventoryStockListModel*>(model)) {
        // No layout follows this signal; painting reads the new content from the model.
        connect(stock, &InventoryStockListModel::rowsRepainted, this, [this] { viewport()->update(); });
    }
}

void InventoryPaneListView::setFormat(FormatContext format) {
    format_ = std::move(format);
    viewport()->update();
}

// Reduces the answer to plain texts. Missing or wrongly shaped parts give less content, not a
// failure: with an answer that is no object, the summary is empty and the three sections come
// without lines.
InventoryAnalyticsContent inventoryAnalyticsContent(const AppLocalizations& texts, const Json& analytics) {
    InventoryAnalyticsContent content;
    const Json* summary = analytics.is_object() ? shapedMember(analytics, "summary", false) : nullptr;
    if (summary) {
        // The limit counts kept entries: members that are not numbers are passed over and take
        // none of the twelve places.
        for (auto entry = summary->begin(); entry != summary->end() && content.summary.size() < 12; ++entry) {
            if (entry.value().is_number()) {
                content.summary.emplace_back(blanks(entry.key()),
                                             QString::fromStdString(json_api::textForm(entry.value())));
            }
        }
    }
    struct Section {
        QString title;
        const char* list;
        std::vector<const char*> fields;
    };
    const Section sections[] = {
        {texts.inventoryFastMoving(),
         "fast_moving",
         {"units_sold", "revenue", "current_stock", "days_remaining"}},
        {texts.inventoryDeadStock(),
         "dead_stock",
         {"current_stock", "inventory_value", "days_since_movement"}},
        {texts.inventoryStockouts(), "stockout_analysis", {"events", "estimated_duration_hours"}},
    };
    for (const Section& section : sections) {
        InventoryAnalyticsSection shown{section.title, {}};
        const Json* list = analytics.is_object() ? shapedMember(analytics, section.list, true) : nullptr;
        if (list) {
            for (const Json& element : *list) {
                if (shown.lines.size() >= 10) {
                    break;
                }
                const Json& item = json_api::objectOrEmpty(element);
                const auto valueOf = [&](const char* key) -> QString {
                    // The check for presence comes first, as a const Json must not be subscripted
                    // with an absent key.
                    if (!item.contains(key) || item[key].is_null()) {
                        return QStringLiteral("-");
                    }
                    return QString::fromStdString(json_api::textForm(item[key]));
                };
                InventoryAnalyticsLine line;
                // The product names the line if there is one, else the date; null counts as absent
                // for both.
                line.title = item.contains("product") && !item["product"].is_null() ? valueOf("product")
                             : item.contains("date") && !item["date"].is_null()     ? valueOf("date")
                                                                                    : QStringLiteral("-");
                QStringList parts;
                for (const char* field : section.fields) {
                    parts << blanks(field) + QStringLiteral(": ") + valueOf(field);
                }
                line.subtitle = parts.join(QStringLiteral("  \u2022  "));
                shown.lines.push_back(std::move(line));
            }
        }
        content.sections.push_back(std::move(shown));
    }
    return content;
}

InventoryAnalyticsPanel::InventoryAnalyticsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("inventoryAnalyticsPanel"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 0, 16, 16);
    column_->setSpacing(12);
}

// Rebuilds the whole panel from the value: spinner, error text or content, of which the first two
// return early. Every path ends with a stretch, which keeps the widgets at the top.
void InventoryAnalyticsPanel::setValue(const AsyncValue<Json>& value) {
    // Spacings and stretches are items without a widget, hence the test. takeAt() hands over the
    // item, which is deleted here, while its widget goes once control is back in the event loop.
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    const AppLocalizations& texts = localizationsOf(this);
    // A reload that still holds the earlier value skips the spinner and goes on to the checks
    // below.
    if (value.isLoading() && !value.hasValue()) {
        auto* spinner = new QProgressBar(this);
        spinner->setObjectName(QStringLiteral("inventoryAnalyticsLoading"));
        spinner->setRange(0, 0);
        spinner->setMaximumWidth(160);
        spinner->setTextVisible(false);
        column_->addSpacing(40);
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    // Tested before the value, so an error takes precedence over content from an earlier load.
    if (value.hasError()) {
        QLabel* error = operationsCentredText(this, QStringLiteral("inventoryAnalyticsError"));
        error->setText(NelvoErrorText::of(this, value.error()));
        column_->addSpacing(24);
        column_->addWidget(error);
        column_->addStretch(1);
        return;
    }
    // Without a value an empty object stands in, which yields the three section cards, each with
    // the text for no entries.
    const InventoryAnalyticsContent content =
        inventoryAnalyticsContent(texts, value.valueOrNull() ? *value.valueOrNull() : Json::object());
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const QString cardStyle =
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }");
    auto* cards = new QWidget(this);
    auto* wrap = new WrapLayout(cards, 10, 10);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto& [key, number] : content.summary) {
        auto* card = new QFrame(cards);
        card->setObjectName(QStringLiteral("inventoryAnalyticsCard"));
        card->setFixedWidth(170);
        card->setStyleSheet(cardStyle.arg(card->objectName(), QColor::fromRgba(tokens.surface).name(),
                                          QColor::fromRgba(tokens.border).name()));
        auto* lines = new QVBoxLayout(card);
        lines->addWidget(NelvoText::label(key, NelvoTextStyle::bodySmall, card));
        QLabel* shown = NelvoText::label(number, NelvoTextStyle::titleLarge, card);
        shown->setObjectName(QStringLiteral("inventoryAnalyticsValue"));
        lines->addWidget(shown);
        wrap->addWidget(card);
    }
    column_->addWidget(cards);
    for (const InventoryAnalyticsSection& section : content.sections) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("inventoryAnalyticsSection"));
        card->setStyleSheet(cardStyle.arg(card->objectName(), QColor::fromRgba(tokens.surface).name(),
                                          QColor::fromRgba(tokens.border).name()));
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(16, 12, 16, 12);
        QLabel* title = NelvoText::label(section.title, NelvoTextStyle::titleSmall, card);
        lines->addWidget(title);
        if (section.lines.empty()) {
            QLabel* empty = NelvoText::label(texts.inventoryNoMovements(), NelvoTextStyle::bodySmall, card);
            NelvoText::setTone(empty, NelvoTextTone::secondary);
            lines->addWidget(empty);
        }
        for (const InventoryAnalyticsLine& line : section.lines) {
            QLabel* head = NelvoText::label(line.title, NelvoTextStyle::bodyMedium, card);
            head->setObjectName(QStringLiteral("inventoryAnalyticsLine"));
            QLabel* sub = NelvoText::label(line.subtitle, NelvoTextStyle::bodySmall, card);
            NelvoText::setTone(sub, NelvoTextTone::secondary);
            sub->setWordWrap(true);
            lines->addWidget(head);
            lines->addWidget(sub);
        }
        column_->addWidget(card);
    }
    column_->addStretch(1);
}

// Subclasses give the rectangles through cards() and blocks(); the endless sweep moves phase_ from
// 0 to 1 in 1200 ms and repaints. It is started and stopped with the widget's visibility, so a
// hidden placeholder asks for no repaints.
InventoryShimmer::InventoryShimmer(QWidget* parent) : QWidget(parent) {
    sweep_.setStartValue(0.0);
    sweep_.setEndValue(1.0);
    sweep_.setDuration(1200);
    sweep_.setLoopCount(-1);
    connect(&sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        phase_ = value.toDouble();
        update();
    });
}

void InventoryShimmer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sweep_.start();
}

void InventoryShimmer::hideEvent(QHideEvent* event) {
    sweep_.stop();
    QWidget::hideEvent(event);
}

// Cards are drawn first and blocks on top. A block gets its flat tint and then the band; the
// gradient is laid out in widget coordinates, so the shine runs across all blocks as one.
void InventoryShimmer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const NelvoTheme& theme = NelvoTheme::current();
    const QColor divider = QColor::fromRgba(theme.tokens.border);
    for (const QRectF& card : cards()) {
        p.setPen(QPen(divider, 1));
        p.setBrush(QColor::fromRgba(theme.tokens.surface));
        p.drawRoundedRect(card, 16, 16);
    }
    // The band runs from 3t - 1.5 to 3t - 0.5 in alignment units (-1 the left edge, 1 the right).
    const double w = width();
    // At a width of 400 the band runs from -100 to 100 at phase 0 and from 500 to 700 at phase 1.
    // Its bright part, between the stops 0.1 and 0.45, is then outside on the left and on the
    // right, so the jump back to 0 is not seen.
    const auto at = [w](double alignment) { return (alignment + 1) / 2 * w; };
    QLinearGradient band(at(3 * phase_ - 1.5), 0, at(3 * phase_ - 0.5), 0);
    const QColor base = withAlpha(divider, 0.12);
    const QRgb highestRgb = theme.colorScheme.surfaceContainerHighest
                                ? theme.colorScheme.surfaceContainerHighest
                                : theme.colorScheme.surface;
    const QColor highlight = withAlpha(QColor::fromRgba(highestRgb), 0.7);
    band.setColorAt(0.0, base);
    band.setColorAt(0.1, base);
    band.setColorAt(0.3, highlight);
    band.setColorAt(0.45, base);
    band.setColorAt(1.0, base);
    const QColor block = withAlpha(divider, 0.18);
    for (const QRectF& rect : blocks()) {
        p.setPen(Qt::NoPen);
        p.setBrush(block);
        p.drawRoundedRect(rect, 12, 12);
        p.setBrush(band);
        p.drawRoundedRect(rect, 12, 12);
    }
}

// Seven cards 180 apart, 168 high with a gap of 12. The half pixels put the outline on pixel
// centres, and 33 is twice 16.5, so both side margins are equal.
std::vector<QRectF> InventoryLoadingSkeleton::cards() const {
    std::vector<QRectF> out;
    for (int i = 0; i < 7; ++i) {
        out.emplace_back(16.5, 0.5 + i * 180, width() - 33, 168);
    }
    return out;
}

// Marks inside each card where a stock row has its title, badge, three chips, four tiles and
// chevron. The positions are worked out left to right and mirrored one by one.
std::vector<QRectF> InventoryLoadingSkeleton::blocks() const {
    std::vector<QRectF> out;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // 16 of outer margin and 16 of padding give 32; the 28 are left for the chevron. At a width of
    // 400 inner is 308.
    const double left = 32, right = width() - 32, inner = right - left - 28;
    const auto place = [&](double x, double y, double w, double h) {
        // Mirrors about the widget's middle: at a width of 400 a block at 32, 72 wide, moves to
        // 296.
        out.emplace_back(rtl ? width() - x - w : x, y, w, h);
    };
    for (int i = 0; i < 7; ++i) {
        const double top = i * 180 + 16;
        // A narrow widget makes the difference negative; the width is then held at 0.
        place(left, top, std::max(0.0, inner - 72 - 12), 18);
        place(left + inner - 72, top - 4, 72, 26);
        double x = left;
        for (double w : {80.0, 64.0, 48.0}) {
            place(x, top + 26, w, 28);
            x += w + 8;
        }
        for (int tile = 0; tile < 4; ++tile) {
            const double tx = left + tile * inner / 4;
            place(tx, top + 66, 44, 12);
            place(tx, top + 84, 32, 18);
        }
        place(right - 20, top + 60, 20, 20);
    }
    return out;
}

// The four cards share what the margins of 16 and three gaps of 12 leave. At a width of 400 that
// is 83 for each, at 16, 111, 206 and 301, and the last ends at 384.
std::vector<QRectF> InventoryMetricsLoadingRow::cards() const {
    std::vector<QRectF> out;
    const double w = (width() - 32 - 3 * 12) / 4.0;
    for (int i = 0; i < 4; ++i) {
        out.emplace_back(16 + i * (w + 12) + 0.5, 0.5, w - 1, 71);
    }
    return out;
}

// Derived from cards(), so the blocks move with them. The row of cards is symmetric and needs no
// mirroring; within a card the two blocks sit 16 from the start edge, which is the right one in a
// right-to-left layout.
std::vector<QRectF> InventoryMetricsLoadingRow::blocks() const {
    std::vector<QRectF> out;
    for (const QRectF& card : cards()) {
        const double x = layoutDirection() == Qt::RightToLeft ? card.right() - 16 - 72 : card.left() + 16;
        out.emplace_back(x, card.top() + 14, 72, 14);
        out.emplace_back(layoutDirection() == Qt::RightToLeft ? card.right() - 16 - 44 : card.left() + 16,
                         card.top() + 36, 44, 22);
    }
    return out;
}

}  // namespace nelvo
