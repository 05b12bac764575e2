/*
 * Draws the devices and passkeys page from one security snapshot and turns its buttons into calls
 * on the controller behind securityControllerProvider. build() copies the held snapshot and lays
 * out the statistics, the current device, the passkeys and the listed devices. The handlers start
 * controller tasks instead of editing these widgets, so a change shows once build() runs again on
 * a newer snapshot. Removing a device or passkey goes through afterApproval; renaming and adding a
 * passkey ask for a text first. registering_ carries a running registration across rebuilds, from
 * addPasskey() to registrationDone().
 */
#include "features/security/presentation/security_devices_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/holds_exception.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "features/security/presentation/security_controller.h"
#include "features/security/presentation/security_device_card.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_quick_stat.h"
#include "features/security/presentation/security_text_prompt.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/passkey_authenticator.h"
#include "platform/passkey_cancelled.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Returns a copy, so references taken into it during one build stay valid and all sections show
// the same state even if the provider publishes meanwhile. Without a container the defaults are
// drawn.
SecuritySnapshot heldOf(ProviderContainer* container) {
    return container ? securitySnapshotOrDefault(container->read(securityControllerProvider))
                     : SecuritySnapshot::defaults();
}

// Hands the widget back so that it can be sized inside the addWidget call.
QWidget* fixedWidth(QWidget* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

}  // namespace

SecurityDevicesPage::SecurityDevicesPage(ProviderContainer* container, QWidget* parent)
    : SecurityPageFrame(container, parent) {
    setObjectName(QStringLiteral("SecurityDevicesPage"));
}

// Two identifiers are needed: renaming and trust are keyed by deviceUuid, removal by deviceId, and
// swapping them would address the wrong record. `trusted` is the state when the menu was built,
// and the trust entry asks for its opposite. With `full` false only renaming is offered.
QWidget* SecurityDevicesPage::deviceMenu(const std::string& deviceUuid, const std::string& deviceId,
                                         const QString& label, bool trusted, bool full) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("securityDeviceMenu"));
    button->setText(QStringLiteral("\u22EE"));
    button->setAutoRaise(true);
    // Opens the menu on a plain press; the default mode of a QToolButton waits for a long press.
    button->setPopupMode(QToolButton::InstantPopup);
    // The three dots say it is a menu; the style's arrow beside them only crowds the header.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it
    // along with itself.
    auto* menu = new QMenu(button);
    // The lambda copies the uuid and label because the menu is used long after the caller's
    // references are gone. The data string identifies the entry whatever language its text is in.
    menu->addAction(texts.securityRenameDeviceAction(), this,
                    [this, deviceUuid, label] { rename(deviceUuid, label); })
        ->setData(QStringLiteral("rename"));
    if (full) {
        menu->addAction(texts.securityToggleTrustAction(), this,
                        [this, deviceUuid, trusted] { toggleTrust(deviceUuid, !trusted); })
            ->setData(QStringLiteral("trust"));
        menu->addAction(texts.securityRemoveDeviceAction(), this, [this, deviceId] { revoke(deviceId); })
            ->setData(QStringLiteral("remove"));
    }
    button->setMenu(menu);
    return button;
}

