/*
 * Shows the analytics snapshot as a scrolling list of report cards under a header with period
 * chips and a refresh button. User actions do not redraw anything themselves: a chip sets the
 * period on the snapshot notifier, and refresh starts its reload. The page then redraws from two
 * subscriptions, the snapshot's for the content and the period's for the chips. Both drawing
 * methods read the provider afresh and can be called at any time after construction. Without a
 * container the page stays in its loading state and its buttons do nothing.
 */
#include "features/analytics/presentation/pages/reports_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/report_sections.h"
#include "features/analytics/presentation/widgets/analytics_page_header.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// One card per report section: icon and title, a one-pixel divider, then a line per row with the
// label stretched and the value at the end. A section without rows still gets its title and
// divider.
QWidget* sectionCard(const ReportSection& section, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* card = analyticsCard(QStringLiteral("reportSection"), parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(
        analyticsIconSquare(section.icon, section.colour, analyticsAlpha(section.colour, 0.14), card, 32));
    auto* title = analyticsTitle(section.title, card);
    title->setObjectName(QStringLiteral("reportSectionTitle"));
    head->addWidget(title, 1);
    column->addLayout(head);
    auto* divider = new QFrame(card);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(analyticsHex(tokens.border)));
    column->addWidget(divider);
    for (const ReportRow& row : section.rows) {
        auto* line = new QHBoxLayout;
        auto* label = NelvoText::label(row.label, NelvoTextStyle::bodyMedium, card);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        keepStartAligned(label);
        line->addWidget(label, 1);
        auto* value = NelvoText::label(row.value, NelvoTextStyle::bodyMedium, card);
        value->setObjectName(QStringLiteral("reportValue"));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        // A row may bring its own colour; without one the value uses the normal text colour. The
        // weight is set through the font above, so this sheet carries the colour alone.
        value->setStyleSheet(
            QStringLiteral("color:%1;").arg(analyticsHex(row.colour.value_or(tokens.textPrimary))));
        line->addWidget(value);
        column->addLayout(line);
    }
    return card;
}

}  // namespace

ReportsPage::ReportsPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("reportsPage"));
    const AppLocalizations& t = localizationsOf(this);
    // body_ is filled in by this call and is the parent of the header and the later cards, so it
    // has to come before everything below.
    QVBoxLayout* column = analyticsScrollingColumn(this, QStringLiteral("reportsPageBody"), 14, body_);
    QWidget* body = body_;

    const AnalyticsPageHeader header = analyticsPageHeader(
        {QStringLiteral("reportsHeader"), t.reportsTitle(), QString(), AnalyticsHeaderLook::plain,
         QStringLiteral("reportsRefreshButton"), t.commonRefresh()},
        body);
    header.title->setObjectName(QStringLiteral("reportsTitle"));
    chips_ = new QWidget(header.frame);
    chips_->setObjectName(QStringLiteral("reportsPeriodChips"));
    auto* chipRow = new QHBoxLayout(chips_);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    // Labels pair with kAnalyticsPeriods by index; reordering one without the other would make a
    // chip select a period it does not name.
    const QString labels[3] = {t.dashboardPeriod7d(), t.dashboardPeriod30d(), t.dashboardPeriod90d()};
    for (int i = 0; i < 3; ++i) {
        auto* chip = new QPushButton(labels[i], chips_);
        // renderChips finds the chips again by this name, so the pattern must stay the same in
        // both places.
        chip->setObjectName(QStringLiteral("reportsPeriod%1").arg(i));
        chip->setCursor(Qt::PointingHandCursor);
        const AnalyticsPeriod period = kAnalyticsPeriods[std::size_t(i)];
        // The period is captured by value, because the loop variable is gone by the time of a
        // click. The chip is not restyled here; that follows when the period provider reports the
        // change.
        connect(chip, &QPushButton::clicked, this, [this, period] {
            if (container_) {
                container_->notifier(analyticsSnapshotProvider)->setPeriod(period);
            }
        });
        chipRow->addWidget(chip);
    }
    header.insertTrailing(chips_);
    connect(header.refresh, &QToolButton::clicked, this, &ReportsPage::refresh);
    column->addWidget(header.frame);

    content_ = new QVBoxLayout;
    content_->setSpacing(14);
    column->addLayout(content_);
    column->addStretch(1);

    // Subscribes after chips_ and content_ exist, since the callbacks draw into them. The two
    // direct calls below do the first drawing, with or without a container.
    if (container_) {
        snapshotSubscription_ = container_->listen(
            analyticsSnapshotProvider, this, [this](const auto&) { renderContent(); }, false);
        periodSubscription_ = container_->listen(
            analyticsPeriodProvider, this, [this](const auto&) { renderChips(); }, false);
    }
    renderChips();
    renderContent();
}

void ReportsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Whether the chips fit depends on the window's width, so it is decided again on each resize
    // of the page.
    renderChips();
}

// Used by the header button and by the retry button of the error card. Nothing waits for the
// result here: the task goes to startGuarded with the central error handler, and the new content
// arrives through the snapshot subscription.
void ReportsPage::refresh() {
    if (container_) {
        startGuarded(this, container_->notifier(analyticsSnapshotProvider)->refresh(), {},
                     centralErrorHandler(container_), "reports refresh");
    }
}

void ReportsPage::renderChips() {
    // Measures the top-level window, not this page, which may be narrower. Visibility is settled
    // before the container check, so it is kept up to date even without one.
    chipsShown_ = reportsShowPeriodChips(window()->width());
    chips_->setVisible(chipsShown_);
    if (!container_) {
        return;
    }
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const AnalyticsPeriod current = container_->read(analyticsPeriodProvider);
    for (int i = 0; i < 3; ++i) {
        auto* chip = chips_->findChild<QPushButton*>(QStringLiteral("reportsPeriod%1").arg(i));
        const bool selected = kAnalyticsPeriods[std::size_t(i)] == current;
        chip->setStyleSheet(
            QStringLiteral("QPushButton{border-radius:14px;padding:5px 14px;border:1px solid %1;"
                           "background:%2;color:%3;font-weight:%4;}")
                .arg(analyticsHex(selected ? tokens.brand : tokens.border),
                     analyticsHex(selected ? tokens.brandSoft : tokens.surface),
                     analyticsHex(selected ? tokens.brand : tokens.textSecondary))
                .arg(selected ? 700 : 500));
    }
}

// Rebuilds the content from nothing and records the outcome in contentState_ as "loading", "error"
// or "content". Clearing comes first because every branch adds to the same layout.
void ReportsPage::renderContent() {
    analyticsClearLayout(content_);
    if (!container_) {
        contentState_ = QStringLiteral("loading");
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const auto value = container_->read(analyticsSnapshotProvider);
    // Tested before errors and data, so while the provider reports loading the bar is shown in
    // place of any earlier result.
    if (value.isLoading()) {
        contentState_ = QStringLiteral("loading");
        auto* progress = new QProgressBar(body_);
        progress->setObjectName(QStringLiteral("reportsProgress"));
        // A range of 0 to 0 makes QProgressBar show a busy animation instead of a percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(160, 4);
        content_->addSpacing(48);
        content_->addWidget(progress, 0, Qt::AlignHCenter);
        return;
    }
    const auto* held = value.valueOrNull();
    // Two levels can be empty: the provider may hold no value, and the value it holds may itself
    // be empty. Both count as an error, and the loop below relies on this when it dereferences
    // twice.
    if (value.hasError() || !held || !*held) {
        contentState_ = QStringLiteral("error");
        QFrame* card = analyticsCard(QStringLiteral("reportsError"), body_);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(24, 28, 24, 28);
        column->setSpacing(8);
        column->addWidget(
            analyticsIconSquare(NelvoIconName::warning, tokens.danger, tokens.dangerSoft, card, 48), 0,
            Qt::AlignHCenter);
        auto* title = analyticsTitle(t.reportsUnavailable(), card);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* text = NelvoText::label(t.reportsRequiresConnection(), NelvoTextStyle::bodyMedium, card);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        NelvoText::setTone(text, NelvoTextTone::secondary);
        column->addWidget(text);
        auto* retry = new QPushButton(t.reportsRetry(), card);
        retry->setObjectName(QStringLiteral("reportsRetryButton"));
        retry->setCursor(Qt::PointingHandCursor);
        retry->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                           "padding:8px 18px;font-weight:600;}")
                .arg(analyticsHex(tokens.brand)));
        connect(retry, &QPushButton::clicked, this, &ReportsPage::refresh);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        content_->addWidget(card);
        return;
    }
    contentState_ = QStringLiteral("content");
    // Cards appear in the order reportSections returns them; an empty result leaves the area blank
    // with the state still "content".
    for (const ReportSection& section : reportSections(**held, analyticsFormat(this, container_), t)) {
        content_->addWidget(sectionCard(section, body_));
    }
}

namespace {

// Ties the name "ReportsPage" to a function that builds the page with the context's container. The
// page is created without a parent, so it belongs to whoever asked for it until it is placed in a
// window.
const PageRegistration kReportsPage{
    "ReportsPage", [](const PageContext& context) -> QWidget* { return new ReportsPage(context.container); }};

}  // namespace

}  // namespace nelvo
