/*
 * Runs the dashboard: a fixed frame of header, sync banner and period buttons above a body that is
 * torn down and rebuilt from the analytics snapshot. Subscriptions drive the redraws, and each
 * redraws the parts that depend on it; a session change or a finished refresh redraws everything.
 * Refreshing is a coroutine that spins the button, awaits the controller and draws again if the
 * page still exists. The page itself remembers which sync counts were dismissed and which period
 * is on screen. The frame must be complete before the first render, which uses its widgets without
 * checking them.
 */
#include "features/analytics/presentation/pages/dashboard_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/controllers/dashboard_controller.h"
#include "features/analytics/presentation/dashboard_layout_rules.h"
#include "features/analytics/presentation/pages/dashboard_sections.h"
#include "features/analytics/presentation/widgets/analytics_page_header.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "features/analytics/presentation/widgets/dashboard_charts.h"
#include "features/analytics/presentation/widgets/spinning_refresh_button.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// A missing container reads the same as no session, so callers need only one check.
std::optional<AppSession> sessionIn(ProviderContainer* container) {
    if (!container) {
        return std::nullopt;
    }
    return container->read(signedInSessionProvider);
}

QString workspaceName(const std::optional<WorkspaceContextSnapshot>& workspace) {
    if (!workspace) {
        return {};
    }
    // An empty display name counts as missing: "" with the name "Main" gives "Main".
    const std::string& name = workspace->displayName && !workspace->displayName->empty()
                                  ? *workspace->displayName
                                  : workspace->name;
    return QString::fromStdString(name);
}

}  // namespace

