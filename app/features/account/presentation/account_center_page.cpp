/*
 * Shows the account centre as a scrolling column of panels, rebuilt as a whole whenever its inputs
 * change. Changes in the sign-in, security or settings state and in the language queue one
 * rebuild, while crossing the wide threshold rebuilds at once. Each rebuild reads the providers,
 * condenses them into one view value and hands that to the panel builders; without a session a
 * progress ring appears instead. The builders also depend on the shared wide flag, which must be
 * up to date before they run.
 */
#include "features/account/presentation/account_center_page.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "features/account/domain/account_identity.h"
#include "features/account/presentation/account_avatar.h"
#include "features/account/presentation/account_center_labels.h"
#include "features/account/presentation/account_center_view.h"
#include "features/account/presentation/account_icons.h"
#include "features/account/presentation/account_texts.h"
#include "features/auth/auth.h"
#include "features/security/security.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

namespace {

constexpr int kListPadding = 24;
constexpr int kPanelGap = 18;

namespace texts = account_texts;

// Items may arrive without a parent; adding them to the layout places them under the holder, which
// then owns them. The one spacing value serves both directions.
QWidget* flowOf(const QList<QWidget*>& items, int spacing, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* flow = new WrapLayout(holder, spacing, spacing);
    for (QWidget* item : items) {
        flow->addWidget(item);
    }
    return holder;
}

// Two panels side by side with equal heights when wide, else one above the other.
QLayout* pairOf(QWidget* first, QWidget* second, bool wide) {
    // The cast gives both branches of the conditional a common type, since the two layout classes
    // do not convert to each other.
    QBoxLayout* pair = wide ? static_cast<QBoxLayout*>(new QHBoxLayout()) : new QVBoxLayout();
    pair->setSpacing(kPanelGap);
    pair->setContentsMargins(0, 0, 0, 0);
    // Equal stretch factors give both panels the same claim to the space, whichever direction the
    // pair runs.
    pair->addWidget(first, 1);
    pair->addWidget(second, 1);
    return pair;
}

// Makes a wrapping body text, so a long sentence grows downwards instead of widening the column,
// which has no horizontal scroll bar.
QLabel* line(const QString& text, QWidget* parent) {
    auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, parent);
    label->setWordWrap(true);
    keepStartAligned(label);
    return label;
}

}  // namespace

AccountCenterPage::AccountCenterPage(ProviderContainer* container,
                                     std::function<void(const QString&)> navigate, QWidget* parent)
    : QWidget(parent), container_(container), navigate_(std::move(navigate)), scroll_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("accountCenterPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size. This makes the labels wrap at the visible width and
    // lets the stretches in the content fill a tall window.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
    // Without a container nothing is observed and buildContent() works from defaults, which leaves
    // the page on its progress ring.
    if (container_) {
        container_->listen(
            authControllerProvider, this, [this](const auto&) { scheduleRebuild(); }, false);
        container_->listen(
            securityControllerProvider, this, [this](const auto&) { scheduleRebuild(); }, false);
        container_->listen(
            appSettingsControllerProvider, this, [this](const auto&) { scheduleRebuild(); }, false);
    }
    // Must be set before the first rebuild, which arranges the panels by it. The width is
    // provisional until the page has been laid out; resizeEvent() corrects the arrangement if the
    // final width falls on the other side of the threshold.
    wide_ = isAccountCenterWide(availableWidth());
    rebuild();
}

int AccountCenterPage::availableWidth() const {
    return width();
}

void AccountCenterPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = isAccountCenterWide(availableWidth());
    // Rebuilds on crossing the threshold and not on each resize: 759 to 760 rebuilds, while 900 to
    // 1000 leaves the adjusting to the existing layouts.
    if (wide != wide_) {
        wide_ = wide;
        rebuild();
    }
}

void AccountCenterPage::changeEvent(QEvent* event) {
    // The texts are fixed when the widgets are built, so a new language needs new content.
    if (event->type() == QEvent::LanguageChange) {
        scheduleRebuild();
    }
    QWidget::changeEvent(event);
}

// Gathers changes into one rebuild on the next turn of the event loop. The delay also means that a
// button whose press changes a provider is not deleted while it is still handling that press.
void AccountCenterPage::scheduleRebuild() {
    // Several providers often change together (a sign-in rebuilds the security snapshot).
    if (rebuildQueued_) {
        return;
    }
    rebuildQueued_ = true;
    // Passing the page as the timer's context drops the callback if the page is destroyed before
    // it fires.
    QTimer::singleShot(0, this, [this] {
        // Cleared before rebuilding, so that a change reported during the rebuild can queue
        // another one instead of being lost.
        rebuildQueued_ = false;
        rebuild();
    });
}

