/*
 * Builds the cards of a payment breakdown once, in the constructor, and afterwards changes three
 * things in place: the arrangement when the width changes, the legend when a donut section is
 * touched, and the alert card when the alerts provider reports. The figures, donut and rows come
 * from the breakdown and format passed in, so new figures need a new widget, while the alerts are
 * read from the container. Donut sections, legend lines and the stored breakdown share one method
 * order, because an index reported by the donut is used directly on the other two.
 */
#include "features/analytics/presentation/pages/payments_breakdown_cards.h"

#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/payment_method_meta.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "features/analytics/presentation/widgets/payment_donut.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Starts from the font the text style gave the label and changes its weight alone, so the size and
// family stay those of the style.
QLabel* boldLabel(const QString& text, NelvoTextStyle style, QWidget* parent) {
    auto* label = NelvoText::label(text, style, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Heading row of a card: a tinted icon square, a bold title and, when count is not empty, a pill
// showing it. The donut and method cards omit count and get no pill; the alert card passes its
// number of alerts. The closing stretch keeps the items together at the start of the row.
QWidget* sectionLabel(NelvoIconName icon, const QString& title, QWidget* parent, const QString& count = {}) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(analyticsIconSquare(icon, tokens.brand, tokens.brandSoft, row, 28));
    layout->addWidget(boldLabel(title, NelvoTextStyle::titleSmall, row));
    if (!count.isEmpty()) {
        auto* pill = NelvoText::label(count, NelvoTextStyle::labelSmall, row);
        pill->setObjectName(QStringLiteral("paymentsSectionCount"));
        pill->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:9px;padding:2px 8px;font-weight:700;")
                .arg(analyticsHex(tokens.brandSoft), analyticsHex(tokens.brand)));
        layout->addWidget(pill);
    }
    layout->addStretch(1);
    return row;
}

// A thin bar filled to a share in one colour; shares beyond 0..100 fill nothing or everything.
class ShareBar final : public QWidget {
public:
    // The percentage is on a 0 to 100 scale and is kept as a fraction: 37.5 becomes 0.375, 120
    // becomes 1.0 and -5 becomes 0.0, so the painted fill cannot leave the track.
    ShareBar(double percentage, QRgb colour, QWidget* parent)
        : QWidget(parent), share_(std::clamp(percentage / 100.0, 0.0, 1.0)), colour_(colour) {
        setObjectName(QStringLiteral("paymentsShareBar"));
        setFixedHeight(5);
    }
    double share() const { return share_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        // The full-width track goes down first in a faint tint of the same colour, so a share of
        // zero still shows a bar; the fill is then painted over it.
        painter.setBrush(QColor::fromRgba(analyticsAlpha(colour_, 0.14)));
        painter.drawRoundedRect(rect(), 2.5, 2.5);
        // On a bar 200 wide a share of 0.375 fills 75. Left to right the fill starts at 0, right
        // to left at 200 - 75 = 125. QPainter does not mirror coordinates for the layout
        // direction, so the offset has to be worked out here.
        const double width = rect().width() * share_;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        painter.setBrush(QColor::fromRgba(colour_));
        painter.drawRoundedRect(QRectF(rtl ? rect().width() - width : 0, 0, width, height()), 2.5, 2.5);
    }

private:
    double share_;
    QRgb colour_;
};

// Matches the exact lower-case text; every other severity, empty or unknown ones included, falls
// through to the blue used with the info icon.
QRgb severityColour(const std::string& severity) {
    return severity == "critical" ? 0xFFDC2626 : severity == "high" ? 0xFFD97706 : 0xFF2F5BFF;
}

// Branches on the same two values as severityColour; a new severity has to be added to both, or
// its icon and colour will disagree.
NelvoIconName severityIcon(const std::string& severity) {
    return severity == "critical" ? NelvoIconName::error
           : severity == "high"   ? NelvoIconName::warning
                                  : NelvoIconName::info;
}

}  // namespace

