/*
 * Builds the debt page's overview once and refills it from a computed portfolio. The constructor
 * creates the tiles, cards and charts, which stay; setContent sets their values and throws away
 * and rebuilds the rows inside the legend, the top debtors and the utilization card. Touching the
 * ring only reports a section outwards: the highlight shows once the owner passes that section
 * back through setContent.
 */
#include "features/customers/presentation/widgets/debt_overview_tab.h"

#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/customers/presentation/widgets/debt_charts.h"
#include "features/customers/presentation/widgets/debt_tab_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString bracketed(std::size_t count) {
    return QStringLiteral("(%1)").arg(qulonglong(count));
}

// A thin bar filled to `share` (0..1) in `color`.
QWidget* shareBar(double share, const QColor& color, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    // A thousand steps, so a share is drawn to a tenth of a percent: 0.25 sets 250. QProgressBar
    // ignores values outside its range, which is why the share is clamped first.
    bar->setRange(0, 1000);
    bar->setValue(int(std::clamp(share, 0.0, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // HexArgb keeps the colour's alpha, which the top debtors' bars use; plain name() would drop
    // it.
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                           .arg(QColor::fromRgba(tokens.surfaceAlt).name(), color.name(QColor::HexArgb)));
    return bar;
}

}  // namespace

DebtOverviewTab::DebtOverviewTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("debtOverviewTab"));
    const AppLocalizations& t = localizationsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    const QColor danger = debtToneColor(DebtTone::danger);
    const QColor success = debtToneColor(DebtTone::success);
    // The order of the tiles is fixed: setContent addresses them by these indexes.
    metrics_[0] = new DebtMetricTile(nelvoIcon(NelvoIconName::receipt), danger,
                                     t.customersDebtmanagementTotalDebt(), this);
    metrics_[1] = new DebtMetricTile(nelvoIcon(NelvoIconName::warning), QColor(0x8B, 0x1A, 0x1A),
                                     t.customersDebtmanagementOverdue(), this);
    metrics_[2] = new DebtMetricTile(nelvoIcon(NelvoIconName::checkCircle), success,
                                     t.customersDebtmanagementTotalPrepaid(), this);
    metrics_[3] = new DebtMetricTile(nelvoIcon(NelvoIconName::trendingUp),
                                     QColor::fromRgba(NelvoTheme::current().tokens.brand),
                                     t.customersNetBalance(), this);
    for (int i = 0; i < 4; ++i) {
        metrics_[std::size_t(i)]->setObjectName(QStringLiteral("debtOverviewMetric%1").arg(i));
        // Two columns: tiles 0 and 1 on the first row, 2 and 3 on the second.
        grid->addWidget(metrics_[std::size_t(i)], i / 2, i % 2);
    }
    column->addLayout(grid);

    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    pieCard_ =
        new DebtSectionCard(nelvoIcon(NelvoIconName::dashboard), t.customersDebtmanagementPortfolio(), this);
    pieCard_->setObjectName(QStringLiteral("debtPortfolioCard"));
    // The last value keeps counts off the ring except on the highlighted section; the legend lists
    // them all.
    pie_ = new DebtRingChart({28, 44, 52, 2.0, false}, pieCard_);
    pie_->setObjectName(QStringLiteral("debtPortfolioChart"));
    pieCard_->content()->addWidget(pie_, 0, Qt::AlignHCenter);
    legend_ = new QWidget(pieCard_);
    // The layout installs itself on the widget it is given, so legend_->layout() is set from here
    // on.
    new QVBoxLayout(legend_);
    legend_->layout()->setContentsMargins(0, 0, 0, 0);
    pieCard_->content()->addWidget(legend_);
    pair->addWidget(pieCard_, 4);
    topCard_ =
        new DebtSectionCard(nelvoIcon(NelvoIconName::people), t.customersDebtmanagementTopDebtors(), this);
    topCard_->setObjectName(QStringLiteral("debtTopDebtorsCard"));
    pair->addWidget(topCard_, 5);
    column->addLayout(pair);

    agingCard_ = new DebtSectionCard(nelvoIcon(NelvoIconName::calendar),
                                     t.customersDebtmanagementAgingDistribution(), this);
    agingCard_->setObjectName(QStringLiteral("debtAgingCard"));
    bars_ = new DebtBarChart(agingCard_);
    agingCard_->content()->addWidget(bars_);
    column->addWidget(agingCard_);

    utilCard_ = new DebtSectionCard(nelvoIcon(NelvoIconName::trendingUp),
                                    t.customersDebtmanagementCreditUtilization(), this);
    utilCard_->setObjectName(QStringLiteral("debtUtilizationCard"));
    column->addWidget(utilCard_);
    // Takes up spare height, so the visible cards aren't stretched when others are hidden.
    column->addStretch(1);
}

