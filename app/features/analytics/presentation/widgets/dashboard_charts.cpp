/*
 * Draws a trend as a bar chart and branches as rows with a fill bar. Data is first formatted into
 * models, so painting does no number formatting; the free paint functions draw a model with a
 * given painter, and each widget holds its model and calls them. The trend chart keeps its picture
 * in an image and reuses it until the model, pixel size or look changes, while branch rows are
 * drawn at each paint event but limited to the exposed part. Both mirror their layout for
 * right-to-left text.
 */
#include "features/analytics/presentation/widgets/dashboard_charts.h"

#include "core/format/number_format.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>

#include <algorithm>

namespace nelvo {
namespace {

// Pixels kept free above the tallest bar for its value and below the bars for their labels.
constexpr int kValueBand = 18;
constexpr int kLabelBand = 18;

QColor colour(QRgb rgba) {
    return QColor::fromRgba(rgba);
}

QFont sized(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The raster engine hands every batch of 96 or more spans (one span per row a shape covers) to
// its thread pool and waits for it. A year of thin, tall bars is tens of thousands of rows, so
// a paint spent most of its time waking threads. Drawn transposed, a bar covers only the few rows
// of its width; the layer is then put back with one swapped-axes image draw. `paint` draws in
// the target's logical coordinates.
template <typename Paint>
void paintTransposed(QPainter& target, const QRect& area, Paint&& paint) {
    const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
    // The layer is in device pixels with width and height swapped: an area of 300 by 180 at ratio
    // 2 needs an image of 360 by 600.
    QImage layer(qCeil(area.height() * ratio), qCeil(area.width() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // An empty area or a failed allocation gives a null image, on which no painter can work, so
    // nothing is drawn.
    if (layer.isNull()) {
        return;
    }
    // A new QImage holds uninitialised memory, which would show through wherever no bar is drawn.
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn, so that the image is no
        // longer being painted on.
        QPainter painter(&layer);
        painter.setRenderHints(target.renderHints());
        // Maps a logical point (x, y) to (ratio * (y - top), ratio * (x - left)). With the area at
        // left 10, top 20 and ratio 2, the point (15, 50) lands on (60, 10).
        painter.setTransform(QTransform(0, ratio, ratio, 0, -ratio * area.top(), -ratio * area.left()));
        paint(painter);
    }
    target.save();
    // Layer pixels match device pixels one to one when the target has no scaling of its own, so
    // blending neighbours would only blur the bars.
    target.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Undoes the mapping above: (60, 10) returns to (15, 50). Passing true combines it with the
    // target's own transform instead of replacing that.
    target.setTransform(QTransform(0, 1 / ratio, 1 / ratio, 0, area.left(), area.top()), true);
    target.drawImage(QPointF(0, 0), layer);
    target.restore();
}

}  // namespace

// Bars, values and labels share the index of their point. A bar without a value label gets an
// empty string, which keeps the three lists aligned.
TrendChartModel TrendChartModel::of(const std::vector<TrendPoint>& points, const FormatContext& format) {
    TrendChartModel model;
    model.bars = trendBars(points);
    model.values.reserve(points.size());
    model.labels.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        model.values.push_back(model.bars[i].valueLabel ? formatCompactNumber(format, points[i].value)
                                                        : QString());
        model.labels.push_back(QString::fromStdString(points[i].label));
    }
    return model;
}

void paintTrendChart(QPainter& painter, const QRect& area, const TrendChartModel& model,
                     const NelvoThemeTokens& tokens) {
    const int count = int(model.bars.size());
    // Also guards the division by `count` below.
    if (count == 0 || area.width() <= 0) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont base = painter.font();
    const QFont valueFont = sized(base, 10, true);
    const QFont labelFont = sized(base, 10, false);
    const QFont lastLabelFont = sized(base, 10, true);
    const QFontMetrics valueMetrics(valueFont);
    const QFontMetrics labelMetrics(labelFont);
    const int ellipsisWidth = labelMetrics.horizontalAdvance(QStringLiteral("\u2026"));
    // Each point owns an equal slot, and the gap shrinks with it. In 600 pixels, 12 points get
    // slots of 50 with a gap of 6 and bars of 44; 365 points get slots of about 1.64, a gap of
    // 0.41 and bars of 1.23.
    const double slot = double(area.width()) / count;
    const double gap = std::min(6.0, slot * 0.25);
    const double barWidth = std::max(1.0, slot - gap);
    const int chartTop = area.top() + kValueBand;
    const int chartBottom = area.bottom() - kLabelBand;
    // In an area too low for both bands the difference is zero or negative, and the floor of 1
    // keeps bar heights from turning negative.
    const double chartHeight = std::max(1, chartBottom - chartTop);
    const QLinearGradient strong = NelvoGradients::brand();
    const QLinearGradient light = NelvoGradients::brand(0.35);
    const double radius = std::min(6.0, barWidth / 2);
    const bool rtl = painter.layoutDirection() == Qt::RightToLeft;
    const auto barRect = [&](int i) {
        // Right-to-left puts the first point at the right: of 12 points, point 0 takes slot 11.
        // The text loop below has to use the same rule, or values would stand over the wrong bars.
        const int position = rtl ? count - 1 - i : i;
        const double left = area.left() + position * slot + gap / 2;
        const double height = chartHeight * model.bars[std::size_t(i)].fraction;
        return QRectF(left, chartBottom - height, barWidth, height);
    };
    // All bars go into a single layer, which is drawn before any text so that it cannot cover a
    // value or label.
    paintTransposed(painter, area, [&](QPainter& bars) {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRoundedRect(barRect(i), radius, radius);
            bars.fillPath(path, model.bars[std::size_t(i)].last ? QBrush(strong) : QBrush(light));
        }
    });
    for (int i = 0; i < count; ++i) {
        const TrendBar& bar = model.bars[std::size_t(i)];
        const int position = rtl ? count - 1 - i : i;
        const QRectF rect = barRect(i);
        // Serves only for the slot's left edge and centre, so its height is left at 0.
        const QRectF slotRect(area.left() + position * slot, 0, slot, 0);
        if (bar.valueLabel && !model.values[std::size_t(i)].isEmpty()) {
            const QString& text = model.values[std::size_t(i)];
            const int width = valueMetrics.horizontalAdvance(text);
            // The first and the last always speak; a tall bar in a crowded chart only where its
            // value has room.
            if (bar.last || i == 0 || width <= slot) {
                painter.setFont(valueFont);
                painter.setPen(colour(bar.last ? tokens.brand : tokens.textMuted));
                double x = slotRect.center().x() - width / 2.0;
                x = std::clamp(x, double(area.left()), double(area.right() - width));
                painter.drawText(QPointF(x, rect.top() - 5), text);
            }
        }
        // A slot that cannot hold even an ellipsis gets no label, which leaves the label band
        // empty in a crowded chart such as a year of days.
        if (slot >= ellipsisWidth + 2) {
            painter.setFont(bar.last ? lastLabelFont : labelFont);
            painter.setPen(colour(bar.last ? tokens.textPrimary : tokens.textMuted));
            const QString shown =
                labelMetrics.elidedText(model.labels[std::size_t(i)], Qt::ElideRight, int(slot) - 2);
            painter.drawText(QRectF(slotRect.left(), chartBottom + 2, slot, kLabelBand - 2),
                             Qt::AlignHCenter | Qt::AlignTop, shown);
        }
    }
    // Only the font is put back; the pen and the antialiasing hint stay as set here for whatever
    // the caller draws next.
    painter.setFont(base);
}

TrendBarsChart::TrendBarsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardTrendBars"));
    // At this height 143 pixels remain for the bars: the area's bottom is 179, less 18 for labels
    // is 161, less the 18 above.
    setMinimumHeight(180);
}

