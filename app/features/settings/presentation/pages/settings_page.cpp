/*
 * Builds the settings page as a column of cards and keeps its controls in step with the stored
 * state. Device choices go to the app settings notifier, while operational choices are merged into
 * a section of the tenant's settings and sent through a save function. The constructor creates the
 * cards first and then subscribes to the providers, whose listeners write the current values into
 * the controls. A control thus shows what the providers hold, and a change made elsewhere shows up
 * the same way. Rows that lead to other pages share one helper, which pushes a route when there is
 * a router.
 */
#include "features/settings/presentation/pages/settings_page.h"

#include "core/locale/nelvo_locale.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "features/auth/auth.h"
#include "features/printing/printing.h"
#include "features/security/security.h"
#include "features/settings/domain/tenant_settings_sections.h"
#include "features/settings/presentation/widgets/fiscal_compliance_card.h"
#include "features/settings/presentation/widgets/settings_link_row.h"
#include "features/settings/presentation/widgets/store_config_card.h"
#include "features/settings/presentation/widgets/text_scale_row.h"
#include "features/settings/presentation/widgets/viewport_preview_section.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/app_settings_controller.h"
#include "settings/presentation/store_config_provider.h"
#include "settings/presentation/tenant_settings_section_save.h"
#include "settings/presentation/viewport_preview_apply.h"
#include "settings/presentation/viewport_preview_notifier.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Widest the column of cards gets, in pixels. Space beyond it goes to the stretches on both sides:
// with 1152 available inside the margins, 192 are left over, about 96 on either side.
constexpr int kColumnMaxWidth = 960;

// The first entry of an item is the value that is stored and compared, the second the text that is
// shown. Changing a first entry would leave values stored earlier without a matching option. The
// device theme and the tenant theme share this list.
QList<NelvoDropdownItem> themeOptions(const AppLocalizations& texts) {
    return {{QStringLiteral("system"), texts.systemTheme(), {}},
            {QStringLiteral("light"), texts.lightTheme(), {}},
            {QStringLiteral("dark"), texts.darkTheme(), {}}};
}

// Holds just real languages, so the tenant's dropdown can use it as it is. The device dropdowns
// put "system", and for documents also "app", in front of it.
QList<NelvoDropdownItem> languageOptions(const AppLocalizations& texts) {
    return {{QStringLiteral("en"), texts.englishLanguage(), {}},
            {QStringLiteral("ar"), texts.arabicLanguage(), {}},
            {QStringLiteral("pt"), texts.portugueseLanguage(), {}},
            {QStringLiteral("fr"), texts.frenchLanguage(), {}},
            {QStringLiteral("ny"), texts.chichewaLanguage(), {}}};
}

QList<NelvoDropdownItem> scheduleOptions(const AppLocalizations& texts) {
    return {{QStringLiteral("daily"), texts.settingsDaily(), {}},
            {QStringLiteral("weekly"), texts.settingsWeekly(), {}},
            {QStringLiteral("manual"), texts.settingsManual(), {}}};
}

// Leaves the field without a value and without a handler. The caller adds the handler, and the
// value comes from the provider listeners once the page is built.
NelvoDropdown* dropdown(const QString& label, const QList<NelvoDropdownItem>& items,
                        const QString& objectName, QWidget* parent) {
    auto* field = new NelvoDropdown(parent);
    field->setObjectName(objectName);
    field->setLabel(label);
    field->setItems(items);
    return field;
}

// The chosen value as text, or `fallback` when the choice was nothing.
std::string chosenText(const QVariant& value, const char* fallback) {
    return value.isValid() && !value.toString().isEmpty() ? value.toString().toStdString() : fallback;
}

// The frame gets no shape or colour here, just a property that marks its role for styling.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("nelvoRole", QStringLiteral("divider"));
    return line;
}

// Installs the layout on the given widget, which then owns it. The margins are zero because the
// content is placed inside a panel.
QVBoxLayout* cardColumn(QWidget* content) {
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    return lines;
}

