/*
 * Builds the bar's widgets once and turns most clicks into signals, leaving navigation, history,
 * search and the drawer to whoever listens; theme, full screen, view refresh and the shortcuts
 * manager are handled here. The setters store what they are given and then redo what depends on
 * it: location, entries and staff names end in refreshCrumbs, while layout and width changes end
 * in applyWidth. Two widths are in play: the bar's own helps choose the visible parts, and the
 * window's sets the scale of the buttons and the search trigger. Theme and language changes arrive
 * through changeEvent, which renews the texts and icons the child widgets hold.
 */
#include "shell/app_top_bar.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/display/gradient_accent_line.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shell/domain/shell_metrics.h"
#include "features/shortcuts/presentation/shortcut_tooltip.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"
#include "shell/shell_icons.h"
#include "shell/theme_toggle.h"
#include "shell/top_bar_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

// Plain text keeps markup characters in a store name literal. The explicit minimum of 40 replaces
// the label's own minimum, which would be the full text width, so a long name is cut off instead
// of forcing the bar wider.
QLabel* barLabel(const QString& name, const QFont& font) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setMinimumWidth(40);
    return label;
}

}  // namespace

// The container may be null: the search tooltip is then a fixed text and toggleTheme does nothing.
AppTopBar::AppTopBar(ProviderContainer* container, QWidget* parent) : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("appTopBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const AppLocalizations& texts = localizationsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(6);
    column->addWidget(new GradientAccentLine(2, 1, this));

    mainRow_ = new QHBoxLayout;
    mainRow_->setContentsMargins(12, 4, 12, 0);
    mainRow_->setSpacing(10);
    column->addLayout(mainRow_);

    menu_ = new ShellChromeButton(QStringLiteral("shellMenuButton"), shellIcon(QStringLiteral("menu")), this);
    menu_->setAccessibleName(QStringLiteral("menu"));
    connect(menu_, &ShellChromeButton::clicked, this, &AppTopBar::drawerRequested);
    mainRow_->addWidget(menu_);

    // Title and subtitle share one widget so that applyWidth can hide both at once. The cap of 260
    // keeps a long store name from taking room from the search trigger.
    titleBlock_ = new QWidget(this);
    titleBlock_->setObjectName(QStringLiteral("shellTitleBlock"));
    auto* titleColumn = new QVBoxLayout(titleBlock_);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    title_ = barLabel(QStringLiteral("shellTitle"), nelvoFont(16, 800));
    title_->setText(texts.appTitle());
    subtitle_ = barLabel(QStringLiteral("shellSubtitle"), nelvoFont(11.5));
    titleColumn->addWidget(title_);
    titleColumn->addWidget(subtitle_);
    titleBlock_->setMaximumWidth(260);
    mainRow_->addWidget(titleBlock_, 0);

    // The equal stretches at both ends share the room that the search trigger's maximum width
    // leaves over, which keeps back, forward and search centred as one group. The layout itself
    // has the only stretch factor in the main row, so spare width goes here and not to the title
    // or the end row.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addStretch(1);
    navButtons_ = new NavButtonGroup(this);
    connect(navButtons_, &NavButtonGroup::back, this, &AppTopBar::back);
    connect(navButtons_, &NavButtonGroup::forward, this, &AppTopBar::forward);
    middle->addWidget(navButtons_);
    search_ = new SearchTrigger(this);
    if (container_) {
        // The label is passed as a function, so it can be looked up again in the language then in
        // force. The fixed tooltip of the other branch has to be renewed in changeEvent.
        attachShortcutTooltip(container_, search_, "search.global",
                              [this] { return localizationsOf(this).shellAppshellSearchEverything(); });
    } else {
        search_->setToolTip(texts.shellAppshellSearchEverything());
    }
    connect(search_, &SearchTrigger::clicked, this, &AppTopBar::searchRequested);
    middle->addWidget(search_, 1);
    middle->addStretch(1);
    mainRow_->addLayout(middle, 1);

    endRow_ = new QHBoxLayout;
    endRow_->setSpacing(6);
    // Sync indicator, alerts and theme buttons live in a widget of their own, so one setVisible
    // call removes them at mobile width. The branch selector and the account button are placed
    // directly in endRow_ and are not affected by that call.
    endTools_ = new QWidget(this);
    auto* tools = new QHBoxLayout(endTools_);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(6);
    alerts_ = new ShellChromeButton(QStringLiteral("shellAlertsButton"),
                                    shellIcon(QStringLiteral("notifications_active")), endTools_);
    alerts_->setFilled(true);
    alerts_->setToolTip(texts.notificationsStudioTitle());
    connect(alerts_, &ShellChromeButton::clicked, this,
            [this] { emit navigate(QStringLiteral("/notification-preferences")); });
    theme_ = new ShellChromeButton(QStringLiteral("shellThemeButton"), shellIcon(QStringLiteral("dark_mode")),
                                   endTools_);
    theme_->setFilled(true);
    connect(theme_, &ShellChromeButton::clicked, this, &AppTopBar::toggleTheme);
    tools->addWidget(alerts_);
    tools->addWidget(theme_);
    endRow_->addWidget(endTools_);
    mainRow_->addLayout(endRow_);

    crumbs_ = new BreadcrumbBar(this);
    connect(crumbs_, &BreadcrumbBar::navigate, this, &AppTopBar::navigate);
    auto* crumbRow = new QHBoxLayout;
    crumbRow->setContentsMargins(12, 0, 12, 0);
    crumbRow->addWidget(crumbs_);
    column->addLayout(crumbRow);

    // These calls come last because together they reach the subtitle, the theme button, the
    // breadcrumbs and the width-dependent parts, all of which must exist by now.
    setStoreName({});
    refreshThemeButton();
    refreshCrumbs();
    applyWidth();
}

