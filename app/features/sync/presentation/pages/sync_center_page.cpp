/*
 * Draws the sync landing page from one reading of the status, the settings and the session.
 * buildContent takes these once and hands them down to the panel builders, so the header, counts,
 * chips and cards of one build agree with each other. No widget is kept in a member, so new values
 * show only through a new build. Two things lead out of the page: the button asks the engine
 * controls in the container for a manual sync, and a pressed card passes its route to navigate_,
 * which the registration at the end ties to the router.
 */
#include "features/sync/presentation/pages/sync_center_page.h"

#include "core/access/access_control.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/security/security.h"
#include "features/sync/domain/sync_display_state.h"
#include "features/sync/presentation/sync_labels.h"
#include "features/sync/presentation/sync_status_presentation.h"
#include "features/sync/presentation/widgets/sync_card.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/domain/app_settings.h"
#include "shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Opaque ARGB values, with FF as the alpha byte. They are constants, so unlike the header's dot
// and the card icons they do not follow the theme's colour scheme.
constexpr QRgb kPendingAccent = 0xFF187D79;
constexpr QRgb kFailedAccent = 0xFFB05B3C;

// The filled state dot at the end of the header.
class StateDot final : public QWidget {
public:
    // The fixed 12 by 12 size keeps rect() square, so the ellipse painted into it is a circle and
    // a layout cannot stretch it into an oval.
    StateDot(QRgb color, QWidget* parent = nullptr) : QWidget(parent), color_(color) { setFixedSize(12, 12); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // fromRgba keeps the alpha byte of the colour; QColor's constructor from a QRgb would
        // ignore it and paint opaque.
        painter.setBrush(QColor::fromRgba(color_));
        painter.drawEllipse(rect());
    }

private:
    QRgb color_;
};

// Word wrap lets a long translation grow downwards instead of forcing the page wider.
QLabel* wrapped(const QString& text, NelvoTextStyle style, QWidget* parent) {
    auto* label = NelvoText::label(text, style, parent);
    label->setWordWrap(true);
    keepStartAligned(label);
    return label;
}

// Built without a parent: the caller must add the result to a layout, which then gives it its
// owner. The inner layouts likewise have no owner until addLayout joins them to the banner's
// column.
QWidget* offlineBanner(const AppLocalizations& texts, std::int64_t pending) {
    auto* banner = new SyncCard(16, 16, SyncCard::Fill::highest);
    banner->setObjectName(QStringLiteral("syncOfflineBanner"));
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* icon = new QLabel(banner);
    icon->setPixmap(shellIcon(QStringLiteral("wifi_off")).pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout();
    words->setSpacing(4);
    auto* title = wrapped(texts.syncOfflineTitle(), NelvoTextStyle::titleSmall, banner);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    words->addWidget(title);
    auto* message = wrapped(syncOfflineMessage(texts, pending), NelvoTextStyle::bodyMedium, banner);
    message->setObjectName(QStringLiteral("syncOfflineMessage"));
    words->addWidget(message);
    row->addLayout(words, 1);
    banner->column()->addLayout(row);
    return banner;
}

}  // namespace

// The clock is kept by reference, so it must outlive the page; a temporary must not be passed.
// startWatching comes last, when navigate_ and clock_ are set and the object is already a
// SyncCenterPage, so a virtual call made from it reaches the buildContent below. From the base
// constructor it would not.
SyncCenterPage::SyncCenterPage(ProviderContainer* container, std::function<void(const QString&)> navigate,
                               const Clock& clock, QWidget* parent)
    : SyncPageFrame(container, parent), navigate_(std::move(navigate)), clock_(clock) {
    setObjectName(QStringLiteral("syncCenterPage"));
    startWatching();
}