void DebtOverviewTab::setOnTouch(std::function<void(std::optional<int>)> onTouch) {
    pie_->setOnTouch(std::move(onTouch));
}

// `list` must be the one the portfolio's positions index into, and may be null only when there are
// no top debtors and no utilization rows. Repeated calls replace the content and don't add to it.
void DebtOverviewTab::setContent(std::shared_ptr<const DebtCustomerList> list, const DebtPortfolio& p,
                                 FormatContext format, std::optional<int> touchedSection) {
    const AppLocalizations& t = localizationsOf(this);
    const QColor danger = debtToneColor(DebtTone::danger);
    const QColor darkDanger(0x8B, 0x1A, 0x1A);
    const QColor success = debtToneColor(DebtTone::success);
    const QColor warning = debtToneColor(DebtTone::warning);

    metrics_[0]->setValue(customersMoney(format, p.totalDebtMinor));
    metrics_[0]->setSubtitle(QString::number(qulonglong(p.inDebtCount)) + u' ' +
                             t.customersDebtmanagementCustomers());
    // One minor unit of overdue debt is enough for dark red.
    metrics_[1]->setValue(customersMoney(format, p.overdueDebtMinor),
                          p.overdueDebtMinor >= 1 ? darkDanger : QColor());
    metrics_[1]->setSubtitle(QString::number(qulonglong(p.overdueCount)) + u' ' +
                             t.customersDebtmanagementAccounts());
    metrics_[2]->setValue(customersMoney(format, p.totalPrepaidMinor), success);
    // The amount is shown without its sign; subtitle and icon carry the direction. A net of
    // exactly 0 counts as credit. Both branches set subtitle and icon, so nothing is left over
    // from the previous content.
    metrics_[3]->setValue(customersMoney(format, p.netMinor < 0 ? -p.netMinor : p.netMinor));
    if (p.netMinor < 0) {
        metrics_[3]->setSubtitle(t.customersDebtmanagementNetOwed(), danger);
        metrics_[3]->setIcon(nelvoIcon(NelvoIconName::warning));
    } else {
        metrics_[3]->setSubtitle(t.customersDebtmanagementNetCredit(), success);
        metrics_[3]->setIcon(nelvoIcon(NelvoIconName::trendingUp));
    }

    // With no customers in the three groups, ring and legend disappear together.
    const bool pieShown = p.clearCount + p.inDebtNotOverdueCount + p.overdueCount > 0;
    pie_->setVisible(pieShown);
    // This order gives the ring its section numbers, which the touch callback and `touchedSection`
    // use: 0 clear, 1 in debt but not overdue, 2 overdue.
    pie_->setSections({{double(p.clearCount), success},
                       {double(p.inDebtNotOverdueCount), warning},
                       {double(p.overdueCount), danger}});
    pie_->setHighlighted(touchedSection);
    // Old rows go first, or each refresh would add three more.
    clearLayout(legend_->layout());
    legend_->setVisible(pieShown);
    if (pieShown) {
        legend_->layout()->addWidget(
            debtDotRow(success, t.commonClear(), bracketed(p.clearCount), {}, {}, legend_));
        legend_->layout()->addWidget(debtDotRow(warning, t.customersDebtmanagementInDebt(),
                                                bracketed(p.inDebtNotOverdueCount), {}, {}, legend_));
        legend_->layout()->addWidget(debtDotRow(danger, t.customersDebtmanagementOverdue(),
                                                bracketed(p.overdueCount), {}, {}, legend_));
    }

    topCard_->clearContent();
    // Without debtors a line of text takes the place of the rows, so the card isn't left blank.
    if (p.topDebtors.empty()) {
        QLabel* none = NelvoText::label(t.customersDebtmanagementNoCustomersInDebt(),
                                        NelvoTextStyle::bodyMedium, topCard_);
        none->setObjectName(QStringLiteral("debtNoCustomersInDebt"));
        NelvoText::setTone(none, NelvoTextTone::secondary);
        topCard_->content()->addWidget(none);
    }
    for (std::size_t i = 0; i < p.topDebtors.size(); ++i) {
        // An entry carries a position, not a customer; name and displayed debt are read from the
        // list.
        const PosCustomer& c = list->at(p.topDebtors[i].position);
        const double share = p.shareOf(p.topDebtors[i].debtMinor);
        auto* row = new QWidget(topCard_);
        row->setObjectName(QStringLiteral("debtTopDebtorRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(4);
        auto* line = new QHBoxLayout;
        QLabel* rank = NelvoText::label(QStringLiteral("#%1").arg(i + 1), NelvoTextStyle::labelMedium, row);
        NelvoText::setTone(rank, NelvoTextTone::secondary);
        line->addWidget(rank);
        QLabel* name = NelvoText::label(QString::fromStdString(c.name), NelvoTextStyle::bodyMedium, row);
        name->setObjectName(QStringLiteral("debtTopDebtorName"));
        line->addWidget(name, 1);
        QLabel* debt =
            NelvoText::label(customersMoney(format, c.debtBalanceMinor), NelvoTextStyle::titleSmall, row);
        debt->setStyleSheet(QStringLiteral("color: %1;").arg(danger.name()));
        line->addWidget(debt);
        rowColumn->addLayout(line);
        QColor ink = danger;
        // A larger share gives a stronger red: opacity runs from 0.6 to 1, so a share of 0.25
        // gives 0.7.
        ink.setAlphaF(float(0.6 + 0.4 * share));
        rowColumn->addWidget(shareBar(share, ink, row));
        topCard_->content()->addWidget(row);
    }

    std::int64_t largest = 0;
    for (std::int64_t sum : p.agingDebtMinor) {
        largest = std::max(largest, sum);
    }
    // The card needs at least one bucket with a positive sum; without one DebtBarChart would paint
    // nothing and leave an empty frame.
    agingCard_->setVisible(largest > 0);
    std::vector<DebtChartSection> bars;
    // Bars and labels are matched by index, so the five labels have to follow the bucket order. A
    // bucket beyond the labels would be drawn without one.
    for (int b = 0; b < kDebtAgingBucketCount; ++b) {
        bars.push_back({double(p.agingDebtMinor[std::size_t(b)]), debtAgingColor(DebtAgingBucket(b))});
    }
    bars_->setBars(std::move(bars), {t.customersDebtmanagementCurrent(), t.customersDebtmanagement130d(),
                                     t.customersDebtmanagement3160d(), t.customersDebtmanagement6190d(),
                                     t.customersDebtmanagement90D()});

    utilCard_->setVisible(!p.utilization.empty());
    // Emptied even when the card is hidden, so old rows don't return with it later.
    utilCard_->clearContent();
    for (const DebtUtilizationRow& u : p.utilization) {
        const PosCustomer& c = list->at(u.position);
        // Colour and percentage take the ratio as it is, while the bar stops at full: a ratio of
        // 1.3 fills the whole track.
        const QColor ink = debtToneColor(debtUtilizationTone(u.ratio));
        auto* row = new QWidget(utilCard_);
        row->setObjectName(QStringLiteral("debtUtilizationRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(row);
        // The style goes on before the text, because the name is cut to 140 pixels using the
        // label's own font metrics.
        NelvoText::apply(name, NelvoTextStyle::bodyMedium);
        name->setFixedWidth(140);
        name->setText(name->fontMetrics().elidedText(QString::fromStdString(c.name), Qt::ElideRight, 140));
        line->addWidget(name);
        // Name and percentage have fixed widths and the bar takes the rest, so the bars line up
        // from row to row.
        line->addWidget(shareBar(std::min(1.0, u.ratio), ink, row), 1);
        QLabel* percent = NelvoText::label(QString::fromStdString(debtUtilizationPercentText(u.ratio)),
                                           NelvoTextStyle::labelMedium, row);
        percent->setObjectName(QStringLiteral("debtUtilizationPercent"));
        percent->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        percent->setFixedWidth(48);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(percent);
        utilCard_->content()->addWidget(row);
    }
}

}  // namespace nelvo