void SecurityDevicesPage::build(QVBoxLayout* column) {
    const AppLocalizations& texts = localizationsOf(this);
    const SecuritySnapshot held = heldOf(container_);

    auto* stats = new QWidget;
    auto* statRow = new WrapLayout(stats, 12, 12);
    const QIcon devices = nelvoIcon(NelvoIconName::devices);
    statRow->addWidget(fixedWidth(
        new SecurityQuickStat(texts.securityTrustedDevicesLabel(), QString::number(held.trustedDeviceCount()),
                              texts.securityDevicesMarkedTrustedCaption(), devices),
        200));
    statRow->addWidget(fixedWidth(new SecurityQuickStat(texts.securityRegisteredDevicesLabel(),
                                                        QString::number(int(held.devices.size())),
                                                        texts.securityRegisteredDevicesCaption(), devices),
                                  200));
    // Two facts decide the status text: whether the snapshot says passkeys are ready and whether
    // this computer's authenticator is available. Without a container the second counts as false
    // and nothing is read.
    statRow->addWidget(
        fixedWidth(new SecurityQuickStat(
                       texts.securityPasskeyModeLabel(),
                       securityPasskeyStatusText(
                           texts, held.passkeysReady(),
                           container_ && container_->read(passkeyAuthenticatorProvider)->isAvailable()),
                       texts.securityPasskeyModeCaption(), nelvoIcon(NelvoIconName::key)),
                   200));
    column->addWidget(new SecurityPanel(texts.securityPasskeysDevices(),
                                        texts.securityPasskeysDevicesSubtitle(), devices, stats));

    // The current device.
    QWidget* currentBody = nullptr;
    // `device` refers into the local snapshot, which ends with build(), so the button handlers
    // below capture copies of the uuid, label and trust state instead.
    if (held.currentDevice) {
        const DeviceSnapshot& device = *held.currentDevice;
        const bool trusted = held.isDeviceTrusted(device);
        const QString label = QString::fromStdString(held.deviceLabel(device));
        auto* actions = new QWidget;
        auto* row = new QHBoxLayout(actions);
        row->setContentsMargins(0, 0, 0, 0);
        auto* trust = new NelvoButton(
            trusted ? texts.securityUntrustDeviceAction() : texts.securityTrustThisDeviceAction(),
            NelvoButtonVariant::secondary, NelvoButtonSize::sm);
        trust->setObjectName(QStringLiteral("securityCurrentDeviceTrust"));
        const std::string uuid = device.deviceUuid;
        // The wanted state is fixed when the button is built: for a trusted device the button
        // offers to remove the trust and a press sends false. The next build makes a button for
        // the new state.
        trust->setOnPressed([this, uuid, trusted] { toggleTrust(uuid, !trusted); });
        auto* renameButton = new NelvoButton(texts.securityRenameDeviceAction(), NelvoButtonVariant::ghost,
                                             NelvoButtonSize::sm);
        renameButton->setObjectName(QStringLiteral("securityCurrentDeviceRename"));
        renameButton->setOnPressed([this, uuid, label] { rename(uuid, label); });
        row->addWidget(trust);
        row->addWidget(renameButton);
        row->addStretch(1);
        // The menu here is the short one, since trust has its own button beside it and removal is
        // not offered in this section. The device list further down does not filter out the
        // current device, so if the service lists it, it gets a second card there with the full
        // menu.
        currentBody =
            new SecurityDeviceCard(device, held, deviceMenu(uuid, device.id, label, trusted, false), actions);
        currentBody->setObjectName(QStringLiteral("securityCurrentDeviceCard"));
    } else {
        auto* none = NelvoText::label(texts.securityCurrentDeviceUnavailable(), NelvoTextStyle::bodyMedium);
        NelvoText::setTone(none, NelvoTextTone::muted);
        currentBody = none;
    }
    column->addWidget(new SecurityPanel(texts.securityCurrentDeviceTitle(),
                                        texts.securityCurrentDeviceSubtitle(), devices, currentBody));

    // Passkeys.
    auto* passkeyBody = new QWidget;
    auto* passkeyColumn = new QVBoxLayout(passkeyBody);
    passkeyColumn->setContentsMargins(0, 0, 0, 0);
    passkeyColumn->setSpacing(10);
    auto* modeRow = new QHBoxLayout;
    auto* modeTexts = new QVBoxLayout;
    modeTexts->addWidget(
        NelvoText::label(texts.securityEnablePasskeyReadyMode(), NelvoTextStyle::titleSmall));
    auto* modeSubtitle =
        NelvoText::label(texts.securityEnablePasskeyReadyModeSubtitle(), NelvoTextStyle::bodySmall);
    NelvoText::setTone(modeSubtitle, NelvoTextTone::muted);
    modeSubtitle->setWordWrap(true);
    modeTexts->addWidget(modeSubtitle);
    modeRow->addLayout(modeTexts, 1);
    auto* mode = new QCheckBox;
    mode->setObjectName(QStringLiteral("securityPasskeyReadyMode"));
    // Set before the connection below is made. A new check box starts unchecked, so setting it to
    // true emits toggled; connected earlier, each rebuild would write the stored setting back to
    // the controller.
    mode->setChecked(held.passkeysEnabled());
    ProviderContainer* container = container_;
    connect(mode, &QCheckBox::toggled, this, [this, container](bool on) {
        startGuarded(this, container->notifier(securityControllerProvider)->setPasskeysEnabled(on), {}, {},
                     "security.passkey_mode");
    });
    modeRow->addWidget(mode);
    passkeyColumn->addLayout(modeRow);
    auto* add =
        new NelvoButton(texts.securityAddAPasskey(), NelvoButtonVariant::primary, NelvoButtonSize::sm);
    add->setObjectName(QStringLiteral("securityAddPasskey"));
    add->setIcon(nelvoIcon(NelvoIconName::key));
    // The button is created anew by every build, so its busy look has to come from the page's
    // flag; otherwise a rebuild during a registration would show it idle.
    add->setLoading(registering_);
    add->setOnPressed([this] { addPasskey(); });
    passkeyColumn->addWidget(add, 0, Qt::AlignLeft);
    for (const PasskeyCredentialSnapshot& passkey : held.passkeys) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("securityPasskeyRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* icon = new QLabel(row);
        icon->setPixmap(nelvoIcon(NelvoIconName::key).pixmap(20, 20));
        h->addWidget(icon);
        auto* lines = new QVBoxLayout;
        const QString name = QString::fromStdString(passkey.name);
        lines->addWidget(NelvoText::label(name, NelvoTextStyle::titleSmall, row));
        // The authenticator is optional, the creation time is not. Joining a list puts the dot
        // only between two parts, so a passkey without an authenticator shows the creation text
        // alone, with no leading dot.
        QStringList second;
        if (passkey.authenticator && !passkey.authenticator->empty()) {
            second.push_back(QString::fromStdString(*passkey.authenticator));
        }
        second.push_back(texts.securityPasskeyCreatedValue(formatSecurityDateTime(texts, passkey.createdAt)));
        auto* detail =
            NelvoText::label(second.join(QStringLiteral(" \u2022 ")), NelvoTextStyle::bodySmall, row);
        detail->setObjectName(QStringLiteral("securityPasskeyDetail"));
        NelvoText::setTone(detail, NelvoTextTone::muted);
        lines->addWidget(detail);
        h->addLayout(lines, 1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("securityRemovePasskey"));
        remove->setIcon(nelvoIcon(NelvoIconName::close));
        remove->setToolTip(texts.securityRemovePasskey());
        remove->setAutoRaise(true);
        // Copied for the click handler, because `passkey` belongs to the snapshot of this build.
        // The id selects the passkey to remove; the name only fills the question put to the user.
        const std::string id = passkey.id;
        connect(remove, &QToolButton::clicked, this, [this, id, name] { removePasskey(id, name); });
        h->addWidget(remove);
        passkeyColumn->addWidget(row);
    }
    if (held.passkeys.empty()) {
        auto* none = NelvoText::label(texts.securityNoPasskeysYet(), NelvoTextStyle::bodyMedium);
        NelvoText::setTone(none, NelvoTextTone::muted);
        passkeyColumn->addWidget(none);
    }
    column->addWidget(new SecurityPanel(texts.securityPasskeysTitle(), texts.securityPasskeysSubtitle(),
                                        nelvoIcon(NelvoIconName::key), passkeyBody));

    // Every device the service lists.
    for (const DeviceSnapshot& device : held.devices) {
        const QString label = QString::fromStdString(held.deviceLabel(device));
        // These cards pass no actions, so everything is done through the full menu: rename, trust
        // and remove.
        column->addWidget(new SecurityDeviceCard(
            device, held,
            deviceMenu(device.deviceUuid, device.id, label, held.isDeviceTrusted(device), true)));
    }
    if (held.devices.empty()) {
        auto* none = NelvoText::label(texts.securityNoRegisteredDevices(), NelvoTextStyle::bodyMedium);
        none->setObjectName(QStringLiteral("securityNoRegisteredDevices"));
        NelvoText::setTone(none, NelvoTextTone::muted);
        column->addWidget(none);
    }
}