void AccountCenterPage::rebuild() {
    // Read before the swap, since replacing the content resets the scroll range and would move the
    // reader away from their place.
    const int scrolled = scroll_->verticalScrollBar()->value();
    QWidget* content = buildContent();
    // takeWidget() hands ownership back to the caller, so the old content has to be deleted here.
    // On the first build it returns null, and deleting null does nothing.
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
    // The scroll bar clamps the value to its range, so an old position beyond the end of shorter
    // content is cut back.
    scroll_->verticalScrollBar()->setValue(scrolled);
}

// Returns a widget without a parent; rebuild() gives it to the scroll area, which takes ownership.
QWidget* AccountCenterPage::buildContent() {
    std::optional<AppSession> session;
    SecuritySnapshot security = SecuritySnapshot::defaults();
    AppSettings settings;
    if (container_) {
        const auto auth = container_->read(authControllerProvider);
        // Until the sign-in state has a value the session stays empty, and the page waits below.
        if (auth.valueOrNull()) {
            session = *auth.valueOrNull();
        }
        security = securitySnapshotOrDefault(container_->read(securityControllerProvider));
        settings = container_->notifier(appSettingsControllerProvider)->current();
    }

    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(kListPadding, kListPadding, kListPadding, kListPadding);
    list->setSpacing(kPanelGap);
    // Set on each build, so it follows the session in both directions: signing out brings the ring
    // back.
    waiting_ = !session;
    if (!session) {
        // The stretches above and below share the spare height equally and so centre the ring
        // vertically.
        list->addStretch(1);
        list->addWidget(new ProgressRing(40, 4, std::nullopt, body), 0, Qt::AlignCenter);
        list->addStretch(1);
        return body;
    }
    // Computed once per build, so all panels show the same state even if a provider changes soon
    // after.
    const AccountCenterView view = accountCenterView(localizationsOf(this), *session, security, settings);
    list->addWidget(buildAccountPanel(view));
    list->addLayout(pairOf(buildQuickActions(), buildPreferences(view), wide_));
    list->addLayout(pairOf(buildModules(), buildActivity(view), wide_));
    // Takes the spare height in a tall window, so the panels stay at the top instead of being
    // pulled apart.
    list->addStretch(1);
    return body;
}

// Makes a press handler that owns its copy of the location. It captures the page and looks at the
// callback when pressed, so an empty callback makes the press do nothing. The handler must not
// outlive the page; its buttons are part of the page's content.
std::function<void()> AccountCenterPage::goTo(QString location) const {
    return [this, location = std::move(location)] {
        if (navigate_) {
            navigate_(location);
        }
    };
}

QWidget* AccountCenterPage::buildAccountPanel(const AccountCenterView& view) {
    auto* account = new QWidget;
    auto* accountColumn = new QVBoxLayout(account);
    accountColumn->setContentsMargins(0, 0, 0, 0);
    accountColumn->setSpacing(16);
    auto* header = new QHBoxLayout();
    header->setSpacing(16);
    // Radius 34 makes the avatar 68 across. It is built without the presence dot.
    auto* avatar = new AccountAvatar(34, 22, 900, false, account);
    avatar->setObjectName(QStringLiteral("accountCenterAvatar"));
    avatar->setInitials(view.initials);
    // Top alignment keeps the avatar level with the name when the text beside it grows over
    // several lines.
    header->addWidget(avatar, 0, Qt::AlignTop);
    auto* who = new QVBoxLayout();
    who->setSpacing(4);
    auto* name = NelvoText::label(view.name, NelvoTextStyle::headlineSmall, account);
    name->setObjectName(QStringLiteral("accountCenterName"));
    name->setWordWrap(true);
    keepStartAligned(name);
    who->addWidget(name);
    auto* email = NelvoText::label(view.email, NelvoTextStyle::bodyMedium, account);
    NelvoText::setTone(email, NelvoTextTone::secondary);
    // A hidden label takes no room in the layout, so an account without an email shows no gap.
    email->setVisible(!view.email.isEmpty());
    keepStartAligned(email);
    who->addWidget(email);
    QList<QWidget*> roleChips;
    for (const QString& role : view.roles) {
        auto* chip = new InsightChip(role, InsightChipVariant::subtle);
        chip->setObjectName(QStringLiteral("accountRoleChip"));
        roleChips << chip;
    }
    // Without roles neither the spacing nor an empty chip row is added.
    if (!roleChips.isEmpty()) {
        who->addSpacing(4);
        who->addWidget(flowOf(roleChips, 8, account));
    }
    // The stretch gives the text column all the width beside the avatar, which the wrapping name
    // needs.
    header->addLayout(who, 1);
    accountColumn->addLayout(header);
    accountColumn->addWidget(buildWorkspaceChips(view, account));
    accountColumn->addWidget(buildFigures(view, account));
    auto* accountPanel = new SecurityPanel(texts::kAccount, texts::kAccountPanelSubtitle,
                                           accountIcon(AccountIconName::person), account);
    accountPanel->setObjectName(QStringLiteral("accountPanelAccount"));
    return accountPanel;
}