void TrendBarsChart::setModel(TrendChartModel model) {
    model_ = std::move(model);
    // The size may be unchanged, so without the flag the next paint would show the image of the
    // old model.
    paintedStale_ = true;
    update();
}

void TrendBarsChart::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::LayoutDirectionChange:
            // A theme, font or direction change redraws the bars.
            paintedStale_ = true;
            update();
            break;
        default:
            break;
    }
    // Runs for every event type, so QWidget still does its own handling of the change.
    QWidget::changeEvent(event);
}

void TrendBarsChart::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // Compared in device pixels, so a move to a screen with another ratio also redraws: 300 by 180
    // is 450 by 270 at 1.5.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (paintedStale_ || painted_.size() != pixels) {
        painted_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        painted_.setDevicePixelRatio(ratio);
        painted_.fill(Qt::transparent);
        QPainter painter(&painted_);
        // A painter on an image does not take the widget's font and direction, and paintTrendChart
        // reads both from the painter.
        painter.setFont(font());
        painter.setLayoutDirection(layoutDirection());
        paintTrendChart(painter, rect(), model_, NelvoTheme::current().tokens);
        paintedStale_ = false;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), painted_);
}

std::vector<BranchRowModel> branchRowModels(const std::vector<BranchPerformance>& rows,
                                            const std::map<std::string, std::string>& names,
                                            const FormatContext& format,
                                            const std::function<QString(qint64)>& salesText) {
    // The largest total has to be known before the first row is built, as each fill is measured
    // against it. It starts at 0 and stays there for an empty list or one without a positive
    // total.
    double largest = 0;
    for (const BranchPerformance& row : rows) {
        largest = std::max(largest, row.salesTotal);
    }
    std::vector<BranchRowModel> models;
    models.reserve(rows.size());
    for (const BranchPerformance& row : rows) {
        models.push_back({branchRowName(row.branchId, names), formatMoney(format, row.salesTotal),
                          salesText(row.saleCount), rankingFill(row.salesTotal, largest)});
    }
    return models;
}

