/*
 * Draws the security centre as panels and turns its switches and buttons into controller calls.
 * Each panel takes its own snapshot as it is built and keeps no live link to it, so a widget shows
 * the state of that moment. Changes to the preferences pass through savePreferences, which decides
 * whether an approval dialog comes before the save. Passcode entry and removal open dialogs
 * instead, and work that waits runs under startGuarded or afterApproval. Because the page or its
 * window can close during such a wait, later steps go through a QPointer.
 */
#include "features/security/presentation/security_center_page.h"

#include "core/async/start_guarded.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/security/data/security_providers.h"
#include "features/security/presentation/security_action_approval_dialog.h"
#include "features/security/presentation/security_center_controller.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_dialog.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_panel_pair.h"
#include "features/security/presentation/security_passcode_dialog.h"
#include "features/security/presentation/security_quick_stat.h"
#include "features/security/presentation/security_session_card.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The minutes offered in the idle box. A stored value outside this list is still shown, because
// protectionControls adds it as an extra entry.
constexpr std::array<int, 6> kIdleMinutes{1, 3, 5, 10, 15, 30};

// Stacks widgets in a box without margins. Null entries are skipped, so a caller can pass an
// optional widget directly. The box has no parent yet: whoever places it in a layout or a panel
// takes it over, and the widgets belong to the box.
QWidget* column(std::initializer_list<QWidget*> widgets, int spacing = 12) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* w : widgets) {
        if (w) {
            layout->addWidget(w);
        }
    }
    return box;
}

// A title with its subtitle on the left and a control (may be null) on the
// right.
QWidget* settingRow(const QString& title, const QString& subtitle, QWidget* control) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* t = NelvoText::label(title, NelvoTextStyle::titleSmall, row);
    t->setWordWrap(true);
    texts->addWidget(t);
    // An empty subtitle gets no label at all, so the row does not keep an empty second line. The
    // idle timeout row uses this.
    if (!subtitle.isEmpty()) {
        auto* s = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, row);
        NelvoText::setTone(s, NelvoTextTone::muted);
        s->setWordWrap(true);
        texts->addWidget(s);
    }
    // The texts take all spare width and the control keeps its own, which lines the controls up on
    // the right whatever the length of the title.
    h->addLayout(texts, 1);
    if (control) {
        h->addWidget(control, 0, Qt::AlignVCenter);
    }
    return row;
}

// Makes a named check box that reports each change to onChange. The handler runs for a change made
// in code as well as for a click, since toggled does not tell them apart.
QCheckBox* switchFor(const QString& name, bool value, bool enabled, std::function<void(bool)> onChange) {
    auto* box = new QCheckBox;
    box->setObjectName(name);
    // The starting value is set before the signal is connected. The other way round, building a
    // page with a switch that is on would call onChange and save a preference nobody touched.
    box->setChecked(value);
    box->setEnabled(enabled);
    // The box is also the context of the connection, so the handler goes away with it.
    QObject::connect(box, &QCheckBox::toggled, box,
                     [onChange = std::move(onChange)](bool on) { onChange(on); });
    return box;
}

// The theme's hairline: a plain frame line is drawn in the text colour, black on the light look.
QWidget* divider() {
    auto* line = new QFrame;
    line->setProperty("nelvoRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    return line;
}

// Picks the icon for a finding, and the same severity looks different in the two lists. A warning
// gets the warning icon among the alerts but the error icon among the recommendations; a critical
// finding gets them the other way round. Positive and info ignore the flag.
QIcon severityIcon(SecuritySeverity severity, bool alert) {
    switch (severity) {
        case SecuritySeverity::positive:
            return nelvoIcon(NelvoIconName::checkCircle);
        case SecuritySeverity::info:
            return nelvoIcon(NelvoIconName::info);
        case SecuritySeverity::warning:
            return nelvoIcon(alert ? NelvoIconName::warning : NelvoIconName::error);
        case SecuritySeverity::critical:
            // Critical leaves the switch and shares the last return with a value that matches no
            // case, so the function returns an icon on every path.
            break;
    }
    return nelvoIcon(alert ? NelvoIconName::error : NelvoIconName::warning);
}

// One row for both findings lists: icon, texts and an optional button. Alerts pass a null action,
// recommendations a button.
QWidget* findingRow(const QIcon& icon, const QString& title, const QString& description, QWidget* action) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(icon.pixmap(22, 22));
    // Aligned to the top, so the icon stays beside the title when the description wraps over
    // several lines.
    h->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* t = NelvoText::label(title, NelvoTextStyle::titleSmall, row);
    t->setWordWrap(true);
    auto* d = NelvoText::label(description, NelvoTextStyle::bodySmall, row);
    NelvoText::setTone(d, NelvoTextTone::muted);
    d->setWordWrap(true);
    texts->addWidget(t);
    texts->addWidget(d);
    h->addLayout(texts, 1);
    if (action) {
        h->addWidget(action, 0, Qt::AlignVCenter);
    }
    return row;
}

