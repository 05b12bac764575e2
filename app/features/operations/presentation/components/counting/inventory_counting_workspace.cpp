/*
 * Builds the stock-take screen and keeps it current: a hero with a create button, dashboard
 * figures, alerts, adjustments and count sessions. build() lays out the fixed frame once, leaving
 * empty slots that the dashboard, alerts, adjustments and sessions renders clear and refill from a
 * provider's present value. Showing the widget subscribes to those providers, renders everything
 * and starts the controller's poll; hiding it closes the subscriptions and stops the poll.
 * Creating a session goes through a permission check, a read of category carriers, the sheet and
 * then the new session's page.
 */
#include "features/operations/presentation/components/counting/inventory_counting_workspace.h"

#include "core/access/access_control.h"
#include "core/format/number_format.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "features/operations/presentation/components/counting/inventory_count_create_form.h"
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_session_page.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "features/operations/presentation/components/counting/inventory_counting_controller.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace nelvo {
namespace {

// Caps on the tiles drawn in the two panels. The renders take entries from the front in the order
// the provider gives them, so with 9 alerts the first 6 are drawn and the last 3 are left out.
constexpr std::size_t kAlertsShown = 6;
constexpr std::size_t kAdjustmentsShown = 5;

// A card that opens something when pressed anywhere on it.
class PressableFrame final : public QFrame {
public:
    // The action is kept for the life of the frame, so callers must capture what it needs by value
    // and not by reference to a record that a later refresh replaces.
    PressableFrame(std::function<void()> onPress, QWidget* parent)
        : QFrame(parent), onPress_(std::move(onPress)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acting on release, with the pointer still inside the frame, lets the user cancel a press
        // by dragging off before letting go. An empty action is skipped, because calling an empty
        // std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onPress_) {
            onPress_();
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onPress_;
};

// Gives the theme's border colour as #RRGGBB for use in style sheets; name() without a format
// drops the alpha, so a translucent border token comes out opaque.
QString borderColor() {
    return QColor::fromRgba(NelvoTheme::current().tokens.border).name();
}

// Each render asks for the format again instead of keeping one in a field, so there is no stored
// copy to keep in step with the settings.
FormatContext formatOf(const QWidget* widget, ProviderContainer* container) {
    return screenFormat(widget, container);
}

// Builds one dashboard figure. The tone colours both the thick top edge and the value, which ties
// the two together. The caller sets the width, since that depends on the window.
QWidget* metricCard(const QString& label, const QString& value, const QString& caption, OperationsTone tone,
                    QWidget* parent) {
    const QColor color = operationsToneColor(tone);
    auto* card = new QFrame(parent);
    // placePanels() compares this name to tell a finished card from a loading block, and the style
    // sheet selects by it. Renaming it means changing all of these together.
    card->setObjectName(QStringLiteral("countMetricCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The rule is scoped by object name because QLabel is itself a QFrame: without the selector,
    // the labels inside the card would inherit the border too.
    card->setStyleSheet(QStringLiteral("#countMetricCard { border: 1px solid %1; border-top: 3px solid %2; "
                                       "border-radius: 14px; }")
                            .arg(borderColor(), color.name()));
    // The same height as the loading blocks, so the page does not jump when figures replace them.
    // It is a minimum and not a fixed height, because a long caption wraps and may need more room.
    card->setMinimumHeight(136);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    QLabel* valueLabel = NelvoText::label(value, NelvoTextStyle::headlineSmall, card);
    valueLabel->setObjectName(QStringLiteral("countMetricValue"));
    valueLabel->setStyleSheet(QStringLiteral("color: %1; font-weight: 800;").arg(color.name()));
    // Trailing and not right, so the figure moves to the left edge in a right-to-left layout.
    valueLabel->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    column->addWidget(valueLabel);
    QLabel* labelText = countInlineLabel(label, card);
    column->addWidget(labelText);
    QLabel* captionText = NelvoText::label(caption, NelvoTextStyle::bodySmall, card);
    captionText->setWordWrap(true);
    NelvoText::setTone(captionText, NelvoTextTone::secondary);
    column->addWidget(captionText);
    // Takes up the spare height below the caption, so value, label and caption stay together at
    // the top of the card.
    column->addStretch(1);
    return card;
}

// Builds a labelled bar. `fullAt` is the amount measured against and must be above zero to make a
// meaningful scale; callers pass 100 for percentages and a count plus one for open-ended counts.
// `suffix` goes on the printed value and does not affect the bar.
QWidget* insightBar(const QString& label, double value, double fullAt, OperationsTone tone,
                    const QString& suffix, const FormatContext& format, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(NelvoText::label(label, NelvoTextStyle::bodyMedium, box), 1);
    QLabel* valueLabel = countInlineLabel(formatQuantity(format, value) + suffix, box);
    valueLabel->setObjectName(QStringLiteral("countInsightValue"));
    top->addWidget(valueLabel);
    column->addLayout(top);
    column->addWidget(countProgressBar(barFill(value, fullAt), tone, box));
    return box;
}

}  // namespace

// Only the fixed frame and the hero are filled here. The dashboard and the lists stay empty until
// the first show event calls watch(), so constructing the workspace does not subscribe to
// anything. The controller is a child of this widget and is destroyed with it.
InventoryCountingWorkspace::InventoryCountingWorkspace(ProviderContainer* container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      controller_(new InventoryCountingController(countingPorts(container), this)) {
    setObjectName(QStringLiteral("inventoryCountingWorkspace"));
    // Must come before renderHero(), which writes to the subtitle and to both create buttons that
    // build() makes.
    build();
    renderHero();
}

// The service is asked only while the workspace is shown: the lists are watched from show to hide.
void InventoryCountingWorkspace::watch() {
    // Qt can deliver another show event without the subscriptions having been closed. The guard
    // keeps one set of listeners, so that a single change does not run each render twice.
    if (!watching_.empty()) {
        return;
    }
    // Used for a change of the signed-in session, which decides whether both create buttons are
    // visible and also redraws the session list.
    const auto rerender = [this](const auto&) {
        renderHero();
        renderSessions();
    };
    watching_.push_back(container_->listen(inventoryCountDashboardProvider, this,
                                           [this](const auto&) { renderDashboard(); }));
    watching_.push_back(
        container_->listen(inventoryAlertsProvider, this, [this](const auto&) { renderAlerts(); }));
    watching_.push_back(
        container_->listen(inventoryAdjustmentsProvider, this, [this](const auto&) { renderAdjustments(); }));
    watching_.push_back(
        container_->listen(inventoryCountSessionsProvider, this, [this](const auto&) { renderSessions(); }));
    // The subtitle is put together from two providers: the options supply the branch names and the
    // filter says which one is selected. Either can change first, so both redraw the hero.
    watching_.push_back(
        container_->listen(branchOptionsProvider, this, [this](const auto&) { renderHero(); }));
    watching_.push_back(
        container_->listen(inventoryBranchFilterProvider, this, [this](const auto&) { renderHero(); }));
    watching_.push_back(container_->listen(signedInSessionProvider, this, rerender));
    // Draws the present values once, straight after subscribing. While the workspace was hidden
    // nothing listened, so what is on screen may be older than what the providers hold.
    renderHero();
    renderDashboard();
    renderAlerts();
    renderAdjustments();
    renderSessions();
}

void InventoryCountingWorkspace::unwatch() {
    // Each subscription is closed before the list is emptied. The emptying matters too: watch()
    // returns early while the list has entries, so leaving them would keep the workspace from
    // updating after the next show.
    for (ProviderSubscription& subscription : watching_) {
        subscription.close();
    }
    watching_.clear();
}

InventoryCountingWorkspace::~InventoryCountingWorkspace() = default;

bool InventoryCountingWorkspace::polling() const {
    return controller_->polling();
}

// Reads the session at the time of the call and caches nothing, so a check made on a button press
// sees the present permission even if the button was drawn earlier.
bool InventoryCountingWorkspace::canManage() const {
    return canManageInventory(container_->read(signedInSessionProvider));
}

std::optional<std::string> InventoryCountingWorkspace::branchId() const {
    return container_->read(inventoryBranchFilterProvider);
}

// Returns a copy. While no value is available, because of a first load or a failure, the list is
// empty; the hero then shows its plain subtitle, and a create sheet opened at that moment gets no
// branches.
std::vector<BranchOption> InventoryCountingWorkspace::branches() const {
    const auto value = container_->read(branchOptionsProvider);
    return value.valueOrNull() ? *value.valueOrNull() : std::vector<BranchOption>{};
}

void InventoryCountingWorkspace::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(16);

    // Hero.
    auto* hero = new QFrame(this);
    hero->setObjectName(QStringLiteral("countWorkspaceHero"));
    hero->setAttribute(Qt::WA_StyledBackground, true);
    // The background is written as #AARRGGBB to keep the alpha of the soft brand colour, unlike
    // the border, whose alpha is dropped.
    hero->setStyleSheet(
        QStringLiteral("#countWorkspaceHero { border: 1px solid %1; border-radius: 18px; background: %2; }")
            .arg(borderColor(),
                 QColor::fromRgba(NelvoTheme::current().tokens.brandSoft).name(QColor::HexArgb)));
    auto* heroRow = new QHBoxLayout(hero);
    heroRow->setContentsMargins(20, 18, 20, 18);
    auto* heroText = new QVBoxLayout;
    QLabel* heroTitle = NelvoText::label(t.inventoryCountDashboard(), NelvoTextStyle::titleLarge, hero);
    heroTitle->setObjectName(QStringLiteral("countHeroTitle"));
    heroText->addWidget(heroTitle);
    // Left blank here because the text depends on the selected branch; renderHero() fills it.
    heroSubtitle_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, hero);
    heroSubtitle_->setObjectName(QStringLiteral("countHeroSubtitle"));
    heroSubtitle_->setWordWrap(true);
    heroText->addWidget(heroSubtitle_);
    heroRow->addLayout(heroText, 1);
    heroCreate_ = new NelvoButton(t.inventoryCountCreateSession(), NelvoButtonVariant::primary,
                                  NelvoButtonSize::md, hero);
    heroCreate_->setObjectName(QStringLiteral("countHeroCreate"));
    heroCreate_->setIcon(nelvoIcon(kCountCreateIcon));
    heroCreate_->setOnPressed([this] { openCreateSessionSheet(); });
    heroRow->addWidget(heroCreate_, 0, Qt::AlignVCenter);
    column->addWidget(hero);

    // An empty layout that holds the dashboard's place between the hero and the panels.
    // renderDashboard() swaps its contents, so the order of the page does not depend on when data
    // arrives. The slots in the panels below work the same way.
    dashboardSlot_ = new QVBoxLayout;
    dashboardSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(dashboardSlot_);

    // Alerts and adjustments.
    panelsRow_ = new QWidget(this);
    // The direction is provisional: placePanels() sets it at the end of build() and again on every
    // show and resize. That method casts this layout to QBoxLayout without a check, so the type
    // must stay.
    auto* panels = new QBoxLayout(QBoxLayout::TopToBottom, panelsRow_);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(16);
    alerts_ = new CountSectionSurface(t.dashboardAlerts(), t.inventoryCountAlertsSubtitle(), panelsRow_);
    alerts_->setObjectName(QStringLiteral("countAlertsPanel"));
    alertsSlot_ = new QVBoxLayout;
    alertsSlot_->setSpacing(10);
    alerts_->body()->addLayout(alertsSlot_);
    adjustments_ = new CountSectionSurface(t.inventoryCountAdjustmentHistory(),
                                           t.inventoryCountAdjustmentsSubtitle(), panelsRow_);
    adjustments_->setObjectName(QStringLiteral("countAdjustmentsPanel"));
    adjustmentSearch_ = new QLineEdit(adjustments_);
    adjustmentSearch_->setObjectName(QStringLiteral("countAdjustmentSearch"));
    adjustmentSearch_->setPlaceholderText(t.inventoryCountAdjustmentSearch());
    adjustmentSearch_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    // Takes up the search already held by the provider, so the box agrees with the filter on the
    // list when the workspace is built anew.
    adjustmentSearch_->setText(QString::fromStdString(container_->read(inventoryAdjustmentsSearchProvider)));
    // textEdited fires for typing and not for setText(), so text put in by code is never written
    // back to the provider. Each edit sets the provider at once; the list redraws when the
    // adjustments provider reports a change.
    connect(adjustmentSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        container_->notifier(inventoryAdjustmentsSearchProvider)->set(text.toStdString());
    });
    adjustments_->body()->addWidget(adjustmentSearch_);
    adjustmentsSlot_ = new QVBoxLayout;
    adjustmentsSlot_->setSpacing(10);
    adjustments_->body()->addSpacing(4);
    adjustments_->body()->addLayout(adjustmentsSlot_);
    // Side by side, the panels share the width 6 to 5: of 1100 free pixels, alerts get 600 and
    // adjustments 500. Top alignment keeps the shorter panel from being stretched to the height of
    // the taller one.
    panels->addWidget(alerts_, 6, Qt::AlignTop);
    panels->addWidget(adjustments_, 5, Qt::AlignTop);
    column->addWidget(panelsRow_);