// Shows a stored choice; one that is none of the options selects nothing.
void showChoice(NelvoDropdown* field, const std::optional<std::string>& stored, const std::string& fallback) {
    // The fallback stands in for a missing value alone. A stored text is passed on as it is, even
    // when it is empty or unknown.
    field->setValue(QString::fromStdString(stored.value_or(fallback)));
}

// The language the tenant keeps on the service when no setting says otherwise: the one it was
// registered in, else English.
std::string tenantLanguage(ProviderContainer& container) {
    // Held in a local because the pointer below is taken from it and read several times.
    const auto session = container.read(authControllerProvider);
    const std::optional<AppSession>* current = session.valueOrNull();
    // The conditions go from the outside in and each one guards the next: a loaded value, a
    // signed-in session, a tenant, and a locale on that tenant. If one is missing the result is
    // "en".
    if (current && *current && (*current)->tenant && (*current)->tenant->locale) {
        const std::string language = NelvoLocale::parse(*(*current)->tenant->locale).canonicalLanguageCode();
        // A locale that yields no language code is treated like a missing one and falls through to
        // English.
        if (!language.empty()) {
            return language;
        }
    }
    return "en";
}

}  // namespace

// Creates all the controls before the first listen call, because the listeners dereference the
// member pointers that the card methods fill. A new listener belongs after the widgets it writes
// to. The container is kept as a pointer and must outlive the page.
SettingsPage::SettingsPage(ProviderContainer& container, Router* router, QWidget* parent)
    : QWidget(parent), container_(&container), router_(router) {
    setObjectName(QStringLiteral("settingsPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* centring = new QHBoxLayout(body);
    centring->setContentsMargins(24, 24, 24, 24);
    auto* columnHost = new QWidget(body);
    columnHost->setMaximumWidth(kColumnMaxWidth);
    auto* column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    centring->addStretch(0);
    centring->addWidget(columnHost, 1);
    centring->addStretch(0);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Texts are looked up through the parent when there is one, since the page itself is still
    // under construction; a page without a parent uses itself.
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    // The cards are created with the page as parent, and adding them to this layout moves them
    // under columnHost.
    column->addWidget(deviceCard());
    column->addWidget(operationalCard());
    storeConfig_ = new StoreConfigCard(container, columnHost);
    column->addWidget(storeConfig_);
    // A separate host is needed because two parties decide on visibility. The page hides the host
    // when the user may not manage fiscalization, and the card hides itself when the store has no
    // use for it. With one widget for both, the later call would undo the earlier one.
    fiscalHost_ = new QWidget(columnHost);
    auto* fiscalFrame = new QVBoxLayout(fiscalHost_);
    fiscalFrame->setContentsMargins(0, 0, 0, 0);
    fiscal_ = new FiscalComplianceCard(container, fiscalHost_);
    fiscalFrame->addWidget(fiscal_);
    column->addWidget(fiscalHost_);
    column->addWidget(documentTypesCard());
    column->addWidget(new SecurityPanel(
        texts.settingsPrinting(), {}, shellIcon(QStringLiteral("print")),
        link(QStringLiteral("print"), texts.printingSettingsTitle(), texts.settingsPrintingSubtitle(),
             QStringLiteral("/settings/printing"), columnHost)));
    column->addWidget(new SecurityPanel(
        texts.settingsCheckout(), {}, shellIcon(QStringLiteral("point_of_sale")),
        link(QStringLiteral("point_of_sale"), texts.checkoutSettingsTitle(), texts.settingsCheckoutSubtitle(),
             QStringLiteral("/settings/checkout"), columnHost)));
    column->addWidget(securityCard());
    column->addWidget(new ShortcutsSettingsSection(container_, columnHost));
    viewport_ = new ViewportPreviewSection(columnHost);
    // Passes the choice on without marking it in the section. The mark follows the provider,
    // through the listener at the end of the constructor.
    viewport_->setOnChosen([this](std::optional<std::string> preset) { choosePreset(std::move(preset)); });
    column->addWidget(new SecurityPanel(texts.settingsViewportPreview(), {},
                                        shellIcon(QStringLiteral("dashboard")), viewport_));
    column->addStretch(1);

    // The constructor writes no stored value into the controls itself; they depend on this
    // listener and the ones below for their content. Naming the page as owner ties the callbacks,
    // which capture it, to its lifetime.
    container.listen(
        appSettingsControllerProvider, this,
        [this](const AsyncValue<AppSettings>& value) {
            // While no settings are loaded the controls show the defaults, so they are not left
            // blank.
            showDeviceSettings(value.valueOrNull() ? *value.valueOrNull() : AppSettings::defaults());
        },
        true);
    container.listen(
        tenantSettingsSectionsProvider, this,
        [this](const std::optional<Json>& sections) { showTenantSections(sections); }, true);
    container.listen(
        authControllerProvider, this,
        [this](const AsyncValue<std::optional<AppSession>>& value) {
            // The pointer is null while no session value is available, and both cards are hidden
            // then. A signed-out state is different: the pointer is set, the optional is empty,
            // and the access functions decide.
            const std::optional<AppSession>* session = value.valueOrNull();
            storeConfig_->setVisible(session && canManageStoreConfig(*session));
            // The card itself decides whether the store needs it.
            fiscalHost_->setVisible(session && canManageFiscalization(*session));
        },
        true);
    container.listen(
        securityControllerProvider, this,
        [this](const AsyncValue<SecuritySnapshot>& value) { showSecurity(securitySnapshotOrDefault(value)); },
        true);
    // The active preset is taken from the provider, so the section also shows a preset that was
    // chosen somewhere else.
    container.listen(
        viewportPreviewProvider, this,
        [this](const std::optional<std::string>& preset) { viewport_->setActive(preset); }, true);
}

// Fills theme_, language_, documentLanguage_, density_, textScale_ and sidebarPinned_, which
// showDeviceSettings later writes to. The handlers start a save and leave the shown value to the
// settings listener.
QWidget* SettingsPage::deviceCard() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* content = new QWidget(this);
    QVBoxLayout* lines = cardColumn(content);
    ProviderContainer* c = container_;
    // Captures the container pointer by value, because the handlers keep copies of this lambda
    // after the method has returned. The notifier is looked up anew on each use and not held.
    const auto settings = [c] { return c->notifier(appSettingsControllerProvider); };

    theme_ = dropdown(texts.themeLabel(), themeOptions(texts), QStringLiteral("settingsTheme"), content);
    // An empty or invalid choice is stored as "system", so the setting does not become an empty
    // text. The other dropdowns of this card do the same with their own fallback: "system", "app"
    // and "comfortable".
    theme_->setOnChanged([this, settings](const QVariant& value) {
        startGuarded(this, settings()->setThemeMode(chosenText(value, "system")));
    });
    lines->addWidget(theme_);

    // "system" exists for this device but not for the tenant's language below, which is why it is
    // added here and not in languageOptions().
    QList<NelvoDropdownItem> languages{{QStringLiteral("system"), texts.systemLanguage(), {}}};
    languages += languageOptions(texts);
    language_ = dropdown(texts.languageLabel(), languages, QStringLiteral("settingsLanguage"), content);
    language_->setOnChanged([this, settings](const QVariant& value) {
        startGuarded(this, settings()->setLanguageCode(chosenText(value, "system")));
    });
    lines->addWidget(language_);

    // "app" ties documents to the language of the app, while "system" takes the one of the
    // platform. Both are stored as codes beside the real languages.
    QList<NelvoDropdownItem> documentLanguages{{QStringLiteral("app"), texts.settingsSameAsAppLanguage(), {}},
                                               {QStringLiteral("system"), texts.systemLanguage(), {}}};
    documentLanguages += languageOptions(texts);
    documentLanguage_ = dropdown(texts.settingsDocumentLanguage(), documentLanguages,
                                 QStringLiteral("settingsDocumentLanguage"), content);
    documentLanguage_->setOnChanged([this, settings](const QVariant& value) {
        startGuarded(this, settings()->setDocumentLanguageCode(chosenText(value, "app")));
    });
    lines->addWidget(documentLanguage_);

    density_ = dropdown(texts.densityLabel(),
                        {{QStringLiteral("comfortable"), texts.comfortableDensity(), {}},
                         {QStringLiteral("compact"), texts.compactDensity(), {}}},
                        QStringLiteral("settingsDensity"), content);
    density_->setOnChanged([this, settings](const QVariant& value) {
        startGuarded(this, settings()->setDensity(chosenText(value, "comfortable")));
    });
    lines->addWidget(density_);

    textScale_ = new TextScaleRow(content);
    // The row hands over the scale as a number and the notifier stores it; the stored value
    // returns to the row through setStoredScale.
    textScale_->setOnSave(
        [this, settings](double scale) { startGuarded(this, settings()->setTextScale(scale)); });
    lines->addWidget(textScale_);

    sidebarPinned_ = new SettingSwitch(texts.settingsKeepSidebarPinnedOpen(),
                                       texts.settingsSidebarHoverCollapseHint(), content);
    sidebarPinned_->box()->setObjectName(QStringLiteral("settingsSidebarPinned"));
    sidebarPinned_->setOnToggled(
        [this, settings](bool on) { startGuarded(this, settings()->setSidebarPinnedOpen(on)); });
    lines->addWidget(sidebarPinned_);

    lines->addWidget(divider(content));
    auto* studio = new QWidget(content);
    auto* studioRow = new QHBoxLayout(studio);
    studioRow->setContentsMargins(4, 0, 4, 0);
    studioRow->setSpacing(12);
    auto* studioIcon = new QLabel(studio);
    studioIcon->setPixmap(shellIcon(QStringLiteral("notifications")).pixmap(22, 22));
    studioRow->addWidget(studioIcon, 0, Qt::AlignTop);
    auto* studioTexts = new QVBoxLayout;
    studioTexts->setSpacing(2);
    auto* studioTitle =
        NelvoText::label(texts.notificationsStudioTitle(), NelvoTextStyle::titleSmall, studio);
    auto* studioLine =
        NelvoText::label(texts.settingsCustomizeToastPositionTypographyColorsMotionProfilesAndBehavior(),
                         NelvoTextStyle::bodySmall, studio);
    NelvoText::setTone(studioLine, NelvoTextTone::secondary);
    studioLine->setWordWrap(true);
    // Both labels need the same alignment and go into the column in this order, title above
    // description.
    for (QLabel* label : {studioTitle, studioLine}) {
        keepStartAligned(label);
        studioTexts->addWidget(label);
    }
    studioRow->addLayout(studioTexts, 1);
    // Only the button opens the studio; the row itself describes it.
    auto* openStudio = new NelvoButton(texts.settingsOpenStudio(), NelvoButtonVariant::secondary,
                                       NelvoButtonSize::sm, studio);
    openStudio->setObjectName(QStringLiteral("settingsOpenStudio"));
    openStudio->setOnPressed([this] {
        // The page can be built without a router, and the button then does nothing.
        if (router_) {
            router_->push(QStringLiteral("/notification-preferences"));
        }
    });
    studioRow->addWidget(openStudio, 0, Qt::AlignVCenter);
    lines->addWidget(studio);
    lines->addWidget(divider(content));
    lines->addWidget(link(QStringLiteral("dashboard"), texts.homeWidgetsTitle(),
                          texts.settingsHomeWidgetsSubtitle(), QStringLiteral("/settings/home-widgets"),
                          content));
    lines->addWidget(divider(content));
    lines->addWidget(link(QStringLiteral("account_balance_wallet"), texts.cashDrawerTitle(),
                          texts.cashDrawerSubtitle(), QStringLiteral("/cash-drawer"), content));
    lines->addWidget(divider(content));
    lines->addWidget(link(QStringLiteral("swap_horiz"), texts.dataTransferTitle(),
                          texts.dataTransferSubtitle(), QStringLiteral("/data-transfer"), content));
    return new SecurityPanel(texts.settingsLabel(), {}, shellIcon(QStringLiteral("settings")), content);
}

// Controls for values shared by the tenant and kept on the service, unlike those of the device
// card. A handler names a section and a key, for example "backup" and "schedule".
// showTenantSections must read the same pair, or a saved value would not show up again.
QWidget* SettingsPage::operationalCard() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* content = new QWidget(this);
    QVBoxLayout* lines = cardColumn(content);
    remoteTheme_ = dropdown(texts.settingsRemoteTheme(), themeOptions(texts),
                            QStringLiteral("settingsRemoteTheme"), content);
    remoteTheme_->setOnChanged([this](const QVariant& value) {
        saveTenantValue("appearance", "theme_mode", value.toString().toStdString());
    });
    lines->addWidget(remoteTheme_);
    remoteLanguage_ = dropdown(texts.settingsRemoteLanguage(), languageOptions(texts),
                               QStringLiteral("settingsRemoteLanguage"), content);
    remoteLanguage_->setOnChanged([this](const QVariant& value) {
        saveTenantValue("localization", "language", value.toString().toStdString());
    });
    lines->addWidget(remoteLanguage_);
    backupSchedule_ = dropdown(texts.settingsBackupSchedule(), scheduleOptions(texts),
                               QStringLiteral("settingsBackupSchedule"), content);
    backupSchedule_->setOnChanged([this](const QVariant& value) {
        saveTenantValue("backup", "schedule", value.toString().toStdString());
    });
    lines->addWidget(backupSchedule_);
    lowStock_ = new SettingSwitch(texts.settingsLowStockNotif(), QString(), content);
    lowStock_->box()->setObjectName(QStringLiteral("settingsLowStock"));
    // The switches save a JSON boolean where the dropdowns save text, so each value has to be read
    // back by a function for its own type.
    lowStock_->setOnToggled([this](bool on) { saveTenantValue("notifications", "low_stock", on); });
    lines->addWidget(lowStock_);
    syncOnLaunch_ = new SettingSwitch(texts.settingsSyncOnLaunch(), QString(), content);
    syncOnLaunch_->box()->setObjectName(QStringLiteral("settingsSyncOnLaunch"));
    syncOnLaunch_->setOnToggled([this](bool on) { saveTenantValue("sync", "sync_on_launch", on); });
    lines->addWidget(syncOnLaunch_);
    // The content widget is kept so that one call covers all five controls, as Qt disables the
    // children with their parent. The save function is looked up once here, so the state is fixed
    // when the card is built.
    operational_ = content;
    // Without the tenant data feature there is nowhere to save to.
    operational_->setEnabled(static_cast<bool>(container_->read(tenantSettingsSectionSaveProvider)));
    return new SecurityPanel(texts.settingsOperational(), {}, shellIcon(QStringLiteral("storefront")),
                             content);
}