// Returns the widget it was given, so a width can be set inside the call that adds it. The three
// figures in the overview get the same width this way and line up when the row wraps.
QWidget* fixedWidth(QWidget* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

}  // namespace

// The container may be null, in which case the snapshot falls back to the defaults. An empty
// navigate is allowed too: each button that uses it checks it first.
SecurityCenterPage::SecurityCenterPage(ProviderContainer* container, Navigate navigate, QWidget* parent)
    : SecurityPageFrame(container, parent), controller_(container), navigate_(std::move(navigate)) {
    setObjectName(QStringLiteral("SecurityCenterPage"));
}

void SecurityCenterPage::build(QVBoxLayout* page) {
    page->addWidget(overview());
    page->addWidget(new SecurityPanelPair(protectionControls(), biometrics()));
    page->addWidget(new SecurityPanelPair(recommendations(), alerts()));
    // latestSession returns null when there are no sessions, so the second place in this pair can
    // be empty.
    page->addWidget(new SecurityPanelPair(passkeys(), latestSession()));
}

QWidget* SecurityCenterPage::overview() {
    const AppLocalizations& texts = localizationsOf(this);
    // One snapshot and one clock reading serve the whole panel, so the score, the counts and the
    // chips describe the same moment.
    const SecuritySnapshot held = controller_.snapshot();
    const DateTime now = controller_.now();
    auto* stats = new QWidget;
    auto* statRow = new WrapLayout(stats, 12, 12);
    const QIcon shield = shellIcon(QStringLiteral("shield"));
    statRow->addWidget(fixedWidth(
        new SecurityQuickStat(texts.securitySecurityScoreLabel(), QString::number(held.securityScore()),
                              texts.securitySecurityScoreCaption(), shield),
        180));
    statRow->addWidget(fixedWidth(
        new SecurityQuickStat(texts.securityTrustedDevicesLabel(), QString::number(held.trustedDeviceCount()),
                              texts.securityTrustedDevicesCaption(), nelvoIcon(NelvoIconName::devices)),
        180));
    statRow->addWidget(fixedWidth(
        new SecurityQuickStat(texts.securityActiveSessionsLabel(), QString::number(held.activeSessionCount()),
                              texts.securityActiveSessionsCaption(), shellIcon(QStringLiteral("history"))),
        180));
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("securityCenterChips"));
    auto* chipRow = new WrapLayout(chips, 8, 8);
    // Captures by reference, which holds because the lambda is called only inside this function.
    const auto chip = [&](const QString& label, InsightChipVariant variant) {
        chipRow->addWidget(new InsightChip(label, variant, {}, chips));
    };
    chip(held.hasPasscode() ? texts.securityStatusPinConfigured() : texts.securityStatusPinNotConfigured(),
         InsightChipVariant::subtle);
    chip(held.hasBiometricsEnabled() ? texts.securityStatusBiometricEnabled(
                                           securityBiometricLabel(texts, held.capability.primaryLabel()))
                                     : texts.securityStatusBiometricsOff(),
         InsightChipVariant::subtle);
    // The text depends on two things: whether the snapshot counts passkeys as ready, and whether
    // this device offers them at all.
    chip(securityPasskeyStatusText(texts, held.passkeysReady(), controller_.passkeyAvailable()),
         InsightChipVariant::subtle);
    // The alert list can hold an entry that says nothing suspicious happened, and that entry must
    // not count as an alert. A list with it alone gives 0 and the success chip; one with two real
    // alerts gives 2 and the chip with the number.
    int alertCount = 0;
    for (const SecurityAlertItem& alert : held.alerts(now)) {
        alertCount += alert.type == SecurityAlertType::noSuspiciousActivity ? 0 : 1;
    }
    if (alertCount > 0) {
        chip(texts.securityAlertsCount(alertCount), InsightChipVariant::subtle);
    } else {
        chip(texts.securityStatusNoAlerts(), InsightChipVariant::success);
    }
    return new SecurityPanel(texts.accountSecurityCenter(), texts.securityCenterSubtitle(),
                             shellIcon(QStringLiteral("shield")), column({stats, chips}, 16));
}