QWidget* SyncCenterPage::buildContent() {
    const AppLocalizations& texts = localizationsOf(this);
    // Before a first status exists a default snapshot stands in, so the page is drawn in full
    // rather than left blank.
    const SyncStatusSnapshot snapshot = status().value_or(SyncStatusSnapshot{});
    const AppSettings current = settings();
    const std::optional<AppSession> signedIn = session();

    auto* body = new QWidget;
    QVBoxLayout* list = column(body, 16);

    // The state is worked out against the time of this build. The passing of time alone therefore
    // shows only when the page is built again, and a fixed clock gives a repeatable result.
    const SyncDisplayState state = resolveSyncDisplayState(snapshot, current, DateTime::now(clock_));
    const SyncStatusPresentation look = syncStatusPresentation(texts, state);
    // The fourth argument is the panel's content, as in activityPanel; the header has none and
    // carries only the dot at its end. The dot's colour is taken from the theme now and stays
    // until the next build.
    auto* header =
        new SecurityPanel(look.label, syncStateSubtitle(texts, state, snapshot.pendingJobs), look.icon,
                          nullptr, new StateDot(look.colorFor(NelvoTheme::current().colorScheme)));
    header->setObjectName(QStringLiteral("syncStatusHeader"));
    list->addWidget(header);

    auto* counts = new QHBoxLayout();
    counts->setSpacing(12);
    auto* pending = new MetricCard(texts.syncPending(), QString::number(snapshot.pendingJobs),
                                   shellIcon(QStringLiteral("history")), kPendingAccent);
    pending->setObjectName(QStringLiteral("syncPendingMetric"));
    auto* failed = new MetricCard(texts.syncFailed(), QString::number(snapshot.failedJobs),
                                  nelvoIcon(NelvoIconName::error), kFailedAccent);
    failed->setObjectName(QStringLiteral("syncFailedMetric"));
    // Equal stretch factors share the width evenly between the two cards, whatever the length of
    // their numbers.
    counts->addWidget(pending, 1);
    counts->addWidget(failed, 1);
    list->addLayout(counts);

    if (!snapshot.isOnline) {
        list->addWidget(offlineBanner(texts, snapshot.pendingJobs));
    }
    list->addWidget(activityPanel(snapshot, current));
    list->addWidget(navigationCards(snapshot, canManageStoreConfig(signedIn)));
    // The stretch takes up spare height, which keeps the panels together at the top of a tall
    // window.
    list->addStretch(1);
    return body;
}