QWidget* SettingsPage::documentTypesCard() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* content = new QWidget(this);
    QVBoxLayout* lines = cardColumn(content);
    lines->addWidget(link(QStringLiteral("description"), texts.settingsReferencePrefixAndFormat(),
                          texts.settingsCustomizeDocumentReferencePrefixesEGInvMai(),
                          QStringLiteral("/settings/document-types"), content));
    lines->addWidget(divider(content));
    lines->addWidget(link(QStringLiteral("receipt_long"), texts.productsTaxProfiles(),
                          texts.settingsManageVatGstAndCustomTaxRatesAppliedTo(),
                          QStringLiteral("/tax-profiles"), content));
    return new SecurityPanel(texts.settingsDocumentTypes(), {}, shellIcon(QStringLiteral("description")),
                             content);
}

// Most rows are plain links, but the security centre and passkey rows are kept as members. Their
// subtitles hold counts and names that are known once the security state arrives.
QWidget* SettingsPage::securityCard() {
    const AppLocalizations& texts = localizationsOf(this);
    auto* content = new QWidget(this);
    QVBoxLayout* lines = cardColumn(content);
    lines->addWidget(link(QStringLiteral("person"), texts.settingsAccountCenterTitle(),
                          texts.settingsAccountCenterSubtitle(), QStringLiteral("/account"), content));
    lines->addWidget(divider(content));
    // Created with an empty subtitle; showSecurity fills it in, and does the same for the passkeys
    // row.
    securityCenter_ = link(QStringLiteral("shield"), texts.settingsSecurityCenterTitle(), QString(),
                           QStringLiteral("/security"), content);
    lines->addWidget(securityCenter_);
    lines->addWidget(divider(content));
    passkeys_ = link(QStringLiteral("lock"), texts.settingsPasskeysDevicesTitle(), QString(),
                     QStringLiteral("/security/devices"), content);
    lines->addWidget(passkeys_);
    lines->addWidget(divider(content));
    lines->addWidget(link(QStringLiteral("history"), texts.settingsCurrentSessionsTitle(),
                          texts.settingsCurrentSessionsSubtitle(), QStringLiteral("/security/sessions"),
                          content));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    ProviderContainer* c = container_;
    auto* others = new NelvoButton(texts.settingsLogoutOthers(), NelvoButtonVariant::primary,
                                   NelvoButtonSize::sm, content);
    others->setObjectName(QStringLiteral("settingsLogoutOthers"));
    // The page is the owner of this task, as ending the other sessions leaves the current one and
    // this page in place.
    others->setOnPressed([this, c] {
        startGuarded(this, c->notifier(securityControllerProvider)->revokeOtherSessions(), {}, {},
                     "SecurityController.revokeOtherSessions");
    });
    buttons->addWidget(others);
    auto* all = new NelvoButton(texts.settingsLogoutAll(), NelvoButtonVariant::secondary, NelvoButtonSize::sm,
                                content);
    all->setObjectName(QStringLiteral("settingsLogoutAll"));
    // Captures the container alone and not the page, in keeping with the null owner below.
    all->setOnPressed([c] {
        // The sign-out takes this page down with the shell; the task must not depend on it.
        startGuarded(nullptr, c->notifier(authControllerProvider)->logoutAll(), {}, {},
                     "AuthController.logoutAll");
    });
    buttons->addWidget(all);
    buttons->addStretch(1);
    lines->addLayout(buttons);
    return new SecurityPanel(texts.settingsSecuritySessions(), {}, shellIcon(QStringLiteral("shield")),
                             content);
}

