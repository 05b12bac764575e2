/*
 * Shows debt figures in four cards: ageing, risk, concentration and the payments of this session.
 * The constructor builds the lasting frame of cards, chart and legend, with texts still missing.
 * setContent then empties the variable parts and fills them from the portfolio and the payment
 * records, so it can be called again whenever the data changes. A click on a payment's remove
 * button is passed to onRemove_ with the record's id; the tab itself alters no data.
 */
#include "features/customers/presentation/widgets/debt_analytics_tab.h"

#include "core/format/date_time_format.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/customers/presentation/widgets/debt_charts.h"
#include "features/customers/presentation/widgets/debt_tab_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

DebtAnalyticsTab::DebtAnalyticsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("debtAnalyticsTab"));
    const AppLocalizations& t = localizationsOf(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    agingCard_ = new DebtSectionCard(nelvoIcon(NelvoIconName::calendar),
                                     t.customersDebtmanagementDebtAgingAnalysis(), this);
    agingCard_->setObjectName(QStringLiteral("debtAgingAnalysisCard"));
    column->addWidget(agingCard_);

    // The two cards share a parent widget so that setContent can hide them together.
    riskRow_ = new QWidget(this);
    auto* pair = new QHBoxLayout(riskRow_);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(12);
    riskCard_ = new DebtSectionCard(nelvoIcon(NelvoIconName::warning),
                                    t.customersDebtmanagementRiskDistribution(), riskRow_);
    riskCard_->setObjectName(QStringLiteral("debtRiskCard"));
    riskChart_ = new DebtRingChart({24, 40, 40, 2.0, true}, riskCard_);
    riskChart_->setObjectName(QStringLiteral("debtRiskChart"));
    riskCard_->content()->addWidget(riskChart_, 0, Qt::AlignHCenter);
    riskLegend_ = new QWidget(riskCard_);
    // A layout constructed with a widget installs itself on it, so riskLegend_->layout() is valid
    // from here on.
    new QVBoxLayout(riskLegend_);
    riskLegend_->layout()->setContentsMargins(0, 0, 0, 0);
    riskCard_->content()->addWidget(riskLegend_);
    pair->addWidget(riskCard_, 1);
    concentrationCard_ = new DebtSectionCard(nelvoIcon(NelvoIconName::people),
                                             t.customersDebtmanagementDebtConcentration(), riskRow_);
    concentrationCard_->setObjectName(QStringLiteral("debtConcentrationCard"));
    pair->addWidget(concentrationCard_, 1);
    column->addWidget(riskRow_);

    // The title is left empty because it contains the number of payments, which setContent fills
    // in.
    paymentsCard_ = new DebtSectionCard(nelvoIcon(NelvoIconName::receipt), QString(), this);
    paymentsCard_->setObjectName(QStringLiteral("debtPaymentsCard"));
    column->addWidget(paymentsCard_);
    // Takes up spare height, so the cards stay at the top instead of being stretched.
    column->addStretch(1);
}

