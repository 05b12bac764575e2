/*
 * Turns the branch list, its figures and the selected id into key-figure cards, two painted bar
 * charts and a clickable table. setInputs stores the three inputs, and rebuild derives one view
 * value from them, discards the old body widget and fills a new one, so no widget is updated in
 * place. The query methods find widgets again by object name or type, which ties those names to
 * the code that builds them. A chart holds its own copy of the figures and uses one geometry for
 * painting and hit testing. A row click leaves as rowTapped; the selection shown changes only with
 * new inputs.
 */
#include "features/branches/presentation/branch_overview_tab.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/branches/domain/branch_figures.h"
#include "features/branches/presentation/branch_overview_view.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTextOption>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

// These accents stay the same in every theme, while surfaces, borders and text take their colours
// from the theme tokens. The summary table's selected row uses the token brand colour, not kBrand.
constexpr QRgb kGreen = 0xFF10B981;
constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kBrand = 0xFF2F5BFF;
constexpr int kChartHeight = 200;

QPixmap iconPixmap(NelvoIconName name, const QColor& colour, int size) {
    return tintedIcon(nelvoIcon(name), colour, QSize(size, size)).pixmap(size, size);
}

// A branch name drawn in its own direction: a Latin name keeps its "…" at its end in a
// right-to-left screen.
QTextOption nameOption(const QString& name, Qt::Alignment alignment) {
    // isRightToLeft goes by the first strong character, so a name made only of digits is laid out
    // left to right.
    QTextOption option(alignment);
    option.setTextDirection(name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}

// Needed because QColor::name() gives #rrggbb and drops the alpha. The placeholders carry no L, so
// the alpha is written with a decimal point in every locale; a comma would split it into two
// arguments. kRed at 0.06 becomes rgba(239,68,68,0.06).
QString rgba(const QColor& c, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// The selector includes the object name because QLabel is itself a QFrame: a bare QFrame rule
// would put the border and radius on the labels inside the card too. The name goes into the
// selector unescaped, so it must be a plain identifier.
QFrame* borderedCard(QWidget* parent, const QString& name) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
            .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    return frame;
}

// The accent always colours the icon tile. With highlighted set it also tints the background, the
// border and the value; otherwise those three come from the theme.
QWidget* kpiCard(const QString& label, const QString& value, NelvoIconName icon, QRgb accent,
                 bool highlighted, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const QColor colour = QColor::fromRgba(accent);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("branchKpiCard"));
    card->setStyleSheet(
        QStringLiteral("QFrame#branchKpiCard{background:%1;border:1px solid %2;border-radius:12px;}")
            .arg(highlighted ? rgba(colour, 0.06) : QColor::fromRgba(tokens.surface).name(),
                 highlighted ? rgba(colour, 0.30) : QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* tile = new QLabel(card);
    tile->setFixedSize(32, 32);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(rgba(colour, 0.12)));
    tile->setPixmap(iconPixmap(icon, colour, 16));
    column->addWidget(tile);
    auto* shown = new QLabel(value, card);
    // kpiTexts finds the value by this name, which the caption does not carry, so only figures are
    // returned.
    shown->setObjectName(QStringLiteral("branchKpiValue"));
    shown->setTextFormat(Qt::PlainText);
    QFont font = shown->font();
    font.setPointSizeF(22 * 0.75);
    font.setWeight(QFont::ExtraBold);
    shown->setFont(font);
    shown->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;")
                             .arg(highlighted ? colour.name() : QColor::fromRgba(tokens.textPrimary).name()));
    keepStartAligned(shown);
    column->addWidget(shown);
    auto* caption = new QLabel(label, card);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    QFont small = caption->font();
    small.setPointSizeF(10 * 0.75);
    caption->setFont(small);
    caption->setStyleSheet(QStringLiteral("color:%1;background:transparent;border:none;")
                               .arg(QColor::fromRgba(tokens.textMuted).name()));
    keepStartAligned(caption);
    column->addWidget(caption);
    return card;
}

}  // namespace

// With 10 products and 3 low the result is 7; with 12 low it is 0 instead of -2. The upper bound
// matters only for a negative low count. productCount must not be negative, since std::clamp needs
// its lower bound to be no greater than its upper one.
double branchHealthyCount(const BranchStat& stat) {
    return std::clamp(double(stat.productCount - stat.lowStockCount), 0.0, double(stat.productCount));
}

