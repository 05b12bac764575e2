/*
 * Builds the dashboard's cards as Qt widgets from a DashboardSectionsInput, keeping no state of
 * its own between calls. A builder creates its card under the given parent, fills a layout and
 * returns the card, so Qt's parent ownership frees the labels, tiles and charts along with it. The
 * helpers at the top supply the captions, figures, tiles, placeholders and empty notes that the
 * builders share. Colours written into style sheets are read from the theme once, at build time,
 * so a card has to be built again to show another theme or a newer snapshot.
 */
#include "features/analytics/presentation/pages/dashboard_sections.h"

#include "core/format/number_format.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/dashboard_layout_rules.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "features/analytics/presentation/widgets/dashboard_charts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Opaque badge colours for ranks 1 to 3 of the product ranking. They are fixed rather than taken
// from the theme tokens, unlike the badge colour of the ranks after them.
constexpr QRgb kRankGold = 0xFFF59E0B;
constexpr QRgb kRankSlate = 0xFF94A3B8;
constexpr QRgb kRankBronze = 0xFFB45309;

const AppLocalizations& texts(QWidget* widget) {
    return localizationsOf(widget);
}

// The switch has no default, which lets a compiler warn about an enumerator that is not handled.
// The return after it gives an out-of-range value the 30-day wording instead of running off the
// end of the function.
QString periodLabel(AnalyticsPeriod period, const AppLocalizations& t) {
    switch (period) {
        case AnalyticsPeriod::last7Days:
            return t.dashboardPeriod7d();
        case AnalyticsPeriod::last30Days:
            return t.dashboardPeriod30d();
        case AnalyticsPeriod::last90Days:
            return t.dashboardPeriod90d();
    }
    return t.dashboardPeriod30d();
}

// Chooses by language and ignores the region: only the first two characters of the locale name are
// compared. A name such as pt_BR is cut to pt and takes the inventory wording, while en_US is cut
// to en and takes the home card's.
QString lowStockLabel(const AppLocalizations& t) {
    const QString language = t.localeName.left(2);
    return language == QLatin1String("pt") || language == QLatin1String("ny") ? t.inventoryLowStockMetric()
                                                                              : t.homeWidgetCardLowStock();
}

