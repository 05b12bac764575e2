/*
 * Shows payments broken down by method for a chosen period, with a row of period chips and a
 * refresh button. A chip only writes to the filter provider; its listener then redraws the chips
 * and the period line, while a second listener rebuilds the content when the breakdown changes.
 * The page's own refresh sets refreshing_, which tells renderContent() to leave the present
 * figures up during the load instead of switching to the loading state.
 */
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
#include "features/analytics/presentation/widgets/analytics_page_header.h"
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
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The chips' height goes into their style rule: the theme's button rule outranks a size set in
// code.
constexpr int kChipHeight = 36;

// The return after the switch covers a value outside the enumeration. As there is no default case,
// compilers that check enum switches can point out a preset added later.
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
    // Each hook left empty gets its default on its own.
    if (!hooks_.pickRange) {
        hooks_.pickRange = showPaymentDateRangeSheet;
    }
    if (!hooks_.today) {
        // Asked anew each time the range picker opens, so a page left open past midnight passes on
        // the new day.
        hooks_.today = [] { return QDate::currentDate(); };
    }
    const AppLocalizations& t = localizationsOf(this);
    // This call sets body_, so the line below must stay after it.
    QVBoxLayout* column = analyticsScrollingColumn(this, QStringLiteral("paymentsPageBody"), 16, body_);
    QWidget* body = body_;

    // The subtitle is left empty because the calendar icon and the period text are added under the
    // title further down.
    const AnalyticsPageHeader header = analyticsPageHeader(
        {QStringLiteral("paymentsHeader"), t.paymentsAnalyticsTitle(), QString(),
         AnalyticsHeaderLook::gradient, QStringLiteral("paymentsRefreshButton"), t.commonRefresh(), true},
        body);
    auto* periodRow = new QHBoxLayout;
    periodRow->setSpacing(6);
    auto* calendar = new QLabel(header.frame);
    calendar->setPixmap(
        tintedIcon(nelvoIcon(NelvoIconName::calendar), QColor(Qt::white), QSize(16, 16)).pixmap(16, 16));
    periodRow->addWidget(calendar);
    // Stays empty until renderFilter() writes the period.
    period_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, header.frame);
    period_->setObjectName(QStringLiteral("paymentsPeriod"));
    periodRow->addWidget(period_, 1);
    header.titles->addLayout(periodRow);
    spin_ = header.spinner;
    connect(spin_, &QToolButton::clicked, this, &PaymentsAnalyticsPage::refresh);
    column->addWidget(header.frame);

    // The chips get a scroll area of their own, so a narrow window scrolls them sideways and the
    // page does not have to widen.
    auto* chipScroll = new QScrollArea(body);
    chipScroll->setObjectName(QStringLiteral("paymentsFilterBar"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* chipHost = new QWidget(chipScroll);
    chipHost->setObjectName(QStringLiteral("paymentsFilterChips"));
    chipHost->setStyleSheet(QStringLiteral("QWidget#paymentsFilterChips{background:transparent;}"));
    auto* chipRow = new QHBoxLayout(chipHost);
    // The 2 px above and 2 px below are the 4 added to kChipHeight in the bar's fixed height;
    // change them together.
    chipRow->setContentsMargins(0, 2, 0, 2);
    chipRow->setSpacing(8);
    // chips_ is filled in the order of kPaymentFilterPresets, and renderFilter() relies on both
    // having the same index.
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
    // Whole chips, with room for the scroll bar a narrow window shows under them.
    chipScroll->setFixedHeight(kChipHeight + 4 + chipScroll->horizontalScrollBar()->sizeHint().height());
    column->addWidget(chipScroll);

    // The part below the chips. renderContent() empties and refills it, while the header and the
    // chips stay in place.
    content_ = new QVBoxLayout;
    content_->setSpacing(16);
    column->addLayout(content_);
    column->addStretch(1);

    // Filter and breakdown are watched separately, so a new period marks its chip without waiting
    // for the figures. The render() below draws the first state.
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
    // Null in the loading and empty states, when there is nothing to fit to the width.
    if (breakdown_) {
        breakdown_->applyWidth(width());
    }
}

void PaymentsAnalyticsPage::choosePreset(PaymentFilterPreset preset) {
    if (!container_) {
        return;
    }
    // A custom period needs its dates first, so the filter stays as it is until the picker returns
    // a range.
    if (preset == PaymentFilterPreset::custom) {
        startGuarded(this, chooseCustomRange(), {}, centralErrorHandler(container_), "payments custom range");
        return;
    }
    // Also when already chosen: the chip fetches again.
    container_->notifier(paymentPageFilterProvider)->setPreset(preset);
}

// Offers the present range, if there is one, as the starting point. Cancelling leaves the filter
// and the marked chip unchanged.
QCoro::Task<void> PaymentsAnalyticsPage::chooseCustomRange() {
    QPointer<PaymentsAnalyticsPage> self(this);
    ProviderContainer* container = container_;
    const std::optional<PaymentDayRange> current = container->read(paymentPageFilterProvider).range;
    const std::optional<PaymentDayRange> chosen = co_await hooks_.pickRange(this, current, hooks_.today());
    // The page or the container may have gone while the picker was open, so both are checked
    // before the filter is written.
    if (!self || !chosen || container->isDisposed()) {
        co_return;
    }
    container->notifier(paymentPageFilterProvider)->setCustomRange(*chosen);
}

void PaymentsAnalyticsPage::refresh() {
    startGuarded(this, handleRefresh(), {}, centralErrorHandler(container_), "payments refresh");
}

// Reloads the breakdown while the old figures stay visible. The steps after the wait run on
// success and failure alike, so the button does not keep spinning after an error.
QCoro::Task<void> PaymentsAnalyticsPage::handleRefresh() {
    if (!container_) {
        co_return;
    }
    QPointer<PaymentsAnalyticsPage> self(this);
    // Set before the load starts, because the provider's change to loading calls renderContent(),
    // which would otherwise swap the figures for the progress bar.
    refreshing_ = true;
    spin_->startSpinning();
    std::exception_ptr failure;
    try {
        co_await container_->notifier(paymentBreakdownProvider)->refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    // Without the page there is no flag or spinner left to reset, and a failure is dropped.
    if (!self) {
        co_return;
    }
    // Cleared before renderContent(), so that the content is judged by the provider's state alone
    // again.
    refreshing_ = false;
    spin_->stopSpinning();
    renderContent();
    if (failure) {
        // Thrown again only after the clean-up; it then leaves the coroutine for startGuarded(),
        // which refresh() gave the central error handler.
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
    // A custom filter without a range falls through to the plain preset label, so the range is
    // never read when it is missing.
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
        // Depends on the constructor having created the chips in this same order.
        const bool selected = kPaymentFilterPresets[i] == filter.preset;
        // The rule's height covers neither padding nor border. With no vertical padding, 36 - 2 =
        // 34 px plus a 1 px border at top and bottom gives the full 36.
        chips_[i]->setStyleSheet(
            QStringLiteral("QPushButton{border-radius:16px;padding:0 16px;border:1px solid %1;background:%2;"
                           "color:%3;font-weight:%4;min-height:%5px;max-height:%5px;}")
                .arg(analyticsHex(selected ? 0xFF2F5BFF : tokens.border),
                     analyticsHex(selected ? 0xFF2F5BFF : tokens.surface),
                     analyticsHex(selected ? 0xFFFFFFFF : tokens.textSecondary))
                .arg(selected ? 700 : 500)
                .arg(kChipHeight - 2));
    }
}

void PaymentsAnalyticsPage::renderContent() {
    analyticsClearLayout(content_);
    // The clear above removes the widget this points to, so the pointer is reset before a resize
    // can use it.
    breakdown_ = nullptr;
    if (!container_) {
        contentState_ = QStringLiteral("loading");
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const auto value = container_->read(paymentBreakdownProvider);
    // Lets the button spin for loads started elsewhere, such as a new period. The page's own
    // refresh is left out because handleRefresh() starts the spinner itself.
    if (value.isLoading() && !refreshing_) {
        spin_->startSpinning();
    } else if (!value.isLoading() && spin_->isSpinning()) {
        spin_->stopSpinning();
    }
    // A pointer to the provider's value, which can itself be empty: null here means nothing has
    // loaded yet, and an empty value is handled further down.
    const auto* held = value.valueOrNull();
    // The page's own refresh keeps the figures; a new period waits in the loading state.
    if (!held || (value.isLoading() && !refreshing_)) {
        contentState_ = QStringLiteral("loading");
        auto* progress = new QProgressBar(body_);
        progress->setObjectName(QStringLiteral("paymentsProgress"));
        // A range of 0 to 0 makes Qt show a busy bar without a percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(160, 4);
        content_->addSpacing(48);
        content_->addWidget(progress, 0, Qt::AlignHCenter);
        return;
    }
    // Two cases share the empty card: a load that gave no breakdown, and a breakdown without any
    // payment method. The order matters, as the methods can be read only when a breakdown exists.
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
    // A new widget has missed the resize events so far, so it is given the page's present width
    // before it is shown.
    breakdown_->applyWidth(width());
    content_->addWidget(breakdown_);
}

namespace {

// Creates the page with the default hooks and without a parent, so the receiver has to take it
// over.
const PageRegistration kPaymentsPage{"PaymentsAnalyticsPage", [](const PageContext& context) -> QWidget* {
                                         return new PaymentsAnalyticsPage(context.container);
                                     }};

}  // namespace

}  // namespace nelvo