// Makes a row that opens a route. The route is stored twice: in the handler, which pushes it, and
// as a property on the row, through which linkTo finds the row again.
SettingsLinkRow* SettingsPage::link(const QString& icon, const QString& title, const QString& subtitle,
                                    const QString& route, QWidget* parent) {
    auto* row = new SettingsLinkRow(shellIcon(icon), title, subtitle, parent);
    row->setProperty("route", route);
    // The route is captured by value because the handler runs long after the reference passed in
    // has ended.
    row->setOnPressed([this, route] {
        if (router_) {
            router_->push(route);
        }
    });
    return row;
}

SettingsLinkRow* SettingsPage::linkTo(const QString& route) const {
    // Searches all levels below the page, so a row is found whichever card it sits in. When two
    // rows share a route the first one found is returned, and null when none has it.
    for (SettingsLinkRow* row : findChildren<SettingsLinkRow*>()) {
        if (row->property("route").toString() == route) {
            return row;
        }
    }
    return nullptr;
}

// Writes all the device controls from one settings value, so a change of one setting refreshes the
// others too. Text values go to the dropdowns unchecked.
void SettingsPage::showDeviceSettings(const AppSettings& settings) {
    theme_->setValue(QString::fromStdString(settings.themeMode));
    language_->setValue(QString::fromStdString(settings.languageCode));
    documentLanguage_->setValue(QString::fromStdString(settings.documentLanguageCode));
    density_->setValue(QString::fromStdString(settings.density));
    textScale_->setStoredScale(settings.textScale);
    sidebarPinned_->setChecked(settings.sidebarPinnedOpen);
}