// Changes a copy of the label's own font and sets it back, so the family and size that came with
// the text style are kept and only the weight differs.
QLabel* bold(const QString& text, NelvoTextStyle style, QWidget* parent) {
    auto* label = NelvoText::label(text, style, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A bar filled to a share of its width, in the brand gradient (strong) or a lighter one.
class FillBar final : public QWidget {
public:
    // The fill is a share from 0 to 1 and is not clamped here, so the caller has to pass one
    // already in range. Above 1, the painted bar would run past the widget and be cut off at its
    // edge.
    FillBar(double fill, bool strong, QWidget* parent) : QWidget(parent), fill_(fill), strong_(strong) {
        // Twice the corner radius of 3 used in paintEvent, which makes the ends half circles.
        // Change the height and the radius together.
        setFixedHeight(6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath track;
        track.addRoundedRect(rect(), 3, 3);
        // The track colour is read on every paint, so a repaint is enough to pick up another
        // theme.
        painter.fillPath(track, QColor::fromRgba(NelvoTheme::current().tokens.surfaceMuted));
        const double width = rect().width() * fill_;
        // QPainter does not mirror coordinates for right-to-left layouts, so the starting edge is
        // worked out here. In a widget 200 pixels wide, a fill of 0.25 gives a bar 50 wide that
        // starts at 0, or at 150 when the layout runs right to left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QPainterPath filled;
        filled.addRoundedRect(QRectF(rtl ? rect().width() - width : 0, 0, width, height()), 3, 3);
        painter.fillPath(filled, strong_ ? NelvoGradients::brand() : NelvoGradients::brand(0.45));
    }

private:
    double fill_;
    bool strong_;
};

// Figures share a row even in a narrow window: the caption is cut and the figure shrinks rather
// than widening the page past its window.
ElidedLabel* fittedCaption(const QString& text, QWidget* parent) {
    auto* caption = new ElidedLabel(text, NelvoTextStyle::bodySmall, parent);
    // The role is a function rather than a fixed colour, so each call reads the theme that is
    // current at that moment.
    caption->setColorRole([] { return NelvoTheme::current().tokens.textSecondary; });
    return caption;
}

ElidedLabel* fittedFigure(const QString& text, NelvoTextStyle style, QWidget* parent) {
    auto* figure = new ElidedLabel(text, style, parent);
    figure->setStyleOverride(std::nullopt, 700);
    // Shrinking matters more for a figure than for a caption: an amount with its last digits cut
    // off could be read as a different amount.
    figure->setScaleDownToFit(true);
    figure->setColorRole([] { return NelvoTheme::current().tokens.textPrimary; });
    return figure;
}

// Makes a tile with an icon, a caption and a figure. The accent is used twice, at full strength
// for the icon and at 0.14 opacity for the square behind it, so a caller supplies a single colour.
QWidget* kpiTile(const QString& name, NelvoIconName icon, QRgb accent, const QString& label,
                 const QString& value, QWidget* parent) {
    QFrame* tile = analyticsCard(name, parent);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    column->addWidget(analyticsIconSquare(icon, accent, analyticsAlpha(accent, 0.14), tile, 34));
    column->addWidget(fittedCaption(label, tile));
    ElidedLabel* figure = fittedFigure(value, NelvoTextStyle::titleLarge, tile);
    // The figure's object name is derived from the tile's, as in dashboardToday and
    // dashboardTodayValue. Renaming a tile therefore renames its figure as well.
    figure->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(figure);
    return tile;
}

// Lays out tiles that were built before the row existed, which is why they arrive under another
// parent. The row takes them over and from then on deletes them with itself.
QWidget* tileRow(const QString& name, QWidget* parent, std::initializer_list<QWidget*> tiles) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* tile : tiles) {
        tile->setParent(row);
        // The same stretch for each tile asks the layout to share the width evenly, whatever the
        // length of the figures.
        layout->addWidget(tile, 1);
    }
    return row;
}

// A placeholder block with a fixed height and no width of its own, so the surrounding layout
// decides how wide it is. The blocks share one object name, and the style rule is keyed to that
// name.
QWidget* bone(int height, QWidget* parent) {
    auto* block = new QFrame(parent);
    block->setObjectName(QStringLiteral("dashboardBone"));
    block->setFixedHeight(height);
    block->setStyleSheet(QStringLiteral("QFrame#dashboardBone{background:%1;border-radius:16px;}")
                             .arg(analyticsHex(NelvoTheme::current().tokens.surfaceMuted)));
    return block;
}

// Fills the body of a card whose list is empty. The vertical margins of 24 keep the card from
// collapsing to little more than its title.
QWidget* emptyNote(NelvoIconName icon, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 24, 0, 24);
    auto* glyph = new QLabel(box);
    glyph->setAlignment(Qt::AlignCenter);
    // The icon is tinted while the pixmap is made, so its colour is fixed from here on and does
    // not follow a later theme change.
    glyph->setPixmap(
        tintedIcon(nelvoIcon(icon), QColor::fromRgba(NelvoTheme::current().tokens.textMuted), QSize(28, 28))
            .pixmap(28, 28));
    column->addWidget(glyph);
    auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, box);
    label->setAlignment(Qt::AlignCenter);
    NelvoText::setTone(label, NelvoTextTone::muted);
    column->addWidget(label);
    return box;
}

}  // namespace

// The name is not checked here: an empty one would still give a pill holding just the icon, so the
// caller decides whether a badge is wanted.
QWidget* dashboardBranchBadge(const QString& branch, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* pill = new QFrame(parent);
    pill->setObjectName(QStringLiteral("dashboardBranchBadge"));
    // The rule is tied to the object name because QLabel derives from QFrame. A bare QFrame
    // selector would also paint this background and radius behind the icon and the text.
    pill->setStyleSheet(QStringLiteral("QFrame#dashboardBranchBadge{background:%1;border-radius:11px;}")
                            .arg(analyticsHex(tokens.brandSoft)));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    auto* icon = new QLabel(pill);
    icon->setPixmap(
        tintedIcon(nelvoIcon(NelvoIconName::dashboard), QColor::fromRgba(tokens.brand), QSize(12, 12))
            .pixmap(12, 12));
    row->addWidget(icon);
    auto* label = NelvoText::label(branch, NelvoTextStyle::labelMedium, pill);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(analyticsHex(tokens.brand)));
    row->addWidget(label);
    return pill;
}