// Replaces the widget in a slot: the old one is deleted, which also takes it out of the row, and
// the new one is inserted. Passing the widget already in place changes nothing; without that check
// it would be deleted and then inserted. Null just empties the slot. The slot is a QPointer, so a
// widget destroyed elsewhere reads as null here and is not deleted twice.
void AppTopBar::placeSeam(QHBoxLayout* row, QPointer<QWidget>& slot, QWidget* widget, int index) {
    if (slot == widget) {
        return;
    }
    delete slot.data();
    slot = widget;
    if (widget) {
        // The index was computed before the old widget left the row, so it can be one too high.
        // With tools and account in the row the caller passes 2, the deletion leaves a count of 1,
        // and the new button goes in at 1, still last.
        row->insertWidget(std::min(index, int(row->count())), widget);
        // Giving a widget a new parent hides it, so it has to be shown explicitly.
        widget->show();
    }
}

void AppTopBar::setAccountButton(QWidget* button) {
    if (button) {
        button->setParent(this);
    }
    placeSeam(endRow_, account_, button, endRow_->count());
}

void AppTopBar::setBranchSelector(QWidget* selector) {
    if (selector) {
        selector->setParent(this);
    }
    placeSeam(endRow_, branchSelector_, selector, 0);
    // placeSeam has just shown the selector, whatever the width; this hides it again where the
    // current layout has no room for it.
    applyWidth();
}

// The indicator becomes a child of endTools_, ahead of the alerts button, and therefore disappears
// with that group at mobile width.
void AppTopBar::setSyncIndicator(QWidget* indicator) {
    if (indicator) {
        indicator->setParent(endTools_);
        static_cast<QHBoxLayout*>(endTools_->layout())->insertWidget(0, indicator);
    }
    delete syncIndicator_.data();
    syncIndicator_ = indicator;
}

void AppTopBar::setMobileLayout(bool mobile) {
    mobileLayout_ = mobile;
    applyWidth();
}

void AppTopBar::setLocation(const QString& location) {
    location_ = location;
    refreshCrumbs();
}

void AppTopBar::setEntries(const std::vector<NavEntry>& entries) {
    entries_ = entries;
    refreshCrumbs();
}

void AppTopBar::setHistoryState(bool canGoBack, bool canGoForward) {
    navButtons_->setState(canGoBack, canGoForward);
}

void AppTopBar::setWindowWidth(int width) {
    // Stored before applyWidth runs, because the search trigger's maximum width is computed from
    // it.
    windowWidth_ = width;
    const double scale = shellScale(width);
    navButtons_->setScale(scale);
    search_->setScale(searchTriggerScale(width));
    for (ShellChromeButton* button : {menu_, alerts_, theme_}) {
        button->setSide(int(34 * scale));
    }
    applyWidth();
}

// Keeps the trimmed name, not the text shown. A name of blanks counts as none and gives the
// localized fallback, and changeEvent can pass storeName_ back in to get that fallback in the new
// language. The tooltip repeats the whole text for when the label is cut off.
void AppTopBar::setStoreName(const QString& storeName) {
    storeName_ = storeName.trimmed();
    subtitle_->setText(storeName_.isEmpty() ? localizationsOf(this).dashboardSubtitle() : storeName_);
    subtitle_->setToolTip(subtitle_->text());
}

void AppTopBar::setStaffNames(std::function<std::optional<QString>(const QString&)> names) {
    staffNames_ = std::move(names);
    refreshCrumbs();
}

// Computes the trail afresh from the stored location, entries and staff names, so nothing cached
// can go stale. An id without an entry yields no label, and the choice of a substitute is left to
// buildCrumbs.
std::vector<RouteCrumb> AppTopBar::crumbs() const {
    CrumbLabels labels;
    labels.appTitle = localizationsOf(this).appTitle();
    labels.feature = [this](const QString& id) -> std::optional<QString> {
        const auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const NavEntry& e) { return e.id == id; });
        return it == entries_.end() ? std::nullopt : std::optional<QString>(it->label);
    };
    labels.staffMember = staffNames_;
    return buildCrumbs(location_, labels);
}

void AppTopBar::refreshCrumbs() {
    crumbs_->setCrumbs(crumbs());
}

