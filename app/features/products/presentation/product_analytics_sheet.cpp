/*
 * Shows one product's sales figures, purchases, stock movements and alerts in a sheet with four
 * tabs and a period picker. The constructor builds the frame and calls watch, which listens to the
 * analytics of the chosen period and switches between a loading, a failure and a tabs view. A
 * snapshot that arrives goes to showSnapshot, which throws the four tab pages away and builds them
 * anew. The tab order, the page order and the order of the three views are tied by index and must
 * change together.
 */
#include "features/products/presentation/product_analytics_sheet.h"

#include "core/async/start_guarded.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/analytics.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace nelvo {
namespace {

// The ring and its legend both pick a colour by the movement's index modulo five, so a slice and
// its legend line match; a sixth movement takes the first colour again.
constexpr std::array<QRgb, 5> kMovementPalette{0xFF3B82F6, 0xFF22C55E, 0xFFF59E0B, 0xFFEF4444, 0xFF2F5BFF};
constexpr int kChartAnimationMs = 150;

// An absent value becomes an empty string; callers that want a fallback text test the optional
// themselves.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// Used for the messages that stand in for content: loading, failure and tabs or charts without
// data. `name` becomes the object name, by which the label can be found.
QLabel* centred(const QString& message, QWidget* parent, const QString& name) {
    auto* label = NelvoText::label(message, NelvoTextStyle::bodyMedium, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    NelvoText::setTone(label, NelvoTextTone::secondary);
    return label;
}

// A scrolling column for a tab's rows.
std::pair<QScrollArea*, QVBoxLayout*> scrollingColumn(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    // The body follows the width of the viewport, so rows fill the sheet and wrapped text reflows.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    // The body must have its layout before it is handed over, or the scroll area would not show
    // it. The scroll area owns the body from here on.
    scroll->setWidget(body);
    return {scroll, column};
}

QFrame* rowCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("analyticsRowCard"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The #id selector keeps the border and background on the card itself; a bare rule would reach
    // the labels inside it too. The colours are those of the theme at the time the card is built.
    card->setStyleSheet(
        QStringLiteral("#analyticsRowCard{background:%1;border:1px solid %2;border-radius:12px;}")
            .arg(QColor::fromRgba(tokens.surfaceAlt).name(QColor::HexArgb),
                 QColor::fromRgba(tokens.border).name(QColor::HexArgb)));
    return card;
}

// The chart is returned without a parent: the QChartView that each caller creates takes ownership
// of it.
QChart* bareChart() {
    auto* chart = new QChart;
    chart->legend()->hide();
    // Without its own background the chart lets the sheet's colour show through in either theme.
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(kChartAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    return chart;
}

// Draws revenue as a filled area between the revenue line and a second line at zero. Points are
// placed by index, not by date, so they stand at equal distances whatever time lies between them.
QChartView* trendChart(const std::vector<ProductSalesTrendPoint>& points, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QChart* chart = bareChart();
    auto* line = new QLineSeries;
    auto* floor = new QLineSeries;
    double top = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        line->append(double(i), points[i].revenue);
        floor->append(double(i), 0);
        // top starts at 0 and remembers the highest revenue, which sets the scale of the hidden
        // vertical axis below.
        top = std::max(top, points[i].revenue);
    }
    const QColor brand = QColor::fromRgba(0xFF2F5BFF);
    auto* area = new QAreaSeries(line, floor);
    QColor fill = brand;
    fill.setAlphaF(0.15f);
    area->setBrush(fill);
    area->setPen(QPen(brand, 2));
    chart->addSeries(area);
    auto* bottom = new QCategoryAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A category's label stands at its end value. Starting at -1 makes the first category run from
    // -1 to 0, which puts its label under the first point.
    bottom->setStartValue(-1);
    bottom->setGridLineVisible(false);
    bottom->setLineVisible(false);
    QFont small;
    small.setPixelSize(10);
    bottom->setLabelsFont(small);
    bottom->setLabelsColor(QColor::fromRgba(tokens.textMuted));
    // The interval must be above zero, or the label loop below would not end.
    const double interval = salesTrendLabelInterval(points.size());
    // The test for empty matters because size() is unsigned, and 0 - 1 would wrap to a huge
    // number. Thirty points give a last index of 29.
    const double last = points.empty() ? 0 : double(points.size() - 1);
    int slot = 0;
    // The small tolerance makes up for rounding in the repeated addition, so a label due exactly
    // on the last point is not lost.
    for (double v = 0; v <= last + 1e-9; v += interval) {
        const std::optional<std::string> label = salesTrendLabelAt(points, v);
        // Category labels must differ: a zero-width space per slot keeps equal labels apart.
        const QString shown = QString::fromStdString(label.value_or("")) + QString(slot, QChar(0x200B));
        bottom->append(shown, v);
        ++slot;
    }
    // A single point gives last = 0, and an axis from 0 to 0 would have no width; the range is
    // then 0 to 1.
    bottom->setRange(0, std::max(1.0, last));
    auto* left = new QValueAxis;
    // A tenth of headroom keeps the peak off the upper edge: a top of 200 gives a range up to 220.
    // Without any revenue the range is 0 to 1, so the line lies flat at the bottom.
    left->setRange(0, top > 0 ? top * 1.1 : 1);
    left->setVisible(false);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    // The series and both axes have to be in the chart already, since a series can be attached
    // only to axes of its own chart.
    area->attachAxis(bottom);
    area->attachAxis(left);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("analyticsTrendChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background:transparent;"));
    return view;
}

// values is read alongside movements by index, so movementRingValues must keep the order and give
// no more values than there are movements.
QChartView* movementRing(const std::vector<ProductMovementStat>& movements, QWidget* parent) {
    QChart* chart = bareChart();
    auto* ring = new QPieSeries;
    // Both sizes are fractions of the space available to the pie. A hole of 0.55 in a pie of 0.95
    // leaves 0.40 of the diameter, which is a band of 0.20 on either side.
    ring->setHoleSize(0.55);
    ring->setPieSize(0.95);
    const std::vector<double> values = movementRingValues(movements);
    const QColor surface = QColor::fromRgba(NelvoTheme::current().tokens.surface);
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto* slice = ring->append(QString::fromStdString(movements[i].movementType), values[i]);
        slice->setColor(QColor::fromRgba(kMovementPalette[i % kMovementPalette.size()]));
        // The gap between sections.
        slice->setBorderColor(surface);
        slice->setBorderWidth(2);
        // The names are shown in the legend that movementsTab builds beside the ring.
        slice->setLabelVisible(false);
    }
    chart->addSeries(ring);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("analyticsMovementRing"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedSize(170, 170);
    view->setStyleSheet(QStringLiteral("background:transparent;"));
    return view;
}

}  // namespace