void DebtAnalyticsTab::setContent(std::shared_ptr<const DebtCustomerList> list, const DebtPortfolio& p,
                                  const std::vector<DebtPaymentRecord>& payments, FormatContext format) {
    const AppLocalizations& t = localizationsOf(this);
    const QColor neutral = customersNeutralText();
    const QColor danger = debtToneColor(DebtTone::danger);
    const QColor success = debtToneColor(DebtTone::success);

    // The rows are built anew on each call; without clearing first, a second call would add them
    // below the old ones.
    agingCard_->clearContent();
    // The order must follow DebtAgingBucket, because the loop uses one index for label, colour,
    // count and sum. A new bucket needs a label here too.
    const std::array<QString, 5> labels{
        t.customersDebtmanagementCurrentNotOverdue(), t.customersDebtmanagement130Days(),
        t.customersDebtmanagement3160Days(), t.customersDebtmanagement6190Days(),
        t.customersDebtmanagement90Days()};
    for (int b = 0; b < kDebtAgingBucketCount; ++b) {
        const QColor color = debtAgingColor(DebtAgingBucket(b));
        const std::int64_t sum = p.agingDebtMinor[std::size_t(b)];
        // A bucket with no debt shows its amount in the neutral colour: a sum of 0 is neutral,
        // while 1 minor unit already takes the bucket's colour.
        QWidget* row = debtDotRow(color, labels[std::size_t(b)],
                                  QString::number(qulonglong(p.agingCounts[std::size_t(b)])),
                                  customersMoney(format, sum), sum >= 1 ? color : neutral, agingCard_);
        row->setObjectName(QStringLiteral("debtAgingRow%1").arg(b));
        agingCard_->content()->addWidget(row);
    }

    // With nobody in debt, both the risk and the concentration card disappear, as they sit in the
    // same row. Their contents are still refreshed below.
    riskRow_->setVisible(p.inDebtCount > 0);
    std::vector<DebtChartSection> risk;
    for (int level = 0; level < kDebtRiskLevelCount; ++level) {
        // Sections are added in the order of DebtRiskLevel, the same order the legend uses, and
        // take their colours from the same function, so ring and legend agree.
        risk.push_back({double(p.riskCounts[std::size_t(level)]), debtRiskColor(DebtRiskLevel(level))});
    }
    riskChart_->setSections(std::move(risk));
    riskChart_->setVisible(p.inDebtCount > 0);
    clearLayout(riskLegend_->layout());
    // Indexed by DebtRiskLevel: low, medium, high, no limit. The order has to match the enum, or
    // counts would appear beside the wrong names.
    const std::array<QString, 4> riskLabels{t.customersDebtmanagementLow(), t.customersDebtmanagementMedium(),
                                            t.alertsHigh(), t.customersDebtmanagementNoLimit()};
    for (int level = 0; level < kDebtRiskLevelCount; ++level) {
        riskLegend_->layout()->addWidget(debtDotRow(
            debtRiskColor(DebtRiskLevel(level)), riskLabels[std::size_t(level)],
            QStringLiteral("(%1)").arg(qulonglong(p.riskCounts[std::size_t(level)])), {}, {}, riskLegend_));
    }

    concentrationCard_->clearContent();
    const QColor shareColor = debtToneColor(debtConcentrationTone(p.topThreeShare));
    // The share is a fraction, shown as a percentage with one decimal: 0.4567 becomes 45.7%.
    QLabel* share = NelvoText::label(QString::number(p.topThreeShare * 100.0, 'f', 1) + u'%',
                                     NelvoTextStyle::headlineMedium, concentrationCard_);
    share->setObjectName(QStringLiteral("debtConcentrationShare"));
    share->setStyleSheet(QStringLiteral("color: %1;").arg(shareColor.name()));
    concentrationCard_->content()->addWidget(share);
    QLabel* caption = NelvoText::label(t.customersDebtmanagementOfDebtFromTop3(), NelvoTextStyle::bodySmall,
                                       concentrationCard_);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    concentrationCard_->content()->addWidget(caption);
    // Shows up to three rows; with two debtors there are two.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, p.topDebtors.size()); ++i) {
        // `position` is an index into `list`, so the portfolio must have been computed from this
        // very list. `list` may not be null when there are top debtors.
        const PosCustomer& c = list->at(p.topDebtors[i].position);
        auto* row = new QWidget(concentrationCard_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(NelvoText::label(QString::fromStdString(c.name), NelvoTextStyle::bodyMedium, row), 1);
        QLabel* debt =
            NelvoText::label(customersMoney(format, c.debtBalanceMinor), NelvoTextStyle::titleSmall, row);
        debt->setStyleSheet(QStringLiteral("color: %1;").arg(danger.name()));
        line->addWidget(debt);
        concentrationCard_->content()->addWidget(row);
    }

    // The payments of this run.
    std::int64_t total = 0;
    // Added up in whole minor units, so no rounding creeps in before the total is formatted.
    for (const DebtPaymentRecord& r : payments) {
        total += r.amountMinor;
    }
    // The card's title label is looked up by its object name. If that name changes in the card,
    // the title here silently stays as it was.
    auto* title = paymentsCard_->findChild<QLabel*>(QStringLiteral("debtSectionTitle"));
    if (title) {
        title->setText(t.customersDebtmanagementSessionPaymentsValue(qint64(payments.size())));
    }
    // An empty text removes the total from the header when there are no payments.
    paymentsCard_->setTrailing(payments.empty() ? QString() : customersMoney(format, total), success);
    paymentsCard_->clearContent();
    // The note takes the place of the rows, and the early return keeps it the last thing added to
    // the card.
    if (payments.empty()) {
        QLabel* none = NelvoText::label(t.customersDebtmanagementNoPaymentsRecordedThisSession(),
                                        NelvoTextStyle::bodyMedium, paymentsCard_);
        none->setObjectName(QStringLiteral("debtNoPayments"));
        NelvoText::setTone(none, NelvoTextTone::secondary);
        paymentsCard_->content()->addWidget(none);
    }
    for (const DebtPaymentRecord& r : payments) {
        auto* row = new QWidget(paymentsCard_);
        row->setObjectName(QStringLiteral("debtPaymentTile"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* icon = new QLabel(row);
        icon->setPixmap(nelvoIcon(NelvoIconName::checkCircle).pixmap(18, 18));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(
            NelvoText::label(QString::fromStdString(r.customerName), NelvoTextStyle::bodyMedium, row));
        QLabel* date =
            NelvoText::label(formatDateTime(format, r.date, false), NelvoTextStyle::bodySmall, row);
        NelvoText::setTone(date, NelvoTextTone::secondary);
        texts->addWidget(date);
        line->addLayout(texts, 1);
        QLabel* amount =
            NelvoText::label(customersMoney(format, r.amountMinor), NelvoTextStyle::titleSmall, row);
        amount->setStyleSheet(QStringLiteral("color: %1;").arg(success.name()));
        line->addWidget(amount);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("debtPaymentRemove"));
        remove->setIcon(nelvoIcon(NelvoIconName::close));
        remove->setAutoRaise(true);
        remove->setToolTip(t.commonDelete());
        // The button outlives this call while `payments` is just a reference to the caller's
        // vector, so the handler keeps its own copy of the id.
        const std::string id = r.id;
        connect(remove, &QToolButton::clicked, this, [this, id] {
            // The callback is read at the time of the click, so it can be set or replaced after
            // the rows were built; without one the click does nothing.
            if (onRemove_) {
                onRemove_(id);
            }
        });
        line->addWidget(remove);
        paymentsCard_->content()->addWidget(row);
    }
}

}  // namespace nelvo