// Builds the passcode row and the lock settings. The two switches stay usable without a passcode,
// but they have an effect only once there is one: the controller neither locks nor starts its
// inactivity watch without it.
QWidget* SecurityCenterPage::protectionControls() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = controller_.snapshot();
    const SecurityPreferences& prefs = held.preferences();
    auto* actions = new QWidget;
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The label follows the snapshot, while the press reads the stored record again. The dialog
    // that opens can therefore differ from the label if the snapshot is behind.
    auto* entry = new NelvoButton(held.hasPasscode() ? texts.securityChange() : texts.securitySetUpAction(),
                                  NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    entry->setObjectName(QStringLiteral("securityPasscodeEntry"));
    entry->setOnPressed([this] { openPasscodeEntry(); });
    buttons->addWidget(entry);
    // Removal is offered only when the snapshot holds a passcode.
    if (held.hasPasscode()) {
        auto* remove =
            new NelvoButton(texts.securityRemove(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
        remove->setObjectName(QStringLiteral("securityPasscodeRemove"));
        remove->setOnPressed([this] { removePasscode(); });
        buttons->addWidget(remove);
    }
    auto* minutes = new QComboBox;
    minutes->setObjectName(QStringLiteral("securityIdleMinutes"));
    for (int m : kIdleMinutes) {
        // The text is for reading and the item data carries the plain number, so the handler below
        // does not have to parse a translated label.
        minutes->addItem(texts.securityMinuteShort(m), m);
    }
    // findData gives -1 when the stored minutes are not offered. A stored 5 is found at index 2. A
    // stored 7 is not found, so it is appended after the six offered values and selected at index
    // 6; otherwise the box would show a wait that is not the one in force.
    const int current = minutes->findData(prefs.inactivityMinutes);
    if (current < 0) {
        minutes->addItem(texts.securityMinuteShort(prefs.inactivityMinutes), prefs.inactivityMinutes);
        minutes->setCurrentIndex(minutes->count() - 1);
    } else {
        minutes->setCurrentIndex(current);
    }
    // activated reports only a choice by the user, so the setCurrentIndex calls above do not save
    // anything. It also fires when the current entry is picked again; that saves the same value
    // without approval, because it is not longer.
    connect(minutes, &QComboBox::activated, this,
            [this, minutes](int index) { setInactivityMinutes(minutes->itemData(index).toInt()); });
    QWidget* body = column({
        settingRow(texts.securityPinAndPasscodeTitle(),
                   held.hasPasscode() ? texts.securityPasscodeConfiguredForThisDevice()
                                      : texts.securityPasscodeNotConfiguredForThisDevice(),
                   actions),
        divider(),
        settingRow(texts.securityRequireUnlockOnOpen(), texts.securityRequireUnlockOnOpenSubtitle(),
                   switchFor(QStringLiteral("securityRequireUnlockOnOpen"), prefs.requireUnlockOnLaunch, true,
                             [this](bool on) { setRequireUnlockOnLaunch(on); })),
        settingRow(texts.securityAutoLockAfterInactivity(),
                   texts.securityAutoLockAfterInactivitySubtitle(prefs.inactivityMinutes),
                   switchFor(QStringLiteral("securityAutoLock"), prefs.autoLockEnabled, true,
                             [this](bool on) { setAutoLock(on); })),
        settingRow(texts.securityIdleTimeout(), QString(), minutes),
    });
    return new SecurityPanel(texts.securityProtectionControlsTitle(),
                             texts.securityProtectionControlsSubtitle(), nelvoIcon(NelvoIconName::lock),
                             body);
}

// Builds the biometric switches and the approval switch. The first one calls the controller
// directly, while the other two go through savePreferences.
QWidget* SecurityCenterPage::biometrics() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = controller_.snapshot();
    // setBiometricsEnabled applies the same test before it turns biometrics on, so the switch can
    // be used just when this snapshot says the request would be accepted. The test also chooses
    // between the normal and the unavailable texts.
    const bool supported = held.shouldRecommendBiometrics();
    const QString label = securityBiometricLabel(texts, held.capability.primaryLabel());
    ProviderContainer* container = container_;
    auto* biometricSwitch = switchFor(
        QStringLiteral("securityBiometricSwitch"), held.hasBiometricsEnabled(), supported,
        [this, container](bool on) {
            startGuarded(this, container->notifier(securityControllerProvider)->setBiometricsEnabled(on), {},
                         {}, "security.biometrics");
        });
    QWidget* body = column({
        settingRow(supported ? texts.securityEnableBiometric(label) : texts.securityBiometricsUnavailable(),
                   supported ? texts.securityEnableBiometricSubtitle()
                             : texts.securityBiometricsUnavailableSubtitle(),
                   biometricSwitch),
        settingRow(texts.securityPromptBiometricsOnLaunch(), texts.securityPromptBiometricsOnLaunchSubtitle(),
                   // Ticked only while it can happen: without biometrics nothing is prompted at launch,
                   // whatever the stored preference says.
                   switchFor(QStringLiteral("securityPromptOnLaunch"),
                             held.preferences().biometricPromptOnLaunch && held.hasBiometricsEnabled(),
                             held.hasBiometricsEnabled(),
                             [this](bool on) { savePreferences({.biometricPromptOnLaunch = on}, false); })),
        settingRow(texts.securityRequireApprovalForSensitiveActions(),
                   texts.securityRequireApprovalForSensitiveActionsSubtitle(),
                   switchFor(QStringLiteral("securityRequireApproval"),
                             held.preferences().requireUnlockForSensitiveActions, true,
                             [this](bool on) { setRequireApproval(on); })),
    });
    return new SecurityPanel(texts.securityBiometricsTitle(), texts.securityBiometricsSubtitle(),
                             nelvoIcon(NelvoIconName::fingerprint), body);
}

QWidget* SecurityCenterPage::recommendations() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = controller_.snapshot();
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // Kept in a local because it is read twice, for the rows and for the empty case.
    const std::vector<SecurityRecommendation> list = held.recommendations();
    for (const SecurityRecommendation& r : list) {
        auto* action = new NelvoButton(securityRecommendationActionLabel(texts, r),
                                       NelvoButtonVariant::secondary, NelvoButtonSize::sm);
        action->setObjectName(QStringLiteral("securityRecommendationAction"));
        // The route is copied into the handler. The recommendation itself is gone when this
        // function returns, long before the button is pressed.
        const QString route = QString::fromStdString(r.route);
        action->setOnPressed([this, route] {
            if (navigate_) {
                navigate_(route);
            }
        });
        rows->addWidget(findingRow(severityIcon(r.severity, false),
                                   securityRecommendationTitle(texts, r, held),
                                   securityRecommendationDescription(texts, r, held), action));
    }
    // An empty list shows a success chip, so the panel is not left blank.
    if (list.empty()) {
        rows->addWidget(new InsightChip(texts.securityNoRecommendations(), InsightChipVariant::success), 0,
                        Qt::AlignLeft);
    }
    return new SecurityPanel(texts.securityRecommendationsTitle(), texts.securityRecommendationsSubtitle(),
                             nelvoIcon(NelvoIconName::sparkle), body);
}