ProductAnalyticsSheet::ProductAnalyticsSheet(ProviderContainer& container, std::string productId,
                                             std::string productName, FormatContext format, QWidget* parent)
    : ProductsSheet(0.9, parent),
      container_(container),
      productId_(std::move(productId)),
      format_(std::move(format)) {
    setObjectName(QStringLiteral("productAnalyticsSheet"));
    // Without a parent the sheet itself is asked for its localizations.
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 4, 12, 4);
    auto* title = NelvoText::label(QString::fromStdString(productName), NelvoTextStyle::titleMedium, this);
    title->setObjectName(QStringLiteral("analyticsTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // With an ignored width hint a long product name is cut short instead of widening the sheet,
    // while the stretch below still gives the title the free space.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title, 1);
    periodPicker_ = new QComboBox(this);
    periodPicker_->setObjectName(QStringLiteral("analyticsPeriod"));
    for (const AnalyticsPeriod period : kAnalyticsPeriods) {
        periodPicker_->addItem(analyticsPeriodLabel(period), int(period));
    }
    // The period's number is used as a position in the picker, so the enum values must follow the
    // order of kAnalyticsPeriods, counting from 0.
    periodPicker_->setCurrentIndex(int(period_));
    // activated is sent for a choice made by the user, not for setCurrentIndex, so choosePeriod
    // can set the picker without calling itself again. The clamp keeps the index within three
    // periods; -1 would become 0.
    connect(periodPicker_, &QComboBox::activated, this,
            [this](int index) { choosePeriod(kAnalyticsPeriods[std::size_t(std::clamp(index, 0, 2))]); });
    header->addWidget(periodPicker_);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("analyticsClose"));
    close->setIcon(nelvoIcon(NelvoIconName::close));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    body()->addLayout(header);

    tabBar_ = new QTabBar(this);
    tabBar_->setObjectName(QStringLiteral("analyticsTabs"));
    tabBar_->setExpanding(false);
    // Tabs keep their natural width, and scroll buttons appear when translated labels do not fit.
    tabBar_->setUsesScrollButtons(true);
    for (const QString& label : {t.productAnalyticsOverview(), t.productAnalyticsCostPurchases(),
                                 t.productAnalyticsMovements(), t.productAnalyticsAlerts()}) {
        // A tab bar reads "&" as a mnemonic mark; "Cost & purchases" must show its ampersand.
        tabBar_->addTab(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    body()->addWidget(tabBar_, 0, Qt::AlignLeading);

    states_ = new QStackedWidget(this);
    auto* loading = centred(QStringLiteral("\u2026"), states_, QStringLiteral("analyticsLoading"));
    failure_ = centred(t.productAnalyticsUnableToLoad(), states_, QStringLiteral("analyticsFailure"));
    pages_ = new QStackedWidget(states_);
    pages_->setObjectName(QStringLiteral("analyticsPages"));
    // These positions are used as numbers elsewhere: 0 is loading, 1 is failure and 2 is the tabs.
    // watch, showSnapshot and shownState depend on them.
    states_->addWidget(loading);
    states_->addWidget(failure_);
    states_->addWidget(pages_);
    body()->addWidget(states_, 1);
    connect(tabBar_, &QTabBar::currentChanged, pages_, [this](int index) {
        // Until the first snapshot there are no pages, so a tab clicked while loading changes the
        // tab bar alone. showSnapshot later opens the page that matches the selected tab.
        if (index >= 0 && index < pages_->count()) {
            pages_->setCurrentIndex(index);
        }
    });
    // Comes last, since a value may be shown as soon as listening starts, and showing it uses the
    // widgets made above.
    watch();
}

// The answer is read off the visible view, so it tells what the user sees, not what the provider
// holds at the moment.
QString ProductAnalyticsSheet::shownState() const {
    switch (states_->currentIndex()) {
        case 1:
            return QStringLiteral("error");
        case 2:
            return QStringLiteral("tabs");
        default:
            return QStringLiteral("loading");
    }
}

// The picker is set even when the period stays the same, which keeps it in step when the call
// comes from code. An unchanged period returns early, so no second listener is added for it.
void ProductAnalyticsSheet::choosePeriod(AnalyticsPeriod period) {
    periodPicker_->setCurrentIndex(int(period));
    if (period == period_) {
        return;
    }
    period_ = period;
    watch();
}

// Listens anew for the current period. The earlier listener is not removed here; it carries the
// old generation and does nothing once the counter has moved on. After a change from generation 1
// to 2, a late answer for the first period is ignored instead of replacing the second one's
// figures.
void ProductAnalyticsSheet::watch() {
    const std::uint64_t generation = ++generation_;
    // Period and product together make the key, so each period has a state of its own.
    const auto member =
        productAnalyticsProvider(ProductAnalyticsKey{analyticsPeriodValue(period_), productId_});
    auto render = [this, generation](const AsyncValue<ProductAnalyticsSnapshot>& value) {
        if (generation != generation_) {
            return;
        }
        // The dots appear when there is nothing to show yet. A reload that still holds a value
        // falls through to the snapshot branch, so the tabs stay visible while fresh figures are
        // read. A failure that is not being retried wins over an older value.
        if (value.isLoading() && !value.hasValue()) {
            states_->setCurrentIndex(0);
        } else if (value.hasError() && !value.isLoading()) {
            states_->setCurrentIndex(1);
        } else if (const ProductAnalyticsSnapshot* snapshot = value.valueOrNull()) {
            showSnapshot(*snapshot);
        } else {
            states_->setCurrentIndex(0);
        }
    };
    container_.listen(member, this, render, true);
}

// Rebuilds the pages from scratch, so scroll positions inside the tabs are lost, but the selected
// tab is kept. The pages must be added in the order of the labels in the tab bar.
void ProductAnalyticsSheet::showSnapshot(const ProductAnalyticsSnapshot& snapshot) {
    while (pages_->count() > 0) {
        QWidget* page = pages_->widget(0);
        // removeWidget takes the page out of the stack without deleting it, which is what lets the
        // loop end; deleteLater then frees it once control is back in the event loop.
        pages_->removeWidget(page);
        page->deleteLater();
    }
    pages_->addWidget(overviewTab(snapshot));
    pages_->addWidget(purchasesTab(snapshot));
    pages_->addWidget(movementsTab(snapshot));
    pages_->addWidget(alertsTab(snapshot));
    // currentIndex is -1 when no tab is selected; the first page is shown then.
    pages_->setCurrentIndex(std::max(0, tabBar_->currentIndex()));
    states_->setCurrentIndex(2);
}

// Lays out four figures in a grid of two columns, with the sales trend below.
QWidget* ProductAnalyticsSheet::overviewTab(const ProductAnalyticsSnapshot& snapshot) {
    const AppLocalizations& t = localizationsOf(this);
    auto [scroll, column] = scrollingColumn(pages_);
    scroll->setObjectName(QStringLiteral("analyticsOverview"));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    // The amounts are given in the snapshot's currency, not in one chosen by the sheet.
    const MoneyFormatOptions money{snapshot.currencyCode, std::nullopt};
    const std::array<std::tuple<QString, QString, NelvoIconName, QRgb>, 4> metrics{{
        {t.productAnalyticsUnitsSold(), QString::number(snapshot.summary.unitsSold, 'f', 0),
         NelvoIconName::box, 0xFF3B82F6},
        {t.productAnalyticsRevenue(), formatMoney(format_, snapshot.summary.revenue, money),
         NelvoIconName::receipt, 0xFF22C55E},
        {t.productAnalyticsGrossMargin(), grossMarginText(snapshot.summary.grossMarginPct),
         NelvoIconName::trendingUp, 0xFFF59E0B},
        {t.productAnalyticsStockValue(), formatMoney(format_, snapshot.summary.stockValue, money),
         NelvoIconName::dashboard, 0xFF2F5BFF},
    }};
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        const auto& [label, value, icon, accent] = metrics[i];
        auto* card = new MetricCard(label, value, nelvoIcon(icon), accent, scroll->widget());
        card->setObjectName(QStringLiteral("analyticsMetric%1").arg(i));
        card->setVariant(MetricCardVariant::standard);
        // Filled row by row: index 2 goes to row 1, column 0, and index 3 to row 1, column 1.
        grid->addWidget(card, int(i / 2), int(i % 2));
    }
    column->addLayout(grid);
    auto* title =
        NelvoText::label(t.productAnalyticsSalesTrend(), NelvoTextStyle::titleSmall, scroll->widget());
    column->addWidget(title);
    QWidget* chartBox = nullptr;
    if (!snapshot.salesTrend.empty()) {
        chartBox = trendChart(snapshot.salesTrend, scroll->widget());
    } else {
        chartBox = centred(t.productAnalyticsNoSalesInPeriod(), scroll->widget(),
                           QStringLiteral("analyticsNoTrend"));
    }
    // The chart and the message that replaces it get the same height, so the tab keeps its layout
    // when a period has no sales.
    chartBox->setFixedHeight(220);
    column->addWidget(chartBox);
    // Takes up the height left over, so the content stays at the top instead of being spread out.
    column->addStretch(1);
    return scroll;
}

QWidget* ProductAnalyticsSheet::purchasesTab(const ProductAnalyticsSnapshot& snapshot) {
    const AppLocalizations& t = localizationsOf(this);
    if (snapshot.purchaseHistory.empty()) {
        // The message is itself the tab's page. Returning a widget in this case too keeps the
        // later pages at the positions of their tabs.
        return centred(t.productAnalyticsNoPurchaseHistory(), pages_, QStringLiteral("analyticsNoPurchases"));
    }
    auto [scroll, column] = scrollingColumn(pages_);
    scroll->setObjectName(QStringLiteral("analyticsPurchases"));
    for (const ProductCostHistoryEntry& entry : snapshot.purchaseHistory) {
        QFrame* card = rowCard(scroll->widget());
        card->setProperty("analyticsPurchase", true);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 12, 10);
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        // The fallback covers an absent supplier name; a name that is present but empty would be
        // shown blank.
        auto* supplier = NelvoText::label(
            entry.supplierName ? text(entry.supplierName) : t.productAnalyticsUnknownSupplier(),
            NelvoTextStyle::bodyMedium, card);
        left->addWidget(supplier);
        auto* date =
            NelvoText::label(entry.date ? formatDateTime(format_, entry.date, false) : QStringLiteral("-"),
                             NelvoTextStyle::bodySmall, card);
        NelvoText::setTone(date, NelvoTextTone::secondary);
        left->addWidget(date);
        // Decides on both extra lines of the card, the exchange rate on the left and the converted
        // cost on the right. It must be true only for an entry with a unitCostBaseCurrency, since
        // that value is read below without a further test.
        const bool conversion = showsConversion(entry, snapshot.currencyCode);
        if (conversion) {
            auto* rate = NelvoText::label(
                t.productAnalyticsFxRateLabel(
                    text(entry.currencyCode), text(snapshot.currencyCode),
                    entry.exchangeRate ? QString::number(*entry.exchangeRate, 'f', 4) : QStringLiteral("-")),
                NelvoTextStyle::bodySmall, card);
            rate->setObjectName(QStringLiteral("analyticsFxRate"));
            NelvoText::setTone(rate, NelvoTextTone::muted);
            left->addWidget(rate);
        }
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        right->setSpacing(2);
        auto* cost =
            NelvoText::label(QString::number(entry.quantity, 'f', 2) + QStringLiteral(" \u00D7 ") +
                                 formatMoney(format_, entry.unitCost, {entry.currencyCode, std::nullopt}),
                             NelvoTextStyle::bodyMedium, card);
        // Trailing means the end of the reading direction, so the figures change sides in a
        // right-to-left layout.
        cost->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        right->addWidget(cost);
        if (conversion) {
            auto* base = NelvoText::label(
                formatMoney(format_, *entry.unitCostBaseCurrency, {snapshot.currencyCode, std::nullopt}),
                NelvoTextStyle::bodySmall, card);
            base->setObjectName(QStringLiteral("analyticsBaseCost"));
            base->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            NelvoText::setTone(base, NelvoTextTone::secondary);
            right->addWidget(base);
        }
        row->addLayout(right);
        column->addWidget(card);
    }
    column->addStretch(1);
    return scroll;
}