BranchBarChart::BranchBarChart(Kind kind, std::vector<BranchStat> stats, QWidget* parent)
    : QWidget(parent), kind_(kind), stats_(std::move(stats)) {
    setObjectName(kind == Kind::inventoryValue ? QStringLiteral("branchValueChart")
                                               : QStringLiteral("branchStockChart"));
    // Without tracking, move events arrive only while a button is held down, and hovering would
    // neither highlight a group nor show its tooltip.
    setMouseTracking(true);
    setFixedHeight(kChartHeight);
}

// The stock chart is scaled by the product count, not by its two bars, so a healthy bar always
// fits. Figures of 400 and 1000 give 1250. An empty list, or one without a positive figure, gives
// 0, which paintEvent takes as nothing to draw.
double BranchBarChart::rangeTop() const {
    double largest = 0;
    for (const BranchStat& stat : stats_) {
        largest = std::max(largest,
                           kind_ == Kind::inventoryValue ? stat.inventoryValue : double(stat.productCount));
    }
    // Headroom over the tallest bar, so its tooltip and top stay inside the chart.
    return largest * 1.25;
}

// The order matters: paintEvent colours index 0 green and index 1 red. An index past the last
// branch throws std::out_of_range.
std::vector<double> BranchBarChart::groupValues(std::size_t group) const {
    const BranchStat& stat = stats_.at(group);
    if (kind_ == Kind::inventoryValue) {
        return {stat.inventoryValue};
    }
    return {branchHealthyCount(stat), double(stat.lowStockCount)};
}

// The left margin holds the axis labels and is wider for the value chart; the bottom 28 holds the
// branch names. A value chart 400 wide and 200 high gets a plot 348 by 164, from y 8 to y 172. The
// lower limit of 1 keeps the width and height positive in a very narrow widget, as callers divide
// by values derived from them.
QRectF BranchBarChart::plotRect() const {
    const double left = kind_ == Kind::inventoryValue ? 44 : 28;
    return QRectF(left, 8, std::max(1.0, width() - left - 8), std::max(1.0, height() - 8.0 - 28));
}

// A group owns its whole slot, including the space beside and above its bars. With four branches
// in a plot 348 wide a slot is 87, so a point 100 from the left edge is in group 1.
std::optional<std::size_t> BranchBarChart::groupAt(const QPointF& point) const {
    const QRectF plot = plotRect();
    // This test must come first: it rules out a division by zero branches and a negative offset,
    // whose conversion to an unsigned index would be undefined.
    if (stats_.empty() || !plot.contains(point)) {
        return std::nullopt;
    }
    const double slot = plot.width() / double(stats_.size());
    const auto index = std::size_t((point.x() - plot.left()) / slot);
    // QRectF::contains accepts the right edge itself, where the division gives the number of
    // branches, one past the last index.
    return index < stats_.size() ? std::optional<std::size_t>(index) : std::nullopt;
}

void BranchBarChart::mouseMoveEvent(QMouseEvent* event) {
    const auto group = groupAt(event->position());
    // Moving within one group needs no repaint, since only a change of group alters the bar
    // strengths. The tooltip below is still requested on each move, so it can follow the pointer.
    if (group != hovered_) {
        hovered_ = group;
        update();
    }
    if (group) {
        const BranchStat& stat = stats_[*group];
        QString tip = QString::fromStdString(stat.branch.name);
        const AppLocalizations& t = localizationsOf(this);
        if (kind_ == Kind::inventoryValue) {
            tip += u'\n' + compactBranchNumber(stat.inventoryValue);
        } else {
            // The healthy figure is the clamped one that the bar shows, while the low figure is
            // the raw count. For 10 products and 12 low rows the tip reads 0 and 12.
            tip += QStringLiteral(" · ") + t.branchesHealthy() + u'\n' +
                   QString::number(qint64(branchHealthyCount(stat))) + QStringLiteral(" SKUs") + u'\n' +
                   QString::fromStdString(stat.branch.name) + QStringLiteral(" · ") + t.branchesLowOut() +
                   u'\n' + QString::number(stat.lowStockCount) + QStringLiteral(" SKUs");
        }
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
    }
}