void SettingsPage::showTenantSections(const std::optional<Json>& sections) {
    // Kept as the base for the next save: saveTenantValue merges a changed key into the section
    // found here. That method also passes this member back in to redraw the controls, so the
    // argument can be the member itself.
    sections_ = sections;
    // Section and key match the pair that the control's handler saves. The last argument is shown
    // while the tenant has stored nothing, so a new tenant sees "system" here and "daily" for the
    // backup schedule.
    showChoice(remoteTheme_,
               tenantSettingsChoice(tenantSettingsSection(sections, "appearance"), "theme_mode"), "system");
    // The fallback is worked out at each call from the session of that moment and not stored, so
    // showing it does not change the tenant's settings.
    showChoice(remoteLanguage_,
               tenantSettingsChoice(tenantSettingsSection(sections, "localization"), "language"),
               tenantLanguage(*container_));
    showChoice(backupSchedule_, tenantSettingsChoice(tenantSettingsSection(sections, "backup"), "schedule"),
               "daily");
    // The two switches differ when nothing is stored: low stock needs an explicit true to be on,
    // while sync on launch is on unless it was stored as false.
    lowStock_->setChecked(
        tenantSettingsFlagOnlyWhenTrue(tenantSettingsSection(sections, "notifications"), "low_stock"));
    syncOnLaunch_->setChecked(
        tenantSettingsFlagUnlessFalse(tenantSettingsSection(sections, "sync"), "sync_on_launch"));
}