// The breakdown is copied into breakdown_ because touched() needs the methods after construction,
// when the caller's object may be gone. The container may be null, in which case nothing is
// subscribed and the alert card stays hidden.
PaymentsBreakdownContent::PaymentsBreakdownContent(const PaymentBreakdown& breakdown,
                                                   const FormatContext& format, ProviderContainer* container,
                                                   QWidget* parent)
    : QWidget(parent), breakdown_(breakdown), container_(container) {
    setObjectName(QStringLiteral("paymentsContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // This call creates kpis_, so it has to come before the layout is added to the column. The
    // cards exist after it but are not in the grid yet.
    addKeyFigures(breakdown, format);
    column->addLayout(kpis_);

    // Donut and rows.
    pair_ = new QBoxLayout(QBoxLayout::LeftToRight);
    pair_->setSpacing(16);
    // The donut takes index 0 and the rows index 1 of pair_. applyWidth sets the stretches by
    // these indices, so swapping the two calls would swap the 4 to 6 split as well.
    pair_->addWidget(buildDonutCard(breakdown, format), 4);
    pair_->addWidget(buildMethodsCard(breakdown, format), 6);
    column->addLayout(pair_);

    // Alerts.
    alerts_ = analyticsCard(QStringLiteral("paymentsAlertSummary"), this);
    alertsColumn_ = new QVBoxLayout(alerts_);
    alertsColumn_->setContentsMargins(18, 16, 18, 16);
    alertsColumn_->setSpacing(10);
    column->addWidget(alerts_);
    // The callback ignores the value it is given and lets renderAlerts read the provider, so the
    // first drawing and the later ones take the same path.
    if (container_) {
        alertsSubscription_ = container_->listen(
            operationalAlertsProvider, this, [this](const auto&) { renderAlerts(); }, false);
    }
    renderAlerts();
    // A starting width until the owner passes the real one. 800 is above both limits, which gives
    // three columns and the donut beside the rows. This call is also what first puts the key
    // figures into the grid, and it needs pair_ to be filled, so it stays at the end.
    applyWidth(800);
}

// The key figures: total collected, transactions, average ticket; applyWidth lays them out.
void PaymentsBreakdownContent::addKeyFigures(const PaymentBreakdown& breakdown, const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    kpis_ = new QGridLayout;
    kpis_->setSpacing(12);
    struct Kpi {
        const char* name;
        NelvoIconName icon;
        QRgb colour;
        QString label;
        QString value;
    };
    // The name serves twice: as the object name of the card and, with "Value" appended, as that of
    // its figure, for example paymentsTransactions and paymentsTransactionsValue. The order here
    // is the order on screen.
    const Kpi kpis[] = {
        {"paymentsTotalCollected", NelvoIconName::receipt, 0xFF059669, t.paymentsTotalCollected(),
         formatMoney(format, breakdown.totalAmount)},
        {"paymentsTransactions", NelvoIconName::trendingUp, 0xFF2F5BFF, t.reportsTransactions(),
         analyticsAmount(format, double(breakdown.totalTransactions))},
        {"paymentsAverageTicket", NelvoIconName::cart, 0xFF6B4EFF, t.reportsAvgTicket(),
         formatMoney(format, breakdown.averageTicket())},
    };
    for (const Kpi& kpi : kpis) {
        QFrame* card = analyticsCard(QString::fromLatin1(kpi.name), this);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        row->addWidget(analyticsIconSquare(kpi.icon, kpi.colour, analyticsAlpha(kpi.colour, 0.14), card, 40));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* label = NelvoText::label(kpi.label, NelvoTextStyle::bodySmall, card);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        texts->addWidget(label);
        auto* value = boldLabel(kpi.value, NelvoTextStyle::titleMedium, card);
        value->setObjectName(QString::fromLatin1(kpi.name) + QStringLiteral("Value"));
        value->setMinimumWidth(0);
        texts->addWidget(value);
        row->addLayout(texts, 1);
        // The cards are collected rather than placed, since the cell of a card depends on the
        // column count that applyWidth chooses.
        kpiCards_.push_back(card);
    }
}

// The donut of the methods' shares with its legend.
QFrame* PaymentsBreakdownContent::buildDonutCard(const PaymentBreakdown& breakdown,
                                                 const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* donutCard = analyticsCard(QStringLiteral("paymentsDonutCard"), this);
    auto* donutColumn = new QVBoxLayout(donutCard);
    donutColumn->setContentsMargins(18, 16, 18, 16);
    donutColumn->setSpacing(12);
    donutColumn->addWidget(sectionLabel(NelvoIconName::sparkle, t.paymentsBreakdown(), donutCard));
    auto* donutRow = new QHBoxLayout;
    donutRow->setSpacing(14);
    donut_ = new PaymentDonut(donutCard);
    std::vector<PaymentDonut::Section> sections;
    // Sections follow the order of breakdown.methods, as the legend loop below does. Sorting or
    // skipping a method in one loop alone would make a touch highlight the wrong legend line.
    for (const PaymentMethodStat& method : breakdown.methods) {
        sections.push_back({method.percentage, paymentMethodMeta(method.method, t).colour});
    }
    // With no methods a single muted section stands in, so the ring is drawn as a plain circle. It
    // has no legend line, and touching it changes nothing because the loop in touched() then has
    // no lines to visit.
    if (sections.empty()) {
        sections.push_back({1, tokens.surfaceMuted});
    }
    donut_->setSections(std::move(sections));
    FormatContext whole = format;
    MoneyFormatOptions noDecimals;
    // The centre asks for zero decimals, so it can show fewer digits than the same total in the
    // key figures, which uses the default money format.
    noDecimals.decimalDigits = 0;
    donut_->setCentre(formatMoney(whole, breakdown.totalAmount, noDecimals),
                      QString::number(breakdown.totalTransactions) + QStringLiteral(" txn"));
    donut_->setOnTouched([this](int index) { touched(index); });
    donutRow->addWidget(donut_, 1);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(8);
    for (const PaymentMethodStat& method : breakdown.methods) {
        const PaymentMethodMeta meta = paymentMethodMeta(method.method, t);
        auto* line = new QWidget(donutCard);
        line->setObjectName(QStringLiteral("paymentsLegendLine"));
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        lineRow->setSpacing(8);
        auto* dot = new QFrame(line);
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(QStringLiteral("background:%1;border-radius:5px;").arg(analyticsHex(meta.colour)));
        lineRow->addWidget(dot);
        auto* name = NelvoText::label(meta.label, NelvoTextStyle::bodySmall, line);
        name->setMinimumWidth(0);
        // With the Ignored policy the layout disregards the width the text would like, so a long
        // method name gives way and the percentage beside it keeps its room.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lineRow->addWidget(name, 1);
        auto* share = boldLabel(paymentShareText(method.percentage), NelvoTextStyle::bodySmall, line);
        share->setObjectName(QStringLiteral("paymentsLegendShare"));
        lineRow->addWidget(share);
        legend->addWidget(line);
        // Both vectors gain one entry per method, so they stay as long as breakdown_.methods;
        // touched() walks all three with one index.
        legendLines_.push_back(line);
        legendShares_.push_back(share);
    }
    legend->addStretch(1);
    donutRow->addLayout(legend, 1);
    donutColumn->addLayout(donutRow, 1);
    return donutCard;
}

// One row per method: its icon, name and count, amount and share, and the share bar.
QFrame* PaymentsBreakdownContent::buildMethodsCard(const PaymentBreakdown& breakdown,
                                                   const FormatContext& format) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* rowsCard = analyticsCard(QStringLiteral("paymentsBreakdownCard"), this);
    auto* rowsColumn = new QVBoxLayout(rowsCard);
    rowsColumn->setContentsMargins(18, 16, 18, 16);
    rowsColumn->setSpacing(12);
    rowsColumn->addWidget(sectionLabel(NelvoIconName::receipt, t.paymentsBreakdown(), rowsCard));
    for (const PaymentMethodStat& method : breakdown.methods) {
        const PaymentMethodMeta meta = paymentMethodMeta(method.method, t);
        auto* row = new QWidget(rowsCard);
        row->setObjectName(QStringLiteral("paymentsMethodRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(6);
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(
            analyticsIconSquare(meta.icon, meta.colour, analyticsAlpha(meta.colour, 0.14), row, 36));
        auto* names = new QVBoxLayout;
        names->setSpacing(1);
        auto* label = boldLabel(meta.label, NelvoTextStyle::bodyMedium, row);
        label->setObjectName(QStringLiteral("paymentsMethodLabel"));
        // A method whose own colour is this grey keeps it for its name; the others use the normal
        // text colour and show their own colour in the icon, pill and bar.
        label->setStyleSheet(
            QStringLiteral("color:%1;")
                .arg(analyticsHex(meta.colour == 0xFF6B7280 ? meta.colour : tokens.textPrimary)));
        keepStartAligned(label);
        names->addWidget(label);
        auto* count = NelvoText::label(
            analyticsAmount(format, double(method.transactionCount)) + QStringLiteral(" txn"),
            NelvoTextStyle::bodySmall, row);
        NelvoText::setTone(count, NelvoTextTone::muted);
        keepStartAligned(count);
        names->addWidget(count);
        line->addLayout(names, 1);
        auto* figures = new QVBoxLayout;
        figures->setSpacing(2);
        auto* money = boldLabel(formatMoney(format, method.amount), NelvoTextStyle::bodyMedium, row);
        money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(money);
        auto* pill = NelvoText::label(paymentShareText(method.percentage), NelvoTextStyle::labelSmall, row);
        pill->setObjectName(QStringLiteral("paymentsMethodShare"));
        pill->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:8px;padding:1px 7px;font-weight:700;")
                .arg(analyticsHex(analyticsAlpha(meta.colour, 0.14)), analyticsHex(meta.colour)));
        figures->addWidget(pill, 0, Qt::AlignRight);
        line->addLayout(figures);
        rowColumn->addLayout(line);
        // The bar gets the unrounded number and limits it itself, while the pill above shows the
        // same share as text.
        rowColumn->addWidget(new ShareBar(method.percentage, meta.colour, row));
        rowsColumn->addWidget(row);
    }
    rowsColumn->addStretch(1);
    return rowsCard;
}

// Safe to repeat for every resize: the grid is rebuilt when the column count changes, and the
// direction and stretches are simply set again. Both limits are exclusive, so a width of 500 still
// gives one column and 680 still stacks the cards.
void PaymentsBreakdownContent::applyWidth(int width) {
    const int columns = width > 500 ? 3 : 1;
    // kpiColumns_ starts at 3, so the first call with 800 sees no change in columns; the test for
    // an empty grid is what makes it place the cards anyway.
    if (columns != kpiColumns_ || kpis_->count() == 0) {
        for (QWidget* card : kpiCards_) {
            kpis_->removeWidget(card);
        }
        for (std::size_t i = 0; i < kpiCards_.size(); ++i) {
            // Fills row by row: with 3 columns, cards 0, 1 and 2 land in row 0; with 1 column,
            // card 2 lands in row 2, column 0.
            kpis_->addWidget(kpiCards_[i], int(i) / columns, int(i) % columns);
        }
        kpiColumns_ = columns;
    }
    besideRows_ = width > 680;
    pair_->setDirection(besideRows_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The 4 to 6 split applies to widths. Once stacked, the same factors would divide the height,
    // so they are reset to 0 there.
    pair_->setStretch(0, besideRows_ ? 4 : 0);
    pair_->setStretch(1, besideRows_ ? 6 : 0);
}

void PaymentsBreakdownContent::touched(int index) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    for (std::size_t i = 0; i < legendLines_.size(); ++i) {
        const bool faded = index >= 0 && int(i) != index;
        auto* effect = legendLines_[i];
        effect->setEnabled(!faded);
        const QRgb colour = int(i) == index ? paymentMethodMeta(breakdown_.methods[i].method, t).colour
                                            : (faded ? tokens.textMuted : tokens.textPrimary);
        legendShares_[i]->setStyleSheet(QStringLiteral("color:%1;").arg(analyticsHex(colour)));
    }
}

// Redraws the alert card from the provider's present value. The old rows are cleared before any
// early return, and the card is hidden when there is no container, an error, no value yet or an
// empty list.
void PaymentsBreakdownContent::renderAlerts() {
    analyticsClearLayout(alertsColumn_);
    if (!container_) {
        alerts_->hide();
        return;
    }
    const auto value = container_->read(operationalAlertsProvider);
    const auto* list = value.valueOrNull();
    if (value.hasError() || !list || list->empty()) {
        alerts_->hide();
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    // The pill counts the whole list, while the rows below are limited to what mostSevereAlerts
    // returns, so the number can be larger than the rows shown.
    alertsColumn_->addWidget(
        sectionLabel(NelvoIconName::warning, t.navAlerts(), alerts_, QString::number(list->size())));
    for (const OperationalAlert& alert : mostSevereAlerts(*list)) {
        const QRgb colour = severityColour(alert.severity);
        auto* row = new QWidget(alerts_);
        row->setObjectName(QStringLiteral("paymentsAlertRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        line->addWidget(
            analyticsIconSquare(severityIcon(alert.severity), colour, analyticsAlpha(colour, 0.14), row, 34));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* title = boldLabel(QString::fromStdString(alert.title), NelvoTextStyle::bodyMedium, row);
        title->setObjectName(QStringLiteral("paymentsAlertTitle"));
        keepStartAligned(title);
        texts->addWidget(title);
        auto* message =
            new ElidedLabel(QString::fromStdString(alert.message), NelvoTextStyle::bodySmall, row);
        message->setObjectName(QStringLiteral("paymentsAlertMessage"));
        // The role looks the theme up when it is called instead of capturing a colour now.
        message->setColorRole([] { return NelvoTheme::current().tokens.textMuted; });
        texts->addWidget(message);
        line->addLayout(texts, 1);
        alertsColumn_->addWidget(row);
    }
    // An earlier call may have hidden the card, so it has to be shown again once it has rows.
    alerts_->show();
}

}  // namespace nelvo