    sessions_ =
        new CountSectionSurface(t.inventoryCountSessionsTitle(), t.inventoryCountSessionsSubtitle(), this);
    sessions_->setObjectName(QStringLiteral("countSessionsPanel"));
    sessionsCreate_ =
        new NelvoButton(t.inventoryCountCreateSession(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    sessionsCreate_->setObjectName(QStringLiteral("countSessionsCreate"));
    sessionsCreate_->setOnPressed([this] { openCreateSessionSheet(); });
    sessions_->setAction(sessionsCreate_);
    sessionsSlot_ = new QVBoxLayout;
    sessionsSlot_->setSpacing(12);
    sessions_->body()->addLayout(sessionsSlot_);
    column->addWidget(sessions_);
    column->addStretch(1);
    // Comes last because it reaches for the panels row and its layout. No dashboard has been
    // rendered yet, so the parts of it that deal with cards find nothing to do.
    placePanels();
}

QString InventoryCountingWorkspace::heroSubtitle() const {
    const AppLocalizations& t = localizationsOf(this);
    // The name is looked up by matching the filter's branch id against the loaded options. With no
    // match, or with a name that is blank after trimming, the subtitle stands alone without a
    // leading separator. A branch named Harbour gives \"Harbour · \" followed by the subtitle.
    const std::optional<std::string> name = selectedBranchName(branches(), branchId());
    const QString branch = name ? QString::fromStdString(*name) : QString();
    if (branch.trimmed().isEmpty()) {
        return t.inventoryCountDashboardSubtitle();
    }
    return branch + QStringLiteral(" · ") + t.inventoryCountDashboardSubtitle();
}

void InventoryCountingWorkspace::renderHero() {
    heroSubtitle_->setText(heroSubtitle());
    // One answer drives both buttons, so the hero and the sessions panel cannot disagree about who
    // may create a session.
    const bool manage = canManage();
    heroCreate_->setVisible(manage);
    sessionsCreate_->setVisible(manage);
}

void InventoryCountingWorkspace::renderDashboard() {
    const AppLocalizations& t = localizationsOf(this);
    const auto value = container_->read(inventoryCountDashboardProvider);
    clearLayout(dashboardSlot_);
    // The list holds plain pointers to the cards of the previous render, so it is emptied together
    // with the slot. Otherwise placePanels() would go on resizing cards that have been taken off
    // the page.
    metricCards_.clear();
    // An error is shown only once loading has ended. While a retry runs, the code falls through to
    // the last value if there is one, or else to the loading blocks. The three list renders apply
    // the same test.
    if (value.hasError() && !value.isLoading()) {
        auto* failed =
            new CountSectionSurface(t.inventoryCountDashboard(), t.inventoryCountUnableToLoad(), this);
        failed->setObjectName(QStringLiteral("countDashboardError"));
        failed->body()->addWidget(countErrorCard(value.error(), failed));
        dashboardSlot_->addWidget(failed);
        return;
    }
    // Measured from the window and not from this widget, as in placePanels(), so a card has the
    // same width whether it was just rendered or just resized.
    const int cardWidth = static_cast<int>(metricCardWidth(window()->width()));
    auto* metrics = new QWidget(this);
    auto* flow = new WrapLayout(metrics, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    // Points into `value`, which must stay in scope for the rest of the method; the references
    // taken from the dashboard below depend on it as well.
    const InventoryCountDashboardRecord* dashboard = value.valueOrNull();
    if (!dashboard) {
        metrics->setObjectName(QStringLiteral("countDashboardSkeleton"));
        // Seven blocks stand in for the seven figures listed below. If a figure is added or
        // removed, change this count too, so the layout keeps its shape when the data arrives.
        for (int i = 0; i < 7; ++i) {
            auto* block = new QFrame(metrics);
            block->setFixedSize(cardWidth, 136);
            block->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.1); border-radius: 14px;"));
            flow->addWidget(block);
            // Loading blocks are tracked like finished cards, so a resize during the load adjusts
            // them as well.
            metricCards_.push_back(block);
        }
        dashboardSlot_->addWidget(metrics);
        return;
    }
    metrics->setObjectName(QStringLiteral("countDashboardMetrics"));
    const FormatContext format = formatOf(this, container_);
    // Counts are printed as plain digits without grouping, so 12500 reads \"12500\". The accuracy
    // figure goes through the format context instead, since it may have decimals.
    const auto whole = [](std::int64_t n) { return QString::number(n); };
    const struct {
        QString label;
        QString value;
        QString caption;
        OperationsTone tone;
    } items[] = {
        {t.inventoryTrackedSkus(), whole(dashboard->totalProducts), t.inventoryCountTotalProductsCaption(),
         OperationsTone::teal},
        {t.inventoryCountCountedItems(), whole(dashboard->countedItems),
         t.inventoryCountCountedItemsCaption(), OperationsTone::blue},
        {t.inventoryCountRemaining(), whole(dashboard->remainingItems),
         t.inventoryCountRemainingItemsCaption(), OperationsTone::violet},
        {t.inventoryCountAccuracy(),
         formatQuantity(format, dashboard->inventoryAccuracyPercentage) + QLatin1Char('%'),
         t.inventoryCountAccuracyCaption(), OperationsTone::teal},
        {t.inventoryCountDiscrepancies(), whole(dashboard->totalDiscrepancies),
         t.inventoryCountDiscrepanciesCaption(), OperationsTone::amber},
        {t.inventoryLowStockMetric(), whole(dashboard->lowStockProducts), t.inventoryCountLowStockCaption(),
         OperationsTone::amber},
        {t.inventoryOutOfStockMetric(), whole(dashboard->outOfStockProducts),
         t.inventoryCountOutOfStockCaption(), OperationsTone::red},
    };
    for (const auto& item : items) {
        QWidget* card = metricCard(item.label, item.value, item.caption, item.tone, metrics);
        card->setFixedWidth(cardWidth);
        flow->addWidget(card);
        metricCards_.push_back(card);
    }
    dashboardSlot_->addWidget(metrics);

    auto* lower = new QWidget(this);
    // placePanels() finds this row by name to turn it when the width changes. It exists only after
    // a successful load, so the lookup there has to accept finding nothing.
    lower->setObjectName(QStringLiteral("countDashboardLower"));
    // Picks the starting direction with the same 900 limit as placePanels(), because a redraw
    // after a poll is not followed by a resize that would correct it.
    auto* lowerRow =
        new QBoxLayout(width() >= 900 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, lower);
    lowerRow->setContentsMargins(0, 0, 0, 0);
    lowerRow->setSpacing(16);
    auto* insights = new CountSectionSurface(t.inventoryPerformanceInsights(),
                                             t.inventoryCountPerformanceSubtitle(), lower);
    insights->setObjectName(QStringLiteral("countInsights"));
    const InventoryCountPerformanceInsightsRecord& p = dashboard->performanceInsights;
    // Open and approved sessions share one scale so their bars can be compared. The extra one
    // keeps the scale above zero when nothing is approved. With 4 approved and 2 open the scale is
    // 5, so the bars stand for 4 of 5 and 2 of 5.
    const double approvedScale = static_cast<double>(p.approvedSessions + 1);
    insights->body()->setSpacing(12);
    insights->body()->addWidget(insightBar(t.inventoryCountOpenSessions(),
                                           static_cast<double>(p.openSessions), approvedScale,
                                           OperationsTone::blue, {}, format, insights));
    insights->body()->addWidget(insightBar(t.inventoryCountApprovedSessions(),
                                           static_cast<double>(p.approvedSessions), approvedScale,
                                           OperationsTone::teal, {}, format, insights));
    insights->body()->addWidget(insightBar(t.inventoryCountAverageAccuracy(), p.averageAccuracyPercentage,
                                           100, OperationsTone::violet, QStringLiteral("%"), format,
                                           insights));
    // There is no natural maximum for scans, so the count is measured against itself plus one: 0
    // scans is 0 of 1, 9 is 9 of 10 and 99 is 99 of 100. The bar nears full quickly, and the
    // printed number carries the real information.
    insights->body()->addWidget(insightBar(
        t.inventoryCountScanEvents(), static_cast<double>(p.scanEventsRecorded),
        static_cast<double>(p.scanEventsRecorded + 1), OperationsTone::amber, {}, format, insights));
    auto* recent = new CountSectionSurface(t.inventoryCountRecentSessions(),
                                           t.inventoryCountRecentSessionsSubtitle(), lower);
    recent->setObjectName(QStringLiteral("countRecentSessions"));
    if (dashboard->recentSessions.empty()) {
        recent->body()->addWidget(countEmptyState(t.inventoryCountNoSessionsYet(),
                                                  t.inventoryCountNoSessionsYetSubtitle(), recent));
    }
    // Does nothing for an empty list, so the empty state added above stands alone.
    for (const InventoryCountSessionRecord& session : dashboard->recentSessions) {
        recent->body()->addWidget(compactSessionTile(session, recent));
    }
    lowerRow->addWidget(insights, 5, Qt::AlignTop);
    lowerRow->addWidget(recent, 4, Qt::AlignTop);
    dashboardSlot_->addWidget(lower);
}

void InventoryCountingWorkspace::renderAlerts() {
    const AppLocalizations& t = localizationsOf(this);
    const auto value = container_->read(inventoryAlertsProvider);
    // The slot is cleared before the state is examined, so each early return below leaves exactly
    // one thing in it: an error, a loading list or the empty state.
    clearLayout(alertsSlot_);
    if (value.hasError() && !value.isLoading()) {
        alertsSlot_->addWidget(countErrorCard(value.error(), alerts_));
        return;
    }
    const auto* alerts = value.valueOrNull();
    // No value yet is different from an empty list: the first shows a loading list, the second
    // says that there are no alerts.
    if (!alerts) {
        alertsSlot_->addWidget(countLoadingList(4, alerts_));
        return;
    }
    if (alerts->empty()) {
        alertsSlot_->addWidget(
            countEmptyState(t.inventoryCountNoAlerts(), t.inventoryCountNoAlertsSubtitle(), alerts_));
        return;
    }
    const FormatContext format = formatOf(this, container_);
    for (std::size_t i = 0; i < alerts->size() && i < kAlertsShown; ++i) {
        const InventoryAlertRecord& alert = (*alerts)[i];
        const OperationsTone tone = alertSeverityTone(alert.severity);
        const QColor color = operationsToneColor(tone);
        auto* tile = new QFrame(alerts_);
        tile->setObjectName(QStringLiteral("countAlertTile"));
        tile->setAttribute(Qt::WA_StyledBackground, true);
        // The color's red, green and blue are passed separately because rgba() takes them as
        // numbers; this gives a faint tint of the same colour as the border.
        tile->setStyleSheet(QStringLiteral("#countAlertTile { border: 1px solid %1; border-radius: 12px; "
                                           "background: rgba(%2,%3,%4,0.07); }")
                                .arg(color.name())
                                .arg(color.red())
                                .arg(color.green())
                                .arg(color.blue()));
        auto* column = new QVBoxLayout(tile);
        column->setContentsMargins(12, 10, 12, 10);
        auto* top = new QHBoxLayout;
        auto* names = new QVBoxLayout;
        // A missing name and an empty one are treated alike and shown as a dash, so the tile keeps
        // its heading line. The recommended action below does the same.
        const QString product = alert.productName && !alert.productName->empty()
                                    ? QString::fromStdString(*alert.productName)
                                    : QStringLiteral("-");
        names->addWidget(countInlineLabel(product, tile));
        const QString where = joinPresent({alert.variantName, alert.branchName}, QStringLiteral(" · "));
        if (!where.isEmpty()) {
            QLabel* whereLabel = NelvoText::label(where, NelvoTextStyle::bodySmall, tile);
            NelvoText::setTone(whereLabel, NelvoTextTone::secondary);
            names->addWidget(whereLabel);
        }
        top->addLayout(names, 1);
        top->addWidget(countStatusPill(underscoresAsBlanks(alert.severity), tone, tile), 0, Qt::AlignTop);
        column->addLayout(top);
        auto* values = new QWidget(tile);
        auto* flow = new WrapLayout(values, 12, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        // An absent quantity becomes a dash, while a quantity of 0 is printed as a number. The two
        // must stay distinct: unknown stock is not the same as no stock.
        const auto quantity = [&format](const std::optional<double>& q) {
            return q ? formatQuantity(format, *q) : QStringLiteral("-");
        };
        flow->addWidget(countSmallValue(t.inventoryAvailable(), quantity(alert.availableQuantity), values));
        flow->addWidget(countSmallValue(t.inventoryMinLevel(), quantity(alert.minimumLevel), values));
        flow->addWidget(countSmallValue(t.inventoryCountRecommendedAction(),
                                        alert.recommendedAction && !alert.recommendedAction->empty()
                                            ? QString::fromStdString(*alert.recommendedAction)
                                            : QStringLiteral("-"),
                                        values));
        column->addWidget(values);
        alertsSlot_->addWidget(tile);
    }
}

void InventoryCountingWorkspace::renderAdjustments() {
    const AppLocalizations& t = localizationsOf(this);
    const auto value = container_->read(inventoryAdjustmentsProvider);
    clearLayout(adjustmentsSlot_);
    if (value.hasError() && !value.isLoading()) {
        adjustmentsSlot_->addWidget(countErrorCard(value.error(), adjustments_));
        return;
    }
    const auto* adjustments = value.valueOrNull();
    if (!adjustments) {
        adjustmentsSlot_->addWidget(countLoadingList(4, adjustments_));
        return;
    }
    if (adjustments->empty()) {
        adjustmentsSlot_->addWidget(countEmptyState(t.inventoryCountNoAdjustments(),
                                                    t.inventoryCountNoAdjustmentsSubtitle(), adjustments_));
        return;
    }
    const FormatContext format = formatOf(this, container_);
    // The provider's list is already narrowed by its search text, if any; no filtering happens
    // here beyond cutting to the first five.
    for (std::size_t i = 0; i < adjustments->size() && i < kAdjustmentsShown; ++i) {
        adjustmentsSlot_->addWidget(countAdjustmentTile((*adjustments)[i], format, adjustments_));
    }
}

void InventoryCountingWorkspace::renderSessions() {
    const AppLocalizations& t = localizationsOf(this);
    const auto value = container_->read(inventoryCountSessionsProvider);
    clearLayout(sessionsSlot_);
    if (value.hasError() && !value.isLoading()) {
        sessionsSlot_->addWidget(countErrorCard(value.error(), sessions_));
        return;
    }
    const auto* sessions = value.valueOrNull();
    if (!sessions) {
        sessionsSlot_->addWidget(countLoadingList(5, sessions_));
        return;
    }
    if (sessions->empty()) {
        sessionsSlot_->addWidget(countEmptyState(t.inventoryCountNoSessionsMatch(),
                                                 t.inventoryCountNoSessionsMatchSubtitle(), sessions_));
        return;
    }
    // Unlike the two panels above, this list has no cap: every session the provider returns gets a
    // card, and all the cards are rebuilt on each change.
    for (const InventoryCountSessionRecord& session : *sessions) {
        sessionsSlot_->addWidget(sessionCard(session, sessions_));
    }
}

QWidget* InventoryCountingWorkspace::sessionCard(const InventoryCountSessionRecord& session,
                                                 QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    const FormatContext format = formatOf(this, container_);
    const OperationsTone tone = sessionStatusTone(session.status);
    const QColor color = operationsToneColor(tone);
    // The closures below outlive this call, while `session` refers to a record in the provider's
    // value that the next refresh may replace. Copying the id gives each closure its own string.
    const std::string id = session.id;
    auto* card = new PressableFrame([this, id] { openSessionPage(id); }, parent);
    card->setObjectName(QStringLiteral("countSessionCard"));
    // All session cards share one object name, so the id is attached as a property to tell one
    // card from another.
    card->setProperty("sessionId", QString::fromStdString(id));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // Qt mirrors layouts for right-to-left text but not the left and right in a style sheet, so
    // the side of the coloured edge is chosen by hand.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    card->setStyleSheet(
        QStringLiteral("#countSessionCard { border: 1px solid %1; border-%2: 4px solid %3; "
                       "border-radius: 14px; }")
            .arg(borderColor(), rtl ? QStringLiteral("right") : QStringLiteral("left"), color.name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(countInlineLabel(QString::fromStdString(session.name), card));
    // The line reads number, branch, scope, joined by dots. A session without a branch name leaves
    // that part out, so no double separator appears.
    QStringList meta{QString::fromStdString(session.sessionNumber)};
    if (session.branchName && !session.branchName->empty()) {
        meta << QString::fromStdString(*session.branchName);
    }
    meta << scopeTypeLabel(t, session.scopeType);
    QLabel* metaLabel = NelvoText::label(meta.join(QStringLiteral(" · ")), NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(metaLabel, NelvoTextTone::secondary);
    names->addWidget(metaLabel);
    top->addLayout(names, 1);
    top->addWidget(countStatusPill(sessionStatusLabel(t, session.status), tone, card), 0, Qt::AlignTop);
    column->addLayout(top);
    auto* progress = new QHBoxLayout;
    // The progress is already a percentage, so it is measured against 100, and the same field is
    // printed beside the bar as a whole percent.
    progress->addWidget(countProgressBar(barFill(session.progressPercentage, 100), tone, card), 1);
    QLabel* percent = countInlineLabel(wholePercentText(session.progressPercentage), card);
    percent->setObjectName(QStringLiteral("countSessionProgress"));
    percent->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    progress->addWidget(percent);
    column->addLayout(progress);
    auto* values = new QWidget(card);
    auto* flow = new WrapLayout(values, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(countSmallValue(t.inventoryCountCountedItems(),
                                    QStringLiteral("%1/%2").arg(session.countedLines).arg(session.totalLines),
                                    values));
    flow->addWidget(
        countSmallValue(t.inventoryCountDiscrepancies(), QString::number(session.discrepancyLines), values));
    flow->addWidget(countSmallValue(t.inventoryCountAccuracy(),
                                    formatQuantity(format, session.accuracyPercentage) + QLatin1Char('%'),
                                    values));
    flow->addWidget(
        countSmallValue(t.inventoryCountDuration(), formatDuration(session.durationSeconds), values));
    column->addWidget(values);
    auto* buttons = new QHBoxLayout;
    auto* open = new NelvoButton(t.inventoryCountOpenSession(), NelvoButtonVariant::secondary,
                                 NelvoButtonSize::sm, card);
    open->setObjectName(QStringLiteral("countOpenSession"));
    // Leads to the same page as pressing the card itself; the report button beside it opens the
    // sheet instead.
    open->setOnPressed([this, id] { openSessionPage(id); });
    auto* report =
        new NelvoButton(t.inventoryCountViewReport(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, card);
    report->setObjectName(QStringLiteral("countViewReport"));
    report->setOnPressed([this, id] { openReportSheet(id); });
    buttons->addWidget(open);
    buttons->addWidget(report);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return card;
}

// The short form of a session for the dashboard's recent list: no bar, no buttons and no report.
// Pressing the tile opens the session page, with the id copied for the same reason as in
// sessionCard().
QWidget* InventoryCountingWorkspace::compactSessionTile(const InventoryCountSessionRecord& session,
                                                        QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    const FormatContext format = formatOf(this, container_);
    const std::string id = session.id;
    auto* tile = new PressableFrame([this, id] { openSessionPage(id); }, parent);
    tile->setObjectName(QStringLiteral("countCompactSession"));
    tile->setAttribute(Qt::WA_StyledBackground, true);
    tile->setStyleSheet(QStringLiteral("#countCompactSession { border: 1px solid %1; border-radius: 12px; }")
                            .arg(borderColor()));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    auto* names = new QVBoxLayout;
    names->addWidget(countInlineLabel(QString::fromStdString(session.name), tile));
    // Joins the percentage and the line counts into one text: a progress of 30 with 12 of 40 lines
    // counted reads \"30% · 12/40\". The percentage keeps the format context's decimals, where the
    // full card shows a whole percent.
    QLabel* figures =
        NelvoText::label(formatQuantity(format, session.progressPercentage) + QStringLiteral("% · ") +
                             QStringLiteral("%1/%2").arg(session.countedLines).arg(session.totalLines),
                         NelvoTextStyle::bodySmall, tile);
    figures->setObjectName(QStringLiteral("countCompactFigures"));
    names->addWidget(figures);
    row->addLayout(names, 1);
    row->addWidget(
        countStatusPill(sessionStatusLabel(t, session.status), sessionStatusTone(session.status), tile));
    return tile;
}

// Fits the existing widgets to the present width without rebuilding them. It runs at the end of
// build(), on show and on each resize, so it must cope with a dashboard that is missing, loading,
// failed or complete.
void InventoryCountingWorkspace::placePanels() {
    // The two panels go by the window's width and the dashboard's lower row by this widget's own.
    // In a window 1200 wide where the workspace gets 880, the panels stand side by side while the
    // lower row is stacked.
    const int windowWidth = window() ? window()->width() : width();
    wide_ = windowWidth >= 1100;
    static_cast<QBoxLayout*>(panelsRow_->layout())
        ->setDirection(wide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (auto* lower = findChild<QWidget*>(QStringLiteral("countDashboardLower"))) {
        // The insights and recent sessions stand side by side once the panel is 900 wide.
        static_cast<QBoxLayout*>(lower->layout())
            ->setDirection(width() >= 900 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    const int cardWidth = static_cast<int>(metricCardWidth(windowWidth));
    for (QWidget* card : metricCards_) {
        // A finished card gets a new width only, leaving its height free to grow with a wrapped
        // caption. A loading block has no contents to give it a height, so both dimensions are
        // set.
        if (card->objectName() == QLatin1String("countMetricCard")) {
            card->setFixedWidth(cardWidth);
        } else {
            card->setFixedSize(cardWidth, 136);
        }
    }
}

void InventoryCountingWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanels();
}

void InventoryCountingWorkspace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Subscribing and drawing come first, so the present values are on the page before the first
    // poll is due. placePanels() then runs with the cards in place, since the window may have
    // changed size while the workspace was hidden.
    watch();
    placePanels();
    // The visibility test is handed over as a function because the poll asks it later. Repeated
    // show events are harmless: a start while polling changes nothing.
    controller_->startPolling(std::chrono::milliseconds(kPollMs), [this] { return isVisible(); });
}

void InventoryCountingWorkspace::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Listeners are closed before the poll stops, so a refresh still under way when the workspace
    // hides no longer triggers a render here.
    unwatch();
    controller_->stopPolling();
}

void InventoryCountingWorkspace::openCreateSessionSheet() {
    // Permission is checked again although the buttons are hidden without it. The second test
    // drops a repeated press while the category read runs, so one read leads to one sheet.
    if (!canManage() || controller_->preparingCreate()) {
        return;
    }
    // Store, branch and branch list are taken at the moment of the press. If the filter changes
    // during the read, the sheet still opens for the branch that was selected when the user asked.
    CountCreateSessionInputs inputs;
    inputs.storeId = container_->read(activeStoreIdProvider).value_or(std::string());
    inputs.branchId = branchId();
    inputs.branches = branches();
    // The sheet's category chips come from the products' categories; the store's products are read
    // for just those, not every product decoded.
    const std::string storeId = inputs.storeId;
    // The lambda is mutable because it completes its own copy of the inputs and then moves it out.
    // After a failed read it is called with no products, so the sheet still opens, just without
    // category chips.
    controller_->prepareCreateSession(storeId, [this, inputs](std::vector<PosProduct> carriers) mutable {
        inputs.products = std::move(carriers);
        showCreateSessionSheet(std::move(inputs));
    });
}

void InventoryCountingWorkspace::showCreateSessionSheet(CountCreateSessionInputs inputs) {
    // The read takes time, and the user may have left the workspace meanwhile; the sheet must not
    // then appear over another screen.
    if (!isVisible()) {
        return;
    }
    // The sheet reports back at some later time, when the workspace may be gone. QPointer turns
    // null on destruction, so the callback checks it before using the workspace. The page opens
    // only if a session was really created and the workspace is still visible.
    QPointer<InventoryCountingWorkspace> self(this);
    showCountCreateSessionSheet(this, container_, std::move(inputs),
                                [self](std::optional<InventoryCountSessionRecord> created) {
                                    if (self && self->isVisible() && created) {
                                        self->openSessionPage(created->id);
                                    }
                                });
}

void InventoryCountingWorkspace::openSessionPage(const std::string& sessionId) {
    // The permission is read at the moment of opening and passed along, so the page starts from
    // the present rights and not from those at the time the card was drawn.
    openCountSessionPage(this, container_, sessionId, canManage());
}

void InventoryCountingWorkspace::openReportSheet(const std::string& sessionId) {
    showCountReportSheet(this, container_, sessionId);
}

}  // namespace nelvo
