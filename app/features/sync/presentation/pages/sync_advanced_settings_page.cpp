/*
 * Builds the advanced sync settings as panels for mode, timing, batching and pausing, filled from
 * one reading of the settings. A control hands its new value to the settings controller, and the
 * task that comes back goes through one common save path, which shows a failure as a toast. Users
 * who may not manage the store configuration get a notice in place of the controls. Two row
 * helpers carry the layout and signal wiring that the number and switch settings share.
 */
#include "features/sync/presentation/pages/sync_advanced_settings_page.h"

#include "core/access/access_control.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/security/security.h"
#include "features/sync/presentation/sync_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace nelvo {

namespace {

// Passing the holder to the constructor installs the layout on it, so the holder owns it. The
// margins are zeroed because the style's default ones would add up in nested widgets.
QVBoxLayout* bareColumn(QWidget* holder, int gap) {
    auto* lines = new QVBoxLayout(holder);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(gap);
    return lines;
}

}  // namespace

SyncAdvancedSettingsPage::SyncAdvancedSettingsPage(ProviderContainer* container, const Clock& clock,
                                                   QWidget* parent)
    : SyncPageFrame(container, parent), clock_(clock) {
    setObjectName(QStringLiteral("syncAdvancedSettingsPage"));
    // Runs in this constructor's body, where clock_ is set and virtual calls resolve to this
    // class; neither holds while the base constructor runs.
    startWatching();
}

// Takes over the task and returns without waiting for it. The empty success handler means that a
// change that works shows no message from here.
void SyncAdvancedSettingsPage::save(QCoro::Task<void> change) {
    startGuarded(
        this, std::move(change), {},
        [this](std::exception_ptr error) { NelvoToast::error(this, errorTextOf(error)); },
        "SyncAdvancedSettingsPage.save");
}

QWidget* SyncAdvancedSettingsPage::buildContent() {
    const AppLocalizations& texts = localizationsOf(this);
    // The check is made at each build and comes before any control exists, so a restricted user's
    // page has nothing that could start a save.
    if (!canManageStoreConfig(session())) {
        auto* restricted =
            new NelvoEmptyState(shellIcon(QStringLiteral("lock")), texts.syncSettingsRestrictedTitle(),
                                texts.syncSettingsRestrictedMessage());
        restricted->setObjectName(QStringLiteral("syncSettingsRestricted"));
        return restricted;
    }
    // One copy feeds all the panels, so they show the same state. It ends with this function,
    // which is why the panels' callbacks must not capture a reference to it.
    const AppSettings current = settings();
    auto* body = new QWidget;
    QVBoxLayout* list = column(body, 16);
    list->addWidget(modePanel(current));
    list->addWidget(timingPanel(current));
    list->addWidget(batchingPanel(current));
    list->addWidget(pausePanel(current));
    // The stretch takes up the spare height, so the panels stay together at the top.
    list->addStretch(1);
    return body;
}

QWidget* SyncAdvancedSettingsPage::modePanel(const AppSettings& current) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* dropdown = new NelvoDropdown;
    dropdown->setObjectName(QStringLiteral("syncModeDropdown"));
    dropdown->setLabel(texts.syncModeTitle());
    // The first text of each entry is the value that is stored and handed to setSyncMode; the
    // translated label and description are only shown. Changing a first text would stop settings
    // already stored under it from matching.
    dropdown->setItems({
        {QStringLiteral("adaptive"), texts.syncModeAdaptiveLabel(), texts.syncModeAdaptiveDescription()},
        {QStringLiteral("automatic"), texts.syncModeAutomaticLabel(), texts.syncModeAutomaticDescription()},
        {QStringLiteral("scheduled"), texts.syncModeScheduledLabel(), texts.syncModeScheduledDescription()},
        {QStringLiteral("manual"), texts.syncModeManualLabel(), texts.syncModeManualDescription()},
        {QStringLiteral("offline"), texts.syncModeOfflineLabel(), texts.syncModeOfflineDescription()},
    });
    // The value is set before the change handler is installed, so showing the stored mode cannot
    // start a save.
    dropdown->setValue(QString::fromStdString(current.syncMode));
    ProviderContainer* c = container();
    dropdown->setOnChanged([this, c](const QVariant& value) {
        if (c) {
            save(c->notifier(appSettingsControllerProvider)->setSyncMode(value.toString().toStdString()));
        }
    });
    auto* panel = new SecurityPanel(texts.syncModeTitle(), texts.syncModeSubtitle(),
                                    nelvoIcon(NelvoIconName::sync), dropdown);
    panel->setObjectName(QStringLiteral("syncModePanel"));
    return panel;
}

