#include "features/analytics/presentation/pages/payments_analytics_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/format/date_time_format.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/pages/payments_breakdown_cards.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "features/analytics/presentation/widgets/payment_date_range_sheet.h"
#include "features/analytics/presentation/widgets/spinning_refresh_button.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString presetLabel(PaymentFilterPreset preset, const AppLocalizations& t) {
    switch (preset) {
        case PaymentFilterPreset::today:
            return t.posFilterToday();
        case PaymentFilterPreset::yesterday:
            return t.posFilterYesterday();
        case PaymentFilterPreset::thisWeek:
            return t.posFilterThisWeek();
        case PaymentFilterPreset::thisMonth:
            return t.posFilterThisMonth();
        case PaymentFilterPreset::thisYear:
            return t.posFilterThisYear();
        case PaymentFilterPreset::custom:
            return t.posFilterCustomRange();
    }
    return t.posFilterThisMonth();
}

}  // namespace

PaymentsAnalyticsPage::PaymentsAnalyticsPage(ProviderContainer* container, PaymentsPageHooks hooks,
                                             QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("paymentsAnalyticsPage"));
    if (!hooks_.pickRange) {
        hooks_.pickRange = showPaymentDateRangeSheet;
    }
    if (!hooks_.today) {
        hooks_.today = [] { return QDate::currentDate(); };
    }
    const AppLocalizations& t = localizationsOf(this);
    QVBoxLayout* column = analyticsScrollingColumn(this, QStringLiteral("paymentsPageBody"), 16, body_);
    QWidget* body = body_;

    auto* header = new QFrame(body);
    header->setObjectName(QStringLiteral("paymentsHeader"));
    header->setStyleSheet(QStringLiteral(
        "QFrame#paymentsHeader{border-radius:20px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
        "stop:0 #2F5BFF,stop:0.5 #6B4EFF,stop:1 #A24BFF);} QFrame#paymentsHeader QLabel{color:white;}"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(22, 18, 18, 18);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    titles->addWidget(analyticsTitle(t.paymentsAnalyticsTitle(), header, true));
    auto* periodRow = new QHBoxLayout;
    periodRow->setSpacing(6);
    auto* calendar = new QLabel(header);
    calendar->setPixmap(
        tintedIcon(nelvoIcon(NelvoIconName::calendar), QColor(Qt::white), QSize(16, 16)).pixmap(16, 16));
    periodRow->addWidget(calendar);
    period_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, header);
    period_->setObjectName(QStringLiteral("paymentsPeriod"));
    periodRow->addWidget(period_, 1);
    titles->addLayout(periodRow);
    headerRow->addLayout(titles, 1);
    spin_ = new SpinningRefreshButton(QStringLiteral("paymentsRefreshButton"), t.commonRefresh(), header);
    connect(spin_, &QToolButton::clicked, this, &PaymentsAnalyticsPage::refresh);
    headerRow->addWidget(spin_, 0, Qt::AlignVCenter);
    column->addWidget(header);

    auto* chipScroll = new QScrollArea(body);
    chipScroll->setObjectName(QStringLiteral("paymentsFilterBar"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setFixedHeight(48);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* chipHost = new QWidget(chipScroll);
    chipHost->setObjectName(QStringLiteral("paymentsFilterChips"));
    chipHost->setStyleSheet(QStringLiteral("QWidget#paymentsFilterChips{background:transparent;}"));
    auto* chipRow = new QHBoxLayout(chipHost);
    chipRow->setContentsMargins(0, 2, 0, 2);
    chipRow->setSpacing(8);
    for (const PaymentFilterPreset preset : kPaymentFilterPresets) {
        auto* chip = new QPushButton(presetLabel(preset, t), chipHost);
        chip->setObjectName(QStringLiteral("paymentsChip_") +
                            QString::fromStdString(paymentFilterWireValue(preset)));
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, preset] { choosePreset(preset); });
        chipRow->addWidget(chip);
        chips_.push_back(chip);
    }
    chipRow->addStretch(1);
    chipScroll->setWidget(chipHost);
    column->addWidget(chipScroll);

    content_ = new QVBoxLayout;
    content_->setSpacing(16);
    column->addLayout(content_);
    column->addStretch(1);

    if (container_) {
        filterSubscription_ = container_->listen(
            paymentPageFilterProvider, this, [this](const auto&) { renderFilter(); }, false);
        breakdownSubscription_ = container_->listen(
            paymentBreakdownProvider, this, [this](const auto&) { renderContent(); }, false);
    }
    render();
}

QString PaymentsAnalyticsPage::periodText() const {
    return period_->text();
}

bool PaymentsAnalyticsPage::isSpinning() const {
    return spin_->isSpinning();
}

void PaymentsAnalyticsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (breakdown_) {
        breakdown_->applyWidth(width());
    }
}