// Placeholder for the loading state, with blocks that echo the loaded page from the top: one for
// the hero, three for the period tiles, one for the pulse and two for the paired cards. If that
// arrangement changes, change these too, or the page will jump when the content arrives.
QWidget* dashboardSkeleton(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dashboardSkeleton"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(bone(150, box));
    auto* three = new QHBoxLayout;
    three->setSpacing(12);
    for (int i = 0; i < 3; ++i) {
        // The block already has the box as its parent, because this row layout is attached to the
        // column only after the loop.
        three->addWidget(bone(96, box));
    }
    column->addLayout(three);
    column->addWidget(bone(130, box));
    auto* two = new QHBoxLayout;
    two->setSpacing(12);
    for (int i = 0; i < 2; ++i) {
        two->addWidget(bone(220, box));
    }
    column->addLayout(two);
    return box;
}

// The retry callback must hold a function, since calling an empty std::function throws
// std::bad_function_call, here from inside a click handler.
QWidget* dashboardErrorCard(QWidget* parent, std::function<void()> retry) {
    const AppLocalizations& t = texts(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* card = analyticsCard(QStringLiteral("dashboardErrorCard"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 28);
    column->setSpacing(8);
    column->addWidget(analyticsIconSquare(NelvoIconName::warning, tokens.danger, tokens.dangerSoft, card, 48),
                      0, Qt::AlignHCenter);
    auto* title = bold(t.dashboardUnavailable(), NelvoTextStyle::titleMedium, card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = NelvoText::label(t.dashboardRequiresConnection(), NelvoTextStyle::bodyMedium, card);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    NelvoText::setTone(line, NelvoTextTone::secondary);
    column->addWidget(line);
    auto* button = new QPushButton(t.reportsRetry(), card);
    button->setObjectName(QStringLiteral("dashboardRetryButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                       "padding:8px 18px;font-weight:600;}")
            .arg(analyticsHex(tokens.brand)));
    // The callback is moved into the connection, and the card is the context object. When the card
    // is destroyed Qt drops the connection, and the callback and whatever it captured go with it.
    QObject::connect(button, &QPushButton::clicked, card, [retry = std::move(retry)] { retry(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    return card;
}

QWidget* dashboardHeroCard(const DashboardSectionsInput& input, QWidget* parent) {
    const AppLocalizations& t = texts(parent);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("dashboardHero"));
    // The second rule turns the labels inside the card white, so they need no colour of their own
    // on the gradient. A label that wants another shade sets its own style sheet, which takes
    // precedence over this one.
    card->setStyleSheet(QStringLiteral(
        "QFrame#dashboardHero{border-radius:20px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
        "stop:0 #2F5BFF,stop:0.5 #6B4EFF,stop:1 #A24BFF);} QFrame#dashboardHero QLabel{color:white;}"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(10);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto chip = [card](const QString& text, const QString& name) {
        auto* label = NelvoText::label(text, NelvoTextStyle::labelMedium, card);
        label->setObjectName(name);
        label->setStyleSheet(
            QStringLiteral("background:rgba(255,255,255,0.2);border-radius:10px;padding:3px 10px;"
                           "color:white;font-weight:600;"));
        return label;
    };
    chips->addWidget(chip(periodLabel(input.period, t), QStringLiteral("dashboardHeroPeriod")));
    // An empty branch name means there is no branch to show, so the chip is left out rather than
    // drawn as an empty pill.
    if (!input.branchName.isEmpty()) {
        chips->addWidget(chip(input.branchName, QStringLiteral("dashboardHeroBranch")));
    }
    // The stretch takes the spare width, which keeps the chips at their natural size on the
    // leading side.
    chips->addStretch(1);
    column->addLayout(chips);
    auto* caption = NelvoText::label(t.analyticsDashboardTotalRevenue(), NelvoTextStyle::bodyMedium, card);
    column->addWidget(caption);
    auto* total =
        bold(formatMoney(input.format, input.snapshot.sales.salesTotal), NelvoTextStyle::displaySmall, card);
    total->setObjectName(QStringLiteral("dashboardHeroTotal"));
    total->setMinimumWidth(0);
    column->addWidget(total);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    // The labels belong to the card from the start, but the returned layout has no parent until
    // the caller passes it to addLayout, so each result must be added to the row below.
    auto mini = [card](const QString& label, const QString& value) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        auto* top = NelvoText::label(label, NelvoTextStyle::labelSmall, card);
        // Overrides the card's white with a slightly transparent one, so the caption stands back
        // from the figure under it.
        top->setStyleSheet(QStringLiteral("color:rgba(255,255,255,0.8);"));
        box->addWidget(top);
        box->addWidget(bold(value, NelvoTextStyle::titleMedium, card));
        return box;
    };
    auto divider = [card] {
        auto* line = new QFrame(card);
        line->setFixedWidth(1);
        line->setStyleSheet(QStringLiteral("background:rgba(255,255,255,0.3);"));
        return line;
    };
    const SalesOverview& sales = input.snapshot.sales;
    stats->addLayout(mini(t.dashboardInvoices(), QString::number(sales.invoiceCount)));
    stats->addWidget(divider());
    stats->addLayout(mini(t.marketplaceOrders(), QString::number(sales.saleCount)));
    stats->addWidget(divider());
    // The average uses the compact number format, unlike the total above, which is written out as
    // money.
    stats->addLayout(
        mini(t.analyticsDashboardAvgTicket(), formatCompactNumber(input.format, sales.averageTicket)));
    stats->addStretch(1);
    column->addLayout(stats);
    return card;
}

// Shows the today, week and month sums as they stand in the summary. The chosen period in the
// input is not read here, so changing it does not by itself pick other fields for these tiles.
QWidget* dashboardPeriodRow(const DashboardSectionsInput& input, QWidget* parent) {
    const AppLocalizations& t = texts(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const SalesPeriodSummary& periods = input.snapshot.summary.periodSales;
    return tileRow(QStringLiteral("dashboardPeriodRow"), parent,
                   {kpiTile(QStringLiteral("dashboardToday"), NelvoIconName::receipt, tokens.brand,
                            t.dashboardTodaySales(), formatMoney(input.format, periods.todaySales), parent),
                    kpiTile(QStringLiteral("dashboardWeek"), NelvoIconName::calendar, 0xFF6B4EFF,
                            t.dashboardWeekSales(), formatMoney(input.format, periods.weekSales), parent),
                    kpiTile(QStringLiteral("dashboardMonth"), NelvoIconName::trendingUp, 0xFFA24BFF,
                            t.dashboardMonthSales(), formatMoney(input.format, periods.monthSales), parent)});
}

// Sums up stock and customers as a line of chips over two money boxes. The chips for total,
// healthy and customer counts are shown even at zero, while those for low stock, critical stock
// and overdue customers appear only above zero, so a warning colour always stands for something to
// act on.
QWidget* dashboardPulseCard(const DashboardSectionsInput& input, QWidget* parent) {
    const AppLocalizations& t = texts(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const InventoryOverview& stock = input.snapshot.inventory;
    const CustomerOverview& customers = input.snapshot.customers;
    QFrame* card = analyticsCard(QStringLiteral("dashboardPulse"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);
    column->addWidget(analyticsTitle(t.dashboardOperationalPulse(), card));
    auto* chipsBox = new QWidget(card);
    chipsBox->setObjectName(QStringLiteral("dashboardPulseChips"));
    // A wrapping layout moves chips that do not fit on to a further line, which matters because
    // their number and the length of the translated texts vary.
    auto* chips = new WrapLayout(chipsBox, 8);
    // Captures by reference, which is fine because the lambda is called only while this function
    // runs. Do not hand it to a signal or store it.
    auto add = [&](const QString& text, InsightChipVariant variant) {
        chips->addWidget(new InsightChip(text, variant, {}, chipsBox));
    };
    add(t.dashboardTotalSkus() + QStringLiteral(": ") + QString::number(stock.totalRecords),
        InsightChipVariant::subtle);
    add(t.analyticsDashboardHealthyValue(stock.healthyCount), InsightChipVariant::success);
    // With a count of 3 the chip reads as the label, a colon and 3. With 0 there is no chip at
    // all.
    if (stock.lowStockCount > 0) {
        add(lowStockLabel(t) + QStringLiteral(": ") + QString::number(stock.lowStockCount),
            InsightChipVariant::warning);
    }
    if (stock.criticalStockCount > 0) {
        add(t.reportsCriticalStock() + QStringLiteral(": ") + QString::number(stock.criticalStockCount),
            InsightChipVariant::error);
    }
    add(t.navCustomers() + QStringLiteral(": ") + QString::number(customers.customerCount),
        InsightChipVariant::gradient);
    if (customers.overdueCount > 0) {
        add(t.dashboardOverdueCount(customers.overdueCount), InsightChipVariant::error);
    }
    column->addWidget(chipsBox);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(12);
    // The name serves as both the object name and the style selector, so it has to be a valid
    // style sheet identifier and differ between the boxes. The selector also keeps the background
    // off the labels inside.
    auto statBox = [&](const QString& name, const QString& label, const QString& value) {
        auto* box = new QFrame(card);
        box->setObjectName(name);
        box->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:12px;}")
                               .arg(name, analyticsHex(tokens.surfaceAlt)));
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(14, 10, 14, 10);
        inner->addWidget(fittedCaption(label, box));
        inner->addWidget(fittedFigure(value, NelvoTextStyle::titleMedium, box));
        return box;
    };
    stats->addWidget(statBox(QStringLiteral("dashboardPulseInventory"), t.dashboardInventoryLabel(),
                             formatMoney(input.format, stock.inventoryValue)),
                     1);
    stats->addWidget(statBox(QStringLiteral("dashboardPulseDebt"), t.dashboardPendingDebt(),
                             formatMoney(input.format, customers.debtTotal)),
                     1);
    column->addLayout(stats);
    return card;
}

// Hands the chart back through the out parameter, which must not be null. The caller receives null
// when there are no points. Otherwise the pointer is borrowed: the card owns the chart, so the
// pointer must not be used once the card has been deleted.
QWidget* dashboardTrendCard(const DashboardSectionsInput& input, QWidget* parent, TrendBarsChart** chart) {
    const AppLocalizations& t = texts(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::vector<TrendPoint>& points = dashboardTrendOf(input.snapshot);
    QFrame* card = analyticsCard(QStringLiteral("dashboardTrendCard"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(analyticsTitle(t.dashboardSalesTrend(), card));
    if (!input.branchName.isEmpty()) {
        auto* branch = NelvoText::label(input.branchName, NelvoTextStyle::bodySmall, card);
        branch->setObjectName(QStringLiteral("dashboardTrendBranch"));
        NelvoText::setTone(branch, NelvoTextTone::muted);
        keepStartAligned(branch);
        titles->addWidget(branch);
    }
    top->addLayout(titles, 1);
    // The pill counts points and not sales: 30 points give 30, a space and the translated unit. An
    // empty trend has no pill, as the note below already says so.
    if (!points.empty()) {
        auto* pill =
            NelvoText::label(QString::number(points.size()) + QLatin1Char(' ') + t.analyticsDashboardPts(),
                             NelvoTextStyle::labelSmall, card);
        pill->setObjectName(QStringLiteral("dashboardTrendCount"));
        pill->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:9px;padding:2px 8px;")
                                .arg(analyticsHex(tokens.brandSoft), analyticsHex(tokens.brand)));
        top->addWidget(pill, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    *chart = nullptr;
    if (points.empty()) {
        column->addWidget(emptyNote(NelvoIconName::trendingUp, t.dashboardNoTrendData(), card));
    } else {
        auto* bars = new TrendBarsChart(card);
        bars->setModel(TrendChartModel::of(points, input.format));
        // The stretch gives the chart the card's spare height, so it grows when the card is made
        // taller than it needs to be.
        column->addWidget(bars, 1);
        *chart = bars;
    }
    return card;
}

// Ranks products by their position in the list, without sorting them, so the snapshot has to
// deliver them in the intended order. An empty list returns early with a note in place of the
// rows.
QWidget* dashboardTopProductsCard(const DashboardSectionsInput& input, QWidget* parent) {
    const AppLocalizations& t = texts(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::vector<TopProduct>& products = input.snapshot.summary.topProducts;
    QFrame* card = analyticsCard(QStringLiteral("dashboardTopProducts"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    column->addWidget(analyticsTitle(t.dashboardTopProducts(), card));
    if (products.empty()) {
        column->addWidget(emptyNote(NelvoIconName::box, t.dashboardNoProductRanking(), card));
        column->addStretch(1);
        return card;
    }
    // The largest revenue is the scale for the bars. It is searched for rather than taken from the
    // first row, so the scale holds whatever the order. With revenues of 50 and 200 it ends at
    // 200, and it stays 0 if no revenue is above zero.
    double largest = 0;
    for (const TopProduct& product : products) {
        largest = std::max(largest, product.revenue);
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        const int rank = int(i) + 1;
        // The fourth place and those after it share the muted tone, so only the first three stand
        // out.
        const QRgb badge = rank == 1   ? kRankGold
                           : rank == 2 ? kRankSlate
                           : rank == 3 ? kRankBronze
                                       : tokens.textMuted;
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("dashboardProductRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(6);
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* rankLabel = NelvoText::label(QString::number(rank), NelvoTextStyle::labelMedium, row);
        // A square of 24 with the radius of 12 set below makes a circle, so the two numbers have
        // to change together.
        rankLabel->setFixedSize(24, 24);
        rankLabel->setAlignment(Qt::AlignCenter);
        rankLabel->setStyleSheet(
            QStringLiteral("background:%1;color:white;border-radius:12px;font-weight:700;")
                .arg(analyticsHex(badge)));
        line->addWidget(rankLabel);
        auto* name =
            NelvoText::label(QString::fromStdString(products[i].name), NelvoTextStyle::bodyMedium, row);
        name->setMinimumWidth(0);
        // An ignored horizontal policy stops the text's own width from counting towards the
        // layout's minimum. A long product name is then clipped inside its row instead of pushing
        // the amount out or widening the card.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(name, 1);
        auto* money = bold(formatMoney(input.format, products[i].revenue), NelvoTextStyle::bodyMedium, row);
        money->setStyleSheet(QStringLiteral("color:%1;").arg(analyticsHex(tokens.brand)));
        line->addWidget(money);
        rowColumn->addLayout(line);
        // The bar compares this product with the largest one and not with total sales. For
        // revenues of 200 and 50, the second row passes 50 and 200 to rankingFill. Only the first
        // rank gets the full gradient.
        rowColumn->addWidget(new FillBar(rankingFill(products[i].revenue, largest), rank == 1, row));
        column->addWidget(row);
    }
    // Takes up the height left over, so the rows stay together at the top when the card is
    // stretched.
    column->addStretch(1);
    return card;
}

// Unlike the trend card, this one creates its chart even when there are no branches, so the out
// parameter is always set. It must not be null, and the chart it receives stays owned by the card.
QWidget* dashboardBranchCard(const DashboardSectionsInput& input, QWidget* parent,
                             BranchPerformanceChart** chart) {
    const AppLocalizations& t = texts(parent);
    QFrame* card = analyticsCard(QStringLiteral("dashboardBranchCard"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);
    column->addWidget(analyticsTitle(t.dashboardBranchPerformance(), card));
    auto* rows = new BranchPerformanceChart(card);
    // The lambda captures a pointer, so the catalogue is not copied. The catalogue therefore has
    // to stay alive for as long as the lambda may be called.
    const AppLocalizations* catalogue = &t;
    rows->setRows(branchRowModels(
        input.snapshot.summary.branchPerformance, input.branchNames, input.format,
        [catalogue](qint64 count) { return catalogue->analyticsDashboardValueSales(count); }));
    column->addWidget(rows);
    *chart = rows;
    return card;
}

// Mixes a plain count with two amounts: the customer count is a bare number, while debt and
// received purchases go through the money format. The accents are fixed colours and stay the same
// across themes.
QWidget* dashboardCustomersRow(const DashboardSectionsInput& input, QWidget* parent) {
    const AppLocalizations& t = texts(parent);
    return tileRow(
        QStringLiteral("dashboardCustomersRow"), parent,
        {kpiTile(QStringLiteral("dashboardCustomers"), NelvoIconName::people, 0xFF059669, t.navCustomers(),
                 QString::number(input.snapshot.customers.customerCount), parent),
         kpiTile(QStringLiteral("dashboardDebt"), NelvoIconName::warning, 0xFFEF4444,
                 t.dashboardPendingDebt(), formatMoney(input.format, input.snapshot.customers.debtTotal),
                 parent),
         kpiTile(QStringLiteral("dashboardPurchases"), NelvoIconName::cart, 0xFFF59E0B, t.navPurchases(),
                 formatMoney(input.format, input.snapshot.purchasing.receivedTotal), parent)});
}

}  // namespace nelvo