// Works in two steps: the prompt runs as one task, and its result handler starts the renaming as a
// second. The current label is passed to the prompt as its initial text.
void SecurityDevicesPage::rename(const std::string& deviceUuid, const QString& currentLabel) {
    if (!container_) {
        return;
    }
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    auto asking = askSecurityText(window(), texts.securityRenameDeviceTitle(),
                                  texts.securityDeviceLabelField(), currentLabel, texts.commonSave());
    startGuarded<std::optional<QString>>(
        this, std::move(asking),
        [this, container, deviceUuid](std::optional<QString> label) {
            // No value means there is nothing to save, which differs from an empty string: that
            // one is passed on.
            if (label) {
                // An empty label drops the alias: the service's name shows again.
                startGuarded(this,
                             container->notifier(securityControllerProvider)
                                 ->renameDevice(deviceUuid, label->toStdString()),
                             {}, {}, "security.rename_device");
            }
        },
        {}, "security.rename_prompt");
}

// Despite its name this sets the given state and flips nothing; the callers pass the opposite of
// what they showed. Calling it twice with true asks for trust both times.
void SecurityDevicesPage::toggleTrust(const std::string& deviceUuid, bool trusted) {
    if (!container_) {
        return;
    }
    startGuarded(this,
                 container_->notifier(securityControllerProvider)->setDeviceTrusted(deviceUuid, trusted), {},
                 {}, "security.trust_device");
}