// The store chip is present in every case, because the view supplies a store text even without a
// store. Branch and tenant chips appear when the view has them, so the row holds one to three
// chips.
QWidget* AccountCenterPage::buildWorkspaceChips(const AccountCenterView& view, QWidget* account) {
    QList<QWidget*> workspaceChips;
    auto* storeChip = new InsightChip(view.workspace.store, InsightChipVariant::gradient,
                                      accountIcon(AccountIconName::storefront));
    storeChip->setObjectName(QStringLiteral("accountStoreChip"));
    workspaceChips << storeChip;
    if (view.workspace.branch) {
        auto* chip = new InsightChip(*view.workspace.branch, InsightChipVariant::subtle);
        chip->setObjectName(QStringLiteral("accountBranchChip"));
        workspaceChips << chip;
    }
    if (view.tenantLabel) {
        auto* chip = new InsightChip(*view.tenantLabel, InsightChipVariant::subtle);
        chip->setObjectName(QStringLiteral("accountTenantChip"));
        workspaceChips << chip;
    }
    return flowOf(workspaceChips, 8, account);
}

QWidget* AccountCenterPage::buildFigures(const AccountCenterView& view, QWidget* account) {
    auto* stats = new QWidget(account);
    stats->setObjectName(QStringLiteral("accountQuickStats"));
    QBoxLayout* statsLayout =
        wide_ ? static_cast<QBoxLayout*>(new QHBoxLayout(stats)) : new QVBoxLayout(stats);
    statsLayout->setContentsMargins(0, 0, 0, 0);
    statsLayout->setSpacing(12);
    // Matched to the view's figures by position: entry 0 supplies the name and icon for figure 0,
    // and so on. Reordering either side alone would put icons and object names on the wrong
    // figures, and the view must hold at least three.
    static constexpr std::array<std::pair<const char*, AccountIconName>, 3> looks{{
        {"accountStatScore", AccountIconName::verifiedUser},
        {"accountStatTrustedDevices", AccountIconName::devices},
        {"accountStatActiveSessions", AccountIconName::history},
    }};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const AccountCenterFigure& figure = view.figures[i];
        auto* stat = new SecurityQuickStat(figure.label, QString::number(figure.value), figure.caption,
                                           accountIcon(looks[i].second), stats);
        stat->setObjectName(QString::fromLatin1(looks[i].first));
        if (wide_) {
            // In a row the figures share the width equally up to 280 each. Three of them with two
            // gaps of 12 fill 864; a wider panel leaves the rest empty.
            stat->setMaximumWidth(280);
            statsLayout->addWidget(stat, 1);
        } else {
            statsLayout->addWidget(stat);
        }
    }
    if (wide_) {
        // Absorbs the width left once the figures reach their maximum, which keeps them together
        // at the start of the row.
        statsLayout->addStretch(0);
    }
    return stats;
}