DashboardPage::DashboardPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), controller_(new DashboardController(container, this)) {
    setObjectName(QStringLiteral("dashboardPage"));
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QVBoxLayout* column = analyticsScrollingColumn(this, QStringLiteral("dashboardPageBody"), 16, body_);
    QWidget* body = body_;

    // Header card.
    const AnalyticsPageHeader header = analyticsPageHeader(
        {QStringLiteral("dashboardHeader"), t.dashboardTitle(), QString(), AnalyticsHeaderLook::card,
         QStringLiteral("dashboardRefreshButton"), t.commonRefresh(), true},
        body);
    title_ = header.title;
    title_->setObjectName(QStringLiteral("dashboardTitle"));
    // A separate row for the branch badge and update time, so renderHeader can empty it without
    // disturbing the title.
    headerMeta_ = new QWidget(header.frame);
    auto* metaRow = new QHBoxLayout(headerMeta_);
    metaRow->setContentsMargins(0, 0, 0, 0);
    metaRow->setSpacing(10);
    header.titles->addWidget(headerMeta_);
    spin_ = header.spinner;
    connect(spin_, &QToolButton::clicked, this, &DashboardPage::refresh);
    column->addWidget(header.frame);

    // Sync banner.
    banner_ = new QFrame(body);
    banner_->setObjectName(QStringLiteral("dashboardSyncBanner"));
    auto* bannerRow = new QHBoxLayout(banner_);
    bannerRow->setContentsMargins(14, 10, 8, 10);
    bannerRow->setSpacing(10);
    auto* bannerIcon = new QLabel(banner_);
    // renderBanner finds the icon again by this name, so the two strings must stay equal.
    bannerIcon->setObjectName(QStringLiteral("dashboardSyncBannerIcon"));
    bannerRow->addWidget(bannerIcon);
    bannerLabel_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, banner_);
    bannerLabel_->setObjectName(QStringLiteral("dashboardSyncBannerText"));
    bannerLabel_->setWordWrap(true);
    bannerRow->addWidget(bannerLabel_, 1);
    auto* retry = new QPushButton(t.reportsRetry(), banner_);
    retry->setObjectName(QStringLiteral("dashboardSyncRetry"));
    retry->setFlat(true);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &DashboardPage::retrySync);
    bannerRow->addWidget(retry);
    bannerRetry_ = retry;
    auto* close = analyticsIconButton(QStringLiteral("dashboardSyncBannerClose"), NelvoIconName::close,
                                      t.commonCancel(), banner_);
    connect(close, &QToolButton::clicked, this, &DashboardPage::dismissBanner);
    bannerRow->addWidget(close);
    // Stays hidden until renderBanner finds counts worth showing.
    banner_->hide();
    column->addWidget(banner_);

    // Period selector: a segmented row.
    auto* segments = new QFrame(body);
    segments->setObjectName(QStringLiteral("dashboardPeriodSelector"));
    segments->setStyleSheet(
        QStringLiteral("QFrame#dashboardPeriodSelector{background:%1;border-radius:12px;}")
            .arg(analyticsHex(tokens.surfaceMuted)));
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(4, 4, 4, 4);
    segmentRow->setSpacing(4);
    // Label i goes on the button that selects kAnalyticsPeriods[i], so both arrays must keep the
    // same order.
    const QString labels[3] = {t.dashboardPeriod7d(), t.dashboardPeriod30d(), t.dashboardPeriod90d()};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(labels[i], segments);
        button->setObjectName(QStringLiteral("dashboardPeriod%1").arg(i));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumWidth(64);
        // Copied for the lambda, because the loop index is gone by the time of a click.
        const AnalyticsPeriod period = kAnalyticsPeriods[std::size_t(i)];
        connect(button, &QPushButton::clicked, this, [this, period] {
            if (!container_) {
                return;
            }
            // The skeleton shows until the new period's figures arrive (shownPeriod_ differs).
            if (container_->read(analyticsPeriodProvider) != period) {
                container_->notifier(analyticsSnapshotProvider)->setPeriod(period);
            }
            // A click on the period already in use has just unchecked its button, as checkable
            // buttons toggle, and no period change follows to redraw it. This sets the mark back.
            renderPeriod();
        });
        segmentRow->addWidget(button);
        periodButtons_[i] = button;
    }
    auto* segmentLine = new QHBoxLayout;
    segmentLine->addWidget(segments);
    segmentLine->addStretch(1);
    column->addLayout(segmentLine);

    content_ = new QVBoxLayout;
    content_->setSpacing(16);
    column->addLayout(content_);
    column->addStretch(1);

    if (container_) {
        // The header is redrawn too because it shows the time the snapshot was fetched.
        snapshotSubscription_ = container_->listen(
            analyticsSnapshotProvider, this,
            [this](const auto&) {
                renderBody();
                renderHeader();
            },
            false);
        periodSubscription_ = container_->listen(
            analyticsPeriodProvider, this, [this](const auto&) { renderPeriod(); }, false);
        syncSubscription_ = container_->listen(
            syncStatusFeedProvider, this, [this](const auto&) { renderBanner(); }, false);
        // Branch names can arrive after the figures, and the cards take them only while being
        // built, so the body is rebuilt.
        branchesSubscription_ = container_->listen(
            branchOptionsProvider, this, [this](const auto&) { renderBody(); }, false);
        // The session supplies the store name in the title and the branch in the header and body.
        sessionSubscription_ = container_->listen(
            signedInSessionProvider, this, [this](const auto&) { render(); }, false);
    }
    render();
}

void DashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing starts a fetch; coming back to the page later shows what the provider
    // holds.
    if (!opened_) {
        opened_ = true;
        // After the first frame, and only while the page is still shown.
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) {
                refresh();
            }
        });
    }
}

// A new width can change whether the charts fit side by side, so the direction is worked out
// again.
void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCharts();
}

bool DashboardPage::isSpinning() const {
    return spin_->isSpinning();
}

QString DashboardPage::bannerText() const {
    // isHidden reads the banner's own flag; isVisible would also be false while the page around it
    // is not shown.
    return banner_->isHidden() ? QString() : bannerLabel_->text();
}