// The call is wrapped in a lambda because a QCoro task starts running as soon as its coroutine is
// called. Calling revokeDevice() here directly would begin the removal before the user had been
// asked.
void SecurityDevicesPage::revoke(const std::string& deviceId) {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    afterApproval(
        texts.securityRemoveTrustedDeviceTitle(), texts.securityRemoveTrustedDeviceMessage(),
        [container, deviceId]() {
            return container->notifier(securityControllerProvider)->revokeDevice(deviceId);
        },
        "security.revoke_device");
}

void SecurityDevicesPage::removePasskey(const std::string& passkeyId, const QString& name) {
    const AppLocalizations& texts = localizationsOf(this);
    ProviderContainer* container = container_;
    // As in revoke(), the task is created inside the lambda so that nothing is removed ahead of
    // the approval.
    afterApproval(
        texts.securityRemovePasskeyTitle(), texts.securityRemovePasskeyMessage(name),
        [container, passkeyId]() {
            return container->notifier(securityControllerProvider)->removePasskey(passkeyId);
        },
        "security.remove_passkey");
}

// Checks availability, asks for a name, then registers. A press while a registration is running is
// ignored, so registering_ must be cleared on every way out once it has been set.
void SecurityDevicesPage::addPasskey() {
    if (!container_ || registering_) {
        return;
    }
    const AppLocalizations& texts = localizationsOf(this);
    // Without a passkey prompt on this computer neither a name nor the service is asked for.
    if (!container_->read(passkeyAuthenticatorProvider)->isAvailable()) {
        SnackBar::show(this, texts.securityPasskeysUnavailableMessage());
        return;
    }
    ProviderContainer* container = container_;
    // The prompt and the registration both take as long as the user does, and the page may be
    // destroyed meanwhile. The QPointer then becomes null, and the handlers test it before
    // touching the page.
    QPointer<SecurityDevicesPage> guard(this);
    auto asking =
        askSecurityText(window(), texts.securityAddPasskeyTitle(), texts.securityPasskeyLabelField(),
                        texts.securityPasskeyDefaultLabel(), texts.securityContinue());
    startGuarded<std::optional<QString>>(
        this, std::move(asking),
        [guard, container](std::optional<QString> name) {
            // The page is tested first because the rest uses it. Unlike in rename(), an empty text
            // counts as no answer here: a passkey is not registered without a name.
            if (!guard || !name || name->isEmpty()) {
                return;
            }
            // The flag goes first, since the rebuild reads it to draw the add button as loading.
            // Both come before the registration starts, so the button is already busy while the
            // platform asks the user.
            guard->registering_ = true;
            guard->rebuild();
            startGuarded(
                guard.data(),
                container->notifier(securityControllerProvider)->registerPasskey(name->toStdString()),
                [guard] {
                    if (guard) {
                        guard->registrationDone();
                    }
                },
                [guard](std::exception_ptr) {
                    if (guard) {
                        guard->registrationDone();
                    }
                },
                "security.register_passkey");
        },
        {}, "security.passkey_prompt");
}

// Clears the flag before rebuilding so that the add button is drawn idle again. The outcome is
// then read from the provider, because the controller turns a failed service action into its error
// state and the task itself ends normally.
void SecurityDevicesPage::registrationDone() {
    registering_ = false;
    rebuild();
    const std::exception_ptr error = container_->read(securityControllerProvider).error();
    // No error means success, which the rebuilt list can show by itself. A cancelled passkey
    // prompt was the user's own choice, so it gets no message either.
    if (!error || holdsException<PasskeyCancelled>(error)) {
        return;
    }
    const AppLocalizations& texts = localizationsOf(this);
    // A platform service that is unavailable gets the same message as the early check in
    // addPasskey(); any other error gets the general failure text.
    SnackBar::show(this, holdsException<PlatformServiceUnavailable>(error)
                             ? texts.securityPasskeysUnavailableMessage()
                             : texts.securityPasskeyRegistrationFailedMessage());
}

namespace {

// Ties the page's name to a factory, so the page can be created without its class being known to
// the caller. The page is made without a parent, so whoever calls the factory has to place it in a
// widget tree or delete it.
const PageRegistration kSecurityDevicesPage{
    "SecurityDevicesPage",
    [](const PageContext& context) -> QWidget* { return new SecurityDevicesPage(context.container); }};

}  // namespace

}  // namespace nelvo