// One primary button leads, followed by the secondary ones in the order of the table. The settings
// label comes from the localisations, the other labels from the account texts.
QWidget* AccountCenterPage::buildQuickActions() {
    const AppLocalizations& l10n = localizationsOf(this);
    QList<QWidget*> buttons;
    auto* securityCenter =
        NelvoButton::primary(texts::kSecurityCenter, accountIcon(AccountIconName::shield), goTo("/security"));
    buttons << securityCenter;
    const std::pair<QString, QString> outlined[] = {
        {texts::kPasskeysDevices, QStringLiteral("/security/devices")},
        {texts::kCurrentSessions, QStringLiteral("/security/sessions")},
        {l10n.settingsLabel(), QStringLiteral("/settings")},
        {texts::kNotifications, QStringLiteral("/notification-preferences")},
    };
    for (const auto& [label, location] : outlined) {
        auto* button = new NelvoButton(label, NelvoButtonVariant::secondary);
        button->setOnPressed(goTo(location));
        buttons << button;
    }
    for (QWidget* button : buttons) {
        // A fixed policy holds each button at its size hint, so the flow wraps whole buttons and
        // does not stretch them.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Measured in the font the style gives it, not the default one.
        button->ensurePolished();
    }
    // The flow is created without a parent and passed to the panel as its content.
    auto* quickPanel = new SecurityPanel(texts::kQuickActions, texts::kQuickActionsSubtitle,
                                         accountIcon(AccountIconName::bolt), flowOf(buttons, 12, nullptr));
    quickPanel->setObjectName(QStringLiteral("accountPanelQuickActions"));
    return quickPanel;
}

QWidget* AccountCenterPage::buildPreferences(const AccountCenterView& view) {
    auto* preferences = new QWidget;
    auto* preferenceLines = new QVBoxLayout(preferences);
    preferenceLines->setContentsMargins(0, 0, 0, 0);
    preferenceLines->setSpacing(8);
    for (const QString& text : view.preferences) {
        preferenceLines->addWidget(line(text, preferences));
    }
    auto* settingsButton = new NelvoButton(localizationsOf(this).settingsLabel(), NelvoButtonVariant::ghost);
    settingsButton->setObjectName(QStringLiteral("accountPreferencesSettingsButton"));
    settingsButton->setOnPressed(goTo("/settings"));
    settingsButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The size hint depends on the styled font, so the style is applied before the layout measures
    // the button.
    settingsButton->ensurePolished();
    preferenceLines->addSpacing(4);
    // Leading alignment keeps the button at its own width and places it on the right in
    // right-to-left layouts.
    preferenceLines->addWidget(settingsButton, 0, Qt::AlignLeading);
    auto* preferencesPanel =
        new SecurityPanel(texts::kWorkspacePreferences, texts::kWorkspacePreferencesSubtitle,
                          accountIcon(AccountIconName::palette), preferences);
    preferencesPanel->setObjectName(QStringLiteral("accountPanelPreferences"));
    return preferencesPanel;
}

QWidget* AccountCenterPage::buildModules() {
    // The same for every account.
    QList<QWidget*> modules;
    // The application's own chip comes first and stands out by its success variant; the modules
    // after it are subtle.
    modules << new InsightChip(localizationsOf(this).appTitle(), InsightChipVariant::success);
    for (const QString& module :
         {texts::kModuleSecurity, texts::kModuleBusiness, texts::kModulePay, texts::kModuleAdmin}) {
        modules << new InsightChip(module, InsightChipVariant::subtle);
    }
    auto* modulesPanel = new SecurityPanel(texts::kConnectedModules, texts::kConnectedModulesSubtitle,
                                           accountIcon(AccountIconName::hub), flowOf(modules, 10, nullptr));
    modulesPanel->setObjectName(QStringLiteral("accountPanelModules"));
    return modulesPanel;
}

QWidget* AccountCenterPage::buildActivity(const AccountCenterView& view) {
    auto* activity = new QWidget;
    auto* activityLines = new QVBoxLayout(activity);
    activityLines->setContentsMargins(0, 0, 0, 0);
    activityLines->setSpacing(8);
    // The lines arrive fully worded in the view, so an empty list leaves the panel with its
    // heading and no lines.
    for (const QString& text : view.activity) {
        activityLines->addWidget(line(text, activity));
    }
    auto* activityPanel = new SecurityPanel(texts::kRecentActivity, texts::kRecentActivitySubtitle,
                                            accountIcon(AccountIconName::history), activity);
    activityPanel->setObjectName(QStringLiteral("accountPanelActivity"));
    return activityPanel;
}

namespace {

// Nothing refers to this object by name; its construction is what pairs the page's name with the
// function that creates it.
const PageRegistration kAccountCenterPage{
    "AccountCenterPage", [](const PageContext& context) -> QWidget* {
        // The page's callback keeps the router's address and not the context, so the context may
        // end after this call, but the router and the container must outlive the page.
        Router* router = &context.router;
        return new AccountCenterPage(context.container,
                                     [router](const QString& location) { router->go(location); });
    }};

}  // namespace

}  // namespace nelvo