// The syncing flag decides three things that must change together: the progress bar, the button's
// form and the panel's subtitle.
QWidget* SyncCenterPage::activityPanel(const SyncStatusSnapshot& snapshot, const AppSettings& current) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    if (snapshot.isSyncing) {
        auto* progress = new QProgressBar(content);
        progress->setObjectName(QStringLiteral("syncActivityProgress"));
        // A range from 0 to 0 turns a QProgressBar into a busy indicator, since the snapshot tells
        // that a sync runs but not how far it is.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedHeight(4);
        lines->addWidget(progress);
        lines->addSpacing(12);
    }
    auto* chips = new QWidget(content);
    chips->setObjectName(QStringLiteral("syncActivityChips"));
    auto* flow = new WrapLayout(chips, 10, 10);
    auto* lastSynced = new InsightChip(syncLastSyncedLabel(texts, snapshot.lastSuccessfulSyncAt),
                                       InsightChipVariant::subtle, shellIcon(QStringLiteral("history")));
    lastSynced->setObjectName(QStringLiteral("syncLastSyncedChip"));
    flow->addWidget(lastSynced);
    auto* mode = new InsightChip(syncModeLabel(texts, current.syncMode), InsightChipVariant::subtle,
                                 shellIcon(QStringLiteral("settings")));
    mode->setObjectName(QStringLiteral("syncModeChip"));
    flow->addWidget(mode);
    // Both counts must be zero: with 0 pending and 2 failed the chip is left out, and the flow
    // holds only the last sync and the mode.
    if (snapshot.pendingJobs == 0 && snapshot.failedJobs == 0) {
        auto* upToDate = new InsightChip(texts.syncEverythingUpToDate(), InsightChipVariant::success,
                                         nelvoIcon(NelvoIconName::checkCircle));
        upToDate->setObjectName(QStringLiteral("syncUpToDateChip"));
        flow->addWidget(upToDate);
    }
    lines->addWidget(chips);
    lines->addSpacing(16);

    NelvoButton* button = nullptr;
    // During a sync the button is made with an empty press callback, so it cannot ask for a second
    // run.
    if (snapshot.isSyncing) {
        button = NelvoButton::primary(texts.syncSynccenterSyncing(), {}, {}, true);
    } else {
        ProviderContainer* c = container();
        // The lambda keeps the raw container pointer, so the container must outlive the button.
        // The engine controls are looked up at the press, not at the build, and without a
        // container a press does nothing.
        button = NelvoButton::primary(texts.manualSync(), nelvoIcon(NelvoIconName::sync), [c] {
            if (c) {
                c->read(syncEngineControlsProvider)->manualSync("manual");
            }
        });
    }
    button->setObjectName(QStringLiteral("syncManualButton"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Polishing applies the style and its font before the layout asks for the size hint, which the
    // fixed size policy then holds the button to.
    button->ensurePolished();
    lines->addWidget(button, 0, Qt::AlignLeading);

    auto* panel = new SecurityPanel(
        texts.syncActivity(),
        snapshot.isSyncing ? texts.syncSynccenterSyncing() : texts.syncCenterActivityIdleSubtitle(),
        nelvoIcon(NelvoIconName::sync), content);
    panel->setObjectName(QStringLiteral("syncActivityPanel"));
    return panel;
}

// The cards come from a table, so a new destination needs only a new entry. The order of the
// entries is the order on the page.
QWidget* SyncCenterPage::navigationCards(const SyncStatusSnapshot& snapshot, bool canManageSettings) {
    const AppLocalizations& texts = localizationsOf(this);
    struct Entry {
        QString title;
        QString subtitle;
        QString route;
        QIcon icon;
        std::int64_t count;
        // Chooses the look of the count chip: error for failed work, subtle otherwise.
        bool errorCount;
    };
    // A count of 0 means no chip, which is why history and diagnostics pass 0. With 3 pending and
    // 0 failed, the pending card shows a subtle "3" and the failed card shows no number.
    std::vector<Entry> entries{
        {texts.syncHistoryTitle(), texts.syncHistorySubtitle(), QStringLiteral("/sync/history"),
         shellIcon(QStringLiteral("history")), 0, false},
        {texts.syncPendingOperationsTitle(), texts.syncPendingOperationsSubtitle(),
         QStringLiteral("/sync/pending"), nelvoIcon(NelvoIconName::inbox), snapshot.pendingJobs, false},
        {texts.syncFailedOperationsTitle(), texts.syncFailedOperationsSubtitle(),
         QStringLiteral("/sync/failed"), nelvoIcon(NelvoIconName::error), snapshot.failedJobs, true},
        {texts.syncDiagnosticsTitle(), texts.syncDiagnosticsSubtitle(), QStringLiteral("/sync/diagnostics"),
         nelvoIcon(NelvoIconName::info), 0, false},
    };
    // Appended after the fixed entries, so the settings card is the last one and its absence moves
    // no other card.
    if (canManageSettings) {
        entries.push_back({texts.syncAdvancedSettingsTitle(), texts.syncAdvancedSettingsSubtitle(),
                           QStringLiteral("/sync/settings"), shellIcon(QStringLiteral("settings")), 0,
                           false});
    }
    auto* holder = new QWidget;
    auto* cards = new QVBoxLayout(holder);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    const QRgb primary = NelvoTheme::current().colorScheme.primary;
    for (const Entry& entry : entries) {
        auto* card = new SyncCard(12, 16);
        card->setObjectName(QStringLiteral("syncNavCard"));
        // The cards share one object name; the route property is what tells them apart.
        card->setProperty("route", entry.route);
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        auto* icon = new QLabel(card);
        QPixmap pixmap = entry.icon.pixmap(24, 24);
        {
            // SourceIn keeps the alpha of the pixmap and replaces its colour, so the icon's shape
            // is filled with the primary colour. The inner block ends the painter before the
            // pixmap is handed to the label; a pixmap should not be copied while it is being
            // painted on.
            QPainter tint(&pixmap);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(pixmap.rect(), QColor::fromRgba(primary));
        }
        icon->setPixmap(pixmap);
        row->addWidget(icon);
        auto* words = new QVBoxLayout();
        words->setSpacing(2);
        auto* title = wrapped(entry.title, NelvoTextStyle::titleSmall, card);
        QFont strong = title->font();
        strong.setWeight(QFont::DemiBold);
        title->setFont(strong);
        words->addWidget(title);
        auto* subtitle = wrapped(entry.subtitle, NelvoTextStyle::bodySmall, card);
        NelvoText::setTone(subtitle, NelvoTextTone::secondary);
        words->addWidget(subtitle);
        row->addLayout(words, 1);
        if (entry.count > 0) {
            auto* chip =
                new InsightChip(QString::number(entry.count),
                                entry.errorCount ? InsightChipVariant::error : InsightChipVariant::subtle);
            chip->setObjectName(QStringLiteral("syncNavCount"));
            row->addWidget(chip);
        }
        auto* chevron = new QLabel(card);
        // The arrow points the way the text reads: left in a right-to-left layout, right
        // otherwise.
        chevron->setPixmap(nelvoIcon(layoutDirection() == Qt::RightToLeft ? NelvoIconName::chevronLeft
                                                                          : NelvoIconName::chevronRight)
                               .pixmap(20, 20));
        row->addWidget(chevron);
        card->column()->addLayout(row);
        // A copy, because the table of entries is gone when this method returns, long before a
        // card can be pressed.
        const QString route = entry.route;
        card->setOnPressed([this, route] {
            // An empty std::function throws when called, so a page made without navigation ignores
            // the press.
            if (navigate_) {
                navigate_(route);
            }
        });
        cards->addWidget(card);
    }
    return holder;
}

namespace {

// The lambda holds the router's address, not the context, which may be gone when a card is
// pressed. The router itself must outlive the page.
const PageRegistration kSyncCenterPage{
    "SyncCenterPage", [](const PageContext& context) -> QWidget* {
        Router* router = &context.router;
        return new SyncCenterPage(context.container, [router](const QString& to) { router->go(to); });
    }};

}  // namespace

}  // namespace nelvo