void SettingsPage::showSecurity(const SecuritySnapshot& snapshot) {
    const AppLocalizations& texts = localizationsOf(this);
    // Score, trusted devices and active sessions go in as separate arguments, because their order
    // in the sentence depends on the language.
    securityCenter_->setSubtitle(texts.settingsSecurityCenterSubtitle(
        snapshot.securityScore(), snapshot.trustedDeviceCount(), snapshot.activeSessionCount()));
    // The current device can be unknown, for example in the default snapshot, and a general text
    // takes the place of its name and platform.
    if (snapshot.currentDevice) {
        passkeys_->setSubtitle(
            texts.settingsPasskeysDevicesSubtitle(QString::fromStdString(snapshot.currentDevice->deviceName),
                                                  QString::fromStdString(snapshot.currentDevice->platform)));
    } else {
        passkeys_->setSubtitle(texts.settingsPasskeysDevicesFallbackSubtitle());
    }
}

void SettingsPage::saveTenantValue(const std::string& section, const std::string& key, Json value) {
    // Looked up for each save and checked, because the provider can hold an empty function;
    // calling that would throw std::bad_function_call if it is a std::function.
    const TenantSettingsSectionSave save = container_->read(tenantSettingsSectionSaveProvider);
    if (!save) {
        return;
    }
    // Sends the whole section with one key replaced. Choosing "weekly" takes the "backup" section
    // from sections_, sets "schedule" to "weekly" and passes on the rest, so the neighbouring keys
    // are not lost. sections_ itself is left as it was.
    startGuarded(this,
                 save(section, withTenantSettingsValue(tenantSettingsSection(sections_, section), key,
                                                       std::move(value))),
                 {}, {}, "saveSettingsSection");
    // The control shows what the sections hold until the merged save comes back.
    showTenantSections(sections_);
}