void BranchBarChart::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // The pointer can leave the widget straight from a bar, with no further move event to clear
    // the group; the other bars would then stay dimmed.
    hovered_.reset();
    update();
}

void BranchBarChart::paintEvent(QPaintEvent*) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const double top = rangeTop();
    // Each height below is divided by top and the slot by the number of branches, so neither may
    // be zero. The widget then stays blank, without axis or names.
    if (top <= 0 || stats_.empty()) {
        return;
    }
    QFont axisFont = font();
    axisFont.setPointSizeF(8 * 0.75);
    painter.setFont(axisFont);
    const QColor border = QColor::fromRgba(tokens.border);
    const QColor muted = QColor::fromRgba(tokens.textMuted);
    // Grid lines at round values, so each label names its own line (the stock chart's are whole).
    const double step = branchAxisStep(top, kind_ == Kind::stockStatus);
    // Multiplying i by the step avoids the drift of repeated addition, and the small tolerance
    // keeps a line that rounding puts just above top. A step of 250 under a top of 1250 gives six
    // lines, 0 to 1250. The loop relies on a step above zero.
    for (int i = 0; i * step <= top * (1 + 1e-9); ++i) {
        const double value = i * step;
        // Widget y grows downwards, so values are measured up from the bottom edge: 625 of 1250 in
        // a plot from 8 to 172 lands at 90.
        const double y = plot.bottom() - plot.height() * value / top;
        painter.setPen(QPen(border, 0.5));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(muted);
        const QString label = kind_ == Kind::inventoryValue ? compactBranchNumber(value)
                                                            : QString::number(qint64(std::trunc(value)));
        // The label box is centred on its line. For a line at the very top, y is 8 and the box
        // starts at 0, so the plot's top margin is just enough to keep it inside the widget.
        painter.drawText(QRectF(0, y - 8, plot.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    const double slot = plot.width() / double(stats_.size());
    const double base = branchBarWidth(stats_.size());
    QFont nameFont = font();
    nameFont.setPointSizeF(9 * 0.75);
    for (std::size_t i = 0; i < stats_.size(); ++i) {
        const double centre = plot.left() + slot * (double(i) + 0.5);
        const double opacity = hovered_ && *hovered_ != i ? 0.82 : 1.0;
        const std::vector<double> values = groupValues(i);
        const double barWidth = kind_ == Kind::inventoryValue ? base : base * 0.9;
        const double gap = 4;
        // Centres the group as a whole in its slot. A base of 20 gives stock bars of 18, and two
        // of them with the gap make 40; around a centre of 100 they start at 80 and 102.
        // groupValues returns at least one value, so the unsigned size() - 1 cannot wrap.
        const double groupWidth = barWidth * double(values.size()) + gap * double(values.size() - 1);
        for (std::size_t b = 0; b < values.size(); ++b) {
            const double x = centre - groupWidth / 2 + double(b) * (barWidth + gap);
            if (kind_ == Kind::inventoryValue) {
                // A faint track over the full plot height, painted before the bar so that the bar
                // covers its lower part.
                QColor back = border;
                back.setAlphaF(0.25);
                painter.fillRect(QRectF(x, plot.top(), barWidth, plot.height()), back);
            }
            // A value of 200 under a top of 1250 gives 26.24 of 164. The clamp stops a low count
            // far above the product count at the plot's top edge and gives a negative value no
            // height.
            const double h = plot.height() * std::clamp(values[b] / top, 0.0, 1.0);
            // The value chart colours a bar by its place in the figures list, the summary table by
            // the place in the branch list. A branch has the same colour in both only while the
            // two lists share their order.
            QColor colour = kind_ == Kind::inventoryValue ? branchPaletteColor(i)
                                                          : QColor::fromRgba(b == 0 ? kGreen : kRed);
            colour.setAlphaF(opacity);
            QPainterPath bar;
            const QRectF rect(x, plot.bottom() - h, barWidth, h);
            // Only the top corners are rounded. Limiting the radius to the height keeps the curve
            // of a very low bar above the base line: a bar 2 high gets a radius of 2.
            const double r = std::min(4.0, h);
            bar.moveTo(rect.bottomLeft());
            bar.lineTo(rect.left(), rect.top() + r);
            bar.quadTo(rect.topLeft(), QPointF(rect.left() + r, rect.top()));
            bar.lineTo(rect.right() - r, rect.top());
            bar.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + r));
            bar.lineTo(rect.bottomRight());
            bar.closeSubpath();
            painter.fillPath(bar, colour);
        }
        painter.setFont(nameFont);
        painter.setPen(muted);
        const QString shortName = abbreviateBranchName(QString::fromStdString(stats_[i].branch.name));
        // The box is one slot wide and ends 22 below the plot, within the 28 that plotRect leaves
        // free.
        painter.drawText(QRectF(centre - slot / 2, plot.bottom() + 6, slot, 16), shortName,
                         nameOption(shortName, Qt::AlignHCenter | Qt::AlignTop));
        painter.setFont(axisFont);
    }
}