// Pending comes first and failed second; callers unpack the pair in that order.
std::pair<std::int64_t, std::int64_t> DashboardPage::syncCounts() const {
    return controller_->syncCounts();
}

void DashboardPage::refresh() {
    startGuarded(this, handleRefresh(), {}, centralErrorHandler(container_), "dashboard refresh");
}

// Stops the spinner and redraws whether the fetch succeeds or fails, then passes the failure on to
// the guard in refresh. Without a container it ends at once.
QCoro::Task<void> DashboardPage::handleRefresh() {
    if (!container_) {
        co_return;
    }
    // The page can be destroyed during the wait. The guarded pointer then turns null, and no
    // member may be touched until it has been checked.
    QPointer<DashboardPage> self(this);
    // Lifts the dismissal before the banner is drawn again, so a refresh asks afresh whether it
    // should show.
    bannerDismissed_ = false;
    spin_->startSpinning();
    renderBanner();
    // A QCoro task starts running at the call itself, so the spinner and banner are set before it.
    QCoro::Task<void> refreshing = controller_->refresh();
    std::exception_ptr failure;
    try {
        co_await std::move(refreshing);
    } catch (...) {
        // Held back rather than thrown here, since the spinner would otherwise keep turning after
        // a failure.
        failure = std::current_exception();
    }
    // With the page gone there is nothing left to draw, and the failure is dropped with it.
    if (!self) {
        co_return;
    }
    // render comes after this because renderBody starts the spinner again if the snapshot is still
    // loading.
    spin_->stopSpinning();
    render();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void DashboardPage::retrySync() {
    // The figures follow when the pass invalidates the snapshot.
    controller_->retrySync(centralErrorHandler(container_));
}

void DashboardPage::dismissBanner() {
    const auto [pending, failed] = syncCounts();
    // Remembers the counts that were dismissed, not just the fact, so the banner rule can tell
    // them from different ones later.
    rememberedHash_ = dashboardBannerHash(pending, failed);
    bannerDismissed_ = true;
    renderBanner();
    // Reported after the banner has been redrawn, so the user does not wait for it. The order
    // turns round here: 3 pending and 1 failed go out as (1, 3).
    controller_->reportBannerDismissed(failed, pending);
}

void DashboardPage::render() {
    renderHeader();
    renderBanner();
    renderPeriod();
    renderBody();
}

void DashboardPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<AppSession> session = sessionIn(container_);
    const QString store = session ? workspaceName(session->store) : QString();
    const QString branch = session ? workspaceName(session->branch) : QString();
    // Without a session, or with a nameless store, the title falls back to the general dashboard
    // title.
    title_->setText(store.isEmpty() ? t.dashboardTitle() : store);
    analyticsClearLayout(headerMeta_->layout());
    // The cast holds because the constructor gave this widget a QHBoxLayout, and clearing removes
    // the items but keeps the layout.
    auto* meta = static_cast<QHBoxLayout*>(headerMeta_->layout());
    bool any = false;
    if (!branch.isEmpty()) {
        meta->addWidget(dashboardBranchBadge(branch, headerMeta_));
        any = true;
    }
    if (container_) {
        const auto value = container_->read(analyticsSnapshotProvider);
        // Two things can be missing: the provider may have no value yet, or its value may hold no
        // snapshot. The time is shown only when both are there.
        if (const auto* snapshot = value.valueOrNull(); snapshot && *snapshot) {
            FormatContext format = analyticsFormat(this, container_);
            auto* updated =
                NelvoText::label(t.dashboardUpdated(formatDateTime(format, (*snapshot)->fetchedAt, true)),
                                 NelvoTextStyle::bodySmall, headerMeta_);
            updated->setObjectName(QStringLiteral("dashboardUpdated"));
            NelvoText::setTone(updated, NelvoTextTone::muted);
            meta->addWidget(updated);
            any = true;
        }
    }
    meta->addStretch(1);
    // With neither badge nor time the row is hidden, so it takes no space under the title.
    headerMeta_->setVisible(any);
}