QWidget* SyncAdvancedSettingsPage::timingPanel(const AppSettings& current) {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* c = container();
    // Looks the controller up at the moment of use. It captures just the pointer, by value, so the
    // row callbacks can keep copies after this method has returned.
    const auto controller = [c] { return c->notifier(appSettingsControllerProvider); };
    auto* content = new QWidget;
    QVBoxLayout* lines = bareColumn(content, 8);
    lines->addWidget(switchRow(texts.syncAutoSyncTitle(), texts.syncAutoSyncSubtitle(),
                               current.syncPeriodically, "syncAutoSyncSwitch",
                               [controller](bool on) { return controller()->setSyncPeriodically(on); }));
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    lines->addWidget(divider);
    // The offered numbers are minutes and are passed on unconverted: choosing 15 calls
    // setSyncInterval(15).
    lines->addWidget(intervalRow(texts.syncNormalIntervalLabel(), current.syncIntervalMinutes,
                                 {1, 5, 10, 15, 30, 60}, "syncNormalIntervalRow", [controller](int minutes) {
                                     return controller()->setSyncInterval(minutes);
                                 }));
    // Heavy passes have their own list, from 15 minutes to two hours, and their own setting;
    // choosing here leaves the other interval as it is.
    lines->addWidget(intervalRow(texts.syncHeavyIntervalLabel(), current.syncHeavyIntervalMinutes,
                                 {15, 30, 60, 120}, "syncHeavyIntervalRow", [controller](int minutes) {
                                     return controller()->setSyncHeavyIntervalMinutes(minutes);
                                 }));
    lines->addWidget(switchRow(texts.syncOnLaunchTitle(), {}, current.syncOnLaunch, "syncOnLaunchSwitch",
                               [controller](bool on) { return controller()->setSyncOnLaunch(on); }));
    lines->addWidget(switchRow(texts.syncOnReconnectTitle(), {}, current.syncOnReconnect,
                               "syncOnReconnectSwitch",
                               [controller](bool on) { return controller()->setSyncOnReconnect(on); }));
    return new SecurityPanel(texts.syncTimingTitle(), {}, shellIcon(QStringLiteral("history")), content);
}

QWidget* SyncAdvancedSettingsPage::batchingPanel(const AppSettings& current) {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* c = container();
    const auto controller = [c] { return c->notifier(appSettingsControllerProvider); };
    auto* content = new QWidget;
    QVBoxLayout* lines = bareColumn(content, 8);
    // The row helper is not tied to minutes: here the number is a limit of records per batch, and
    // below it is a count.
    lines->addWidget(intervalRow(texts.syncBatchSizeLabel(), current.syncBatchRecordLimit,
                                 {50, 100, 150, 200, 250}, "syncBatchSizeRow", [controller](int limit) {
                                     return controller()->setSyncBatchRecordLimit(limit);
                                 }));
    lines->addWidget(intervalRow(
        texts.syncMaxConcurrencyLabel(), current.syncMaxConcurrency, {1, 2, 3, 4}, "syncMaxConcurrencyRow",
        [controller](int count) { return controller()->setSyncMaxConcurrency(count); }));
    return new SecurityPanel(texts.syncBatchingTitle(), texts.syncBatchingSubtitle(),
                             nelvoIcon(NelvoIconName::box), content);
}