BranchOverviewTab::BranchOverviewTab(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("branchOverviewTab"));
    column_->setContentsMargins(0, 0, 0, 0);
    // stats_ starts out as loading, so building at once gives the tab a body before the first
    // setInputs.
    rebuild();
}

// Inputs are not compared with the previous ones: each call replaces the whole body. Pointers
// taken earlier from charts or summaryRows belong to the old body and must not be kept across a
// call.
void BranchOverviewTab::setInputs(std::vector<BranchOption> branches,
                                  AsyncValue<std::vector<BranchStat>> stats,
                                  std::optional<std::string> selectedId) {
    branches_ = std::move(branches);
    stats_ = std::move(stats);
    selectedId_ = std::move(selectedId);
    rebuild();
}

std::vector<QString> BranchOverviewTab::kpiTexts() const {
    std::vector<QString> texts;
    if (body_) {
        // The search starts at body_ and not at the tab, because a replaced body remains a child
        // of the tab until its deferred deletion and would add its old figures. The texts come in
        // the order in which kpiRow creates the cards.
        for (QLabel* label : body_->findChildren<QLabel*>(QStringLiteral("branchKpiValue"))) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

bool BranchOverviewTab::showsSkeleton() const {
    return body_ && body_->findChild<QWidget*>(QStringLiteral("branchChartSkeleton")) != nullptr;
}

std::vector<BranchBarChart*> BranchOverviewTab::charts() const {
    std::vector<BranchBarChart*> found;
    if (body_) {
        // The value chart comes before the stock chart, as addCharts creates them; either may be
        // absent, so check kind() rather than the position.
        for (BranchBarChart* chart : body_->findChildren<BranchBarChart*>()) {
            found.push_back(chart);
        }
    }
    return found;
}

std::vector<QWidget*> BranchOverviewTab::summaryRows() const {
    std::vector<QWidget*> rows;
    if (body_) {
        for (QWidget* row : body_->findChildren<QWidget*>(QStringLiteral("branchSummaryRow"))) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Replaces everything below the tab's own layout. body_ must point to the new widget before the
// helpers run, because they use it as the parent of what they create.
void BranchOverviewTab::rebuild() {
    if (body_) {
        column_->removeWidget(body_);
        body_->hide();
        // Deletion is deferred because a rebuild can be the result of rowTapped, while the clicked
        // button in this body is still emitting its signal. Until then the old body exists, so it
        // is first taken out of the layout and hidden.
        body_->deleteLater();
    }
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // An error counts as having no figures, even if a value is present beside it: the rows then
    // show dashes and the charts disappear. If a value is present while loading, the cards and
    // rows keep showing it and only the charts give way to the placeholder.
    const std::optional<std::vector<BranchStat>> stats =
        stats_.valueOrNull() && !stats_.hasError() ? std::optional(*stats_.valueOrNull()) : std::nullopt;
    // The view ends with this function, so widgets and handlers that outlive it must copy what
    // they need from it.
    const BranchOverviewView view = branchOverviewView(branches_, stats, stats_.isLoading(), selectedId_);
    column->addLayout(kpiRow(view));
    addCharts(column, view);
    if (!view.rows.empty()) {
        column->addWidget(NelvoText::label(localizationsOf(this).branchesBranchSummary(),
                                           NelvoTextStyle::titleSmall, body_));
        column->addWidget(summaryTable(view.rows));
    }
    // Takes up the spare height, so the cards stay at the top instead of spreading out.
    column->addStretch();
    column_->addWidget(body_);
}

// The equal stretch of 1 gives the cards even shares of the width. The returned layout has no
// owner until the caller adds it to another layout. Only the low-stock card can be highlighted.
QLayout* BranchOverviewTab::kpiRow(const BranchOverviewView& view) {
    const AppLocalizations& t = localizationsOf(this);
    auto* kpis = new QHBoxLayout;
    kpis->setSpacing(10);
    kpis->addWidget(kpiCard(t.branchesTotal(), view.branchCount, NelvoIconName::box, kBrand, false, body_),
                    1);
    kpis->addWidget(kpiCard(t.branchesTotalSkus(), view.skuCount, NelvoIconName::inbox, kGreen, false, body_),
                    1);
    kpis->addWidget(kpiCard(t.branchesInventoryValue(), view.inventoryValue, NelvoIconName::trendingUp,
                            kAmber, false, body_),
                    1);
    kpis->addWidget(kpiCard(t.branchesLowStockAlerts(), view.lowStockCount, NelvoIconName::warning, kRed,
                            view.lowStockAlert, body_),
                    1);
    return kpis;
}

// A placeholder while the figures load; then the value and stock charts, each where it has
// something to show.
void BranchOverviewTab::addCharts(QVBoxLayout* column, const BranchOverviewView& view) {
    const AppLocalizations& t = localizationsOf(this);
    if (view.loading) {
        // showsSkeleton recognises the loading state by this object name.
        QFrame* skeleton = borderedCard(body_, QStringLiteral("branchChartSkeleton"));
        skeleton->setFixedHeight(kChartHeight);
        auto* centre = new QVBoxLayout(skeleton);
        auto* spinner = new QProgressBar(skeleton);
        // An empty range turns the bar into a busy indicator without a percentage.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setMaximumWidth(80);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        column->addWidget(skeleton);
        return;
    }
    if (view.valueChart) {
        QFrame* card = borderedCard(body_, QStringLiteral("branchValueCard"));
        auto* inner = new QVBoxLayout(card);
        inner->addWidget(
            NelvoText::label(t.branchesInventoryValueByBranch(), NelvoTextStyle::titleSmall, card));
        inner->addWidget(new BranchBarChart(BranchBarChart::Kind::inventoryValue, view.stats, card));
        column->addWidget(card);
    }
    if (view.stockChart) {
        QFrame* card = borderedCard(body_, QStringLiteral("branchStockCard"));
        auto* inner = new QVBoxLayout(card);
        auto* header = new QHBoxLayout;
        header->addWidget(NelvoText::label(t.branchesStockStatusByBranch(), NelvoTextStyle::titleSmall, card),
                          1);
        // The legend has the order and colours of the bars in a stock group, healthy and then low;
        // a change in groupValues or paintEvent has to be repeated here.
        for (const auto& [colour, text] :
             {std::pair{kGreen, t.branchesHealthy()}, std::pair{kRed, t.branchesLowOut()}}) {
            auto* dot = new QLabel(card);
            dot->setFixedSize(8, 8);
            dot->setStyleSheet(
                QStringLiteral("background:%1;border-radius:2px;").arg(QColor::fromRgba(colour).name()));
            header->addWidget(dot);
            auto* legend = new QLabel(text, card);
            QFont small = legend->font();
            small.setPointSizeF(9 * 0.75);
            legend->setFont(small);
            header->addWidget(legend);
        }
        inner->addLayout(header);
        inner->addWidget(new BranchBarChart(BranchBarChart::Kind::stockStatus, view.stats, card));
        column->addWidget(card);
    }
}

QFrame* BranchOverviewTab::summaryTable(const std::vector<BranchSummaryRowView>& views) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* table = borderedCard(body_, QStringLiteral("branchSummaryTable"));
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(0);
    auto* header = new QHBoxLayout;
    // The second number is the column's stretch. summaryRow repeats the same 3, 1, 1, 2 by hand,
    // and the headings stand over their figures only while both agree.
    const std::pair<QString, int> headings[] = {
        {t.branchesBranch(), 3}, {t.branchesSkus(), 1}, {t.branchesLow(), 1}, {t.branchesInvValue(), 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* label = NelvoText::label(headings[i].first, NelvoTextStyle::labelSmall, table);
        NelvoText::setTone(label, NelvoTextTone::muted);
        // Leading and trailing follow the layout direction, so the columns mirror in a
        // right-to-left screen.
        label->setAlignment(i == 0 ? Qt::AlignLeading | Qt::AlignVCenter
                                   : Qt::AlignTrailing | Qt::AlignVCenter);
        header->addWidget(label, headings[i].second);
    }
    // Stands for the mark of the same 32 width at the end of each row; without it the headings
    // would shift away from their figures.
    header->addSpacing(32);
    rows->addLayout(header);
    // Each row follows a divider: the first sits between the header and the first row; none
    // follows the last.
    for (const BranchSummaryRowView& view : views) {
        auto* divider = new QFrame(table);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:%1;").arg(QColor::fromRgba(tokens.border).name()));
        rows->addWidget(divider);
        rows->addWidget(summaryRow(view, table));
    }
    return table;
}

// The row is a button without text that holds its cells in a layout. The labels do not handle
// mouse presses, so a click anywhere on them reaches the button.
QWidget* BranchOverviewTab::summaryRow(const BranchSummaryRowView& view, QWidget* table) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QPushButton(table);
    row->setObjectName(QStringLiteral("branchSummaryRow"));
    row->setProperty("branchId", view.id);
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    // A button works out its size from its own text and icon, not from a layout placed inside it.
    // The tile of 26 and the margins of 4 above and below need 34, which this minimum covers.
    row->setMinimumHeight(40);
    row->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:%1;text-align:left;}")
            .arg(view.selected ? rgba(QColor::fromRgba(tokens.brand), 0.05) : QStringLiteral("transparent")));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    auto* nameBox = new QHBoxLayout;
    const QColor colour = branchPaletteColor(view.position);
    auto* tile = new QLabel(view.initial, row);
    tile->setFixedSize(26, 26);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:7px;font-weight:700;")
                            .arg(rgba(colour, 0.15), colour.name()));
    nameBox->addWidget(tile);
    auto* name = new QLabel(view.name, row);
    // A label left to itself guesses whether its text is rich text; a branch name with tag-like
    // characters has to appear as written.
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-weight:600;color:%1;")
                            .arg(QColor::fromRgba(view.selected ? tokens.brand : tokens.textPrimary).name()));
    keepStartAligned(name);
    nameBox->addWidget(name, 1);
    line->addLayout(nameBox, 3);
    // Appends one cell to the line, so the order of the calls below is the order of the columns
    // and must follow the headings.
    auto figure = [&](const QString& text, int stretch, const char* objectName, bool danger) {
        auto* label = new QLabel(text, row);
        label->setObjectName(QString::fromLatin1(objectName));
        label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        if (danger) {
            label->setStyleSheet(
                QStringLiteral("color:%1;font-weight:700;").arg(QColor::fromRgba(kRed).name()));
        }
        line->addWidget(label, stretch);
    };
    figure(view.skus, 1, "branchSummarySkus", false);
    figure(view.lowStock, 1, "branchSummaryLow", view.lowStockAlert);
    figure(view.inventoryValue, 2, "branchSummaryValue", false);
    auto* mark = new QLabel(row);
    mark->setFixedWidth(32);
    mark->setAlignment(Qt::AlignCenter);
    if (view.selected) {
        mark->setPixmap(iconPixmap(NelvoIconName::check, QColor::fromRgba(tokens.brand), 14));
    } else {
        const QPixmap chevron =
            iconPixmap(NelvoIconName::chevronRight, QColor::fromRgba(tokens.textMuted), 14);
        // A pixmap is not mirrored with the layout, so in a right-to-left screen the chevron is
        // flipped by hand to point along the reading direction. The check mark has no direction
        // and stays as it is.
        mark->setPixmap(layoutDirection() == Qt::RightToLeft ? chevron.transformed(QTransform().scale(-1, 1))
                                                             : chevron);
    }
    line->addWidget(mark);
    // Id and name are captured by value because the view is gone by the time of a click. The
    // selected row emits as well, so the receiver has to cope with a tap on the current branch.
    connect(row, &QPushButton::clicked, this,
            [this, id = view.id, shownName = view.name] { emit rowTapped(id, shownName); });
    return row;
}

}  // namespace nelvo