void DashboardPage::renderBanner() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const auto [pending, failed] = syncCounts();
    // The counts, the dismissal flag and the remembered hash together decide between no banner, a
    // failed one and a pending one.
    const std::optional<DashboardBanner> shown =
        dashboardBannerFor(pending, failed, bannerDismissed_, rememberedHash_);
    if (!shown) {
        banner_->hide();
        bannerFailed_ = false;
        return;
    }
    bannerFailed_ = shown->failed;
    const QRgb tone = shown->failed ? tokens.danger : tokens.warning;
    const QRgb soft = shown->failed ? tokens.dangerSoft : tokens.warningSoft;
    // arg replaces every %2, so the border and the retry text share one tone. The object names
    // keep the rules off the banner's other children.
    banner_->setStyleSheet(
        QStringLiteral("QFrame#dashboardSyncBanner{background:%1;border:1px solid %2;border-radius:12px;}"
                       "QPushButton#dashboardSyncRetry{color:%2;text-decoration:underline;font-weight:600;"
                       "border:none;background:transparent;}")
            .arg(analyticsHex(soft), analyticsHex(tone)));
    bannerLabel_->setText(shown->failed ? t.dashboardSyncFailed(shown->count)
                                        : t.dashboardSyncPending(shown->count));
    bannerLabel_->setStyleSheet(QStringLiteral("color:%1;").arg(analyticsHex(tone)));
    if (auto* icon = banner_->findChild<QLabel*>(QStringLiteral("dashboardSyncBannerIcon"))) {
        icon->setPixmap(tintedIcon(nelvoIcon(shown->failed ? NelvoIconName::warning : NelvoIconName::sync),
                                   QColor::fromRgba(tone), QSize(18, 18))
                            .pixmap(18, 18));
    }
    // Retry is offered for failed jobs only; pending ones get the message and the close button.
    bannerRetry_->setVisible(shown->failed);
    banner_->show();
}

void DashboardPage::renderPeriod() {
    if (!container_) {
        return;
    }
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const AnalyticsPeriod current = container_->read(analyticsPeriodProvider);
    for (int i = 0; i < 3; ++i) {
        const bool selected = kAnalyticsPeriods[std::size_t(i)] == current;
        // The buttons are in no exclusive group, so this loop is what unchecks the others.
        periodButtons_[i]->setChecked(selected);
        // The first arg fills %1 with the weight; the two-argument call then fills the lowest
        // markers left, %2 and %3.
        periodButtons_[i]->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:9px;padding:6px 14px;font-weight:%1;"
                           "background:%2;color:%3;}")
                .arg(selected ? 700 : 500)
                .arg(selected ? analyticsHex(tokens.brand) : QStringLiteral("transparent"),
                     analyticsHex(selected ? 0xFFFFFFFF : tokens.textSecondary)));
    }
}