void PaymentsAnalyticsPage::choosePreset(PaymentFilterPreset preset) {
    if (!container_) {
        return;
    }
    if (preset == PaymentFilterPreset::custom) {
        startGuarded(this, chooseCustomRange(), {}, centralErrorHandler(container_), "payments custom range");
        return;
    }
    // Also when already chosen: the chip fetches again.
    container_->notifier(paymentPageFilterProvider)->setPreset(preset);
}

QCoro::Task<void> PaymentsAnalyticsPage::chooseCustomRange() {
    QPointer<PaymentsAnalyticsPage> self(this);
    ProviderContainer* container = container_;
    const std::optional<PaymentDayRange> current = container->read(paymentPageFilterProvider).range;
    const std::optional<PaymentDayRange> chosen = co_await hooks_.pickRange(this, current, hooks_.today());
    if (!self || !chosen || container->isDisposed()) {
        co_return;
    }
    container->notifier(paymentPageFilterProvider)->setCustomRange(*chosen);
}

void PaymentsAnalyticsPage::refresh() {
    startGuarded(this, handleRefresh(), {}, centralErrorHandler(container_), "payments refresh");
}

QCoro::Task<void> PaymentsAnalyticsPage::handleRefresh() {
    if (!container_) {
        co_return;
    }
    QPointer<PaymentsAnalyticsPage> self(this);
    refreshing_ = true;
    spin_->startSpinning();
    std::exception_ptr failure;
    try {
        co_await container_->notifier(paymentBreakdownProvider)->refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    refreshing_ = false;
    spin_->stopSpinning();
    renderContent();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void PaymentsAnalyticsPage::render() {
    renderFilter();
    renderContent();
}

void PaymentsAnalyticsPage::renderFilter() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const PaymentPageFilter filter = container_->read(paymentPageFilterProvider);
    if (filter.preset == PaymentFilterPreset::custom && filter.range) {
        FormatContext format = analyticsFormat(this, container_);
        auto day = [&](const QDate& date) {
            return formatCompactDate(format, DateTime::fromQDateTime(date.startOfDay()));
        };
        period_->setText(day(filter.range->start) + QStringLiteral(" \u2013 ") +
                         day(filter.range->lastDay()));
    } else {
        period_->setText(presetLabel(filter.preset, t));
    }
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const bool selected = kPaymentFilterPresets[i] == filter.preset;
        chips_[i]->setStyleSheet(
            QStringLiteral(
                "QPushButton{border-radius:16px;padding:7px 16px;border:1px solid %1;background:%2;"
                "color:%3;font-weight:%4;}")
                .arg(analyticsHex(selected ? 0xFF2F5BFF : tokens.border),
                     analyticsHex(selected ? 0xFF2F5BFF : tokens.surface),
                     analyticsHex(selected ? 0xFFFFFFFF : tokens.textSecondary))
                .arg(selected ? 700 : 500));
    }
}

void PaymentsAnalyticsPage::renderContent() {
    analyticsClearLayout(content_);
    breakdown_ = nullptr;
    if (!container_) {
        contentState_ = QStringLiteral("loading");
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const auto value = container_->read(paymentBreakdownProvider);
    if (value.isLoading() && !refreshing_) {
        spin_->startSpinning();
    } else if (!value.isLoading() && spin_->isSpinning()) {
        spin_->stopSpinning();
    }
    const auto* held = value.valueOrNull();
    // The page's own refresh keeps the figures; a new period waits in the loading state.
    if (!held || (value.isLoading() && !refreshing_)) {
        contentState_ = QStringLiteral("loading");
        auto* progress = new QProgressBar(body_);
        progress->setObjectName(QStringLiteral("paymentsProgress"));
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(160, 4);
        content_->addSpacing(48);
        content_->addWidget(progress, 0, Qt::AlignHCenter);
        return;
    }
    if (!*held || (*held)->methods.empty()) {
        contentState_ = QStringLiteral("empty");
        QFrame* card = analyticsCard(QStringLiteral("paymentsEmpty"), body_);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(24, 32, 24, 32);
        column->setSpacing(10);
        column->addWidget(
            analyticsIconSquare(NelvoIconName::inbox, tokens.textMuted, tokens.surfaceMuted, card, 48), 0,
            Qt::AlignHCenter);
        auto* text = NelvoText::label(t.paymentsNoData(), NelvoTextStyle::bodyLarge, card);
        text->setObjectName(QStringLiteral("paymentsEmptyText"));
        text->setAlignment(Qt::AlignCenter);
        NelvoText::setTone(text, NelvoTextTone::secondary);
        column->addWidget(text);
        content_->addWidget(card);
        return;
    }
    contentState_ = QStringLiteral("content");
    breakdown_ = new PaymentsBreakdownContent(**held, analyticsFormat(this, container_), container_, body_);
    breakdown_->applyWidth(width());
    content_->addWidget(breakdown_);
}

namespace {

const PageRegistration kPaymentsPage{"PaymentsAnalyticsPage", [](const PageContext& context) -> QWidget* {
                                         return new PaymentsAnalyticsPage(context.container);
                                     }};

}  // namespace

}  // namespace nelvo