// Safe to repeat: it derives everything from the current widths and the layout flag, and signals
// only a real change.
void AppTopBar::applyWidth() {
    const TopBarParts parts = topBarPartsFor(width(), mobileLayout_);
    menu_->setVisible(parts.menuButton);
    titleBlock_->setVisible(parts.title);
    navButtons_->setVisible(parts.navButtons);
    crumbs_->setVisible(parts.breadcrumbs);
    endTools_->setVisible(!parts.mobileWidth);
    if (branchSelector_) {
        branchSelector_->setVisible(parts.branchSelector);
    }
    const double scale = searchTriggerScale(windowWidth_);
    // At mobile width the trigger may fill the row. Otherwise the cap is scaled: at a scale of 1
    // it is 320 for a compact width and 480 above that.
    search_->setMaximumWidth(parts.mobileWidth ? QWIDGETSIZE_MAX
                                               : int((parts.compactWidth ? 320 : 480) * scale));
    // compact_ is updated before the signal, so a listener calling isCompact() sees the new value.
    // A change found during construction reaches no listener, so an owner has to read isCompact()
    // once for the starting state.
    if (parts.mobileWidth != compact_) {
        compact_ = parts.mobileWidth;
        emit compactChanged(compact_);
    }
}

// Only stores the new mode. The button's icon and tooltip follow in changeEvent, once the style or
// palette changes.
void AppTopBar::toggleTheme() {
    if (!container_) {
        return;
    }
    auto settings = container_->notifier(appSettingsControllerProvider);
    const std::string next =
        toggledThemeMode(settings->current().themeMode, NelvoTheme::current().brightness());
    startGuarded(this, settings->setThemeMode(next), {}, {}, "top_bar.toggle_theme");
}

void AppTopBar::toggleFullscreen() {
    QWidget* top = window();
    if (top->isFullScreen()) {
        top->showNormal();
    } else {
        top->showFullScreen();
    }
}

// Does nothing when the location has no refresh target or no refresher has been set.
void AppTopBar::refreshCurrentView() {
    if (const auto target = viewRefreshTargetFor(location_); target && refresh_) {
        refresh_(*target);
    }
}

void AppTopBar::openShortcutsManager() const {
    if (openShortcuts_) {
        openShortcuts_();
    }
}

// The handlers capture this bar, so they must not be called after it is destroyed. Back, forward
// and search emit the same signals as the buttons, which gives keyboard and mouse one path.
QHash<QString, std::function<void()>> AppTopBar::globalShortcutHandlers() {
    const auto go = [this](const char* location) {
        // Copies only the pointer, which stays valid because go is called with string literals
        // alone.
        return [this, location] { emit navigate(QString::fromLatin1(location)); };
    };
    return {
        {QStringLiteral("help.open"), [this] { openShortcutsManager(); }},
        {QStringLiteral("search.global"), [this] { emit searchRequested(); }},
        {QStringLiteral("alerts.open"), go("/alerts")},
        {QStringLiteral("theme.toggle"), [this] { toggleTheme(); }},
        {QStringLiteral("profile.open"), go("/account")},
        {QStringLiteral("settings.open"), go("/settings")},
        {QStringLiteral("view.refresh"), [this] { refreshCurrentView(); }},
        {QStringLiteral("fullscreen.toggle"), [this] { toggleFullscreen(); }},
        {QStringLiteral("nav.dashboard"), go("/dashboard")},
        {QStringLiteral("nav.pos"), go("/pos")},
        {QStringLiteral("nav.products"), go("/products")},
        {QStringLiteral("nav.customers"), go("/customers")},
        {QStringLiteral("nav.invoices"), go("/invoices")},
        {QStringLiteral("nav.inventory"), go("/inventory")},
        {QStringLiteral("nav.reports"), go("/reports")},
        {QStringLiteral("nav.settings"), go("/settings")},
        {QStringLiteral("nav.back"), [this] { emit back(); }},
        {QStringLiteral("nav.forward"), [this] { emit forward(); }},
    };
}

// The button shows the mode a click leads to, not the present one: in the dark theme it has the
// light icon and the light theme's name.
void AppTopBar::refreshThemeButton() {
    const bool dark = NelvoTheme::current().tokens.isDark;
    const AppLocalizations& texts = localizationsOf(this);
    theme_->setIcon(shellIcon(dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode")));
    theme_->setToolTip(dark ? texts.lightTheme() : texts.darkTheme());
}

void AppTopBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void AppTopBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        refreshThemeButton();
    }
    // Texts handed to child widgets do not translate themselves, so each is set again here. Crumbs
    // are rebuilt because their labels include the localized app title.
    if (event->type() == QEvent::LanguageChange) {
        const AppLocalizations& texts = localizationsOf(this);
        title_->setText(texts.appTitle());
        search_->setAccessibleName(texts.shellSearchmodalSearchAnything());
        if (!container_) {
            search_->setToolTip(texts.shellAppshellSearchEverything());
        }
        alerts_->setToolTip(texts.notificationsStudioTitle());
        setStoreName(storeName_);
        refreshThemeButton();
        refreshCrumbs();
        search_->update();
    }
}

void AppTopBar::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    paintCard(p, QRectF(rect()), {toQColor(t.surface), toQColor(t.border), 14});
}

}  // namespace nelvo