void DashboardPage::renderBody() {
    analyticsClearLayout(content_);
    // Clearing the layout takes away the widgets behind these pointers. Resetting them makes
    // layoutCharts return early if a resize comes while the skeleton or the error card is shown.
    chartsRow_ = nullptr;
    chartsHost_ = nullptr;
    trendChart_ = nullptr;
    branchChart_ = nullptr;
    if (!container_) {
        contentState_ = QStringLiteral("skeleton");
        return;
    }
    const auto value = container_->read(analyticsSnapshotProvider);
    const AnalyticsPeriod period = container_->read(analyticsPeriodProvider);
    const auto* held = value.valueOrNull();
    // Tells a load the user is waiting for from one in the background. Going from 7 to 30 days
    // makes the periods differ, so the skeleton replaces the old figures; a reload of the same
    // period with no page fetch running leaves them in place.
    const bool asked = controller_->pageFetches() > 0 || (shownPeriod_ && *shownPeriod_ != period);
    // The spinner follows any load, whoever started it. It is stopped here only when no page fetch
    // is counted, because handleRefresh stops it for its own.
    if (value.isLoading()) {
        spin_->startSpinning();
    } else if (spin_->isSpinning() && controller_->pageFetches() == 0) {
        spin_->stopSpinning();
    }
    // Without a held value there is nothing to draw, so the skeleton shows even if nobody asked.
    if (!held || (value.isLoading() && asked)) {
        contentState_ = QStringLiteral("skeleton");
        content_->addWidget(dashboardSkeleton(body_));
        return;
    }
    // An error replaces older figures the value may still hold, and an answer without a snapshot
    // is treated the same way.
    if (value.hasError() || !*held) {
        contentState_ = QStringLiteral("error");
        content_->addWidget(dashboardErrorCard(body_, [this] { refresh(); }));
        return;
    }
    contentState_ = QStringLiteral("content");
    // Set only when figures are really drawn. If 30 days fails after 7 was shown, this still says
    // 7, so the next attempt shows the skeleton again.
    shownPeriod_ = period;
    const AnalyticsSnapshot& snapshot = **held;
    // Stays empty until the branch options have loaded; if an identifier appears twice, the later
    // name wins.
    std::map<std::string, std::string> branchNames;
    const auto branches = container_->read(branchOptionsProvider);
    if (const auto* list = branches.valueOrNull()) {
        for (const BranchOption& option : *list) {
            branchNames[option.id] = option.name;
        }
    }
    const std::optional<AppSession> session = sessionIn(container_);
    DashboardSectionsInput input{snapshot, period, session ? workspaceName(session->branch) : QString(),
                                 analyticsFormat(this, container_), branchNames};
    content_->addWidget(dashboardHeroCard(input, body_));
    content_->addWidget(dashboardPeriodRow(input, body_));
    content_->addWidget(dashboardPulseCard(input, body_));
    chartsHost_ = new QWidget(body_);
    chartsHost_->setObjectName(QStringLiteral("dashboardChartsRow"));
    // The direction here is only a start; layoutCharts sets the one that fits the width.
    chartsRow_ = new QBoxLayout(QBoxLayout::LeftToRight, chartsHost_);
    chartsRow_->setContentsMargins(0, 0, 0, 0);
    chartsRow_->setSpacing(16);
    chartsRow_->addWidget(dashboardTrendCard(input, chartsHost_, &trendChart_), 5);
    chartsRow_->addWidget(dashboardTopProductsCard(input, chartsHost_), 4);
    content_->addWidget(chartsHost_);
    // Without branch rows the card is left out, and branchChart_ stays null.
    if (!snapshot.summary.branchPerformance.empty()) {
        content_->addWidget(dashboardBranchCard(input, body_, &branchChart_));
    }
    content_->addWidget(dashboardCustomersRow(input, body_));
    layoutCharts();
}

void DashboardPage::layoutCharts() {
    if (!chartsRow_) {
        return;
    }
    // The row's width is the body's less its margins, known before the row is laid out.
    const QMargins margins = body_->layout()->contentsMargins();
    // A body 1000 wide with margins of 16 on each side leaves 968 for the charts.
    const int available = body_->width() - margins.left() - margins.right();
    chartsSideBySide_ = dashboardChartsSideBySide(available);
    chartsRow_->setDirection(chartsSideBySide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the cards share the width 5 to 4. Stacked, the same factors would divide the
    // height, so they are set to 0. Indexes 0 and 1 are the trend and top products cards, in the
    // order renderBody adds them.
    chartsRow_->setStretch(0, chartsSideBySide_ ? 5 : 0);
    chartsRow_->setStretch(1, chartsSideBySide_ ? 4 : 0);
}

namespace {

// Registered by name at static initialisation; the page is built, without a parent, each time the
// lambda is called.
const PageRegistration kDashboardPage{"DashboardPage", [](const PageContext& context) -> QWidget* {
                                          return new DashboardPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