void SettingsPage::choosePreset(std::optional<std::string> preset) {
    // Must be read before the set() below; afterwards the provider would return the new preset,
    // and the window code could not tell what was active before.
    const std::optional<std::string> previous = container_->read(viewportPreviewProvider);
    // Takes a copy, because the preset is moved into the window call further down. The choice is
    // recorded even when there is no window to resize.
    container_->notifier(viewportPreviewProvider)->set(preset);
    WindowManager* window = container_->read(mainWindowManagerProvider);
    if (!window) {
        return;
    }
    // With no owner the task is not tied to the page, so it can finish when the page is closed
    // meanwhile. The window manager and both presets are handed over as arguments, and nothing in
    // the call refers to the page.
    startGuarded(nullptr, applyViewportPreview(*window, std::move(preset), previous), {}, {},
                 "applyViewportPreview");
}

namespace {

// Without a container the factory returns an empty widget, since the page reads from it while it
// is being built. The router is passed by address and has to outlive the page, whose rows use it
// when they are pressed.
const PageRegistration kSettingsPage{"SettingsPage", [](const PageContext& context) -> QWidget* {
                                         if (!context.container) {
                                             return new QWidget;
                                         }
                                         return new SettingsPage(*context.container, &context.router);
                                     }};

}  // namespace

}  // namespace nelvo