// Lists the alerts as of one clock reading. The entry for no suspicious activity is shown here as
// a row like the others, though the overview leaves it out of its count. The rows have no button,
// so an alert can be read but not acted on from here.
QWidget* SecurityCenterPage::alerts() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = controller_.snapshot();
    const DateTime now = controller_.now();
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    for (const SecurityAlertItem& alert : held.alerts(now)) {
        rows->addWidget(findingRow(severityIcon(alert.severity, true), securityAlertTitle(texts, alert),
                                   securityAlertDescription(texts, alert), nullptr));
    }
    return new SecurityPanel(texts.securityAlertsTitle(), texts.securityAlertsSubtitle(),
                             nelvoIcon(NelvoIconName::warning), body);
}

// Builds the passkey mode switch and a button that shows a sample of the approval dialog.
QWidget* SecurityCenterPage::passkeys() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = controller_.snapshot();
    ProviderContainer* container = container_;
    auto* preview = new NelvoButton(texts.securityPreviewApprovalFlow(), NelvoButtonVariant::secondary,
                                    NelvoButtonSize::sm);
    preview->setObjectName(QStringLiteral("securityPreviewApprovalFlow"));
    preview->setOnPressed([this] {
        // The texts are looked up at the press, so a dialog opened later does not depend on a
        // reference taken while the page was built.
        const AppLocalizations& t = localizationsOf(this);
        QPointer<SecurityDialog> dialog = new SecurityDialog(window(), true);
        dialog->setObjectName(QStringLiteral("securityLoginApprovalPreview"));
        auto* close = new NelvoButton(t.commonClose(), NelvoButtonVariant::primary, NelvoButtonSize::sm);
        SecurityDialog* raw = dialog.data();
        // The button sits inside the dialog it closes, so the plain pointer is used only from one
        // of the dialog's own children.
        close->setOnPressed([raw] { raw->accept(); });
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* text =
            NelvoText::label(t.securityLoginApprovalPreviewMessage(), NelvoTextStyle::bodyMedium, body);
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addWidget(close, 0, Qt::AlignRight);
        dialog->setPanel(new SecurityPanel(t.securityLoginApprovalPreviewTitle(), QString(),
                                           nelvoIcon(NelvoIconName::key), body),
                         460);
        // The preview has no effect: its result goes to an empty callback, and closing it neither
        // approves nor stores anything.
        startGuarded<int>(this, runSecurityDialog(QPointer<QDialog>(dialog.data())), {}, {},
                          "security.preview");
    });
    QWidget* body = column({
        settingRow(
            texts.securityEnablePasskeyReadyMode(), texts.securityEnablePasskeyReadyModeCenterSubtitle(),
            switchFor(QStringLiteral("securityPasskeyReadyMode"), held.passkeysEnabled(), true,
                      [this, container](bool on) {
                          // The mode is saved at once in both directions, without the approval
                          // step that savePreferences has.
                          startGuarded(
                              this, container->notifier(securityControllerProvider)->setPasskeysEnabled(on),
                              {}, {}, "security.passkey_mode");
                      })),
        preview,
    });
    return new SecurityPanel(texts.securityPasskeysAndApprovalTitle(),
                             texts.securityPasskeysAndApprovalSubtitle(), nelvoIcon(NelvoIconName::key),
                             body);
}