// The two sections are independent: either can be shown without the other, and the message appears
// when both are empty.
QWidget* ProductAnalyticsSheet::movementsTab(const ProductAnalyticsSnapshot& snapshot) {
    const AppLocalizations& t = localizationsOf(this);
    if (snapshot.movementBreakdown.empty() && snapshot.branchBreakdown.empty()) {
        return centred(t.productAnalyticsNoMovementData(), pages_, QStringLiteral("analyticsNoMovements"));
    }
    auto [scroll, column] = scrollingColumn(pages_);
    scroll->setObjectName(QStringLiteral("analyticsMovements"));
    if (!snapshot.movementBreakdown.empty()) {
        column->addWidget(NelvoText::label(t.productAnalyticsMovementBreakdown(), NelvoTextStyle::titleSmall,
                                           scroll->widget()));
        auto* row = new QHBoxLayout;
        row->addWidget(movementRing(snapshot.movementBreakdown, scroll->widget()));
        auto* legend = new QVBoxLayout;
        // Equal stretches above and below centre the legend against the ring.
        legend->addStretch(1);
        // The shares come as text without the percent sign, which is added below. They are matched
        // to the movements by index, so they must be in the same order and no more numerous.
        const std::vector<QString> shares = movementShares(snapshot.movementBreakdown);
        for (std::size_t i = 0; i < shares.size(); ++i) {
            auto* line = new QHBoxLayout;
            auto* dot = new QLabel(scroll->widget());
            // A square of 10 pixels with a corner radius of 5 is drawn as a round dot.
            dot->setFixedSize(10, 10);
            dot->setStyleSheet(QStringLiteral("background:%1;border-radius:5px;")
                                   .arg(QColor::fromRgba(kMovementPalette[i % kMovementPalette.size()])
                                            .name(QColor::HexArgb)));
            line->addWidget(dot);
            auto* label =
                NelvoText::label(QString::fromStdString(snapshot.movementBreakdown[i].movementType) +
                                     QStringLiteral(" (") + shares[i] + QStringLiteral("%)"),
                                 NelvoTextStyle::bodySmall, scroll->widget());
            label->setProperty("analyticsLegend", true);
            line->addWidget(label, 1);
            legend->addLayout(line);
        }
        legend->addStretch(1);
        row->addLayout(legend, 1);
        column->addLayout(row);
    }
    if (!snapshot.branchBreakdown.empty()) {
        column->addWidget(NelvoText::label(t.productAnalyticsBranchBreakdown(), NelvoTextStyle::titleSmall,
                                           scroll->widget()));
        for (const ProductBranchStat& branch : snapshot.branchBreakdown) {
            auto* line = new QHBoxLayout;
            auto* name = NelvoText::label(
                branch.branchName ? text(branch.branchName) : QString::fromStdString(branch.branchId),
                NelvoTextStyle::bodyMedium, scroll->widget());
            line->addWidget(name, 1);
            auto* figures = NelvoText::label(
                t.productAnalyticsBranchStockAndSales(QString::number(branch.stockOnHand, 'f', 0),
                                                      QString::number(branch.unitsSold, 'f', 0)),
                NelvoTextStyle::bodySmall, scroll->widget());
            figures->setProperty("analyticsBranchFigures", true);
            NelvoText::setTone(figures, NelvoTextTone::secondary);
            line->addWidget(figures);
            column->addLayout(line);
        }
    }
    column->addStretch(1);
    return scroll;
}