void paintBranchRows(QPainter& painter, const QRect& area, const std::vector<BranchRowModel>& rows,
                     const NelvoThemeTokens& tokens, Qt::LayoutDirection direction, const QRect& exposed) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont base = painter.font();
    const QFont nameFont = sized(base, 13, true);
    const QFont moneyFont = sized(base, 13, true);
    const QFont pillFont = sized(base, 11, true);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics moneyMetrics(moneyFont);
    const QFontMetrics pillMetrics(pillFont);
    const bool rtl = direction == Qt::RightToLeft;
    const QLinearGradient fillGradient = NelvoGradients::brand();
    QColor pillBack = colour(tokens.success);
    pillBack.setAlphaF(0.14);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BranchRowModel& row = rows[i];
        const int top = area.top() + int(i) * kBranchRowHeight;
        // Rows run downwards, so once one starts below the area or the exposed part, all later
        // ones do too. An empty `exposed` sets no limit of its own.
        if (top > area.bottom() || (!exposed.isEmpty() && top > exposed.bottom())) {
            break;
        }
        if (!exposed.isEmpty() && top + kBranchRowHeight <= exposed.top()) {
            continue;
        }
        const int textBase = top + 20;
        const int pillWidth = pillMetrics.horizontalAdvance(row.sales) + 16;
        const int moneyWidth = moneyMetrics.horizontalAdvance(row.money);
        // The name gets what the others leave, less 24 for spacing: in 320 pixels, a pill of 60
        // and an amount of 80 leave 156. The floor of 0 covers a row too narrow for both.
        const int nameWidth = std::max(0, area.width() - pillWidth - moneyWidth - 24);
        const QString name = nameMetrics.elidedText(row.name, Qt::ElideRight, nameWidth);
        // Start edge: the name; end edge: the money then the pill.
        const QRect nameRect = rtl ? QRect(area.right() - nameWidth, top, nameWidth, 26)
                                   : QRect(area.left(), top, nameWidth, 26);
        const QRect pillRect = rtl ? QRect(area.left(), top + 3, pillWidth, 20)
                                   : QRect(area.right() - pillWidth, top + 3, pillWidth, 20);
        const QRect moneyRect = rtl ? QRect(pillRect.right() + 8, top, moneyWidth, 26)
                                    : QRect(pillRect.left() - 8 - moneyWidth, top, moneyWidth, 26);
        painter.setFont(nameFont);
        painter.setPen(colour(tokens.textPrimary));
        painter.drawText(nameRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), name);
        painter.setFont(moneyFont);
        painter.drawText(moneyRect, Qt::AlignVCenter | Qt::AlignHCenter, row.money);
        QPainterPath pill;
        pill.addRoundedRect(pillRect, 10, 10);
        painter.fillPath(pill, pillBack);
        painter.setFont(pillFont);
        painter.setPen(colour(tokens.success));
        painter.drawText(pillRect, Qt::AlignCenter, row.sales);
        const QRectF track(area.left(), textBase + 14, area.width(), 6);
        QPainterPath trackPath;
        trackPath.addRoundedRect(track, 3, 3);
        painter.fillPath(trackPath, colour(tokens.surfaceMuted));
        // The bar grows from the start edge: a fill of 0.25 on a track 320 wide is 80 pixels,
        // starting at 240 from the left in right-to-left.
        const double width = track.width() * row.fill;
        const QRectF filled(rtl ? track.right() - width : track.left(), track.top(), width, track.height());
        QPainterPath fillPath;
        fillPath.addRoundedRect(filled, 3, 3);
        painter.fillPath(fillPath, fillGradient);
    }
    painter.setFont(base);
}

BranchPerformanceChart::BranchPerformanceChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardBranchRows"));
}

void BranchPerformanceChart::setRows(std::vector<BranchRowModel> rows) {
    rows_ = std::move(rows);
    // Reserves the height of all rows, so a layout cannot squeeze the widget and cut off the last
    // ones; updateGeometry then makes it read the new size hint.
    setMinimumHeight(int(rows_.size()) * kBranchRowHeight);
    updateGeometry();
    update();
}

QSize BranchPerformanceChart::sizeHint() const {
    return {320, int(rows_.size()) * kBranchRowHeight};
}

void BranchPerformanceChart::paintEvent(QPaintEvent* event) {
    // The full rect fixes where each row stands, and the event's rect only selects which rows to
    // draw, so a partial repaint lines up with what is already on screen.
    QPainter painter(this);
    // Fifty branches are taller than a window: only the rows in view are drawn.
    paintBranchRows(painter, rect(), rows_, NelvoTheme::current().tokens, layoutDirection(), event->rect());
}

}  // namespace nelvo