QWidget* SyncAdvancedSettingsPage::pausePanel(const AppSettings& current) {
    const AppLocalizations& texts = localizationsOf(this);
    // An end time that has passed counts as not paused, though the stored value is left in place.
    // The result is fixed at build time, so the panel needs a rebuild to show that a pause has run
    // out.
    const bool paused = current.syncPausedUntil && DateTime::now(clock_).isBefore(*current.syncPausedUntil);
    ProviderContainer* c = container();
    auto* buttons = new QWidget;
    auto* flow = new WrapLayout(buttons, 12, 12);
    // Gives each button its name, action and fixed size in one place. The action is moved into the
    // button, so it may capture the page and container pointers but no locals by reference.
    const auto add = [flow](NelvoButton* button, const char* name, std::function<void()> action) {
        button->setObjectName(QString::fromLatin1(name));
        button->setOnPressed(std::move(action));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Polishing applies the style before the layout asks for the size, so the button is
        // measured with its final look.
        button->ensurePolished();
        flow->addWidget(button);
    };
    using std::chrono::seconds;
    // The controller takes seconds: 900 is 15 minutes, and the next button's 3600 is one hour.
    // Both buttons are also there during a pause.
    add(new NelvoButton(texts.syncPause15Minutes(), NelvoButtonVariant::secondary), "syncPause15Button",
        [this, c] { save(c->notifier(appSettingsControllerProvider)->pauseSyncFor(seconds(900))); });
    add(new NelvoButton(texts.syncPause1Hour(), NelvoButtonVariant::secondary), "syncPause1HourButton",
        [this, c] { save(c->notifier(appSettingsControllerProvider)->pauseSyncFor(seconds(3600))); });
    // The resume button exists only during a pause and is added last, after the two pause buttons.
    if (paused) {
        auto* resume = new NelvoButton(texts.syncResumeNow(), NelvoButtonVariant::primary);
        resume->setIcon(nelvoIcon(NelvoIconName::sync));
        add(resume, "syncResumeButton",
            [this, c] { save(c->notifier(appSettingsControllerProvider)->resumeSyncNow()); });
    }
    // The end time is dereferenced only when paused is true, which already implies that it is
    // present.
    auto* panel =
        new SecurityPanel(texts.syncPauseControlsTitle(),
                          paused ? texts.syncPausedUntilLabel(syncPauseEndText(*current.syncPausedUntil))
                                 : texts.syncPauseControlsSubtitle(),
                          shellIcon(QStringLiteral("block")), buttons);
    panel->setObjectName(QStringLiteral("syncPausePanel"));
    return panel;
}

// The offered list is read only during this call, so a temporary list is enough, whereas the
// choose function is copied into the connection and lives as long as that does.
QWidget* SyncAdvancedSettingsPage::intervalRow(const QString& label, int value,
                                               const std::vector<int>& offered, const char* name,
                                               std::function<QCoro::Task<void>(int)> choose) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = NelvoText::label(label, NelvoTextStyle::bodyMedium, row);
    text->setWordWrap(true);
    keepStartAligned(text);
    layout->addWidget(text, 1);
    auto* values = new QComboBox(row);
    values->setObjectName(QString::fromLatin1(name));
    // Each number is stored as the item's data as well as its text, so the handler gets the value
    // back without parsing what is displayed.
    for (const int option : offered) {
        values->addItem(QString::number(option), option);
    }
    // A stored value outside the offered ones shows the first without being changed.
    const auto at = std::find(offered.begin(), offered.end(), value);
    // Items were added in the order of the list, so a position in one is a position in the other:
    // 10 in 1, 5, 10, 15 gives index 2, while 20 is not found and gives 0.
    values->setCurrentIndex(at == offered.end() ? 0 : static_cast<int>(at - offered.begin()));
    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the row saves nothing. It also fires when the entry already shown is picked again, which
    // lets the user store the first value when it was only standing in for an unlisted one.
    QObject::connect(values, &QComboBox::activated, this,
                     [this, values, choose](int index) { save(choose(values->itemData(index).toInt())); });
    layout->addWidget(values);
    return row;
}

QWidget* SyncAdvancedSettingsPage::switchRow(const QString& title, const QString& subtitle, bool value,
                                             const char* name,
                                             std::function<QCoro::Task<void>(bool)> change) {
    auto* row = new QWidget;
    QVBoxLayout* lines = bareColumn(row, 2);
    auto* box = new QCheckBox(title, row);
    box->setObjectName(QString::fromLatin1(name));
    // Must come before the connection below: toggled also fires for changes made in code, so a
    // stored true would otherwise save itself on every build.
    box->setChecked(value);
    // With the page as context, the connection ends when the page is destroyed. The change
    // function is captured by copy because the parameter is gone by the time the user clicks.
    QObject::connect(box, &QCheckBox::toggled, this, [this, change](bool on) { save(change(on)); });
    lines->addWidget(box);
    // An empty subtitle adds no label at all, so the row has no blank second line.
    if (!subtitle.isEmpty()) {
        auto* hint = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, row);
        NelvoText::setTone(hint, NelvoTextTone::secondary);
        hint->setWordWrap(true);
        keepStartAligned(hint);
        lines->addWidget(hint);
    }
    return row;
}

namespace {

// Ties the page's name to a factory. The factory passes only the container, leaving the clock and
// the parent widget to their defaults, and the unnamed namespace keeps this constant from clashing
// with one in another source file.
const PageRegistration kSyncAdvancedSettingsPage{
    "SyncAdvancedSettingsPage",
    [](const PageContext& context) -> QWidget* { return new SyncAdvancedSettingsPage(context.container); }};

}  // namespace

}  // namespace nelvo