// Builds a card for each alert. Severity decides the colours and type decides the icon,
// independently of each other.
QWidget* ProductAnalyticsSheet::alertsTab(const ProductAnalyticsSnapshot& snapshot) {
    const AppLocalizations& t = localizationsOf(this);
    if (snapshot.alerts.empty()) {
        return centred(t.productAnalyticsNoAlerts(), pages_, QStringLiteral("analyticsNoAlerts"));
    }
    // Read once for the whole tab; cards that are already built keep their colours until the next
    // snapshot rebuilds them.
    const bool dark = NelvoTheme::current().brightness() == Brightness::dark;
    auto [scroll, column] = scrollingColumn(pages_);
    scroll->setObjectName(QStringLiteral("analyticsAlerts"));
    for (const ProductAnalyticsAlert& alert : snapshot.alerts) {
        QFrame* card = rowCard(scroll->widget());
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 12, 10);
        row->setAlignment(Qt::AlignTop);
        // These are the colours for info, which is why its case below changes nothing. The tile
        // has a dark and a light shade, while the icon's colour is the same in both themes.
        QRgb tile = dark ? 0xFF0F1F4A : 0xFFDBEAFE;
        QRgb ink = 0xFF3B82F6;
        switch (analyticsAlertTone(alert.severity)) {
            case AnalyticsAlertTone::critical:
                tile = dark ? 0xFF3D0A0A : 0xFFFEE2E2;
                ink = 0xFFEF4444;
                break;
            case AnalyticsAlertTone::warning:
                tile = dark ? 0xFF422006 : 0xFFFEF3C7;
                ink = 0xFFF59E0B;
                break;
            case AnalyticsAlertTone::info:
                break;
        }
        // A type that is not named below keeps the info icon, so an unfamiliar alert still gets a
        // complete card.
        NelvoIconName icon = NelvoIconName::info;
        if (alert.type == "expired" || alert.type == "expiring_soon") {
            icon = NelvoIconName::calendar;
        } else if (alert.type == "low_stock") {
            icon = NelvoIconName::box;
        } else if (alert.type == "no_recent_sales") {
            icon = NelvoIconName::trendingUp;
        }
        auto* badge = new QLabel(card);
        badge->setObjectName(QStringLiteral("analyticsAlertTile"));
        badge->setProperty("tileColour", QColor::fromRgba(tile).name(QColor::HexArgb));
        badge->setProperty("iconColour", QColor::fromRgba(ink).name(QColor::HexArgb));
        badge->setFixedSize(34, 34);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;")
                                 .arg(QColor::fromRgba(tile).name(QColor::HexArgb)));
        QPixmap glyph = nelvoIcon(icon).pixmap(18, 18);
        QPainter tint(&glyph);
        // SourceIn keeps the transparency of the glyph and replaces its colour, so the fill
        // recolours the shape and leaves the area around it clear.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(glyph.rect(), QColor::fromRgba(ink));
        // Painting has to end before the label takes the pixmap, as a pixmap should not be copied
        // while a painter is still active on it.
        tint.end();
        badge->setPixmap(glyph);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* message =
            NelvoText::label(QString::fromStdString(alert.message), NelvoTextStyle::bodyMedium, card);
        // A long message grows downwards, and the badge beside it is aligned to the top to stay
        // level with the first line.
        message->setWordWrap(true);
        row->addWidget(message, 1);
        column->addWidget(card);
    }
    column->addStretch(1);
    return scroll;
}

// Opens the sheet over `context` and finishes when the sheet has run; its result code is not
// passed on. Without a context nothing is opened and the task finishes at once.
QCoro::Task<void> showProductAnalyticsSheet(QWidget* context, ProviderContainer& container,
                                            std::string productId, std::string productName) {
    if (!context) {
        co_return;
    }
    // A QPointer turns null when the sheet is destroyed, which can happen during the wait since
    // the sheet deletes itself on close. Nothing after the wait uses it.
    QPointer<ProductsSheet> sheet =
        new ProductAnalyticsSheet(container, std::move(productId), std::move(productName),
                                  posScreenServicesFor(&container).format, context);
    // No code here deletes the sheet, so this attribute is what frees it before its parent goes.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::Task<int> running = runProductsSheet(context, sheet);
    co_await std::move(running);
}

}  // namespace nelvo