// Shows the first session of the snapshot, or returns null when there is none.
QWidget* SecurityCenterPage::latestSession() {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = controller_.snapshot();
    if (held.sessions.empty()) {
        return nullptr;
    }
    auto* viewAll =
        new NelvoButton(texts.securityViewAll(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    viewAll->setObjectName(QStringLiteral("securityViewAllSessions"));
    viewAll->setOnPressed([this] {
        if (navigate_) {
            navigate_(QStringLiteral("/security/sessions"));
        }
    });
    // front() stands under the title for the latest session, so the order of the list decides
    // which one is shown. A change to that order changes this card.
    return new SecuritySessionCard(held.sessions.front(), texts.securityLatestSessionActivityTitle(),
                                   texts.securityLatestSessionActivitySubtitle(), viewAll);
}

// Reads the stored record, then opens the create or the change dialog over the page's window.
// Without a container there is nothing to read and the press does nothing.
void SecurityCenterPage::openPasscodeEntry() {
    if (!container_) {
        return;
    }
    ProviderContainer* container = container_;
    // The window can close while the record loads, so it is held by a QPointer. The coroutine
    // below takes the container, the task and this pointer as parameters, not as captures:
    // parameters are copied into the coroutine's frame, whereas the lambda object with its
    // captures is gone once this statement ends.
    QPointer<QWidget> parent = window();
    // The stored record decides, not the snapshot on screen, which may be behind.
    startGuarded(
        this,
        [](ProviderContainer* c, QCoro::Task<SecurityPasscodeDialogMode> deciding,
           QPointer<QWidget> over) -> QCoro::Task<> {
            const SecurityPasscodeDialogMode mode = co_await std::move(deciding);
            // With the window gone there is nothing to show the dialog over, so the entry ends
            // quietly.
            if (!over) {
                co_return;
            }
            auto showing = showSecurityPasscodeDialog(c, over.data(), mode);
            co_await std::move(showing);
        }(container, controller_.passcodeEntryMode(), parent),
        {}, {}, "security.passcode_entry");
}

// Hands afterApproval the step that opens the remove dialog. The user meets two stages: the
// approval, then the dialog, whose passcode the controller passes to the repository to be checked
// before anything is removed.
void SecurityCenterPage::removePasscode() {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    QPointer<QWidget> parent = window();
    afterApproval(
        texts.securityRemoveLocalUnlockTitle(), texts.securityRemoveLocalUnlockMessage(),
        [container, parent]() -> QCoro::Task<void> {
            // This lambda is not a coroutine itself. It reads its captures before it returns a
            // task, so the wait does not depend on the lambda object. When the window is gone it
            // returns a task that is already finished.
            if (!parent) {
                return [](void) -> QCoro::Task<void> { co_return; }();
            }
            return showSecurityPasscodeDialog(container, parent.data(), SecurityPasscodeDialogMode::remove);
        },
        "security.remove_passcode");
}

// The one way by which this page saves preferences. The changes name only the fields to alter, and
// weakens tells whether they lower the protection. Turning auto-lock on passes false and is saved
// at once; turning it off passes true and, with a passcode set, waits for approval.
void SecurityCenterPage::savePreferences(SecurityPreferences::Changes changes, bool weakens) {
    if (!container_) {
        return;
    }
    const SecuritySnapshot held = controller_.snapshot();
    ProviderContainer* container = container_;
    // Holds copies of the container and the changes, not the page, because it can run long after
    // this function has returned.
    const auto save = [container, changes]() {
        return container->notifier(securityControllerProvider)->changePreferences(changes);
    };
    // Without a passcode there is no lock to weaken, so even a weakening change is saved directly.
    if (!weakens || !held.hasPasscode()) {
        startGuarded(this, save(), {}, {}, "security.preferences");
        return;
    }
    // One click must not undo the protection the approval guards.
    const AppLocalizations& texts = localizationsOf(this);
    // The page can be destroyed while the approval dialog is open, and the callback must then
    // touch nothing of it.
    QPointer<SecurityCenterPage> guard(this);
    auto approving =
        showSecurityActionApprovalDialog(container_, window(), texts.securityProtectionControlsTitle(),
                                         texts.securityRequireApprovalForSensitiveActionsSubtitle());
    startGuarded<bool>(this, std::move(approving), [guard, save](bool approved) {
        if (!guard) {
            return;
        }
        // The save starts only here, after a yes. Until then the stored preferences are unchanged,
        // although the switch on screen has already moved.
        if (approved) {
            startGuarded(guard.data(), save(), {}, {}, "security.preferences");
        } else {
            // After a refusal the clicked switch or the idle box shows a value that was not saved.
            // Rebuilding draws it again from the snapshot.
            guard->rebuild();
        }
    });
}

// Turning it off is the direction that weakens, hence the negated flag. The next two setters
// follow the same rule.
void SecurityCenterPage::setRequireUnlockOnLaunch(bool on) {
    savePreferences({.requireUnlockOnLaunch = on}, !on);
}

void SecurityCenterPage::setAutoLock(bool on) {
    savePreferences({.autoLockEnabled = on}, !on);
}

void SecurityCenterPage::setRequireApproval(bool on) {
    savePreferences({.requireUnlockForSensitiveActions = on}, !on);
}

void SecurityCenterPage::setInactivityMinutes(int minutes) {
    // A longer wait before the lock leaves the till open longer: it is approved as every other
    // change that weakens the lock is.
    const bool longer = minutes > controller_.snapshot().preferences().inactivityMinutes;
    // Going from 5 to 15 minutes is longer and needs approval when a passcode is set; going from
    // 15 to 5, or picking 5 again, is saved directly. The comparison uses the snapshot as it was
    // before this change.
    savePreferences({.inactivityMinutes = minutes}, longer);
}

namespace {

// Ties the page's name to a function that builds it. The object lives at namespace scope, so it is
// constructed at program start, before a page is asked for.
const PageRegistration kSecurityCenterPage{
    "SecurityCenterPage", [](const PageContext& context) -> QWidget* {
        // Takes the router's address so that the handler does not keep a reference to the context,
        // which is given for this call. The router has to outlive the page.
        Router* router = &context.router;
        return new SecurityCenterPage(context.container,
                                      [router](const QString& location) { router->go(location); });
    }};

}  // namespace

}  // namespace nelvo
